#include "recordstore/DataSetFiles.h"

#include "recordstore/ValuePacking.h"

#include "platform/RuntimeError.h"
#include "platform/SharedFile.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

using namespace recordstore;
using platform::SharedFile;
static std::string HexOf(const QByteArray &b) { return testsupport::Hex(b).toStdString(); }

namespace {

TEST(DataSetFiles, RecordPositionsAcrossParts)
{
    struct Case {
        int record, part, slot;
    };
    const Case cases[] = {{1, 0, 1}, {99, 0, 99}, {100, 0, 100}, {101, 1, 1}, {200, 1, 100}, {201, 2, 1}};
    for (const Case &c : cases)
        EXPECT_EQ(PositionOfRecord(c.record, 100), (RecordPosition{c.part, c.slot})) << "record " << c.record;

    EXPECT_EQ(PartRecordsFor(1000), 2139999);
    EXPECT_EQ(PartRecordsFor(9), 237777776);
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
    EXPECT_EQ(file.readAt(998, 2), QByteArray("\0" "1", 2));

    EXPECT_EQ(CountRecords(999, 1000, 0, 100), 0) << "the header alone holds no record";
    EXPECT_EQ(CountRecords(1999, 1000, 2, 100), 201);
    EXPECT_THROW(CountRecords(0, 1000, 30, 100000000), platform::RuntimeError);
}

TEST(DataSetFiles, HeaderBytes)
{
    testsupport::TempDir dir;
    SharedFile file;
    file.open(dir.file("h.dat"), SharedFile::Access::ReadWrite, true);
    header::WriteStart(file, 45000.0, 1000);
    QByteArray expected(19, '\0');
    expected.replace(0, 8, BytesFromDouble(45000.0));
    expected.replace(15, 4, BytesFromLong(1000));
    EXPECT_EQ(HexOf(file.readAt(0, 100)), HexOf(expected));

    header::WriteCaption(file, "My Application", 20);
    expected = BytesFromDouble(45000.0) + "M" + BytesFromLong(0) + QByteArray(2, '\0') + BytesFromLong(20) + "i";
    EXPECT_EQ(HexOf(file.readAt(0, 100)), HexOf(expected))
        << "caption cut to 12 bytes, counter 0 and the record length over it";

    const header::Values v = header::Read(file);
    EXPECT_EQ(v.CreationDate, 45000.0);
    EXPECT_EQ(v.PictureCounter, 0);
    EXPECT_EQ(v.RecordLength, 20);
    header::WritePictureCounter(file, 77);
    EXPECT_EQ(header::Read(file).PictureCounter, 77);
    EXPECT_EQ(header::Read(file).RecordLength, 20);
}

// Data files made before the length was written keep caption bytes where
// it stands: they carry no length, whatever the caption.
TEST(DataSetFiles, OnlyAMarkedPlausibleLengthIsCarried)
{
    const auto headerOf = [](const QByteArray &afterDate) {
        return BytesFromDouble(45000.0) + afterDate.leftJustified(11, '\0');
    };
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
    for (const Case &c : cases)
        EXPECT_EQ(header::ReadBytes(c.bytes).RecordLength, c.length) << c.what;
}

TEST(DataSetFiles, HeaderOfShortAndTinyFiles)
{
    testsupport::TempDir dir;
    SharedFile file;
    file.open(dir.file("t.dat"), SharedFile::Access::ReadWrite, true);
    EXPECT_EQ(header::Read(file).CreationDate, 0.0) << "an empty file reads as zeros";

    header::WriteStart(file, 1.0, 5);
    header::WriteCaption(file, "Caption", 5); // no room for a caption at all
    EXPECT_EQ(HexOf(file.readAt(0, 100)), HexOf(BytesFromDouble(1.0) + QByteArray(5, '\0')));

    // Records of 19 bytes: the length would stand in record 1's slot.
    SharedFile shorter;
    shorter.open(dir.file("s.dat"), SharedFile::Access::ReadWrite, true);
    header::WriteStart(shorter, 1.0, 19);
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
        const DataSetPaths p = ResolveDataSetPaths(c.dataFile, "dat", c.folder);
        EXPECT_EQ(p.DataFile, c.file);
        EXPECT_EQ(p.DataBasePath, c.base);
        EXPECT_EQ(p.PicturesFolder, c.pictures);
        EXPECT_EQ(p.IndexPrefix, c.index);
    }
    const DataSetPaths p = ResolveDataSetPaths("customers.dat", "dat", "/w");
    EXPECT_EQ(p.partFile(0), "/w/customers.dat");
    EXPECT_EQ(p.partFile(1), "/w/customers0001");
    EXPECT_EQ(p.partFile(12), "/w/customers0012");
    EXPECT_EQ(ProperCase("hello wORLD\tagain"), "Hello World\tAgain");
}

} // namespace

#include "recordstore/DataSet.h"
#include "recordstore/StoreState.h"

namespace {

struct SmallDataSet {
    testsupport::TempDir dir;
    StoreState state;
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
    EXPECT_EQ(set.state.OpenPart, 2);
    EXPECT_EQ(testsupport::ReadAll(set.dir.file("set.dat")).size(), 43) << "header slot of 3 bytes and 10 records";
    EXPECT_EQ(testsupport::ReadAll(set.dir.file("set0001")).mid(3, 4), "0011") << "record 11 opens part 1";
    EXPECT_EQ(testsupport::ReadAll(set.dir.file("set0002")).size(), 23);

    StoreState other = set.state;
    other.PartCount = 0;
    other.OpenPart = 0;
    DataSet reader(other);
    reader.SelectPart(0);
    reader.RecountRecords();
    EXPECT_EQ(other.PartCount, 2) << "part files written by another copy are found";
    EXPECT_EQ(other.RecordCount, 25);
    EXPECT_EQ(reader.ReadRecord(10), "0010");
    EXPECT_EQ(reader.ReadRecord(20), "0020");
    EXPECT_EQ(other.PartNumber, 1) << "the last record of a part stays in that part";
    EXPECT_EQ(reader.ReadRecord(1), "0001");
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
    const qint64 at = other.LockOffsetOf(2);
    ASSERT_TRUE(other.handle().tryLock(at, 1));
    try {
        set.files.ReadRecord(2);
        FAIL() << "read a record another copy holds";
    } catch (const platform::RuntimeError &e) {
        EXPECT_EQ(e.number(), platform::ErrPermissionDenied);
    }
    EXPECT_EQ(set.files.ReadRecord(3), "0003");
    EXPECT_EQ(other.ReadRecord(2), "0002") << "the holder itself reads it";
}

} // namespace
