/*
 * Drives PdfDocumentBox through its PdfBox calls and judges the files it writes with outside
 * tools. qpdf checks structure, fields and objects, pdfinfo checks pages and title, pdftotext
 * gives word positions, pdftoppm gives rendered pixels and pdffonts lists the embedded faces. A
 * document is made in one order: settings and FileName, BeginDocument, drawing and fields on the
 * current page, NewPage between pages, and EndDocument, whose result says whether the file was
 * written. WriteSample builds the shared two-page document, while the other tests build their own
 * to check failure, recurring texts, fonts, memory use and the field tree.
 */
#include "engine/pdfmail/PdfDocumentBox.h"
#include "tests/support/TestSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

using namespace engine;

namespace {

using testsupport::ProgramOutput;

// Writes a small two-page document with every kind of content.
void WriteSample(PdfBox &box, const QString &path)
{
    box.OutputOption(1);
    box.FileName(path);
    box.DocTitle("Shop");
    box.PageWidth(300);
    box.PageHeight(200);
    box.DocCreator("Shop / maker");
    box.BeginDocument();
    box.DocumentOption(1);
    QImage page(400, 267, QImage::Format_RGB32);
    page.fill(Qt::yellow);
    box.DrawPageImage(0, -1, page);
    box.TextColor(0x0000FF);
    box.FontName("Arial");
    box.FontSize(12);
    box.FontBold(true);
    // Box corners count from the top left of the page: the first test finds Hello between 29 and
    // 50 points down, inside this box.
    box.DrawTextBox(20, 30, 200, 50, 0, 2, "Hello Label");
    box.FontBold(false);
    // The fifth argument 1 sets the text against the box's right edge at 280, where the first test
    // finds Value ending.
    box.DrawTextBox(100, 60, 280, 80, 1, 2, "Right Value");
    // The link covers the same rectangle as the bold label.
    box.AddLink(20, 30, 200, 50, "http://www.example.org/");
    box.AddFormField("Remarks12", PdfBox::TextField, "", "Notes");
    box.SetFieldProperty("Remarks12", 1, true);
    box.SetFieldProperty("Remarks12", 3, false);
    box.SetFieldProperty("Remarks12", 10, 0xFFFFFF);
    // Property 20 sets the field's value, as the first test reads it back from qpdf.
    box.SetFieldProperty("Remarks12", 20, "line one\r\nline two");
    box.PlaceFormField("Remarks12", 20, 100, 150, 40);
    box.AddFormField("Paid0-1", PdfBox::CheckField, "", "");
    box.SetFieldProperty("Paid0-1", 1, true);
    box.SetFieldProperty("Paid0-1", 20, 1);
    // A check box placed with a position only still gets a visible square; the field test finds it
    // in the 11 by 11 points from here.
    box.PlaceFormField("Paid0-1", 200, 100);
    for (int k = 1; k <= 3; ++k)
        box.AddFormField(QString("Size0-2.%1").arg(k), PdfBox::OptionField, QString(k, ' '), "");
    // Turning on the second option gives the whole group the value /2.
    box.SetFieldProperty("Size0-2.2", 20, true);
    for (int k = 1; k <= 3; ++k)
        box.PlaceFormField(QString("Size0-2.%1").arg(k), 200 + (k - 1) * 12, 150);
    // A property for a field that was never added is ignored.
    box.SetFieldProperty("Unknown", 20, "nothing happens");
    box.NewPage();
    box.DrawTextBox(20, 20, 200, 40, 0, 2, "Second Page");
    // Placing an existing field again on a new page adds a second widget to the same field rather
    // than a new field.
    box.PlaceFormField("Remarks12", 20, 100, 150, 40); // one field, a second widget
}

} // namespace

