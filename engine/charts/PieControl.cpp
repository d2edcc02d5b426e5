/*
 * Draws into an off-screen layer, either a 3D pie of whole percentages or a bar chart with flat or
 * 3D columns over a shaded grid with a scale. CreatePie sizes and clears the control and draws
 * every black line before flood-filling each slice; it then keeps the result as the layer's
 * background. BarChart draws its grid on a control that is widened for the moment, then draws the
 * columns one pixel column at a time. Long drawing yields through Breathe, where a Yield callback
 * can stop it, and paintEvent only copies the layer to the screen.
 */
#include "engine/charts/PieControl.h"

#include "engine/charts/ChartMath.h"
#include "platform/NumberFormat.h"
#include "platform/Rounding.h"
#include "platform/Units.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace charts {

namespace {

constexpr double Pi14 = 3.14159265358979;
constexpr QRgb Black = 0xff000000u;

int Whole(double v)
{
    return int(platform::RoundHalfEven(v));
}

QRgb Rgb(platform::ColorNumber c)
{
    // Colour numbers hold red in the low byte, then green, then blue.
    return qRgb(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

QPoint At(double x, double y)
{
    return {Whole(x), Whole(y)};
}

// The angle of a percentage: 38 lies at 3 o'clock, growing clockwise.
double Theta(double p)
{
    // Percentages run clockwise from −0.76π at 0. For example, 63 lies at 6 o'clock and 88 at 9
    // o'clock, so 38 to 88 is the front half of the pie.
    return (p - 38) / 50 * Pi14;
}

// The middle of two angles.
double Middle(double a, double b)
{
    return std::min(a, b) + std::abs(b - a) / 2;
}

// Points of an ellipse from angle t0 on in steps of 0.05 as long as they
// do not pass t1, shifted down by shift.
std::vector<QPoint> EllipsePoints(double cx, double cy, double a, double b, double t0, double t1, double shift)
{
    std::vector<QPoint> points;
    for (double t = t0; t <= t1; t += 0.05)
        points.push_back(At(cx + a * std::cos(t), cy + b * std::sin(t) + shift));
    return points;
}

// One slice of a 3D pie: its entry and where it starts and ends, in whole
// percent.
struct Slice {
    size_t entry = 0;
    int from = 0, to = 0;
};

} // namespace

Pie::Pie(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    EnsureDrawing();
}

void Pie::EnsureDrawing()
{
    m_layer.Grow(width(), height(), Rgb(m_back));
}

void Pie::Resize(int width, int height)
{
    // A side below its least size is replaced by a fixed size given in twips, not raised to the
    // least.
    if (width < LeastWidth)
        width = platform::Px(1100);
    if (height < LeastHeight)
        height = platform::Px(1650);
    resize(width, height);
    EnsureDrawing();
}

void Pie::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (width() < LeastWidth || height() < LeastHeight)
        Resize(width(), height());
    EnsureDrawing();
}

void Pie::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    const QRect area = event->rect();
    // The back colour is painted first, so it shows wherever the layer image does not cover the
    // area.
    p.fillRect(area, QColor::fromRgb(Rgb(m_back)));
    p.drawImage(area.topLeft(), m_layer.image(), area);
}

QImage Pie::Image() const
{
    // The copy is cropped to the control's current size.
    return m_layer.image().copy(0, 0, width(), height());
}

void Pie::SetBackColor(platform::ColorNumber colour)
{
    m_back = colour;
    EnsureDrawing();
    m_layer.RemoveBackground();
    m_layer.Cls(Rgb(colour));
    update();
}

bool Pie::Breathe()
{
    // Breathe yields at most once per YieldInterval, and calls that come sooner return true at
    // once. The first call always yields, because the timer has not been started yet.
    if (m_sinceYield.isValid() && m_sinceYield.elapsed() < YieldInterval)
        return true;
    m_sinceYield.start();
    update();
    // The Yield callback decides whether drawing goes on. Without it, pending events run and
    // drawing always goes on.
    if (Yield)
        return Yield();
    QCoreApplication::processEvents();
    return true;
}

void Pie::FilledRectangle(int x1, int y1, int x2, int y2, QRgb outline)
{
    m_layer.FilledBox(x1, y1, x2, y2, Rgb(m_fill));
    m_layer.Box(x1, y1, x2, y2, outline);
}

void Pie::CreatePie(std::vector<QString> &Perc, int Length)
{
    std::vector<double> values;
    // Each text is replaced by the general form of the value read from it, so the caller gets
    // normalised texts back.
    for (QString &text : Perc) {
        values.push_back(PieValueOf(text));
        text = platform::GeneralNumber(values.back());
    }
    CreatePie(values, Length);
}

