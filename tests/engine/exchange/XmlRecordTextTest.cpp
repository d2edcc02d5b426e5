// XML record text: escaping, the record's lines byte for byte, and the
// tolerant reader with its damaged inputs.

#include "engine/exchange/ImportValues.h"
#include "engine/exchange/XmlRecordText.h"
#include "platform/NumberFormat.h"
#include "platform/NumberReading.h"
#include "recordstore/ValuePacking.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

// Checks the exchange layer's XML record text both ways. XmlEscape and XmlUnescape must round-trip
// exactly. XmlRecordTextOf must write a record, and its FLOWPage section, as exact CR LF lines.
// XmlRecordReader hands out elements by name and reports damaged ones. ReadFlowLine is fed good,
// shifted, short and out-of-range label and picture lines. The last tests compare imported number
// texts with a reference built from NormalizeNumber, Val and GeneralNumber, in both the point and
// the comma locale, and cover the date, check-value, formula-guard and picture-name helpers.
TEST(XmlEscaping, EntitiesGoInOnceAndComeBackInOrder)
{
    // Each case is checked in both directions, so on these inputs escaping and unescaping must be
    // exact inverses of each other.
    struct Case {
        QString plain, escaped;
    } cases[] = {
        {"A & B", "A &amp; B"},
        {"say \"hi\"", "say &quot;hi&quot;"},
        {"<b>", "&lt;b&gt;"},
        {"&lt;", "&amp;lt;"}, // four plain characters stay four characters
        {"l'été, 100%\r\n", "l'été, 100%\r\n"},
    };
    // The last case shows that apostrophes, accented letters, percent signs and CR LF pass through
    // both functions unchanged.
    for (const Case &c : cases) {
        EXPECT_EQ(XmlEscape(c.plain), c.escaped) << c.plain.toStdString();
        EXPECT_EQ(XmlUnescape(c.escaped), c.plain) << c.escaped.toStdString();
    }
    // The escaped forms above are all lower case, but unescaping must match entity names whatever
    // their case.
    EXPECT_EQ(XmlUnescape("&QUOT;&Lt;&GT;&AMP;"), "\"<>&") << "entity names in any case";
}

TEST(XmlRecordTextWriter, ARecordOfTwoBoxesIsFiveLines)
{
    XmlRecord r;
    r.appName = "shop";
    r.recordNumber = 12;
    // Name is escaped here by the caller, so the writer is expected to put element text in as
    // given; the Notes value keeps its own CR LF inside the element.
    r.elements = {{"Name", XmlEscape("Smith & \"Sons\"")}, {"Notes", "one\r\ntwo"}};
    // Layout: a declaration line, a root tag named appName_Record_recordNumber, each element
    // indented by two spaces, and every line ending in CR LF.
    EXPECT_EQ(XmlRecordTextOf(r), "<?xml version=\"1.0\" ?>\r\n"
                                  "<shop_Record_12>\r\n"
                                  "  <Name>Smith &amp; &quot;Sons&quot;</Name>\r\n"
                                  "  <Notes>one\r\ntwo</Notes>\r\n"
                                  "</shop_Record_12>\r\n");
}

TEST(XmlRecordTextWriter, FlowSectionStandsBeforeTheRootEndInAnyLocale)
{
    // The German locale writes decimals with a comma, yet the flow lines must still use a point,
    // as 8.25 and 97.5 below show.
    testsupport::LocaleScope german(testsupport::German());
    XmlRecord r;
    r.appName = "a";
    r.recordNumber = 1;
    r.flowPage = true;
    // With flowPage set but no labels or pictures, the section is just an empty FLOWPage pair,
    // placed right before the closing root tag.
    EXPECT_TRUE(XmlRecordTextOf(r).endsWith("<FLOWPage>\r\n</FLOWPage>\r\n</a_Record_1>\r\n"));

    XmlFlowLabel label;
    label.caption = "Tom & Jerry";
    label.alignment = 2;
    label.fontSize = 8.25;
    label.bold = true;
    label.underline = true;
    label.foreColor = 255;
    label.left = 1440;
    label.top = 97.5;
    label.page = 3;
    r.labels = {label};
    r.pictures = {{4, 17, 1, 120, 240, 360, 480}};
    const QString text = XmlRecordTextOf(r);
    // Booleans are written as -1 for true and 0 for false: bold gives -1, italic 0, underline -1.
    // The caption is escaped, and each entry sits on its own indented line.
    EXPECT_TRUE(text.contains("\r\n  Label,Tom &amp; Jerry,2,8.25,-1,0,-1,255,1440,97.5,3\r\n"
                              "  Image,4,17,1,120,240,360,480\r\n</FLOWPage>"))
        << text.toStdString();
}