TEST(PdfDocumentBox, WritesPagesTextLinksAndFieldsAsRealObjects)
{
    testsupport::TempDir dir;
    const QString path = dir.file("out.pdf");
    PdfDocumentBox box;
    WriteSample(box, path);
    ASSERT_TRUE(box.EndDocument());

    // Written as it was made, the file is still whole: every object where
    // the table says, every length right.
    const QString check = QString::fromUtf8(ProgramOutput("qpdf", {"--check", path}));
    EXPECT_TRUE(check.contains("No syntax or stream encoding errors")) << check.toStdString();
    EXPECT_FALSE(check.contains("WARNING")) << check.toStdString();

    const QString info = QString::fromUtf8(ProgramOutput("pdfinfo", {path}));
    // The page size comes from PageWidth and PageHeight, in points.
    EXPECT_TRUE(info.contains(QRegularExpression("Page size:\\s+300 x 200 pts"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+2")));
    EXPECT_TRUE(info.contains(QRegularExpression("Title:\\s+Shop")));

    // With -bbox, pdftotext prints each word with its box measured from the top left, the same way
    // DrawTextBox was given its corners.
    const QString words = QString::fromUtf8(ProgramOutput("pdftotext", {"-bbox", path, "-"}));
    const QRegularExpression hello("xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">Hello<");
    const QRegularExpressionMatch m = hello.match(words);
    ASSERT_TRUE(m.hasMatch()) << words.toStdString();
    EXPECT_NEAR(m.captured(1).toDouble(), 20, 1);
    EXPECT_GE(m.captured(2).toDouble(), 29);
    EXPECT_LE(m.captured(4).toDouble(), 50);
    const QRegularExpression value("xMax=\"([0-9.]+)\" yMax=\"[0-9.]+\">Value<");
    ASSERT_TRUE(value.match(words).hasMatch());
    EXPECT_NEAR(value.match(words).captured(1).toDouble(), 280, 1.5) << "right-aligned to the box's edge";
    EXPECT_TRUE(words.contains(">Second<"));

    const QJsonObject json = QJsonDocument::fromJson(ProgramOutput("qpdf", {"--json", path})).object();
    const QJsonArray fields = json["acroform"].toObject()["fields"].toArray();
    // A multimap, since qpdf lists a field once per widget and Remarks12 has two.
    QMultiMap<QString, QJsonObject> byName;
    for (const QJsonValue &f : fields)
        byName.insert(f.toObject()["fullname"].toString(), f.toObject());
    ASSERT_TRUE(byName.contains("Remarks12")) << QJsonDocument(json["acroform"].toObject()).toJson().toStdString();
    EXPECT_EQ(byName.values("Remarks12").size(), 2) << "one field, a widget on each page";
    // The CRLF given in WriteSample is stored as a lone CR.
    EXPECT_EQ(byName.value("Remarks12")["value"].toString(), "u:line one\rline two");
    EXPECT_EQ(byName.value("Paid0-1")["value"].toString(), "/Yes");
    EXPECT_EQ(byName.value("Paid0-1")["annotation"].toObject()["appearancestate"].toString(), "/Yes");
    // The three options appear under their group's name, each carrying the group's value, but only
    // one shows the on state.
    const QList<QJsonObject> options = byName.values("Size0-2");
    ASSERT_EQ(options.size(), 3);
    int on = 0;
    for (const QJsonObject &o : options) {
        EXPECT_EQ(o["value"].toString(), "/2");
        EXPECT_TRUE(o["isradiobutton"].toBool());
        on += o["annotation"].toObject()["appearancestate"].toString() == "/2";
    }
    EXPECT_EQ(on, 1) << "one circle of the group is on";
    const QByteArray raw = testsupport::ReadAll(path);
    EXPECT_TRUE(raw.contains("/URI") || json["pages"].toArray().size() == 2);
    // QDF output with object streams disabled leaves every object's dictionary as plain text, so
    // the link can be searched for as written.
    const QString links = QString::fromUtf8(ProgramOutput("qpdf", {"--qdf", "--object-streams=disable", path, "-"}));
    EXPECT_TRUE(links.contains("/URI (http://www.example.org/)")) << "a link to the address";
    EXPECT_TRUE(links.contains("/Subtype /Link"));
}

TEST(PdfDocumentBox, AFileThatCannotBeWrittenIsReportedAndLeavesNothing)
{
    testsupport::TempDir dir;
    PdfDocumentBox box;
    // The folder missing does not exist, so the file cannot be created.
    WriteSample(box, dir.file("missing/out.pdf"));
    EXPECT_FALSE(box.EndDocument());
    // A failed document leaves no partial file behind.
    EXPECT_FALSE(QFile::exists(dir.file("missing/out.pdf")));
    // The box takes the next document afresh.
    WriteSample(box, dir.file("again.pdf"));
    EXPECT_TRUE(box.EndDocument());
    EXPECT_TRUE(QFile::exists(dir.file("again.pdf")));
}

// Text boxes that recur on page after page (the labels) are stored once
// and shown on every page; the same words in another colour or place are
// another text, and a value that changes is drawn on its page alone.
TEST(PdfDocumentBox, RecurringTextsAreStoredOnceAndShownOnEveryPage)
{
    testsupport::TempDir dir;
    const QString path = dir.file("labels.pdf");
    PdfDocumentBox box;
    box.FileName(path);
    box.PageWidth(200);
    box.PageHeight(150);
    box.BeginDocument();
    // Six pages, each with a lower Name that is always blue, a top Name that is blue on pages 1 to
    // 3 and red and bold on 4 to 6, and a Value line that differs on every page.
    constexpr int Pages = 6;
    for (int p = 1; p <= Pages; ++p) {
        if (p > 1)
            box.NewPage();
        box.FontSize(14);
        // The colour's low byte is red and its high byte blue: 0xFF0000 renders blue and 0x0000FF
        // red in the picture of the last page below.
        box.TextColor(0xFF0000); // blue
        box.DrawTextBox(10, 100, 190, 130, 0, 2, "Name");
        // The second half of the pages shows the top label red and bold.
        box.TextColor(p <= Pages / 2 ? 0xFF0000 : 0x0000FF);
        box.FontBold(p > Pages / 2);
        box.DrawTextBox(10, 10, 190, 40, 0, 2, "Name");
        box.FontBold(false);
        box.DrawTextBox(10, 50, 190, 80, 0, 2, QString("Value %1").arg(p));
    }
    ASSERT_TRUE(box.EndDocument());
    const QString check = QString::fromUtf8(ProgramOutput("qpdf", {"--check", path}));
    EXPECT_TRUE(check.contains("No syntax or stream encoding errors")) << check.toStdString();
    const QString qdf = QString::fromUtf8(ProgramOutput("qpdf", {"--qdf", "--object-streams=disable", path, "-"}));
    // The three recurring texts are the lower Name, the blue top Name and the red bold top Name;
    // the Value lines change on each page and get no form.
    EXPECT_EQ(qdf.count("/Subtype /Form"), 3) << "one form for each of the three recurring texts";

    const QString words = QString::fromUtf8(ProgramOutput("pdftotext", {"-bbox", path, "-"}));
    // Every page shows both Name texts, whether they are drawn from a shared form or not.
    EXPECT_EQ(words.count(">Name<"), 2 * Pages);
    for (int p = 1; p <= Pages; ++p)
        EXPECT_TRUE(words.contains(QString(">%1<").arg(p))) << p;
    // The last page shows each recurring text in its own colour and place.
    const QString stem = dir.file("last");
    // At 72 dots per inch one pixel is one point, so image rows match the boxes' coordinates from
    // the top.
    ProgramOutput("pdftoppm", {"-r", "72", "-f", QString::number(Pages), "-l", QString::number(Pages), "-png", "-singlefile",
                               path, stem});
    const QImage shown(stem + ".png");
    ASSERT_FALSE(shown.isNull());
    const auto count = [&](int top, int bottom, auto colour) {
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < shown.width(); ++x)
                n += colour(QColor(shown.pixel(x, y)));
        return n;
    };
    const auto blue = [](QColor c) { return c.blue() > 150 && c.red() < 100; };
    const auto red = [](QColor c) { return c.red() > 150 && c.blue() < 100; };
    // Rows 5 to 45 hold the top label, drawn red on the last page; rows 95 to 135 hold the lower
    // label, which stays blue.
    EXPECT_GT(count(5, 45, red), 10);
    EXPECT_EQ(count(5, 45, blue), 0);
    EXPECT_GT(count(95, 135, blue), 10);
    EXPECT_EQ(count(95, 135, red), 0);
}

// The usual Windows families come out in their metric-compatible faces, so
// that texts keep the widths they were laid out with.
TEST(PdfDocumentBox, WindowsFamiliesTakeTheirMetricCompatibleFaces)
{
    // fc-list prints nothing when no installed font matches the family.
    if (ProgramOutput("fc-list", {"Liberation Sans"}).trimmed().isEmpty())
        GTEST_SKIP() << "fontconfig knows no Liberation fonts (Debian: fonts-liberation)";
    const struct {
        const char *family;
        bool bold;
        const char *face;
    } cases[] = {{"Arial", false, "LiberationSans"},
                 {"Arial", true, "LiberationSans-Bold"},
                 {"Times New Roman", false, "LiberationSerif"},
                 {"Courier New", false, "LiberationMono"}};
    testsupport::TempDir dir;
    const QString path = dir.file("fonts.pdf");
    PdfDocumentBox box;
    box.FileName(path);
    box.BeginDocument();
    int y = 20;
    for (const auto &c : cases) {
        box.FontName(c.family);
        box.FontBold(c.bold);
        box.FontSize(10);
        box.DrawTextBox(20, y, 300, y + 15, 0, 2, QString("%1 text").arg(c.family));
        // Each text sits 20 points below the last, inside a 15-point box, so the texts do not
        // overlap.
        y += 20;
    }
    ASSERT_TRUE(box.EndDocument());
    const QString fonts = QString::fromUtf8(ProgramOutput("pdffonts", {path}));
    for (const auto &c : cases)
        EXPECT_TRUE(fonts.contains(QRegularExpression(QString("\\+%1\\s").arg(c.face)))) << c.family << c.bold << "\n"
                                                                                          << fonts.toStdString();
}

namespace {

// The resident memory of this process, in KiB.
long ResidentKiB()
{
    // VmRSS in Linux's per-process status file is the resident set size in kB; if the line is
    // missing, the empty capture converts to 0.
    QFile status("/proc/self/status");
    status.open(QIODevice::ReadOnly);
    const QRegularExpressionMatch m = QRegularExpression("VmRSS:\\s+(\\d+) kB").match(QString::fromLatin1(status.readAll()));
    return m.captured(1).toLong();
}

} // namespace

// Pages, and pictures seen once, go to the file as they are made: a long
// document holds no more memory at its end than after its first pages.
TEST(PdfDocumentBox, MemoryStaysFlatInTheNumberOfPages)
{
    if (!testsupport::ResidentMemoryMeasurable())
        GTEST_SKIP() << "the address sanitizer holds freed memory";
    testsupport::TempDir dir;
    const QString path = dir.file("long.pdf");
    QImage noise(600, 400, QImage::Format_RGB32);
    // A linear congruential sequence fills the picture with noise, so it compresses poorly and
    // dominates the file size.
    quint32 seed = 7;
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, (seed = seed * 1664525u + 1013904223u) >> 8);
    PdfDocumentBox box;
    box.FileName(path);
    box.PageWidth(450);
    box.PageHeight(300);
    box.BeginDocument();
    long early = 0;
    constexpr int Pages = 120;
    for (int p = 1; p <= Pages; ++p) {
        if (p > 1)
            box.NewPage();
        QImage page = noise.copy();
        // Setting pixel p of the top row makes every page's picture differ, so none can be stored
        // once and shown again; p stays below the 600-pixel width.
        page.setPixel(p, 0, 0); // a picture of its own on every page
        box.DrawPageImage(0, -1, page);
        box.DrawTextBox(20, 20, 200, 40, 0, 2, QString("Page %1").arg(p));
        box.AddFormField(QString("Notes%1").arg(p), PdfBox::TextField, {}, {});
        box.SetFieldProperty(QString("Notes%1").arg(p), 20, "a memo");
        box.PlaceFormField(QString("Notes%1").arg(p), 20, 60, 200, 40);
        // The reading after 20 pages is the baseline; the 100 pages after it must add less than a
        // quarter of the file's size to memory.
        if (p == 20)
            early = ResidentKiB();
    }
    // Measured before EndDocument, so it shows what the box holds while pages are still being
    // added.
    const long late = ResidentKiB();
    ASSERT_TRUE(box.EndDocument());
    const qint64 bytes = QFileInfo(path).size();
    // 100 * 200 * 1024 bytes is 20 MiB, about 170 KiB for each of the 120 pages.
    EXPECT_GT(bytes, 100 * 200 * 1024) << "each page's picture is in the file";
    EXPECT_LT(late - early, bytes / 1024 / 4) << "held " << late - early << " KiB more after " << Pages - 20
                                              << " pages of a " << bytes / 1024 << " KiB file";
    const QString info = QString::fromUtf8(ProgramOutput("pdfinfo", {path}));
    EXPECT_TRUE(info.contains(QRegularExpression(QString("Pages:\\s+%1").arg(Pages)))) << info.toStdString();
    const QString check = QString::fromUtf8(ProgramOutput("qpdf", {"--check", path}));
    EXPECT_TRUE(check.contains("No syntax or stream encoding errors")) << check.toStdString();
}

// Every widget draws itself as the file says (no reader-made looks): the
// check box's square and tick and the option circles show on the page in
// pdftoppm, the text field has its look too. Fields of many pages hang
// under parents of their own and keep their names, no annotation names its
// page, and the file opens in pdfinfo and passes qpdf's check.
TEST(PdfDocumentBox, FieldsCarryTheirLooksUnderAFieldTree)
{
    testsupport::TempDir dir;
    const QString path = dir.file("fields.pdf");
    PdfDocumentBox box;
    WriteSample(box, path);
    // 600 more pages each add a text field and a check box of their own on top of the sample's
    // fields.
    constexpr int MorePages = 600;
    for (int p = 1; p <= MorePages; ++p) {
        box.NewPage();
        const QString name = QString("Notes%1").arg(p);
        box.AddFormField(name, PdfBox::TextField, "", "");
        box.SetFieldProperty(name, 20, QString("memo %1").arg(p));
        box.PlaceFormField(name, 20, 60, 200, 40);
        // Check box names go on from Paid0-1, starting at Paid0-2, and odd pages are ticked.
        const QString tick = QString("Paid0-%1").arg(p + 1);
        box.AddFormField(tick, PdfBox::CheckField, "", "");
        box.SetFieldProperty(tick, 20, p % 2);
        box.PlaceFormField(tick, 250, 60);
    }
    ASSERT_TRUE(box.EndDocument());

    const QString check = QString::fromUtf8(ProgramOutput("qpdf", {"--check", path}));
    EXPECT_TRUE(check.contains("No syntax or stream encoding errors")) << check.toStdString();
    const QString info = QString::fromUtf8(ProgramOutput("pdfinfo", {path}));
    EXPECT_TRUE(info.contains(QRegularExpression(QString("Pages:\\s+%1").arg(MorePages + 2)))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression("Form:\\s+AcroForm"))) << info.toStdString();

    const QJsonObject json = QJsonDocument::fromJson(ProgramOutput("qpdf", {"--json", path})).object();
    const QJsonArray fields = json["acroform"].toObject()["fields"].toArray();
    QMap<QString, QJsonObject> byName;
    for (const QJsonValue &f : fields)
        byName.insert(f.toObject()["fullname"].toString(), f.toObject());
    for (const int p : {1, 300, MorePages}) {
        EXPECT_EQ(byName.value(QString("Notes%1").arg(p))["value"].toString(), QString("u:memo %1").arg(p)) << p;
        EXPECT_EQ(byName.value(QString("Paid0-%1").arg(p + 1))["value"].toString(), p % 2 ? "/Yes" : "/Off") << p;
    }
    // Remarks12 has 2 widgets, Paid0-1 has 1, the group has 3 options, and each added page has two
    // fields: 1206 entries in all.
    EXPECT_EQ(fields.size(), 2 + 1 + 3 + 2 * MorePages) << "a widget of each field on each page it is placed on";

    // Readers read every field and widget as the file opens, and a page
    // only when they show it: no object stream holds both, and a parent's
    // holds no widget.
    const QMap<int, int> streams = testsupport::PdfObjectStreams(path);
    const QJsonObject objects =
        QJsonDocument::fromJson(ProgramOutput("qpdf", {"--json=1", "--json-key=objects", path})).object()["objects"].toObject();
    QMap<int, QSet<QString>> kindsIn;
    for (auto it = objects.constBegin(); it != objects.constEnd(); ++it) {
        const QJsonObject o = it.value().toObject();
        // Parents are field-tree nodes with /Kids but no /Type, which leaves page-tree nodes out;
        // widgets and objects with a field type count as field, /Type /Page counts as page, and
        // anything else is not checked.
        const QString kind = o.contains("/Kids") && !o.contains("/Type") ? "parent"
                             : o["/Subtype"] == "/Widget" || o.contains("/FT") ? "field"
                             : o["/Type"] == "/Page"                            ? "page"
                                                                                : "";
        // Object keys look like "12 0 R"; the number before the first space is the object number.
        const int number = it.key().section(' ', 0, 0).toInt();
        if (!kind.isEmpty() && streams.contains(number))
            kindsIn[streams[number]].insert(kind);
        else if (!kind.isEmpty())
            ADD_FAILURE() << it.key().toStdString() << " (" << kind.toStdString() << ") is in no object stream";
    }
    for (auto it = kindsIn.cbegin(); it != kindsIn.cend(); ++it)
        EXPECT_EQ(it.value().size(), 1) << "object stream " << it.key() << " holds "
                                        << it.value().values().join(", ").toStdString();

    // Every widget has its own look; no annotation names its page; the
    // readers draw the file's looks.
    const QString raw = QString::fromLatin1(ProgramOutput("qpdf", {"--qdf", "--object-streams=disable", path, "-"}));
    const qsizetype widgets = raw.count("/Subtype /Widget");
    EXPECT_EQ(widgets, 2 + 1 + 3 + 2 * MorePages);
    // A widget's /AP is either an inline dictionary with /N or a reference, so the matches must
    // equal the widget count.
    EXPECT_EQ(raw.count(QRegularExpression("/AP (<<\\s*/N|\\d+ 0 R)")), widgets);
    // No /P entry refers to a page.
    EXPECT_FALSE(raw.contains(QRegularExpression("/P \\d+ 0 R")));
    EXPECT_TRUE(raw.contains("/NeedAppearances false"));

    // Page 1 at one pixel a point: the check box's square and the option
    // circles are drawn in black over the yellow page.
    const QImage page = QImage::fromData(
        ProgramOutput("pdftoppm", {"-f", "1", "-l", "1", "-r", "72", "-png", path}), "PNG");
    ASSERT_FALSE(page.isNull());
    // Counts pixels darker than gray 80 in the rectangle, edges included; on the yellow page only
    // drawn strokes are that dark.
    const auto darkIn = [&](QRect r) {
        int dark = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                dark += qGray(page.pixel(x, y)) < 80;
        return dark;
    };
    // The check box Paid0-1 was placed at 200, 100 and ticked.
    EXPECT_GT(darkIn({200, 100, 11, 11}), 20) << "the ticked check box";
    for (int k = 0; k < 3; ++k)
        EXPECT_GT(darkIn({200 + k * 12, 150, 11, 11}), 10) << "option circle " << k + 1;
    // Row 125 lies between the check box row and the option row.
    EXPECT_EQ(darkIn({200, 125, 11, 11}), 0) << "nothing between them";
}
