/*
 * Tests LocateDefinitionIn, which finds a definition appended after an executable image and closed
 * by a four-byte little-endian length. The test program's own file is the image. The cases cover a
 * bare image (Missing), good appended bytes (Present), lengths that do not fit the file (Damaged)
 * and a path that cannot be read (Unreadable).
 */
#include "engine/startup/DefinitionBlock.h"
#include "platform/Files.h"

#include <QtEndian>

#include <gtest/gtest.h>

using engine::DefinitionBlock;
using engine::LocateDefinitionIn;

namespace {

// This test program's own file serves as a real executable image.
QByteArray image()
{
    // Read once and reused by every test, since the file does not change while the tests run.
    static const QByteArray bytes = platform::ReadFileWhole(platform::OwnProgramPath());
    return bytes;
}

// Appends the definition and then storedLength; the two may disagree on purpose so that damaged
// blocks can be built.
QByteArray withDefinition(const QByteArray &definition, qint32 storedLength)
{
    QByteArray out = image() + definition;
    char len[4];
    qToLittleEndian(storedLength, len);
    return out + QByteArray(len, 4);
}

} // namespace

TEST(DefinitionBlock, BareImageHasNoDefinition)
{
    EXPECT_EQ(LocateDefinitionIn(image()).state, DefinitionBlock::State::Missing);
}

TEST(DefinitionBlock, AppendedBytesAreFoundByTheirLength)
{
    const DefinitionBlock block = LocateDefinitionIn(withDefinition("DEFINITION", 10));
    ASSERT_EQ(block.state, DefinitionBlock::State::Present);
    EXPECT_EQ(block.bytes(), "DEFINITION");
    EXPECT_EQ(block.start, image().size());

    const DefinitionBlock empty = LocateDefinitionIn(withDefinition({}, 0));
    ASSERT_EQ(empty.state, DefinitionBlock::State::Present);
    EXPECT_TRUE(empty.bytes().isEmpty());

    // A definition whose first item begins on the image's last byte.
    const DefinitionBlock overlap = LocateDefinitionIn(withDefinition("ABC", 4));
    ASSERT_EQ(overlap.state, DefinitionBlock::State::Present);
    EXPECT_EQ(overlap.start, image().size() - 1);
}

TEST(DefinitionBlock, DamagedLengthsNeverReachPastTheFile)
{
    // Each bad length either exceeds the file, is negative, or is 12 where only 10 bytes follow
    // the image; all must give Damaged with a problem text.
    for (qint32 bad : {-1, 12, 1 << 30, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()}) {
        const DefinitionBlock block = LocateDefinitionIn(withDefinition("DEFINITION", bad));
        EXPECT_EQ(block.state, DefinitionBlock::State::Damaged) << bad;
        EXPECT_FALSE(block.problem.isEmpty());
    }
    // Two bytes after the image cannot hold a four-byte length.
    EXPECT_EQ(LocateDefinitionIn(image() + "ab").state, DefinitionBlock::State::Damaged) << "length cut off";
    EXPECT_EQ(LocateDefinitionIn("not a program").state, DefinitionBlock::State::Damaged);
    EXPECT_EQ(LocateDefinitionIn(image().left(100)).state, DefinitionBlock::State::Damaged);
    // A file that cannot be opened gives Unreadable, not Damaged.
    EXPECT_EQ(engine::LocateDefinition("/nonexistent/app.exe").state, DefinitionBlock::State::Unreadable);
}
