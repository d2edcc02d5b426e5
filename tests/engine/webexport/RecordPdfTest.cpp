/*
 * Tests RecordPdf, which writes selected pages of a range of records to PDF through a PdfBox. The
 * unit tests pass a PdfBoxRecorder, which logs each call as a "Name(args)" string so that call
 * order and arguments can be compared. The end-to-end tests run the real export through the file
 * dialog, the Document menu and the mail toolbar, then read the file back with pdfinfo, pdftotext,
 * qpdf and pdfimages. sample() types a name into each of n records and saves them. range() builds
 * a RecordPdfRun whose recordAt maps each position to a record.
 */
#include "engine/exchange/mailopen.h"
#include "engine/pdfmail/PdfBox.h"
#include "engine/webexport/PdfCommands.h"
#include "engine/webexport/RecordPdf.h"
#include "engine/webexport/WebSnapshot.h"
#include "platform/Files.h"
#include "platform/Shell.h"
#include "platform/Rounding.h"
#include "platform/Units.h"
#include "recordstore/RecordPage.h"
#include "recordstore/RecordStore.h"
#include "recordstore/StoreState.h"
#include "tests/engine/recordpage/ShownApplication.h"
#include "tests/engine/webexport/ExportDialog.h"

#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>

#include <gtest/gtest.h>

using namespace recordpagetest;
using namespace webexport;

namespace {

using testsupport::ProgramOutput;

// Points given as pixels of the record page.
QRectF PointBox(double left, double top, double width, double height)
{
    // 20 twips per point over twips per pixel is pixels per point; with 15 twips per pixel, k is
    // 4/3. WritePage turns these pixels back into points, so the expected numbers below are in
    // points.
    const double k = 20 / platform::TwipsPerPixel();
    return QRectF(left * k, top * k, width * k, height * k);
}

// box records every call a RecordPdf made with it makes.
class RecordPdfTest : public ShownApplication {
protected:
    // The sample with records whose names are name1, name2, ...
    std::unique_ptr<engine::Engine> sample(int records, definition::AppDefinition d = samples::SampleDefinition())
    {
        auto e = open(d);
        if (!e)
            return e;
        engine::Form2 &w = e->window();
        for (int r = 0; r < records; ++r) {
            // The first record already exists when the sample opens, and each later one is made
            // with the new button. Focus moves to the second field after typing, before the next
            // record or the save.
            if (r > 0)
                QTest::mouseClick(w.newbut, Qt::LeftButton);
            focus(w.Nameing[1]);
            type(QString("name%1").arg(r + 1));
            focus(w.Nameing[2]);
        }
        e->store().SaveRecord();
        return e;
    }

    RecordPdfRun range(int first, int last)
    {
        RecordPdfRun run;
        run.path = dir.file("out.pdf");
        run.first = first;
        run.last = last;
        // Identity mapping: position n is record n. pages selects pages 0 and 1 of the five.
        run.recordAt = [](int position) { return position; };
        run.pages = {1, 1, 0, 0, 0};
        return run;
    }

    engine::PdfBoxRecorder box;
};

} // namespace

TEST_F(RecordPdfTest, OneFileHoldsEverySelectedPageOfEveryRecord)
{
    auto e = sample(3);
    ASSERT_TRUE(e);
    RecordPdf writer(e->window(), box);
    ASSERT_TRUE(writer.PrintPDF(range(1, 3)));
    // Three records of two pages give six page images in one document, with five NewPage calls
    // between them.
    EXPECT_EQ(box.named("DrawPageImage").size(), 6);
    EXPECT_EQ(box.named("NewPage").size(), 5);
    // The document is set up by its first three calls: output option, file name, then the window
    // title.
    EXPECT_EQ(box.calls.mid(0, 3), QStringList({"OutputOption(1)", "FileName(" + dir.file("out.pdf") + ")",
                                                 "DocTitle(" + e->window().windowTitle() + ")"}));
    EXPECT_EQ(box.named("BeginDocument").size(), 1);
    EXPECT_EQ(box.calls.last(), "EndDocument()");
    // The page width is the record picture's width in points, rounded half to even.
    const int width = int(platform::RoundHalfEven(PixelsToPoints(e->window().Picture1->width())));
    EXPECT_TRUE(box.calls.contains(QString("PageWidth(%1)").arg(width)));
    EXPECT_EQ(e->store().state().CurrentRecord, 3) << "the last record written stays shown";
}

