#pragma once

#include "controls/DrawingLayer.h"
#include "platform/WinColor.h"

#include <QElapsedTimer>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

namespace charts {

// The chart control: draws a 3D pie (CreatePie) or a bar chart (BarChart,
// its columns by StringChart and Chart2D) into its own persistent drawing,
// in pixels, and shows that drawing. It takes no mouse or keyboard input.
// Its drawing is never smaller than the largest size the control has had,
// so what was drawn beyond a narrowed width shows again when it widens.
class Pie : public QWidget {
    Q_OBJECT
public:
    explicit Pie(QWidget *parent = nullptr);

    // The least inner size: a narrower control becomes 1100 twips wide, a
    // lower one 1650 twips high.
    static constexpr int LeastWidth = 70, LeastHeight = 110;

    // A 3D pie of the values' whole percentages, depth pixels deep (at least
    // 15) under a top face of the control's size (at least 200 x 100); the
    // control then measures that size plus 1 across and plus the depth down.
    // Each text becomes the number read from it (its leading number when it
    // is no number); values of 0 or less are left out.
    void CreatePie(std::vector<QString> &Perc, int Length);
    void CreatePie(const std::vector<double> &values, int Length);

    // The bar chart of the values above -1: a grid of ten bands with the
    // scale's labels, and a bar for each of up to 31 values, else a pixel
    // column for each slot of the width. cl picks the colours of pixel
    // columns (0 to 31 one colour, 32 to 42 groups, 43 a change at every
    // change of height) and is left as the drawing ends; ThreeDShading,
    // when above 0, shades the bars column by column. Widens the control at
    // its end. False when the drawing was ended while it yielded.
    bool BarChart(const std::vector<double> &Perc, int &cl, int &ThreeDShading, bool Chart3D);
    // One pixel column of a bar at x = Xz rising from YZ by the whole number
    // nearest to H pixels; YZ ends that many pixels higher. StringChart
    // draws a 3D strip and yields as it goes (false when that ended it),
    // Chart2D a flat column.
    bool StringChart(int Xz, int &YZ, double H, platform::ColorNumber colour);
    void Chart2D(int Xz, int &YZ, double H, platform::ColorNumber colour);

    // Setting the back colour empties the drawing to it.
    platform::ColorNumber BackColor() const { return m_back; }
    void SetBackColor(platform::ColorNumber colour);
    // The top face and depth of the last 3D pie, 0 before the first.
    qint16 PieChartWidth() const { return m_pieWidth; }
    qint16 PieChartHeight() const { return m_pieHeight; }
    qint16 PieChartLength() const { return m_pieLength; }
    // The last pie's whole percentages, or the last bar chart's values.
    const std::vector<double> &PieValues() const { return m_pieValues; }
    // The width the bar chart keeps for its scale labels.
    double ScaleLabelWidth() const { return m_scaleLabelWidth; }

    // Resizes under the least-size rule.
    void Resize(int width, int height);
    // What the control shows: its drawing at its present size.
    QImage Image() const;
    const controls::DrawingLayer &Layer() const { return m_layer; }

    // Called where the drawing lets pending events run, at most once every
    // YieldInterval milliseconds; false ends the drawing (its window has
    // been closed). Without it pending events simply run.
    std::function<bool()> Yield;
    static constexpr int YieldInterval = 10;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    bool Breathe();
    void EnsureDrawing();
    void FilledRectangle(int x1, int y1, int x2, int y2, QRgb outline);

    controls::DrawingLayer m_layer;
    platform::ColorNumber m_back = platform::RGB(255, 255, 192);
    platform::ColorNumber m_fill = platform::RGB(255, 255, 255);
    std::vector<double> m_pieValues;
    double m_scaleLabelWidth = 0;
    qint16 m_pieWidth = 0, m_pieHeight = 0, m_pieLength = 0;
    int m_colorIndex = 0;
    QElapsedTimer m_sinceYield;
};

} // namespace charts
