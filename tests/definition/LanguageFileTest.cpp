// Language files: their lines, character set and font, the texts they give
// a generated application, and the English file that ships.

#include "definition/AppDefinition.h"
#include "definition/LanguageFile.h"

#include <gtest/gtest.h>

#include <array>

using namespace definition;

namespace {

// A file of the given texts (text n on line n), then the character set
// and font lines as given.
QByteArray FileOf(const std::vector<QByteArray> &texts, const QByteArray &charset = " 0 ",
                  const QByteArray &font = "Arial")
{
    // Every text line ends with CRLF, and the charset and font lines follow. The default charset
    // keeps its spaces so the reader's trimming is exercised.
    QByteArray bytes;
    for (const QByteArray &t : texts)
        bytes += t + "\r\n";
    return bytes + charset + "\r\n" + font + "\r\n";
}

// Texts "T1" to "T300".
std::vector<QByteArray> NumberedTexts()
{
    // Index i holds "T" followed by i + 1, so texts[k] is text k + 1. That is why texts[1] below
    // is text 2.
    std::vector<QByteArray> texts;
    for (int n = 1; n <= 300; ++n)
        texts.push_back("T" + QByteArray::number(n));
    return texts;
}

} // namespace

TEST(LanguageFile, LinesEndWithCrLfOrCrAloneAndTheTailGivesCharsetAndFont)
{
    std::vector<QByteArray> texts = NumberedTexts();
    texts[1] = "";          // an empty line is an empty text
    texts[2] = "one\ntwo";  // a lone LF belongs to its line
    // The line after the font is there to show that lines past the font are not read.
    QByteArray bytes = FileOf(texts, " 204 ", "Tahoma") + "ignored\r\n";
    // Only T4's line loses its LF, so just one text tests a CR ending alone.
    bytes.replace("T4\r\n", "T4\r"); // a CR alone ends a line
    const LanguageFile f = ReadLanguageFile(bytes);
    EXPECT_TRUE(f.complete());
    ASSERT_EQ(f.Texts.size(), 300u);
    EXPECT_EQ(f.text(1), "T1");
    EXPECT_EQ(f.text(2), "");
    EXPECT_EQ(f.text(3), "one\ntwo");
    EXPECT_EQ(f.text(4), "T4");
    EXPECT_EQ(f.text(5), "T5");
    EXPECT_EQ(f.text(300), "T300");
    EXPECT_EQ(f.Charset, 204);
    EXPECT_EQ(f.FontName, "Tahoma");
}

TEST(LanguageFile, TheCharsetPicksTheCodePageOfTheTexts)
{
    std::vector<QByteArray> texts = NumberedTexts();
    texts[0] = "\xC4\xE0";  // Cyrillic in 1251, Latin in 1252
    // The same two bytes decode differently; only the charset line changes.
    EXPECT_EQ(ReadLanguageFile(FileOf(texts, "204")).text(1), QStringLiteral("\u0414\u0430"));
    EXPECT_EQ(ReadLanguageFile(FileOf(texts, "0")).text(1), QStringLiteral("\u00C4\u00E0"));
}

TEST(LanguageFile, ShortOrDamagedFilesSayWhatIsMissing)
{
    std::vector<QByteArray> texts = NumberedTexts();
    // Dropping ten texts also drops the charset and font lines, since this file is built without
    // FileOf.
    texts.resize(290);
    QByteArray shortFile;
    for (const QByteArray &t : texts)
        shortFile += t + "\r\n";
    const LanguageFile cut = ReadLanguageFile(shortFile);
    EXPECT_FALSE(cut.complete());
    EXPECT_EQ(cut.Texts.size(), 290u) << "texts past the end are missing, not empty";
    EXPECT_FALSE(cut.Charset.has_value());

    // A charset that is not a number leaves Charset empty and the file incomplete, but the font
    // line is still taken.
    const LanguageFile noNumber = ReadLanguageFile(FileOf(NumberedTexts(), "Cyrillic"));
    EXPECT_FALSE(noNumber.Charset.has_value());
    EXPECT_FALSE(noNumber.complete());
    EXPECT_EQ(noNumber.FontName, "Arial");

    EXPECT_TRUE(ReadLanguageFile("").Texts.empty());
    // 99999 is above 65535, the largest 16-bit value.
    EXPECT_FALSE(ReadLanguageFile(FileOf(NumberedTexts(), "99999")).Charset.has_value()) << "past 16 bits";
}

