#include "designer/builder/ProgramFile.h"

#include "definition/DefinitionCodec.h"
#include "recordstore/Scramble.h"

namespace designer {

definition::TextScramble DefinitionScramble()
{
    definition::TextScramble scramble;
    scramble.Scramble = [](const QByteArray &text) {
        QByteArray copy = text;
        return recordstore::ScrambleText(copy);
    };
    scramble.Unscramble = [](const QByteArray &text) {
        QByteArray copy = text;
        return recordstore::UnscrambleText(copy);
    };
    return scramble;
}

QByteArray ProgramBytes(const definition::AppDefinition &definition, QByteArrayView image)
{
    const QByteArray items = definition::WriteDefinition(definition, image, DefinitionScramble());
    QByteArray program;
    program.reserve(image.size() + items.size());
    program.append(image);
    program.append(items);
    return program;
}

} // namespace designer