void Pie::CreatePie(const std::vector<double> &values, int Length)
{
    const std::vector<int> whole = WholePercentages(values);
    m_colorIndex = 0;
    // The pie is at least 200 by 100 pixels with a depth of 15. The control is made one pixel
    // wider and depth pixels taller, to hold the side band under the top face.
    const int w = std::max(width(), 200), h = std::max(height(), 100), d = std::max(Length, 15);
    m_pieWidth = qint16(w);
    m_pieHeight = qint16(h);
    m_pieLength = qint16(d);
    m_layer.RemoveBackground();
    EnsureDrawing();
    m_layer.Cls(Rgb(m_back));
    Resize(w + 1, h + d);
    update();
    // Without a positive value there is no slice to draw.
    if (whole.empty())
        return;
    m_pieValues.assign(whole.begin(), whole.end());
    m_scaleLabelWidth = w + 10;

    // Only positive percentages become slices, laid end to end from 0. For example, whole {25, 0,
    // 75} gives entry 0 from 0 to 25 and entry 2 from 25 to 100.
    std::vector<Slice> slices;
    int end = 0;
    for (size_t i = 0; i < whole.size(); ++i)
        if (whole[i] > 0) {
            slices.push_back({i, end, end + whole[i]});
            end += whole[i];
        }
    if (end > 100)
        return; // whole percentages beyond a full turn: nothing to draw

    const double W = w, H = h, D = d;
    const QPoint centre = At(W / 2, H / 2);
    const QRect control(0, 0, width(), height());
    const auto radius = [&](double p, QRgb colour) {
        const QPointF rim = PercentPoint(p, W, H);
        m_layer.LineWithoutEnd(centre.x(), centre.y(), Whole(rim.x()), Whole(rim.y()), colour);
    };
    const auto frontEdge = [&](double p) {
        const QPointF rim = PercentPoint(p, W, H);
        const QPoint top = At(rim.x(), rim.y());
        m_layer.LineWithoutEnd(top.x(), top.y(), top.x(), top.y() + d, Black);
    };
    // When the first entry alone fills the disc, it gets no radii. A slice end gets a vertical
    // side edge only when it lies on the front half, from 38 to 88.
    const auto boundaries = [&](const Slice &s) {
        if (!(s.entry == 0 && s.to == 100)) {
            radius(s.from, Black);
            radius(s.to, Black);
        }
        if (s.to > 37 && s.to < 89)
            frontEdge(s.to);
    };
    // The rim of the top face and the front arc of the bottom; the last
    // line of the arc reaches a little further on the second pass.
    const double a = (W - 1) / 2, b = (H - 1) / 2;
    const auto outline = [&](bool again) {
        const double rimEnd = Theta(end) + 0.018;
        std::vector<QPoint> rim = EllipsePoints(W / 2, H / 2, a, b, Theta(0), rimEnd, 0);
        rim.push_back(At(W / 2 + a * std::cos(rimEnd), H / 2 + b * std::sin(rimEnd)));
        m_layer.Polyline(rim, Black);
        const double arc = std::min(Theta(end), 3.14);
        // The bottom arc is the rim moved down by the depth. It is drawn from 3 o'clock to the
        // slice end, but no further than about 9 o'clock.
        const double cy = H + D - H / 2;
        std::vector<QPoint> bottom = EllipsePoints(W / 2, cy, a, b, 0, arc + 0.018, -1);
        if (end > 38) {
            const double last = again ? (end > 83 ? arc + 0.022 : arc + 0.018) : (end > 82 ? arc + 0.08 : arc + 0.018);
            bottom.push_back(At(W / 2 + a * std::cos(last), cy + b * std::sin(last)));
        }
        m_layer.Polyline(bottom, Black);
    };

    // Every boundary first, then the outline and the side edges.
    for (const Slice &s : slices)
        boundaries(s);
    outline(false);
    // Past 87 percent the front reaches 9 o'clock, so the side edges at both ends of the ellipse
    // are drawn.
    if (end > 87) {
        const int left = int(std::floor(W / 2 + W / 2 * std::cos(3.14))) + 1;
        const int leftTop = int(std::floor(H / 2 + H / 2 * std::sin(3.14)));
        m_layer.LineWithoutEnd(left, leftTop, left, leftTop + d, Black);
        const int rightTop = Whole(H / 2);
        m_layer.LineWithoutEnd(w, rightTop, w, rightTop + d, Black);
    }

    // Each slice filled on the top face and on the front band, then its
    // fan covers what the fill left near the centre and the boundaries.
    for (const Slice &s : slices) {
        // Colours cycle through the first 31 ChartColors: after the 31st the index goes back to 0,
        // so the 32nd slice uses the first colour again.
        ++m_colorIndex;
        const QRgb colour = Rgb(ChartColors[size_t(m_colorIndex - 1)]);
        if (m_colorIndex == 31)
            m_colorIndex = 0;
        const double q = Theta(s.from), p = Theta(s.to);
        const double m = Middle(q, p);
        // The fill starts halfway to the rim, along the slice's middle angle.
        const QPoint top = At(W / 2 + W / 4 * std::cos(m), H / 2 + H / 4 * std::sin(m));
        m_layer.FloodFill(top.x(), top.y(), colour, control);
        // Slices that overlap 40 to 86 percent also fill the side band, starting halfway down it
        // under the middle of the overlap.
        if (s.to > 40 && s.from < 86) {
            const double f = Middle(Theta(std::max(s.from, 40)), Theta(std::min(s.to, 86)));
            const QPoint front = At(W / 2 + W / 2 * std::cos(f), H / 2 + H / 2 * std::sin(f) + D / 2);
            m_layer.FloodFill(front.x(), front.y(), colour, control);
        }
        // Lines every 0.01 radians also paint over the black boundaries, which is why the
        // boundaries and outline are drawn again afterwards.
        for (double t = q; t <= p; t += 0.01) {
            const QPoint rim = At(W / 2 + W / 2 * std::cos(t), H / 2 + H / 2 * std::sin(t));
            m_layer.LineWithoutEnd(centre.x(), centre.y(), rim.x(), rim.y(), colour);
        }
        boundaries(s);
    }
    outline(true);
    m_layer.KeepAsBackground();
    update();
}