TEST_F(RecordPdfTest, OneFilePerRecordIsNamedByItsPosition)
{
    auto e = sample(5);
    ASSERT_TRUE(e);
    RecordPdf writer(e->window(), box);
    RecordPdfRun run = range(3, 5);
    run.path = dir.file("Orders");
    run.perRecord = true;
    ASSERT_TRUE(writer.PrintPDF(run));
    // Each file's name is the path plus the position, zero-padded to ten digits, plus .pdf;
    // position 3 gives Orders0000000003.pdf.
    EXPECT_EQ(box.named("FileName"), QStringList({"FileName(" + dir.file("Orders0000000003.pdf") + ")",
                                                  "FileName(" + dir.file("Orders0000000004.pdf") + ")",
                                                  "FileName(" + dir.file("Orders0000000005.pdf") + ")"}));
    EXPECT_EQ(box.named("EndDocument").size(), 3);
    EXPECT_EQ(box.named("NewPage").size(), 3) << "each document starts afresh";
}

TEST_F(RecordPdfTest, AStopKeepsTheRecordsWrittenAndAFailedFileIsReported)
{
    auto e = sample(2);
    ASSERT_TRUE(e);
    RecordPdf writer(e->window(), box);
    RecordPdfRun run = range(1, 20);
    // recordAt alternates between records 2 and 1, since only two exist. step turns false at
    // position 8, so seven positions of two pages give 14 images, and the document is still ended
    // and reported as written.
    run.recordAt = [](int position) { return position % 2 + 1; };
    run.step = [](int position) { return position <= 7; };
    ASSERT_TRUE(writer.PrintPDF(run));
    EXPECT_EQ(box.named("DrawPageImage").size(), 14) << "records 1 to 7, two pages each";
    EXPECT_EQ(box.calls.last(), "EndDocument()");

    engine::PdfBoxRecorder failing;
    // A failing EndDocument makes PrintPDF return false.
    failing.endResult = false;
    RecordPdf second(e->window(), failing);
    EXPECT_FALSE(second.PrintPDF(range(1, 1)));
}

// The export reads each record's values from the store's page without
// showing the record in the widgets; what it writes is what showing each
// record and reading its page would write, and the last record is shown.
TEST_F(RecordPdfTest, EachRecordIsWrittenAsShowingItWouldWriteIt)
{
    auto e = sample(3);
    ASSERT_TRUE(e);
    engine::Form2 &w = e->window();
    recordstore::RecordStore &store = e->store();
    recordstore::RecordPage &page = store.page();
    // Each record is saved with its own web address, combo text and check value (1, 0, 1), so that
    // a writer reading stale widgets would give different calls.
    for (int r = 1; r <= 3; ++r) {
        store.state().CurrentRecord = r;
        store.LoadRecord();
        page.setFieldText(2, QString("www.site%1.org").arg(r));
        page.setComboText(1, QString("Country %1").arg(r));
        page.setCheckValue(0, r % 2);
        store.state().RecordDirty = 1;
        ASSERT_TRUE(store.SaveRecord());
    }
    store.state().CurrentRecord = 1;
    store.LoadRecord();
    // A label's link names the record's values.
    ASSERT_TRUE(w.Title.at(2));
    // F1: and C1: in the tag take the record's values; record 2 gives "?n=Name2&c=Country%202", so
    // the space in the combo text is percent-encoded.
    w.Title[2]->Tag = "http://x.org/?n=F1:&c=C1:";

    RecordPdf writer(w, box);
    RecordPdfRun run = range(1, 3);
    run.pages = {1, 1, 1, 0, 0};
    ASSERT_TRUE(writer.PrintPDF(run));
    EXPECT_EQ(w.Nameing[1]->text(), QString("Name3")) << "the last record written is shown";
    EXPECT_EQ(w.Nameing[2]->text(), QString("www.site3.org"));

    // The expected calls come from really loading each record into the widgets and writing pages 0
    // to 2 from WebFormOf and BackgroundOf.
    engine::PdfBoxRecorder shown;
    RecordPdf expected(w, shown);
    for (int r = 1; r <= 3; ++r) {
        store.state().CurrentRecord = r;
        store.LoadRecord();
        const WebForm form = WebFormOf(w);
        for (int p = 0; p <= 2; ++p)
            expected.WritePage(form, CreateBackGround(BackgroundOf(w), p), p, r);
    }
    // Only the page writes are compared: the calls after DocumentOption(1), without the final
    // EndDocument.
    const qsizetype begin = box.calls.indexOf("DocumentOption(1)") + 1;
    const QStringList written = box.calls.mid(begin, box.calls.size() - begin - 1);
    EXPECT_EQ(written, shown.calls);
    for (const char *value : {"Country 3", "Name2", "www.site2.org", "?n=Name2&c=Country%202"})
        EXPECT_FALSE(written.filter(value).isEmpty()) << value;
}

