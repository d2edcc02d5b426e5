/*
 * PieCh is a chart window: build() places every widget in twips. These are a canvas for the flat
 * pie, a 31-row legend over a table background, a 3D pie with a cover for the canvas, a frame
 * holding the bar chart or the statistics picture, and a progress line. The first show starts
 * Form_Activate once through a zero timer. It reads the values with progress and draws either
 * category charts (PieChart) or the statistics (PieStats). The Option menu only changes which
 * layer is raised. Printing either prints the legend and a flat pie, or prints a grab of the
 * client. A close during reading only hides the window; the reading ends at its next StillOpen and
 * the window is deleted then.
 */
#include "engine/charts/ChartWindow.h"

#include "engine/charts/ChartMath.h"
#include "engine/charts/PieControl.h"
#include "engine/reports/Printformer.h"
#include "platform/DateFormat.h"
#include "platform/MsgBox.h"
#include "platform/NumberReading.h"
#include "platform/PrintSurface.h"
#include "platform/Rounding.h"
#include "platform/RuntimeError.h"
#include "platform/Units.h"
#include "platform/WinColor.h"
#include "recordstore/StoreState.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QTimer>

#include <cmath>

namespace charts {

namespace {

// The pale background of the statistics: window, 3D pie, progress line, picture and the boxes
// behind the bars' shares.
constexpr platform::ColorNumber StatisticsBack = platform::RGB(255, 255, 192);

QColor Colour(platform::ColorNumber c)
{
    return platform::ColorFromNumber(c);
}

// Every position in this file is given in twips and turned into pixels here.
int Px(double twips)
{
    return platform::Px(twips);
}

void Place(QWidget *w, double left, double top, double width, double height)
{
    // Width and height stay at least one pixel, however small the twips.
    w->setGeometry(Px(left), Px(top), std::max(1, Px(width)), std::max(1, Px(height)));
}

QString DateName(const QString &dayNumber, int form)
{
    const double day = platform::Val(dayNumber);
    // A day number of 0, or text that is no number, shows as "N/A".
    if (day == 0)
        return QStringLiteral("N/A");
    switch (form) {
    // Forms 7, 8 and 9 pick the short, medium and long date forms; any other form gives the
    // general date.
    case 7:
        return platform::FormatDate(day, QStringLiteral("Short Date"));
    case 8:
        return platform::FormatDate(day, QStringLiteral("Medium Date"));
    case 9:
        return platform::FormatDate(day, QStringLiteral("Long Date"));
    default:
        return platform::GeneralDate(day);
    }
}

} // namespace

PieCh::PieCh(ChartRequest request, platform::PrintSurface &printer, std::function<reports::Printformer &()> dialog,
             QWidget *owner)
    : QMainWindow(owner, Qt::Window), m_request(std::move(request)), m_printer(printer), m_dialog(std::move(dialog))
{
    // Only the widgets are built here; the values are read once the window is first shown.
    build();
}

PieCh::~PieCh() = default;

void PieCh::build()
{
    // Caption 19, then the object's title after a space when there is one.
    setWindowTitle(m_request.AppCaptions[19] + (m_request.Title.isEmpty() ? QString() : u' ' + m_request.Title));
    Client = new QWidget(this);
    Client->setAutoFillBackground(true);
    QPalette white = Client->palette();
    white.setColor(QPalette::Window, m_request.StatsMode == 1 ? Colour(StatisticsBack) : QColor(Qt::white));
    Client->setPalette(white);
    setCentralWidget(Client);

    cht = menuBar()->addMenu(QStringLiteral("&Option"));
    chrtprnt = cht->addAction(m_request.AppCaptions[20].isEmpty() ? QStringLiteral("&Print...") : m_request.AppCaptions[20]);
    chrtprnt->setEnabled(false); // until the first drawing has ended
    // Slot 0 holds the separator, so actions 1 to 3 match the index ChartType_Click receives.
    ChartType[0] = cht->addSeparator();
    const char *const names[] = {"Pie Chart...", "3D Pie Chart...", "3D Bar Chart..."};
    for (int i = 1; i <= 3; ++i) {
        ChartType[size_t(i)] = cht->addAction(QString::fromLatin1(names[i - 1]));
        ChartType[size_t(i)]->setCheckable(true);
        connect(ChartType[size_t(i)], &QAction::triggered, this, [this, i] { ChartType_Click(i); });
    }
    connect(chrtprnt, &QAction::triggered, this, &PieCh::chrtprnt_Click);
    // Below the menu bar the client holds the whole panel, the bar chart's
    // title at its foot included.
    resize(Px(10650), menuBar()->sizeHint().height() + Px(60 + 6810));

    Canvas = new QLabel(Client);
    Place(Canvas, 0, 60, 6675, 6735);
    Canvas->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    TableBackground = new QWidget(Client);
    TableBackground->setAutoFillBackground(true);
    QPalette table = TableBackground->palette();
    table.setColor(QPalette::Window, Colour(platform::RGB(255, 255, 238)));
    TableBackground->setPalette(table);
    Place(TableBackground, 6735, 600, 3795, 5835);
    TableBackground->hide();
    Label0 = new QLabel(m_request.Title, Client);
    QFont titleFont(m_request.UiFontName, 18);
    titleFont.setBold(true);
    Label0->setFont(titleFont);
    Label0->move(Px(6720), Px(180));
    Label0->adjustSize();
    QFont rowFont(m_request.UiFontName, 8);
    rowFont.setBold(true);
    for (int i = 1; i <= 31; ++i) {
        // Rows 1 to 30 step 180 twips down from 660, so row 30 sits at 5880; row 31, the "Other"
        // row, sits below them at 6180.
        const double top = i == 31 ? 6180 : 660 + 180 * (i - 1);
        // Row i takes slice colour i - 1, the colour PieChart gives its slice.
        const platform::ColorNumber colour = ChartColors[size_t(i - 1)];
        for (auto *labels : {&Label1, &Label2, &Label3}) {
            auto *label = new QLabel(Client);
            label->setFont(rowFont);
            QPalette p = label->palette();
            p.setColor(QPalette::WindowText, Colour(colour));
            label->setPalette(p);
            label->hide();
            (*labels)[size_t(i)] = label;
        }
        Place(Label1[size_t(i)], 6840, top, 2055, 255);
        Label2[size_t(i)]->setAlignment(Qt::AlignRight);
        Label3[size_t(i)]->setAlignment(Qt::AlignRight);
        Place(Label2[size_t(i)], 8420, top, 1000, 255);
        Place(Label3[size_t(i)], 9275, top, 1000, 255);
    }
    // Set once: ShowLegendRow never renames row 31.
    Label1[31]->setText(QStringLiteral("Other"));

    // Covers the window's own drawing, the flat pie, in the 3D pie view.
    BlackoutArea = new QWidget(Client);
    BlackoutArea->setAutoFillBackground(true);
    BlackoutArea->setPalette(Client->palette());
    Place(BlackoutArea, 0, 60, 6675, 6735);
    Pie2 = new Pie(Client);
    Pie2->SetBackColor(m_request.StatsMode == 1 ? StatisticsBack : platform::RGB(255, 255, 255));
    Place(Pie2, 120, 1320, 6495, 3555);
    Frame1 = new QLabel(Client);
    Frame1->setAutoFillBackground(true);
    Frame1->setPalette(Client->palette());
    Frame1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Frame1 covers the whole panel, so raising it hides the canvas and the legend beneath it.
    Place(Frame1, 0, 60, 10575, 6810);
    Pie1 = new Pie(Frame1);
    Pie1->setFont(QFont(m_request.UiFontName, 8));
    Place(Pie1, 60, 60, 9735, 6255);
    // In the statistics the frame shows a painted picture instead of the bar chart.
    if (m_request.StatsMode == 1)
        Pie1->hide();
    // The panel's title ends at the bar chart's right edge, whatever its length.
    PanelTitle = new QLabel(m_request.PanelTitle, Frame1);
    PanelTitle->setFont(titleFont);
    PanelTitle->setAttribute(Qt::WA_TransparentForMouseEvents);
    PanelTitle->adjustSize();
    // At the bar chart's right edge, 60 + 9735 twips inside Frame1; a title wider than that starts
    // at 0.
    PanelTitle->move(std::max(0, Px(60 + 9735) - PanelTitle->width()), Px(6300));
    // The bars yield as they grow; a closed window ends them.
    for (Pie *pie : {Pie1, Pie2})
        pie->Yield = [this] { return StillOpen(); };
    if (m_request.StatsMode == 1)
        Frame1->setToolTip(QStringLiteral("Click for Pie Chart..."));
    Line1 = new QWidget(Client);
    Line1->setAutoFillBackground(true);
    QPalette line = Line1->palette();
    line.setColor(QPalette::Window, Colour(platform::RGB(0, 0, 192)));
    Line1->setPalette(line);
    // One pixel high across the top; Progress stretches it as records are read.
    Line1->setGeometry(0, 0, Px(315), 1);
    Line1->raise();
    if (m_request.NumberChart) {
        // Number charts have no categories to slice, so only the bar chart is offered.
        ChartType[1]->setVisible(false);
        ChartType[2]->setVisible(false);
    }
}

void PieCh::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // The zero timer lets the window paint before the long reading starts; m_started stops a
    // second run on a later show.
    if (!m_started)
        QTimer::singleShot(0, this, &PieCh::Form_Activate);
}

