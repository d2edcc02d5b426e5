#pragma once

#include <QByteArray>
#include <QImage>

namespace platform {

// Codes a picture as a single-frame GIF (89a) over giflib, which Qt can read
// but not write. A picture of more than 256 colours is reduced to a palette
// first; fully transparent pixels share one transparent palette entry.
// Empty for a null picture or when the coding fails.
QByteArray EncodeGif(const QImage &image);

} // namespace platform
