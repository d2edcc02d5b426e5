/*
 * Checks the web export's text helpers: HTML escaping, colour numbers as #RRGGBB, the
 * window-centring script, number text that ignores the locale, and charset names.
 */
#include "engine/webexport/WebText.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

using namespace webexport;

TEST(WebText, EscapeReplacesSpecialCharactersAndOnlyCrLfPairs)
{
    // Only &, ", < and > are replaced, including the & of an existing entity. Only CR followed by
    // LF becomes <br>; LF followed by CR stays. Apostrophes and é pass through.
    const struct {
        QString in, out;
    } cases[] = {
        {"&amp;", "&amp;amp;"},
        {"a\"b<c>d", "a&quot;b&lt;c&gt;d"},
        {"a\r\nb", "a<br>b"},
        {"a\n\rb", "a\n\rb"},
        {"it's \u00e9", "it's \u00e9"},
        {"", ""},
        {"</Textarea><script>alert(1)</script>", "&lt;/Textarea&gt;&lt;script&gt;alert(1)&lt;/script&gt;"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(HtmlEscape(c.in), c.out) << c.in.toStdString();
}

TEST(WebText, ColourIsRedGreenBlueAndSystemColoursBecomeWhite)
{
    // The low byte is red, then green, then blue. 4096 is 0x1000, giving green 0x10; 1048576 is
    // 0x100000, giving blue 0x10. 16777216 is 0x1000000, which has nothing in its low 24 bits and
    // so gives #000000.
    const struct {
        platform::ColorNumber in;
        const char *out;
    } cases[] = {{1, "#010000"},       {4096, "#001000"},       {1048576, "#000010"}, {16777215, "#FFFFFF"},
                 {16777216, "#000000"}, {255, "#FF0000"},       {0, "#000000"}};
    for (const auto &c : cases) {
        platform::ColorNumber v = c.in;
        EXPECT_EQ(HtmlColour(v), c.out) << c.in;
        // HtmlColour takes its argument by reference and leaves an ordinary colour as it was.
        EXPECT_EQ(v, c.in);
    }
    platform::ColorNumber system = platform::SystemColor(5);
    // A system colour comes out as #FFFFFF and is also replaced in the caller's variable.
    EXPECT_EQ(HtmlColour(system), "#FFFFFF");
    EXPECT_EQ(system, 16777215u) << "the caller's variable holds white afterwards";
}

TEST(WebText, CentringScriptHasItsLinesAndTheWidth)
{
    for (const qint16 width : {qint16(0), qint16(-15), qint16(600)}) {
        const QString script = WriteCentringScript(width);
        ASSERT_TRUE(script.endsWith("</Script>\r\n"));
        const QStringList lines = script.chopped(2).split("\r\n");
        ASSERT_EQ(lines.size(), 28);
        EXPECT_EQ(lines[0], "<Script Language=\"JavaScript\">");
        EXPECT_EQ(lines[7], QString("   return Math.max( 0, Math.floor( window_width - %1) / 2 ).toString();").arg(width));
        EXPECT_EQ(lines[10], "function DoReposition() ");
        EXPECT_EQ(lines[23], "");
        EXPECT_EQ(lines[27], "</Script>");
    }
}

TEST(WebText, NumbersUseAPointInEveryLocale)
{
    // Under a German locale the text still uses a point. Single keeps up to seven significant
    // digits (10*20/15 gives 13.33333), and Double keeps fifteen.
    testsupport::LocaleScope german(testsupport::German());
    EXPECT_EQ(Single(23.5), "23.5");
    EXPECT_EQ(Single(10.0 * 20 / 15), "13.33333");
    EXPECT_EQ(Double(300.0 + 1.0 / 3), "300.333333333333");
    EXPECT_EQ(Single(-4), "-4");
    EXPECT_EQ(Single(130), "130");
}

TEST(WebText, CharsetNames)
{
    // Charsets 0 and 163 have no name and give empty text.
    EXPECT_EQ(CharsetName(0), "");
    EXPECT_EQ(CharsetName(204), "Windows-1251");
    EXPECT_EQ(CharsetName(128), "shift_jis");
    EXPECT_EQ(CharsetName(163), "");
}