void PieCh::closeEvent(QCloseEvent *event)
{
    // Set first, so the next StillOpen a running count makes returns false.
    m_closed = true;
    if (parentWidget())
        parentWidget()->show();
    if (m_running) {
        // The count that yields here ends at its next look and deletes the
        // window then.
        event->ignore();
        hide();
        return;
    }
    QMainWindow::closeEvent(event);
    // A window that is not counting is deleted at once.
    deleteLater();
}

bool PieCh::StillOpen()
{
    // Events are handled here, so clicks and a close can come in during a count; closeEvent may
    // run inside this call.
    QCoreApplication::processEvents();
    return !m_closed;
}

bool PieCh::Progress(int record)
{
    if (!StillOpen())
        return false;
    // The line's length is the share of records read: a 700-pixel client at record 1200 of 3000
    // gives 280 pixels. The count is at least 1, so an empty store divides safely.
    const int count = m_request.Store ? std::max(1, m_request.Store->RecordCount) : 1;
    Line1->resize(std::max(1, int(double(Client->width()) / count * record)), 1);
    return true;
}

void PieCh::Form_Activate()
{
    if (m_started || m_closed)
        return;
    m_started = true;
    // With nothing to chart the window stays blank and printing stays off.
    if (m_request.Empty || !m_request.Store)
        return;
    // While this is set, closeEvent hides the window and leaves the deleting to the end of this
    // method.
    m_running = true;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        if (m_request.StatsMode == 1)
            PieStats();
        else
            PieChart();
    } catch (const platform::RuntimeError &) {
        // A data set that cannot be read ends the chart with what it drew.
    }
    QGuiApplication::restoreOverrideCursor();
    m_running = false;
    // Closed during the count: the window goes now instead of enabling print.
    if (m_closed) {
        hide();
        deleteLater();
        return;
    }
    chrtprnt->setEnabled(true);
}

