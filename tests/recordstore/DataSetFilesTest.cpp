/*
 * Tests the record store's files. A data set keeps fixed-length records in numbered slots spread
 * over part files. Slot 0 of the first file is a header holding the creation date, a caption, a
 * picture counter, the record length and, where the slot has room, a layout mark with a
 * fingerprint. The tests trace slot offsets and record counts, the header's bytes and which
 * headers count as carrying a length or mark. They also cover the names derived from a data file,
 * and DataSet writing and reading records across parts while another copy holds a lock.
 */
#include "recordstore/DataSetFiles.h"

#include "recordstore/ValuePacking.h"

#include "platform/RuntimeError.h"
#include "platform/SharedFile.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <optional>

using namespace recordstore;
using platform::SharedFile;
// Comparing hex strings makes a differing byte show plainly when a test fails.
static std::string HexOf(const QByteArray &b) { return testsupport::Hex(b).toStdString(); }

namespace {

TEST(DataSetFiles, RecordPositionsAcrossParts)
{
    struct Case {
        int record, part, slot;
    };
    // Slots of each part start at 1, so record 100 is the last of part 0 and record 101 opens part
    // 1 at slot 1.
    const Case cases[] = {{1, 0, 1}, {99, 0, 99}, {100, 0, 100}, {101, 1, 1}, {200, 1, 100}, {201, 2, 1}};
    for (const Case &c : cases)
        EXPECT_EQ(PositionOfRecord(c.record, 100), (RecordPosition{c.part, c.slot})) << "record " << c.record;

    // 1000 × (2139999 + 1) = 2140000000 and 9 × 237777777 = 2139999993, so a part's slots, header
    // slot included, stay within 2140000000 bytes.
    EXPECT_EQ(PartRecordsFor(1000), 2139999);
    EXPECT_EQ(PartRecordsFor(9), 237777776);
    // SlotOffset(2140000, 1000) = 2139999999 is where a full part file ends.
    EXPECT_LT(SlotOffset(PartRecordsFor(1000) + 1, 1000), PartFileLimit) << "a full file ends below the limit";
    EXPECT_EQ(MaxRecordNumber(100), 2140000000);
    EXPECT_EQ(MaxRecordNumber(2139999), 1000 * 2139999);
}

TEST(DataSetFiles, ThreeRecordsOfAThousandBytes)
{
    testsupport::TempDir dir;
    SharedFile file;
    file.open(dir.file("a.dat"), SharedFile::Access::ReadWrite, true);
    for (int r = 1; r <= 3; ++r)
        file.writeAt(SlotOffset(r, 1000), QByteArray(1000, char('0' + r)));
    EXPECT_EQ(file.length(), 3999);
    EXPECT_EQ(CountRecords(file.length(), 1000, 0, PartRecordsFor(1000)), 3);
    // Byte 998 is the header's last byte and byte 999 is record 1's first.
    EXPECT_EQ(file.readAt(998, 2), QByteArray("\0" "1", 2));

    EXPECT_EQ(CountRecords(999, 1000, 0, 100), 0) << "the header alone holds no record";
    // Two full parts of 100 before part 2, plus one record in this 1999-byte file, make 201.
    EXPECT_EQ(CountRecords(1999, 1000, 2, 100), 201);
    // 30 × 100000000 records before this part would be 3000000000, and the count throws instead of
    // returning it.
    EXPECT_THROW(CountRecords(0, 1000, 30, 100000000), platform::RuntimeError);
}

TEST(DataSetFiles, HeaderBytes)
{
    testsupport::TempDir dir;
    SharedFile file;
    file.open(dir.file("h.dat"), SharedFile::Access::ReadWrite, true);
    // Records of 20 bytes give a 19-byte header slot. It holds the date at 0, zeros to 14 and the
    // length at 15 to 18, leaving no eight bytes for a mark.
    header::WriteStart(file, 45000.0, 20, 0xA1B2C3D4);
    QByteArray expected(19, '\0');
    expected.replace(0, 8, BytesFromDouble(45000.0));
    expected.replace(15, 4, BytesFromLong(20));
    EXPECT_EQ(HexOf(file.readAt(0, 100)), HexOf(expected)) << "no room for the layout mark";

    header::WriteCaption(file, "My Application", 20, 0xA1B2C3D4);
    // The caption's first 12 bytes, "My Applicati", take bytes 8 to 19. The counter covers 9 to
    // 12, bytes 13 and 14 are zero and the length covers 15 to 18, so only M and i remain.
    expected = BytesFromDouble(45000.0) + "M" + BytesFromLong(0) + QByteArray(2, '\0') + BytesFromLong(20) + "i";
    EXPECT_EQ(HexOf(file.readAt(0, 100)), HexOf(expected))
        << "caption cut to 12 bytes, counter 0 and the record length over it";

    const header::Values v = header::Read(file);
    EXPECT_EQ(v.CreationDate, 45000.0);
    EXPECT_EQ(v.PictureCounter, 0);
    EXPECT_EQ(v.RecordLength, 20);
    EXPECT_FALSE(v.HasLayoutMark);
    // Writing the counter leaves the length at 15 untouched.
    header::WritePictureCounter(file, 77);
    EXPECT_EQ(header::Read(file).PictureCounter, 77);
    EXPECT_EQ(header::Read(file).RecordLength, 20);
}

// Slot 0 with room after the record length ends with the layout mark; the
// caption ends before it. Each writer of a new header leaves the same
// bytes.
TEST(DataSetFiles, TheLayoutMarkEndsSlotZero)
{
    testsupport::TempDir dir;
    const QByteArray mark = QByteArray("\0LAY", 4) + BytesFromLong(qint32(0xA1B2C3D4));

    SharedFile started;
    started.open(dir.file("s.dat"), SharedFile::Access::ReadWrite, true);
    header::WriteStart(started, 45000.0, 28, 0xA1B2C3D4);
    // With length 28, the 8 date bytes, 7 zeros, 4 length bytes and 8 mark bytes fill the 27-byte
    // slot exactly.
    QByteArray expected = BytesFromDouble(45000.0) + QByteArray(7, '\0') + BytesFromLong(28) + mark;
    EXPECT_EQ(HexOf(started.readAt(0, 100)), HexOf(expected)) << "the shortest records with room for it";

    SharedFile made;
    made.open(dir.file("m.dat"), SharedFile::Access::ReadWrite, true);
    header::WriteStart(made, 45000.0, 40, 0xA1B2C3D4);
    header::WriteCaption(made, "A caption longer than its room", 40, 0xA1B2C3D4);
    // With length 40, the caption runs from byte 8 up to the mark at 31, so its first 23
    // characters are kept. The counter and length cover parts of it, leaving A and "onger than i".
    expected = BytesFromDouble(45000.0) + "A" + BytesFromLong(0) + QByteArray(2, '\0') + BytesFromLong(40) +
               "onger than i" + mark + QByteArray(1, '\0');
    EXPECT_EQ(HexOf(made.readAt(0, 100)), HexOf(expected));
    const header::Values v = header::Read(made);
    EXPECT_EQ(v.RecordLength, 40);
    EXPECT_TRUE(v.HasLayoutMark);
    EXPECT_EQ(v.LayoutFingerprint, 0xA1B2C3D4);

    SharedFile exported;
    exported.open(dir.file("e.dat"), SharedFile::Access::ReadWrite, true);
    header::WriteNewHeader(exported, 45000.0, "A caption longer than its room", 40, 0xA1B2C3D4);
    // WriteNewHeader writes the 39 bytes of slot 0 and nothing past them.
    EXPECT_EQ(HexOf(exported.readAt(0, 100)), HexOf(expected.left(39))) << "slot 0 alone";
}

// A header carries a layout mark only at the end of slot 0 of the length
// it carries, and only where its first bytes are the mark's: files made
// before it hold caption text or zero bytes there.
TEST(DataSetFiles, OnlyAMarkWhereTheCarriedLengthPutsItIsRead)
{
    const QByteArray mark = QByteArray("\0LAY", 4) + BytesFromLong(7);
    // slot0 builds length - 1 bytes: the date, seven zeros, the length at 15, zero padding, and
    // tail at the very end.
    const auto slot0 = [](int length, const QByteArray &tail) {
        QByteArray bytes = BytesFromDouble(45000.0) + QByteArray(7, '\0') + BytesFromLong(length);
        bytes.append(QByteArray(length - 1 - bytes.size() - tail.size(), '\0'));
        return bytes + tail;
    };
    QByteArray unmarked = slot0(40, mark);
    // "aption" over bytes 13 to 18 removes the zeros at 13 and 14 and the length, so no length
    // places the mark.
    unmarked.replace(13, 6, "aption");
    struct Case {
        const char *what;
        QByteArray bytes;
        bool marked;
    };
    const Case cases[] = {
        {"a mark", slot0(40, mark), true},
        {"zero bytes", slot0(40, QByteArray(8, '\0')), false},
        {"caption text", slot0(40, "a long caption"), false},
        {"a caption ending in the mark's letters", slot0(40, "xxLAYxxxx"), false},
        {"a mark where another length puts it", slot0(40, mark + QByteArray(4, '\0')), false},
        {"a mark and no length", unmarked, false},
        {"bytes cut before the mark", slot0(40, mark).left(30), false},
        {"records too short for a mark", slot0(27, mark.left(7)), false},
    };
    for (const Case &c : cases) {
        const header::Values v = header::ReadBytes(c.bytes);
        EXPECT_EQ(v.HasLayoutMark, c.marked) << c.what;
        // An unmarked header reads fingerprint 0.
        EXPECT_EQ(v.LayoutFingerprint, c.marked ? 7u : 0u) << c.what;
    }
}

TEST(DataSetFiles, AHeaderNamesAnotherLayoutByItsLengthOrItsMark)
{
    const auto values = [](int length, std::optional<quint32> mark) {
        header::Values v;
        v.RecordLength = length;
        v.HasLayoutMark = mark.has_value();
        v.LayoutFingerprint = mark.value_or(0);
        return v;
    };
    struct Case {
        const char *what;
        header::Values carried;
        int length;
        bool other;
    };
    const Case cases[] = {
        {"no length", values(0, std::nullopt), 102, false},
        {"another length", values(107, std::nullopt), 102, true},
        {"another length and this mark", values(107, 5), 102, true},
        {"this length, no mark", values(102, std::nullopt), 102, false},
        {"this length and mark", values(102, 5), 102, false},
        {"this length, another mark", values(102, 6), 102, true},
        {"records too short for a length", values(0, std::nullopt), 19, false},
    };
    // Only a carried length unlike the record length, or a carried mark unlike fingerprint 5,
    // names another layout. A missing length or mark names none.
    for (const Case &c : cases)
        EXPECT_EQ(header::NamesOtherLayout(c.carried, c.length, 5), c.other) << c.what;
}

// A converted data set's header: the earlier bytes with the new length and
// mark; an earlier mark elsewhere goes, and records too short for a length
// keep no length or mark at all.
TEST(DataSetFiles, PutLayoutReplacesTheEarlierLengthAndMark)
{
    // earlier is slot 0 for length 40. It holds the date, C at 8, zeros at 13 and 14, the length
    // at 15, "apti" at 19 and a mark with fingerprint 1 at 31 to 38.
    QByteArray earlier(39, '\0');
    earlier.replace(0, 8, BytesFromDouble(45000.0));
    earlier.replace(8, 1, "C");
    earlier.replace(15, 4, BytesFromLong(40));
    earlier.replace(19, 4, "apti");
    earlier.replace(31, 8, QByteArray("\0LAY", 4) + BytesFromLong(1));

    QByteArray longer = earlier;
    longer.resize(59, '\0');
    // For length 60, the 59-byte slot gets length 60 at 15, zeros over the old mark and the new
    // mark at 51 to 58.
    header::PutLayout(longer, 60, 2);
    QByteArray expected = earlier;
    expected.replace(15, 4, BytesFromLong(60));
    expected.replace(31, 8, QByteArray(8, '\0'));
    expected.resize(51, '\0');
    expected.append(QByteArray("\0LAY", 4) + BytesFromLong(2));
    EXPECT_EQ(HexOf(longer), HexOf(expected));
    EXPECT_EQ(header::ReadBytes(longer).LayoutFingerprint, 2u);

    QByteArray shorter = earlier.left(29);
    // For length 30, the slot is 29 bytes, so the old mark lies outside it. The new mark goes to
    // 21 to 28, keeping "ap" at 19 and 20.
    header::PutLayout(shorter, 30, 3);
    expected = earlier.left(21) + QByteArray("\0LAY", 4) + BytesFromLong(3);
    expected.replace(15, 4, BytesFromLong(30));
    EXPECT_EQ(HexOf(shorter), HexOf(expected));

    QByteArray tiny = earlier.left(18);
    // An 18-byte slot cannot hold the length at 15 to 18, so the partial length bytes become zeros
    // and no mark is written.
    header::PutLayout(tiny, 19, 4);
    EXPECT_EQ(HexOf(tiny), HexOf(earlier.left(13) + QByteArray(5, '\0')));
}

// Data files made before the length was written keep caption bytes where
// it stands: they carry no length, whatever the caption.
TEST(DataSetFiles, OnlyAMarkedPlausibleLengthIsCarried)
{
    // headerOf pads what follows the date to at least 11 bytes; leftJustified does not cut longer
    // captions.
    const auto headerOf = [](const QByteArray &afterDate) {
        return BytesFromDouble(45000.0) + afterDate.leftJustified(11, '\0');
    };
    // Five caption bytes, then zeros at 13 and 14, the pattern that stands before a written
    // length.
    const QByteArray marked = QByteArray(5, 'x') + QByteArray(2, '\0');
    struct Case {
        const char *what;
        QByteArray bytes;
        int length;
    };
    const Case cases[] = {
        {"a caption over the length", headerOf("My Application"), 0},
        {"a caption of 8 characters", headerOf("Invoices"), 0},
        {"a caption of 5 characters", headerOf("Shops"), 0},
        {"the length written", headerOf(marked + BytesFromLong(102)), 102},
        {"a length no record with room for it has", headerOf(marked + BytesFromLong(19)), 0},
        {"a length no part file holds", headerOf(marked + BytesFromLong(PartFileLimit)), 0},
        {"a header cut short", BytesFromDouble(45000.0) + marked + BytesFromLong(102).left(3), 0},
    };
    // A caption of 8 characters puts letters at 13 and 14, and one of 5 leaves zeros there but a
    // zero length. 19 and PartFileLimit are refused, and 3 bytes make no length.
    for (const Case &c : cases)
        EXPECT_EQ(header::ReadBytes(c.bytes).RecordLength, c.length) << c.what;
}

TEST(DataSetFiles, HeaderOfShortAndTinyFiles)
{
    testsupport::TempDir dir;
    SharedFile file;
    file.open(dir.file("t.dat"), SharedFile::Access::ReadWrite, true);
    EXPECT_EQ(header::Read(file).CreationDate, 0.0) << "an empty file reads as zeros";

    header::WriteStart(file, 1.0, 5, 0);
    header::WriteCaption(file, "Caption", 5, 0); // no room for a caption at all
    // With records of 5 bytes, only the date and five zero bytes are written, and no caption text.
    EXPECT_EQ(HexOf(file.readAt(0, 100)), HexOf(BytesFromDouble(1.0) + QByteArray(5, '\0')));

    // Records of 19 bytes: the length would stand in record 1's slot.
    SharedFile shorter;
    shorter.open(dir.file("s.dat"), SharedFile::Access::ReadWrite, true);
    header::WriteStart(shorter, 1.0, 19, 0);
    EXPECT_EQ(shorter.length(), 8);
}

TEST(DataSetFiles, NamesOfTheFiles)
{
    struct Case {
        QString dataFile, folder;
        QString file, base, pictures, index;
    };
    const Case cases[] = {
        {"customers.dat", "/work/app", "/work/app/customers.dat", "/work/app/customers", "/work/app/CustomersPics/",
         "/work/app/Customers"},
        {"my data.DAT", "/", "/my data.DAT", "/my data", "/My DataPics/", "/My Data"},
        {"/srv/Sets/ORDERS.dat", "/work/app", "/srv/Sets/ORDERS.dat", "/srv/Sets/ORDERS", "/srv/Sets/OrdersPics/",
         "/srv/Sets/Orders"},
        {"sub/x.dat", "/w/", "/w/sub/x.dat", "/w/sub/x", "/w/sub/XPics/", "/w/sub/X"},
    };
    for (const Case &c : cases) {
        // Relative names are joined to the folder and absolute ones are kept. The base drops the
        // extension whatever its case, and the pictures folder and index prefix use the base name
        // in ProperCase.
        const DataSetPaths p = ResolveDataSetPaths(c.dataFile, "dat", c.folder);
        EXPECT_EQ(p.DataFile, c.file);
        EXPECT_EQ(p.DataBasePath, c.base);
        EXPECT_EQ(p.PicturesFolder, c.pictures);
        EXPECT_EQ(p.IndexPrefix, c.index);
    }
    const DataSetPaths p = ResolveDataSetPaths("customers.dat", "dat", "/w");
    EXPECT_EQ(p.partFile(0), "/w/customers.dat");
    // Later parts are the base followed by a four-digit part number, with no extension.
    EXPECT_EQ(p.partFile(1), "/w/customers0001");
    EXPECT_EQ(p.partFile(12), "/w/customers0012");
    // ProperCase uppercases the first letter of each word and lowercases the rest, keeping the tab
    // as a separator.
    EXPECT_EQ(ProperCase("hello wORLD\tagain"), "Hello World\tAgain");
}

} // namespace

