#pragma once

#include <QByteArray>
#include <QString>

namespace designer::shell {

// The designer's settings file "Formacet.ini": fixed records, not a text
// file. Several running designers read and write it without locking; the
// last writer of a record wins.
//
//   offset           size   meaning
//   (r - 1) * 128    2      record r: text length n, unsigned 16-bit little-endian
//   (r - 1) * 128 + 2  n    the text, UTF-8 bytes (n at most 126)
//   ... to r * 128          filler, zero bytes when this program writes them
//
//   record 1 to 5   the recent designs, record 1 the newest; empty: free
//   record 6        the interface language's name
//
// A record past the end of the file, or cut short by it, reads as far as the
// file holds it; a stored length over 126 reads as 126, so a damaged record
// never reaches into the next one.
namespace settingsfile {

constexpr int RecordSize = 128;
constexpr int MaxTextBytes = RecordSize - 2;
constexpr int RecentCount = 5;
constexpr int LanguageRecord = 6;
// A new file: five empty records.
constexpr int NewFileSize = RecentCount * RecordSize;

// Record r (from 1) of the file's bytes.
QString ReadRecord(const QByteArray &file, int record);
// The file's bytes with record r replaced by text; false (and nothing
// changed) when the text does not fit a record.
bool WriteRecord(QByteArray &file, int record, const QString &text);
QByteArray NewFile();

} // namespace settingsfile

// The settings file at one path.
class SettingsFile {
public:
    explicit SettingsFile(QString path) : m_path(std::move(path)) {}

    const QString &path() const { return m_path; }
    bool exists() const;
    // Makes the file with five empty records when it is missing.
    void createIfMissing() const;
    // Record r; empty when the file or the record is missing.
    QString read(int record) const;
    // Rewrites the file with record r set; false when the text does not fit
    // or the file cannot be written.
    bool write(int record, const QString &text) const;

private:
    QString m_path;
};

} // namespace designer::shell
