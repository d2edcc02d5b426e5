/*
 * Drives the whole application through its export dialog and checks what lands on disk. It covers
 * record pages whose links name existing files, a site served by a PHP server whose every link
 * answers, and a posted form appending a CSV line that the delimited import reads back. It also
 * covers refusal of data-file extensions and of folders reached through symbolic links, file modes
 * under umask 077, well-formed XML templates, output free of NUL, and one overwrite question
 * before the user's files are replaced. Each test opens the app through the ShownApplication
 * fixture, types or imports records, and exports with ExportThroughDialog; python3, pdftotext or a
 * PHP server then read or serve the result.
 */
#include "engine/exchange/DelimitedImport.h"
#include "engine/exchange/ExportCommand.h"
#include "engine/exchange/mailopen.h"
#include "engine/recordpage/Form2Page.h"
#include "recordstore/RecordStore.h"
#include "tests/engine/recordpage/ShownApplication.h"
#include "tests/engine/webexport/ExportDialog.h"
#include "tests/engine/webexport/HtmlLinks.h"
#include "tests/engine/webexport/PhpServer.h"

#include <QComboBox>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace recordpagetest;

namespace {

// Parses a page with python3's html.parser and lists every href and src.
QStringList PageLinks(const QString &path, QString &error)
{
    const QString script = QStringLiteral(
        "import html.parser, sys\n"
        "class P(html.parser.HTMLParser):\n"
        "    def handle_starttag(self, tag, attrs):\n"
        "        for k, v in attrs:\n"
        "            if k in ('href', 'src'): print(v)\n"
        "p = P()\n"
        "p.feed(open(sys.argv[1], encoding='cp1252').read())\n"
        "p.close()\n");
    // Waits up to twenty seconds; stderr is handed back so that a parser exception shows in the
    // test's message, and empty lines are dropped from the list of links.
    QProcess python;
    python.start(testsupport::Python(), {"-c", script, path});
    python.waitForFinished(20000);
    error = QString::fromUtf8(python.readAllStandardError());
    return QString::fromUtf8(python.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

class WebExportEndToEnd : public ShownApplication {
protected:
    // Focuses the box first so the simulated keystrokes reach it rather than whichever widget held
    // focus before.
    void typeInto(QWidget *box, const QString &text)
    {
        focus(box);
        type(text);
    }
};

} // namespace

TEST_F(WebExportEndToEnd, RecordPagesOfTheSampleLinkToFilesThatExist)
{
    definition::AppDefinition d = samples::SampleDefinition();
    // The label must be on page 0; the export replaces F1: in its tag with the record's value, so
    // on 3.htm the link carries the third name percent-encoded.
    ASSERT_EQ(d.Labels[6].Page, 0);
    d.Labels[6].Tag = "http://example.com/find?q=F1:";
    auto e = open(d);
    ASSERT_TRUE(e);
    engine::Form2 &w = e->window();
    const QStringList names{"anna", "</Textarea><script>alert(1)</script>", "\"><img src=x>"};
    // Three records: the first edits the shown record and each later one starts with the new
    // button; the second and third names hold markup that must come out as text.
    for (int r = 0; r < 3; ++r) {
        if (r > 0)
            QTest::mouseClick(w.newbut, Qt::LeftButton);
        typeInto(w.Nameing[1], names[r]);
        typeInto(w.Nameing[2], "Main Street");
    }
    ExportThroughDialog(w, "*.htm's", "site");
    ASSERT_FALSE(messages.shown.isEmpty());
    // The last message shown must be entry 15 of the app's messages, the one the other tests also
    // expect after a finished export.
    EXPECT_EQ(messages.shown.last().text, e->tables().AppMessages[15]);

    const QString folder = path("site") + "/";
    ASSERT_GT(e->formState().LastPage, 0);
    // 3b.htm is the third record's second page, present because the sample has more than one page.
    for (const char *name : {"index.php", "button.gif", "button2.gif", "Background0.jpg", "1.htm", "3b.htm"})
        EXPECT_TRUE(QFile::exists(folder + name)) << name;
    EXPECT_FALSE(QImage(folder + "Background0.jpg").isNull());
    int pages = 0;
    QDirIterator it(folder, {"*.htm"}, QDir::Files);
    while (it.hasNext()) {
        const QString page = it.next();
        ++pages;
        QString error;
        const QStringList links = PageLinks(page, error);
        EXPECT_TRUE(error.isEmpty()) << page.toStdString() << error.toStdString();
        for (const QString &link : links) {
            // A link with a colon (another site, mailto:) is skipped; every other link must name a
            // file in the exported folder.
            if (link.contains(':'))
                continue; // an address of another site, or mail
            EXPECT_TRUE(QFile::exists(folder + link)) << page.toStdString() << " links " << link.toStdString();
        }
        const QByteArray text = testsupport::ReadAll(page);
        EXPECT_FALSE(text.contains("<script>") || text.contains("<img src=x>")) << page.toStdString();
    }
    // Each record writes LastPage + 1 pages, so three records give 3 × (LastPage + 1) .htm files;
    // a missing or extra page changes the count.
    EXPECT_EQ(pages, 3 * (e->formState().LastPage + 1));
    const QByteArray second = testsupport::ReadAll(folder + "2.htm");
    // The second record's name appears as escaped text on its page.
    EXPECT_TRUE(second.contains("&lt;script&gt;alert(1)&lt;/script&gt;")) << second.constData();
    QString error;
    EXPECT_TRUE(PageLinks(folder + "3.htm", error).contains("http://example.com/find?q=%22%3E%3Cimg%20Src%3Dx%3E"))
        << "a value goes into a link's address percent-encoded";
}

// The exported site as a web server serves it: every link the served pages
// write, the page index's form and buttons among them, answers with a page.
TEST_F(WebExportEndToEnd, TheServedSiteAnswersEveryLinkItWrites)
{
    auto e = open();
    ASSERT_TRUE(e);
    engine::Form2 &w = e->window();
    for (int r = 0; r < 3; ++r) {
        if (r > 0)
            QTest::mouseClick(w.newbut, Qt::LeftButton);
        typeInto(w.Nameing[1], QStringLiteral("name%1").arg(r + 1));
    }
    // The site and the form page are both exported into the temp folder before the form's files
    // are moved beside it.
    ExportThroughDialog(w, "*.htm's", "site");
    ExportThroughDialog(w, "*.php", "order");

    // Addresses in href, src, form action and the buttons' parent.location.
    static const QRegularExpression linkPattern(
        QStringLiteral(R"re((?:href|src|action)\s*=\s*"([^"]*)"|parent\.location=\\?'([^'\\]*)\\?')re"),
        QRegularExpression::CaseInsensitiveOption);
    // Takes whichever group matched (an attribute, or a quoted parent.location with optional
    // backslashes) and drops empty links, links with a colon and in-page anchors.
    const auto linksOf = [](const QByteArray &page) {
        QStringList links;
        for (auto it = linkPattern.globalMatch(QString::fromLatin1(page)); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const QString link = m.captured(1).isEmpty() ? m.captured(2) : m.captured(1);
            if (!link.isEmpty() && !link.contains(':') && !link.startsWith('#'))
                links << link;
        }
        return links;
    };
    // Both published in folders of one site: the form page's files moved
    // into "web".
    QDir(dir.path()).mkdir("web");
    // The order.* files and the backgrounds move to web/, so both exports sit below one server
    // root and the form page must still find its pictures there.
    for (const QString &name : QDir(dir.path()).entryList({"order.*", "Background*.jpg"}, QDir::Files))
        ASSERT_TRUE(QFile::rename(path(name), path("web/" + name))) << name.toStdString();
    PhpServer server(dir.path());
    ASSERT_TRUE(server.running());
    // A breadth-first walk from each start page, capped at 200 distinct addresses so that links
    // which keep producing new query strings cannot run forever.
    for (const QString &start : {QStringLiteral("site/index.php"), QStringLiteral("web/order.htm")}) {
        QStringList queue = {start};
        QSet<QString> seen;
        while (!queue.isEmpty() && seen.size() < 200) {
            const QString link = queue.takeFirst();
            if (seen.contains(link))
                continue;
            seen.insert(link);
            QByteArray body;
            EXPECT_EQ(server.status(link, &body), 200) << start.toStdString() << " links " << link.toStdString();
            // The page index's buttons count on past the last record: its
            // pages are followed as far as the records go.
            const bool pastTheRecords = link.section("pN=", 1).toInt() > 3;
            // Only pages are parsed for further links. Each next link is resolved against the
            // current one under a dummy host, then the scheme, host and leading slash are removed:
            // site/index.php followed by 2.htm gives site/2.htm.
            if ((link.endsWith(".htm") || link.contains(".php")) && !pastTheRecords)
                for (const QString &next : linksOf(body))
                    queue << QUrl("http://site/" + link).resolved(QUrl(next)).toString(QUrl::RemoveScheme | QUrl::RemoveAuthority).mid(1);
        }
        // More than three distinct addresses must have answered, so a start page that links
        // nowhere fails.
        EXPECT_GT(seen.size(), 3) << start.toStdString();
    }
    QByteArray second;
    // pN=2 asks the index for the second record, whose page must show the name typed into it; the
    // body is compared in lower case so that how the name's case is shown does not matter.
    EXPECT_EQ(server.status("site/index.php?pN=2", &second), 200);
    EXPECT_TRUE(second.toLower().contains("name2")) << second.constData();
    // A POST to the moved order.php must answer with its fixed confirmation text.
    EXPECT_EQ(server.post("web/order.php", {{"Name", "posted"}}).trimmed(), "Information has been posted");
}

TEST_F(WebExportEndToEnd, APostedFormAppendsOneLineTheImportReadsBack)
{
    definition::AppDefinition d = samples::MinimalDefinition();
    d.Header.TextExtension = "txt"; // a type that servers hand out as data
    d.FieldBoxes[0].Tag = "First Name";
    // A copy of the first box, 600 lower and with tab order 12, adds a second input whose tag is
    // Tel.
    definition::FieldBox tel = d.FieldBoxes[0];
    tel.Tag = "Tel.";
    tel.Top += 600;
    tel.TabOrder = 12;
    d.FieldBoxes.push_back(tel);
    auto e = open(d);
    ASSERT_TRUE(e);
    engine::Form2 &w = e->window();
    typeInto(w.Nameing[1], "shown");
    ExportThroughDialog(w, "*.php", "order");
    for (const char *name : {"order.htm", "order.php", "Background0.jpg"})
        EXPECT_TRUE(QFile::exists(path(name))) << name;
    const QString data = path("order." + e->formState().TextExtension);
    // Exporting the form writes the data file with only a header line of the two tags, ending in
    // CRLF.
    EXPECT_EQ(testsupport::ReadAll(data), "First Name,Tel.\r\n");
    const QByteArray form = testsupport::ReadAll(path("order.htm"));
    EXPECT_TRUE(form.contains("name=\"First Name\"") && form.contains("name=\"Tel.\""));
    EXPECT_FALSE(form.contains("shown")) << "the form's inputs are empty";

    {
        // The server lives only in this block, so it has stopped before the data file is read
        // back.
        PhpServer server(dir.path());
        ASSERT_TRUE(server.running());
        // The posted name holds a comma, quotes and a line break, which must all stay inside one
        // CSV field.
        EXPECT_EQ(server.post("order.php", {{"First Name", "a,\"b\"\r\nc"}, {"Tel.", "555 1"}}).trimmed(),
                  "Information has been posted");
    }
    // a,"b" CRLF c is written quoted with its quotes doubled, as "a,""b""\r\nc", followed by the
    // unquoted 555 1.
    EXPECT_EQ(testsupport::ReadAll(data), "First Name,Tel.\r\n\"a,\"\"b\"\"\r\nc\",555 1\r\n");

    engine::DelimitedImportTarget target{e->tables(), e->store(), e->pageState(), e->page(), {}, {}, {}, "App",
                                         nullptr};
    // Slot 0 is left empty; slots 1 and 2 carry the two tags, matching the boxes Nameing[1] and
    // Nameing[2] checked below.
    target.Objects.FieldTags = {"", "First Name", "Tel."};
    const engine::ImportOutcome out = engine::ImportDelimitedText(target, data, false);
    EXPECT_EQ(out.imported, 1);
    // The imported line is the last record, so CurrentRecord is set to RecordCount before loading
    // it into the window.
    e->store().state().CurrentRecord = e->store().state().RecordCount;
    e->store().LoadRecord();
    // Only the part before the line break is compared.
    EXPECT_TRUE(w.Nameing[1]->text().startsWith("a,\"b\"")) << w.Nameing[1]->text().toStdString();
    EXPECT_EQ(w.Nameing[2]->text(), "555 1");
}

TEST_F(WebExportEndToEnd, APhpFormIsRefusedWhenTheServerWouldRunOrShowItsDataFile)
{
    // Each extension, the empty one included, must stop the export: neither order.php nor the data
    // file is written, and exactly one message names the extension in quotes and lists the
    // accepted ones.
    for (const char *extension : {"html", "hta", "phpt", "pgif", "mhtml", "ashx", ""}) {
        definition::AppDefinition d = samples::MinimalDefinition();
        d.Header.TextExtension = extension;
        auto e = open(d);
        ASSERT_TRUE(e);
        // Cleared after opening so that only the export's messages are counted.
        messages.shown.clear();
        ExportThroughDialog(e->window(), "*.php", "order");
        EXPECT_FALSE(QFile::exists(path("order.php"))) << extension;
        EXPECT_FALSE(QFile::exists(path(QString("order.") + extension))) << extension;
        ASSERT_EQ(messages.shown.size(), 1) << extension;
        EXPECT_TRUE(messages.shown[0].text.contains(QString("\"%1\"").arg(extension))) << messages.shown[0].text.toStdString();
        EXPECT_TRUE(messages.shown[0].text.contains("csv, tsv, tab, txt, text, dat, log")) << messages.shown[0].text.toStdString();
    }
}

// Exports made under the user's umask 077 are the user's alone.
TEST_F(WebExportEndToEnd, EveryExportKeepsTheUsersUmask)
{
    auto e = open();
    ASSERT_TRUE(e);
    engine::Form2 &w = e->window();
    typeInto(w.Nameing[1], "anna");
    // The mask is 077 only while the exports run and is then restored, so later tests keep the old
    // one.
    const mode_t old = ::umask(077);
    for (const char *pattern : {"*.txt", "*.htm's", "*.htm", "*.php", "*.xls", "*.rtf", "*.pdf"})
        ExportThroughDialog(w, pattern, QString("out") + QString(pattern).mid(2).remove('\''));
    ::umask(old);
    int files = 0;
    // Folders are walked as well as files, and every entry named out... or lying below an out
    // folder must have its group and other bits clear.
    QDirIterator it(dir.path(), QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        if (!QFileInfo(file).fileName().startsWith("out") && !file.contains("/out"))
            continue;
        ++files;
        struct stat st;
        ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 077, 0u) << file.toStdString() << " " << std::oct << (st.st_mode & 0777);
    }
    // More than ten entries proves that the walk really found the exported files, pages and
    // picture folders.
    EXPECT_GT(files, 10);
}

namespace {

// Each record's XML document as python3's XML parser reads it: the text of
// its element "Name" and of its attribute "note", or the parser's error.
QString ParsedXml(const QString &path)
{
    // Prints compact JSON with non-ASCII kept, the same text that QJsonDocument's Compact form
    // gives for two plain strings, so the result compares directly. A missing element text becomes
    // an empty string, and any parse error becomes an "error: " text that cannot equal the
    // expected JSON.
    const QString script = QStringLiteral(
        "import sys, json, xml.etree.ElementTree as ET\n"
        "try:\n"
        "    root = ET.parse(sys.argv[1]).getroot()\n"
        "    out = json.dumps([root.find('Name').text or '', root.get('note')], ensure_ascii=False, separators=(',', ':'))\n"
        "except Exception as e:\n"
        "    out = 'error: %s' % e\n"
        "sys.stdout.buffer.write(out.encode('utf-8'))\n");
    return QString::fromUtf8(testsupport::ProgramOutput(testsupport::Python(), {"-c", script, path}));
}

} // namespace

TEST_F(WebExportEndToEnd, XmlTemplateDocumentsAreWellFormedWhateverTheRecordHolds)
{
    definition::AppDefinition d = samples::SampleDefinition();
    // The record's first field goes into both an attribute and an element's text, so quotes,
    // ampersands and angle brackets have to be escaped in both places.
    d.Tail.Templates[0] = {"xml", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>LF$<Record_ID: note=\"F1:\">LF$"
                                  "  <Name>F1:</Name>LF$</Record_ID:>", "Card"};
    auto e = open(d);
    ASSERT_TRUE(e);
    engine::Form2 &w = e->window();
    const struct {
        QString value, stored;
    } cases[] = {
        {"Tom & Jerry", "Tom & Jerry"},
        {"<script>alert(1)</script>", "<script>alert(1)</script>"},
        {"\"><img src=x onerror=alert(1)>", "\"><img src=x onerror=alert(1)>"},
        {QString::fromUtf8("M\xc3\xbcller's"), QString::fromUtf8("M\xc3\xbcller's")},
        {QString("a") + QChar(1) + "b" + QChar(0x1b) + "c", "abc"},
    };
    for (size_t r = 0; r < std::size(cases); ++r) {
        if (r > 0)
            QTest::mouseClick(w.newbut, Qt::LeftButton);
        // Values are set straight into the box between LockRecord and SaveRecord, so characters
        // that typing would not produce still reach the record.
        e->store().LockRecord();
        w.Nameing[1]->setText(cases[r].value);
        e->store().SaveRecord();
    }
    ExportThroughDialog(w, "*.xml's", "cards");
    for (size_t r = 0; r < std::size(cases); ++r) {
        const QString stored = cases[r].stored;
        // The element's text and the attribute must both read back as the stored value.
        const QString json = QString::fromUtf8(QJsonDocument(QJsonArray{stored, stored}).toJson(QJsonDocument::Compact));
        EXPECT_EQ(ParsedXml(path(QString("cards/%1.xml").arg(r + 1))), json)
            << stored.toStdString();
    }
}

TEST_F(WebExportEndToEnd, TemplateDocumentsPerRecordFillTheirPlaceholders)
{
    definition::AppDefinition d = samples::SampleDefinition();
    // Lower-case f1: still fills with the first field, which comes out capitalised as Name1, and
    // ID: becomes the record number; each document ends with CRLF.
    d.Tail.Templates[0] = {"xml", "<n>f1:</n> of ID:", "Card"};
    d.Tail.Templates[1] = {"doc", "", "Empty"};
    auto e = open(d);
    ASSERT_TRUE(e);
    engine::Form2 &w = e->window();
    for (int r = 0; r < 2; ++r) {
        if (r > 0)
            QTest::mouseClick(w.newbut, Qt::LeftButton);
        typeInto(w.Nameing[1], QString("name%1").arg(r + 1));
        typeInto(w.Nameing[2], "x");
    }
    ExportThroughDialog(w, "*.xml's", "cards");
    EXPECT_EQ(testsupport::ReadAll(path("cards/1.xml")), "<n>Name1</n> of 1\r\n");
    EXPECT_EQ(testsupport::ReadAll(path("cards/2.xml")), "<n>Name2</n> of 2\r\n");
    // A single export names its file after the shown record, here the second, as one2.xml.
    ExportThroughDialog(w, "*.xml", "one");
    EXPECT_EQ(testsupport::ReadAll(path("one2.xml")), "<n>Name2</n> of 2\r\n") << "the shown record alone";
    ExportThroughDialog(w, "*.doc's", "none");
    EXPECT_TRUE(QDir(path("none")).isEmpty()) << "an empty template writes nothing";
}

// A record's text may hold a NUL (a damaged or foreign record): no export
// carries it, and the PDF shows the text after it, as every other output
// does.
TEST_F(WebExportEndToEnd, NoExportCarriesANulAndThePdfShowsTheWholeText)
{
    definition::AppDefinition d = samples::SampleDefinition();
    d.Tail.Templates[0] = {"note", "F1:|M2:", "Note"};
    d.Tail.Templates[1] = {"html", "<p title=\"F1:\">M2:</p>", "Page"};
    auto e = open(d);
    ASSERT_TRUE(e);
    engine::Form2 &w = e->window();
    e->store().LockRecord();
    // setText keeps the NUL, so the box holds all eight characters.
    w.Nameing[1]->setText(QStringLiteral("nul") + QChar(0) + QStringLiteral("byte"));
    w.Notes[2]->setPlainText(QStringLiteral("a") + QChar(0) + QStringLiteral("b more"));
    ASSERT_TRUE(e->store().SaveRecord());
    e->store().LoadRecord();
    ASSERT_EQ(w.Nameing[1]->text().size(), 8) << "the record holds the NUL";

    // Every export format in turn, each named out plus its pattern.
    const QStringList patterns{"*.txt", "*.rtf", "*.htm", "*.htm's", "*.php", "*.xls", "*.note", "*.html", "*.pdf"};
    for (const QString &pattern : patterns)
        ExportThroughDialog(w, pattern, "out" + QString(pattern).mid(2).remove('\''));
    QStringList checked;
    QDirIterator it(dir.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString suffix = QFileInfo(file).suffix();
        // Only output below out... names is checked, and pictures and button images are skipped as
        // binary.
        if (!file.contains("/out") || suffix == "jpg" || suffix == "gif")
            continue;
        const QByteArray bytes = testsupport::ReadAll(file);
        if (suffix == "pdf") {
            // The PDF's text is read back with pdftotext, and the parts on both sides of each NUL
            // must join up.
            const QString text = QString::fromUtf8(testsupport::ProgramOutput("pdftotext", {file, "-"}));
            EXPECT_TRUE(text.contains("nulbyte")) << text.toStdString();
            EXPECT_TRUE(text.contains("ab more")) << text.toStdString();
        } else if (suffix == "xls") {
            // For the spreadsheet the check is narrower than elsewhere: the joined text must
            // appear, and nul must not be followed by a zero byte.
            EXPECT_TRUE(bytes.contains("nulbyte")) << file.toStdString();
            EXPECT_FALSE(bytes.contains(QByteArray("nul\0", 4))) << file.toStdString();
        } else {
            EXPECT_FALSE(bytes.contains('\0')) << file.toStdString();
        }
        checked << QFileInfo(file).fileName();
    }
    // Each name proves that its pattern wrote a file, so an export that silently wrote nothing
    // cannot pass. outnote1.note and outhtml1.html are named after the shown record 1.
    for (const char *name : {"outtxt.txt", "outrtf.rtf", "outhtm.htm", "1.htm", "outphp.htm", "outxls.xls",
                             "outnote1.note", "outhtml1.html", "outpdf.pdf"})
        EXPECT_TRUE(checked.contains(name)) << name << " in " << checked.join(' ').toStdString();
}

// Values imported from a delimited file go into an html template's links as
// the browser will read them: a DEL, a C1 control or U+FFFE that the page
// cannot hold hides no script scheme, and an empty value in an unquoted
// attribute stays that attribute's.
TEST_F(WebExportEndToEnd, ImportedValuesMakeNoLiveScriptLinkInAnHtmlTemplate)
{
    definition::AppDefinition d = samples::SampleDefinition();
    // F2: fills four link positions (a quoted href, an unquoted form action, formaction and an SVG
    // set's to), and F3: fills an unquoted value attribute that every imported row leaves empty.
    d.Tail.Templates[0] = {"html",
                           "<html><body><a href=\"F2:\">x</a><form action=F2:><button formaction=\"F2:\">go</button>"
                           "</form><svg><a href=\"x.htm\"><set attributeName=\"href\" to=\"F2:\"/></a></svg>"
                           "<input value=F3: type=text></body></html>",
                           "Page"};
    auto e = open(d);
    ASSERT_TRUE(e);
    engine::Form2 &w = e->window();
    const QStringList hostile{
        QStringLiteral("java\x7Fscript:alert(1)"),
        QChar(0x85) + QStringLiteral("javascript:alert(1)"),
        QStringLiteral("java") + QChar(0xFFFE) + QStringLiteral("script:alert(1)"),
        QStringLiteral("vb") + QChar(0x9F) + QStringLiteral("script:msgbox(1)"),
        QStringLiteral("da\x7Fta:text/html,<b>x</b>"),
    };
    QString rows = QStringLiteral("NAME,STREET,CITY\r\n");
    for (const QString &value : hostile)
        rows += QStringLiteral("someone,\"%1\",\r\n").arg(value);
    // Written as UTF-8 with a byte order mark so that the import reads the characters above
    // Latin-1 as such.
    testsupport::WriteAll(path("hostile.txt"), "\xEF\xBB\xBF" + rows.toUtf8());
    // Runs the import and fills in the file dialog it opens: folder, file name, then a click on
    // Command1_1.
    EXPECT_TRUE(AnswerFileDialog([&] { w.importtxt_Click(); }, [&](engine::mailopen &dialog) {
        dialog.setFolder(dir.path());
        dialog.txtSearchSpec->setText("hostile.txt");
        dialog.Command1_1->click();
    }));
    recordstore::StoreState &S = e->store().state();
    ASSERT_GE(S.RecordCount, int(hostile.size()));
    // The last imported row is the last record.
    S.CurrentRecord = S.RecordCount;
    e->store().LoadRecord();
    ASSERT_EQ(w.Nameing[2]->text(), hostile.last()) << "the record holds the value as imported";

    ExportThroughDialog(w, "*.html's", "pages");
    QStringList pages;
    QDirIterator it(path("pages"), {"*.html"}, QDir::Files);
    while (it.hasNext())
        pages << it.next();
    // One page per record.
    ASSERT_EQ(pages.size(), S.RecordCount);
    const QList<QJsonObject> parsed = ParsedPageLinks(pages);
    ASSERT_EQ(parsed.size(), pages.size());
    for (qsizetype i = 0; i < parsed.size(); ++i) {
        // The parse must see all five link positions, no link with a script scheme, and one input
        // whose value is empty and whose type stays text.
        EXPECT_EQ(parsed[i]["links"].toInt(), 5) << pages[i].toStdString();
        EXPECT_TRUE(parsed[i]["live"].toArray().isEmpty())
            << pages[i].toStdString() << ": " << QJsonDocument(parsed[i]["live"].toArray()).toJson().toStdString();
        EXPECT_EQ(parsed[i]["inputs"].toArray(), (QJsonArray{QJsonArray{"", "text"}})) << pages[i].toStdString();
    }
}

// A symbolic link standing where the export makes a folder of its own (the
// pictures' folder beside the pages, the folder a document per record goes
// into) is refused with a message, and nothing is written through it.
TEST_F(WebExportEndToEnd, AFolderTheExportNamesItselfIsNeverTakenThroughALink)
{
    definition::AppDefinition d = samples::SampleDefinition();
    d.Tail.Templates[0] = {"html", "<p>F1:</p>", "Page"};
    auto e = open(d);
    ASSERT_TRUE(e);
    engine::Form2 &w = e->window();
    typeInto(w.Nameing[1], "anna");
    // elsewhere holds files with names like those the export writes, so anything written through a
    // link would change them.
    ASSERT_TRUE(QDir().mkpath(path("elsewhere")));
    testsupport::WriteAll(path("elsewhere/51.jpg"), "precious");
    testsupport::WriteAll(path("elsewhere/1.html"), "precious");
    const auto elsewhere = [&] {
        return QDir(path("elsewhere")).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    };
    const QStringList before = elsewhere();
    ASSERT_TRUE(QDir().mkpath(path("site")));
    // site/Pictures and docs both point at elsewhere.
    ASSERT_EQ(::symlink(QFile::encodeName(path("elsewhere")).constData(),
                        QFile::encodeName(path("site/Pictures")).constData()),
              0);
    ASSERT_EQ(::symlink(QFile::encodeName(path("elsewhere")).constData(), QFile::encodeName(path("docs")).constData()),
              0);
    const struct {
        const char *pattern, *name, *link;
    } cases[] = {{"*.htm's", "site", "site/Pictures"}, {"*.htm", "site", "site/Pictures"}, {"*.html's", "docs", "docs"}};
    // Each export must stop with exactly one message that names the link's path, and leave
    // elsewhere's listing and contents as they were.
    for (const auto &c : cases) {
        messages.shown.clear();
        ExportThroughDialog(w, c.pattern, c.name);
        ASSERT_EQ(messages.shown.size(), 1) << c.pattern;
        EXPECT_TRUE(messages.shown[0].text.contains(path(c.link) + " is a symbolic link"))
            << c.pattern << ": " << messages.shown[0].text.toStdString();
        EXPECT_EQ(elsewhere(), before) << c.pattern;
        EXPECT_EQ(testsupport::ReadAll(path("elsewhere/51.jpg")), "precious");
        EXPECT_EQ(testsupport::ReadAll(path("elsewhere/1.html")), "precious");
    }
    // After every case the site folder still holds no files.
    EXPECT_EQ(QDir(path("site")).entryList(QDir::Files), QStringList()) << "refused before anything is written";
}

namespace {

// Every file and folder below root with its bytes ("<folder>" for a folder).
QMap<QString, QByteArray> TreeOf(const QString &root)
{
    // Keyed by path relative to root so that two trees compare with ==; hidden and system entries
    // count, and folders are marked so that a newly made empty folder also shows as a difference.
    QMap<QString, QByteArray> tree;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        tree[file.mid(root.size() + 1)] = QFileInfo(file).isDir() ? QByteArray("<folder>") : testsupport::ReadAll(file);
    }
    return tree;
}

} // namespace

// A folder export into a folder that holds the user's own files of the
// names it writes asks once, naming how many and the first five; No
// writes nothing at all, Yes writes them. Files of other names stay.
TEST_F(WebExportEndToEnd, AFolderExportAsksOnceBeforeItReplacesFilesThatStandAlready)
{
    definition::AppDefinition d = samples::SampleDefinition();
    d.Tail.Templates[0] = {"xml", "<n>F1:</n>", "Card"};
    auto e = open(d);
    ASSERT_TRUE(e);
    engine::Form2 &w = e->window();
    // The picture field is on page 1, so the sample needs a second page.
    ASSERT_GT(e->formState().LastPage, 0);
    // Three records, each with a photo in its picture field (page 1).
    QImage red(40, 40, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(path("red.png"), "PNG"));
    testsupport::WriteAll(path("rows.txt"), "Name,Photo\r\na,red.png\r\nb,red.png\r\nc,red.png\r\n");
    EXPECT_TRUE(AnswerFileDialog([&] { w.importtxt_Click(); }, [&](engine::mailopen &dialog) {
        dialog.txtSearchSpec->setText("rows.txt");
        dialog.Command1_1->click();
    }));
    ASSERT_EQ(e->store().state().RecordCount, 3);
    ASSERT_FALSE(e->pageState().PictureFile[1].isEmpty()) << "the shown record has its photo";

    const struct {
        const char *pattern, *name;
        // A list longer than five occurs only for the site, whose question lists just the first
        // five of its six files.
        QStringList users; // the user's files the export writes, in the order it writes them
        int count;         // how many the question names
    } cases[] = {
        {"*.htm's", "Site",
         {"Site/Background0.jpg", "Site/button.gif", "Site/index.php", "Site/1.htm", "Site/2b.htm",
          "Site/Pictures/51.jpg"},
         6},
        {"*.htm", "Shown", {"Shown/bShown.htm", "Shown/Pictures/51.jpg"}, 2},
        {"*.php", "order", {"Background1.jpg", "Pictures/51.jpg"}, 2},
        {"*.pdf's", "rec", {"rec0000000002.pdf"}, 1},
        {"*.xml's", "cards", {"cards/1.xml", "cards/3.xml"}, 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.pattern);
        for (const QString &file : c.users) {
            ASSERT_TRUE(QDir().mkpath(QFileInfo(path(file)).path()));
            testsupport::WriteAll(path(file), "the user's own");
        }
        // mine.txt sits beside the first seeded file under a name the export never writes, and it
        // must survive both answers.
        const QString other = QFileInfo(path(c.users[0])).path() + "/mine.txt";
        testsupport::WriteAll(other, "the user's own");
        const QMap<QString, QByteArray> before = TreeOf(dir.path());

        messages.shown.clear();
        messages.answers.clear();
        // The queued No answers the one question. Nothing else may be shown, and the tree must be
        // byte for byte as before, with no folder added.
        messages.answers.enqueue(platform::vbNo);
        ExportThroughDialog(w, c.pattern, c.name);
        ASSERT_EQ(messages.shown.size(), 1) << messages.texts().join('\n').toStdString();
        EXPECT_EQ(messages.shown[0].text, engine::ReplaceStandingFilesText(c.users.mid(0, 5), c.count));
        // A yes/no question with No as the default button.
        EXPECT_EQ(messages.shown[0].style, platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2);
        EXPECT_TRUE(TreeOf(dir.path()) == before) << "No writes nothing, makes no folder";

        messages.shown.clear();
        messages.answers.clear();
        // With Yes two messages appear, the question and then the completion message, and every
        // seeded file is replaced.
        messages.answers.enqueue(platform::vbYes);
        ExportThroughDialog(w, c.pattern, c.name);
        ASSERT_EQ(messages.shown.size(), 2) << messages.texts().join('\n').toStdString();
        EXPECT_EQ(messages.shown[1].text, e->tables().AppMessages[15]);
        for (const QString &file : c.users)
            EXPECT_NE(testsupport::ReadAll(path(file)), "the user's own") << file.toStdString();
        EXPECT_EQ(testsupport::ReadAll(other), "the user's own");
    }

    // Into a folder made anew, or one holding only files of other names:
    // no question.
    QDir().mkpath(path("others"));
    testsupport::WriteAll(path("others/mine.txt"), "the user's own");
    // A fresh folder, and one holding only another name, get no question: only the completion
    // message, and the third record's page is written.
    for (const char *name : {"fresh", "others"}) {
        messages.shown.clear();
        ExportThroughDialog(w, "*.htm's", name);
        EXPECT_EQ(messages.texts(), QStringList{e->tables().AppMessages[15]}) << name;
        EXPECT_TRUE(QFile::exists(path(QString(name) + "/3.htm"))) << name;
    }
}
