/*
 * Tests that a record store writes each record as one fixed-length slot and reads it back into a
 * memory page. Each test builds the data set through StoreInstance, often rewrites slot bytes
 * directly with WriteSlot, then opens a second instance to load it. ScriptedMessages captures
 * every message the store shows, so tests assert on the exact texts and clear them between steps.
 * Locale scopes run the same steps in English and German so number and currency forms are checked
 * both ways.
 */
#include "StoreFixture.h"

#include "recordstore/FlowPageArea.h"
#include "recordstore/Scramble.h"

#include "platform/Format.h"
#include "platform/RuntimeError.h"

#include <QDir>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace recordstore;
using namespace storetest;

namespace {

// Default values for each item of the standard record; they match what fillStandard types, so
// StandardRecord({}) is the byte image a save of that page must produce.
struct StandardValues {
    QByteArray text = "abc";
    double number = 1234.5;
    double currency = 1234.5;
    qint32 whole = 12345;
    double date = 45000.25;
    // Zero, so this currency item loads as empty text unless ShowZeroValues is set.
    double currency3 = 0;
    QByteArray combo = "combo";
    int check = 1;
    QByteArray picture = "00000007";
    QByteArray memo = "memo text";
    double stamp = 45000.5;
};

// leftJustified with truncation both pads and cuts: "combo" at width 8 becomes "combo" plus three
// spaces, and a longer text is cut to 8 bytes.
QByteArray Padded(const QByteArray &b, int width) { return b.leftJustified(width, ' ', true); }

// The standard design's record, built item by item from the packers.
QByteArray StandardRecord(const StandardValues &v)
{
    // Item widths are 10, 8, 8, 4, 8, 8, 8, 1, 8, 30, 8 and a trailing space, 102 bytes when
    // doubles and currencies pack to 8 bytes and a long to 4. This puts the check at 0-based
    // offset 54, the picture name at 55 and the memo at 63. The date and the stamp are stored as
    // currencies, not doubles.
    QByteArray r = Padded(v.text, 10) + BytesFromDouble(v.number) + BytesFromCurrency(Currency::FromDouble(v.currency)) +
                   BytesFromLong(v.whole) + BytesFromCurrency(Currency::FromDouble(v.date)) +
                   BytesFromCurrency(Currency::FromDouble(v.currency3)) + Padded(v.combo, 8) + char(v.check) +
                   Padded(v.picture, 8) + Padded(v.memo, 30) + BytesFromCurrency(Currency::FromDouble(v.stamp)) + ' ';
    // EXPECT, not ASSERT, because ASSERT cannot return from a function that returns a value; a
    // wrong width still fails the test.
    EXPECT_EQ(r.size(), StandardLength);
    return r;
}

// Each test gets a fresh temporary folder, a data file path inside it and a message recorder, so
// nothing carries over between tests.
class StoreRecords : public ::testing::Test {
protected:
    testsupport::TempDir dir;
    QString file = dir.file("set.dat");
    platform::ScriptedMessages messages;

    // A new data set of two records, record 2 shown in a.
    void createTwo(StoreInstance &a)
    {
        // Opening with 1 creates the data set with record 1; NewRecord then appends record 2 and
        // makes it current.
        a.open(1);
        ASSERT_TRUE(a.store->NewRecord());
        ASSERT_EQ(a.S().CurrentRecord, 2);
    }

