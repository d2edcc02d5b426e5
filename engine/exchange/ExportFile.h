#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace engine {

// An export's output file. The bytes go to a temporary file beside the
// target, in large blocks, and commit() renames it over the target, so an
// export that fails leaves no partial file and an older file of the same
// name whole. Failures throw RuntimeError: a file that cannot be made or
// renamed gives 75 (76 when its folder is missing, 61 when the disk is
// full), a failed write the number of its cause (61 for a full disk); once
// a write has failed, every later write and the commit fail the same way.
class ExportFile {
public:
    ExportFile() = default;
    // An uncommitted file is discarded.
    ~ExportFile();
    ExportFile(const ExportFile &) = delete;
    ExportFile &operator=(const ExportFile &) = delete;

    // Text is written in bytes of the code page, as records hold it, and
    // goes to the file in the encoding of files exchanged with other
    // programs; Bytes go as they are.
    enum class Content { Bytes, Text };
    void open(const QString &path, Content content = Content::Bytes);
    void write(QByteArrayView bytes);
    void commit();
    // Removes the temporary file; the target stays as it was.
    void discard();

    bool isOpen() const { return m_fd >= 0; }
    QString path() const { return m_path; }

private:
    void flush();
    void writeBuffer();

    int m_fd = -1;
    Content m_content = Content::Bytes;
    QString m_path;
    QByteArray m_tempName;
    QByteArray m_buffer;
    qint64 m_written = 0;
    int m_error = 0; // a write failed: the file is incomplete for good
    QString m_errorDetail;
};

// For tests: every export file's writes fail with errno err once more than
// bytes bytes have been written to it; err 0 ends the fault.
void FailExportWritesAfter(qint64 bytes, int err);

} // namespace engine
