#pragma once

#include <QByteArray>

namespace recordstore {

// The fixed one-to-one byte substitution that keeps data files, some
// definition texts and the settings file's label captions from being read
// as plain text. It is scrambling, not protection: anyone with the program
// can undo it. Designer and engine link this same table.

unsigned char ScrambleByte(unsigned char byte);
unsigned char UnscrambleByte(unsigned char byte);

// Substitute every byte in place; the length never changes.
void ScrambleBytes(char *data, qsizetype length);
void UnscrambleBytes(char *data, qsizetype length);

// In place, returning the changed text for chaining.
QByteArray &ScrambleText(QByteArray &text);
QByteArray &UnscrambleText(QByteArray &text);

} // namespace recordstore
