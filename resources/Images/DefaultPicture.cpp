// Draws the default picture of picture fields, main.jpg, into the folder
// given as the only argument: a small landscape in a frame, which a picture
// field shows until a picture is put into it. Run at build time; the
// designer ships the file and copies it beside every program with a picture
// field.

#include "platform/JpegEncoder.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>

namespace {

constexpr int Width = 200;
constexpr int Height = 150;

QImage Landscape()
{
    QImage image(Width, Height, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, Height);
    sky.setColorAt(0, QColor(0x8C, 0xC4, 0xF0));
    sky.setColorAt(1, QColor(0xE6, 0xF2, 0xFC));
    p.fillRect(image.rect(), sky);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFF, 0xD2, 0x4A));
    p.drawEllipse(QPointF(150, 40), 16, 16);

    // A hill: its ridge, filled down to the bottom edge.
    const auto hill = [&p](QPainterPath ridge, const QColor &colour) {
        ridge.lineTo(Width, Height);
        ridge.lineTo(0, Height);
        ridge.closeSubpath();
        p.setBrush(colour);
        p.drawPath(ridge);
    };
    QPainterPath far({0, 112});
    far.cubicTo(40, 70, 80, 70, 120, 100);
    far.cubicTo(150, 80, 180, 78, 200, 92);
    hill(far, QColor(0x6F, 0xA8, 0x5C));

    QPainterPath near({0, 130});
    near.cubicTo(60, 108, 120, 116, 200, 124);
    hill(near, QColor(0x3F, 0x7D, 0x3A));

    p.setRenderHint(QPainter::Antialiasing, false);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x80, 0x80, 0x80), 2));
    p.drawRect(QRectF(1, 1, Width - 2, Height - 2));
    return image;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: default_picture FOLDER\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    platform::JpegEncoder encoder;
    encoder.setQuality(90);
    encoder.SampleImage(Landscape(), Width, Height, 0, 0);
    const QByteArray bytes = encoder.encode();
    QFile file(QDir(folder).filePath(QStringLiteral("main.jpg")));
    if (bytes.isEmpty() || !QDir().mkpath(folder) || !file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "default_picture: %s cannot be written\n", qPrintable(file.fileName()));
        return 1;
    }
    return 0;
}
