/*
 * Checks the JPEG files the engine writes. Segments splits a file into its marker segments up to
 * the start of scan, so tests can compare marker order and segment bodies, and Colourful provides
 * a small gradient to encode. The tests cover the segment layout from SavePictureAsJpeg, the
 * one-byte-per-character program comment, SaveFile's return codes for empty paths and existing
 * files, replacement that leaves no temporary file behind, and an encoder's own comment placed
 * ahead of the program's.
 */
#include "engine/pdfmail/JpegPicture.h"
#include "platform/RuntimeError.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>

#include <gtest/gtest.h>

namespace {

// One segment: the marker byte that follows 0xFF, and the body without its length field.
struct Segment {
    int marker;
    QByteArray body;
};

// Splits a JPEG file into its marker segments up to the start of scan.
QList<Segment> Segments(const QByteArray &file)
{
    QList<Segment> out;
    // Starts after the two-byte start-of-image marker, which has no length and is recorded as the
    // first entry with an empty body.
    int i = 2;
    out.append(Segment{0xD8, {}});
    // Stops at the end of the data or at any byte that is not 0xFF.
    while (i + 4 <= file.size() && uchar(file[i]) == 0xFF) {
        const int marker = uchar(file[i + 1]);
        // The big-endian length counts its own two bytes but not the marker, so the body is len -
        // 2 bytes and the next segment starts 2 + len bytes on.
        const int len = (uchar(file[i + 2]) << 8) | uchar(file[i + 3]);
        out.append(Segment{marker, file.mid(i + 4, len - 2)});
        // After start of scan comes entropy-coded data, not segments, so the walk ends here with
        // SOS as the last entry.
        if (marker == 0xDA)
            break;
        i += 2 + len;
    }
    return out;
}

QImage Colourful()
{
    QImage image(16, 8, QImage::Format_RGB32);
    // Red varies by column and green by row, so all three colour components carry data.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
            image.setPixel(x, y, qRgb(x * 16, y * 32, 128));
    return image;
}

} // namespace

TEST(JpegPicture, SegmentsComeInTheProgramsOrder)
{
    testsupport::TempDir dir;
    const QString path = dir.file("00000001");
    engine::SavePictureAsJpeg(Colourful(), path, "Customers");
    const QByteArray file = testsupport::ReadAll(path);
    ASSERT_TRUE(file.endsWith("\xFF\xD9"));

    const QList<Segment> s = Segments(file);
    QList<int> markers;
    for (const Segment &seg : s)
        markers << seg.marker;
    // Expected order: SOI, APP0, COM, two DQT, SOF0, four DHT, SOS.
    EXPECT_EQ(markers, QList<int>({0xD8, 0xE0, 0xFE, 0xDB, 0xDB, 0xC0, 0xC4, 0xC4, 0xC4, 0xC4, 0xDA}));

    EXPECT_EQ(s[1].body, QByteArray("JFIF\0\x01\x01\x00\x00\x01\x00\x01\x00\x00", 14));
    EXPECT_EQ(s[2].body, "JPEG\r\nCustomers\r\n / " + QByteArray(engine::kJpegCommentAddress));
    // Quality 100: every quantisation step is 1.
    EXPECT_EQ(s[3].body, QByteArray(1, '\0') + QByteArray(64, '\x01'));
    EXPECT_EQ(s[4].body, QByteArray(1, '\x01') + QByteArray(64, '\x01'));
    // Frame: 3 components, each sampled 1x1, tables 0, 1, 1.
    const QByteArray frame = s[5].body;
    // 15 bytes = 6 header bytes (precision, height, width, component count) + 3 components × 3
    // bytes.
    ASSERT_EQ(frame.size(), 15);
    EXPECT_EQ(uchar(frame[5]), 3);
    for (int c = 0; c < 3; ++c) {
        // In each component entry, byte 1 holds the sampling factors and byte 2 the quantisation
        // table number.
        EXPECT_EQ(uchar(frame[6 + 3 * c + 1]), 0x11) << c;
        EXPECT_EQ(uchar(frame[6 + 3 * c + 2]), c == 0 ? 0 : 1) << c;
    }
    // Huffman tables: luminance DC, AC, then chrominance DC, AC.
    EXPECT_EQ(uchar(s[6].body[0]), 0x00);
    EXPECT_EQ(uchar(s[7].body[0]), 0x10);
    EXPECT_EQ(uchar(s[8].body[0]), 0x01);
    EXPECT_EQ(uchar(s[9].body[0]), 0x11);

    QImage back;
    // Decoding the file back checks the data after the headers, not only the headers themselves.
    ASSERT_TRUE(back.loadFromData(file, "JPG"));
    EXPECT_EQ(back.size(), QSize(16, 8));
}

