/*
 * Checks that ScrambleText and ScrambleByte send each byte value through a one-to-one table, that
 * the Unscramble functions undo it, and that each byte is mapped on its own, with no regard to its
 * position or its neighbours.
 */
#include "recordstore/Scramble.h"

#include <gtest/gtest.h>

#include <set>

using namespace recordstore;

namespace {

TEST(Scramble, EveryByteValueRoundTripsThroughAPermutation)
{
    QByteArray all(256, Qt::Uninitialized);
    for (int i = 0; i < 256; ++i)
        all[i] = char(i);
    QByteArray text = all;
    ScrambleText(text);
    ASSERT_EQ(text.size(), 256);
    EXPECT_NE(text, all) << "the table must change the text";
    // Putting the 256 outputs into a set shows whether any two inputs share an output.
    std::set<unsigned char> seen(reinterpret_cast<const unsigned char *>(text.constData()),
                                 reinterpret_cast<const unsigned char *>(text.constData()) + 256);
    EXPECT_EQ(seen.size(), 256u) << "two byte values scramble to the same byte";
    for (int i = 0; i < 256; ++i)
        EXPECT_EQ(UnscrambleByte(ScrambleByte(static_cast<unsigned char>(i))), i);
    UnscrambleText(text);
    EXPECT_EQ(text, all);
}

TEST(Scramble, WorksInPlaceWithoutChangingTheLength)
{
    QByteArray spaces(1000, ' ');
    ScrambleText(spaces);
    EXPECT_EQ(spaces, QByteArray(1000, char(ScrambleByte(' '))));

    QByteArray empty;
    EXPECT_TRUE(ScrambleText(empty).isEmpty());
    EXPECT_TRUE(UnscrambleText(empty).isEmpty());

    // A single item read out of a scrambled record unscrambles on its own.
    QByteArray record("Name      Smith     ");
    ScrambleText(record);
    // Bytes 10-14 of the scrambled record decode on their own only because no byte depends on the
    // bytes around it.
    QByteArray item = record.mid(10, 5);
    EXPECT_EQ(UnscrambleText(item), "Smith");
}

} // namespace
