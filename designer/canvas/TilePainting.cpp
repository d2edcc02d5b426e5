/*
 * Paints a tile picture repeatedly over a page image according to the background mode, and counts
 * how many times it drew the tile.
 */
#include "designer/canvas/TilePainting.h"

#include <QPainter>

namespace designer {

int PaintTiles(QImage &page, const QImage &tile, int mode)
{
    const int tw = tile.width();
    const int th = tile.height();
    const int pw = page.width();
    const int ph = page.height();
    // A tile of no size would never advance the loops.
    if (tw < 1 || th < 1 || mode < 0 || mode > 2)
        return 0;
    QPainter painter(&page);
    int drawn = 0;
    auto draw = [&](int x, int y) {
        painter.drawImage(x, y, tile);
        ++drawn;
    };
    switch (mode) {
    case 0:
        // The <= lets a tile starting exactly on the far edge be drawn. A page 100 wide with a
        // tile 50 wide gives tiles at x 0, 50 and 100, three columns.
        for (int y = 0; y <= ph; y += th)
            for (int x = 0; x <= pw; x += tw)
                draw(x, y);
        break;
    case 1:
        for (int y = 0; y <= ph; y += th)
            draw(0, y);
        break;
    case 2:
        for (int x = 0; x <= pw; x += tw)
            draw(x, 0);
        break;
    }
    return drawn;
}

} // namespace designer
