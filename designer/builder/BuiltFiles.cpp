/*
 * Records which files a build left beside the program and, at the next build, tells which of them
 * are still those very files. RecordBuiltFiles writes one line per plain file, with its device,
 * inode, size and write time, or removes the record when none stands. FilesAsBuilt reads the
 * record back through ReadRecord and compares each asked name with the identity its file has now.
 * Both find the record by BuiltFilesPath.
 */
#include "designer/builder/BuiltFiles.h"

#include "platform/Files.h"
#include "platform/RuntimeError.h"

#include <QDir>
#include <QFile>
#include <QHash>

#include <optional>

namespace designer {

namespace {

const QByteArray FirstLine = QByteArrayLiteral("Formacet built files 1");
constexpr qint64 LongestRecord = 64 * 1024;

QString FolderWithSlash(const QString &folder)
{
    // FileInFolder is given the folder with a trailing slash: "out" becomes "out/", while "out/"
    // stays as it is.
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

// The record's files by name; nothing for a record that does not read.
QHash<QString, platform::FileIdentity> ReadRecord(const QString &folder, const QString &name)
{
    QHash<QString, platform::FileIdentity> files;
    const std::optional<QByteArray> bytes = platform::ReadOwnFile(BuiltFilesPath(folder, name), LongestRecord);
    if (!bytes)
        return files;
    // The final LF leaves an empty last element, which the field count below skips.
    const QList<QByteArray> lines = bytes->split('\n');
    if (lines.isEmpty() || lines.first() != FirstLine)
        return files;
    for (qsizetype k = 1; k < lines.size(); ++k) {
        const QList<QByteArray> fields = lines[k].split('\t');
        // A line without exactly five fields is skipped rather than ending the read.
        if (fields.size() != 5)
            continue;
        bool ok[4] = {};
        const platform::FileIdentity identity{fields[1].toULongLong(&ok[0]), fields[2].toULongLong(&ok[1]),
                                              fields[3].toLongLong(&ok[2]), fields[4].toLongLong(&ok[3])};
        // A line whose numbers do not all parse is dropped; for a repeated name, insert keeps the
        // later line.
        if (ok[0] && ok[1] && ok[2] && ok[3])
            files.insert(QString::fromUtf8(fields[0]), identity);
    }
    return files;
}

// The identity of folder's file name when it is a plain file of the folder
// itself.
std::optional<platform::FileIdentity> PlainFileIdentity(const QString &folder, const QString &name)
{
    if (platform::FileInFolder(FolderWithSlash(folder), name) != platform::FolderFile::Plain)
        return std::nullopt;
    return platform::IdentityOf(QDir(folder).filePath(name));
}

} // namespace

QString BuiltFilesPath(const QString &folder, const QString &name)
{
    return QDir(folder).filePath(u'.' + name + QStringLiteral(".exe.built-files"));
}

QStringList FilesAsBuilt(const QString &folder, const QString &name, const QStringList &names)
{
    QStringList found;
    const QHash<QString, platform::FileIdentity> recorded = ReadRecord(folder, name);
    // An unreadable or empty record claims no file, so every named file stays.
    if (recorded.isEmpty())
        return found;
    for (const QString &file : names) {
        const auto at = recorded.constFind(file);
        // A missing file or a non-plain one, such as a link, has no identity and never matches.
        if (at != recorded.cend() && PlainFileIdentity(folder, file) == *at)
            found << file;
    }
    return found;
}

void RecordBuiltFiles(const QString &folder, const QString &name, const QStringList &files)
{
    QByteArray record = FirstLine + '\n';
    bool any = false;
    for (const QString &file : files) {
        const std::optional<platform::FileIdentity> identity = PlainFileIdentity(folder, file);
        if (!identity)
            continue;
        any = true;
        record += file.toUtf8() + '\t' + QByteArray::number(identity->device) + '\t' +
                  QByteArray::number(identity->inode) + '\t' + QByteArray::number(identity->size) + '\t' +
                  QByteArray::number(identity->modifiedNs) + '\n';
    }
    const QString path = BuiltFilesPath(folder, name);
    // With nothing to list, the old record goes, so its entries cannot claim a file later.
    if (!any) {
        QFile::remove(path);
        return;
    }
    try {
        platform::WriteFileWhole(path, record, false, platform::Replaces::OwnFile);
    } catch (const platform::RuntimeError &) {
        // Without it the next build leaves these files as they are.
        QFile::remove(path);
    }
}

} // namespace designer