    void fillStandard(StoreInstance &a, const QLocale &locale)
    {
        // The locale is detected by its decimal point, so each text is typed in the form that
        // locale parses.
        const bool german = locale.decimalPoint() == QLatin1String(",");
        MemoryRecordPage &p = a.page();
        p.setFieldText(FText, "abc");
        p.setFieldText(FNumber, german ? "1234,5" : "1234.5");
        p.setFieldText(FCurrency, german ? "1.234,50" : "1,234.50");
        p.setFieldText(FWhole, german ? "12.345" : "12,345");
        // The date box's text is ignored on save: the stored value comes from FieldDateValue,
        // which is why the saved bytes still hold 45000.25.
        p.setFieldText(FDate, "whatever the box shows");
        a.pageState.FieldDateValue[FDate] = 45000.25;
        p.setFieldText(FCurrency3, "");
        p.setComboText(1, "combo");
        p.setCheckValue(0, 1);
        a.pageState.PictureFile[0] = "00000007";
        p.setMemoText(1, "memo text");
        a.pageState.DateStampValue = 45000.5;
    }
};

TEST_F(StoreRecords, SaveWritesOneFixedLengthRecordByteForByte)
{
    // The file is removed on each pass, so both locales start from an empty data set and must
    // write identical bytes.
    for (const QLocale &locale : {testsupport::English(), testsupport::German()}) {
        testsupport::LocaleScope scope(locale);
        QFile::remove(file);
        StoreInstance a(file);
        createTwo(a);
        fillStandard(a, locale);
        // The record is locked before the save, and the save must release that lock as well as
        // clear the dirty mark.
        a.store->LockRecord();
        ASSERT_EQ(a.S().RecordLocked, 1);
        ASSERT_TRUE(a.store->SaveRecord());
        // Equal bytes under both locales show that "1.234,50" and "1,234.50" both parse to 1234.5.
        EXPECT_EQ(HexOf(ReadSlot(file, 2, StandardLength)), HexOf(StandardRecord({}))) << locale.name().toStdString();
        EXPECT_EQ(a.S().RecordDirty, 0);
        EXPECT_EQ(a.S().RecordLocked, 0);
        EXPECT_TRUE(messages.shown.isEmpty()) << messages.texts().join('|').toStdString();

        // A second instance opening the same file can show record 2 only if no lock on it remains.
        StoreInstance b(file);
        b.open();
        b.show(2);
        EXPECT_EQ(b.S().CurrentRecord, 2) << "the save let the lock go";
        messages.shown.clear(); // b reports the picture folder missing
    }
}

TEST_F(StoreRecords, LoadShowsEachTypeInTheLocalesForm)
{
    {
        StoreInstance a(file);
        createTwo(a);
        a.store->SaveRecord();
    }
    // The slot is rewritten after a's instance has closed, so the load reads these bytes and not
    // a's page.
    WriteSlot(file, 2, StandardRecord({}));
    // Creating the pictures folder and file lets picture "00000007" load without a message.
    QDir(dir.path()).mkpath("SetPics");
    testsupport::WriteAll(dir.file("SetPics/00000007"), "jpeg");

    struct Expected {
        QLocale locale;
        QString number, currency, whole;
    };
    for (const Expected &e : {Expected{testsupport::English(), "1234.5", "1,234.50", "12,345"},
                              Expected{testsupport::German(), "1234,5", "1.234,50", "12.345"}}) {
        testsupport::LocaleScope scope(e.locale);
        StoreInstance b(file);
        b.open();
        // Text put in before the load shows that a zero item replaces old text instead of leaving
        // it.
        b.page().setFieldText(FCurrency3, "stale");
        b.show(2);
        const MemoryRecordPage &p = b.page();
        EXPECT_EQ(p.fieldText(FText), "abc");
        EXPECT_EQ(p.fieldText(FNumber), e.number);
        EXPECT_EQ(p.fieldText(FCurrency), e.currency);
        EXPECT_EQ(p.fieldText(FWhole), e.whole);
        EXPECT_EQ(p.fieldText(FDate), platform::FormatDate(45000.25, "Short Date"));
        EXPECT_EQ(b.pageState.FieldDateValue[FDate], 45000.25);
        EXPECT_EQ(p.fieldText(FCurrency3), "") << "zero shows empty";
        EXPECT_EQ(p.comboText(1), "combo");
        EXPECT_EQ(p.checkValue(0), 1);
        EXPECT_EQ(b.pageState.PictureFile[0], "00000007");
        EXPECT_EQ(p.pictures[0].file, dir.file("SetPics/00000007"));
        EXPECT_EQ(p.memoText(1), "memo text");
        EXPECT_EQ(b.pageState.DateStampValue, 45000.5);
        EXPECT_EQ(p.labelCaption(4), platform::FormatDate(45000.5, "yyyy-mm-dd"));
        // The record number is shown zero-padded to eight digits: record 2 gives "00000002".
        EXPECT_EQ(p.labelCaption(5), "00000002");
        EXPECT_EQ(p.recordNumberText(), "2");
        EXPECT_EQ(b.S().RecordDirty, 0);
        EXPECT_EQ(b.formulaRuns, 2) << "the formulas run after each load";
    }
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.texts().join('|').toStdString();
}

TEST_F(StoreRecords, ZeroRulesPerTypeAndLocale)
{
    {
        StoreInstance a(file);
        createTwo(a);
        a.store->SaveRecord();
    }
    StandardValues zero;
    // Zeroes number, currency, date and whole number; currency3 is already zero, and text, combo,
    // check and memo stay as they were.
    zero.number = zero.currency = zero.date = 0;
    zero.whole = 0;
    WriteSlot(file, 2, StandardRecord(zero));
    struct Case {
        QLocale locale;
        int showZero;
        QString number, currency, whole, currency3;
    };
    // Without ShowZeroValues each zero shows empty in either locale; with it, number and whole
    // number show "0" and the currencies show two or three decimals with the locale's separator.
    const Case cases[] = {
        {testsupport::English(), 0, "", "", "", ""},
        {testsupport::German(), 0, "", "", "", ""},
        {testsupport::English(), 1, "0", "0.00", "0", "0.000"},
        {testsupport::German(), 1, "0", "0,00", "0", "0,000"},
    };
    for (const Case &c : cases) {
        testsupport::LocaleScope scope(c.locale);
        StoreInstance b(file);
        b.design.tables.ShowZeroValues = c.showZero;
        b.open();
        // A stale date text proves the zero date clears the box rather than leaving it untouched.
        b.page().setFieldText(FDate, "stale");
        b.show(2);
        const std::string what = c.locale.name().toStdString() + " show zero " + std::to_string(c.showZero);
        EXPECT_EQ(b.page().fieldText(FNumber), c.number) << what;
        EXPECT_EQ(b.page().fieldText(FCurrency), c.currency) << what;
        EXPECT_EQ(b.page().fieldText(FWhole), c.whole) << what;
        EXPECT_EQ(b.page().fieldText(FCurrency3), c.currency3) << what;
        EXPECT_EQ(b.page().fieldText(FDate), "") << "a zero date is always empty: " << what;
    }
}

TEST_F(StoreRecords, ScrambledRecordsAreStoredSubstitutedAndReadBack)
{
    auto scrambled = [](DesignFixture &d) {
        StandardDesign(d);
        d.tables.ScrambleOn = 1;
    };
    StoreInstance a(file, scrambled);
    createTwo(a);
    fillStandard(a, QLocale());
    ASSERT_TRUE(a.store->SaveRecord());
    QByteArray expected = StandardRecord({});
    EXPECT_EQ(HexOf(ReadSlot(file, 2, StandardLength)), HexOf(ScrambleText(expected)));

    StoreInstance b(file, scrambled);
    b.open();
    b.show(2);
    EXPECT_EQ(b.page().fieldText(FText), "abc");
    EXPECT_EQ(b.page().fieldText(FCurrency), "1,234.50");
    EXPECT_EQ(b.S().RecordBuffer, StandardRecord({})) << "the buffer holds the record unscrambled";
}

TEST_F(StoreRecords, TextsArePaddedAndCut)
{
    StoreInstance a(file);
    createTwo(a);
    // Each of the two accented characters is one Windows-1252 byte, so the text "été and much
    // more" is cut after ten characters to "été and mu".
    a.page().setFieldText(FText, QString::fromUtf8("\u00e9t\u00e9 and much more"));
    a.page().setMemoText(1, "x");
    ASSERT_TRUE(a.store->SaveRecord());
    const QByteArray slot = ReadSlot(file, 2, StandardLength);
    EXPECT_EQ(slot.left(10), QByteArray("\xe9t\xe9 and mu")) << "one Windows-1252 byte a character, cut to 10";
    // The memo item starts at 0-based offset 63 and is 30 bytes wide, so "x" is followed by 29
    // spaces.
    EXPECT_EQ(slot.mid(63, 30), Padded("x", 30));

    StoreInstance b(file);
    b.open();
    b.show(2);
    EXPECT_EQ(b.page().fieldText(FText), QString::fromUtf8("\u00e9t\u00e9 and mu"));
}

TEST_F(StoreRecords, AFailedSaveIsReportedAndKeepsTheEdit)
{
    StoreInstance a(file);
    createTwo(a);
    ASSERT_TRUE(a.store->SaveRecord());
    const QByteArray before = ReadSlot(file, 2, StandardLength);
    a.store->LockRecord();
    // "twelve" cannot be read as a number, so the save fails with the reported message; the slot
    // stays as before, the page stays changed and the lock stays held. Typing "12" then lets the
    // same record save and release its lock.
    a.page().setFieldText(FNumber, "twelve");
    EXPECT_FALSE(a.store->SaveRecord());
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown[0].text.contains("Record 2 could not be saved (error 13)"));
    EXPECT_EQ(ReadSlot(file, 2, StandardLength), before);
    EXPECT_EQ(a.S().RecordDirty, -1) << "still changed";
    EXPECT_EQ(a.S().RecordLocked, 1) << "and still held";

