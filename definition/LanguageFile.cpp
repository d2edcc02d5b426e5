#include "definition/LanguageFile.h"

#include "platform/Codec.h"
#include "platform/Files.h"

#include <charconv>

namespace definition {

namespace {

constexpr int CharsetLine = 301;
constexpr int FontLine = 302;

// The file's lines as bytes, up to the font line.
std::vector<QByteArrayView> SplitLines(QByteArrayView bytes)
{
    std::vector<QByteArrayView> lines;
    qsizetype start = 0;
    // Splitting stops once 302 lines are taken, so later bytes are never scanned. For example,
    // "a\r\nb\rc\n" gives "a", "b" and "c\n". A trailing CR ends the loop without adding an empty
    // line.
    while (start < bytes.size() && int(lines.size()) < FontLine) {
        qsizetype end = bytes.indexOf('\r', start);
        if (end < 0) {
            lines.push_back(bytes.sliced(start));
            break;
        }
        lines.push_back(bytes.sliced(start, end - start));
        start = end + 1;
        // An LF is skipped only when it directly follows the CR.
        if (start < bytes.size() && bytes[start] == '\n')
            ++start;
    }
    return lines;
}

std::optional<qint16> CharsetNumber(QByteArrayView line)
{
    const QByteArray trimmed = line.toByteArray().trimmed();
    qint16 number = 0;
    const char *end = trimmed.constData() + trimmed.size();
    const auto [at, error] = std::from_chars(trimmed.constData(), end, number);
    // The whole trimmed line must be one number in qint16 range: " 238 " gives 238, while "12a",
    // "40000" or a blank line give nothing.
    if (trimmed.isEmpty() || error != std::errc() || at != end)
        return std::nullopt;
    return number;
}

// Which language text each application text takes: entries first to last
// of a table take texts from, from + 1 and so on.
struct Run {
    int first;
    int last;
    int from;
};

// Example: run {43, 58, 198} gives message 43 text 198 and message 58 text 213.
constexpr Run MessageRuns[] = {
    {0, 0, 80}, {1, 36, 81}, {37, 37, 35}, {38, 41, 117}, {42, 42, 43}, {43, 58, 198}, {59, 59, 78},
};

constexpr Run CaptionRuns[] = {
    {0, 0, 137},   {1, 1, 4},     {2, 2, 132},   {3, 10, 139},  {11, 11, 51},  {12, 12, 9},   {13, 13, 147},
    {14, 14, 52},  {15, 15, 148}, {16, 16, 4},   {17, 17, 46},  {18, 24, 150}, {25, 25, 146}, {26, 26, 157},
    {27, 27, 158}, {28, 28, 163}, {29, 32, 159}, {33, 33, 164}, {34, 34, 165}, {35, 35, 6},   {36, 36, 166},
    {37, 37, 167}, {38, 38, 18},  {39, 39, 168}, {40, 40, 60},  {41, 41, 59},  {42, 42, 171}, {43, 43, 172},
    {44, 44, 136}, {45, 50, 174}, {51, 51, 271}, {52, 52, 272}, {54, 57, 281}, {58, 58, 299}, {59, 65, 292},
    {66, 66, 63},  {67, 67, 215}, {68, 68, 274}, {69, 69, 276}, {70, 70, 170}, {71, 71, 173},
};

constexpr int StatisticsFrom = 218;
constexpr int TextsPresentMarker = 80;

void Fill(const LanguageFile &language, std::span<const Run> runs, std::span<QString> table)
{
    for (const Run &run : runs)
        for (int entry = run.first; entry <= run.last; ++entry)
            table[size_t(entry)] = language.text(run.from + entry - run.first);
}

} // namespace

QString LanguageFile::text(int n) const
{
    // Texts[0] holds text 1, so n runs from 1. Zero, a negative n or one past the file's last text
    // gives an empty string.
    return n >= 1 && size_t(n) <= Texts.size() ? Texts[size_t(n - 1)] : QString();
}

bool LanguageFile::complete() const
{
    return int(Texts.size()) == TextCount && Charset.has_value() && HasFontLine;
}

LanguageFile ReadLanguageFile(QByteArrayView bytes)
{
    const std::vector<QByteArrayView> lines = SplitLines(bytes);
    LanguageFile language;
    if (int(lines.size()) >= CharsetLine)
        language.Charset = CharsetNumber(lines[CharsetLine - 1]);
    const platform::CodePage page = platform::CodePageForCharset(language.Charset.value_or(0));
    const size_t texts = std::min(lines.size(), size_t(LanguageFile::TextCount));
    language.Texts.reserve(texts);
    for (size_t n = 0; n < texts; ++n)
        language.Texts.push_back(platform::FromCodePage(lines[n], page));
    if (int(lines.size()) >= FontLine) {
        language.FontName = platform::FromCodePage(lines[FontLine - 1], page);
        language.HasFontLine = true;
    }
    return language;
}

LanguageFile LoadLanguageFile(const QString &path)
{
    return ReadLanguageFile(platform::ReadFileWhole(path));
}

bool FillApplicationTexts(const LanguageFile &language, std::span<QString> messages, std::span<QString> captions,
                          std::span<QString> statistics)
{
    // Text 80 is also empty when the file has fewer than 80 lines, so a short file changes
    // nothing.
    if (language.text(TextsPresentMarker).isEmpty())
        return false;
    Fill(language, MessageRuns, messages);
    Fill(language, CaptionRuns, captions);
    // Statistics entries 0 to 6 take texts 218 to 224.
    for (size_t n = 0; n < 7; ++n)
        statistics[n] = language.text(StatisticsFrom + int(n));
    return true;
}

} // namespace definition