void PieCh::ShowLegendRow(int row, const QString &name, const QString &count, const QString &share)
{
    // Row 31 keeps its fixed name; only its count and share change.
    if (row < 31)
        Label1[size_t(row)]->setText(name);
    Label2[size_t(row)]->setText(count);
    Label3[size_t(row)]->setText(share);
    for (QLabel *l : {Label1[size_t(row)], Label2[size_t(row)], Label3[size_t(row)]})
        l->show();
    // The table grows to 4 pixels below the row; rows come in increasing order, so the last row
    // sets its height.
    TableBackground->resize(TableBackground->width(), Label3[size_t(row)]->y() + Label3[size_t(row)]->height() + 4 -
                                                          TableBackground->y());
    TableBackground->show();
}

void PieCh::PieChart()
{
    const recordstore::StoreState &store = *m_request.Store;
    if (m_request.NumberChart) {
        m_category = false;
        Frame1->show();
        Frame1->raise();
        const std::optional<std::vector<double>> values = NumberValues(
            store, m_request.Scrambled, m_request.Item, m_request.Order, [this](int r) { return Progress(r); });
        if (!values)
            return;
        Line1->hide();
        int cl = 1, shading = 0;
        // Whether anything was drawn comes from the bar chart, and printing is refused while it is
        // false.
        m_drawn = Pie1->BarChart(*values, cl, shading, true);
        return;
    }
    m_category = true;
    Frame1->hide();
    std::optional<std::vector<QString>> keys =
        CategoryKeys(store, m_request.Scrambled, m_request.Item, [this](int r) { return Progress(r); });
    if (!keys)
        return;
    QPalette line = Line1->palette();
    line.setColor(QPalette::Window, Qt::white);
    Line1->setPalette(line);
    m_legend = CountKeys(*keys, QStringLiteral("Other"), unsigned(QDateTime::currentMSecsSinceEpoch()));
    std::vector<double> shares;
    for (size_t r = 0; r < m_legend.rows.size(); ++r) {
        const LegendRow &row = m_legend.rows[r];
        // Row names of a date field are day numbers and are shown as dates; the "Other" row, index
        // 30 when the legend has one, keeps its name.
        const QString name = m_request.DateField && !(m_legend.other && r == 30) ? DateName(row.name, m_request.DateForm)
                                                                                  : row.name;
        ShowLegendRow(int(r) + 1, name, CountText(row.count), ShareText(row.share));
        // A slice and its legend row share the colour ChartColors[r].
        m_slices.push_back({ChartColors[r], {row.sliceFrom, row.sliceTo}});
        shares.push_back(row.share);
    }
    m_singleDisc = m_legend.singleDisc;
    DrawPies(m_slices, shares, m_singleDisc);
    // A window closed while the pies drew gets no bar chart.
    if (!StillOpen())
        return;
    int cl = 1, shading = 0;
    // The bar chart of the shares waits in the hidden frame until option 3 raises it.
    m_drawn = Pie1->BarChart(shares, cl, shading, true);
}