// The application's tables take the language's texts entry by entry.
TEST(LanguageFile, ApplicationTextsComeFromTheirNumberedTexts)
{
    const LanguageFile language = ReadLanguageFile(FileOf(NumberedTexts()));
    std::array<QString, MessageCount> messages;
    std::array<QString, 151> captions;
    // Entries 53 and 72 are set beforehand to show that FillApplicationTexts leaves them alone.
    captions[53] = "kept";
    captions[72] = "kept too";
    std::array<QString, StatisticsTextCount> statistics;
    ASSERT_TRUE(FillApplicationTexts(language, messages, captions, statistics));

    // Most messages are text entry + 80, so entry 21 is T101 and entry 36 is T116. Some entries
    // point elsewhere, such as 37, which is T35, and 59, which is T78.
    const std::pair<int, const char *> messageRows[] = {
        {0, "T80"}, {1, "T81"}, {21, "T101"}, {36, "T116"}, {37, "T35"}, {38, "T117"},
        {41, "T120"}, {42, "T43"}, {43, "T198"}, {58, "T213"}, {59, "T78"},
    };
    for (const auto &[entry, text] : messageRows)
        EXPECT_EQ(messages[size_t(entry)], text) << "message " << entry;
    const std::pair<int, const char *> captionRows[] = {
        {0, "T137"},  {1, "T4"},    {2, "T132"},  {3, "T139"},  {10, "T146"}, {11, "T51"},  {12, "T9"},
        {16, "T4"},   {17, "T46"},  {18, "T150"}, {24, "T156"}, {25, "T146"}, {28, "T163"}, {29, "T159"},
        {35, "T6"},   {40, "T60"},  {44, "T136"}, {45, "T174"}, {50, "T179"}, {52, "T272"}, {53, "kept"},
        {54, "T281"}, {58, "T299"}, {59, "T292"}, {65, "T298"}, {66, "T63"},  {67, "T215"}, {71, "T173"},
        {72, "kept too"},
    };
    for (const auto &[entry, text] : captionRows)
        EXPECT_EQ(captions[size_t(entry)], text) << "caption " << entry;
    EXPECT_EQ(statistics[0], "T218");
    EXPECT_EQ(statistics[6], "T224");

    std::vector<QByteArray> withoutMarker = NumberedTexts();
    // Index 79 is text 80, "T80", the text that message 0 takes. Emptying it makes the fill fail.
    withoutMarker[79] = "";
    std::array<QString, MessageCount> untouched;
    // The entry is set beforehand so the check below can show the failed fill wrote nothing.
    untouched[1] = "before";
    EXPECT_FALSE(FillApplicationTexts(ReadLanguageFile(FileOf(withoutMarker)), untouched, captions, statistics));
    EXPECT_EQ(untouched[1], "before") << "a language without text 80 changes nothing";
}

// The English file is whole, and gives every message, caption and
// statistics text that a generated application shows a real text.
TEST(LanguageFile, EnglishFileIsCompleteAndFillsEveryApplicationText)
{
    // Loads the file whose path the build passes in ENGLISH_LANGUAGE_FILE.
    const LanguageFile english = LoadLanguageFile(QStringLiteral(ENGLISH_LANGUAGE_FILE));
    ASSERT_TRUE(english.complete());
    EXPECT_EQ(english.Charset, 0);
    EXPECT_EQ(english.FontName, "Arial");
    // Texts are trimmed first, so a line of spaces alone counts as empty.
    for (int n = 1; n <= LanguageFile::TextCount; ++n)
        EXPECT_FALSE(english.text(n).trimmed().isEmpty()) << "text " << n;

    std::array<QString, MessageCount> messages;
    std::array<QString, CaptionCount> captions;
    std::array<QString, StatisticsTextCount> statistics;
    ASSERT_TRUE(FillApplicationTexts(english, messages, captions, statistics));
    EXPECT_EQ(messages[4], "The data file * does not exist. Create it?");
    EXPECT_TRUE(messages[21].endsWith(' ')) << "the error number follows it";
    EXPECT_TRUE(messages[45].contains('*')) << "the record number goes in";
    EXPECT_EQ(captions[16], "Cancel");
}

// The engine's windows as a user of a generated application sees them with
// the shipped English texts: each caption says what its control does.
TEST(LanguageFile, EnglishCaptionsOfTheEnginesWindows)
{
    const LanguageFile english = LoadLanguageFile(QStringLiteral(ENGLISH_LANGUAGE_FILE));
    std::array<QString, MessageCount> messages;
    std::array<QString, CaptionCount> captions;
    std::array<QString, StatisticsTextCount> statistics;
    ASSERT_TRUE(FillApplicationTexts(english, messages, captions, statistics));
    // Each row names a window control, the caption index it shows, and the English text expected
    // there.
    const struct {
        const char *window;
        int caption;
        const char *shown;
    } table[] = {
        {"find: label", 0, "Find what:"},           {"find: button", 2, "Find"},
        {"find: case", 3, "Match case"},            {"find: cancel", 1, "Cancel"},
        {"find: title", 43, "Search"},              {"replace: with", 51, "Replace with:"},
        {"replace: button", 52, "Replace"},         {"results: title", 7, "Search Results"},
        {"results: first column", 4, "Record"},     {"results: cancel", 16, "Cancel"},
        {"login: title", 8, "Password"},            {"login: prompt", 9, "Enter the password"},
        {"login: exit", 10, "E&xit"},               {"users: title", 28, "Users"},
        {"picture: folders", 12, "Folders:"},       {"picture: types", 13, "Files of type:"},
        {"picture: path", 14, "Path:"},             {"picture: clear", 15, "Clear"},
        {"picture: load", 17, "Load"},              {"picture: title", 18, "Insert Picture"},
        {"chart: title", 19, "Chart"},              {"report: title", 22, "Report"},
        {"report: print", 23, "&Print"},            {"report: print all", 24, "Print Report"},
        {"report: exit", 25, "E&xit"},              {"report: mail", 26, "Send Page by Mail"},
        {"progress", 27, "Please wait..."},         {"open: button", 35, "Open"},
        {"open: title", 36, "Open a Data File"},    {"export: title", 37, "Export Records"},
        {"export: button", 38, "Export"},           {"import: title", 39, "Import Records"},
        {"import: button", 40, "Import"},           {"create: button", 41, "Create"},
        {"create: title", 42, "Create a Data File"}, {"about: title", 44, "About"},
    };
    for (const auto &row : table)
        EXPECT_EQ(captions[std::size_t(row.caption)], QString::fromLatin1(row.shown)) << row.window;
    // Message 37 gives the report window's menu caption.
    EXPECT_EQ(messages[37], "&Options") << "the report window's menu";
}
