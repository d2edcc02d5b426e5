#pragma once

#include "platform/ExchangeText.h"
#include "platform/Files.h"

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
    // Text is written in bytes of the code page, as records hold it, and
    // goes to the file in the encoding of files exchanged with other
    // programs; Bytes go as they are.
    enum class Content { Bytes, Text };
    void open(const QString &path, Content content = Content::Bytes)
    {
        m_content = content;
        m_file.open(path);
    }
    void write(QByteArrayView bytes)
    {
        if (m_content == Content::Bytes) {
            m_file.write(bytes);
            return;
        }
        m_text.resize(0); // keeps its room for the next piece
        platform::AppendExchangeBytes(m_text, bytes);
        m_file.write(m_text);
    }
    void commit() { m_file.commit(); }
    // Removes the temporary file; the target stays as it was.
    void discard() { m_file.discard(); }

    bool isOpen() const { return m_file.isOpen(); }
    QString path() const { return m_file.path(); }

private:
    platform::ReplacingFile m_file;
    Content m_content = Content::Bytes;
    QByteArray m_text;
};

// For tests: every export file's writes fail with errno err once more than
// bytes bytes have been written to it; err 0 ends the fault.
inline void FailExportWritesAfter(qint64 bytes, int err)
{
    platform::FailReplacingWritesAfter(bytes, err);
}

} // namespace engine
