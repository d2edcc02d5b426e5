#pragma once

#include <QByteArray>

#include <functional>

namespace definition {

// The character substitution that a few definition texts pass through
// (label captions, field formulas, the About text, the main password and
// the web address). It works on the texts' single-byte codes and keeps
// their length. Both default to leaving the text as it is.
struct TextScramble {
    using Substitution = std::function<QByteArray(const QByteArray &)>;

    Substitution Scramble = [](const QByteArray &text) { return text; };   // builder
    Substitution Unscramble = [](const QByteArray &text) { return text; }; // engine
};

// A scramble that substitutes byte by byte through the two given tables.
inline TextScramble ByteSubstitution(unsigned char (*scramble)(unsigned char),
                                     unsigned char (*unscramble)(unsigned char))
{
    auto through = [](unsigned char (*table)(unsigned char)) {
        return [table](const QByteArray &text) {
            QByteArray copy = text;
            for (char &c : copy)
                c = char(table((unsigned char)c));
            return copy;
        };
    };
    return TextScramble{through(scramble), through(unscramble)};
}

} // namespace definition
