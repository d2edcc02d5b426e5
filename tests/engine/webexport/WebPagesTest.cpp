/*
 * Unit tests for ExportWebPages and its helpers. The fixture sets up a WebForm of nine records
 * with five white pages and captions, and a WebRun whose text measure gives six pixels per
 * character. Each test fills the form's labels, fields, pictures, checks or scripts, writes one
 * record's pages or the single form page, and compares the written HTML with exact strings. Record
 * mode writes n.htm, nb.htm and so on, one per page; passing record -1 writes the DataFilePath
 * form page and leaves the record at -2.
 */
#include "engine/webexport/WebPages.h"
#include "platform/Files.h"
#include "platform/ExchangeText.h"
#include "tests/support/TestSupport.h"

#include <QDir>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace webexport;

namespace {

// Six pixels a character, whatever the font.
double SixEach(const QString &text, const QString &, double, bool) { return 6.0 * text.size(); }

class WebPages : public ::testing::Test {
protected:
    WebPages()
    {
        run.ExportFolder = dir.path() + "/";
        run.measure = SixEach;
        form.RecordCount = 9;
        form.PageBackColor = {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF};
        form.title = "Shop";
        form.tabCaptions = {"One", "Two", "Three", "Four", "Five"};
    }
    QByteArray file(const QString &name) const { return testsupport::ReadAll(dir.file(name)); }
    // Decoded as Latin-1, so any byte sequence, UTF-8 included, can be matched with ASCII strings;
    // a test that needs real characters decodes file() itself.
    QString page(const QString &name) const { return QString::fromLatin1(file(name)); }
    // The record is a local copy, and the page read back is named after it as ExportWebPages
    // leaves it.
    QString write(int record)
    {
        ExportWebPages(form, run, record);
        return page(QString::number(record) + ".htm");
    }

    testsupport::TempDir dir;
    WebForm form;
    WebRun run;
};

WebLabel Label(int page, QRectF box, const QString &caption, const QString &tag = {})
{
    WebLabel l;
    l.page = page;
    l.box = box;
    l.caption = caption;
    l.tag = tag;
    return l;
}

WebPicture Picture(QRectF box, bool stretch, const QString &file)
{
    WebPicture p;
    p.box = box;
    p.stretch = stretch;
    p.file = file;
    return p;
}

WebCheck Check(QRectF box, const QString &tag, int appearance, int value)
{
    WebCheck c;
    c.box = box;
    c.tag = tag;
    c.appearance = appearance;
    c.value = value;
    return c;
}

WebInput Input(int index, int page, QRectF box, const QString &text, const QString &tag)
{
    WebInput in;
    in.index = index;
    in.page = page;
    in.box = box;
    in.text = text;
    in.tag = tag;
    // Every input gets Arial at 9 with all three flags off.
    in.font = {"Arial", 9, false, false, false};
    return in;
}

} // namespace

TEST_F(WebPages, ALabelPageIsWrittenByteForByte)
{
    WebLabel next = Label(0, {10, 20, 80, 15}, "Next", ">");
    // The first flag set makes the label bold, as the <b> in the output shows.
    next.font = {"Arial", 9, true, false, false};
    form.labels = {next};
    int record = 4;
    ExportWebPages(form, run, record);
    EXPECT_EQ(file("4.htm"), "<html>\r\n"
                             "<head>\r\n"
                             "<title>Shop</title>\r\n"
                             "<meta http-equiv=\"Content-Type\" content=\"text/html; CHARSET=UTF-8\">\r\n"
                             "<STYLE type=\"text/css\">\r\n"
                             "  a{text-decoration:none;}\r\n"
                             "</STYLE>\r\n"
                             "</head>\r\n"
                             "<body  bgcolor=\"#FFFFFF\">\r\n"
                             "<div><img src=\"Background0.jpg\" style=\"Top:0px; POSITION:absolute; Left:0\"></div>\r\n"
                             "\r\n"
                             "<div Align=\"Left\" style=\"font-family:Arial; Font-Size:12px; color:#000000; "
                             "POSITION:absolute; Left:10px; Top:20px; Width:130px; Height:15px;\" href=\"5.htm\">"
                             "<b>Next</b></div>\r\n"
                             "</body></html>\r\n");
    // With LastPage left at its default, no second page is written.
    EXPECT_FALSE(QFile::exists(dir.file("4b.htm")));
}

