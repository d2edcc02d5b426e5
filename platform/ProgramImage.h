#pragma once

#include <QByteArrayView>
#include <QtGlobal>

namespace platform {

// The length of the executable image at the start of bytes: the end of its
// furthest header table, section or segment. 0 when bytes do not start
// with a 64-bit little-endian executable header. Data appended to a
// program file lies beyond this length.
qint64 ExecutableImageLength(QByteArrayView bytes);

} // namespace platform
