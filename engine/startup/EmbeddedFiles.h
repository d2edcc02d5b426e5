#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace engine {

// A picture file the definition carries (a picture object's image, the tile
// background) is written beside the program only when no file of that name
// is there; an existing file is used as it is. A folder that cannot be
// written to keeps the program working: the picture is then shown from the
// definition's own bytes. The name never leaves the folder.
struct EmbeddedPicture {
    QString Path;   // folder + the file's name made safe
    QImage Picture; // null when neither the file nor the bytes hold a picture
    bool Written = false;
};

EmbeddedPicture PlaceEmbeddedPicture(const QString &folder, const QString &name, const QByteArray &bytes);

} // namespace engine