TEST_F(WebPages, LabelLinksFollowTheRecordCount)
{
    form.RecordCount = 100;
    form.expand = [](const QString &t) { return QString(t).replace("ID:", "7"); };
    const struct {
        const char *tag;
        int record;
        const char *link;
    } cases[] = {{"<", 1, "1.htm"},    {"<", 5, "4.htm"},     {">", 100, "100.htm"}, {"<<", 10, "1.htm"},
                 {"<<", 11, "1.htm"},  {"<<", 12, "2.htm"},   {">>", 89, "99.htm"},  {">>", 90, "100.htm"},
                 {"<<<", 50, "1.htm"}, {">>>", 50, "100.htm"}, {"<", -2, "1.htm"},    {">", -2, "-1.htm"},
                 {"", 5, ""},          {"x.htm?ID:", 5, "x.htm?7"}};
    for (const auto &c : cases)
        EXPECT_EQ(LabelLink(form, c.tag, c.record), c.link) << c.tag << " on " << c.record;
}

TEST_F(WebPages, TabsLinkThePagesOfTheRecord)
{
    // Under a German locale the decimals must still be written with a point.
    testsupport::LocaleScope german(testsupport::German());
    form.LastPage = 3;
    // Tab captions are measured in bold Arial at 8.25 points; One is 34 wide and every other
    // caption 70.
    run.measure = [](const QString &text, const QString &font, double points, bool bold) {
        EXPECT_EQ(font, "Arial");
        EXPECT_EQ(points, 8.25);
        EXPECT_TRUE(bold);
        return text == "One" ? 34.0 : 70.0;
    };
    write(12);
    const QString first = page("12.htm");
    // The shown page's tab uses button2.gif and the other tabs use button.gif.
    EXPECT_TRUE(first.contains("<a href=\"12.htm\"><img src=\"button2.gif\" style=\"Left:1px; POSITION:absolute; "
                               "Top:0px;\" border=\"0\"><a href=\"12b.htm\"><img src=\"button.gif\""));
    // By the rule in the next line's note, One centres at (61 - 34) / 2 + 10 = 23.5.
    EXPECT_TRUE(first.contains("Left:23.5px; Top:0px;\" href=\"12.htm\">One</a>")) << "a point in every locale";
    EXPECT_TRUE(first.contains("Left:75.5px; Top:0px;\" href=\"12b.htm\">Two</a>")) << "(61 - 70) / 2 + 80";
    // LastPage 3 gives four pages, 12 to 12d, and no 12e.
    EXPECT_FALSE(first.contains("12e.htm"));
    EXPECT_TRUE(page("12b.htm").contains("<a href=\"12b.htm\"><img src=\"button2.gif\""));
    const QString fourth = page("12d.htm");
    // On the fourth page the fourth tab is the shown one.
    EXPECT_TRUE(fourth.contains("<a href=\"12b.htm\"><img") && fourth.contains("<div><a href=\"12c.htm\"><img") &&
                fourth.contains("<div><a href=\"12d.htm\"><img src=\"button2.gif\""));

    // With named pages, DataFilePath names the first page and the later pages take a letter before
    // it: bshop.htm, dshop.htm.
    run.namedPages = true;
    run.DataFilePath = "shop.htm";
    int record = 3;
    ExportWebPages(form, run, record);
    EXPECT_TRUE(page("shop.htm").contains("<a href=\"bshop.htm\"><img src=\"button.gif\""));
    EXPECT_TRUE(QFile::exists(dir.file("dshop.htm")));
}

