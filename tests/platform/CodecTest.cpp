/*
 * Checks the code-page conversions FromCodePage and ToCodePage, in the default code page and in
 * code pages named by argument, and how a charset number picks a code page.
 */
#include "platform/Codec.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(Codec, Every1252ByteRoundTrips)
{
    // All 256 byte values: each one must decode to exactly one character and encode back to the
    // same byte.
    QByteArray all(256, '\0');
    for (int i = 0; i < 256; ++i)
        all[i] = char(i);
    const QString text = FromCodePage(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(ToCodePage(text), all);
}

TEST(Codec, HighControlRangeMapsToTheWindowsCharacters)
{
    struct Case { unsigned char byte; char16_t ch; };
    // Pairs of a byte and a character, checked in both directions; they cover the range 0x80 to
    // 0x9F and one byte above it.
    const Case cases[] = {
        {0x80, 0x20AC}, {0x85, 0x2026}, {0x8A, 0x0160}, {0x91, 0x2018}, {0x92, 0x2019}, {0x93, 0x201C},
        {0x96, 0x2013}, {0x97, 0x2014}, {0x99, 0x2122}, {0x9F, 0x0178}, {0x81, 0x0081}, {0xE9, 0x00E9},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(FromCodePage(QByteArray(1, char(c.byte))), QString(QChar(c.ch))) << int(c.byte);
        EXPECT_EQ(ToCodePage(QString(QChar(c.ch))), QByteArray(1, char(c.byte))) << int(c.byte);
    }
}

TEST(Codec, UnmappableCharactersBecomeOneQuestionMark)
{
    // Each character with no byte in the code page becomes a single '?', and the characters after
    // it are still converted as usual.
    EXPECT_EQ(ToCodePage(u"a\u4E2Db"), "a?b");
    EXPECT_EQ(ToCodePage(u"\u0410", CodePage::Windows1251), QByteArray("\xC0"));
    EXPECT_EQ(FromCodePage("\xC0", CodePage::Windows1251), QString(QChar(0x0410)));
    EXPECT_EQ(ToCodePage(u"\u4E2D", CodePage::Windows1250), "?");
    EXPECT_EQ(ToCodePage(u"\u4E2D\u0410b", CodePage::Windows1251), QByteArray("?\xC0" "b")) << "a miss spoils no later character";
    EXPECT_EQ(CodePageForCharset(238), CodePage::Windows1250);
    EXPECT_EQ(CodePageForCharset(0), CodePage::Windows1252);
}
