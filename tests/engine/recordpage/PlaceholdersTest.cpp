/*
 * Tests placeholder expansion: how each placeholder form is replaced, the order of the replacement
 * steps, and how values are escaped when the target file is markup. Page supplies every value
 * through the PlaceholderValues overrides. ExpandPlaceholders can take a TemplateValueFilter
 * chosen from a file pattern, or ExpandTemplate can pick the escaping itself. For html templates,
 * each value is escaped for the place it stands: a link, a refresh, a frame, a script string, a
 * tag or attribute name, or a comment. The last test writes hostile values into pages and has an
 * HTML5 parser read back the links a browser would see.
 */
#include "engine/recordpage/Placeholders.h"
#include "engine/webexport/HtmlTemplate.h"
#include "tests/engine/webexport/HtmlLinks.h"

#include <QStringList>

#include <gtest/gtest.h>

using engine::ExpandPlaceholders;

namespace {

// Each list keeps an unused entry at index 0, so index n is the nth control of its kind. Its count
// is the list size minus one.
struct Page : engine::PlaceholderValues {
    int record = 12;
    QStringList fields{"", "f1", "f2", "f3"}, combos{"", "c1", "c2"}, memos{"", "m1"};
    // Label 6 has both a tag and a caption, which lets the L: and L$ forms be told apart. Labels 1
    // and 2 have captions only.
    QStringList tags{"", "", "", "", "", "", "tag6"}, captions{"", "help", "10:00am", "", "", "00000012", "cap6"};
    QList<int> checks{1, 0};

    int currentRecord() const override { return record; }
    QString programFolder() const override { return "/opt/app"; }
    // With the default four entries, fieldCount is 3. That is why F4: is expected to stay
    // unexpanded below.
    int fieldCount() const override { return int(fields.size()) - 1; }
    QString fieldText(int n) const override { return fields[n]; }
    int comboCount() const override { return int(combos.size()) - 1; }
    QString comboText(int n) const override { return combos[n]; }
    int memoCount() const override { return int(memos.size()) - 1; }
    QString memoText(int n) const override { return memos[n]; }
    int labelCount() const override { return int(captions.size()) - 1; }
    QString labelTag(int n) const override { return tags[n]; }
    QString labelCaption(int n) const override { return captions[n]; }
    // checks has two entries, so checkCount is 1, yet the case table expects K0: and K1: to become
    // "1" and "0" while K2: stays.
    int checkCount() const override { return int(checks.size()) - 1; }
    int checkValue(int n) const override { return checks[n]; }
};

} // namespace