    a.page().setFieldText(FNumber, "12");
    EXPECT_TRUE(a.store->SaveRecord());
    EXPECT_EQ(a.S().RecordLocked, 0);
}

TEST_F(StoreRecords, LockOnceAndUnstoredBoxes)
{
    auto design = [](DesignFixture &d) {
        StandardDesign(d);
        d.tables.FieldLock[FText] = 1;
        d.tables.CheckLock[0] = 1;
        d.addField(TypeText, 5, 0, true); // F7 "N/A"
        d.addField(TypeText, 5, 6);       // F8 on no page
    };
    StoreInstance a(file, design);
    createTwo(a);
    a.store->SaveRecord();

    StoreInstance b(file, design);
    b.open();
    // Fields 7 and 8 are not stored in the record, so text put into them before the load is still
    // there after it.
    b.page().setFieldText(7, "kept");
    b.page().setFieldText(8, "kept too");
    b.show(2);
    EXPECT_TRUE(b.page().fields[FText].locked) << "locked once entered, even when empty";
    EXPECT_FALSE(b.page().checks[0].enabled);
    EXPECT_FALSE(b.page().fields[FNumber].locked);
    EXPECT_EQ(b.page().fieldText(7), "kept");
    EXPECT_EQ(b.page().fieldText(8), "kept too");

    // While ClearingRecord is set the lock-once rule is lifted, so the locked field and check are
    // editable again.
    b.pageState.ClearingRecord = 1;
    b.show(1);
    EXPECT_FALSE(b.page().fields[FText].locked) << "editable while a record is being cleared";
    EXPECT_TRUE(b.page().checks[0].enabled);
}

