#pragma once

#include <QImage>

namespace designer {

// Paints the tile picture over a page image by the background mode: 0
// tiled over the whole page, 1 one column down the left edge, 2 one row
// along the top edge (a tile starting on the far edge included); any other
// mode paints nothing. A tile under one pixel wide or high is not painted.
// Returns the number of tiles drawn.
int PaintTiles(QImage &page, const QImage &tile, int mode);

} // namespace designer