// On a UTF-8 desktop pages are UTF-8 and say so; on a single-byte one they
// are in the form's code page, named where it is not the western one.
TEST_F(WebPages, HeadsNameTheCharsetAndThePageColour)
{
    form.UiCharset = 204;
    form.PageBackColor[0] = platform::SystemColor(15);
    form.title = "Caf\u00e9 <&>";
    write(1);
    QString text = QString::fromUtf8(file("1.htm"));
    EXPECT_TRUE(text.contains("<meta http-equiv=\"Content-Type\" content=\"text/html; CHARSET=UTF-8\">\r\n"));
    EXPECT_TRUE(text.contains("<body  bgcolor=\"#FFFFFF\">"));
    EXPECT_TRUE(text.contains("<title>Caf\u00e9 &lt;&amp;&gt;</title>"));

    // The code page is used for this write only and is restored before the checks, so later tests
    // write UTF-8.
    platform::SetExchangeEncoding(platform::TextEncoding::CodePage);
    text = write(1);
    platform::SetExchangeEncoding(platform::TextEncoding::Utf8);
    EXPECT_TRUE(text.contains("<meta http-equiv=\"Content-Type\" content=\"text/html; CHARSET=Windows-1251\">\r\n"));
    EXPECT_TRUE(text.contains("<title>Caf? &lt;&amp;&gt;</title>")) << "the Cyrillic code page has no \u00e9";
}

TEST_F(WebPages, FormModeStacksThePagesInOneForm)
{
    form.LastPage = 2;
    form.pageWidth = 600;
    form.labels = {Label(0, {0, 0, 10, 279.5}, "a"), Label(1, {0, 0, 10, 180}, "b"), Label(2, {0, 0, 10, 80}, "c"),
                   Label(-1, {0, 900, 10, 10}, "all")};
    const std::array<int, 5> heights = PageHeights(form);
    // A page's height is its lowest object bottom rounded half to even, plus 20, so a page with
    // nothing on it gets just 20.
    EXPECT_EQ(heights[0], 300) << "279.5 rounds to the even 280, then 20 more";
    EXPECT_EQ(heights[1], 200);
    EXPECT_EQ(heights[2], 100);
    EXPECT_EQ(heights[3], 20) << "objects on every page raise no height";

    run.DataFilePath = "order";
    int record = -1;
    ExportWebPages(form, run, record);
    // In form mode the record passed in is changed from -1 to -2.
    EXPECT_EQ(record, -2);
    const QString text = page("order.htm");
    EXPECT_EQ(text.count("<html>"), 1);
    EXPECT_TRUE(text.contains("<body  bgcolor=\"#FFFFFF\">\r\n<Script Language=\"JavaScript\">"));
    EXPECT_TRUE(text.contains("window_width - 600)"));
    EXPECT_TRUE(text.contains("</Script>\r\n<form action=\"order.php\" method=\"POST\">\r\n"));
    // The pages are stacked by their heights, starting at 0, 300 and 300 + 200 = 500.
    for (const char *top : {"Top:0px; POSITION", "Top:300px; POSITION", "Top:500px; POSITION"})
        EXPECT_TRUE(text.contains(QString("<div><img src=\"Background") + "") && text.contains(top)) << top;
    // The every-page label at 900 is written once per page: 900, 1200 and 1400.
    EXPECT_EQ(text.count("Top:900px;") + text.count("Top:1200px;") + text.count("Top:1400px;"), 3)
        << "a label on every page is written on each with its offset";
    EXPECT_FALSE(text.contains("button"));
    // Send sits at half of pageWidth 600, and 20 below the stacked heights 300 + 200 + 100.
    EXPECT_TRUE(text.endsWith("<input type=\"Submit\" value=\"Send\" style=\"Left:300px; POSITION:absolute; "
                              "Top:620px;\">\r\n</form>\r\n</body></html>\r\n"));
}

