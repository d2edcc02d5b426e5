#pragma once

#include "engine/charts/CategoryChart.h"
#include "engine/charts/ChartValues.h"
#include "engine/charts/FieldStatistics.h"

#include <QImage>
#include <QMainWindow>

#include <array>
#include <functional>
#include <optional>

class QAction;
class QLabel;
class QMenu;

namespace charts {
class Pie;
}

namespace platform {
class PrintSurface;
}

namespace recordstore {
struct StoreState;
}

namespace reports {
class Printformer;
}

namespace charts {

// What a chart window counts and where it reads.
struct ChartRequest {
    int StatsMode = 0;       // 1 statistics, 0 a chart
    bool Empty = false;      // an object without stored values: the window stays empty
    bool NumberChart = false; // a number field: its values go to the bar chart
    bool DateField = false;  // day numbers shown as dates
    int DateForm = 6;        // the field's type 6 to 9
    ChartItem Item;
    const recordstore::StoreState *Store = nullptr;
    bool Scrambled = false;
    std::vector<int> Order; // the navigation order of a number chart, or empty
    QString Title;          // the field's name or the application's caption
    QString PanelTitle;
    std::array<QString, 81> AppCaptions;
    std::array<QString, 7> StatisticsTexts;
    QString UiFontName = QStringLiteral("Arial");
};

// A chart window: the legend with a flat pie, a 3D pie and a panel with
// the bar chart or the statistics, switched by its Option menu, and
// printed through the print set-up dialog.
class PieCh : public QMainWindow {
    Q_OBJECT
public:
    PieCh(ChartRequest request, platform::PrintSurface &printer, std::function<reports::Printformer &()> dialog,
          QWidget *owner);
    ~PieCh() override;

    // Controls.
    QWidget *Client;
    QLabel *Canvas;   // the flat pie, the window's own drawing
    QWidget *BlackoutArea; // hides the flat pie under the 3D pie
    Pie *Pie2;        // the 3D pie
    QLabel *Frame1;   // the panel: bar chart or statistics
    Pie *Pie1;        // the bar chart, on the panel
    QLabel *Label0;   // legend title
    QLabel *PanelTitle; // the panel's title: the caption and the field's name
    QWidget *TableBackground;
    std::array<QLabel *, 32> Label1{}, Label2{}, Label3{}; // rows 1 to 31
    QWidget *Line1;   // progress along the top edge
    QMenu *cht;
    QAction *chrtprnt;
    std::array<QAction *, 4> ChartType{}; // 1 pie, 2 3D pie, 3 bar chart

    // Runs the count once, at the first activation.
    void Form_Activate();
    void ChartType_Click(int index);
    void chrtprnt_Click();

    bool ChartClosed() const { return m_closed; }
    bool ChartStarted() const { return m_started; }
    bool Drawn() const { return m_drawn; }
    const CategoryLegend &Legend() const { return m_legend; }
    const std::optional<FieldStatistics> &Statistics() const { return m_statistics; }
    bool CategoryChart() const { return m_category; }

    // The flat pie of the legend's slices, as drawn and printed.
    static QImage FlatPie(const std::vector<std::pair<platform::ColorNumber, std::pair<double, double>>> &slices,
                          int radius, bool singleDisc);

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void build();
    bool Progress(int record);
    // Lets pending events run; false once the window has been closed.
    bool StillOpen();
    void PieChart();
    void PieStats();
    void ShowLegendRow(int row, const QString &name, const QString &count, const QString &share);
    void DrawPies(const std::vector<std::pair<platform::ColorNumber, std::pair<double, double>>> &slices,
                  const std::vector<double> &values, bool singleDisc);
    void PrintPieView();

    ChartRequest m_request;
    platform::PrintSurface &m_printer;
    std::function<reports::Printformer &()> m_dialog;
    CategoryLegend m_legend;
    std::optional<FieldStatistics> m_statistics;
    std::vector<std::pair<platform::ColorNumber, std::pair<double, double>>> m_slices;
    bool m_singleDisc = false;
    bool m_closed = false;
    bool m_started = false;
    bool m_running = false;
    bool m_drawn = false;
    bool m_category = false;
};

// The statistics drawing: texts, histogram and its axis.
QImage StatisticsImage(const FieldStatistics &s, const std::array<QString, 7> &texts, QSize size);

} // namespace charts
