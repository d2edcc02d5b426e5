#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>

namespace platform {

// Codes a picture as a single-frame GIF (89a) over giflib, which Qt can read
// but not write. A picture of more than 256 colours is reduced to a palette
// first; fully transparent pixels share one transparent palette entry.
// Empty for a null picture or when the coding fails.
QByteArray EncodeGif(const QImage &image);

// Codes a picture given as palette indexes, one byte a pixel row by row,
// with exactly the given palette (a power of two entries, 2 to 256) and
// transparent entry (-1 for none), the frame restoring to the background.
// The same input always gives the same bytes. Empty when the coding fails.
QByteArray EncodeIndexedGif(int width, int height, const QList<QRgb> &palette, int transparent,
                            const QByteArray &indexes);

} // namespace platform