void PieCh::PieStats()
{
    // The statistics show the flat pie and the painted frame, never the 3D pie or its cover.
    Pie2->hide();
    BlackoutArea->hide();
    const std::optional<std::vector<double>> values =
        NumberValues(*m_request.Store, m_request.Scrambled, m_request.Item, {}, [this](int r) { return Progress(r); });
    if (!values)
        return;
    m_statistics = ComputeStatistics(*values);
    if (!m_statistics) {
        // Values that add up to 0 have nothing to show.
        close();
        return;
    }
    QPalette line = Line1->palette();
    line.setColor(QPalette::Window, Colour(StatisticsBack));
    Line1->setPalette(line);
    const FieldStatistics &s = *m_statistics;
    // The picture is painted at the frame's own size, so it fills the frame.
    Frame1->setPixmap(QPixmap::fromImage(StatisticsImage(s, m_request.StatisticsTexts, Frame1->size())));
    Frame1->show();
    Frame1->raise();
    std::vector<double> counts;
    // Legend rows 1 to 10 are the ten value bands; their counts size the 3D pie.
    for (int k = 1; k <= 10; ++k) {
        ShowLegendRow(k, s.BandRange(k), s.BandCount(k), s.BandShare(k));
        counts.push_back(s.Counts[size_t(k)]);
    }
    for (const FieldStatistics::Slice &slice : s.Slices())
        m_slices.push_back({BandColour(slice.band), {slice.from, slice.to}});
    DrawPies(m_slices, counts, false);
    m_drawn = true;
}

