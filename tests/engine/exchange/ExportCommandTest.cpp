/*
 * Runs the export command end to end and checks what each format writes. The formats covered are
 * delimited text, the plain listing, the worksheet and the copy into another data set. Most tests
 * use the ExportTest fixture: makeRecords fills the store, change edits one record's page, job
 * builds an ExportJob for a format and a range, and command->Export runs it, returning 0 or an
 * error number. The texts in messages and the steps in progress are checked next to the files
 * written. One pair of tests runs as parent and child, linked by an environment variable, so that
 * an export can be killed half-way.
 */
#include "ExportFixture.h"

#include "engine/exchange/DelimitedImport.h"
#include "engine/exchange/ExportFile.h"
#include "engine/exchange/ExportText.h"
#include "platform/ExchangeText.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

using namespace engine;
using namespace exporttest;
using namespace recordstore;

// DelimitedValue quotes a value that holds the delimiter, a double quote or a CR LF, and doubles
// any quote inside it. A bare LF alone does not force quotes. A value that begins with "=", "@",
// "+", "-", a tab or a CR gets a leading "'" and quotes, unless it sits in a number box and reads
// as a number.
TEST(DelimitedText, ValuesAreQuotedWhereTheyMustBe)
{
    // isText false stands for a number box; written is the exact text expected back.
    struct Case {
        QString text;
        bool isText;
        QString written;
    };
    // For example "plain, text" stays bare because the delimiter here is ';', not ','. "-12.5"
    // stays bare only when isText is false; in a text box it becomes "'-12.5" in quotes.
    const Case cases[] = {
        {"say \"hi\"", true, "\"say \"\"hi\"\"\""},
        {"a;b", true, "\"a;b\""},
        {"plain, text", true, "plain, text"},
        {"two\r\nlines", true, "\"two\r\nlines\""},
        {"lone\nbreak", true, "lone\nbreak"},
        {"", true, ""},
        {"=cmd|' /C calc'!A0", true, "\"'=cmd|' /C calc'!A0\""},
        {"-12.5", false, "-12.5"},
        {"@home", true, "\"'@home\""},
        // What a spreadsheet would compute is marked whatever the box's type;
        // only a number box's plain number stays a number.
        {"=cmd|' /C calc'!A0", false, "\"'=cmd|' /C calc'!A0\""},
        {"@SUM(A1:A9)", false, "\"'@SUM(A1:A9)\""},
        {"-2+3+cmd|' /C calc'!A0", false, "\"'-2+3+cmd|' /C calc'!A0\""},
        {"+1,234.50", false, "+1,234.50"},
        {"-$4.00", false, "-$4.00"},
        {"-1.5E+3", false, "-1.5E+3"},
        {"-12 %", false, "-12 %"},
        {"-12.5", true, "\"'-12.5\""},
        {"\t=1+2", true, "\"'\t=1+2\""},
        {"\t=1+2", false, "\"'\t=1+2\""},
        {"\r=1+2", false, "\"'\r=1+2\""},
        {"\r\n=1+2", true, "\"'\r\n=1+2\""},
        // A number box's text without a digit before its exponent is no
        // number: a spreadsheet reads it as a formula.
        {"-e5", false, "\"'-e5\""},
        {"+E1", false, "\"'+E1\""},
        {"-$e5", false, "\"'-$e5\""},
        {"-.5e5", false, "-.5e5"},
        {"-", false, "\"'-\""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DelimitedValue(c.text, QLatin1Char(';'), c.isText), c.written) << c.text.toStdString();
    // Tab-separated text takes the same marks.
    for (const char *formula : {"-e5", "+E1", "-$e5"})
        EXPECT_EQ(DelimitedValue(formula, QLatin1Char('\t'), false), "\"'" + QString(formula) + "\"") << formula;
    // A lone LF becomes CR LF, and a CR LF already present is not doubled.
    EXPECT_EQ(WithCrLf("a\nb\r\nc"), "a\r\nb\r\nc");
}

// The two fields named City take the suffixes _2 and _3 rather than _1 and _2. The memo and the
// picture keep the plain name City, because the numbering stays within one kind.
TEST(DelimitedText, SameNamesOfOneKindAreNumbered)
{
    ExportDesign d;
    d.objects = {{KindField, 1, 0, 11, "City"}, {KindField, 2, 0, 12, "City"}, {KindMemo, 1, 0, 13, "City"},
                 {KindCheck, 0, 0, 14, "Paid"}, {KindPicture, 0, 0, 0, "City"}};
    EXPECT_EQ(ColumnNames(d), (std::vector<QString>{"City_2", "City_3", "City", "Paid", "City"}));
}

TEST(DelimitedText, ExportOrderFollowsNumbersThenKindsAndChosenPages)
{
    ExportDesign d;
    d.objects = {{KindMemo, 1, 0, 11, "m"},  {KindCheck, 0, 0, 12, "k"}, {KindCombo, 1, 0, 12, "c"},
                 {KindField, 1, 2, 30, "f2"}, {KindField, 2, -1, 12, "f"}, {KindField, 0, 0, 0, "template"},
                 {KindField, 3, 5, 20, "unplaced"}};
    // Only the first two of the five pages are chosen. With this list "f2" and "unplaced" drop
    // out, and the all-zero "template" never appears in either order.
    const std::array<int, 5> pages{1, 1, 0, 0, 0};
    QStringList names;
    for (const ExportObject *o : ExportOrder(d, &pages))
        names << o->name;
    // With chosen pages the memo comes first, then the field, then the check box before the combo
    // box.
    EXPECT_EQ(names, QStringList({"m", "f", "k", "c"}));
    names.clear();
    // With no page list and the third argument true, objects on every page come out, and the combo
    // box now precedes the check box.
    for (const ExportObject *o : ExportOrder(d, nullptr, true))
        names << o->name;
    EXPECT_EQ(names, QStringList({"m", "f", "c", "k", "unplaced", "f2"})) << "every page, combo boxes before checks";
}

TEST_F(ExportTest, DelimitedTextOfARange)
{
    makeRecords(8);
    // Record 6 gets a memo with a line break and a combo text holding the delimiter, so both need
    // quoting.
    change(6, [](MemoryRecordPage &p) { p.setMemoText(1, "two\nlines"); p.setComboText(1, "a;b"); });
    change(7, [&](MemoryRecordPage &p) {
        p.setFieldText(FName, "say \"hi\"");
        // Record 7 names a picture file, so the export must copy it beside the report and write
        // its new name into the Photo column.
        a->pageState.PictureFile[0] = "00000012";
    });
    QDir().mkpath(a->S().Paths.PicturesFolder);
    testsupport::WriteAll(a->S().Paths.PicturesFolder + "00000012", "JPEG");
    // A record other than the last one exported is shown first, so the test can see that the
    // export moves the view to record 7.
    a->show(2);

    ExportJob j = job(FormatDelimitedText, 5, 7);
    j.pages = {1, 0, 0, 0, 0}; // the amount on page 1 is left out, the city on all pages stays
    ASSERT_EQ(command->Export(j), 0);
    EXPECT_EQ(j.writtenPath, out + "report.csv");
    // The memo's break comes out inside the quotes, so that one cell spans two of the lines read
    // back. The quotes in Name are doubled, and the picture column names the copy "00000012.jpg".
    EXPECT_EQ(lines(j.writtenPath), QStringList({"No.;Name;City;Paid;City;City;Photo", "5;name 5;town 5;1;;;",
                                                 "6;name 6;town 6;0;\"a;b\";\"two", "lines\";",
                                                 "7;\"say \"\"hi\"\"\";town 7;1;;;00000012.jpg"}));
    EXPECT_EQ(testsupport::ReadAll(out + "00000012.jpg"), "JPEG");
    EXPECT_EQ(a->S().CurrentRecord, 7) << "the last record exported is shown";
    EXPECT_EQ(a->page().fieldText(FName), "say \"hi\"");
    EXPECT_EQ(messages.texts(), QStringList({"entry 15 *"}));
    EXPECT_EQ(progress.percents, QStringList()) << "positions 5 to 7 hold no multiple of ten";
}

// A picture file replaced by a link (planted in a shared pictures folder)
// is never copied beside the export, wherever the link leads; nor is one
// replaced by a second name (a hard link) of another file.
TEST_F(ExportTest, DelimitedTextCopiesNoPictureThroughALink)
{
    makeRecords(3);
    change(2, [&](MemoryRecordPage &) { a->pageState.PictureFile[0] = "00000012"; });
    const QString pictures = a->S().Paths.PicturesFolder;
    QDir().mkpath(pictures);
    // This file lies outside the output folder and the pictures folder, and it is the target of
    // two of the links.
    const QString secret = out + "../id_rsa";
    testsupport::WriteAll(secret, "PRIVATE KEY");
    testsupport::WriteAll(pictures + "00000001", "another picture");
    const struct {
        QString target;
        bool hard;
    } cases[] = {{secret, false}, {"../id_rsa", false}, {"00000001", false}, {secret, true}, {pictures + "00000001", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.target.toStdString() + (c.hard ? " (hard)" : ""));
        // The previous case's link and any copy are removed, so each case starts without them.
        QFile::remove(pictures + "00000012");
        QFile::remove(out + "00000012.jpg");
        if (c.hard) {
            // ::link makes a hard link, a second name of the same file, while QFile::link below
            // makes a symbolic one.
            ASSERT_EQ(::link(QFile::encodeName(c.target).constData(), QFile::encodeName(pictures + "00000012").constData()), 0);
        } else {
            ASSERT_TRUE(QFile::link(c.target, pictures + "00000012"));
        }
        // The shown texts are cleared so that value(0) is this case's first message.
        messages.shown.clear();
        ExportJob j = job(FormatDelimitedText, 1, 3);
        ASSERT_EQ(command->Export(j), 0);
        EXPECT_FALSE(lines(j.writtenPath).join('|').contains("00000012")) << "no picture named";
        EXPECT_FALSE(QFileInfo::exists(out + "00000012.jpg"));
        // The first message reports record 2's picture together with the kind of link found. The
        // export still finishes with its usual final message.
        EXPECT_EQ(messages.texts().value(0).toStdString(),
                  PictureLinkText(2, "00000012", c.hard ? platform::FolderFile::HardLink : platform::FolderFile::Link)
                      .toStdString());
        EXPECT_EQ(messages.texts().last(), "entry 15 *");
    }
}

namespace {

// The parent sets this variable to a temporary folder for the child; when it is empty the child
// test skips.
constexpr char KilledExportFolder[] = "FORMACET_KILLED_EXPORT_FOLDER";

} // namespace

// The child's half: an export that is killed half-way. Skipped unless the
// parent below starts it.
TEST_F(ExportTest, ChildIsKilledHalfWayThroughAnExport)
{
    const QString root = qEnvironmentVariable(KilledExportFolder);
    if (root.isEmpty())
        GTEST_SKIP() << "runs as the child of ExportTest.OnlyWhatAKilledExportLeftGoesAtTheNextExport";
    makeRecords(12);
    // At the first progress step the child writes the "ready" file and then sleeps forever. This
    // leaves the export stopped mid-write until the parent kills it.
    progress.onStep = [&root] {
        testsupport::WriteAll(root + "/ready", "");
        for (;;)
            QThread::sleep(1);
    };
    ExportJob j = job(FormatDelimitedText, 1, 12);
    j.folder = root + "/out/";
    command->Export(j);
}

// Hidden files beside an export that only look like a writer's temporary
// files (a user's backup, a copy tool's unfinished copy) stay; what a
// killed export left goes at the next export into the folder.
TEST_F(ExportTest, OnlyWhatAKilledExportLeftGoesAtTheNextExport)
{
    makeRecords(3);
    testsupport::TempDir root;
    const QString folder = root.file("out") + "/";
    QDir().mkpath(folder);
    // These hidden names begin like the writer's temporary files but do not match its pattern, so
    // they must survive the cleanup.
    const QStringList users{".report.csv.backup", ".report.csv.fresh1", ".report.csv.Ab12Cd"};
    for (const QString &name : users)
        testsupport::WriteAll(folder + name, "mine");
    // The child test runs with the variable set to root's path and is killed once the ready file
    // appears.
    ASSERT_TRUE(testsupport::KillChildOnceReady("ExportTest.ChildIsKilledHalfWayThroughAnExport", KilledExportFolder,
                                                root.path(), root.file("ready"), 0));
    // The writer's temporary name is "." plus the file name plus ".formacet-" plus six letters or
    // digits.
    const QStringList left = testsupport::SmallFileSystem::Entries(folder).filter(
        QRegularExpression("^\\.report\\.csv\\.formacet-[A-Za-z0-9]{6}$"));
    ASSERT_EQ(left.size(), 1) << "the killed export left its temporary file: "
                              << testsupport::SmallFileSystem::Entries(folder).join(' ').toStdString();

    ExportJob j = job(FormatDelimitedText, 1, 3);
    j.folder = folder;
    ASSERT_EQ(command->Export(j), 0);
    // After the next export the folder holds the user's files and the finished report.csv, and the
    // killed export's temporary file is gone. The list is sorted to match the listing's order.
    QStringList expected = users + QStringList{"report.csv"};
    expected.sort();
    EXPECT_EQ(testsupport::SmallFileSystem::Entries(folder).join(' ').toStdString(), expected.join(' ').toStdString());
    for (const QString &name : users)
        EXPECT_EQ(testsupport::ReadAll(folder + name), "mine");
}

// The texts that field formulas read or write go out as the formulas leave
// them, the others as stored; a line that assigns may change any object.
TEST_F(ExportTest, DelimitedTextShowsWhatTheFieldFormulasMake)
{
    makeRecords(2);
    ExportJob j = job(FormatDelimitedText, 1, 2);
    j.pages = {1, 0, 0, 0, 0};
    // With this City script the City column shows "name_1 x" and "name_2 x" instead of the stored
    // towns.
    a->design.tables.FieldScript[FCity] = QStringLiteral("F1 x");
    ASSERT_EQ(command->Export(j), 0);
    EXPECT_EQ(lines(j.writtenPath),
              QStringList({"No.;Name;City;Paid;City;City;Photo", "1;name 1;name_1 x;1;;;", "2;name 2;name_2 x;0;;;"}));

    // The City script stays set. A Name script that assigns to the memo fills the memo column with
    // each record's town, so an assignment reaches objects that no column reads.
    a->design.tables.FieldScript[FName] = QStringLiteral("m1=F3");
    ASSERT_EQ(command->Export(j), 0);
    EXPECT_EQ(lines(j.writtenPath), QStringList({"No.;Name;City;Paid;City;City;Photo", "1;name 1;name_1 x;1;;town 1;",
                                                 "2;name 2;name_2 x;0;;town 2;"}));
}

TEST_F(ExportTest, ValuesASpreadsheetWouldComputeAreMarkedInEveryColumn)
{
    makeRecords(3);
    // The combo box holds numbers, yet an import may have put any text in it.
    command->environment().Design = [] {
        ExportDesign d = ExportObjects();
        for (ExportObject &o : d.objects)
            if (o.kind == KindCombo)
                o.type = TypeNumber;
        return d;
    };
    change(1, [](MemoryRecordPage &p) {
        p.setComboText(1, "=cmd|A0"); // the box keeps 10 characters
        p.setFieldText(FName, "=cmd|' /C calc'!A0");
    });
    change(2, [](MemoryRecordPage &p) {
        p.setComboText(1, "-12.5");
        p.setFieldText(FName, "\t=1+2");
    });
    change(3, [](MemoryRecordPage &p) { p.setComboText(1, "@SUM(A1)"); });
    ExportJob j = job(FormatDelimitedText, 1, 3);
    j.pages = {1, 0, 0, 0, 0};
    // "-12.5" in the number-typed combo stays bare. "=cmd|A0" and "@SUM(A1)" are marked even
    // there, and the Name formulas are marked as in any text box.
    ASSERT_EQ(command->Export(j), 0);
    EXPECT_EQ(lines(j.writtenPath), QStringList({"No.;Name;City;Paid;City;City;Photo",
                                                 "1;\"'=cmd|' /C calc'!A0\";town 1;1;\"'=cmd|A0\";;",
                                                 "2;\"'\t=1+2\";town 2;0;-12.5;;",
                                                 "3;name 3;town 3;1;\"'@SUM(A1)\";;"}));
}

// The mark is the import's to take off again: a text that begins with "'"s
// of its own before a character a spreadsheet computes gets one more, and
// every text, marked or not, comes back from the import as it was stored.
TEST_F(ExportTest, EveryTextComesBackAsStoredThroughExportAndImport)
{
    // Each written holds the Name, Amount, Kind and Notes cells joined by ';'. One more "'" is
    // added only when the text's own "'"s are followed by a character a spreadsheet computes. So
    // "'=x" becomes "''=x" in quotes, while "'plain" and "''" stay as they are.
    const struct {
        QString name, amount, kind, notes, written;
    } cases[] = {
        {"=A1+1", "-5", "'=x", "'-x\nline", "\"'=A1+1\";-5;\"''=x\";\"''-x\r\nline\""},
        {"'=A1+1", "-0.5", "''=x", "-", "\"''=A1+1\";-0.5;\"'''=x\";\"'-\""},
        {"'-x", "7", "'plain", "'", "\"''-x\";7;'plain;'"},
        {"''=x", "12.5", "''", "'@home", "\"'''=x\";12.5;'';\"''@home\""},
        {"'plain", "-12", "@x", "'\t=1", "'plain;-12;\"'@x\";\"''\t=1\""},
        {"'", "0.25", "'+", "''quoted''", "';0.25;\"''+\";''quoted''"},
    };
    const int n = int(std::size(cases));
    makeRecords(n);
    // Names of their own, so that each column fills its one box.
    command->environment().Design = [] {
        ExportDesign d = ExportObjects();
        for (ExportObject &o : d.objects)
            o.name = o.kind == KindCombo ? "Kind" : o.kind == KindMemo ? "Notes" : o.name;
        return d;
    };
    for (int r = 1; r <= n; ++r) {
        change(r, [&](MemoryRecordPage &p) {
            p.setFieldText(FName, cases[r - 1].name);
            p.setFieldText(FAmount, cases[r - 1].amount);
            p.setComboText(1, cases[r - 1].kind);
            p.setMemoText(1, cases[r - 1].notes);
        });
        a->show(r);
        // Reading the memo back through the shown page confirms that the store keeps the leading
        // "'"s as typed.
        ASSERT_EQ(a->page().memoText(1), cases[r - 1].notes) << "stored as typed";
    }
    ExportJob j = job(FormatDelimitedText, 1, n);
    // Pages 1 and 2 are chosen so that the Amount column is written too.
    j.pages = {1, 1, 0, 0, 0};
    ASSERT_EQ(command->Export(j), 0);
    // Splitting and joining on CR LF makes the check a whole-file comparison, even where a quoted
    // memo holds a CR LF of its own.
    const QStringList written = QString::fromUtf8(testsupport::ReadAll(j.writtenPath)).split("\r\n");
    QStringList expected{"No.;Name;Amount;City;Paid;Kind;Notes;Photo"};
    for (int r = 1; r <= n; ++r) {
        const QStringList cells = cases[r - 1].written.split(u';');
        // Each row holds the number, the four tested cells, the town, a Paid value of r % 2 (1 for
        // odd records) and an empty Photo cell.
        expected << QStringLiteral("%1;%2;%3;town %1;%4;%5;%6;")
                        .arg(QString::number(r), cells[0], cells[1], QString::number(r % 2), cells[2], cells[3]);
    }
    // The file ends with a CR LF after its last row.
    EXPECT_EQ(written.join("\r\n"), expected.join("\r\n") + "\r\n");

    DelimitedImportTarget t{a->design.tables, *a->store, a->pageState, a->page(), {}, {}, {}, "Test", nullptr};
    // These are the column names the import is told to fill, grouped per object list.
    t.Objects = {{"", "Name", "Amount", "City"}, {"", "Kind"}, {"", "Notes"}, {"Paid"}, {"Photo"}};
    const ImportOutcome imported = ImportDelimitedText(t, j.writtenPath, false);
    ASSERT_EQ(imported.imported, n);
    // No value differs from what the export wrote; ChangedValuesText names any that do.
    EXPECT_EQ(imported.changed, 0) << ChangedValuesText(imported).toStdString();
    for (int r = 1; r <= n; ++r) {
        // The imported records follow the n originals, so record n + r must equal record r.
        a->show(n + r);
        const MemoryRecordPage &p = a->page();
        EXPECT_EQ(p.fieldText(FName), cases[r - 1].name);
        EXPECT_EQ(p.fieldText(FAmount), cases[r - 1].amount);
        EXPECT_EQ(p.comboText(1), cases[r - 1].kind);
        EXPECT_EQ(p.memoText(1), cases[r - 1].notes);
    }
}

// Delimited and plain text go out in the desktop's encoding: UTF-8, or
// the code page on a single-byte desktop.
TEST_F(ExportTest, TextFilesInTheDesktopsEncoding)
{
    makeRecords(2);
    // Both characters are outside ASCII, and the euro sign does not fit in a single Latin-1 byte.
    change(1, [](MemoryRecordPage &p) { p.setFieldText(FName, QStringLiteral("M\u00FCller \u20AC")); });
    a->show(2); // record 1 is read from the file
    for (const auto encoding : {platform::TextEncoding::Utf8, platform::TextEncoding::CodePage}) {
        platform::SetExchangeEncoding(encoding);
        // The expected bytes are the UTF-8 form, or the code page's single bytes for the same two
        // characters.
        const QByteArray name = encoding == platform::TextEncoding::Utf8 ? "M\xC3\xBCller \xE2\x82\xAC" : "M\xFCller \x80";
        for (const int format : {FormatDelimitedText, FormatPlainDocument}) {
            ExportJob j = job(format, 1, 2);
            ASSERT_EQ(command->Export(j), 0);
            EXPECT_TRUE(testsupport::ReadAll(j.writtenPath).contains(name)) << format;
        }
        a->show(1); // and from the shown record
        ExportJob j = job(FormatDelimitedText, 1, 1);
        ASSERT_EQ(command->Export(j), 0);
        // The surrounding ';'s show that the name is a cell of its own and is not quoted.
        EXPECT_TRUE(testsupport::ReadAll(j.writtenPath).contains(";" + name + ";"));
    }
    // The encoding is set back to UTF-8 so that later tests run under the default.
    platform::SetExchangeEncoding(platform::TextEncoding::Utf8);
}

TEST_F(ExportTest, ScopeFollowsTheOrderAndTheHits)
{
    makeRecords(25);
    // ViewOrder 2 with this list counts the range from the end. Entry k is k*7%25+1, so entries
    // 25, 24 and 23 are 1, 19 and 12.
    a->view.ViewOrder = 2;
    for (int k = 1; k <= 25; ++k)
        a->view.OrderList.push_back(k * 7 % 25 + 1);
    ExportJob j = job(FormatDelimitedText, 1, 3);
    ASSERT_EQ(command->Export(j), 0);
    QStringList numbers;
    for (const QString &line : lines(j.writtenPath).mid(1))
        numbers << line.section(';', 0, 0);
    EXPECT_EQ(numbers, QStringList({"1", "19", "12"})) << "the last three entries, last first";

    a->view.ViewOrder = 0;
    // With hits given, the range 0 to 2 indexes the hit list from zero and keeps its order.
    const std::vector<int> hits{7, 3, 9};
    j = job(FormatDelimitedText, 0, 2);
    j.hits = &hits;
    ASSERT_EQ(command->Export(j), 0);
    numbers.clear();
    for (const QString &line : lines(j.writtenPath).mid(1))
        numbers << line.section(';', 0, 0);
    EXPECT_EQ(numbers, QStringList({"7", "3", "9"}));

    const std::vector<int> one{4};
    j = job(FormatDelimitedText, 0, 0);
    j.hits = &one;
    EXPECT_EQ(command->Export(j), 0) << "a single hit is exported, not a division by zero";
    // The file holds the header and the one hit's row.
    EXPECT_EQ(lines(j.writtenPath).size(), 2);

    progress.percents.clear();
    progress.bars.clear();
    j = job(FormatDelimitedText, 1, 25);
    ASSERT_EQ(command->Export(j), 0);
    // Progress is reported at positions 10 and 20 of 25, which are 40% and 80%.
    EXPECT_EQ(progress.percents, QStringList({"40%", "80%"}));
    EXPECT_EQ(progress.bars, (std::vector<int>{1206, 2412}));
}

TEST_F(ExportTest, PlainListing)
{
    makeRecords(2);
    // Record 2's three texts are emptied and its memo holds a line break.
    change(2, [](MemoryRecordPage &p) {
        p.setFieldText(FName, "");
        p.setFieldText(FAmount, "");
        p.setFieldText(FCity, "");
        p.setMemoText(1, "a\nb");
    });
    ExportJob j = job(FormatPlainDocument, 1, 2);
    ASSERT_EQ(command->Export(j), 0);
    // Each record opens with a CR LF and "Record No." plus its number, followed by one line per
    // value. Check boxes show as " 1 " or " 0 ", empty texts leave no line, and the memo's LF
    // comes out as CR LF.
    EXPECT_EQ(testsupport::ReadAll(out + "report.rtf"),
              "\r\nRecord No.1\r\n\r\nname 1\r\n1.5\r\ntown 1\r\n 1 \r\n"
              "\r\nRecord No.2\r\n\r\n 0 \r\n\r\na\r\nb\r\n\r\n");
}

TEST_F(ExportTest, FailuresAreReportedAndLeaveNoPartialFile)
{
    makeRecords(30);
    const QString old = out + "report.csv";
    testsupport::WriteAll(old, "old file");

    // After 100 writes each write fails with ENOSPC, and the export returns 61.
    FailExportWritesAfter(100, ENOSPC);
    ExportJob j = job(FormatDelimitedText, 1, 30);
    EXPECT_EQ(command->Export(j), 61);
    // Writing is restored so that the later exports run normally.
    FailExportWritesAfter(0, 0);
    EXPECT_EQ(testsupport::ReadAll(old), "old file") << "the old file stays whole";

    // A folder the user may not write to (the system's own for the
    // superuser, whom permissions do not stop).
    const QString locked = ::geteuid() == 0 ? QStringLiteral("/sys/") : dir.path() + "/locked/";
    if (::geteuid() != 0) {
        QDir().mkpath(locked);
        ::chmod(QFile::encodeName(locked).constData(), 0555);
    }
    j = job(FormatWorksheet, 1, 30);
    j.folder = locked;
    EXPECT_EQ(command->Export(j), 75);
    EXPECT_FALSE(QFile::exists(locked + "report.xls"));
    if (::geteuid() != 0) {
        ::chmod(QFile::encodeName(locked).constData(), 0755);
        EXPECT_TRUE(QDir(locked).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    }
    j = job(FormatDelimitedText, 1, 30);
    j.folder = dir.path() + "/missing/";
    // A folder that does not exist gives 76.
    EXPECT_EQ(command->Export(j), 76);

    const QStringList texts = messages.texts();
    ASSERT_EQ(texts.size(), 3);
    const struct {
        const char *start;
        QString file;
    } shown[] = {{"entry 14 *\n", old}, {"entry 16 *\n", locked + "report.xls"},
                 {"Stopping Error Occured. 76\n", dir.path() + "/missing/report.csv"}};
    for (int k = 0; k < 3; ++k) {
        EXPECT_TRUE(texts[k].startsWith(QLatin1String(shown[k].start))) << texts[k].toStdString();
        EXPECT_TRUE(texts[k].contains(shown[k].file)) << texts[k].toStdString() << " names the file";
    }
    // The failed first export left only the old report.csv behind, with no hidden temporary file.
    EXPECT_EQ(QDir(out).entryList(QDir::Files | QDir::Hidden), QStringList({"report.csv"}));
}

// A real full disk: the export names its file, the older file of that name
// stays whole and nothing half-written is left beside it.
TEST_F(ExportTest, AFullDiskKeepsTheOlderFile)
{
    testsupport::SmallFileSystem disk(256);
    if (!disk.mounted())
        GTEST_SKIP() << disk.why().toStdString();
    makeRecords(2000);
    const QString old = disk.file("report.csv");
    testsupport::WriteAll(old, "old file");
    // The disk is filled after the old file is written, so the new export cannot fit.
    disk.fill();
    ExportJob j = job(FormatDelimitedText, 1, 2000);
    // The folder is the file's path less its name, trailing separator kept.
    j.folder = disk.file("report.csv").chopped(QStringLiteral("report.csv").size());
    EXPECT_EQ(command->Export(j), 61);
    EXPECT_EQ(testsupport::ReadAll(old), "old file");
    // Only the filler and the untouched old file remain on the disk.
    EXPECT_EQ(testsupport::SmallFileSystem::Entries(disk.file("")), QStringList({"filler", "report.csv"}));
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts()[0].contains(old)) << messages.texts()[0].toStdString();
}

TEST_F(ExportTest, WorksheetRowsAndCells)
{
    // German number format is used, so "1.234,50" reads as 1234.5.
    testsupport::LocaleScope german(testsupport::German());
    makeRecords(8);
    change(6, [](MemoryRecordPage &p) {
        p.setFieldText(FAmount, "1.234,50");
        p.setFieldText(FName, "=cmd|' /C calc'!A0");
        // 256 characters is one more than a worksheet cell takes from this export.
        p.setMemoText(1, QString(256, 'm'));
    });
    change(7, [](MemoryRecordPage &p) {
        p.setFieldText(FAmount, "");
        p.setMemoText(1, "a\nb");
    });
    ExportJob j = job(FormatWorksheet, 5, 7);
    ASSERT_EQ(command->Export(j), 0);
    const Sheet s = ReadSheet(testsupport::ReadAll(out + "report.xls"));
    ASSERT_TRUE(s.valid);
    // The sheet has three rows for records 5 to 7, and row 1 holds record 5.
    EXPECT_EQ(s.rows(), 3);
    EXPECT_EQ(s.at(1, 1), QVariant(5.0));
    EXPECT_EQ(s.at(3, 1), QVariant(7.0));
    // Columns: number, Name, Amount, City, Paid, City (combo), City (memo).
    EXPECT_EQ(s.at(1, 2), QVariant(QString("name 5")));
    EXPECT_EQ(s.at(1, 3), QVariant(5.5)) << "stored 5.5, shown as 5,5";
    EXPECT_EQ(s.at(2, 3), QVariant(1234.5));
    EXPECT_EQ(s.at(2, 2), QVariant(QString("=cmd|' /C calc'!A0"))) << "a label, never a formula";
    EXPECT_FALSE(s.cells.contains({2, 7})) << "a memo over 255 characters leaves its cell empty";
    EXPECT_EQ(s.at(3, 3), QVariant(0.0)) << "a number box left blank holds 0, and 0 goes out";
    EXPECT_EQ(s.at(3, 4), QVariant(QString("town 7"))) << "and the next object stays in its column";
    EXPECT_EQ(s.at(3, 5), QVariant(QString("1")));
    // The memo's line break becomes a space in its cell.
    EXPECT_EQ(s.at(3, 7), QVariant(QString("a b")));
    EXPECT_EQ(s.widths.value(1), 29);
    EXPECT_EQ(s.widths.value(2), 14) << "1500 twips are 100 pixels";
    EXPECT_EQ(s.widths.value(5), 1) << "a check box column is one character wide";
    EXPECT_EQ(s.fonts, QStringList({"Arial", "Arial", "Arial", "Courier"}));

    // Delimited text too, for the stored record and for the shown one.
    for (const int shown : {1, 7}) {
        a->show(shown);
        ExportJob text = job(FormatDelimitedText, 7, 7);
        ASSERT_EQ(command->Export(text), 0);
        // Index 2 is the Amount cell, after the number and Name.
        EXPECT_EQ(lines(text.writtenPath).value(1).split(';').value(2), "0") << "record " << shown << " shown";
    }
}

TEST_F(ExportTest, StoppedWorksheetIsValid)
{
    makeRecords(250);
    // With stopAt 1 the export stops at the first progress step, position 100. That leaves 99
    // rows, and 100 of 250 is the 40% reported.
    progress.stopAt = 1; // stops when position 100 is reached
    ExportJob j = job(FormatWorksheet, 1, 250);
    ASSERT_EQ(command->Export(j), 0);
    const Sheet s = ReadSheet(testsupport::ReadAll(out + "report.xls"));
    ASSERT_TRUE(s.valid);
    EXPECT_EQ(s.rows(), 99);
    EXPECT_EQ(progress.percents, QStringList({"40%"}));

    // There are 70000 hits, all for record 1, to pass the sheet's row limit; the export returns 6.
    const std::vector<int> many(70000, 1);
    j = job(FormatWorksheet, 0, 69999);
    j.hits = &many;
    progress.stopAt = -1;
    EXPECT_EQ(command->Export(j), 6) << "more rows than a worksheet holds";
}

TEST_F(ExportTest, CopyIntoAnotherDataSet)
{
    makeRecords(10);
    const int length = a->S().RecordLength();
    const QString source = a->S().Paths.DataFile;
    a->show(4);

    ExportJob j = job(FormatDataSet, 5, 7);
    j.name = "archive";
    a->design.tables.DataExtension = "dbd";
    ASSERT_EQ(command->Export(j), 0);
    EXPECT_EQ(j.writtenPath, out + "archive.dbd");
    const QByteArray copy = testsupport::ReadAll(out + "archive.dbd");
    // The copy is a header of length - 1 bytes followed by three records of length bytes: 3*length
    // + length - 1 = 4*length - 1.
    ASSERT_EQ(copy.size(), 4 * length - 1);
    EXPECT_EQ(copy.left(length - 1), testsupport::ReadAll(source).left(length - 1))
        << "the header a new data set gets: creation date, caption, picture counter, record length";
    // Slot r of the copy holds source record r + 4, so records 5 to 7 fill slots 1 to 3.
    for (int r = 1; r <= 3; ++r)
        EXPECT_EQ(storetest::ReadSlot(out + "archive.dbd", r, length), storetest::ReadSlot(source, r + 4, length));
    EXPECT_TRUE(QFileInfo(out + "ArchivePics").isDir());
    // Unlike the delimited export, a data-set copy leaves the shown record where it was.
    EXPECT_EQ(a->S().CurrentRecord, 4);

    // Two records over a target of ten, descending.
    a->design.tables.DataExtension = "dat";
    // The target already holds the ten source records, and the export writes into them.
    QFile::copy(source, out + "ten.dat");
    // This order list with range 1 to 2 picks the last two entries, 10 then 9, which land in slots
    // 1 and 2. Slots 3 to 10 keep their records.
    a->view.ViewOrder = 2;
    for (int r = 1; r <= 10; ++r)
        a->view.OrderList.push_back(r);
    j = job(FormatDataSet, 1, 2);
    j.name = "ten";
    ASSERT_EQ(command->Export(j), 0);
    EXPECT_EQ(storetest::ReadSlot(out + "ten.dat", 1, length), storetest::ReadSlot(source, 10, length));
    EXPECT_EQ(storetest::ReadSlot(out + "ten.dat", 2, length), storetest::ReadSlot(source, 9, length));
    for (int r = 3; r <= 10; ++r)
        EXPECT_EQ(storetest::ReadSlot(out + "ten.dat", r, length), storetest::ReadSlot(source, r, length));

    // The open data set itself is refused.
    j = job(FormatDataSet, 1, 2);
    j.folder = dir.path() + "/";
    j.name = "data";
    const QByteArray before = testsupport::ReadAll(source);
    EXPECT_EQ(command->Export(j), 75);
    EXPECT_EQ(testsupport::ReadAll(source), before);
}

// The copy is a data set of this design: a program of the design opens it
// as it is, one of another design leaves it alone. A target of another
// design is not written into.
TEST_F(ExportTest, ACopyIntoAnotherDataSetCarriesItsLayout)
{
    makeRecords(3);
    const int length = a->S().RecordLength();
    // One extra text field of 5 makes each record 5 bytes longer than this design's.
    const auto longer = [](storetest::DesignFixture &d) {
        ExportDesignTables(d);
        d.addField(TypeText, 5);
    };
    // The file is opened in a separate store with the given design, which returns its record count
    // and the texts it showed.
    const auto openAlone = [&](const QString &file, const std::function<void(storetest::DesignFixture &)> &design) {
        messages.shown.clear();
        storetest::StoreInstance reader(file, design);
        reader.open();
        return std::pair{reader.S().RecordCount, messages.texts()};
    };

    ExportJob j = job(FormatDataSet, 1, 3);
    j.name = "copy";
    ASSERT_EQ(command->Export(j), 0);
    const QByteArray copy = testsupport::ReadAll(out + "copy.dat");
    EXPECT_EQ(openAlone(out + "copy.dat", ExportDesignTables), (std::pair{3, QStringList()}));
    // The longer design opens no record, says the file belongs to another version and leaves the
    // file unchanged.
    const auto [count, said] = openAlone(out + "copy.dat", longer);
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(said.size() == 1 && said[0].contains("belongs to another version")) << said.join('|').toStdString();
    EXPECT_EQ(testsupport::ReadAll(out + "copy.dat"), copy);

    // No record copied: the header alone, no part of a record after it.
    j = job(FormatDataSet, 3, 2);
    j.name = "none";
    ASSERT_EQ(command->Export(j), 0);
    EXPECT_EQ(testsupport::ReadAll(out + "none.dat"), copy.left(length - 1));

    {
        // A target is created with the longer design, so the export must refuse to write into it.
        storetest::StoreInstance other(out + "other.dat", longer);
        other.open(1);
    }
    const QByteArray before = testsupport::ReadAll(out + "other.dat");
    messages.shown.clear();
    j = job(FormatDataSet, 1, 3);
    j.name = "other";
    EXPECT_EQ(command->Export(j), 75);
    EXPECT_EQ(testsupport::ReadAll(out + "other.dat"), before);
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("records of another design: they are %1 bytes long, "
                                                               "this application's are %2")
                                                    .arg(length + 5)
                                                    .arg(length)))
        << messages.shown[0].text.toStdString();

    // Of this length, laid out otherwise (the number a text of 8
    // characters): neither opened by that design nor written into.
    const auto sameLength = [](storetest::DesignFixture &d) {
        ExportDesignTables(d);
        d.tables.FieldType[2] = TypeText;
        d.page.fields[2].maxLength = 8;
    };
    EXPECT_EQ(openAlone(out + "copy.dat", sameLength).first, 0);
    EXPECT_EQ(testsupport::ReadAll(out + "copy.dat"), copy);
    {
        storetest::StoreInstance other(out + "same.dat", sameLength);
        other.open(1);
        ASSERT_EQ(other.S().RecordLength(), length);
    }
    const QByteArray same = testsupport::ReadAll(out + "same.dat");
    messages.shown.clear();
    j = job(FormatDataSet, 1, 3);
    j.name = "same";
    EXPECT_EQ(command->Export(j), 75);
    EXPECT_EQ(testsupport::ReadAll(out + "same.dat"), same);
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown[0].text.contains(
        QStringLiteral("records of another design: they are %1 bytes long, as this application's are").arg(length)))
        << messages.shown[0].text.toStdString();
}