TEST_F(WebPages, PictureFieldsAreCopiedWithNumbersThatGoOn)
{
    QDir().mkpath(dir.file("store"));
    form.PicturesFolder = dir.file("store") + "/";
    testsupport::WriteAll(form.PicturesFolder + "00000001", "jpeg bytes");
    form.pictures = {Picture({5, 6, 40, 30}, true, "00000001"), Picture({5, 60, 40, 30}, true, ""),
                     Picture({5, 90, 40, 30}, false, "00000001")};
    run.ExportPictureCounter = 50;
    run.PictureCopies = platform::MakeFolderIn(run.ExportFolder, "Pictures"); // as the export makes it first
    for (int r = 1; r <= 3; ++r)
        write(r);
    // The counter starts at 50, so record 3's copy is 53.
    EXPECT_EQ(run.ExportPictureCounter, 53) << "one copy per record, none for an empty name or a fixed picture";
    EXPECT_EQ(file("Pictures/53.jpg"), "jpeg bytes");
    // Record 2's copy took number 52.
    EXPECT_TRUE(page("2.htm").contains("<img src=\"Pictures/52.jpg\" style=\"Left:5px; POSITION:absolute; Top:6px;\" "
                                       "width=\"40\" Height=\"30\" border=\"1\">\r\n"));
    // Record 4's two pictures take the next numbers, 54 and 55.
    form.pictures = {Picture({5, 6, 40, 30}, true, "photo.jpeg"), Picture({5, 6, 40, 30}, true, ".hidden")};
    const QString text = write(4);
    EXPECT_TRUE(text.contains("Pictures/54jpeg\"")) << "the last four characters";
    EXPECT_TRUE(text.contains("Pictures/55.jpg\""));
}

// A picture file replaced by a link, or by a second name (a hard link) of
// another file, is never copied into the site, also when it was put in
// place after the record was shown.
TEST_F(WebPages, NoPictureIsCopiedThroughALink)
{
    QDir().mkpath(dir.file("store"));
    form.PicturesFolder = dir.file("store") + "/";
    testsupport::WriteAll(dir.file("id_rsa"), "PRIVATE KEY");
    testsupport::WriteAll(form.PicturesFolder + "00000001", "jpeg bytes");
    run.ExportPictureCounter = 50;
    int record = 0;
    const struct {
        QString target;
        bool hard;
    } cases[] = {{dir.file("id_rsa"), false}, {"../id_rsa", false}, {"00000001", false},
                 {dir.file("id_rsa"), true},  {form.PicturesFolder + "00000001", true}};
    for (const auto &c : cases) {
        // Each case first removes the previous link so that its own can be made.
        QFile::remove(form.PicturesFolder + "00000002");
        if (c.hard) {
            ASSERT_EQ(::link(QFile::encodeName(c.target).constData(),
                             QFile::encodeName(form.PicturesFolder + "00000002").constData()),
                      0);
        } else {
            ASSERT_TRUE(QFile::link(c.target, form.PicturesFolder + "00000002"));
        }
        form.pictures = {Picture({5, 6, 40, 30}, true, "00000002")};
        write(++record);
        // The name checked is the one this record's copy would have taken.
        EXPECT_FALSE(QFileInfo::exists(dir.file(QString("Pictures/%1.jpg").arg(50 + record)))) << c.target.toStdString();
    }
}

TEST_F(WebPages, FieldValuesAreFittedAlignedAndLinked)
{
    // A five-character text measures 55, and any other text 12 per character.
    run.measure = [](const QString &text, const QString &, double, bool) {
        return text.size() == 5 ? 55.0 : 12.0 * text.size();
    };
    WebInput cut = Input(1, 0, {100, 10, 50, 20}, "abcdefgh", "Cut");
    WebInput right = Input(2, 0, {100, 40, 50, 20}, "ab", "Right");
    right.alignment = 1;
    WebInput web = Input(3, 0, {100, 70, 50, 20}, "see www.example.org/long/path", "Web");
    WebInput htm = Input(4, 0, {100, 100, 50, 20}, ".HTM", "NotLink");
    WebInput mail = Input(5, 0, {100, 130, 50, 20}, "a@b.c?attach=/etc/passwd", "Mail");
    WebInput empty = Input(6, 0, {100, 160, 50, 20}, "", "Empty");
    form.fields = {cut, right, web, htm, mail, empty};
    form.EmailField = 5;
    const QString text = write(1);
    EXPECT_TRUE(text.contains("Left:100px; Top:10px; width:51px;\">abcde</div>\r\n")) << "cut after the fifth";
    // ab measures 24, so its right edge meets the box's at 100 + 50 - 24 = 126.
    EXPECT_TRUE(text.contains("Left:126px; Top:40px; width:51px;\">ab</div>")) << "ends at the right edge";
    EXPECT_TRUE(text.contains("<a href=\"http://see www.example.org/long/path\">see www.example.org/long/path</a>\r\n"
                              "</div>\r\n"));
    EXPECT_TRUE(text.contains(">.HTM</div>")) << "\".HTM\" at the start is no link";
    EXPECT_TRUE(text.contains("<a href=\"mailto:a@b.c%3Fattach=/etc/passwd\">a@b.c?attach=/etc/passwd</a>"))
        << "the address carries no header";
    // An empty value writes nothing, not even its tag.
    EXPECT_FALSE(text.contains("Empty"));
}

