/*
 * Tests finding and reading the resource block that platform::DefaultResourceBlock supplies.
 * BlockBytes copies that block into a QByteArray. The first test embeds the copy at a known offset
 * among filler bytes and checks that FindResourceBlock reports that offset. It then reads each
 * version text back and expects -1 for data that lacks the block or is cut short. The second test
 * decodes the block's 32x32 icon and shows that a changed header gives a null image.
 */
#include "platform/ImageResources.h"

#include <QByteArray>

#include <gtest/gtest.h>

namespace {

QByteArray BlockBytes()
{
    const platform::ResourceBlock block = platform::DefaultResourceBlock();
    // Copies size() bytes starting at data(), so the returned array is independent of the block
    // object.
    return QByteArray(reinterpret_cast<const char *>(block.data()), int(block.size()));
}

} // namespace

TEST(ImageResources, BlockIsFoundInAnImageAndHoldsThePlaceholders)
{
    // The filler on both sides puts the block at exactly offset 5000 and keeps it away from the
    // end of the data.
    const QByteArray image = QByteArray(5000, 'x') + BlockBytes() + QByteArray(100, 'y');
    ASSERT_EQ(platform::FindResourceBlock(image), 5000);
    const QByteArrayView block = QByteArrayView(image).sliced(5000);
    for (int t = 0; t < platform::VersionTextCount; ++t) {
        const auto which = platform::VersionText(t);
        EXPECT_EQ(platform::ReadVersionText(block, which), platform::VersionPlaceholder(which)) << t;
    }
    EXPECT_EQ(platform::VersionTextLength(platform::CompanyName), 40);
    EXPECT_EQ(platform::VersionTextLength(platform::OriginalFilename), 15);
    // The builder finds a placeholder by the low bytes of its UTF-16 text.
    const QString company = platform::VersionPlaceholder(platform::CompanyName);
    // The search uses the raw bytes of the QString's UTF-16 data, two per character; the match
    // must lie at or after 5000, inside the block rather than in the filler.
    EXPECT_GE(image.indexOf(QByteArray(reinterpret_cast<const char *>(company.utf16()), company.size() * 2)), 5000);

    EXPECT_EQ(platform::FindResourceBlock(QByteArray(5000, 'x')), -1);
    // Data one byte shorter than ResourceBlockSize must not be found, so a match needs the whole
    // block.
    EXPECT_EQ(platform::FindResourceBlock(BlockBytes().left(platform::ResourceBlockSize - 1)), -1) << "cut short";
}

TEST(ImageResources, IconDecodesWithItsTransparency)
{
    QByteArray block = BlockBytes();
    const QImage icon = platform::DecodeIcon(block);
    ASSERT_EQ(icon.size(), QSize(32, 32));
    EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0);
    EXPECT_EQ(icon.pixel(2, 3), qRgb(0, 0, 0)) << "the outline";
    EXPECT_EQ(icon.pixel(10, 6), qRgb(0, 0, 255)) << "the title bar";
    EXPECT_EQ(icon.pixel(16, 26), qRgb(255, 255, 255));

    // The block here is a local copy, so the change leaves the default block alone; DecodeIcon
    // must then return a null image.
    block[platform::IconOffset + 14] = 8; // 8 bits a pixel: not the icon the builder patches
    EXPECT_TRUE(platform::DecodeIcon(block).isNull());
}