bool Pie::StringChart(int Xz, int &YZ, double H, platform::ColorNumber colour)
{
    // The 3D column tones come from half of each channel plus fixed offsets, capped at 255. For
    // example, red 255 halves to 128, and its lightest tone is 255.
    const int r = Whole(int(colour & 0xFF) / 2.0), g = Whole(int((colour >> 8) & 0xFF) / 2.0),
              b = Whole(int((colour >> 16) & 0xFF) / 2.0);
    const auto tint = [r, g, b](int dr, int dg, int db) {
        return qRgb(std::min(r + dr, 255), std::min(g + dg, 255), std::min(b + db, 255));
    };
    const QRgb L = tint(132, 134, 132), E = tint(90, 89, 90), M = tint(107, 105, 107), N = tint(115, 113, 115);
    // Each of the H steps raises YZ by one and draws the whole slanted pattern a row higher, so YZ
    // ends H rows above where it started.
    const int steps = Whole(H);
    for (int step = 0; step < steps; ++step) {
        --YZ;
        // The rows are taken again at every step: the yield may have
        // enlarged the drawing.
        QImage &image = m_layer.Surface();
        const int w = image.width(), h = image.height();
        uchar *bits = image.bits();
        const qsizetype perLine = image.bytesPerLine();
        const auto put = [&](int x, int y, QRgb c) {
            if (unsigned(x) < unsigned(w) && unsigned(y) < unsigned(h))
                reinterpret_cast<QRgb *>(bits + y * perLine)[x] = c;
        };
        put(Xz, YZ + 13, L);
        for (int row = 14; row <= 16; ++row)
            put(Xz, YZ + row, E);
        for (int k = 1; k <= 13; ++k) {
            put(Xz + k, YZ + 13 - k, L);
            put(Xz + k, YZ + 14 - k, E);
            put(Xz + k, YZ + 15 - k, M);
            put(Xz + k, YZ + 16 - k, N);
            put(Xz + k, YZ + 17 - k, N);
        }
        for (int row = 0; row <= 3; ++row)
            put(Xz + 14, YZ + row, E);
        // A false result from Breathe stops the column part way, and the caller then stops the
        // chart.
        if (!Breathe())
            return false;
    }
    return true;
}

void Pie::Chart2D(int Xz, int &YZ, double H, platform::ColorNumber colour)
{
    const QRgb c = Rgb(colour);
    QImage &image = m_layer.Surface();
    const bool inside = unsigned(Xz) < unsigned(image.width());
    // Each step moves up a row and paints three rows, so the line ends two rows below the final
    // YZ. A column outside the image is skipped entirely.
    for (int step = Whole(H); step > 0; --step) {
        --YZ;
        for (int y = YZ; inside && y <= YZ + 2; ++y)
            if (unsigned(y) < unsigned(image.height()))
                reinterpret_cast<QRgb *>(image.scanLine(y))[Xz] = c;
    }
}