TEST_F(RecordPdfTest, LabelsValuesLinksAndFieldsOfAPage)
{
    auto e = sample(1);
    ASSERT_TRUE(e);
    RecordPdf writer(e->window(), box);
    WebForm form;
    form.expandLink = [](const QString &t) { return QString(t).replace("ID:", "9"); };
    const auto label = [](int alignment, const QString &tag) {
        WebLabel l;
        l.box = PointBox(100, 20, 60, 15);
        l.alignment = alignment;
        l.caption = "Text";
        l.tag = tag;
        l.font.points = 8.25;
        return l;
    };
    // Of the labels, only the mailto and http tags give links, as the first six AddLink calls
    // show; plain words, a tag where the address is not at the start, and an empty tag give none.
    form.labels = {label(1, "Mailto:a@b.c"), label(2, "HTTP://X.ORG/ID:"), label(0, "plain words"),
                   label(0, "see http://x.org"), label(0, "")};
    form.labels.back().page = 1;
    const auto input = [](const QString &text, double top) {
        WebInput in;
        in.box = PointBox(10, top, 100, 12);
        in.text = text;
        in.tag = "Remarks";
        in.font.points = 9.75;
        return in;
    };
    form.fields = {input("WWW.Example.com", 100), input("a@b.c www.x.org", 120), input("a@b", 140),
                   input("x@y.z?attach=/etc/passwd", 160)};
    form.combos = {input("Germany", 180)};
    form.combos[0].alignment = 1;
    form.memos = {input("one\r\ntwo", 200)};
    form.memos[0].alignment = 1;
    WebCheck paid;
    paid.tag = "Paid";
    paid.box = PointBox(30, 300, 11, 11);
    paid.appearance = 1;
    paid.value = 1;
    WebCheck size = paid;
    size.tag = "Size";
    size.index = 1;
    size.appearance = 4;
    size.value = 2;
    form.checks = {paid, size};

    // The same form is written for records 12 and 13, so form field names carry the record number:
    // Remarks12 and Remarks13.
    writer.WritePage(form, QImage(10, 10, QImage::Format_RGB32), 0, 12);
    writer.WritePage(form, QImage(10, 10, QImage::Format_RGB32), 0, 13);

    const QStringList boxes = box.named("DrawTextBox");
    EXPECT_EQ(boxes.mid(0, 3), QStringList({"DrawTextBox(50,20,160,35,1,2,Text)", "DrawTextBox(50,20,210,35,2,2,Text)",
                                            "DrawTextBox(100,20,210,35,0,2,Text)"}));
    // The font name and size are set five calls before the first label's text box, and 8.25 points
    // go as 8.
    EXPECT_EQ(box.calls.mid(box.calls.indexOf("DrawTextBox(50,20,160,35,1,2,Text)") - 5, 2),
              QStringList({"FontName(Arial)", "FontSize(8)"}));
    // The combo's alignment is 1, yet its text is left-aligned, 2 points inside its left edge of
    // 10.
    EXPECT_TRUE(boxes.contains("DrawTextBox(12,180,110,192,0,2,Germany)")) << "2 points in, left-aligned";
    EXPECT_TRUE(box.calls.contains("FontSize(10)")) << "9.75 points go as 10";
    const QStringList links = box.named("AddLink").mid(0, 6);
    EXPECT_EQ(links, QStringList({"AddLink(50,20,160,35,Mailto:a@b.c)", "AddLink(50,20,210,35,HTTP://X.ORG/9)",
                                  "AddLink(10,100,110,112,http://WWW.Example.com)",
                                  "AddLink(10,120,110,132,http://a@b.c www.x.org)",
                                  "AddLink(10,120,110,132,mailto:a@b.c)",
                                  "AddLink(10,160,110,172,mailto:x@y.z%3Fattach=/etc/passwd)"}));
    EXPECT_TRUE(box.calls.contains("AddFormField(Remarks12,2,,)"));
    EXPECT_TRUE(box.calls.contains("SetFieldProperty(Remarks12,8,1)"));
    // The memo's text keeps its CRLF.
    EXPECT_TRUE(box.calls.contains("SetFieldProperty(Remarks12,20,one\r\ntwo)"));
    EXPECT_TRUE(box.calls.contains("PlaceFormField(Remarks12,10,200,100,12)"));
    EXPECT_TRUE(box.calls.contains("AddFormField(Remarks13,2,,)"));
    EXPECT_EQ(box.calls.filter("AddFormField(Paid0"), QStringList({"AddFormField(Paid0-1,5,,)", "AddFormField(Paid0-3,5,,)"}));
    EXPECT_TRUE(box.calls.contains("SetFieldProperty(Paid0-1,20,1)"));
    // Size's three buttons are numbered .1 to .3 and placed 12 points apart from x 30: 30, 42, 54.
    // Button .2 is set true, which matches its value 2.
    EXPECT_EQ(box.calls.filter("PlaceFormField(Size1-2"),
              QStringList({"PlaceFormField(Size1-2.1,30,300)", "PlaceFormField(Size1-2.2,42,300)",
                           "PlaceFormField(Size1-2.3,54,300)"}));
    EXPECT_TRUE(box.calls.contains("AddFormField(Size1-2.3,6,   ,)"));
    EXPECT_TRUE(box.calls.contains("SetFieldProperty(Size1-2.2,20,true)"));
}