// The address box's link goes to the one address the mail draft takes.
TEST_F(WebPages, MailLinksCarryOneRecipient)
{
    const struct {
        const char *text, *href;
    } cases[] = {
        {"a@b.c,evil@x.y", "mailto:a@b.c"},
        {"a@b.c;evil@x.y", "mailto:a@b.c"},
        {"mailto:a@b.c", "mailto:a@b.c"},
        {"Ann <a@b.c>, evil@x.y", "mailto:a@b.c"},
        {"mailto:MAILTO:a@b.c", "mailto:a@b.c"},
    };
    // Comma and semicolon lists, a display name with angle brackets, and a doubled mailto: in
    // either case all reduce to the first address.
    for (const auto &c : cases) {
        form.fields = {Input(5, 0, {100, 130, 50, 20}, QString::fromUtf8(c.text), "Mail")};
        form.EmailField = 5;
        const QString text = write(1);
        EXPECT_TRUE(text.contains(QString("<a href=\"%1\">").arg(c.href))) << c.text << "\n" << text.toStdString();
        EXPECT_FALSE(text.contains("href=\"mailto:a@b.c,") || text.contains("href=\"mailto:a@b.c;") ||
                     text.contains("href=\"mailto:mailto:", Qt::CaseInsensitive))
            << c.text;
    }
}

TEST_F(WebPages, CheckBoxesAndOptionRowsAreTickedAsInTheRecord)
{
    // With these appearances, Paid is one checkbox, Size is three radios with the record's 2
    // checked, and None gives two unchecked inputs. The checkbox is shifted up and left by 4 (40
    // becomes 36), and the radios step 15 apart from 36.
    form.checks = {Check({40, 50, 13, 13}, "Paid", 1, 1), Check({40, 80, 60, 13}, "Size", 4, 2),
                   Check({40, 110, 60, 13}, "None", 3, 0)};
    for (int record : {1, -1}) {
        run.DataFilePath = "form";
        ExportWebPages(form, run, record);
        // The record passed by reference becomes -2 in form mode, which selects form.htm.
        const QString text = page(record == -2 ? "form.htm" : "1.htm");
        EXPECT_TRUE(text.contains("<Input type=\"Checkbox\" Name=\"Paid\" Style=\"Left:36px; POSITION:absolute; "
                                  "Top:46px;\" Checked value=\"1\">\r\n"));
        EXPECT_TRUE(text.contains("<Input type=\"Radio\" Name=\"Size\" Style=\"Left:36px; POSITION:absolute; "
                                  "Top:80px;\" value=\"1\">\r\n"
                                  "<Input type=\"Radio\" Name=\"Size\" Style=\"Left:51px; POSITION:absolute; "
                                  "Top:80px;\" Checked value=\"2\">\r\n"
                                  "<Input type=\"Radio\" Name=\"Size\" Style=\"Left:66px; POSITION:absolute; "
                                  "Top:80px;\" value=\"3\">\r\n"));
        EXPECT_EQ(text.count("Name=\"None\""), 2);
        EXPECT_EQ(text.count("Checked"), 2);
    }
}

