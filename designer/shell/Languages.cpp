#include "designer/shell/Languages.h"

#include "platform/Codec.h"
#include "platform/Files.h"
#include "platform/NumberReading.h"
#include "platform/Rounding.h"
#include "platform/RuntimeError.h"

#include <QDir>
#include <QFileInfo>

#include <limits>

namespace designer::shell {

namespace {

constexpr int CharsetLine = 301;
constexpr int FontLine = 302;

std::vector<QByteArrayView> SplitLines(QByteArrayView bytes)
{
    std::vector<QByteArrayView> lines;
    qsizetype start = 0;
    const qsizetype size = bytes.size();
    while (start < size && int(lines.size()) < FontLine) {
        qsizetype end = start;
        while (end < size && bytes[end] != '\r' && bytes[end] != '\n')
            ++end;
        lines.push_back(bytes.sliced(start, end - start));
        if (end < size && bytes[end] == '\r' && end + 1 < size && bytes[end + 1] == '\n')
            ++end;
        start = end + 1;
    }
    return lines;
}

std::optional<qint16> CharsetNumber(QByteArrayView line)
{
    const std::optional<double> value =
        platform::ParsePointNumber(QString::fromLatin1(line.toByteArray().trimmed()));
    if (!value)
        return std::nullopt;
    const double rounded = platform::RoundHalfEven(*value);
    if (rounded < std::numeric_limits<qint16>::min() || rounded > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return qint16(rounded);
}

} // namespace

LanguageLines ReadLanguageLines(QByteArrayView bytes)
{
    const std::vector<QByteArrayView> lines = SplitLines(bytes);
    LanguageLines read;
    if (lines.size() >= size_t(CharsetLine))
        read.Charset = CharsetNumber(lines[CharsetLine - 1]);
    const platform::CodePage page = platform::CodePageForCharset(read.Charset.value_or(0));
    const size_t texts = std::min(lines.size(), size_t(LangTextCount));
    read.Texts.reserve(texts);
    for (size_t n = 0; n < texts; ++n)
        read.Texts.push_back(platform::FromCodePage(lines[n], page));
    if (lines.size() >= size_t(FontLine))
        read.FontName = platform::FromCodePage(lines[FontLine - 1], page);
    return read;
}

QByteArray WriteLanguageLines(const std::array<QString, LangTextCount + 1> &texts, int charset,
                              const QString &fontName)
{
    const platform::CodePage page = platform::CodePageForCharset(charset);
    QByteArray bytes;
    for (int n = 1; n <= LangTextCount; ++n)
        bytes += platform::ToCodePage(texts[size_t(n)], page) + "\r\n";
    bytes += " " + QByteArray::number(charset) + " \r\n";
    bytes += platform::ToCodePage(fontName, page) + "\r\n";
    return bytes;
}

std::optional<quint8> LanguageCodeFor(const QString &name, bool fromLanguageMenu)
{
    if (name == QLatin1String("Russian"))
        return 6;
    if (name == QLatin1String("Swedish"))
        return 5;
    if (name == QLatin1String("Dutch"))
        return 2;
    if (fromLanguageMenu && name == QLatin1String("Spanish (Standard)"))
        return 7;
    return std::nullopt;
}

LanguageFolders::LanguageFolders(QString userFolder, QString programFolder)
{
    for (const QString &folder : {userFolder, programFolder})
        if (!folder.isEmpty())
            m_folders << QDir(folder).filePath(QStringLiteral("Languages"));
}

QStringList LanguageFolders::List() const
{
    QStringList names;
    for (const QString &folder : m_folders) {
        const QStringList files =
            QDir(folder).entryList({QStringLiteral("*.txt")}, QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase);
        for (QString file : files) {
            file.replace(QLatin1String(".txt"), QString(), Qt::CaseSensitive);
            if (!names.contains(file))
                names << file;
        }
    }
    return names;
}

QString LanguageFolders::Find(const QString &fileName) const
{
    for (const QString &folder : m_folders) {
        const QDir dir(folder);
        if (QFileInfo::exists(dir.filePath(fileName)))
            return dir.filePath(fileName);
    }
    for (const QString &folder : m_folders) {
        const QDir dir(folder);
        for (const QString &file : dir.entryList(QDir::Files))
            if (file.compare(fileName, Qt::CaseInsensitive) == 0)
                return dir.filePath(file);
    }
    return {};
}

QString LanguageFolders::FilePath(const QString &name) const
{
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1String("..")))
        return {};
    return Find(name + QStringLiteral(".txt"));
}

QString LanguageFolders::HelpFile(const QString &name) const
{
    if (!name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1String(".."))) {
        const QString own = Find(name + QStringLiteral(".chm"));
        if (!own.isEmpty())
            return own;
    }
    const QString english = Find(QStringLiteral("English.chm"));
    if (!english.isEmpty())
        return english;
    return m_folders.isEmpty() ? QString() : QDir(m_folders.back()).filePath(QStringLiteral("English.chm"));
}

QString LanguageFolders::UserFilePath(const QString &name) const
{
    return m_folders.isEmpty() ? QString() : QDir(m_folders.front()).filePath(name + QStringLiteral(".txt"));
}

void ReadLanguageAtStart(LanguageState &state, const QString &path)
{
    LanguageLines read;
    try {
        if (!path.isEmpty())
            read = ReadLanguageLines(platform::ReadFileWhole(path));
    } catch (const platform::RuntimeError &) {
    }
    for (int n = 1; n <= LangTextCount; ++n)
        state.LangText[size_t(n)] = size_t(n) <= read.Texts.size() ? read.Texts[size_t(n - 1)] : QString();
    state.UiCharset = read.Charset.value_or(0);
}

QString ReadLanguageOnSwitch(LanguageState &state, const QString &path, const QString &fallbackFont)
{
    LanguageLines read;
    try {
        if (path.isEmpty())
            return fallbackFont;
        read = ReadLanguageLines(platform::ReadFileWhole(path));
    } catch (const platform::RuntimeError &) {
        return fallbackFont;
    }
    for (size_t n = 0; n < read.Texts.size(); ++n)
        state.LangText[n + 1] = read.Texts[n];
    if (read.Texts.size() < size_t(LangTextCount) || !read.Charset)
        return fallbackFont;
    state.UiCharset = *read.Charset;
    if (!read.FontName || read.FontName->isEmpty())
        return fallbackFont;
    return *read.FontName;
}

} // namespace designer::shell
