#pragma once

#include "definition/AppDefinition.h"
#include "definition/TextScramble.h"

#include <QByteArray>
#include <QByteArrayView>

namespace designer {

// The substitution the definition's scrambled texts pass through: the one
// table the engine undoes them with.
definition::TextScramble DefinitionScramble();

// The generated program: the engine image byte for byte, then the
// definition's items and its closing length. Throws
// definition::DefinitionError, naming the object, for a design that cannot
// travel (a text too long for its length word).
QByteArray ProgramBytes(const definition::AppDefinition &definition, QByteArrayView image);
// What follows the image in that program: the definition's items and its
// closing length, for a caller that writes the image and them in turn.
QByteArray ProgramTail(const definition::AppDefinition &definition, QByteArrayView image);

} // namespace designer
