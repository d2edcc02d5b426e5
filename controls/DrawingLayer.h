#pragma once

#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

#include <optional>
#include <vector>

namespace controls {

// A self-drawn control's persistent drawing: what is drawn stays until the
// layer is cleared, and clearing shows the background picture again. The
// primitives are drawn by the shared pixel primitives: each clips to the
// layer, and Line and the boxes include both of their end points.
class DrawingLayer {
public:
    enum class Dash { Solid, Dotted };

    void resize(int width, int height, QRgb fill);
    // Makes the drawing at least this large, keeping what it holds: a
    // control that narrows keeps what was drawn beyond its new width.
    void Grow(int width, int height, QRgb fill);
    int width() const { return m_image.width(); }
    int height() const { return m_image.height(); }

    // Fills with back, then lays the background picture over it from the
    // top-left corner. A layer with no background picture that was last
    // cleared to the same colour fills only what has been drawn since.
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
    // The system's lines, which leave out their end point (a closed outline
    // of them leaves no gap for a fill and draws no corner twice), and runs
    // of them joining the points in order.
    void LineWithoutEnd(int x1, int y1, int x2, int y2, QRgb color);
    void Polyline(const std::vector<QPoint> &points, QRgb color);
    // Fills the 4-connected area of the colour at (x, y) with fill, within
    // the rectangle given (the whole drawing when it is empty).
    void FloodFill(int x, int y, QRgb fill, const QRect &within = QRect());
    // Text with the top-left corner of its line at (x, y).
    void Text(int x, int y, const QString &text, const QFont &font, QRgb color);

    const QImage &image() const { return m_image; }
    QRgb pixel(int x, int y) const { return m_image.pixel(x, y); }
    // The colour at (x, y), nothing outside the drawing.
    std::optional<QRgb> Point(int x, int y) const;
    // The picture itself, for drawing that writes its rows directly.
    QImage &Surface()
    {
        Drawn(m_image.rect());
        return m_image;
    }

private:
    // Adds the rectangle (x1, y1)-(x2, y2), both corners included and in
    // either order, to what has been drawn since the last clear.
    void Drawn(int x1, int y1, int x2, int y2);
    void Drawn(const QRect &r) { m_drawn |= r; }

    QImage m_image;
    QImage m_background;
    // The colour the layer holds wherever nothing has been drawn since it
    // was last filled with it and no background picture laid over it;
    // none when that is not known.
    std::optional<QRgb> m_plain;
    QRect m_drawn;
};

} // namespace controls
