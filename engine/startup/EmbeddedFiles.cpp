/*
 * Writes a picture carried in the definition beside the program only when no file of that name
 * exists, then loads it from that file. Where the write fails, the picture is decoded from the
 * given bytes instead.
 */
#include "engine/startup/EmbeddedFiles.h"

#include "platform/Files.h"
#include "platform/RuntimeError.h"
#include "platform/Settings.h"

#include <QFileInfo>

namespace engine {

EmbeddedPicture PlaceEmbeddedPicture(const QString &folder, const QString &name, const QByteArray &bytes)
{
    EmbeddedPicture placed;
    placed.Path = folder + platform::SafeFileName(name);
    bool onDisk = QFileInfo::exists(placed.Path);
    if (!onDisk) {
        try {
            placed.Written = platform::WriteNewFileWhole(placed.Path, bytes);
            onDisk = true; // written now, or by another copy meanwhile
        } catch (const platform::RuntimeError &) {
            onDisk = false;
        }
    }
    if (onDisk)
        placed.Picture = QImage(placed.Path);
    else
        placed.Picture = QImage::fromData(bytes);
    return placed;
}

} // namespace engine
