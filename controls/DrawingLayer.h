#pragma once

#include <QFont>
#include <QImage>
#include <QString>

namespace controls {

// A self-drawn control's persistent drawing: what is drawn stays until the
// layer is cleared, and clearing shows the background picture again. The
// primitives are the four the controls draw with, drawn by the shared pixel
// primitives: each clips to the layer, and a line or box includes both of
// its end points.
class DrawingLayer {
public:
    enum class Dash { Solid, Dotted };

    void resize(int width, int height, QRgb fill);
    int width() const { return m_image.width(); }
    int height() const { return m_image.height(); }

    // Fills with back, then lays the background picture over it from the
    // top-left corner.
    void Cls(QRgb back);
    void KeepAsBackground() { m_background = m_image; }
    void RemoveBackground() { m_background = QImage(); }
    // A picture of its own as the background (shown from the next Cls).
    void SetBackground(const QImage &picture) { m_background = picture; }
    bool hasBackground() const { return !m_background.isNull(); }

    void Pset(int x, int y, QRgb color);
    void Line(int x1, int y1, int x2, int y2, QRgb color);
    void Box(int x1, int y1, int x2, int y2, QRgb color, Dash dash = Dash::Solid);
    void FilledBox(int x1, int y1, int x2, int y2, QRgb color);
    // Text with the top-left corner of its line at (x, y).
    void Text(int x, int y, const QString &text, const QFont &font, QRgb color);

    const QImage &image() const { return m_image; }
    QRgb pixel(int x, int y) const { return m_image.pixel(x, y); }

private:
    QImage m_image;
    QImage m_background;
};

} // namespace controls
