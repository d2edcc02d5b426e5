#pragma once

#include "definition/AppDefinition.h"
#include "definition/ItemStream.h"
#include "definition/TextScramble.h"

#include <QByteArray>
#include <QByteArrayView>

#include <vector>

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
// closing length, for a caller that writes the image and them in turn;
// changed, when given, receives the texts written with "?" for characters
// the code page has no byte for.
QByteArray ProgramTail(const definition::AppDefinition &definition, QByteArrayView image,
                       std::vector<definition::ChangedText> *changed = nullptr);

} // namespace designer
