#pragma once

#include "definition/AppDefinition.h"
#include "definition/TextScramble.h"

#include <QByteArray>
#include <QByteArrayView>

#include <optional>
#include <vector>

namespace definition {

struct ChangedText;

// A generated program is the engine image followed by the definition:
//
//   offset      size  meaning
//   0           I     the engine image (I bytes)
//   I           D     the definition's items, in the engine's reading order
//   I + D       4     D, signed 32-bit little-endian
//
// The reader finds the definition from the closing length alone. The
// LengthKeys of its texts are bytes of the image (LengthKey.h).

// Where the closing length says the definition stands in a program file:
// its first byte and its length. Nothing when the file is too short to end
// in a length or the length does not fit the file.
struct DefinitionSpan {
    qint64 start = 0;
    qint64 length = 0;
};
std::optional<DefinitionSpan> FindDefinition(QByteArrayView program);

// Reads the definition at the end of a whole program file. A damaged
// definition throws DefinitionError naming the section and item.
AppDefinition ReadDefinition(QByteArrayView program, const TextScramble &scramble = {});

// The messages at the head of a definition, read on their own, so that a
// definition damaged further on can still be reported in its own words.
// Nothing when the damage lies in the header or the messages themselves.
std::optional<std::array<QString, MessageCount>> ReadDefinitionMessages(QByteArrayView program,
                                                                        const TextScramble &scramble = {});

// The bytes to append to image to make the generated program: the items
// and the closing length. image is the engine image exactly as it will
// stand in the program file (patched version texts and icon included),
// since the keys are read from it. Throws DefinitionError for plain data
// that cannot be written (a count above its kind's limit, a text too long
// for its length word, an empty image). changed, when given, receives the
// texts written with "?" for characters the code page has no byte for.
QByteArray WriteDefinition(const AppDefinition &definition, QByteArrayView image,
                           const TextScramble &scramble = {}, std::vector<ChangedText> *changed = nullptr);

} // namespace definition
