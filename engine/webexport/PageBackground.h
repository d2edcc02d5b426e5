#pragma once

#include "platform/WinColor.h"

#include <QImage>
#include <QLineF>
#include <QPoint>
#include <QRectF>

#include <array>
#include <vector>

namespace webexport {

// The fixed part of the record page, the same for every record, as the web
// pages' background pictures and the PDF pages draw it. All places are
// pixels of the record page; page is 0 to 4, or -1 for every page.

struct BackgroundSquare {
    int page = 0;
    bool printed = true;
    QRectF box;       // Left, Top, Width, Height
    int shape = 0;    // 0 rectangle, 1 square, 2 oval, 3 circle, 4 rounded rectangle, 5 rounded square
    int borderWidth = 1;
    int borderStyle = 1; // 0 transparent, 1 solid, 2 dash, 3 dot, 4 dash-dot, 5 dash-dot-dot, 6 inside solid
    platform::ColorNumber borderColor = 0;
    platform::ColorNumber backColor = 0xFFFFFF;
    int fillStyle = 1; // 0 solid, 1 transparent, 2 to 7 line patterns
    platform::ColorNumber fillColor = 0;
};

struct BackgroundLine {
    int page = 0;
    bool printed = true;
    QLineF line;
    platform::ColorNumber colour = 0;
};

struct BackgroundPicture {
    int page = 0;
    bool printed = true;
    bool stretched = false; // a picture field: its content belongs to the record
    QRectF box;
    QImage picture;
};

// A field, combo or memo box: its frame's image where it shows its frame,
// otherwise a box in its back colour.
struct BackgroundBox {
    int page = 0;
    QRectF box;
    platform::ColorNumber backColor = 0xFFFFFF;
    bool framed = false;
    QPoint frameAt;
    QImage frameImage;
};

struct BackgroundSource {
    QSizeF pageSize; // the record page's surface
    std::array<platform::ColorNumber, 5> PageBackColor{};
    int PageScaleMode = 0; // above 0: the snap grid drawn on the page is copied
    QImage pageImage;      // what the record page's surface shows
    std::vector<BackgroundSquare> squares;
    std::vector<BackgroundLine> lines;
    std::vector<BackgroundPicture> pictures;
    std::vector<BackgroundBox> boxes; // field boxes, then combo boxes, then memo boxes
};

// Draws page (0 to 4) into a new picture one pixel wider and two higher
// than the record page. A page above 4 throws platform::RuntimeError 9.
QImage CreateBackGround(const BackgroundSource &source, int page);

} // namespace webexport
