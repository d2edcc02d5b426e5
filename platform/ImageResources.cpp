/*
 * Works with the engine's resource block and with standalone icon files. It finds the block in a
 * program image by its marker and layout number, and it reads the block's version texts and icon.
 * It also builds and checks icon files that hold the same 744 icon bytes. The marker is rebuilt at
 * run time from its complemented form, and DefaultIconFile keeps only the icon part of the default
 * block, so this code adds no second copy of the marker.
 */
#include "platform/ImageResources.h"

#include <QtEndian>

#include <cstring>

namespace platform {

namespace {

QByteArray Marker()
{
    // Complementing each byte again restores the marker, built afresh on each call.
    QByteArray marker(ResourceMarkerSize, '\0');
    for (int i = 0; i < ResourceMarkerSize; ++i)
        marker[i] = char(~detail::ComplementedMarker[i]);
    return marker;
}

// No bounds check here; callers check the view's size before they read.
qint32 Int32At(QByteArrayView bytes, int at)
{
    return qFromLittleEndian<qint32>(bytes.data() + at);
}

qint16 Int16At(QByteArrayView bytes, int at)
{
    return qFromLittleEndian<qint16>(bytes.data() + at);
}

} // namespace

QString VersionPlaceholder(VersionText which)
{
    return QString::fromLatin1(VersionPlaceholders[which]);
}

int VersionTextLength(VersionText which)
{
    return int(std::strlen(VersionPlaceholders[which]));
}

qint64 FindResourceBlock(QByteArrayView image)
{
    const QByteArray marker = Marker();
    // A match with no room for a whole block or without the layout number after it is passed over,
    // and the search resumes one byte later, so a stray marker earlier in the image does not hide
    // the real block.
    for (qint64 at = image.indexOf(marker); at >= 0; at = image.indexOf(marker, at + 1)) {
        if (image.size() - at >= ResourceBlockSize &&
            qFromLittleEndian<qint32>(image.data() + at + ResourceMarkerSize) == ResourceLayoutNumber)
            return at;
    }
    return -1;
}

QString ReadVersionText(QByteArrayView block, VersionText which)
{
    if (block.size() < ResourceBlockSize)
        return {};
    QString text;
    const int at = VersionTextOffsets[which];
    // Each character takes two bytes, so character k of ProductName sits at 260 + 2k; reading
    // stops at the first zero or after the placeholder's length, 40 characters or 15 for
    // OriginalFilename.
    for (int k = 0; k < VersionTextLength(which); ++k) {
        const char16_t c = char16_t(Int16At(block, at + 2 * k));
        if (c == 0)
            break;
        text.append(QChar(c));
    }
    return text;
}

QImage DecodeIcon(QByteArrayView block)
{
    // The header must be exactly the one the builder writes: size 40, width 32, height 64 for
    // colour rows plus mask rows, 4 bits a pixel.
    if (block.size() < ResourceBlockSize || Int32At(block, IconOffset) != 40 || Int32At(block, IconOffset + 4) != 32 ||
        Int32At(block, IconOffset + 8) != 64 || Int16At(block, IconOffset + 14) != 4)
        return {};
    QRgb palette[16];
    for (int c = 0; c < 16; ++c) {
        const auto *entry = reinterpret_cast<const unsigned char *>(block.data() + IconOffset + 40 + 4 * c);
        // Entries are stored blue, green, red, so bytes 2, 1, 0 give red, green, blue.
        palette[c] = qRgb(entry[2], entry[1], entry[0]);
    }
    const auto *bits = reinterpret_cast<const unsigned char *>(block.data() + IconBitsOffset);
    const unsigned char *mask = bits + 512;
    QImage icon(32, 32, QImage::Format_ARGB32);
    for (int y = 0; y < 32; ++y) {
        const int row = 31 - y;
        for (int x = 0; x < 32; ++x) {
            // A colour row is 16 bytes with the left pixel in the high nibble, a mask row 4 bytes
            // with the left pixel in the top bit; rows are bottom-up, so picture row 0 reads
            // stored row 31.
            const unsigned char pair = bits[row * 16 + x / 2];
            const int colour = x % 2 == 0 ? pair >> 4 : pair & 0x0F;
            const bool transparent = (mask[row * 4 + x / 8] & (0x80 >> (x % 8))) != 0;
            icon.setPixel(x, y, transparent ? qRgba(0, 0, 0, 0) : palette[colour]);
        }
    }
    return icon;
}

QByteArray DefaultIconFile()
{
    // Only the icon is kept: a second copy of the whole block would put a
    // second marker into every program that links this.
    static constexpr std::array<unsigned char, IconSize> icon = [] {
        const ResourceBlock block = DefaultResourceBlock();
        std::array<unsigned char, IconSize> bytes{};
        for (int i = 0; i < IconSize; ++i)
            bytes[size_t(i)] = block[size_t(IconOffset + i)];
        return bytes;
    }();
    QByteArray file(IconFileHeaderSize, '\0');
    auto put16 = [&file](int at, int v) { qToLittleEndian<quint16>(quint16(v), file.data() + at); };
    put16(2, 1); // an icon
    put16(4, 1); // one image
    // The directory entry starts at byte 6 with width, height and colour count; byte 14 holds the
    // image's size and byte 18 its offset, 22, right after the directory.
    file[6] = char(32);
    file[7] = char(32);
    file[8] = char(16);
    put16(10, 1); // planes
    put16(12, 4); // bits a pixel
    qToLittleEndian<quint32>(quint32(IconSize), file.data() + 14);
    qToLittleEndian<quint32>(quint32(IconFileHeaderSize), file.data() + 18);
    file.append(reinterpret_cast<const char *>(icon.data()), IconSize);
    return file;
}

QByteArrayView IconFileBits(QByteArrayView file)
{
    if (file.size() < IconFileHeaderSize || file.size() > LongestIconFile)
        return {};
    const auto *b = reinterpret_cast<const unsigned char *>(file.data());
    if (Int16At(file, 0) != 0 || Int16At(file, 2) != 1 || Int16At(file, 4) < 1 || b[6] != 32 || b[7] != 32 ||
        b[8] != 16)
        return {};
    // The first image's offset comes from the directory entry, and its bits follow a 40-byte
    // header and a 64-byte palette, so a DefaultIconFile file gives 22 + 104 = 126; the length cap
    // keeps the int offsets in range.
    const qint64 image = qFromLittleEndian<quint32>(file.data() + 18);
    const qint64 bits = image + 40 + 64;
    if (image < IconFileHeaderSize || bits + IconBitsSize > file.size())
        return {};
    if (Int32At(file, int(image)) != 40 || Int32At(file, int(image) + 4) != 32 ||
        Int32At(file, int(image) + 8) != 64 || Int16At(file, int(image) + 14) != 4)
        return {};
    return file.sliced(bits, IconBitsSize);
}

} // namespace platform