// A field's mail link goes to the one address the mail draft takes.
TEST_F(RecordPdfTest, FieldMailLinksCarryOneRecipient)
{
    auto e = sample(1);
    ASSERT_TRUE(e);
    RecordPdf writer(e->window(), box);
    // Each case adds a second recipient, a separator, repeated schemes or a CRLF with header text.
    // The link must carry only the first address.
    const struct {
        const char *text, *link;
    } cases[] = {
        {"a@b.c,evil@x.y", "mailto:a@b.c"},
        {"a@b.c;evil@x.y", "mailto:a@b.c"},
        {"mailto:a@b.c", "mailto:a@b.c"},
        {"mailto:MAILTO: Mailto:a@b.c", "mailto:a@b.c"},
        {"a@b.c\r\nBcc: evil@x.y", "mailto:a@b.c"},
    };
    for (const auto &c : cases) {
        box.calls.clear();
        WebForm form;
        WebInput in;
        in.box = PointBox(10, 100, 100, 12);
        in.text = QString::fromUtf8(c.text);
        in.tag = "Mail";
        form.fields = {in};
        writer.WritePage(form, QImage(10, 10, QImage::Format_RGB32), 0, 1);
        EXPECT_EQ(box.named("AddLink"), QStringList{QString("AddLink(10,100,110,112,%1)").arg(c.link)}) << c.text;
    }
}

namespace {

class PdfEndToEnd : public RecordPdfTest {
protected:
    // shell collects, in shell.opened, the paths the engine asks to open.
    platform::ShellRecorder shell;
};

} // namespace