// Looking at such a record changes nothing; a change the user makes saves
// the record as the page shows it, without the name.
TEST_F(StoreRecords, MissingOrUnsafePictureNamesAreDroppedOnlyWhenTheUserChangesTheRecord)
{
    StoreInstance a(file);
    createTwo(a);
    a.store->SaveRecord();
    QDir(dir.path()).mkpath("SetPics");
    testsupport::WriteAll(dir.file("secret"), "outside the pictures folder");

    // Three names that must not load: one with no file, one that climbs out of the pictures
    // folder, and an absolute path.
    for (const QByteArray &name : {QByteArray("00000009"), QByteArray("../secret"), QByteArray("/etc/x")}) {
        StandardValues v;
        v.picture = name;
        WriteSlot(file, 2, StandardRecord(v));
        messages.shown.clear();
        StoreInstance b(file);
        b.open();
        b.show(2);
        ASSERT_EQ(messages.texts(), QStringList{"entry 11 *"}) << name.constData();
        EXPECT_EQ(b.pageState.PictureFile[0], "");
        EXPECT_EQ(b.page().pictures[0].file, "") << "the blank picture";
        EXPECT_EQ(b.S().RecordDirty, 0) << "viewing is no change";
        EXPECT_EQ(b.S().RecordLocked, 0);

        // A second instance can show record 2, so b's failed picture load took no lock; moving c
        // on to record 1 lets the slot be read unchanged.
        StoreInstance c(file);
        c.open();
        c.show(2);
        EXPECT_EQ(c.S().CurrentRecord, 2) << "not held";
        c.show(1);
        // The picture item is 8 bytes, so "../secret" is stored cut to "../secre"; the comparison
        // cuts the name the same way.
        EXPECT_EQ(ReadSlot(file, 2, StandardLength).mid(55, 8).trimmed(), name.left(8)) << "the name stays stored";
        messages.shown.clear();

        // Only a lock and save by b drops the name: the picture item is then written as 8 spaces.
        b.store->LockRecord();
        ASSERT_TRUE(b.store->SaveRecord());
        EXPECT_EQ(ReadSlot(file, 2, StandardLength).mid(55, 8), QByteArray(8, ' ')) << "the name left the record";
        EXPECT_EQ(b.S().RecordLocked, 0);
    }

    // A picture file replaced by a link, wherever it leads, is no picture,
    // nor is one that is a second name (a hard link) of another file: the
    // message names the record.
    testsupport::WriteAll(dir.file("SetPics/00000001"), "a picture of the set");
    testsupport::WriteAll(dir.file("secret"), "PRIVATE KEY");
    // The link cases are an absolute link to a file outside the folder, a relative link climbing
    // out, a link to a real picture in the folder, a link to no file, and a hard link to the
    // outside file.
    const struct {
        QString target;
        bool hard;
    } cases[] = {{dir.file("secret"), false}, {"../secret", false}, {"00000001", false}, {"missing", false},
                 {dir.file("secret"), true}};
    for (const auto &c : cases) {
        const QString &target = c.target;
        // The previous case's link is removed so each case makes its own link under the same
        // picture name.
        QFile::remove(dir.file("SetPics/00000008"));
        if (c.hard) {
            ASSERT_EQ(::link(QFile::encodeName(target).constData(),
                             QFile::encodeName(dir.file("SetPics/00000008")).constData()),
                      0);
        } else {
            ASSERT_TRUE(QFile::link(target, dir.file("SetPics/00000008")));
        }
        StandardValues v;
        v.picture = "00000008";
        WriteSlot(file, 2, StandardRecord(v));
        messages.shown.clear();
        StoreInstance b(file);
        b.open();
        b.show(2);
        // One message per case, built by PictureLinkText from the record number, the name and
        // whether the link is symbolic or hard.
        ASSERT_EQ(messages.shown.size(), 1) << target.toStdString();
        EXPECT_EQ(messages.shown[0].text.toStdString(),
                  PictureLinkText(2, "00000008", c.hard ? platform::FolderFile::HardLink : platform::FolderFile::Link)
                      .toStdString());
        EXPECT_EQ(b.pageState.PictureFile[0], "");
        EXPECT_EQ(b.page().pictures[0].file, "") << "the blank picture";
        ASSERT_TRUE(b.store->SaveRecord());
    }
}

