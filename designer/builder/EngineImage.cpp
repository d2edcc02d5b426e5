/*
 * Views the engine image embedded between the begin and end symbols as bytes, without copying it.
 */
#include "designer/builder/EngineImage.h"

extern "C" {
extern const char formacet_engine_image_begin[];
extern const char formacet_engine_image_end[];
}

namespace designer {

QByteArrayView EngineImage()
{
    return QByteArrayView(formacet_engine_image_begin, formacet_engine_image_end - formacet_engine_image_begin);
}

} // namespace designer