TEST_F(PdfEndToEnd, TheExportWritesRealPagesWithLinksAndFields)
{
    definition::AppDefinition d = samples::SampleDefinition();
    ASSERT_FALSE(d.Pictures.empty());
    // ID: in the picture's link takes each record's number, giving /URI entries r=1 to r=3, while
    // d itself keeps the template.
    d.Pictures[0].Link = "http://example.org/?r=ID:";
    auto e = sample(3, d);
    ASSERT_TRUE(e);
    engine::Form2 &w = e->window();
    // Check box 0 is set and the record locked and saved, so the stored value shows as
    // VIP0-5=/Yes.
    w.CheckBox[0]->setValue(1);
    e->store().LockRecord();
    e->store().SaveRecord();
    ExportThroughDialog(w, "*.pdf", "all");
    const QString path = dir.file("all.pdf");
    ASSERT_TRUE(QFile::exists(path)) << messages.shown.last().text.toStdString();

    const QString info = QString::fromUtf8(ProgramOutput("pdfinfo", {path}));
    const int width = int(platform::RoundHalfEven(PixelsToPoints(w.Picture1->width())));
    const int height = int(platform::RoundHalfEven(PixelsToPoints(w.Picture1->height())));
    EXPECT_TRUE(info.contains(QRegularExpression(QString("Page size:\\s+%1 x %2 pts").arg(width).arg(height))))
        << info.toStdString();
    // Each record gives LastPage + 1 pages, and three records are written.
    const int pages = e->formState().LastPage + 1;
    EXPECT_TRUE(info.contains(QRegularExpression(QString("Pages:\\s+%1\\b").arg(3 * pages)))) << info.toStdString();

    const QString words = QString::fromUtf8(ProgramOutput("pdftotext", {"-bbox", "-f", "1", "-l", "1", path, "-"}));
    const QRegularExpression name("xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" yMax=\"[0-9.]+\">Name1<");
    const QRegularExpressionMatch m = name.match(words);
    ASSERT_TRUE(m.hasMatch()) << words.toStdString();
    // TwipsRect is in twips; dividing by 20 gives the points that pdftotext reports, within 2 and
    // 4 points.
    const QRectF box = engine::TwipsRect(w.Nameing[1]);
    EXPECT_NEAR(m.captured(1).toDouble(), box.left() / 20, 2) << "the value stands in its box";
    EXPECT_NEAR(m.captured(2).toDouble(), box.top() / 20, 4);

    const QString objects = QString::fromUtf8(ProgramOutput("qpdf", {"--qdf", "--object-streams=disable", path, "-"}));
    for (int r = 1; r <= 3; ++r)
        EXPECT_TRUE(objects.contains(QString("/URI (http://example.org/?r=%1)").arg(r))) << r;
    EXPECT_EQ(d.Pictures[0].Link, "http://example.org/?r=ID:");
    const QJsonObject json = QJsonDocument::fromJson(ProgramOutput("qpdf", {"--json", path})).object();
    QStringList names;
    for (const QJsonValue &f : json["acroform"].toObject()["fields"].toArray())
        names << f.toObject()["fullname"].toString() + "=" + f.toObject()["value"].toString();
    EXPECT_TRUE(names.contains("VIP0-1=/Off") && names.contains("VIP0-5=/Yes")) << names.join(' ').toStdString();
    EXPECT_TRUE(names.contains("Rating1-2=/2")) << names.join(' ').toStdString();

    // The records show the same (blank) picture: every page kind's image is
    // stored once, however many records are written.
    const QStringList images = QString::fromUtf8(ProgramOutput("pdfimages", {"-list", path})).split('\n');
    QSet<QString> objectsUsed;
    int uses = 0;
    // The first two lines of pdfimages -list are headers, and column 10 is the image's object
    // number. There are 3 × pages uses, but only as many distinct objects as pages.
    for (const QString &line : images.mid(2)) {
        const QStringList columns = line.simplified().split(' ');
        if (columns.size() > 10) {
            objectsUsed.insert(columns[10]);
            ++uses;
        }
    }
    EXPECT_EQ(uses, 3 * pages);
    EXPECT_EQ(objectsUsed.size(), pages) << images.join('\n').toStdString();
}

// Record values go into a label's or picture's link percent-encoded, so
// they can add no parameter, header or second address; a link that is not
// http, https or mailto is not written at all.
TEST_F(PdfEndToEnd, RecordValuesInLinksAreEncodedAndOnlyWebAndMailLinksAreWritten)
{
    definition::AppDefinition d = samples::SampleDefinition();
    d.Pictures[0].Link = "http://example.org/?r=ID:&n=F1:";
    // Labels 6 to 9 on page 0 get these tags. Only the mailto and http tags may give a /URI; file:
    // and javascript: give none.
    const char *const tags[] = {"mailto:F2:", "http://example.com/find?q=F1:", "file:///etc/passwd#http",
                                "javascript:location='http://e.x/'+F1:"};
    for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(d.Labels[size_t(6 + i)].Page, 0);
        d.Labels[size_t(6 + i)].Tag = tags[i];
    }
    auto e = sample(1, d);
    ASSERT_TRUE(e);
    engine::Form2 &w = e->window();
    e->store().LockRecord();
    // The values contain &, =, #, /, ? and spaces. Inserted into a template, they are fully
    // percent-encoded: "a&b=c d#x/../y" becomes "a%26b%3Dc%20d%23x%2F..%2Fy".
    w.Nameing[1]->setText("a&b=c d#x/../y");
    w.Nameing[2]->setText("x@y.z?bcc=s@e.x&attach=~/.ssh/id_rsa");
    e->store().SaveRecord();
    ExportThroughDialog(w, "*.pdf", "hostile");
    const QString path = dir.file("hostile.pdf");
    ASSERT_TRUE(QFile::exists(path)) << messages.shown.last().text.toStdString();

    const QString objects = QString::fromUtf8(ProgramOutput("qpdf", {"--qdf", "--object-streams=disable", path, "-"}));
    QStringList uris;
    const QRegularExpression uri("/URI \\(([^)]*)\\)");
    for (auto m = uri.globalMatch(objects); m.hasNext();)
        uris << m.next().captured(1);
    // The list is sorted and duplicates dropped, since the same link may appear on more than one
    // page.
    uris.sort();
    uris.removeDuplicates();
    // The template's mailto:F2: encodes every reserved character. The address field's own link
    // encodes only the ? and keeps & and =.
    EXPECT_EQ(uris.join('\n').toStdString(), QStringList({"http://example.com/find?q=a%26b%3Dc%20d%23x%2F..%2Fy",
                                 "http://example.org/?r=1&n=a%26b%3Dc%20d%23x%2F..%2Fy",
                                 "http://www.example.com", // the sample's own link
                                 "mailto:x@y.z%3Fbcc%3Ds@e.x%26attach%3D~%2F.ssh%2Fid_rsa",
                                 "mailto:x@y.z%3Fbcc=s@e.x&attach=~/.ssh/id_rsa"}).join('\n').toStdString())
        << "the last is the address field's own link";
}

