/*
 * Codes pictures as single-frame GIF files in memory through giflib. EncodeGif turns a picture
 * into palette indexes with ToIndexed and builds a colour map with a power of two entries. It then
 * writes the screen descriptor, a graphics control extension when there is transparency, the image
 * descriptor and each row in turn; EncodeIndexedGif takes its indexes and palette as given and
 * writes in the same order. giflib's output reaches a QByteArray through AppendToArray. On every
 * early return the deleters close the file and free the map, while Closed ends the file on success
 * and reports whether that last step worked.
 */
#include "platform/GifEncoder.h"

#include <gif_lib.h>

#include <QHash>
#include <QList>

#include <cstring>
#include <memory>
#include <vector>

namespace platform {

namespace {

// giflib's output callback: UserData is the QByteArray given to EGifOpen, so each block giflib
// writes is added to its end, and returning length tells giflib the whole block was taken.
int AppendToArray(GifFileType *gif, const GifByteType *bytes, int length)
{
    static_cast<QByteArray *>(gif->UserData)->append(reinterpret_cast<const char *>(bytes), length);
    return length;
}

// Closes a file left open by an early return; its error code is dropped because the result is
// already empty.
struct GifCloser {
    void operator()(GifFileType *gif) const
    {
        int error = 0;
        EGifCloseFile(gif, &error);
    }
};

struct MapFreer {
    void operator()(ColorMapObject *map) const { GifFreeMapObject(map); }
};

// Ends the file; its bytes, or empty when the ending fails.
QByteArray Closed(std::unique_ptr<GifFileType, GifCloser> &gif, const QByteArray &bytes)
{
    // release hands the one close to this call, so the deleter does not close the handle again;
    // closing writes the file's last bytes through the callback, so bytes is read only after it.
    int error = 0;
    GifFileType *raw = gif.release();
    return EGifCloseFile(raw, &error) == GIF_ERROR ? QByteArray() : bytes;
}

// The picture as palette indexes: its own colours when it has 256 or fewer
// (transparency included), otherwise the toolkit's reduction to a palette.
struct Indexed {
    // The palette in index order; lookup maps each colour back to its index only when the
    // picture's own colours fit, and transparent stays -1 when no entry has zero alpha.
    QList<QRgb> colours;
    int transparent = -1;
    QImage pixels; // Format_Indexed8, or Format_ARGB32 read through lookup
    QHash<QRgb, int> lookup;
};

Indexed ToIndexed(const QImage &image)
{
    Indexed out;
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    bool fits = true;
    for (int y = 0; y < argb.height() && fits; ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            // Every fully transparent pixel folds into the single value 0 and every other pixel is
            // made opaque, so 0x80FF0000 counts as 0xFFFF0000; row writing repeats this folding to
            // find the same entry.
            const QRgb p = qAlpha(row[x]) == 0 ? 0 : (row[x] | 0xFF000000u);
            if (out.lookup.contains(p))
                continue;
            // A 257th distinct colour ends the inner loop, and the outer loop stops on fits.
            if (out.lookup.size() == 256) {
                fits = false;
                break;
            }
            if (p == 0)
                out.transparent = int(out.colours.size());
            out.lookup.insert(p, int(out.colours.size()));
            out.colours.append(p);
        }
    }
    if (fits) {
        out.pixels = argb;
        return out;
    }
    // Too many colours: the toolkit dithers to an 8-bit indexed image, and the first palette entry
    // with zero alpha, if any, becomes the transparent one.
    out.lookup.clear();
    out.transparent = -1;
    out.pixels = argb.convertToFormat(QImage::Format_Indexed8, Qt::DiffuseDither | Qt::PreferDither);
    out.colours = out.pixels.colorTable();
    for (int i = 0; i < out.colours.size(); ++i)
        if (qAlpha(out.colours[i]) == 0 && out.transparent < 0)
            out.transparent = i;
    return out;
}

} // namespace