TEST_F(StoreRecords, PicturesAreNotLoadedWhileSortingOrWithoutTheirFolder)
{
    StoreInstance a(file);
    createTwo(a);
    a.store->SaveRecord();
    WriteSlot(file, 2, StandardRecord({}));

    StoreInstance b(file);
    b.open();
    b.show(2);
    EXPECT_EQ(messages.texts(), QStringList{"entry 11 *"}) << "the pictures folder is missing";
    EXPECT_EQ(b.pageState.PictureFile[0], "00000007") << "the name stays";
    EXPECT_EQ(b.S().RecordDirty, 0);

    messages.shown.clear();
    // With SortRunning set the load skips pictures entirely: no message, the name is kept, and the
    // page's picture stays blank.
    b.view.SortRunning = 1;
    b.show(2);
    EXPECT_TRUE(messages.shown.isEmpty());
    EXPECT_EQ(b.pageState.PictureFile[0], "00000007");
    EXPECT_EQ(b.page().pictures[0].file, "");
}

TEST_F(StoreRecords, AHalfLoadedRecordIsNeverSavedOverTheRecord)
{
    auto flow = [](DesignFixture &d) {
        StandardDesign(d);
        d.tables.FlowPageEnabled = 1;
    };
    StoreInstance a(file, flow);
    createTwo(a);
    a.store->SaveRecord();
    const int length = a.S().RecordLength();
    QByteArray damaged = ReadSlot(file, 2, length);
    // The 4 bytes at the flow area's start are set to 9999, more labels than the area holds, so
    // the load stops partway.
    damaged.replace(a.S().Layout.FlowAreaOffset - 1, 4, BytesFromLong(9999)); // more labels than fit
    WriteSlot(file, 2, damaged);

    StoreInstance b(file, flow);
    b.open();
    b.show(2);
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown[0].text.startsWith("Record 2 could not be shown completely"));
    // LoadComplete 0 marks the page as not a whole record; locking then refuses edits with the
    // message below.
    EXPECT_EQ(b.S().LoadComplete, 0);
    messages.shown.clear();
    b.store->LockRecord();
    EXPECT_EQ(messages.texts(), QStringList{"Record 2 could not be shown completely, so nothing typed into it can be "
                                            "saved. Show it again to edit it."})
        << "what is typed is not dropped silently";
    b.page().setFieldText(FText, "overwrite");
    // The save reports success but writes nothing and clears both the lock and the dirty mark, so
    // the damaged slot is kept.
    EXPECT_TRUE(b.store->SaveRecord());
    EXPECT_EQ(ReadSlot(file, 2, length), damaged) << "nothing written";
    EXPECT_EQ(b.S().RecordLocked, 0);
    EXPECT_EQ(b.S().RecordDirty, 0);

    // Showing a record that loads fully sets LoadComplete again.
    b.show(1);
    EXPECT_EQ(b.S().LoadComplete, 1);
}

} // namespace