TEST_F(ExportTest, NamesTakeTheFormatsExtension)
{
    makeRecords(2);
    const struct {
        QString typed;
        int format;
        QString written;
    } cases[] = {
        {"report.txt", FormatDelimitedText, "report.csv"},
        {"a.b.c", FormatDelimitedText, "a.b.csv"},
        {"plain", FormatPlainDocument, "plain.rtf"},
        {"list.xml", FormatXml, "list.csv"}, // no writer of its own: delimited text
        {"sheet.csv", FormatWorksheet, "sheet.xls"},
    };
    for (const auto &c : cases) {
        ExportJob j = job(c.format, 1, 2);
        // WithoutExtension drops only the last extension, so "a.b.c" becomes "a.b" and then
        // "a.b.csv". The typed extension never survives.
        j.name = WithoutExtension(c.typed);
        EXPECT_EQ(command->Export(j), 0) << c.typed.toStdString();
        EXPECT_EQ(j.writtenPath, out + c.written);
        EXPECT_TRUE(QFile::exists(out + c.written)) << c.written.toStdString();
    }
}

// What a folder export is asked about: the files it names that stand in
// the folders it writes, each once however often it is named; a link in a
// file's place stands there too, and a folder that is a link, or not
// there yet, holds nothing.
TEST(ExportTargets, NoteEachStandingFileOnceAndLookIntoNoLinkedFolder)
{
    QTemporaryDir dir;
    const QString root = dir.path() + "/";
    QDir().mkpath(root + "site/Pictures");
    QDir().mkpath(root + "elsewhere");
    testsupport::WriteAll(root + "site/1.htm", "mine");
    testsupport::WriteAll(root + "elsewhere/51.jpg", "mine");
    // site/2.htm is a dangling link, and it still counts as a standing file.
    ASSERT_TRUE(QFile::link(root + "gone", root + "site/2.htm"));
    // linked is a link to a folder, so holdsAny and add must not look through it.
    ASSERT_TRUE(QFile::link(root + "elsewhere", root + "linked"));

    ExportTargets targets;
    EXPECT_TRUE(targets.holdsAny(root + "site/"));
    EXPECT_FALSE(targets.holdsAny(root + "site/Pictures/")) << "empty";
    EXPECT_FALSE(targets.holdsAny(root + "new/"));
    EXPECT_FALSE(targets.holdsAny(root + "linked/"));
    // Each name is added twice and 3.htm does not exist, so only two files are listed, each once.
    // 51.jpg, reached only through the linked folder, is not listed.
    for (int pass = 0; pass < 2; ++pass)
        for (const char *name : {"1.htm", "2.htm", "3.htm"})
            targets.add(root + "site/", name);
    targets.add(root + "linked/", "51.jpg");
    EXPECT_EQ(targets.standing(), (QStringList{root + "site/1.htm", root + "site/2.htm"}));

    // At most five names are listed; the other 7 - 5 = 2 are counted as "2 more".
    EXPECT_EQ(ReplaceStandingFilesText({"1", "2", "3", "4", "5"}, 7),
              "The export writes 7 files that exist already: 1, 2, 3, 4, 5 and 2 more. Replace them?");
}
