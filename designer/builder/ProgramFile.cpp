/*
 * Assembles a generated program as the engine image followed by the definition's items. The texts
 * are scrambled by one byte-substitution table built from the record store's scramble pair.
 */
#include "designer/builder/ProgramFile.h"

#include "definition/DefinitionCodec.h"
#include "recordstore/Scramble.h"

namespace designer {

definition::TextScramble DefinitionScramble()
{
    return definition::ByteSubstitution(recordstore::ScrambleByte, recordstore::UnscrambleByte);
}

QByteArray ProgramTail(const definition::AppDefinition &definition, QByteArrayView image,
                       std::vector<definition::ChangedText> *changed)
{
    return definition::WriteDefinition(definition, image, DefinitionScramble(), changed);
}

QByteArray ProgramBytes(const definition::AppDefinition &definition, QByteArrayView image)
{
    const QByteArray items = ProgramTail(definition, image);
    QByteArray program;
    // Reserving the total once spares a reallocation between the two appends.
    program.reserve(image.size() + items.size());
    program.append(image);
    program.append(items);
    return program;
}

} // namespace designer