void PieCh::DrawPies(const std::vector<std::pair<platform::ColorNumber, std::pair<double, double>>> &slices,
                     const std::vector<double> &values, bool singleDisc)
{
    // The flat pie goes on the canvas at a radius of 200 pixels.
    Canvas->setPixmap(QPixmap::fromImage(FlatPie(slices, 200, singleDisc)));
    Pie2->CreatePie(values, 10);
    // The frame stays above both pies and the progress line above all, whatever the pies' drawing
    // raised.
    Frame1->raise();
    Line1->raise();
}

QImage PieCh::FlatPie(const std::vector<std::pair<platform::ColorNumber, std::pair<double, double>>> &slices,
                      int radius, bool singleDisc)
{
    // 2r for the disc, 10 pixels on each side and one more, so the rim is not cut off.
    const int side = 2 * radius + 21;
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box(10, 10, 2 * radius, 2 * radius);
    p.setPen(Colour(platform::RGB(192, 0, 192)));
    // Angles count counter-clockwise from 3 o'clock, in sixteenths of a degree.
    for (const auto &[colour, range] : slices) {
        p.setBrush(Colour(colour));
        // Slices are in percent; × 3.6 gives degrees and × 16 Qt's units, so 25 percent is 1440, a
        // quarter turn.
        const int start = int(std::lround(range.first * 3.6 * 16));
        const int span = int(std::lround((range.second - range.first) * 3.6 * 16));
        p.drawPie(box, start, span);
    }
    if (singleDisc) {
        p.setBrush(Colour(platform::RGB(0, 0, 128)));
        // 57.6 is 3.6 × 16; the disc spans 0.001 to 99.9 percent, 5754 of the 5760 units of a full
        // turn.
        p.drawPie(box, int(std::lround(0.001 * 57.6)), int(std::lround((99.9 - 0.001) * 57.6)));
    }
    return image;
}

void PieCh::ChartType_Click(int index)
{
    // Only the chosen view stays checked.
    for (int i = 1; i <= 3; ++i)
        ChartType[size_t(i)]->setChecked(i == index);
    switch (index) {
    case 1:
        // The flat pie view: every cover is hidden, so the canvas and the legend show.
        Pie2->hide();
        BlackoutArea->hide();
        Frame1->hide();
        break;
    case 2:
        // The cover hides the flat pie, and the 3D pie lies above it.
        BlackoutArea->show();
        BlackoutArea->raise();
        Pie2->show();
        Pie2->raise();
        Frame1->hide();
        break;
    case 3:
        Frame1->show();
        Frame1->raise();
        break;
    default:
        break;
    }
    Line1->raise();
}

void PieCh::PrintPieView()
{
    m_printer.ForeColor = 0;
    m_printer.Font = platform::PrintFont{Label0->font().family(), Label0->font().pointSizeF(), true};
    const auto twips = [](int pixels) { return platform::PixelsToTwips(pixels); };
    // Everything printed here sits 40 twips right of its place on screen.
    m_printer.CurrentX = twips(Label0->x()) + 40;
    m_printer.CurrentY = twips(Label0->y());
    m_printer.Print(Label0->text());
    const QRect table = TableBackground->geometry();
    m_printer.FillColor = platform::RGB(255, 255, 238);
    m_printer.Box(twips(table.left()) + 40, twips(table.top()), twips(table.left() + table.width()) + 40,
                  twips(table.top() + table.height()), platform::RGB(192, 192, 0), false);
    // The category legend's rows, else the statistics' ten bands, else none.
    const int rows = m_legend.rows.empty() ? (m_statistics ? 10 : 0) : int(m_legend.rows.size());
    for (int row = 1; row <= rows; ++row) {
        const QFont font = Label1[size_t(row)]->font();
        m_printer.Font = platform::PrintFont{font.family(), font.pointSizeF(), true};
        // Each row prints in its labels' colour and font.
        m_printer.ForeColor = platform::NumberFromColor(Label1[size_t(row)]->palette().color(QPalette::WindowText));
        for (QLabel *label : {Label1[size_t(row)], Label2[size_t(row)], Label3[size_t(row)]}) {
            const QFontMetrics metrics(label->font());
            // Right-aligned labels print from where their text begins on screen: the label's right
            // edge less the text's width.
            const int textLeft = label->alignment() & Qt::AlignRight
                                     ? label->x() + label->width() - metrics.horizontalAdvance(label->text())
                                     : label->x();
            m_printer.CurrentX = twips(textLeft) + 40;
            m_printer.CurrentY = twips(label->y());
            m_printer.Print(label->text());
        }
    }
    // The pie: centre 3675, 3675 and radius 3500 twips.
    const QImage pie = FlatPie(m_slices, 350, m_singleDisc);
    // The picture's 10-pixel margin is about 100 twips at this scale, so the disc itself starts at
    // 175 twips.
    m_printer.PaintPicture(pie, 175 - 10 * 10, 175 - 10 * 10, 7000 + 200, 7000 + 200);
}

