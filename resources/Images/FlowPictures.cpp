// Draws the flow page's picture library: 65 stamps, 100000.gif to
// 100064.gif, thirteen chart shapes in five colours, written into the folder
// given as the only argument. Run at build time; the designer ships the
// folder and copies it beside every program with a flow page.

#include "platform/GifEncoder.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <array>
#include <cmath>
#include <cstdio>
#include <functional>

namespace {

// Every stamp is drawn on a Size by Size canvas, and the shape coordinates below assume 64,
// centred near 32.
constexpr int Size = 64;

using Shape = std::function<void(QPainter &)>;

// Builds a right-pointing arrow and turns it about the canvas centre by moving the centre to the
// origin, rotating, then moving back. With y running down, 90 points down, 180 left and 270 up.
QPolygonF Arrow(double angle)
{
    QPolygonF right({{8, 24}, {36, 24}, {36, 10}, {58, 32}, {36, 54}, {36, 40}, {8, 40}});
    QTransform turn;
    turn.translate(32, 32).rotate(angle).translate(-32, -32);
    return turn.map(right);
}

QPolygonF Star()
{
    QPolygonF star;
    for (int i = 0; i < 10; ++i) {
        // Even points are tips at radius 28 and odd points inner corners at 12, 36 degrees apart
        // starting from -90 (straight up); point 0 is (32, 5).
        const double r = i % 2 == 0 ? 28 : 12, a = (i * 36 - 90) * 3.14159265358979 / 180;
        star << QPointF(32 + r * std::cos(a), 33 + r * std::sin(a));
    }
    return star;
}

const std::array<Shape, 13> Shapes = {
    [](QPainter &p) { p.drawRect(6, 14, 51, 35); },                                  // process
    [](QPainter &p) { p.drawRoundedRect(4, 18, 55, 27, 13, 13); },                   // start and end
    [](QPainter &p) { p.drawPolygon(QPolygonF({{32, 4}, {60, 32}, {32, 60}, {4, 32}})); }, // decision
    [](QPainter &p) { p.drawPolygon(QPolygonF({{16, 14}, {60, 14}, {48, 49}, {4, 49}})); }, // data
    [](QPainter &p) {                                                                // document
        QPainterPath path({6, 10});
        path.lineTo(57, 10);
        path.lineTo(57, 46);
        path.cubicTo(44, 38, 20, 60, 6, 50);
        path.closeSubpath();
        p.drawPath(path);
    },
    [](QPainter &p) {                                                                // stored data
        // For stored data, the body comes first, then the ellipses at its bottom and top, the top
        // one last so it covers the body's upper edge.
        p.drawRect(10, 14, 43, 38);
        p.drawEllipse(10, 45, 43, 14);
        p.drawEllipse(10, 7, 43, 14);
    },
    [](QPainter &p) { p.drawEllipse(8, 8, 47, 47); },                                // connector
    [](QPainter &p) { p.drawPolygon(QPolygonF({{18, 12}, {46, 12}, {60, 32}, {46, 52}, {18, 52}, {4, 32}})); }, // preparation
    [](QPainter &p) { p.drawPolygon(Star()); },                                      // star
    [](QPainter &p) { p.drawPolygon(Arrow(0)); },                                    // arrows
    [](QPainter &p) { p.drawPolygon(Arrow(90)); },
    [](QPainter &p) { p.drawPolygon(Arrow(180)); },
    [](QPainter &p) { p.drawPolygon(Arrow(270)); },
};

// The order of this list is the colour index used in the file numbers.
const std::array<QColor, 5> Colours = {QColor(66, 110, 200), QColor(60, 160, 80), QColor(210, 60, 50),
                                       QColor(240, 160, 30), QColor(128, 128, 128)};

QImage Stamp(const Shape &shape, const QColor &colour)
{
    // The image starts fully transparent, so only the shape's pixels show in the GIF.
    QImage image(Size, Size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    // Hard edges: a GIF pixel is either shown or transparent.
    p.setRenderHint(QPainter::Antialiasing, false);
    // The outline is a darker shade of the fill, 2 pixels wide; each shape lambda draws with this
    // pen and brush.
    p.setPen(QPen(colour.darker(160), 2));
    p.setBrush(colour);
    shape(p);
    return image;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: flow_pictures <folder>\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    // mkpath(".") makes the folder itself, together with any missing parents.
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "flow_pictures: cannot make %s\n", argv[1]);
        return 1;
    }
    // The loop order fixes each file's number as 100000 + 13 × colour index + shape index, so the
    // green decision shape is 100015.gif.
    int number = 100000;
    for (const QColor &colour : Colours)
        for (const Shape &shape : Shapes) {
            const QByteArray gif = platform::EncodeGif(Stamp(shape, colour));
            QFile file(folder.filePath(QString::number(number++) + QStringLiteral(".gif")));
            // An empty encoder result counts as a failure, like a failed open or a short write,
            // and stops the run with status 1.
            if (gif.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(gif) != gif.size()) {
                std::fprintf(stderr, "flow_pictures: cannot write %s\n", qPrintable(file.fileName()));
                return 1;
            }
        }
    return 0;
}
