/*
 * Builds the two page-tab GIFs pixel by pixel as rows of palette indexes and writes them into an
 * export folder. Each picture is TabHeight rows of Width indexes: fourteen rows whose transparent
 * margin grows by one pixel every two rows, then a bottom row. EncodeIndexedGif turns the rows
 * into bytes, with the index named Clear as the transparent colour.
 */
#include "engine/webexport/TabImages.h"

#include "platform/Files.h"
#include "platform/GifEncoder.h"
#include "platform/RuntimeError.h"

#include <QList>

namespace webexport {

namespace {

constexpr int TabHeight = 15;

// One row of palette indexes from runs of (count, index).
void AppendRun(QByteArray &pixels, int count, int index)
{
    // Appends count bytes of the index; every row is built only from these runs, and each row's
    // runs add up to the picture's width.
    pixels.append(QByteArray(count, char(index)));
}

QByteArray Encoded(int width, const QList<QRgb> &palette, int transparent, const QByteArray &pixels)
{
    const QByteArray gif = platform::EncodeIndexedGif(width, TabHeight, palette, transparent, pixels);
    // An empty result from the encoder is reported as out of memory, naming the tab picture.
    if (gif.isEmpty())
        throw platform::RuntimeError(platform::ErrOutOfMemory, QStringLiteral("tab picture"));
    return gif;
}

} // namespace

QByteArray ShownTabGif()
{
    enum { Black = 0, Shadow = 1, Clear = 2, White = 3 };
    constexpr int Width = 77;
    QByteArray pixels;
    for (int row = 0; row < TabHeight - 1; ++row) {
        // k is the transparent margin on each side: 0 for rows 0 and 1 and 6 for rows 12 and 13;
        // row 12 gives 6 + 1 + 63 + 1 + 6 = 77.
        const int k = row / 2;
        AppendRun(pixels, k, Clear);
        AppendRun(pixels, 1, Black);
        AppendRun(pixels, Width - 2 - 2 * k, White);
        AppendRun(pixels, 1, Black);
        AppendRun(pixels, k, Clear);
    }
    // The bottom row is 7 + 63 + 7 = 77 pixels.
    AppendRun(pixels, 7, Clear);
    AppendRun(pixels, Width - 14, Shadow);
    AppendRun(pixels, 7, Clear);
    QByteArray gif =
        Encoded(Width, {qRgb(0, 0, 0), qRgb(95, 95, 63), qRgb(255, 0, 255), qRgb(255, 255, 255)}, Clear, pixels);
    // This image's descriptor has always carried 1 in its packed byte
    // (header, screen descriptor, four colours and the extension before it).
    constexpr int DescriptorPacked = 6 + 7 + 4 * 3 + 8 + 9;
    // The byte is patched only when the byte nine before it is ',', the GIF image separator that
    // opens the ten-byte image descriptor; 6 + 7 + 12 + 8 = 33 is the separator and 42 is the
    // packed byte. Output laid out any other way is returned untouched.
    if (gif.size() > DescriptorPacked && gif[DescriptorPacked - 9] == ',')
        gif[DescriptorPacked] = '\x01';
    return gif;
}

QByteArray OtherTabGif()
{
    enum { Black = 0, Clear = 1, Grey = 2, Silver = 3, Light = 4 };
    constexpr int Width = 76;
    QByteArray pixels;
    for (int row = 0; row < TabHeight - 1; ++row) {
        const int k = row / 2;
        AppendRun(pixels, k, Clear);
        AppendRun(pixels, 1, Grey);
        AppendRun(pixels, 1, Light);
        // Row 0 is 0 + 1 + 1 + 72 + 1 + 1 + 0 = 76 pixels.
        AppendRun(pixels, Width - 4 - 2 * k, Silver);
        AppendRun(pixels, 1, Grey);
        AppendRun(pixels, 1, Black);
        AppendRun(pixels, k, Clear);
    }
    AppendRun(pixels, 7, Clear);
    // The bottom row is 7 + 61 + 1 + 7 = 76 pixels.
    AppendRun(pixels, Width - 15, Grey);
    AppendRun(pixels, 1, Black);
    AppendRun(pixels, 7, Clear);
    // Five colours are used; the three trailing black entries are never indexed and bring the
    // table to eight entries, a size a GIF colour table can have.
    return Encoded(Width,
                   {qRgb(0, 0, 0), qRgb(255, 0, 255), qRgb(128, 128, 128), qRgb(192, 192, 192), qRgb(255, 248, 255),
                    qRgb(0, 0, 0), qRgb(0, 0, 0), qRgb(0, 0, 0)},
                   Clear, pixels);
}

QStringList ButtonImageNames()
{
    return {QStringLiteral("button2.gif"), QStringLiteral("button.gif")};
}

void WriteButtonImages(const QString &folder)
{
    const QStringList names = ButtonImageNames();
    // names[0] receives the shown tab and names[1] the other tab, so the order of ButtonImageNames
    // matters; a failed first write throws before the second file is written.
    platform::WriteFileWhole(folder + names[0], ShownTabGif());
    platform::WriteFileWhole(folder + names[1], OtherTabGif());
}

} // namespace webexport