TEST(XmlRecordReaderTest, EachNameTakesTheNextElementOfThatName)
{
    // The lower-case city element sits between the two City elements.
    XmlRecordReader reader("  <City>Rome</City>\r\n  <city>x</city>\r\n  <City>Oslo</City>\r\n");
    QString v;
    ASSERT_EQ(reader.take("City", v), XmlRecordReader::Found::Taken);
    EXPECT_EQ(v, "Rome");
    ASSERT_EQ(reader.take("City", v), XmlRecordReader::Found::Taken);
    EXPECT_EQ(v, "Oslo");
    // Once both City elements are used, a third take reports Missing and leaves v at "Oslo".
    EXPECT_EQ(reader.take("City", v), XmlRecordReader::Found::Missing) << "a third one keeps its value";
    // The City lookups skipped the lower-case element, so it is still there to take.
    ASSERT_EQ(reader.take("city", v), XmlRecordReader::Found::Taken) << "names compare case included";
    EXPECT_EQ(v, "x");
}

TEST(XmlRecordReaderTest, DamagedElementsAndSections)
{
    QString v;
    // A is well formed, but B has no end tag, so it reads as Broken rather than Missing.
    XmlRecordReader open("<A>1</A><B>2");
    EXPECT_EQ(open.take("A", v), XmlRecordReader::Found::Taken);
    EXPECT_EQ(open.take("B", v), XmlRecordReader::Found::Broken) << "no end tag";
    XmlRecordReader backwards("</C><C>3");
    EXPECT_EQ(backwards.take("C", v), XmlRecordReader::Found::Broken) << "end tag before the start";

    // ok starts true, so the test shows flowSection clearing it.
    bool ok = true;
    XmlRecordReader none("<A>1</A>");
    // With no FLOWPage start tag, flowSection returns an empty optional.
    EXPECT_FALSE(none.flowSection(ok));
    XmlRecordReader empty("<FLOWPage></FLOWPage>");
    const auto lines = empty.flowSection(ok);
    ASSERT_TRUE(lines);
    EXPECT_TRUE(ok);
    // An empty section yields one empty line, not an empty list.
    EXPECT_EQ(*lines, QStringList{""});
    // A section without its end tag still yields lines, but ok is set to false.
    XmlRecordReader unended("<FLOWPage>\r\n  Label,x");
    EXPECT_TRUE(unended.flowSection(ok));
    EXPECT_FALSE(ok);
}

TEST(XmlFlowLines, LabelsAndPicturesReadWithWhatTheyCanHold)
{
    // Fields in order: kind, caption, alignment, font size, bold, italic, underline, fore colour,
    // left, top, page. The leading indent the writer adds is accepted.
    XmlFlowLine l = ReadFlowLine("  Label,Hi &amp; bye,1,8.25,-1,0,-1,255,1440,720,2");
    ASSERT_EQ(l.kind, XmlFlowLine::Label);
    EXPECT_TRUE(l.ok);
    EXPECT_EQ(l.label.caption, "Hi & bye");
    EXPECT_EQ(l.label.fontSize, 8.25);
    EXPECT_TRUE(l.label.bold && !l.label.italic && l.label.underline);
    EXPECT_EQ(l.label.left, 1440);
    EXPECT_EQ(l.label.page, 2);

    // A caption that held "," shifts the fields: text reads as 0, and a
    // position that lands in the page field above 255 stops there.
    l = ReadFlowLine("  Label,a,b,0,8.25,-1,0,-1,0,1440,720");
    // Traced: "b" lands in alignment and reads as 0, 0 becomes the font size, and so on until 1440
    // is top and 720 is the page, which fails the line.
    EXPECT_FALSE(l.ok);
    EXPECT_EQ(l.label.caption, "a");
    EXPECT_EQ(l.label.alignment, 0);
    // With 7 in the page field, the same shifted line is in range and reads as ok, even though its
    // values are misplaced.
    l = ReadFlowLine("  Label,a,b,0,8.25,-1,0,-1,0,1440,7");
    EXPECT_TRUE(l.ok);
    EXPECT_EQ(l.label.page, 7);

    EXPECT_FALSE(ReadFlowLine("  Label,a,0,8").ok) << "fewer than 11 fields";
    // Image lines hold seven numbers after the kind: picture number and recordRef first, then a
    // third field, then left, top, width and height.
    const XmlFlowLine p = ReadFlowLine("Image,4,17,1,120,240,360,480");
    ASSERT_EQ(p.kind, XmlFlowLine::Picture);
    EXPECT_TRUE(p.ok);
    EXPECT_EQ(p.picture.number, 4);
    EXPECT_EQ(p.picture.recordRef, 17);
    EXPECT_EQ(p.picture.height, 480);
    EXPECT_FALSE(ReadFlowLine("Image,x,17,1,120,240,360,480").ok) << "a picture number that is no number";
    EXPECT_FALSE(ReadFlowLine("Image,4,17,1,120,240,360").ok);
    EXPECT_EQ(ReadFlowLine("label,a,0,8,0,0,0,0,0,0,0").kind, XmlFlowLine::None) << "kinds compare case included";
}