TEST(JpegPicture, CommentIsOneByteACharacter)
{
    const QByteArray c = engine::JpegProgramComment(QString::fromUtf8("Caf\u00e9 \u4e2d"));
    // é becomes the single byte 0xE9, and a character with no one-byte form becomes '?'.
    EXPECT_TRUE(c.startsWith("JPEG\r\nCaf\xE9 ?\r\n / "));
}

TEST(JpegPicture, SaveFileRefusesEmptyPathsAndExistingFiles)
{
    testsupport::TempDir dir;
    platform::JpegEncoder encoder;
    encoder.setQuality(100);
    encoder.SampleImage(Colourful(), 16, 8, 0, 0);
    // Return codes: 1 for an empty path, 2 when the file already exists (which is then left
    // untouched), and 0 on success.
    EXPECT_EQ(engine::SaveFile(encoder, "", "x"), 1);
    testsupport::WriteAll(dir.file("taken.jpg"), "old");
    EXPECT_EQ(engine::SaveFile(encoder, dir.file("taken.jpg"), "x"), 2);
    EXPECT_EQ(testsupport::ReadAll(dir.file("taken.jpg")), "old");
    EXPECT_EQ(engine::SaveFile(encoder, dir.file("new.jpg"), "x"), 0);
    EXPECT_TRUE(testsupport::ReadAll(dir.file("new.jpg")).startsWith("\xFF\xD8"));
}

TEST(JpegPicture, ReplacingWritesWholeOrNothing)
{
    testsupport::TempDir dir;
    const QString path = dir.file("pic.jpg");
    testsupport::WriteAll(path, "old picture");
    engine::SavePictureAsJpeg(Colourful(), path, "t");
    EXPECT_TRUE(testsupport::ReadAll(path).startsWith("\xFF\xD8"));
    // A path into a missing directory throws, and the listing, hidden files included, must then
    // show only pic.jpg.
    EXPECT_THROW(engine::SavePictureAsJpeg(Colourful(), dir.file("missing/pic.jpg"), "t"), platform::RuntimeError);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"pic.jpg"}))
        << "no temporary file is left behind";
}

TEST(JpegPicture, TheEncodersOwnCommentComesFirstInASegmentOfItsOwn)
{
    testsupport::TempDir dir;
    platform::JpegEncoder encoder;
    encoder.setQuality(100);
    encoder.SampleImage(Colourful(), 16, 8, 0, 0);
    encoder.Comment = "own";
    ASSERT_EQ(engine::SaveFile(encoder, dir.file("two.jpg"), "0123456789"), 0);
    const QList<Segment> s = Segments(testsupport::ReadAll(dir.file("two.jpg")));
    ASSERT_GE(s.size(), 4);
    EXPECT_EQ(s[2].marker, 0xFE);
    EXPECT_EQ(s[2].body, "own");
    EXPECT_EQ(s[3].marker, 0xFE);
    // Program comment: "JPEG" (4) + CR LF (2) + the 10-character name + CR LF (2) + " / " (3) +
    // the address.
    EXPECT_EQ(s[3].body.size(), 4 + 2 + 10 + 2 + 3 + int(strlen(engine::kJpegCommentAddress)));
}
