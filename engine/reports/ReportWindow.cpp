/*
 * Shows a composed report page in its own window and drives it: the menu and the toolbar strip
 * (first, previous, next, last, a page-number box, print and mail pictures) call into ReportPage
 * to compose other pages, print, or hand work to the PDF and mail hooks. The page's shapes, lines,
 * pictures, labels and check boxes are built once as child widgets whose indexes match the page's
 * vectors, and ShowPage copies each newly composed page's captions, check values and pictures into
 * them. Compose wraps every composition in a busy count that disables the commands, and the page's
 * Yield hook redraws and processes events so a close can reach the running work through
 * ReportClosing. Closing only hides the window and saves its place in the settings.
 */
#include "engine/reports/ReportWindow.h"

#include "controls/OptionBox.h"
#include "controls/RealButton.h"
#include "controls/RealhScroll.h"
#include "controls/RealvScroll.h"
#include "controls/WindowPictures.h"
#include "engine/recordpage/PageControls.h"
#include "engine/reports/ControlImages.h"
#include "engine/reports/Printformer.h"
#include "platform/MsgBox.h"
#include "platform/NumberReading.h"
#include "platform/RuntimeError.h"
#include "platform/Settings.h"
#include "platform/Units.h"
#include "platform/WinInput.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QWindowStateChangeEvent>

#include <cmath>