// Sizes and positions become whole twips and font points in the record:
// a value beyond what the record keeps fails the line, so nothing out of
// range reaches the page.
TEST(XmlFlowLines, SizesAndPositionsBeyondWhatARecordKeepsFail)
{
    const struct {
        const char *line;
        bool ok;
    } cases[] = {
        {"Label,a,0,255,0,0,0,0,-2147483648,2147483647,0", true},
        {"Label,a,0,1e300,0,0,0,0,100,100,0", false},
        {"Label,a,0,256,0,0,0,0,100,100,0", false},
        {"Label,a,0,-1,0,0,0,0,100,100,0", false},
        {"Label,a,0,8,0,0,0,0,1e300,100,0", false},
        {"Label,a,0,8,0,0,0,0,100,-1e300,0", false},
        {"Label,a,0,8,0,0,0,0,2147483648,100,0", false},
        {"Image,4,17,1,2147483647,0,120,120", true},
        {"Image,4,17,1,1e300,0,120,120", false},
        {"Image,4,17,1,0,-3e9,120,120", false},
        {"Image,4,17,1,0,0,1e300,120", false},
        {"Image,4,17,1,0,0,120,1e39", false},
    };
    // Passing cases sit on the limits: a font size of 255, and positions of exactly the int
    // minimum and maximum. A font size of 256 or -1, or a position one past the int maximum,
    // fails.
    for (const auto &c : cases) {
        const XmlFlowLine read = ReadFlowLine(QString::fromLatin1(c.line));
        EXPECT_EQ(read.ok, c.ok) << c.line;
        // Even a failed line must leave every size and position within int magnitude, so a caller
        // never sees a value such as 1e300.
        for (double v : {read.label.fontSize, read.label.left, read.label.top, read.picture.left, read.picture.top,
                         read.picture.width, read.picture.height})
            EXPECT_LE(std::abs(v), 2147483648.0) << c.line;
    }
}

