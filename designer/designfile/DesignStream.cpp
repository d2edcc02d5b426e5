/*
 * Gives picture files their plain names and carries them whole into the design stream and back out
 * again as embedded files.
 */
#include "designer/designfile/DesignStream.h"

#include "platform/Files.h"
#include "platform/RuntimeError.h"

namespace designer::designfile {

QString FCname(const QString &path)
{
    // The later of the two separators wins, so "a/b\c.jpg" gives "c.jpg"; with neither, the index
    // is -1 and mid(0) returns the whole path.
    const qsizetype last = qMax(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    return path.mid(last + 1);
}

void SBinary(definition::StreamWriter &stream, const QString &path, const ShowMessage &show)
{
    QByteArray bytes;
    try {
        bytes = platform::ReadFileWhole(path);
    } catch (const platform::RuntimeError &) {
        // A file that cannot be read is embedded empty rather than skipped.
        bytes.clear();
    }
    if (bytes.isEmpty() && show)
        show(DesignMessage{0, QStringLiteral("Correct Picture File ") + path + QStringLiteral(" Before Saving")});
    stream.embeddedFile(bytes, "picture file");
}

void LBinary(definition::StreamReader &stream, const QString &path)
{
    // The stream moves on before the write, so a failed write still leaves the reader past the
    // file.
    const QByteArray bytes = stream.embeddedFile("picture file");
    platform::WriteFileWhole(path, bytes, false, platform::Replaces::OwnFile); // into the working folder
}

} // namespace designer::designfile
