/*
 * Stamps a generated program's identity into its copy of the engine image. Version texts are
 * written over UTF-16 placeholders in the resource block, and the icon's bits over the engine
 * icon's. ReplaceBin does the byte scan. PatchVersionTexts runs it over a copy of the block alone
 * and copies the block back, so bytes outside the block stay untouched. LoadIconFile and
 * IconFileUsable prepare and check the icon bytes that PatchIcon writes.
 */
#include "designer/builder/ProgramIdentity.h"

#include "platform/ImageResources.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>

namespace designer {

namespace {

// Characters whose low bytes decide a match.
constexpr int ComparedCharacters = 15;
// The scan stops this many bytes before the image's last one.
constexpr qsizetype ScanTail = 80;
// Names of this length or longer leave the original-file-name placeholder as it stands.
constexpr int ShortestKeptName = 12;

QByteArray Utf16Bytes(const QString &text)
{
    // Little-endian UTF-16, low byte first: 'A' (0x0041) gives 0x41 then 0x00.
    QByteArray bytes(text.size() * 2, '\0');
    for (qsizetype k = 0; k < text.size(); ++k) {
        const char16_t c = text[k].unicode();
        bytes[2 * k] = char(c & 0xFF);
        bytes[2 * k + 1] = char(c >> 8);
    }
    return bytes;
}

} // namespace

qsizetype ReplaceBin(QByteArray &image, const QString &placeholder, const QString &replacement)
{
    const QByteArray pattern = Utf16Bytes(placeholder);
    const qsizetype length = pattern.size();
    // A longer replacement is cut to the placeholder's length in UTF-16 units. A shorter one is
    // zero-padded below, so the whole placeholder is always overwritten.
    QString fitted = replacement.left(placeholder.size());
    // A character cut in half would leave a lone surrogate.
    if (!fitted.isEmpty() && fitted.back().isHighSurrogate())
        fitted.chop(1);
    QByteArray bytes = Utf16Bytes(fitted);
    bytes.append(length - bytes.size(), '\0');

    // Only the low bytes, at even offsets, of at most 15 characters are compared. High bytes and
    // later characters do not count.
    const int compared = int(std::min<qsizetype>(ComparedCharacters, placeholder.size()));
    qsizetype last = 0;
    char *data = image.data();
    // Each position from 1 up to ScanTail bytes before the last is tried, so the comparisons at
    // data[i + 2k] stay inside the image.
    for (qsizetype i = 1; i <= image.size() - 1 - ScanTail; ++i) {
        bool match = true;
        for (int k = 0; k < compared && match; ++k)
            match = data[i + 2 * k] == pattern[2 * k];
        if (!match)
            continue;
        // Written in place, so later positions are compared against bytes already replaced.
        std::memcpy(data + i, bytes.constData(), size_t(length));
        last = i;
    }
    return last;
}

void PatchVersionTexts(QByteArray &image, const FilePropWindow &texts, const QString &name)
{
    // A comment slot the author never filled gives an empty text, which zeroes that placeholder.
    const auto text = [&texts](int n) { return n < int(texts.Comments.size()) ? texts.Comments[size_t(n)] : QString(); };
    // The product name goes before the trademarks, whose placeholder's
    // start recurs inside the product name's.
    const struct {
        platform::VersionText which;
        int comment;
    } order[] = {
        {platform::CompanyName, 0}, {platform::FileDescription, 1}, {platform::LegalCopyright, 2},
        {platform::ProductName, 4}, {platform::LegalTrademarks, 3},
    };
    const qint64 at = platform::FindResourceBlock(image);
    // An image without a resource block is left as it is.
    if (at < 0)
        return;
    // The block with the scan's tail after it, so the scan reaches each of
    // the block's places as it would over the whole image.
    const qsizetype span = std::min<qsizetype>(image.size() - at, platform::ResourceBlockSize + ScanTail + 1);
    // The scan runs on a copy, so the engine's constant data outside the block is never matched.
    QByteArray block = image.mid(at, span);
    for (const auto &o : order)
        ReplaceBin(block, platform::VersionPlaceholder(o.which), text(o.comment));
    if (name.size() < ShortestKeptName)
        ReplaceBin(block, platform::VersionPlaceholder(platform::OriginalFilename), name + QStringLiteral(".exe"));
    // Only ResourceBlockSize bytes go back, and the scan tail copied along with them is dropped.
    std::memcpy(image.data() + at, block.constData(), size_t(platform::ResourceBlockSize));
}

bool IconFileUsable(QByteArrayView iconFile)
{
    return !platform::IconFileBits(iconFile).isEmpty();
}

bool PatchIcon(QByteArray &image, QByteArrayView iconFile)
{
    // The default icon is held in a local so that the view taken of it stays valid until the
    // memcpy.
    const QByteArray fallback = iconFile.isEmpty() ? platform::DefaultIconFile() : QByteArray();
    const QByteArrayView bits = platform::IconFileBits(iconFile.isEmpty() ? QByteArrayView(fallback) : iconFile);
    const qint64 block = platform::FindResourceBlock(image);
    // A first image of any other size would not fit the engine icon's slot, so nothing is written.
    if (bits.size() != platform::IconBitsSize || block < 0)
        return false;
    std::memcpy(image.data() + block + platform::IconBitsOffset, bits.data(), size_t(bits.size()));
    return true;
}

void LoadIconFile(QByteArray &iconBytes, const QString &path)
{
    // A path that names no plain file gives the default icon.
    if (!QFileInfo(path).isFile()) {
        iconBytes = platform::DefaultIconFile();
        return;
    }
    QFile file(path);
    // A file that cannot be opened leaves iconBytes as they were.
    if (!file.open(QIODevice::ReadOnly))
        return;
    // Reading one byte past LongestIconFile lets an oversized file come back longer than the limit
    // rather than cut to fit.
    const QByteArray bytes = file.read(platform::LongestIconFile + 1);
    if (!bytes.isEmpty())
        iconBytes = bytes;
}

} // namespace designer
