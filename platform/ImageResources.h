#pragma once

#include <QByteArrayView>
#include <QImage>
#include <QString>

#include <array>

namespace platform {

// The engine's resource block: the version texts and the window icon that
// the builder overwrites in each generated program's copy of the engine
// image. The engine carries the block with its fixed placeholder texts and
// default icon; a generated program reads the patched block back from its
// own file for its window and About box icon.
//
//   offset  size  meaning
//   0       16    marker "Formacet~Block~1"
//   16      4     layout number, 1, signed 32-bit little-endian
//   20      80    CompanyName, 40 UTF-16LE characters, zero padded
//   100     80    FileDescription
//   180     80    LegalCopyright
//   260     80    ProductName
//   340     80    LegalTrademarks
//   420     30    OriginalFilename, 15 UTF-16LE characters
//   450     2     zero
//   452     40    icon: bitmap header (size 40, width 32, height 64 for the
//                 colour bits and the mask, 1 plane, 4 bits a pixel)
//   492     64    icon: 16 palette entries, blue green red 0
//   556     512   icon: colour bits, 4 bits a pixel, rows bottom-up
//   1068    128   icon: mask, 1 bit a pixel (1 = transparent), rows bottom-up
//   1196          end
constexpr int ResourceMarkerSize = 16;
constexpr int ResourceLayoutNumber = 1;
constexpr int VersionTextsOffset = 20;
constexpr int IconOffset = 452;
constexpr int IconSize = 744;
constexpr int IconBitsOffset = IconOffset + 40 + 64; // colour bits, then the mask
constexpr int IconBitsSize = 512 + 128;
constexpr int ResourceBlockSize = IconOffset + IconSize;

enum VersionText : int {
    CompanyName,
    FileDescription,
    LegalCopyright,
    ProductName,
    LegalTrademarks,
    OriginalFilename,
    VersionTextCount,
};

// The placeholder a fresh engine image holds for a version text; its length
// is the number of characters the text's place has.
constexpr const char *VersionPlaceholders[VersionTextCount] = {
    "Quorvel Software       VERSION NOT LEGAL",
    "This is a hacked Pirated, NOT LEGAL COPY",
    "SOFTWARE Legal Trademark Has been Broken",
    "9999012345678901234567890123456789012345",
    "0123456789012345678901234567890123456789",
    "Application.exe",
};
constexpr int VersionTextOffsets[VersionTextCount] = {20, 100, 180, 260, 340, 420};

QString VersionPlaceholder(VersionText which);
int VersionTextLength(VersionText which);

using ResourceBlock = std::array<unsigned char, ResourceBlockSize>;

namespace detail {

// The marker, each byte complemented, so that no copy of it but the block's
// own ever stands in a program that searches for it.
constexpr unsigned char ComplementedMarker[ResourceMarkerSize] = {
    0xB9, 0x90, 0x8D, 0x92, 0x9E, 0x9C, 0x9A, 0x8B, 0x81, 0xBD, 0x93, 0x90, 0x9C, 0x94, 0x81, 0xCE,
};

// The default icon: a record form with a blue title bar and three fields,
// in the 16 colours of the standard palette (0 black, 4 dark blue, 7 light
// grey, 8 grey, 12 blue, 15 white).
constexpr int DefaultIconPixel(int x, int y, bool *transparent)
{
    *transparent = false;
    if (x < 2 || x > 29 || y < 3 || y > 28) {
        *transparent = true;
        return 0;
    }
    if (x == 2 || x == 29 || y == 3 || y == 28)
        return 0;
    if (y <= 8)
        return x >= 24 && x <= 27 && y >= 5 && y <= 7 ? 7 : 12;
    for (int row : {12, 17, 22}) {
        if (y >= row && y <= row + 2) {
            if (x >= 5 && x <= 10)
                return y == row + 1 ? 8 : 15;
            if (x >= 13 && x <= 26)
                return x == 13 || x == 26 || y == row || y == row + 2 ? 8 : 15;
        }
    }
    return 15;
}

constexpr void Put16(ResourceBlock &b, int at, int v)
{
    b[size_t(at)] = (unsigned char)(v & 0xFF);
    b[size_t(at + 1)] = (unsigned char)((v >> 8) & 0xFF);
}

constexpr void Put32(ResourceBlock &b, int at, int v)
{
    Put16(b, at, v & 0xFFFF);
    Put16(b, at + 2, (v >> 16) & 0xFFFF);
}

} // namespace detail

// The block as the engine image is built with it; constant, so that the
// engine's copy lies in its file, where the builder patches it.
constexpr ResourceBlock DefaultResourceBlock()
{
    ResourceBlock b{};
    for (int i = 0; i < ResourceMarkerSize; ++i)
        b[size_t(i)] = (unsigned char)(~detail::ComplementedMarker[i]);
    detail::Put32(b, 16, ResourceLayoutNumber);
    for (int t = 0; t < VersionTextCount; ++t)
        for (int k = 0; VersionPlaceholders[t][k] != 0; ++k)
            detail::Put16(b, VersionTextOffsets[t] + 2 * k, VersionPlaceholders[t][k]);

    detail::Put32(b, IconOffset, 40);
    detail::Put32(b, IconOffset + 4, 32);
    detail::Put32(b, IconOffset + 8, 64);
    detail::Put16(b, IconOffset + 12, 1);
    detail::Put16(b, IconOffset + 14, 4);
    detail::Put32(b, IconOffset + 20, IconBitsSize);
    constexpr unsigned int palette[16] = {
        0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
        0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
    }; // RGB
    for (int c = 0; c < 16; ++c) {
        const int at = IconOffset + 40 + 4 * c;
        b[size_t(at)] = (unsigned char)(palette[c] & 0xFF);
        b[size_t(at + 1)] = (unsigned char)((palette[c] >> 8) & 0xFF);
        b[size_t(at + 2)] = (unsigned char)((palette[c] >> 16) & 0xFF);
    }
    for (int y = 0; y < 32; ++y) {
        const int row = 31 - y; // rows are stored bottom-up
        for (int x = 0; x < 32; ++x) {
            bool transparent = false;
            const int colour = detail::DefaultIconPixel(x, y, &transparent);
            const size_t bits = size_t(IconBitsOffset + row * 16 + x / 2);
            b[bits] = (unsigned char)(b[bits] | (x % 2 == 0 ? colour << 4 : colour));
            if (transparent) {
                const size_t mask = size_t(IconBitsOffset + 512 + row * 4 + x / 8);
                b[mask] = (unsigned char)(b[mask] | (0x80 >> (x % 8)));
            }
        }
    }
    return b;
}

// The offset of the resource block in a program image, -1 when the image
// holds none (or holds a damaged one).
qint64 FindResourceBlock(QByteArrayView image);

// A version text of the block at the start of block (zero padding dropped).
QString ReadVersionText(QByteArrayView block, VersionText which);

// The block's icon as a 32 x 32 picture with transparency; a null image
// when the icon's header is not the one the builder writes over.
QImage DecodeIcon(QByteArrayView block);

// Icon files. A 32 x 32 16-colour icon file is a 6-byte header, one 16-byte
// directory entry, then the image: the block's 744 icon bytes.
constexpr int IconFileHeaderSize = 6 + 16;
constexpr int IconFileSize = IconFileHeaderSize + IconSize;      // 766
constexpr int IconFileBitsOffset = IconFileHeaderSize + 40 + 64; // 126
constexpr int LongestIconFile = 32767;

// The default icon as an icon file: the block's own icon.
QByteArray DefaultIconFile();

// The colour bits and the mask (IconBitsSize bytes) of an icon file's first
// image, found through its directory entry; empty when the file is not an
// icon whose first image is 32 by 32 pixels of 16 colours with a 40-byte
// bitmap header and all its bytes, or is longer than LongestIconFile.
QByteArrayView IconFileBits(QByteArrayView file);

} // namespace platform