QByteArray EncodeGif(const QImage &image)
{
    if (image.isNull())
        return {};
    Indexed indexed = ToIndexed(image);
    // A colour map holds a power of two entries, at least two.
    int bits = 1;
    // For example, 5 colours give bits 3 and a map of 8 entries; 1 or 2 colours still give 2.
    while ((1 << bits) < indexed.colours.size())
        ++bits;
    std::unique_ptr<ColorMapObject, MapFreer> map(GifMakeMapObject(1 << bits, nullptr));
    if (!map)
        return {};
    // Entries past the picture's own colours are zeroed so that the map holds no unset values.
    std::memset(map->Colors, 0, sizeof(GifColorType) * size_t(1 << bits));
    for (int i = 0; i < indexed.colours.size(); ++i)
        map->Colors[i] = {GifByteType(qRed(indexed.colours[i])), GifByteType(qGreen(indexed.colours[i])),
                          GifByteType(qBlue(indexed.colours[i]))};

    QByteArray bytes;
    int error = 0;
    std::unique_ptr<GifFileType, GifCloser> gif(EGifOpen(&bytes, AppendToArray, &error));
    if (!gif)
        return {};
    EGifSetGifVersion(gif.get(), true);
    const int width = image.width(), height = image.height();
    if (EGifPutScreenDesc(gif.get(), width, height, bits, 0, map.get()) == GIF_ERROR)
        return {};
    if (indexed.transparent >= 0) {
        // Written only when a transparent index exists; no disposal and no delay suit a single
        // still frame.
        GraphicsControlBlock control{};
        control.DisposalMode = DISPOSAL_UNSPECIFIED;
        control.DelayTime = 0;
        control.TransparentColor = indexed.transparent;
        GifByteType extension[4];
        const size_t length = EGifGCBToExtension(&control, extension);
        if (EGifPutExtension(gif.get(), GRAPHICS_EXT_FUNC_CODE, int(length), extension) == GIF_ERROR)
            return {};
    }
    if (EGifPutImageDesc(gif.get(), 0, 0, width, height, false, nullptr) == GIF_ERROR)
        return {};
    std::vector<GifPixelType> line(static_cast<size_t>(width));
    // Indexed8 rows already hold one index byte per pixel and are copied as they are; ARGB rows
    // are mapped pixel by pixel through lookup, so every pixel finds the entry that ToIndexed gave
    // it.
    const bool direct = indexed.pixels.format() == QImage::Format_Indexed8;
    for (int y = 0; y < height; ++y) {
        if (direct) {
            std::memcpy(line.data(), indexed.pixels.constScanLine(y), size_t(width));
        } else {
            const auto *row = reinterpret_cast<const QRgb *>(indexed.pixels.constScanLine(y));
            for (int x = 0; x < width; ++x)
                line[size_t(x)] =
                    GifPixelType(indexed.lookup.value(qAlpha(row[x]) == 0 ? 0 : (row[x] | 0xFF000000u)));
        }
        if (EGifPutLine(gif.get(), line.data(), width) == GIF_ERROR)
            return {};
    }
    return Closed(gif, bytes);
}

QByteArray EncodeIndexedGif(int width, int height, const QList<QRgb> &palette, int transparent,
                            const QByteArray &indexes)
{
    // bits is the smallest power of two not below the palette size; the check then requires the
    // palette to be exactly that size, so 16 entries pass and 17 fail, and more than 256 fail
    // through bits > 8.
    int bits = 1;
    while ((1 << bits) < palette.size())
        ++bits;
    if (width <= 0 || height <= 0 || palette.size() != (1 << bits) || bits > 8 ||
        indexes.size() != qsizetype(width) * height)
        return {};
    std::unique_ptr<ColorMapObject, MapFreer> map(GifMakeMapObject(1 << bits, nullptr));
    if (!map)
        return {};
    for (int i = 0; i < palette.size(); ++i)
        map->Colors[i] = {GifByteType(qRed(palette[i])), GifByteType(qGreen(palette[i])), GifByteType(qBlue(palette[i]))};
    QByteArray bytes;
    int error = 0;
    std::unique_ptr<GifFileType, GifCloser> gif(EGifOpen(&bytes, AppendToArray, &error));
    if (!gif)
        return {};
    EGifSetGifVersion(gif.get(), true);
    if (EGifPutScreenDesc(gif.get(), width, height, 8, 0, map.get()) == GIF_ERROR)
        return {};
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_BACKGROUND;
    // The extension is always written, with NO_TRANSPARENT_COLOR for a negative index, so the
    // output depends only on the arguments.
    control.TransparentColor = transparent < 0 ? NO_TRANSPARENT_COLOR : transparent;
    GifByteType extension[4];
    const size_t length = EGifGCBToExtension(&control, extension);
    if (EGifPutExtension(gif.get(), GRAPHICS_EXT_FUNC_CODE, int(length), extension) == GIF_ERROR ||
        EGifPutImageDesc(gif.get(), 0, 0, width, height, false, nullptr) == GIF_ERROR)
        return {};
    std::vector<GifPixelType> line(static_cast<size_t>(width));
    for (int y = 0; y < height; ++y) {
        // Row y starts at y * width in indexes; the product is taken in qsizetype.
        std::memcpy(line.data(), indexes.constData() + qsizetype(y) * width, size_t(width));
        if (EGifPutLine(gif.get(), line.data(), width) == GIF_ERROR)
            return {};
    }
    return Closed(gif, bytes);
}

} // namespace platform