#include "recordstore/DataSet.h"
#include "recordstore/StoreState.h"

namespace {

// Sets up a data set in a temporary folder with 4-byte records and 10 records per part. record(r)
// is r zero-padded to the record length.
struct SmallDataSet {
    testsupport::TempDir dir;
    StoreState state;
    // state is declared before files, so it exists when files is built from it.
    DataSet files{state};

    explicit SmallDataSet(int recordLength = 4, int partRecords = 10)
    {
        state.Paths = ResolveDataSetPaths("set.dat", "dat", dir.path());
        state.Layout.RecordLength = recordLength;
        state.PartRecords = partRecords;
        state.DataReadOnly = 0;
    }
    QByteArray record(int r) const { return QByteArray::number(r).rightJustified(state.RecordLength(), '0'); }
};

TEST(DataSet, RecordsFillPartFilesInTurn)
{
    SmallDataSet set;
    for (int r = 1; r <= 25; ++r)
        set.files.WriteRecord(r, set.record(r));
    // With 10 records per part, part 0 holds 1 to 10, part 1 11 to 20 and part 2 21 to 25, the
    // last one written.
    EXPECT_EQ(set.state.OpenPart, 2);
    EXPECT_EQ(testsupport::ReadAll(set.dir.file("set.dat")).size(), 43) << "header slot of 3 bytes and 10 records";
    EXPECT_EQ(testsupport::ReadAll(set.dir.file("set0001")).mid(3, 4), "0011") << "record 11 opens part 1";
    // 3 header bytes plus records 21 to 25 of 4 bytes each make 23.
    EXPECT_EQ(testsupport::ReadAll(set.dir.file("set0002")).size(), 23);

    // A copy of the state with no parts known and part 0 open stands for another copy meeting
    // these files afresh.
    StoreState other = set.state;
    other.PartCount = 0;
    other.OpenPart = 0;
    DataSet reader(other);
    reader.SelectPart(0);
    reader.RecountRecords();
    EXPECT_EQ(other.PartCount, 2) << "part files written by another copy are found";
    // Two full parts of 10 plus 5 records in set0002 make 25.
    EXPECT_EQ(other.RecordCount, 25);
    EXPECT_EQ(reader.ReadRecord(10), "0010");
    EXPECT_EQ(reader.ReadRecord(20), "0020");
    EXPECT_EQ(other.PartNumber, 1) << "the last record of a part stays in that part";
    EXPECT_EQ(reader.ReadRecord(1), "0001");
    // Reading record 1 switches the open part back to 0.
    EXPECT_EQ(other.OpenPart, 0);
    try {
        reader.ReadRecord(26);
        FAIL() << "read a record past the end";
    } catch (const platform::RuntimeError &e) {
        EXPECT_EQ(e.number(), ErrInputPastEnd);
    }
}

TEST(DataSet, AnotherCopysLockRefusesTheRead)
{
    SmallDataSet set;
    for (int r = 1; r <= 3; ++r)
        set.files.WriteRecord(r, set.record(r));
    StoreState otherState = set.state;
    DataSet other(otherState);
    ASSERT_TRUE(other.handle().isOpen() == false);
    // One locked byte at record 2's lock offset is enough to refuse another copy's read of that
    // record.
    const qint64 at = other.LockOffsetOf(2);
    ASSERT_TRUE(other.handle().tryLock(at, 1));
    try {
        set.files.ReadRecord(2);
        FAIL() << "read a record another copy holds";
    } catch (const platform::RuntimeError &e) {
        EXPECT_EQ(e.number(), platform::ErrPermissionDenied);
    }
    // The lock covers only record 2, so record 3 still reads.
    EXPECT_EQ(set.files.ReadRecord(3), "0003");
    EXPECT_EQ(other.ReadRecord(2), "0002") << "the holder itself reads it";
}

} // namespace