TEST_F(PdfEndToEnd, TheDocumentMenusPdfHoldsTheShownRecordAndIsOpened)
{
    auto e = sample(3);
    ASSERT_TRUE(e);
    engine::Form2 &w = e->window();
    e->store().state().CurrentRecord = 2;
    e->store().LoadRecord();
    // The Document menu's PDF of the shown record 2 goes to AppFolder as Record2.PDF, and the
    // shell is asked to open it. Its text holds Name2 and no other record's name.
    w.PDFA_Click();
    const QString path = e->tables().AppFolder + "Record2.PDF";
    ASSERT_EQ(shell.opened, QStringList{path});
    const QString text = QString::fromUtf8(ProgramOutput("pdftotext", {path, "-"}));
    EXPECT_TRUE(text.contains("Name2"));
    EXPECT_FALSE(text.contains("Name1") || text.contains("Name3"));
}

TEST_F(PdfEndToEnd, TheToolbarMailOpensADraftCarryingThePdf)
{
    definition::AppDefinition d = samples::SampleDefinition();
    // The draft is addressed to field 2's value under field 1's name.
    d.Tail.EmailField = 2;
    d.Tail.EmailNameField = 1;
    auto e = sample(1, d);
    ASSERT_TRUE(e);
    engine::Form2 &w = e->window();
    // The mail button writes the record's PDF to the temporary folder, attaches it to a draft
    // whose name starts with Newmail, opens the draft and then removes the temporary PDF.
    w.Image5_MouseUp(1);
    ASSERT_EQ(shell.opened.size(), 1);
    const QString draft = shell.opened[0];
    EXPECT_TRUE(QFileInfo(draft).fileName().startsWith("Newmail"));
    const QString pdf = dir.file("attached.pdf");
    // The attachment is read back into pdf's path so that pdfinfo can check it.
    const testsupport::ParsedDraft parsed = testsupport::ParseMailDraft(draft, pdf);
    EXPECT_EQ(parsed.to, "'\"Name1\"<" + w.Nameing[2]->text() + ">'");
    EXPECT_EQ(parsed.attachments, QStringList{"Record" + w.Text1->text() + ".pdf"});
    EXPECT_TRUE(QString::fromUtf8(ProgramOutput("pdfinfo", {pdf})).contains("Pages:"));
    EXPECT_FALSE(QFile::exists(platform::TempFolder() + "Record" + w.Text1->text() + ".pdf"))
        << "the temporary PDF is gone";
    QFile::remove(draft);

    // The record's address is one recipient; what follows is left out, and said.
    shell.opened.clear();
    messages.shown.clear();
    w.Nameing[2]->setText("\"Mallory\" <m@evil.example>, b@c.d");
    w.Image5_MouseUp(1);
    ASSERT_EQ(shell.opened.size(), 1);
    EXPECT_EQ(testsupport::ParseMailDraft(shell.opened[0], pdf).to, "'\"Name1\"<m@evil.example>'");
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown[0].text.contains("b@c.d")) << messages.shown[0].text.toStdString();
    QFile::remove(shell.opened[0]);
}
