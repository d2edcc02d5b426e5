#pragma once

#include <QByteArrayView>

namespace designer {

// The engine's program image, built before the designer and carried inside
// it; every generated program starts as a copy of these bytes.
QByteArrayView EngineImage();

} // namespace designer