void PieCh::chrtprnt_Click()
{
    // Nothing is printed before a drawing has finished or without the shared print dialog.
    if (!m_dialog || !m_drawn)
        return;
    reports::Printformer &dialog = m_dialog();
    // Frame2 stays hidden only while this window uses the dialog, and is shown again after.
    dialog.Frame2->hide();
    {
        // The print set-up the main window shares, over this window while it asks.
        const platform::MessageOwner owner(this);
        dialog.ShowModal(this);
    }
    dialog.Frame2->show();
    if (dialog.PrintCancelled == 1)
        return;
    // The copies field rounds half to even; 0, a negative number or a text that is no number
    // prints no copy.
    const int copies = int(platform::RoundHalfEven(platform::Val(dialog.Copying->text())));
    // The flat pie view with a legend is printed piece by piece; any other view is grabbed as it
    // shows.
    const bool pieView = Pie2->isHidden() && Frame1->isHidden() && (m_category || m_statistics);
    // Grabbed once, before the loop, so every copy prints the same picture.
    const QImage shown = pieView ? QImage() : Client->grab().toImage();
    for (int copy = 1; copy <= copies; ++copy) {
        try {
            if (pieView) {
                PrintPieView();
            } else {
                const double width = m_printer.ScaleWidth();
                // The grab spans the page's width and keeps its height-to-width ratio.
                m_printer.PaintPicture(shown, 0, 0, width, width * shown.height() / std::max(1, shown.width()));
            }
            // Each copy is a document of its own, so a failure drops only that copy.
            m_printer.EndDoc();
        } catch (const platform::RuntimeError &) {
            m_printer.KillDoc();
        }
    }
}