TEST(Placeholders, FormsAndTheirOrder)
{
    Page page;
    struct Case { const char *text, *expanded; };
    // Each pair is a template and its expected expansion. ID: is matched without regard to case
    // and even inside a word (VALID: gives VAL12). F0:, F4: and the zero-padded F01: stay as
    // written. LF$ becomes CR LF, and a name without its colon is left alone.
    const Case cases[] = {
        {"no placeholders", "no placeholders"},
        {"Record ID: id:", "Record 12 12"},
        {"VALID:", "VAL12"},
        {"APATH:/x", "/opt/app/x"},
        {"F1:-f3:", "f1-f3"},
        {"F4: F0: F01:", "F4: F0: F01:"},
        {"C2: M1: m2:", "c2 m1 m2:"},
        {"L6: L6$ L2$ L7$", "tag6 cap6 10:00am L7$"},
        {"a LF$b lf$c", "a \r\nb \r\nc"},
        {"K0:K1:K2:", "10K2:"},
        {"F1", "F1"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ExpandPlaceholders(c.text, page), c.expanded) << c.text;
}

TEST(Placeholders, ValuesMeetLaterStepsOnly)
{
    Page page;
    // Field 1 holds a combo placeholder and field 2 an ID placeholder, so the expected output
    // shows which steps run after which.
    page.fields = {"", "C1:", "ID:"};
    page.combos = {"", "F2:"};
    // F1: becomes "C1:", which the later combo step turns into "F2:". C1: becomes "F2:", which the
    // field step has already passed, so it stays. F2: becomes "ID:", which stays, so the ID step
    // runs before the field step.
    EXPECT_EQ(ExpandPlaceholders("F1:|C1:|F2:", page), "F2:|F2:|ID:")
        << "a field text is expanded by the combo step; a combo text is not by the field step";

    page.fields = {""};
    for (int i = 1; i <= 12; ++i)
        page.fields << QString("v%1").arg(i);
    // With twelve fields, F10: is read as field 10, not as F1: followed by "0".
    EXPECT_EQ(ExpandPlaceholders("F10:F1:", page), "v10v1");
    const QString stored = "Record ID:";
    EXPECT_EQ(ExpandPlaceholders(stored, page), "Record 12");
    page.record = 13;
    // ExpandPlaceholders returns a new string, so one stored template re-expands with each
    // record's values.
    EXPECT_EQ(ExpandPlaceholders(stored, page), "Record 13") << "the stored text keeps its placeholders";
    // A trailing slash is added unless the folder already ends in one, as the root does.
    EXPECT_EQ(engine::ChosenFolderPrefix("/"), "/");
    EXPECT_EQ(engine::ChosenFolderPrefix("/data"), "/data/");
}

TEST(Placeholders, MarkupTemplatesTakeValuesAsCharacterData)
{
    Page page;
    page.fields[1] = QStringLiteral("Tom & \"Jerry\" <script>it's</script>");
    // Mixes characters that markup output must drop (the C0 controls other than tab, CR and LF;
    // DEL; NUL; and a C1 control) with ones it must keep (tab, CR, LF and a non-ASCII letter).
    page.fields[2] = QString::fromUtf8("M\xc3\xbcller\x01\x1b\x7f") + QChar(0) + QChar(0x85) + QStringLiteral("\tx\r\ny");
    page.memos[1] = QStringLiteral("\"><img src=x onerror=alert(1)>");
    const QString text = QStringLiteral("<r id=\"ID:\" f='F1:'>F1:|F2:|M1:</r>LF$");
    // The expected markup escapes & " < > and the apostrophe in every value, including ones inside
    // attributes. The template's own LF$ becomes a plain CR LF.
    const QString markup = QStringLiteral(
        "<r id=\"12\" f='Tom &amp; &quot;Jerry&quot; &lt;script&gt;it&#39;s&lt;/script&gt;'>"
        "Tom &amp; &quot;Jerry&quot; &lt;script&gt;it&#39;s&lt;/script&gt;|") +
        QString::fromUtf8("M\xc3\xbcller") + QStringLiteral("\tx\r\ny|&quot;&gt;&lt;img src=x onerror=alert(1)&gt;</r>\r\n");
    const struct {
        const char *pattern;
        bool escaped;
    } cases[] = {{"*.xml", true}, {"*.HTM", true}, {"*.html", true}, {"*.txt", false}, {"*.xml.txt", false},
                 {"*.rtf", false}};
    for (const auto &c : cases) {
        EXPECT_EQ(ExpandPlaceholders(text, page, engine::TemplateValueFilter(c.pattern)),
                  c.escaped ? markup : ExpandPlaceholders(text, page))
            << c.pattern;
        // ExpandTemplate must agree with ExpandPlaceholders given the filter for the same pattern.
        EXPECT_EQ(engine::ExpandTemplate(text, c.pattern, page), c.escaped ? markup : ExpandPlaceholders(text, page))
            << c.pattern;
    }
}

// In an html document a value is escaped for where it stands: a link that
// the record makes can only be a web, mail or relative one, and a value in
// a script stays inside its string.
TEST(Placeholders, HtmlTemplatesEscapeValuesByWhereTheyStand)
{
    const struct {
        // written is the exact expected output for the template with F1: and F2: set to f1 and f2.
        const char *templateText, *f1, *f2, *written;
    } cases[] = {
        {R"(<a href="F1:">F1:</a>)", "javascript:alert(1)", "", R"(<a href="">javascript:alert(1)</a>)"},
        {R"(<a HREF='F1:'>)", " JaVa\tScRiPt:alert(1)", "", R"(<a HREF=''>)"},
        {R"(<img src="F1:">)", "data:text/html;base64,PHNjcmlwdD4=", "", R"(<img src="">)"},
        {R"(<a href="F1:">)", "vbscript:msgbox(1)", "", R"(<a href="">)"},
        {R"(<a href="F1:">)", "file:///etc/passwd", "", R"(<a href="">)"},
        // A value is text, not markup: its "&#115;" stays as it is, no scheme.
        {R"(<a href="F1:">)", "java&#115;cript:alert(1)", "", R"x(<a href="java&amp;#115;cript:alert(1)">)x"},
        {R"(<a href="F1:F2:">)", "java", "script:alert(1)", R"(<a href="">)"},
        {R"(<form action=F1:>)", "javascript:alert(1)", "", R"(<form action="">)"},
        {R"(<a href="F1:">)", "http://example.com/?a=1&b=2", "", R"(<a href="http://example.com/?a=1&amp;b=2">)"},
        {R"(<a href="F1:">)", "MAILTO:a@b.c", "", R"(<a href="mailto:a@b.c">)"},
        {R"(<a href="F1:">)", "page2.htm#top", "", R"(<a href="page2.htm#top">)"},
        {R"(<a href="http://example.com/F1:">)", "javascript:x", "", R"(<a href="http://example.com/javascript%3Ax">)"},
        {R"(<a href="F1:">)", "\"><script>alert(1)</script>", "",
         R"(<a href="&quot;&gt;&lt;script&gt;alert(1)&lt;/script&gt;">)"},
        {R"(<script>var s = "F1:"; var t = 'F2:';</script>)", "c\\", ";alert(1);//",
         R"(<script>var s = "c\u005c"; var t = '\u003balert\u00281\u0029\u003b\u002f\u002f';</script>)"},
        {R"(<SCRIPT type="text/javascript">x = "F1:"</SCRIPT>F1:)", "</script><b>", "",
         R"(<SCRIPT type="text/javascript">x = "\u003c\u002fscript\u003e\u003cb\u003e"</SCRIPT>&lt;/script&gt;&lt;b&gt;)"},
        {R"x(<p onclick="show('F1:')">)x", "');alert(1);//", "",
         R"x(<p onclick="show('\u0027\u0029\u003balert\u00281\u0029\u003b\u002f\u002f')">)x"},
        {R"(<p title=F1:>)", "x onmouseover=alert(1)", "", R"x(<p title="x onmouseover=alert(1)">)x"},
        {R"(<F1: class="a">)", "img src=x onerror=alert(1)", "", R"(<imgsrcxonerroralert1 class="a">)"},
        {R"(<p F1:="1">)", "onclick=alert(1) x", "", R"(<p onclickalert1x="1">)"},
        {R"(<!-- F1: -->)", "--><script>", "", R"(<!-- --&gt;&lt;script&gt; -->)"},
    };
    for (const auto &c : cases) {
        // A fresh Page for each case, so no case inherits another's fields.
        Page page;
        page.fields = {"", QString::fromUtf8(c.f1), QString::fromUtf8(c.f2)};
        EXPECT_EQ(engine::ExpandTemplate(QString::fromUtf8(c.templateText), "*.htm", page).toStdString(), c.written)
            << c.templateText << " with " << c.f1;
    }
    // The application's own link stays as the author wrote it.
    Page page;
    // A label tag is the application's own text, so its script link is written unchanged.
    page.tags[6] = "javascript:history.back()";
    EXPECT_EQ(engine::ExpandTemplate(R"(<a href="L6:">)", "*.html", page), R"x(<a href="javascript:history.back()">)x");
}

// What a value does in a link, a refresh or a frame is what the template's
// own text lets it do: one recipient per mail link and no header field, a
// query value percent-encoded, no target of a page that the page goes to
// by itself, no markup in a frame's own document.
TEST(Placeholders, HtmlTemplateValuesAddNoRecipientTargetOrMarkup)
{
    const struct {
        // The cases cover several rules. A mail link keeps only the first address: a comma,
        // semicolon or space ends it, and a duplicated mailto: prefix is folded into one. A ? or &
        // that a value brings is percent-encoded. A refresh URL, frame or script source from a
        // value is encoded so that it cannot name a scheme or host. A refresh content made wholly
        // of a value is emptied, even when the value itself names http-equiv as refresh. srcdoc
        // text is escaped a second time.
        const char *templateText, *f1, *f2, *written;
    } cases[] = {
        // Mail links: one address, as every mail link takes it.
        {R"(<a href="mailto:F1:">)", "a@b.c,evil@x.y", "", R"(<a href="mailto:a@b.c">)"},
        {R"(<a href="mailto:F1:">)", "a@b.c;evil@x.y", "", R"(<a href="mailto:a@b.c">)"},
        {R"(<a href="mailto:F1:">)", "a@b.c?cc=evil@x.y", "", R"(<a href="mailto:a@b.c%3Fcc%3Devil@x.y">)"},
        {R"(<a href="mailto:F1:">)", "a b", "", R"(<a href="mailto:a">)"},
        {R"(<a href="mailto:F1:">)", "MAILTO:mailto:a@b.c", "", R"(<a href="mailto:a@b.c">)"},
        {R"(<a href="mailto:F1:?subject=F2:">)", "a@b.c", "Hi&bcc=e@x.y", R"(<a href="mailto:a@b.c?subject=Hi%26bcc%3De@x.y">)"},
        {R"(<a href="F1:">)", "mailto:a@b.c,evil@x.y", "", R"(<a href="mailto:a@b.c">)"},
        {R"(<a href="F1:?subject=Order">)", "Mailto:a@b.c?cc=e@x.y", "",
         R"(<a href="mailto:a@b.c%3Fcc=e@x.y?subject=Order">)"},
        // Query values.
        {R"(<a href="http://ex.com/?q=F1:&amp;r=F2:">)", "a&b=c d#e", "x",
         R"(<a href="http://ex.com/?q=a%26b%3Dc%20d%23e&amp;r=x">)"},
        {R"(<a href="page.htm?q=F1:">)", "a&b=c", "", R"(<a href="page.htm?q=a%26b%3Dc">)"},
        {R"(<a href="?q=F1:">)", "a&b", "", R"(<a href="?q=a%26b">)"},
        {R"(<a href="F1:#F2:">)", "page2.htm", "x y", R"(<a href="page2.htm#x%20y">)"},
        // A refresh goes where the template says, never where a value says.
        {R"(<meta http-equiv=refresh content="0;url=F1:">)", "javascript:alert(1)", "",
         R"(<meta http-equiv=refresh content="0;url=javascript%3Aalert%281%29">)"},
        {R"(<meta http-equiv=refresh content="0;url=F1:">)", "//evil.example/x", "",
         R"(<meta http-equiv=refresh content="0;url=%2F%2Fevil.example%2Fx">)"},
        {R"(<meta content="5; URL='F1:'" http-equiv="Refresh">)", "https://evil.example/", "",
         R"(<meta content="5; URL='https%3A%2F%2Fevil.example%2F'" http-equiv="Refresh">)"},
        {R"(<meta http-equiv="refresh" content="F1:">)", "0;url=javascript:alert(1)", "",
         R"(<meta http-equiv="refresh" content="">)"},
        {R"(<meta http-equiv="F1:" content="0;url=F2:">)", "refresh", "//evil.example/",
         R"(<meta http-equiv="refresh" content="0;url=%2F%2Fevil.example%2F">)"},
        {R"(<meta name="description" content="F1:">)", "0;url=x.htm", "", R"(<meta name="description" content="0;url=x.htm">)"},
        // So does a frame, and what else the page loads by itself.
        {R"(<iframe src="F1:"></iframe>)", "//evil.example/x", "", R"(<iframe src="%2F%2Fevil.example%2Fx"></iframe>)"},
        {R"(<IFRAME SRC="https://ex.com/F1:">)", "../admin?x=1", "", R"(<IFRAME SRC="https://ex.com/..%2Fadmin%3Fx%3D1">)"},
        {R"(<script src="F1:"></script>)", "https://evil.example/x.js", "",
         R"(<script src="https%3A%2F%2Fevil.example%2Fx.js"></script>)"},
        {R"(<iframe src="javascript:F1:">)", "alert(1)", "", R"(<iframe src="javascript:">)"},
        // A frame's own document is a page of its own, escaped once more.
        {R"(<iframe srcdoc="F1:">)", "<script>alert(1)</script>", "",
         R"(<iframe srcdoc="&amp;lt;script&amp;gt;alert(1)&amp;lt;/script&amp;gt;">)"},
        {R"(<iframe srcdoc="&lt;b&gt;F1:&lt;/b&gt;">)", "Tom & \"Jerry\"", "",
         R"(<iframe srcdoc="&lt;b&gt;Tom &amp;amp; &amp;quot;Jerry&amp;quot;&lt;/b&gt;">)"},
        {R"(<iframe srcdoc="&lt;a href=&quot;F1:&quot;&gt;x&lt;/a&gt;">)", "javascript:alert(1)", "",
         R"(<iframe srcdoc="&lt;a href=&quot;&quot;&gt;x&lt;/a&gt;">)"},
        {R"(<iframe srcdoc='&lt;meta http-equiv=refresh content="0;url=F1:"&gt;'>)", "//evil.example/", "",
         R"(<iframe srcdoc='&lt;meta http-equiv=refresh content=&quot;0;url=%2F%2Fevil.example%2F&quot;&gt;'>)"},
    };
    for (const auto &c : cases) {
        Page page;
        page.fields = {"", QString::fromUtf8(c.f1), QString::fromUtf8(c.f2)};
        EXPECT_EQ(engine::ExpandTemplate(QString::fromUtf8(c.templateText), "*.htm", page).toStdString(), c.written)
            << c.templateText << " with " << c.f1;
    }
}

// A link is judged as the browser reads it out of the written page: a
// character the writing drops (DEL, C1 controls, U+FFFE/U+FFFF) before or
// inside a scheme hides nothing, in any link a template can hold, an SVG
// animation of a link among them; an unquoted attribute takes its value,
// even an empty one, quoted. The pages are read back by an HTML5 parser.
TEST(Placeholders, NoRecordValueMakesALiveScriptLinkAsTheBrowserReadsThePage)
{
    // Each F1: place is a different link context, including SVG animate and set elements that
    // change href, plus unquoted attributes. F2: sits unquoted in an input's value.
    const QString page = QStringLiteral(
        "<html><body>"
        "<a href=\"F1:\">a</a><a href=F1:>b</a><img src=\"F1:\">"
        "<form action=\"F1:\"><button formaction=\"F1:\">go</button></form><form action=F1:></form>"
        "<svg><a xlink:href=\"F1:\"><text>t</text></a><a href=\"F1:\"><text>u</text>"
        "<animate attributeName=\"href\" values=\"page.htm;F1:\"/><set attributeName=\"href\" to=\"F1:\"/>"
        "<animate attributeName=\"xlink:href\" from=\"F1:\" to=\"page.htm\" by=\"F1:\"/></a></svg>"
        "<input value=F2: type=text></body></html>");
    // The number of links the parser is expected to report for each written page.
    constexpr int LinksInPage = 14;
    // These values hide a script or data scheme behind DEL, C1 controls, U+FFFE or U+FFFF placed
    // before or inside the scheme name, alongside the plain and whitespace-padded forms.
    const QString hostile[] = {
        QStringLiteral("java\x7Fscript:alert(1)"),
        QStringLiteral("\x7Fjavascript:alert(1)"),
        QStringLiteral("javascript\x7F:alert(1)"),
        QStringLiteral("java") + QChar(0x85) + QStringLiteral("script:alert(1)"),
        QChar(0x80) + QStringLiteral("javascript:alert(1)"),
        QStringLiteral("java") + QChar(0x9F) + QStringLiteral("script:alert(1)"),
        QStringLiteral("java") + QChar(0xFFFE) + QStringLiteral("script:alert(1)"),
        QChar(0xFFFF) + QStringLiteral("javascript:alert(1)"),
        QStringLiteral("vb\x7Fscript:msgbox(1)"),
        QStringLiteral("da") + QChar(0x90) + QStringLiteral("ta:text/html,<script>alert(1)</script>"),
        QStringLiteral("javascript:alert(1)"),
        QStringLiteral(" \t JaVa\nScRiPt:alert(1)"),
        QStringLiteral("data:text/html;base64,PHNjcmlwdD5hbGVydCgxKTwvc2NyaXB0Pg=="),
        QStringLiteral("vbscript:msgbox(1)"),
    };
    testsupport::TempDir dir;
    QStringList files;
    for (const QString &value : hostile) {
        Page values;
        values.fields = {"", value, ""};
        // Files are named page0.htm, page1.htm and so on, taking the count before the append, so
        // file i holds hostile[i].
        files << dir.file(QStringLiteral("page%1.htm").arg(files.size()));
        testsupport::WriteAll(files.back(), engine::ExpandTemplate(page, "*.htm", values).toUtf8());
    }
    // One JSON object is expected per file, with keys "links", "live" and "inputs", in file order.
    const QList<QJsonObject> parsed = ParsedPageLinks(files);
    ASSERT_EQ(parsed.size(), files.size()) << "html5lib (python3-html5lib) reads every page";
    for (qsizetype i = 0; i < parsed.size(); ++i) {
        const QJsonObject &links = parsed[i];
        EXPECT_EQ(links["links"].toInt(), LinksInPage) << hostile[i].toStdString();
        // "live" lists any link the parser would run as script; it must be empty for every hostile
        // value.
        EXPECT_TRUE(links["live"].toArray().isEmpty())
            << hostile[i].toStdString() << ": " << QJsonDocument(links["live"].toArray()).toJson().toStdString();
        // F2 is empty here, and the unquoted input value must still come out as an empty quoted
        // value.
        EXPECT_EQ(links["inputs"].toArray(), (QJsonArray{QJsonArray{"", "text"}}))
            << "the empty value stays the input's own";
    }

    // A web, mail or relative link of the record goes into every one of them.
    Page values;
    // A plain web link, which must pass through unchanged.
    values.fields = {"", "http://example.com/x?a=1", "v"};
    const QString written = engine::ExpandTemplate(page, "*.htm", values);
    // Twelve F1: places in the template each take the link, including the one after "page.htm;" in
    // the animate values list.
    EXPECT_EQ(written.count("http://example.com/x?a=1"), 12) << written.toStdString();
    EXPECT_TRUE(written.contains("<input value=\"v\" type=text>")) << written.toStdString();
}
