#include "StoreFixture.h"

#include "platform/DateSerial.h"
#include "platform/Format.h"
#include "platform/SharedFile.h"
#include "recordstore/ShortLock.h"

#include <QDir>

#include <gtest/gtest.h>

#include <set>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace recordstore;
using namespace storetest;

namespace {

class NewRecords : public ::testing::Test {
protected:
    testsupport::TempDir dir;
    QString file = dir.file("set.dat");
    platform::ScriptedMessages messages;
};

TEST_F(NewRecords, DefaultsByFieldType)
{
    // Fields 1 to 22 of types 1 to 22; 23 a date without default; 24 "N/A".
    auto design = [](DesignFixture &d) {
        for (int type = 1; type <= 22; ++type)
            d.addField(type, 20);
        d.addField(7, 20);
        d.tables.NoDefaultDate[23] = 1;
        d.addField(TypeText, 5, 0, true);
        d.tables.FieldDayOffset[7] = -1;
        d.tables.FieldDayOffset[20] = 1;
        d.addCheck(0, 1);
        d.addCheck(5, 1); // on no page: left alone
        d.addCombo(5, 6);  // on no page: emptied all the same
        d.addMemo(5, 6);
        d.tables.ShowZeroValues = 1;
    };
    const QDateTime now = FixedNow();
    const double today = platform::ToDateSerial(now.date());
    const double withTime = platform::ToDateSerial(now);
    for (const QLocale &locale : {testsupport::English(), testsupport::German()}) {
        testsupport::LocaleScope scope(locale);
        QFile::remove(file);
        StoreInstance a(file, design);
        a.page().setFieldText(24, "kept");
        a.page().setComboText(1, "old");
        a.page().setMemoText(1, "old");
        a.page().setCheckValue(1, 7);
        a.open(1);
        ASSERT_TRUE(a.store->NewRecord());
        const MemoryRecordPage &p = a.page();
        const bool german = locale.decimalPoint() == QLatin1String(",");
        EXPECT_EQ(p.fieldText(1), "0");
        EXPECT_EQ(p.fieldText(2), german ? "0,00" : "0.00");
        EXPECT_EQ(p.fieldText(3), german ? "0,000" : "0.000");
        EXPECT_EQ(p.fieldText(5), "0");
        EXPECT_EQ(p.fieldText(6), platform::GeneralDate(withTime));
        EXPECT_EQ(p.fieldText(7), platform::FormatDate(withTime - 1, "Short Date")) << "one day back";
        EXPECT_DOUBLE_EQ(a.pageState.FieldDateValue[7], withTime - 1);
        EXPECT_EQ(p.fieldText(8), platform::FormatDate(withTime, "Medium Date"));
        EXPECT_EQ(p.fieldText(9), platform::FormatDate(withTime, "Long Date"));
        EXPECT_EQ(p.fieldText(10), platform::FormatDate(0, "Short Time"));
        EXPECT_EQ(a.pageState.FieldDateValue[10], 0.0);
        EXPECT_EQ(p.fieldText(11), "");
        EXPECT_EQ(p.fieldText(12), platform::FormatDate(0, "hh:nn:ss"));
        const char *const parts[] = {"yy", "yyyy", "mm", "mmm", "mmmm", "dd", "ddd", "dddd", "w", "ww"};
        for (int type = 13; type <= 22; ++type) {
            const double day = today + (type == 20 ? 1 : 0);
            EXPECT_EQ(p.fieldText(type), platform::FormatDate(day, parts[type - 13])) << "type " << type;
        }
        EXPECT_EQ(p.fieldText(23), "") << "no default date";
        EXPECT_EQ(a.pageState.FieldDateValue[23], 0.0);
        EXPECT_EQ(p.fieldText(24), "kept") << "an \"N/A\" field keeps its text";
        EXPECT_EQ(p.checkValue(0), 1);
        EXPECT_EQ(p.checkValue(1), 7);
        EXPECT_EQ(p.comboText(1), "");
        EXPECT_EQ(p.memoText(1), "");
        EXPECT_EQ(p.labelCaption(5), "00000002");
        EXPECT_EQ(p.recordNumberText(), "2");
        EXPECT_EQ(a.S().RecordDirty, -1);
        EXPECT_EQ(a.S().RecordLocked, 1);
    }
}

TEST_F(NewRecords, NumberFieldsStartEmptyWithoutZeroValues)
{
    StoreInstance a(file);
    a.open(1);
    a.store->NewRecord();
    EXPECT_EQ(a.page().fieldText(FNumber), "");
    EXPECT_EQ(a.page().fieldText(FCurrency), "");
    EXPECT_EQ(a.page().labelCaption(4), platform::FormatDate(platform::ToDateSerial(FixedNow()), "yyyy-mm-dd"));
}

TEST_F(NewRecords, TheNewRecordIsWrittenLockedAndAppendedToTheSortOrder)
{
    StoreInstance a(file);
    a.open(1);
    a.view.ViewOrder = 1;
    a.view.OrderList = {1};
    ASSERT_TRUE(a.store->NewRecord());
    EXPECT_EQ(a.view.OrderList, (std::vector<int>{1, 2}));
    EXPECT_EQ(a.view.ViewPosition, 2);
    EXPECT_EQ(testsupport::ReadAll(file).size(), 3 * StandardLength - 1) << "written at once";
    EXPECT_EQ(a.formulaRuns, 3) << "record 1's new record and load, record 2's new record";

    StoreInstance b(file);
    b.open();
    b.show(2);
    EXPECT_EQ(b.S().CurrentRecord, 1) << "held until the user leaves it";
}

TEST_F(NewRecords, APartFileBeginsWhenOneFills)
{
    const qint64 limit = qint64(StandardLength) * 11; // 10 records a file
    StoreInstance a(file, StandardDesign, limit);
    a.open(1);
    for (int r = 2; r <= 9; ++r)
        ASSERT_TRUE(a.store->NewRecord() && a.store->SaveRecord());
    ASSERT_TRUE(a.store->NewRecord());
    EXPECT_EQ(a.S().CurrentRecord, 10);
    EXPECT_FALSE(QFile::exists(dir.file("set0001"))) << "record 10 is the data file's last";
    ASSERT_TRUE(a.store->SaveRecord());
    ASSERT_TRUE(a.store->NewRecord());
    EXPECT_EQ(a.S().CurrentRecord, 11);
    EXPECT_EQ(a.S().PartCount, 1);
    EXPECT_EQ(testsupport::ReadAll(dir.file("set0001")).size(), 2 * StandardLength - 1);
}

TEST_F(NewRecords, TheRecordLimitStopsAppending)
{
    // One number field: records of 9 bytes, 3 a file, at most 39.
    auto tiny = [](DesignFixture &d) { d.addField(TypeNumber); };
    StoreInstance a(file, tiny, 40);
    a.open(1);
    for (int r = 2; r <= 39; ++r)
        ASSERT_TRUE(a.store->NewRecord() && a.store->SaveRecord()) << r;
    EXPECT_FALSE(a.store->NewRecord());
    EXPECT_EQ(messages.texts(), QStringList{"Maximum Record Limited Reached"});
    EXPECT_EQ(a.S().CurrentRecord, 39);
    EXPECT_EQ(a.S().RecordCount, 39);
}

TEST_F(NewRecords, CopiesAppendingAtOnceNeverShareANumber)
{
    {
        StoreInstance maker(file);
        maker.open(1);
    }
    constexpr int copies = 3, each = 25;
    std::vector<pid_t> children;
    for (int c = 0; c < copies; ++c) {
        const pid_t pid = fork();
        if (pid == 0) {
            int status = 0;
            {
                StoreInstance copy(file);
                copy.open();
                for (int n = 0; n < each && status == 0; ++n) {
                    if (!copy.store->NewRecord())
                        status = 2;
                    copy.page().setFieldText(FText, QStringLiteral("%1-%2").arg(c).arg(n));
                    if (!copy.store->SaveRecord())
                        status = 3;
                }
            }
            _exit(status);
        }
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int status = -1;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    StoreInstance reader(file);
    reader.open();
    ASSERT_EQ(reader.S().RecordCount, 1 + copies * each);
    std::set<QString> seen;
    for (int r = 2; r <= reader.S().RecordCount; ++r) {
        reader.show(r);
        seen.insert(reader.page().fieldText(FText));
    }
    EXPECT_EQ(seen.size(), size_t(copies * each)) << "a record was overwritten by another copy";
}

// A new record whose number or lock another copy holds is not added: the
// file is untouched, the message says why, and the record shown before is
// shown again. Its lock is asked for before anything is written, so a copy
// that holds the next record's first byte (past the end of the file) keeps
// it whole.
TEST_F(NewRecords, AnAppendThatCannotLockChangesNothing)
{
    struct Case {
        const char *name;
        qint64 heldByte;
    };
    const Case cases[] = {
        {"append lock", AppendLockByte},
        {"the next record's first byte", SlotOffset(4, StandardLength)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(file);
        {
            StoreInstance maker(file);
            maker.open(1);
            for (int r = 2; r <= 3; ++r) {
                ASSERT_TRUE(maker.store->NewRecord());
                maker.page().setFieldText(FText, QStringLiteral("rec %1").arg(r));
                ASSERT_TRUE(maker.store->SaveRecord());
            }
        }
        const QByteArray before = testsupport::ReadAll(file);
        platform::SharedFile other;
        other.open(file, platform::SharedFile::Access::ReadWrite);
        ASSERT_TRUE(other.tryLock(c.heldByte, 1));

        StoreInstance a(file);
        a.S().ShortLockWaitMs = 50;
        a.open();
        a.view.ViewOrder = 1;
        a.view.OrderList = {1, 3, 2};
        a.view.ViewPosition = 3;
        a.show(2);
        messages.shown.clear();
        EXPECT_FALSE(a.store->NewRecord());
        ASSERT_EQ(messages.shown.size(), 1);
        EXPECT_TRUE(messages.shown[0].text.startsWith("No record could be added: "));
        EXPECT_TRUE(messages.shown[0].text.endsWith("(error 70)."));
        EXPECT_EQ(testsupport::ReadAll(file), before);
        EXPECT_EQ(a.S().CurrentRecord, 2);
        EXPECT_EQ(a.S().RecordCount, 3);
        EXPECT_EQ(a.view.OrderList, (std::vector<int>{1, 3, 2}));
        EXPECT_EQ(a.view.ViewPosition, 3) << "record 2 is third in the sorted order";
        EXPECT_EQ(a.page().fieldText(FText), "rec 2");
        EXPECT_EQ(a.S().RecordLocked, 0);
        EXPECT_EQ(a.S().RecordDirty, 0);

        other.close();
        EXPECT_TRUE(a.store->NewRecord()) << "once the other copy lets go";
        EXPECT_EQ(a.S().CurrentRecord, 4);
    }
}

// An append cut short leaves part of a slot: the count takes whole records
// only, and the next append writes its record there, whole.
TEST_F(NewRecords, APartOfARecordIsNoRecordAndTheNextAppendCompletesIt)
{
    {
        StoreInstance maker(file);
        maker.open(1);
        for (int r = 2; r <= 3; ++r)
            ASSERT_TRUE(maker.store->NewRecord() && maker.store->SaveRecord());
    }
    QByteArray bytes = testsupport::ReadAll(file);
    ASSERT_EQ(bytes.size(), 4 * StandardLength - 1);
    testsupport::WriteAll(file, bytes + QByteArray(40, ' '));

    StoreInstance a(file);
    a.open();
    EXPECT_EQ(a.S().RecordCount, 3);
    ASSERT_TRUE(a.store->NewRecord());
    EXPECT_EQ(a.S().CurrentRecord, 4);
    a.page().setFieldText(FText, "whole");
    ASSERT_TRUE(a.store->SaveRecord());
    EXPECT_EQ(testsupport::ReadAll(file).size(), 5 * StandardLength - 1);
    StoreInstance reader(file);
    reader.open();
    reader.show(4);
    EXPECT_EQ(reader.S().LoadComplete, 1);
    EXPECT_EQ(reader.page().fieldText(FText), "whole");
}

TEST_F(NewRecords, PictureNumbersAreClaimedOnceAcrossCopies)
{
    auto pictures = [](DesignFixture &d) {
        StandardDesign(d);
        d.tables.PicturesInFolder = 1;
    };
    StoreInstance a(file, pictures), b(file, pictures);
    a.open(1);
    b.open();
    ASSERT_TRUE(QDir(dir.file("SetPics")).exists());
    EXPECT_EQ(a.store->ClaimPictureFile(), "00000001");
    EXPECT_EQ(b.store->ClaimPictureFile(), "00000002") << "b counts on from the header, not from its opening";
    testsupport::WriteAll(dir.file("SetPics/00000003"), "taken");
    EXPECT_EQ(a.store->ClaimPictureFile(), "00000004");
    EXPECT_TRUE(QFile::exists(dir.file("SetPics/00000004")));
    EXPECT_EQ(testsupport::ReadAll(dir.file("SetPics/00000003")), "taken");

    StoreInstance c(file, pictures);
    c.open();
    EXPECT_EQ(c.S().PictureCounter, 4);
}

// Rows for AppendRows: row r puts "r" into field 1.
class CountedRows : public RecordStore::RowSource {
public:
    CountedRows(StoreInstance &s, int rows) : m_s(s), m_rows(rows) {}
    bool readRow() override { return m_next < m_rows ? (++m_next, true) : false; }
    void fillPage() override
    {
        m_s.page().setFieldText(1, QString::number(m_next));
    }

private:
    StoreInstance &m_s;
    int m_rows;
    int m_next = 0;
};

// Imported rows are appended in blocks across part files up to the record
// limit: each row is one record built as a new record is, in row order; the
// last stays shown, saved and unlocked; the order list grows with them.
TEST_F(NewRecords, RowsAreAppendedInBlocksUpToTheLimit)
{
    // One number field: records of 9 bytes, 3 a file, at most 39.
    auto tiny = [](DesignFixture &d) { d.addField(TypeNumber); };
    StoreInstance a(file, tiny, 40);
    a.open(1);
    a.view.ViewOrder = 1;
    a.view.OrderList = {1};
    CountedRows rows(a, 50);
    EXPECT_EQ(a.store->AppendRows(rows), 38);
    EXPECT_EQ(messages.texts(), QStringList{"Maximum Record Limited Reached"});
    EXPECT_EQ(a.S().CurrentRecord, 39);
    EXPECT_EQ(a.S().RecordCount, 39);
    EXPECT_EQ(a.S().RecordDirty, 0);
    EXPECT_EQ(a.page().fieldText(1), "38");
    EXPECT_EQ(a.view.OrderList.size(), 39u);
    EXPECT_EQ(a.view.OrderList.back(), 39);
    EXPECT_EQ(a.view.ViewPosition, 39);
    EXPECT_EQ(a.formulaRuns, 2 + 38) << "once at the data set's creation and load, once for each new record";

    StoreInstance reader(file, tiny, 40);
    reader.open();
    ASSERT_EQ(reader.S().RecordCount, 39);
    for (int r = 2; r <= 39; ++r) {
        reader.show(r);
        ASSERT_EQ(reader.page().fieldText(1), QString::number(r - 1)) << r;
    }
    EXPECT_EQ(ReadSlot(dir.file("set0012"), 3, 9), a.S().RecordBuffer) << "the shown record's bytes are the stored ones";
    reader.show(39);
    reader.store->LockRecord();
    EXPECT_EQ(reader.S().RecordLocked, 1) << "the appending copy holds no lock";
}

// A block that cannot be written whole stores none of its records: the
// file goes back to its length before the block, the user is told, and the
// page shows the last stored record again. The file-size limit stands in
// for a full disk.
TEST_F(NewRecords, AFailedBlockStoresNoneOfItsRecords)
{
    {
        StoreInstance maker(file);
        maker.open(1);
    }
    const pid_t child = RunInChild([&] {
        StoreInstance a(file);
        a.open();
        signal(SIGXFSZ, SIG_IGN);
        const rlimit size{rlim_t(4 * StandardLength), rlim_t(4 * StandardLength)};
        if (setrlimit(RLIMIT_FSIZE, &size) != 0)
            return 10;
        CountedRows rows(a, 5);
        if (a.store->AppendRows(rows) != 0)
            return 11;
        if (messages.texts().size() != 1 || a.S().RecordCount != 1 || a.S().CurrentRecord != 1)
            return 12;
        return a.page().fieldText(1).isEmpty() ? 0 : 13;
    });
    ASSERT_EQ(ExitStatusOf(child), 0);
    EXPECT_EQ(testsupport::ReadAll(file).size(), 2 * StandardLength - 1) << "no whole record of the block is left";
    StoreInstance reader(file);
    reader.open();
    EXPECT_EQ(reader.S().RecordCount, 1);
}

// Another copy's new records land between blocks, never inside one, and no
// record of either is overwritten.
TEST_F(NewRecords, RowsAndAnotherCopysNewRecordsNeverShareANumber)
{
    {
        StoreInstance maker(file);
        maker.open(1);
    }
    constexpr int rowsToImport = 3000, others = 40;
    const pid_t other = RunInChild([&] {
        StoreInstance copy(file);
        copy.open();
        for (int n = 0; n < others; ++n) {
            if (!copy.store->NewRecord())
                return 2;
            copy.page().setFieldText(FText, QStringLiteral("other %1").arg(n));
            if (!copy.store->SaveRecord())
                return 3;
        }
        return 0;
    });
    StoreInstance a(file);
    a.open();
    CountedRows rows(a, rowsToImport);
    EXPECT_EQ(a.store->AppendRows(rows), rowsToImport);
    EXPECT_EQ(ExitStatusOf(other), 0);

    StoreInstance reader(file);
    reader.open();
    ASSERT_EQ(reader.S().RecordCount, 1 + rowsToImport + others);
    std::set<QString> seen;
    int lastRow = 0;
    for (int r = 2; r <= reader.S().RecordCount; ++r) {
        reader.show(r);
        const QString text = reader.page().fieldText(FText);
        seen.insert(text);
        if (!text.startsWith(u'o')) {
            EXPECT_EQ(text.toInt(), lastRow + 1) << "rows stay in their order";
            lastRow = text.toInt();
        }
    }
    EXPECT_EQ(seen.size(), size_t(rowsToImport + others)) << "a record was overwritten by another copy";
}

// A record counts as holding no entry while it holds what a new record is
// given: every item that a user changes makes it one that holds an entry.
TEST_F(NewRecords, ARecordHoldsNoEntryOnlyWithTheNewRecordsValues)
{
    const auto withFormulaDate = [](DesignFixture &d) {
        StandardDesign(d);
        d.tables.FieldScript[FDate] = QStringLiteral("x");
    };
    const struct {
        const char *what;
        int offset; // 1-based, in the standard record
        QByteArray bytes;
        bool noEntry;
        std::function<void(DesignFixture &)> design = StandardDesign;
    } cases[] = {
        {"as made", 1, {}, true},
        {"a text", 1, "Anna", false},
        {"a number", 11, BytesFromDouble(1.5), false},
        {"a currency", 19, BytesFromCurrency(Currency::FromDouble(0.01)), false},
        {"a whole number", 27, BytesFromLong(7), false},
        {"another date", 31, BytesFromCurrency(Currency::FromDouble(45000)), false},
        {"a date cleared", 31, BytesFromCurrency(Currency()), true},
        {"a computed date", 31, BytesFromCurrency(Currency::FromDouble(45000)), true, withFormulaDate},
        {"a combo text", 47, "x", false},
        {"a check", 55, QByteArray(1, '\1'), false},
        {"a picture", 56, "00000001", false},
        {"a memo", 64, "m", false},
    };
    for (const auto &c : cases) {
        QFile::remove(file);
        StoreInstance a(file, c.design);
        a.open(1);
        QByteArray record = ReadSlot(file, 1, StandardLength);
        record.replace(c.offset - 1, c.bytes.size(), c.bytes);
        WriteSlot(file, 1, record);
        EXPECT_EQ(a.store->RecordHoldsNoEntry(1), c.noEntry) << c.what;
    }
}

// Without a date stamp the dates of the record tell the moment it was made;
// a scrambled record is read plain; a record another copy holds may be
// changed there, so it counts as holding one.
TEST_F(NewRecords, DatesAndPartsOfTheMomentMadeAreNoEntry)
{
    const auto design = [](DesignFixture &d) {
        d.addField(TypeShortDate);
        d.addField(TypeLongDate);
        d.addField(TypeDatePartFirst + 1, 4); // the year
        d.addField(TypeLongTime, 8);
        d.tables.FieldDayOffset[2] = 3;
        d.tables.ScrambleOn = 1;
    };
    for (const bool changeYear : {false, true}) {
        QFile::remove(file);
        StoreInstance a(file, design);
        a.open(1);
        if (changeYear) {
            a.page().setFieldText(3, "1999");
            a.store->LockRecord();
            ASSERT_TRUE(a.store->SaveRecord());
        }
        EXPECT_EQ(a.store->RecordHoldsNoEntry(1), !changeYear) << (changeYear ? "another year" : "as made");
    }

    QFile::remove(file);
    StoreInstance b(file);
    b.open(1);
    HeldInAnotherProcess other(file, 1, QStringLiteral("theirs"));
    ASSERT_TRUE(other.held());
    EXPECT_FALSE(b.store->RecordHoldsNoEntry(1));
    EXPECT_EQ(other.release(), 0);
}

} // namespace

// On a full disk a new record is refused with the message that names the
// data file, and no part of its slot stays behind: the file is as it was,
// so the next append and every reader still find whole records.
TEST(NewRecordOnAFullDisk, NamesTheFileAndLeavesItAsItWas)
{
    testsupport::SmallFileSystem disk(256);
    if (!disk.mounted())
        GTEST_SKIP() << disk.why().toStdString();
    platform::ScriptedMessages messages;
    const QString file = disk.file("set.dat");
    StoreInstance db(file);
    db.open(1);
    for (int r = 2; r <= 3; ++r)
        ASSERT_TRUE(db.store->NewRecord() && db.store->SaveRecord());
    const QByteArray before = testsupport::ReadAll(file);
    disk.fill();

    // The last page the file has takes a few more records; the one that
    // runs past it is refused.
    int count = 3;
    messages.shown.clear();
    while (count < 200 && db.store->NewRecord() && db.store->SaveRecord())
        ++count;
    ASSERT_LT(count, 200);
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts()[0].startsWith("entry 14 *\n")) << messages.texts()[0].toStdString();
    EXPECT_TRUE(messages.texts()[0].contains(file)) << messages.texts()[0].toStdString();
    EXPECT_EQ(db.S().RecordCount, count);
    const QByteArray after = testsupport::ReadAll(file);
    EXPECT_EQ(after.size(), qint64(count + 1) * StandardLength - 1) << "whole records only";
    EXPECT_TRUE(after.startsWith(before));

    QFile::remove(disk.file("filler"));
    messages.shown.clear();
    ASSERT_TRUE(db.store->NewRecord());
    EXPECT_EQ(db.S().RecordCount, count + 1);
    EXPECT_EQ(testsupport::ReadAll(file).size(), after.size() + StandardLength);
}