QImage StatisticsImage(const FieldStatistics &s, const std::array<QString, 7> &texts, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(platform::ColorFromNumber(StatisticsBack));
    QPainter p(&image);
    const std::array<QString, 4> lines = s.Lines(texts);
    const int ascent = p.fontMetrics().ascent();
    // The second row a whole line below the first, and the bars' shares
    // below both: no text is drawn over another.
    const int second = std::max(16, p.fontMetrics().lineSpacing());
    const int linesEnd = second + p.fontMetrics().lineSpacing();
    // A right-hand text stands clear of a long left-hand one in its row, and
    // inside the panel: the rows begin further left when a row is wide (the
    // sum line of large amounts), and only a row wider than the whole panel
    // takes a smaller type.
    const QFont axisFont = p.font();
    const auto gap = [&] { return p.fontMetrics().horizontalAdvance(QStringLiteral("    ")); };
    const auto rowWidth = [&](size_t row) {
        const QFontMetrics m = p.fontMetrics();
        return m.horizontalAdvance(lines[row]) + gap() + m.horizontalAdvance(lines[row + 2]);
    };
    const int room = size.width() - 4;
    const int widest = std::max(rowWidth(0), rowWidth(1));
    // The rows start where the widest row just fits, between 4 and 88 pixels: a room of 645 and a
    // widest row of 600 give 45.
    const int left = std::clamp(room - widest, 4, 88);
    if (left + widest > room && widest > 0) {
        QFont smaller = axisFont;
        // A room of 645 and a widest row of 700 give left 4 and a scale of 641 / 700, about 0.92.
        const double scale = double(room - left) / widest;
        if (axisFont.pointSizeF() > 0)
            smaller.setPointSizeF(axisFont.pointSizeF() * scale);
        else
            smaller.setPixelSize(std::max(1, int(axisFont.pixelSize() * scale)));
        p.setFont(smaller);
    }
    const auto right = [&](size_t row) {
        const QFontMetrics m = p.fontMetrics();
        // A right-hand text starts at the latest at 480, further left when it would pass the room,
        // but never over its row's left-hand text.
        return std::max(left + m.horizontalAdvance(lines[row]) + gap(),
                        std::min(480, room - m.horizontalAdvance(lines[row + 2])));
    };
    const std::array<std::pair<QPoint, platform::ColorNumber>, 4> places = {
        std::pair{QPoint(left, 0), platform::RGB(0, 128, 0)}, std::pair{QPoint(left, second), platform::ColorNumber(0)},
        std::pair{QPoint(right(0), 0), platform::ColorNumber(0)},
        std::pair{QPoint(right(1), second), platform::RGB(255, 0, 0)}};
    for (size_t i = 0; i < 4; ++i) {
        p.setPen(platform::ColorFromNumber(places[i].second));
        p.drawText(places[i].first + QPoint(0, ascent), lines[i]);
    }
    // The smaller type was for the text rows only; the axis keeps the full size.
    p.setFont(axisFont);
    p.setPen(Qt::black);
    p.drawText(QPoint(32, 393 + ascent), QStringLiteral("0"));
    for (int k = 1; k <= 10; ++k) {
        const QString label = s.AxisLabel(k);
        // Band k's label and dotted line sit 36.5 pixels a band up from 401; the wider top label
        // starts at 26.
        p.drawText(QPoint(k == 10 ? 26 : 32, int(36.5 * (11 - k) - 7) + ascent), label);
        p.setPen(QPen(Qt::black, 1, Qt::DotLine));
        p.drawLine(QPointF(38, 36.5 * k), QPointF(648, 36.5 * k));
        p.setPen(Qt::black);
    }
    p.drawLine(648, 35, 648, 402);
    p.drawLine(40, 401, 648, 401);
    p.drawLine(41, 35, 41, 402);
    for (int k = 1; k <= 10; ++k) {
        const int c = s.Counts[size_t(k)];
        // A count equal to AxisTop gives a bar the full 365 pixels.
        const double h = c * 365 / s.AxisTop;
        const QColor colour = platform::ColorFromNumber(BandColour(k));
        p.setPen(Qt::black);
        p.drawLine(60 * k + 46, 401, 60 * k + 46, 405);
        if (c > 0)
            p.fillRect(QRectF(QPointF(60 * k - 9, 402 - h), QPointF(60 * k + 42, 400)), colour);
        p.setPen(colour);
        // A non-negative bound gets a space where a minus sign would stand, and is centred under
        // its tick at 60k + 44.
        const QString bound = (s.Bounds[size_t(k)] < 0 ? QString() : QStringLiteral(" ")) +
                              platform::GeneralNumber(s.Bounds[size_t(k)]);
        p.drawText(QPointF(60 * k + 44 - p.fontMetrics().horizontalAdvance(bound) / 2.0, 406 + ascent), bound);
        // The share stands 12 pixels above its bar, but never higher than the text rows' foot,
        // linesEnd.
        const double top = std::max(389 - h, double(linesEnd));
        if (top > 40 || top > 389 - h) // in the bar's top when it had to come down
            p.fillRect(QRectF(QPointF(60 * k - 9, top), QPointF(60 * k + 42, top + p.fontMetrics().height())),
                       platform::ColorFromNumber(StatisticsBack));
        // The count's share of all N values, with three decimals; N counts at least 1, so N = 0
        // divides safely.
        p.drawText(QPointF(60 * k, top + ascent), platform::FixedNumber(100.0 * c / std::max(1, s.N), 3) + u'%');
    }
    return image;
}

} // namespace charts
