/*
 * Builds a fixed byte substitution table and its inverse at compile time, refusing to build unless
 * the table maps each byte value to a distinct one, so unscrambling restores scrambled bytes
 * exactly; the single-byte lookups and the in-place buffer and text functions all go through these
 * two tables.
 */
#include "recordstore/Scramble.h"

#include <array>

namespace recordstore {

namespace {

using ByteTable = std::array<unsigned char, 256>;

constexpr ByteTable kScrambleTable = {
#include FORMACET_SCRAMBLE_TABLE_FILE
};

constexpr bool IsPermutation(const ByteTable &table)
{
    std::array<bool, 256> seen{};
    for (unsigned char b : table) {
        if (seen[b])
            return false;
        seen[b] = true;
    }
    return true;
}
// Without this check a repeated value would leave some inverse entries zero and make unscrambling
// lose bytes.
static_assert(IsPermutation(kScrambleTable), "the scramble table must map the 256 byte values one to one");

constexpr ByteTable Inverse(const ByteTable &table)
{
    ByteTable inverse{};
    for (int i = 0; i < 256; ++i)
        inverse[table[size_t(i)]] = static_cast<unsigned char>(i);
    return inverse;
}

constexpr ByteTable kUnscrambleTable = Inverse(kScrambleTable);

void Substitute(const ByteTable &table, char *data, qsizetype length)
{
    // Reading through unsigned char keeps bytes above 127 indexing 128 to 255 rather than going
    // negative.
    auto *bytes = reinterpret_cast<unsigned char *>(data);
    for (qsizetype i = 0; i < length; ++i)
        bytes[i] = table[bytes[i]];
}

} // namespace

unsigned char ScrambleByte(unsigned char byte) { return kScrambleTable[byte]; }
unsigned char UnscrambleByte(unsigned char byte) { return kUnscrambleTable[byte]; }

void ScrambleBytes(char *data, qsizetype length) { Substitute(kScrambleTable, data, length); }
void UnscrambleBytes(char *data, qsizetype length) { Substitute(kUnscrambleTable, data, length); }

QByteArray &ScrambleText(QByteArray &text)
{
    if (!text.isEmpty())
        ScrambleBytes(text.data(), text.size());
    return text;
}

QByteArray &UnscrambleText(QByteArray &text)
{
    if (!text.isEmpty())
        UnscrambleBytes(text.data(), text.size());
    return text;
}

} // namespace recordstore