namespace reports {

namespace {

// Pixels.
constexpr int ScrollThickness = 17; // pixels
// Twips; both the window's smallest size and the least layout window size buildPage accepts.
constexpr double SmallestSide = 4000; // twips
// The window's own size, for a layout that gives none it can be shown at.
constexpr double DesignWidth = 10875, DesignHeight = 6510; // twips
// What the window manager's frame may take around the window, in pixels.
constexpr int FrameAllowanceWidth = 16, FrameAllowanceHeight = 48;

// Carriage returns are dropped for the screen but kept in the page's captions, where printing uses
// them to cut lines.
QString ForScreen(const QString &caption)
{
    QString shown = caption;
    shown.remove(u'\r');
    return shown;
}

QFont LabelFont(const platform::PrintFont &font)
{
    return platform::ToQFont(font);
}

} // namespace

// Qt measures in pixels; multiplying by twips per pixel gives twips, e.g. a 100-pixel advance at
// 15 twips per pixel is 1500 twips.
QSizeF ScreenTextSize(const platform::PrintFont &font, const QString &text)
{
    const QFontMetricsF metrics(platform::ToQFont(font));
    const double tpp = platform::TwipsPerPixel();
    return QSizeF(metrics.horizontalAdvance(text) * tpp, metrics.height() * tpp);
}

Report::Report(ReportPage page, ReportRecordSource &source, platform::PrintSurface &printer, PrintState &state,
               ReportWindowContext context, QWidget *owner)
    : QMainWindow(owner, Qt::Window), m_page(std::move(page)), m_source(source), m_printer(printer), m_state(state),
      m_context(std::move(context))
{
    // Page composition measures label text with the screen font in twips.
    m_page.Measure = [](const platform::PrintFont &font, const QString &text) { return ScreenTextSize(font, text); };
    // During a long composition the page is redrawn and pending events are handled, which lets a
    // close request reach closeEvent and set ReportClosing.
    m_page.Yield = [this] {
        ShowPage();
        QCoreApplication::processEvents();
    };
    // build must come first: buildPage places the page's controls on Picture1, which build
    // creates.
    build();
    buildPage();
}

Report::~Report() = default;

void Report::build()
{
    setWindowTitle(m_context.AppCaptions[22]);
    setFont(QFont(QStringLiteral("Arial"), 8));
    Client = new QWidget(this);
    setCentralWidget(Client);
    Client->installEventFilter(this);

    ops = menuBar()->addMenu(m_context.AppMessages[37]);
    PrintM = ops->addAction(m_context.AppCaptions[23]);
    PrintAllR = ops->addAction(m_context.AppCaptions[24]);
    ops->addSeparator();
    // An empty caption from the context falls back to the English menu text.
    SavePDFFile = ops->addAction(m_context.SavePdfCaption.isEmpty() ? QStringLiteral("Save PDF...")
                                                                    : m_context.SavePdfCaption);
    ops->addSeparator();
    exitxffas = ops->addAction(m_context.AppCaptions[25]);
    connect(PrintM, &QAction::triggered, this, &Report::PrintM_Click);
    connect(PrintAllR, &QAction::triggered, this, &Report::PrintAllR_Click);
    connect(SavePDFFile, &QAction::triggered, this, [this] {
        // Save PDF does nothing without a hook or while a composition or print is running.
        if (SavePdfCommand && m_busy == 0)
            SavePdfCommand();
    });
    connect(exitxffas, &QAction::triggered, this, &Report::exitxffas_Click);

    // Toolbar geometry is given in twips at the design scale, multiplied by the DPI scale and then
    // turned into pixels.
    const double s = platform::DpiScale();
    Picture2 = new QWidget(Client);
    Picture2->setAutoFillBackground(true);
    Picture2->setGeometry(-3, -1, platform::Px(9495 * s), platform::Px(450 * s));
    Picture2->installEventFilter(this);
    Frame3 = new QWidget(Picture2);
    Frame3->setGeometry(platform::Px(1980 * s), platform::Px(45 * s), platform::Px(2775 * s), platform::Px(345 * s));
    const std::array<int, 4> lefts{0, 360, 2040, 2400};
    const std::array<const char *, 4> marks{"|<", "<", ">", ">|"};
    // Button i's index 0 to 3 (first, previous, next, last) is what Command2_Click hands to
    // Navigate.
    for (int i = 0; i < 4; ++i) {
        Command2[size_t(i)] = new QPushButton(QString::fromLatin1(marks[size_t(i)]), Frame3);
        Command2[size_t(i)]->setGeometry(platform::Px(lefts[size_t(i)] * s), 0, platform::Px(375 * s),
                                         platform::Px(345 * s));
        // The navigation buttons never take keyboard focus.
        Command2[size_t(i)]->setFocusPolicy(Qt::NoFocus);
        connect(Command2[size_t(i)], &QPushButton::clicked, this, [this, i] { Command2_Click(i); });
    }
    Text1 = new QLineEdit(QStringLiteral("1"), Frame3);
    Text1->setFrame(false);
    Text1->setAlignment(Qt::AlignRight);
    // At most ten characters can be typed; Enter composes the page named there.
    Text1->setMaxLength(10);
    QFont boxFont(QStringLiteral("Arial"));
    boxFont.setPointSizeF(12 * s);
    boxFont.setBold(true);
    Text1->setFont(boxFont);
    Text1->setGeometry(platform::Px(720 * s), platform::Px(5 * s), platform::Px(1300 * s), platform::Px(325 * s));
    connect(Text1, &QLineEdit::returnPressed, this, &Report::Text1_Enter);

    // The main window's own print and mail pictures, each the size of its
    // highlight frame, so the two stand side by side.
    const QSize pictureSize(platform::Px(360 * s), platform::Px(330 * s));
    const auto toolbarPicture = [pictureSize](int which) {
        return QPixmap::fromImage(controls::pictures::ToolbarImage(which).scaled(pictureSize, Qt::KeepAspectRatio,
                                                                               Qt::SmoothTransformation));
    };
    // Image2 is the print picture and Image1 the mail picture; each gets a hidden RealButton frame
    // at nearly the same place, shown and pressed by eventFilter as the mouse moves and presses.
    Image2 = new PictureButton(Picture2);
    Image2->setPixmap(toolbarPicture(controls::pictures::Print));
    Image2->setGeometry(platform::Px(240 * s), platform::Px(45 * s), platform::Px(480), platform::Px(480));
    Image2->setToolTip(platform::WithoutAmpersands(m_context.AppCaptions[23]));
    Image1 = new PictureButton(Picture2);
    Image1->setPixmap(toolbarPicture(controls::pictures::Mail));
    Image1->setGeometry(platform::Px(600 * s), platform::Px(45 * s), platform::Px(480), platform::Px(480));
    Image1->setToolTip(platform::WithoutAmpersands(m_context.AppCaptions[26]));
    connect(Image1, &PictureButton::Click, this, &Report::Image1_Click);
    connect(Image2, &PictureButton::Click, this, &Report::Image2_Click);
    // Mouse tracking lets moves without a held button reach eventFilter and switch the hover
    // frames.
    for (QWidget *w : {static_cast<QWidget *>(Image1), static_cast<QWidget *>(Image2)}) {
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }
    RealButton1 = new controls::RealButton(Picture2);
    RealButton1->setGeometry(platform::Px(600 * s), platform::Px(60 * s), platform::Px(375 * s), platform::Px(330 * s));
    RealButton2 = new controls::RealButton(Picture2);
    RealButton2->setGeometry(platform::Px(240 * s), platform::Px(60 * s), platform::Px(375 * s), platform::Px(330 * s));
    RealButton1->hide();
    RealButton2->hide();

    Picture1 = new QWidget(Client);
    Picture1->setAutoFillBackground(true);
    QPalette white = Picture1->palette();
    white.setColor(QPalette::Window, Qt::white);
    Picture1->setPalette(white);
    Picture1->setMouseTracking(true);
    Picture1->installEventFilter(this);
    // Lowered so the strip, scroll bars and corner square stand over the page as it scrolls.
    Picture1->lower();

    VScroll1 = new controls::RealvScroll(Client);
    HScroll1 = new controls::RealhScroll(Client);
    for (controls::RangeControl *bar : {static_cast<controls::RangeControl *>(VScroll1),
                                        static_cast<controls::RangeControl *>(HScroll1)}) {
        bar->setValueLargeChange(10);
    }
    VScroll1->setPattern(m_context.ScrollPattern);
    HScroll1->setPattern(m_context.ScrollPattern);
    VScroll1->resize(ScrollThickness, 100);
    HScroll1->resize(100, ScrollThickness);
    connect(HScroll1, &controls::RangeControl::Change, this, &Report::HScroll1_Change);
    connect(VScroll1, &controls::RangeControl::Change, this, &Report::VScroll1_Change);
    // Picture3 fills the corner where the two scroll bars meet; Form_Resize places it.
    Picture3 = new QWidget(Client);
    Picture3->setAutoFillBackground(true);

    // Twips to pixels: the window can never be smaller than 4000 twips on either side.
    setMinimumSize(platform::Px(SmallestSide), platform::Px(SmallestSide));
}

// Creates one widget per shape, line, picture and label, pushed in the page's vector order so
// widget j shows entry j.
void Report::buildPage()
{
    // A layout whose window could not show the toolbar and some of the page
    // (one written without a window size) opens at the window's own size.
    const double width = m_page.WindowWidth >= SmallestSide ? m_page.WindowWidth : DesignWidth;
    // E.g. a layout with WindowHeight 0 opens 6510 twips high.
    const double height = m_page.WindowHeight >= SmallestSide ? m_page.WindowHeight : DesignHeight;
    resize(platform::Px(width), platform::Px(height));
    // The page is placed at 360 and 600 twips; a zero page size still gets a one-pixel widget.
    Picture1->setGeometry(platform::Px(360), platform::Px(600), std::max(1, platform::Px(m_page.PageWidth)),
                          std::max(1, platform::Px(m_page.PageHeight)));
    for (const definition::ReportShape &s : m_page.Shapes) {
        auto *shape = new engine::ShapeControl(Picture1);
        shape->BorderWidth = s.BorderWidth;
        shape->FillStyle = s.FillStyle;
        shape->BorderStyle = s.BorderStyle;
        shape->Shape = s.Shape;
        shape->FillColor = platform::ColorNumber(s.FillColor);
        shape->BorderColor = platform::ColorNumber(s.BorderColor);
        engine::SetTwipsRect(shape, QRectF(s.Left, s.Top, s.Width, s.Height));
        shape->show();
        FieldShape.push_back(shape);
    }
    for (const definition::ReportLine &l : m_page.Lines) {
        auto *line = new engine::LineControl(Picture1);
        line->setBorderColor(platform::ColorNumber(l.Color));
        line->setPoints(l.X1, l.Y1, l.X2, l.Y2);
        line->show();
        LineXY.push_back(line);
    }
    for (const ReportPictureEntry &p : m_page.Pictures) {
        auto *image = new engine::ImageControl(Picture1);
        image->Stretch = true;
        engine::SetTwipsRect(image, QRectF(p.Left, p.Top, p.Width, p.Height));
        image->setVisible(p.Visible);
        image->raise();
        Image3.push_back(image);
    }
    // Slot 0 holds a hidden label and a null check box, so label i of the page is FLabel[i] and
    // OptionBox[i].
    auto *templ = new engine::LabelControl(Picture1);
    templ->hide();
    FLabel.push_back(templ);
    OptionBox.push_back(nullptr);
    for (int i = 1; i <= m_page.LabelCount(); ++i) {
        const ReportLabelEntry &e = m_page.Labels[size_t(i)];
        auto *label = new engine::LabelControl(Picture1);
        label->setFont(LabelFont(e.Font));
        label->setForeColor(e.ForeColor);
        label->setAlignment(e.Alignment);
        engine::SetTwipsRect(label, QRectF(e.Left, e.Top, e.Width, e.Height));
        label->Tag = e.Tag;
        // The forbidden cursor marks labels with LabelSource -1, which FLabel_Click does not
        // follow to a record.
        label->setCursor(e.LabelSource == -1 ? Qt::ForbiddenCursor : Qt::WhatsThisCursor);
        label->setVisible(e.Visible);
        label->raise();
        connect(label, &engine::LabelControl::Click, this, [this, i] { FLabel_Click(i); });
        FLabel.push_back(label);
        controls::OptionBox *check = nullptr;
        if (e.HasCheck) {
            check = new controls::OptionBox(Picture1);
            engine::SetTwipsRect(check, QRectF(e.Left, e.Top, e.Width, e.Height));
            // Disabled so the box cannot change itself; eventFilter catches its presses and treats
            // them as a click on its label.
            check->setEnabled(false);
            check->show();
            check->raise();
            check->installEventFilter(this);
        }
        OptionBox.push_back(check);
        ShowLabel(i);
    }
}

// Refreshes label i's widget from the current page entry; called once at build and after each
// composition.
void Report::ShowLabel(int i)
{
    const ReportLabelEntry &e = m_page.Labels[size_t(i)];
    engine::LabelControl *label = FLabel[size_t(i)];
    label->Tag = e.Tag;
    if (e.AutoSize)
        label->setCaption(ForScreen(e.Caption));
    else
        label->setText(ForScreen(e.Caption));
    if (controls::OptionBox *check = OptionBox[size_t(i)]) {
        // The appearance is only set when it differs.
        if (check->Appearance() != e.CheckAppearance)
            check->setAppearance(e.CheckAppearance);
        check->setValue(e.CheckValue);
    }
}

void Report::ShowPage()
{
    // Both bounds are checked, so a page with more entries than widgets leaves the extras unshown.
    for (int i = 1; i <= m_page.LabelCount() && i < int(FLabel.size()); ++i)
        ShowLabel(i);
    for (size_t j = 0; j < Image3.size() && j < m_page.Pictures.size(); ++j) {
        Image3[j]->BorderStyle = m_page.Pictures[j].BorderStyle;
        Image3[j]->setPicture(m_page.Pictures[j].Picture);
    }
    // The box is left alone only while it has focus during a composition, so a number being typed
    // is not overwritten.
    if (!Text1->hasFocus() || !busy())
        Text1->setText(m_page.PageBoxText);
}

// Runs a composition with the navigation frame, both pictures and the menu bar disabled; a second
// call while one runs is ignored, and the page is shown once the work returns.
void Report::Compose(const std::function<void()> &work)
{
    if (m_busy > 0)
        return;
    ++m_busy;
    for (QWidget *w : {Frame3, static_cast<QWidget *>(Image1), static_cast<QWidget *>(Image2),
                       static_cast<QWidget *>(menuBar())})
        w->setEnabled(false);
    work();
    --m_busy;
    for (QWidget *w : {Frame3, static_cast<QWidget *>(Image1), static_cast<QWidget *>(Image2),
                       static_cast<QWidget *>(menuBar())})
        w->setEnabled(true);
    ShowPage();
}

// Composes the page at the given offset directly, without the busy count or disabled commands.
void Report::ComposeAt(int offset)
{
    m_page.PageOffset = offset;
    m_page.LoadReport(m_source);
    ShowPage();
}

engine::ReportPdfPage Report::PdfPage() const
{
    // Layout twips become PDF points at 20 twips a point, e.g. a 12240-twip page width is 612
    // points.
    constexpr double TwipsPerPoint = 20;
    const auto points = [](double left, double top, double width, double height) {
        return QRectF(left / TwipsPerPoint, top / TwipsPerPoint, width / TwipsPerPoint, height / TwipsPerPoint);
    };
    engine::ReportPdfPage pdf;
    pdf.width = m_page.PageWidth / TwipsPerPoint;
    pdf.height = m_page.PageHeight / TwipsPerPoint;
    for (size_t i = 0; i < m_page.Shapes.size(); ++i) {
        const definition::ReportShape &s = m_page.Shapes[i];
        // Visibility is read from the widgets, so a part with no widget is written as hidden.
        pdf.shapes.push_back({i < FieldShape.size() && !FieldShape[i]->isHidden(),
                              points(s.Left, s.Top, s.Width, s.Height), platform::ColorNumber(s.BorderColor),
                              platform::ColorNumber(s.FillColor)});
    }
    for (size_t i = 0; i < m_page.Lines.size(); ++i) {
        const definition::ReportLine &l = m_page.Lines[i];
        pdf.lines.push_back({i < LineXY.size() && !LineXY[i]->isHidden(),
                             QLineF(l.X1 / TwipsPerPoint, l.Y1 / TwipsPerPoint, l.X2 / TwipsPerPoint,
                                    l.Y2 / TwipsPerPoint),
                             platform::ColorNumber(l.Color)});
    }
    for (size_t i = 0; i < m_page.Pictures.size(); ++i) {
        const ReportPictureEntry &p = m_page.Pictures[i];
        pdf.pictures.push_back(
            {i < Image3.size() && !Image3[i]->isHidden(), points(p.Left, p.Top, p.Width, p.Height), p.Picture});
    }
    for (int i = 1; i <= m_page.LabelCount() && i < int(FLabel.size()); ++i) {
        const ReportLabelEntry &e = m_page.Labels[size_t(i)];
        const engine::LabelControl *label = FLabel[size_t(i)];
        engine::ReportPdfPage::Label l;
        l.visible = !label->isHidden();
        // A label that sizes itself to its text stands as wide as it is shown.
        const double width = e.AutoSize ? engine::TwipsRect(label).width() : e.Width;
        l.box = points(e.Left, e.Top, width, e.Height);
        l.caption = e.Caption;
        l.alignment = e.Alignment;
        l.foreColor = e.ForeColor; // the layout's colour, not the click mark's blue
        l.fontName = e.Font.name;
        l.fontSize = e.Font.size;
        l.bold = e.Font.bold;
        l.italic = e.Font.italic;
        l.underline = e.Font.underline;
        l.charset = m_context.UiCharset;
        pdf.labels.push_back(l);
    }
    return pdf;
}

// Fits the window's size into the available screen area less the frame allowance, but never below
// the minimum size, then centres it on a visible owner or else on the screen and moves it back
// inside the area.
void Report::PlaceOnScreen()
{
    QWidget *owner = parentWidget();
    const QScreen *screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    resize(std::max(minimumWidth(), std::min(width(), area.width() - FrameAllowanceWidth)),
           std::max(minimumHeight(), std::min(height(), area.height() - FrameAllowanceHeight)));
    // E.g. a 1000 by 700 window is placed as a 1016 by 748 rectangle, so its frame stays on the
    // screen.
    QRect placed(QPoint(), size() + QSize(FrameAllowanceWidth, FrameAllowanceHeight));
    placed.moveCenter(owner && owner->isVisible() ? owner->frameGeometry().center() : area.center());
    placed.moveLeft(std::max(area.left(), std::min(placed.left(), area.right() + 1 - placed.width())));
    placed.moveTop(std::max(area.top(), std::min(placed.top(), area.bottom() + 1 - placed.height())));
    move(placed.topLeft());
}

void Report::ReportStart(int scope, const std::vector<qint32> &hits)
{
    if (m_busy > 0)
        return;
    // The window is placed only on its first start; later starts keep wherever the user left it.
    if (!m_placed) {
        m_placed = true;
        PlaceOnScreen();
    }
    show();
    raise();
    Compose([&] { m_page.Start(m_source, scope, hits); });
    // Set again after Compose because ShowPage leaves the box alone while it has focus.
    Text1->setText(m_page.PageBoxText);
}

void Report::Command2_Click(int index)
{
    Compose([&] { m_page.Navigate(m_source, index); });
    Text1->setText(m_page.PageBoxText);
}

void Report::Text1_Enter()
{
    const QString typed = Text1->text();
    bool composed = false;
    // 8 asks Navigate for the page typed in the box; when nothing is composed the typed text stays
    // in the box.
    Compose([&] { composed = m_page.Navigate(m_source, 8, typed); });
    Text1->setText(composed ? m_page.PageBoxText : typed);
}

void Report::FLabel_Click(int index)
{
    if (index < 1 || index >= int(FLabel.size()))
        return;
    // The previously clicked label gets its own colour back before the new one is marked in blue.
    if (m_clickedLabel >= 1 && m_clickedLabel < int(FLabel.size()))
        FLabel[size_t(m_clickedLabel)]->setForeColor(m_clickedLabelColour);
    m_clickedLabel = index;
    m_clickedLabelColour = FLabel[size_t(index)]->ForeColor();
    FLabel[size_t(index)]->setForeColor(platform::RGB(0, 0, 255));
    const ReportLabelEntry &e = m_page.Labels[size_t(index)];
    if (e.Caption.isEmpty() && !e.HasCheck)
        return;
    if (e.LabelSource == -1)
        return;
    // The label's slot plus its page offset is the record's index in the report; 0 means it has no
    // record.
    const int record = m_page.RecordAt(m_source, qint64(e.LabelSlot) + e.LabelPageOffset);
    if (record == 0)
        return;
    // The main window's changed record is saved before another record becomes current and is
    // loaded.
    m_source.SaveChangedRecord();
    m_source.SetCurrentRecord(record);
    m_source.LoadRecord();
    if (m_context.ShowMainWindow)
        m_context.ShowMainWindow();
}

void Report::Image1_Click()
{
    RealButton1->setBorderButton(1);
    if (MailCommand && m_busy == 0)
        MailCommand();
}

ReportPrintContext Report::printContext()
{
    ReportPrintContext c;
    c.LanguageCode = m_context.LanguageCode;
    c.UiCharset = m_context.UiCharset;
    c.ScreenTwipsX = c.ScreenTwipsY = platform::TwipsPerPixel();
    c.ScreenMeasure = [](const platform::PrintFont &font, const QString &text) { return ScreenTextSize(font, text); };
    c.CheckPicture = [this](int label) {
        // Label numbers outside the check box list, or labels without a box, print nothing.
        const controls::OptionBox *box = label >= 0 && label < int(OptionBox.size()) ? OptionBox[size_t(label)] : nullptr;
        // The check box picture is printed with magenta made transparent.
        return box ? WithMagentaTransparent(box->Picture()) : QImage();
    };
    return c;
}

void Report::PrintFailed()
{
    // The unfinished document is dropped before the message is shown.
    m_printer.KillDoc();
    platform::MsgBox(m_context.AppMessages[6], platform::vbOKOnly);
}

void Report::Image2_Click()
{
    if (m_busy > 0)
        return;
    RealButton2->setBorderButton(1);
    Compose([&] {
        // A single-page print ends with EndDoc rather than a new page.
        m_state.SinglePagePrint = 1;
        try {
            Printreport(m_page, m_printer, m_state, printContext());
            // A false EndDoc is turned into a printer error so it takes the same failure path.
            if (!m_printer.EndDoc())
                throw platform::RuntimeError(platform::ErrPrinterError);
        } catch (const platform::RuntimeError &) {
            PrintFailed();
        }
    });
}

// When page scaling is chosen the zoom is the printer width over the shown page width as a
// percentage, e.g. 11000 over 12000 twips gives about 91.7 before Whole.
void Report::Rescale(const Printformer &dialog)
{
    const double pageWidth = platform::PixelsToTwips(Picture1->width());
    if (dialog.PageScl->isChecked() && pageWidth > 0)
        m_printer.SetZoom(Whole(m_printer.ScaleWidth() / pageWidth * 100));
}

void Report::PrintM_Click()
{
    if (m_busy > 0 || !m_context.PrintDialog)
        return;
    const platform::MessageOwner owner(this); // the print's messages stand over this window
    Printformer &dialog = m_context.PrintDialog();
    m_state.SinglePagePrint = 1;
    dialog.RangeLimit = m_source.RecordCount();
    // Frame2 is hidden while this dialog asks for one page and shown again afterwards, since Print
    // All uses it.
    dialog.Frame2->hide();
    dialog.ShowModal(this); // the set-up the main window shares, over this one
    // The zoom is applied before the cancel check, so it changes even when the print is cancelled.
    Rescale(dialog);
    dialog.Frame2->show();
    if (dialog.PrintCancelled == 1)
        return;
    const double asked = platform::Val(dialog.Copying->text());
    // With more than one copy every printed page ends with a new page; a single copy leaves the
    // document for EndDoc.
    if (asked > 1)
        m_state.SinglePagePrint = 0;
    const int copies = Whole(asked);
    Compose([&] {
        try {
            for (int copy = 1; copy <= copies; ++copy)
                Printreport(m_page, m_printer, m_state, printContext());
            if (!m_printer.EndDoc())
                throw platform::RuntimeError(platform::ErrPrinterError);
        } catch (const platform::RuntimeError &) {
            PrintFailed();
        }
    });
}

void Report::PrintAllR_Click()
{
    if (m_busy > 0 || !m_context.PrintDialog)
        return;
    const platform::MessageOwner owner(this); // the print's messages stand over this window
    Printformer &dialog = m_context.PrintDialog();
    const int pages = m_page.PageCount();
    // The dialog is filled with pages 1 to the last and one copy before it is shown.
    dialog.RangeLimit = pages;
    dialog.Text1[0]->setText(QStringLiteral("1"));
    dialog.Text1[1]->setText(QString::number(pages));
    dialog.Copying->setText(QStringLiteral("1"));
    dialog.Frame2->show();
    dialog.ShowModal(this); // the set-up the main window shares, over this one
    if (dialog.PrintCancelled == 1)
        return;
    Rescale(dialog);
    // Pages are counted in records: page n starts at record (n - 1) * P, with P at least 1.
    const qint64 P = std::max<qint32>(m_page.RecordsPerPage, 1);
    const qint64 a = Whole(platform::Val(dialog.Text1[0]->text()));
    const qint64 b = Whole(platform::Val(dialog.Text1[1]->text()));
    const double copies = platform::Val(dialog.Copying->text());
    m_state.SinglePagePrint = 0;
    qint64 first = (a - 1) * P;
    // E.g. P 10, pages 3 to 4 give offsets 20 and 30, up to the smaller of 39 and LastIndex; a
    // first page of 1 or less starts at 0.
    if (first < P)
        first = 0;
    const qint64 last = std::min<qint64>(b * P - 1, m_page.LastIndex);
    Compose([&] {
        try {
            // Copies compares as a number, so 2.5 prints two copies.
            for (int copy = 1; copy <= copies; ++copy) {
                for (qint64 offset = first; offset <= last; offset += P) {
                    m_page.PageOffset = qint32(offset);
                    // Events are handled before each page so a close can set ReportClosing.
                    QCoreApplication::processEvents();
                    m_page.LoadReport(m_source);
                    ShowPage();
                    Printreport(m_page, m_printer, m_state, printContext());
                    // A window closed during the print drops the document and returns without
                    // EndDoc.
                    if (m_page.ReportClosing == 1) {
                        m_printer.KillDoc();
                        return;
                    }
                }
            }
            if (!m_printer.EndDoc())
                throw platform::RuntimeError(platform::ErrPrinterError);
        } catch (const platform::RuntimeError &) {
            PrintFailed();
        }
    });
}

void Report::WriteWindowValues()
{
    const QString section = QStringLiteral("Settings");
    const QRect frame = frameGeometry();
    // The frame's position and the window's size are saved as whole twips under keys made of
    // AppName and the field.
    const auto twips = [](int pixels) { return QString::number(Whole(platform::PixelsToTwips(pixels))); };
    platform::SaveSetting(m_context.AppTitle, section, m_context.AppName + QStringLiteral("ReportLeft"), twips(frame.x()));
    platform::SaveSetting(m_context.AppTitle, section, m_context.AppName + QStringLiteral("ReportTop"), twips(frame.y()));
    platform::SaveSetting(m_context.AppTitle, section, m_context.AppName + QStringLiteral("ReportWidth"),
                          twips(width()));
    platform::SaveSetting(m_context.AppTitle, section, m_context.AppName + QStringLiteral("ReportHeight"),
                          twips(height()));
}

void Report::exitxffas_Click()
{
    WriteWindowValues();
    hide();
}

// The close is ignored so the window is only hidden and can be started again; ReportClosing stops
// a running Print All.
void Report::closeEvent(QCloseEvent *event)
{
    m_page.ReportClosing = 1;
    event->ignore();
    if (m_context.Closed)
        m_context.Closed();
    // A minimised or maximised window keeps the last normal place saved.
    if (!(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)))
        WriteWindowValues();
    hide();
}