namespace {

TEST_F(StoreRecords, ADiskFullSaveIsReportedAndLetsTheLockGo)
{
    const qint64 limit = qint64(StandardLength) * 11; // 10 records a file
    {
        // The third argument caps each file's size, so records 2 to 11 put record 11 first in part
        // file set0001.
        StoreInstance maker(file, StandardDesign, limit);
        maker.open(1);
        for (int r = 2; r <= 11; ++r)
            ASSERT_TRUE(maker.store->NewRecord() && maker.store->SaveRecord());
    }
    // Part 1 lives on a device that is always full.
    ASSERT_TRUE(QFile::remove(dir.file("set0001")));
    // Replacing the part with a link to /dev/full makes every write to it fail with no space left.
    ASSERT_TRUE(QFile::link("/dev/full", dir.file("set0001")));

    StoreInstance a(file, StandardDesign, limit);
    a.open();
    a.show(11);
    a.store->LockRecord();
    ASSERT_EQ(a.S().RecordLocked, 1);
    messages.shown.clear();
    // The failed save shows one message naming the part file, gives up the changes and releases
    // the lock.
    EXPECT_FALSE(a.store->SaveRecord());
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts()[0].startsWith("entry 14 *\n")) << messages.texts()[0].toStdString();
    EXPECT_TRUE(messages.texts()[0].contains(dir.file("set0001"))) << "the file that could not be written";
    EXPECT_EQ(a.S().RecordDirty, 0) << "the changes are given up";
    EXPECT_EQ(a.S().RecordLocked, 0);
    platform::SharedFile other;
    other.open(dir.file("set0001"), platform::SharedFile::Access::ReadWrite);
    // Offset StandardLength - 1 is the first record byte of a part, where record 11's lock sits;
    // another handle taking it shows the failed save left no lock.
    EXPECT_TRUE(other.tryLock(StandardLength - 1, 1)) << "no lock is left behind";
}

} // namespace