TEST_F(WebPages, FormInputsCarryNoValuesAndTheSendButtonSitsBelow)
{
    form.pageWidth = 600;
    form.fields = {Input(1, 0, {10, 10, 100, 20}, "typed", "First Name")};
    form.fields[0].toolTip = "Your name";
    // A maximum length of 0 is written as it stands.
    form.fields[0].maxLength = 0;
    form.combos = {Input(1, 0, {10, 40, 100, 20}, "x", "Size")};
    form.combos[0].list = {"S", "M"};
    form.memos = {Input(1, 0, {10, 660, 100, 20}, "memo", "Notes")};
    run.DataFilePath = "f";
    int record = -1;
    ExportWebPages(form, run, record);
    const QString text = page("f.htm");
    EXPECT_TRUE(text.contains("<Input type=\"text\" name=\"First Name\" maxlength=\"0\" Title=\"Your name\" "
                              "Style=\"Color:#000000; Background-Color:#FFFFFF; Text-align:left; Font-Family:Arial; "
                              "Font-Size:12px; Line-Height:normal; border:0px;  Left:10px; Width:100px; "
                              "POSITION:absolute; Top:10px; Height:20px;\">\r\n"));
    EXPECT_TRUE(text.contains("<Select Name=\"Size\" maxlength=\"0\" Title=\"\" Style=\""));
    // The combo is written 2 narrower and 2 lower than its 100 × 20 box.
    EXPECT_TRUE(text.contains("Width:98px; POSITION:absolute; Top:40px; Height:18px;\">\r\n    <option value=\"S\">S\r\n"
                              "    <option value=\"M\">M\r\n</Select>\r\n"));
    EXPECT_TRUE(text.contains("Height:20px;\">\r\n</Textarea>\r\n"));
    // Form inputs never carry the record's values.
    EXPECT_FALSE(text.contains("typed") || text.contains(">memo"));
    // The memo's bottom 660 + 20, plus 20, gives 700, and Send is 20 below that.
    EXPECT_TRUE(text.contains("Left:300px; POSITION:absolute; Top:720px;")) << "the form is 700 high";
}

TEST_F(WebPages, RecordValuesAppearAsTextWhereverTheyLand)
{
    const QString script = "</Textarea><script>alert(1)</script>";
    const QString quote = "\"><img src=x>";
    form.title = quote;
    // The two markup strings go into every slot: title, field text and tag, a www value, a mail
    // address, combo tag and list, memo text, tooltip and tag, label caption and tag, and check
    // tag.
    form.fields = {Input(1, 0, {10, 10, 500, 20}, script, quote), Input(2, 0, {10, 40, 500, 20}, "www." + quote, "W")};
    form.EmailField = 3;
    form.fields.push_back(Input(3, 0, {10, 70, 500, 20}, quote, "M"));
    form.combos = {Input(1, 0, {10, 100, 500, 20}, quote, script)};
    form.combos[0].list = {script};
    form.memos = {Input(1, 0, {10, 130, 500, 60}, script + "\n" + quote, quote)};
    form.memos[0].toolTip = script;
    form.labels = {Label(0, {10, 200, 100, 20}, script, quote)};
    form.checks = {Check({10, 250, 13, 13}, quote, 1, 1)};
    for (int record : {1, -1}) {
        run.DataFilePath = "f";
        ExportWebPages(form, run, record);
        const QString text = page(record == -2 ? "f.htm" : "1.htm");
        EXPECT_FALSE(text.contains("<script>")) << record;
        EXPECT_FALSE(text.contains("<img src=x>")) << record;
        // In record mode the memo's text appears escaped inside its Textarea.
        EXPECT_TRUE(record == -2 || text.contains("&lt;/Textarea&gt;&lt;script&gt;alert(1)&lt;/script&gt;\r\n"
                                                  "&quot;&gt;&lt;img src=x&gt;\r\n</Textarea></p>"));
    }
}

TEST_F(WebPages, ScriptBlocksEndTheirOwnPageInRecordModeOnly)
{
    form.LastPage = 1;
    // A script tied to page index 1 belongs to the second page, 2b.htm, and is written there
    // unchanged.
    form.scripts = {{1, "<script>var a;</script>"}};
    write(2);
    EXPECT_FALSE(page("2.htm").contains("var a"));
    EXPECT_TRUE(page("2b.htm").endsWith("<script>var a;</script></body></html>\r\n")) << "the author's block stays raw";
    run.DataFilePath = "f";
    int record = -1;
    ExportWebPages(form, run, record);
    // Form mode writes no script block.
    EXPECT_FALSE(page("f.htm").contains("var a"));
}
