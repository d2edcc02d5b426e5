/*
 * Lists, finds and reads the designer's language files. LanguageFolders keeps the user's Languages
 * folder ahead of the program's, so listing, lookups and help files prefer the user's copy, and
 * edited files are written into the first folder. Both readers go through
 * ReadDesignerLanguageFile, which normalises line ends before the shared reader.
 * ReadLanguageAtStart replaces all 300 texts, while ReadLanguageOnSwitch replaces only those the
 * file holds. Both tell the user when a file is incomplete.
 */
#include "designer/shell/Languages.h"

#include "platform/Files.h"
#include "platform/MsgBox.h"
#include "platform/RuntimeError.h"

#include <QDir>
#include <QFileInfo>


namespace designer::shell {

definition::LanguageFile ReadDesignerLanguageFile(QByteArrayView bytes)
{
    QByteArray lines;
    // One extra byte per sixteen allows for inserted CRs. The array still grows if a file has more
    // bare LFs.
    lines.reserve(bytes.size() + bytes.size() / 16);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        // "a\nb\r\nc" becomes "a\r\nb\r\nc": only a bare LF gets a CR, including an LF that is the
        // first byte.
        if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r'))
            lines += '\r';
        lines += bytes[i];
    }
    return definition::ReadLanguageFile(lines);
}

std::optional<quint8> LanguageCodeFor(const QString &name, bool fromLanguageMenu)
{
    // Matches are exact and case-sensitive, so "russian" gives no code.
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
    // An empty folder name is skipped, so the list holds zero, one or two folders, with the user
    // folder first.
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
            // Only the lower-case ".txt" is removed, at every place it occurs in the name.
            file.replace(QLatin1String(".txt"), QString(), Qt::CaseSensitive);
            // A language present in both folders is listed once, at the user folder's position.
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
        // Every folder is tried for the exact spelling before any folder is tried ignoring case.
        // An exact file in the program folder therefore wins over a case variant in the user
        // folder.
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
    // An empty name, or one holding a slash or "..", gives an empty path without any lookup.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1String("..")))
        return {};
    return Find(name + QStringLiteral(".txt"));
}

QString LanguageFolders::HelpFile(const QString &name) const
{
    // A refused or missing name falls through to the English help file rather than to nothing.
    if (!name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1String(".."))) {
        const QString own = Find(name + QStringLiteral(".chm"));
        if (!own.isEmpty())
            return own;
    }
    const QString english = Find(QStringLiteral("English.chm"));
    if (!english.isEmpty())
        return english;
    // back() is the program folder when both folders were given. This path is returned even though
    // no such file was found.
    return m_folders.isEmpty() ? QString() : QDir(m_folders.back()).filePath(QStringLiteral("English.chm"));
}

QString LanguageFolders::UserFilePath(const QString &name) const
{
    // This is the user folder when one was given, otherwise the program folder.
    return m_folders.isEmpty() ? QString() : QDir(m_folders.front()).filePath(name + QStringLiteral(".txt"));
}

namespace {

// A language file that lacks lines or whose character set is no number is
// used as far as it goes, and the user is told.
void TellIfIncomplete(const definition::LanguageFile &read, const QString &path)
{
    if (read.complete())
        return;
    // The count is capped at 300 so a longer file does not report more texts than are used.
    platform::MsgBox(QStringLiteral("The language file %1 is damaged or incomplete: %2 of its %3 texts could be "
                                    "read%4. The texts it lacks are left empty or as they were.")
                         .arg(QDir::toNativeSeparators(path))
                         .arg(qMin<qsizetype>(read.Texts.size(), LangTextCount))
                         .arg(LangTextCount)
                         .arg(read.Charset ? QString() : QStringLiteral(", and its character set line is no number")),
                     platform::vbExclamation);
}

} // namespace

void ReadLanguageAtStart(LanguageState &state, const QString &path)
{
    definition::LanguageFile read;
    try {
        if (!path.isEmpty()) {
            // A read error is swallowed and read stays default, so every text becomes empty and
            // the character set 0. No message is shown in that case.
            read = ReadDesignerLanguageFile(platform::ReadFileWhole(path));
            TellIfIncomplete(read, path);
        }
    } catch (const platform::RuntimeError &) {
    }
    for (int n = 1; n <= LangTextCount; ++n)
        state.LangText[size_t(n)] = size_t(n) <= read.Texts.size() ? read.Texts[size_t(n - 1)] : QString();
    state.UiCharset = read.Charset.value_or(0);
}

QString ReadLanguageOnSwitch(LanguageState &state, const QString &path, const QString &fallbackFont)
{
    definition::LanguageFile read;
    try {
        // An empty path keeps every old text and the character set.
        if (path.isEmpty())
            return fallbackFont;
        read = ReadDesignerLanguageFile(platform::ReadFileWhole(path));
    } catch (const platform::RuntimeError &) {
        return fallbackFont;
    }
    TellIfIncomplete(read, path);
    // Each text the file holds replaces the same-numbered entry. Entries past the file's end keep
    // their old texts.
    for (size_t n = 0; n < read.Texts.size(); ++n)
        state.LangText[n + 1] = read.Texts[n];
    // A short file or a non-number character set line keeps the old character set and gives the
    // fallback font, even though the texts were already replaced.
    if (read.Texts.size() < size_t(LangTextCount) || !read.Charset)
        return fallbackFont;
    state.UiCharset = *read.Charset;
    if (!read.HasFontLine || read.FontName.isEmpty())
        return fallbackFont;
    return read.FontName;
}

} // namespace designer::shell
