/*
 * Reads and writes the settings file's fixed 128-byte records. The settingsfile functions work on
 * the file's bytes in memory, and SettingsFile wraps them with whole-file reads and writes at its
 * path. A write reads the file when there is one, replaces one record in that copy and writes the
 * whole copy back. A platform failure reads as an empty text or writes as false.
 */
#include "designer/shell/SettingsFile.h"

#include "platform/Files.h"
#include "platform/RuntimeError.h"

#include <QFileInfo>

namespace designer::shell {

namespace settingsfile {

QString ReadRecord(const QByteArray &file, int record)
{
    if (record < 1)
        return {};
    // Record 3 starts at byte 256. Both length bytes must lie inside the file, or the record reads
    // as empty.
    const qsizetype at = qsizetype(record - 1) * RecordSize;
    if (at + 2 > file.size())
        return {};
    const auto low = quint8(file[at]);
    const auto high = quint8(file[at + 1]);
    // The length is little-endian: bytes 0x05, 0x01 give 261, which is cut to 126. It is then cut
    // again to what the file still holds after the length bytes.
    qsizetype length = std::min<qsizetype>(low | (high << 8), MaxTextBytes);
    length = std::min(length, file.size() - at - 2);
    return QString::fromUtf8(file.constData() + at + 2, length);
}

bool WriteRecord(QByteArray &file, int record, const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    if (record < 1 || bytes.size() > MaxTextBytes)
        return false;
    const qsizetype at = qsizetype(record - 1) * RecordSize;
    // A record past the end grows the file with zero bytes up to that record's end. Writing record
    // 6 into a new 640-byte file makes it 768 bytes.
    if (file.size() < at + RecordSize)
        file.append(at + RecordSize - file.size(), '\0');
    char *r = file.data() + at;
    r[0] = char(bytes.size() & 0xFF);
    r[1] = char(bytes.size() >> 8);
    std::copy(bytes.begin(), bytes.end(), r + 2);
    // Zeroes the rest of the record, so a shorter text leaves none of the old text's bytes behind.
    std::fill(r + 2 + bytes.size(), r + RecordSize, '\0');
    return true;
}

QByteArray NewFile()
{
    return QByteArray(NewFileSize, '\0');
}

} // namespace settingsfile

bool SettingsFile::exists() const
{
    return QFileInfo::exists(m_path);
}

void SettingsFile::createIfMissing() const
{
    // Another designer may make it at the same moment: never replace one.
    platform::WriteNewFileWhole(m_path, settingsfile::NewFile());
}

QString SettingsFile::read(int record) const
{
    try {
        return settingsfile::ReadRecord(platform::ReadFileWhole(m_path), record);
    } catch (const platform::RuntimeError &) {
        return {};
    }
}

bool SettingsFile::write(int record, const QString &text) const
{
    try {
        QByteArray file;
        // A missing file starts from no bytes. WriteRecord pads it with zeros, so the records
        // before the written one read as empty.
        if (exists())
            file = platform::ReadFileWhole(m_path);
        if (!settingsfile::WriteRecord(file, record, text))
            return false;
        platform::WriteFileWhole(m_path, file, false, platform::Replaces::OwnFile);
        return true;
    } catch (const platform::RuntimeError &) {
        return false;
    }
}

} // namespace designer::shell