void Report::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    Form_Resize();
}

void Report::Form_Resize()
{
    // A minimised window has no layout to fit.
    if (windowState() & Qt::WindowMinimized)
        return;
    const int innerW = Client->width(), innerH = Client->height();
    const int stripBottom = Picture2->y() + Picture2->height();
    VScroll1->move(innerW - VScroll1->width(), stripBottom);
    HScroll1->setGeometry(0, innerH - HScroll1->height(), innerW - HScroll1->height(), HScroll1->height());

    const int pageBottom = Picture1->y() + Picture1->height();
    const int pageRight = Picture1->x() + Picture1->width();
    // Both bars show only when the page, with a 40-pixel bottom margin, runs past the client both
    // ways; otherwise each bar whose direction fits is hidden and the other keeps its state.
    if (pageBottom + 40 >= innerH && pageRight >= innerW) {
        VScroll1->show();
        HScroll1->show();
    } else {
        if (pageBottom + 40 < innerH)
            VScroll1->hide();
        if (pageRight < innerW)
            HScroll1->hide();
    }
    // The bars reach 100 pixels past the page's edge, e.g. a 1200-pixel page in an 800-pixel
    // client scrolls to 500.
    VScroll1->setValueMax(Picture1->height() + 100 - innerH);
    HScroll1->setValueMax(Picture1->width() + 100 - innerW);

    Picture2->resize(width() + 10, Picture2->height());
    // With the horizontal bar shown the vertical bar stops above the corner square; otherwise it
    // runs to the client's bottom.
    const int vHeight = HScroll1->isVisible() ? innerH - (Picture3->height() - 1) - Picture2->height()
                                              : innerH - Picture2->height() + 1;
    VScroll1->resize(VScroll1->width(), std::max(1, vHeight));
    Picture3->resize(VScroll1->width() + 1, HScroll1->height());
    Picture3->move(innerW - VScroll1->width() - 2, innerH - Picture3->height());
    Picture3->raise();
}