// A number field's imported text is the general form of the number read
// from the text, in the point's and the comma's locales, whether it is
// worked out from the digits or through the number.
TEST(ImportedValues, NumberTextsEqualTheGeneralFormOfTheirNumber)
{
    // Reference result: normalise the text with the separator, read it with Val, turn a non-finite
    // result into 0, and format it with GeneralNumber.
    const auto general = [](const QString &text, QChar separator) {
        QString normal = text;
        recordstore::NormalizeNumber(normal, separator);
        const double v = platform::Val(normal);
        return platform::GeneralNumber(std::isfinite(v) ? v : 0);
    };
    // The fixed texts cover signs, grouping, both separators, trailing junk, exponents and values
    // near the 15 and 16 digit precision edges.
    QStringList texts = {"0", "-0", "-0.000", "00012", "12.50", "1,234.50", "1.234,50", "'1'000", "0.0001", "0.00001",
                         "-0.00012", "123456789012345", "1234567890123456", "999999999999999.4", "99999999999999.95",
                         "0.123456789012345", "0.1234567890123456", "100000000000000000", "1e5", "12.", ".5", "-",
                         "--5", "5-", "1.2.3", "1,2,3", "+5", " 5", "12,5kg", "0,1", "3179.3"};
    // Fifteen and sixteen digits at every place of the point.
    std::uint64_t seed = 1;
    for (int k = 0; k < 2000; ++k) {
        // A linear congruential step gives the same pseudo-random texts on every run, so a failure
        // reproduces.
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        // Keeps between 1 and 17 leading digits of the shifted seed, since seed % 17 ranges from 0
        // to 16.
        QString digits = QString::number(seed >> 8).left(int(seed % 17) + 1);
        // at ranges from 0 to the digit count; at equal to the count means no point. For "12345",
        // an at of 0 gives ".12345", and 5 leaves it as is.
        const int at = int((seed >> 20) % quint64(digits.size() + 1));
        QString text = digits;
        if (at < digits.size())
            text.insert(at, u'.');
        if (seed & 1 << 12)
            text.prepend(u'-');
        // A prefix taken from "0.000" can add a second point to text that already has one, so some
        // texts also test malformed input.
        if (seed & 1 << 13)
            text.prepend(QStringLiteral("0.000").left(int(seed >> 30) % 6));
        texts << text;
    }
    for (const QString &text : texts)
        EXPECT_EQ(NumberFieldText(text, u'.'), general(text, u'.')) << text.toStdString();
    testsupport::LocaleScope german(testsupport::German());
    for (QString text : texts) {
        // Swaps point and comma through a placeholder, so "1,234.50" becomes "1.234,50" and keeps
        // its meaning in the comma locale.
        text.replace(u'.', u'#').replace(u',', u'.').replace(u'#', u',');
        EXPECT_EQ(NumberFieldText(text, u','), general(text, u',')) << text.toStdString();
    }
}

TEST(ImportedValues, NumbersDatesChecksAndGuards)
{
    {
        testsupport::LocaleScope german(testsupport::German());
        // The grouping point is dropped, the trailing zero goes, and the comma stays as the
        // decimal mark.
        EXPECT_EQ(NumberFieldText("1.234,50", u','), "1234,5");
        EXPECT_EQ(NumberFieldText("abc", u','), "0");
    }
    // Trailing unit letters are dropped and the leading minus is kept.
    EXPECT_EQ(NumberFieldText("-12.5kg", u'.'), "-12.5");
    // Empty or non-date text gives no serial, while "3/15/2024" gives one.
    EXPECT_FALSE(DateForField("").serial);
    EXPECT_FALSE(DateForField("tomorrow").serial);
    EXPECT_TRUE(DateForField("3/15/2024").serial);

    struct Check {
        QString text;
        int appearance;
        std::optional<int> value;
    } checks[] = {{"1", 1, 1}, {"3", 3, 3}, {"4", 3, 0}, {"-1", 1, std::nullopt}, {"300", 1, std::nullopt},
                  {"x", 1, 0},  {"2.5", 4, 2}, {"007", 9, 7}, {"255", 1, 255}, {"256", 1, std::nullopt},
                  {"0255", 1, 255}};
    // From the cases: negative values and values over 255 give nullopt, non-numbers give 0,
    // fractions are cut ("2.5" gives 2), leading zeros are accepted, and "4" with appearance 3
    // reads as 0.
    for (const Check &c : checks)
        EXPECT_EQ(CheckValueFromText(c.text, c.appearance), c.value) << c.text.toStdString();

    // A leading apostrophe is removed when an =, -, tab or CR follows it; before ordinary text, as
    // in "'quoted'", it is kept.
    EXPECT_EQ(WithoutFormulaGuard("'=1+2"), "=1+2");
    EXPECT_EQ(WithoutFormulaGuard("'-5"), "-5");
    EXPECT_EQ(WithoutFormulaGuard("'\t=1"), "\t=1");
    EXPECT_EQ(WithoutFormulaGuard("'\r=1"), "\r=1");
    EXPECT_EQ(WithoutFormulaGuard("'quoted'"), "'quoted'");
    // Only exactly eight digits are accepted; seven digits, letters, extensions and path parts are
    // refused.
    EXPECT_TRUE(IsStoredPictureName("00000012"));
    for (const char *bad : {"../x", "/etc/passwd", "0000001", "0000001a", "00000012.jpg"})
        EXPECT_FALSE(IsStoredPictureName(bad)) << bad;
}