bool Pie::BarChart(const std::vector<double> &Perc, int &cl, int &ThreeDShading, bool Chart3D)
{
    std::vector<double> kept;
    double largest = 0;
    // Values at or below −1 are dropped, both from the drawing and from m_pieValues.
    for (double v : Perc)
        if (v > -1) {
            kept.push_back(v);
            largest = std::max(largest, v);
        }
    m_pieValues = kept;
    const double top = Bshow(largest);
    if (top == 0)
        return true; // beyond the scale: the control keeps what it shows

    // The grid is drawn on a control widened by 3000 twips.
    SetBackColor(platform::RGB(255, 255, 255));
    m_fill = platform::RGB(240, 240, 240);
    Resize(width() + platform::Px(3000), height());
    const int W1 = width(), SH = height();
    const double step = top / 10;
    // Ten bands of v rows fit the height less 20. For example, a height of 300 gives v = 28, with
    // the bands rising from row 283.
    const int v = Whole((SH - 20) / 10.0);
    const QRgb tick = qRgb(160, 160, 160);
    int y = Whole(SH - 17.0);
    for (int pair = 0; pair < 5; ++pair)
        for (const QRgb band : {qRgb(240, 240, 240), qRgb(250, 250, 250)}) {
            m_layer.FilledBox(0, y, W1 - 215, y - v, band);
            m_layer.LineWithoutEnd(W1 - 215, y, W1 - 212, y, tick);
            y -= v;
        }
    m_layer.LineWithoutEnd(W1 - 215, -1, W1 - 215, SH - 14, tick);
    FilledRectangle(-1, SH - 14, W1 - 215, SH, qRgb(224, 224, 224));
    if (Chart3D) {
        FilledRectangle(-1, -1, 13, SH - 2, qRgb(238, 238, 238));
        m_layer.LineWithoutEnd(W1 - 215, SH - 14, W1 - 229, SH, tick);
        for (int i = 0; i <= 10; ++i)
            m_layer.LineWithoutEnd(W1 - 214 + i, SH - 14, W1 - 228 + i, SH, qRgb(255, 255, 255));
        // The bands go on over the wall, sheared by 14 pixels.
        for (int row = 0; row <= SH; ++row)
            if (const std::optional<QRgb> colour = row < SH ? m_layer.Point(17, row) : std::nullopt)
                m_layer.LineWithoutEnd(-1, row + 14, 13, row, *colour);
    }
    Resize(width() - platform::Px(3000), height());
    const int W = width();

    // The scale's labels right of the grid; the top gets none.
    const QFontMetrics metrics(font());
    // Labels go from 0 to 9 steps, and the top of the scale gets none. Values that are not
    // negative get a leading space, and m_scaleLabelWidth keeps the widest label text.
    for (int i = 0; i < 10; ++i) {
        const double value = i * step;
        const QString text = platform::GeneralNumber(value);
        m_scaleLabelWidth = std::max<double>(m_scaleLabelWidth, metrics.horizontalAdvance(text));
        m_layer.Text(W - 13, SH - 24 - v * i, (value < 0 ? QString() : QStringLiteral(" ")) + text, font(), Black);
    }
    update();
    const int n = int(kept.size());
    if (n == 0)
        return true;

    const int base = Whole(SH - 16.0);
    // Each call starts a fresh YZ, so every column rises from the same base row.
    const auto column = [&](int x, double h, platform::ColorNumber colour) {
        int yz = base;
        if (!Chart3D) {
            Chart2D(x, yz, h, colour);
            return true;
        }
        return StringChart(x, yz, h, colour);
    };
    // Up to 31 bars get their own x ranges and colours. Beyond that, the values are mapped onto
    // one height per pixel column.
    if (n <= 31) {
        const BarLayout layout = LayOutBars(kept, W, SH);
        for (int k = 0; k < n; ++k) {
            // The height in rows is the value's share of the scale top: value 50, top 100 and
            // height 300 give 140.
            const double h = kept[size_t(k)] / top * (SH - 20);
            const BarLayout::Bar &bar = layout.Bars[size_t(k)];
            for (int x = bar.from; x <= bar.to; ++x) {
                // A positive ThreeDShading is added to the colour number and grows by one for each
                // pixel column of a bar, then restarts at 1 for the next bar.
                if (!column(x, h, ChartColors[size_t(k)] + platform::ColorNumber(ThreeDShading)))
                    return false;
                if (ThreeDShading > 0)
                    ++ThreeDShading;
                update();
            }
            if (ThreeDShading > 0)
                ThreeDShading = 1;
        }
        Resize(width() + platform::Px(4000), height());
        return true;
    }
    const int cols = Whole(W - 40.0);
    std::vector<double> heights = ColumnTable(kept, cols, W);
    for (double &h : heights)
        h = h / top * (SH - 20);
    // cl is passed in and also receives the value that ColumnColours leaves for the next call.
    const std::vector<int> colours = ColumnColours(heights, cl, &cl);
    for (size_t x = 0; x < heights.size(); ++x) {
        if (!column(int(x), heights[x], ChartColors[size_t(colours[x])]))
            return false;
        update();
    }
    // The control is widened by the widest scale label less 5 pixels.
    Resize(width() + Whole(m_scaleLabelWidth - 5), height());
    return true;
}

} // namespace charts