void Report::HScroll1_Change()
{
    // The page sits at 40 pixels when not scrolled, e.g. a value of 100 puts its left edge at -60.
    Picture1->move(40 - HScroll1->Value(), Picture1->y());
}

void Report::VScroll1_Change()
{
    // The page's top sits at 50 pixels less the bar's value.
    Picture1->move(Picture1->x(), 50 - VScroll1->Value());
}

bool Report::event(QEvent *event)
{
    // Each time the window becomes active the main window's changed record is saved first.
    if (event->type() == QEvent::WindowActivate)
        m_source.SaveChangedRecord();
    return QMainWindow::event(event);
}

bool Report::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonPress) {
        // A press on a check box or anything inside it is handled as a click on its label and goes
        // no further.
        for (size_t i = 1; i < OptionBox.size(); ++i)
            if (OptionBox[i] && (watched == OptionBox[i] || OptionBox[i]->isAncestorOf(qobject_cast<QWidget *>(watched)))) {
                FLabel_Click(int(i));
                return true;
            }
        // A press on a picture shows its frame pressed; the release shows the frame again.
        if (watched == Image1)
            RealButton1->setBorderButton(1);
        else if (watched == Image2)
            RealButton2->setBorderButton(1);
    } else if (type == QEvent::MouseButtonRelease) {
        if (watched == Image1)
            RealButton1->show();
        else if (watched == Image2)
            RealButton2->show();
    } else if (type == QEvent::MouseMove) {
        // Hovering a picture shows its frame and hides the other's; with no button held the frame
        // is drawn raised again.
        const bool held = static_cast<QMouseEvent *>(event)->buttons() != Qt::NoButton;
        if (watched == Image1) {
            RealButton1->show();
            RealButton2->hide();
            if (!held)
                RealButton1->setBorderButton(0);
        } else if (watched == Image2) {
            RealButton1->hide();
            RealButton2->show();
            if (!held)
                RealButton2->setBorderButton(0);
        } else if (watched == Picture2) {
            RealButton1->hide();
            RealButton2->hide();
        } else if (watched == Picture1 || watched == Client) {
            RealButton2->hide();
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace reports
