// The main window's fixed controls: what they are, where they were
// designed (twips of a 96-dpi screen) and how the window lays them out.

#include "engine/recordpage/Form2.h"

#include "engine/recordpage/Clc.h"
#include "controls/WindowPictures.h"
#include "platform/Units.h"
#include "platform/WinInput.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSizeGrip>
#include <QTimer>

namespace engine {

namespace {

using platform::SystemColor;

// Design places in twips.
constexpr int ToolbarImageLeft[8] = {0, 90, 585, 1710, 2760, 1125, 3870, 3375}; // by image number
// Left edges in twips of navigation buttons 0 to 5 inside the navigation strip. The gap between
// 720 and 2395 holds the record number box, which starts at 1095 and is 1290 wide, so it ends at
// 2385.
constexpr int NavigationLeft[6] = {0, 360, 720, 2395, 2760, 3120};
// Left edges in twips of the five page tabs. Each tab is 1215 wide and they stand 1080 apart, so
// neighbours overlap by 135 twips: the first ends at 1215, past the second's 1080.
constexpr int TabLeft[5] = {0, 1080, 2160, 3240, 4320};
// Entry 0 is unused because Line4(0) is the horizontal line under the toolbar. The rest pair up as
// grooves: each shadow line (3, 4, 5) has a highlight line (2, 1, 6) 15 twips to its right, for
// example 1650 and 1665.
constexpr int GrooveX[7] = {0, 2250, 1665, 1650, 2235, 3285, 3300}; // Line4(1) to (6)

using platform::Px;

// A child widget filled with one colour. Background filling is switched on so that the colour set
// by ApplyBackColor is painted and the parent does not show through.
QWidget *Strip(QWidget *parent, platform::ColorNumber color)
{
    auto *strip = new QWidget(parent);
    strip->setAutoFillBackground(true);
    ApplyBackColor(strip, color);
    return strip;
}

QLabel *PictureLabel(QWidget *parent, const QImage &image)
{
    auto *label = new QLabel(parent);
    label->setPixmap(QPixmap::fromImage(image));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// The icon size is set to the image's own size so the picture is not scaled to a default icon
// size. Tab-only focus means a mouse click does not take the keyboard focus from whatever control
// has it.
QPushButton *PictureButton(QWidget *parent, const QImage &image)
{
    auto *button = new QPushButton(parent);
    button->setIcon(QIcon(QPixmap::fromImage(image)));
    button->setIconSize(image.size());
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

} // namespace

// Both scroll bars and all five tabs start hidden; Form_Resize and the page code decide later
// whether they show. Timer2 ticks every second from here on, while Timer1 is given a 1 ms interval
// but is not started.
void Form2::BuildRecordPage()
{
    Picture1 = new PageSurface(Client);
    Picture1->setBackColor(0xFFE0C0);

    HScroll1 = new controls::RealvScroll(Client);
    HScroll1->setValueLargeChange(10);
    HScroll1->hide();
    HScroll2 = new controls::RealhScroll(Client);
    HScroll2->hide();

    for (int i = 0; i < 5; ++i) {
        Pge[size_t(i)] = new controls::TabButton(controls::TabButton::Variant::Engine, Client);
        Pge[size_t(i)]->setFontSize(8.25f);
        Pge[size_t(i)]->hide();
    }

    picTile = new QLabel(Client);
    picTile->setAutoFillBackground(true);
    ApplyBackColor(picTile, 0xFFFFC0);
    picTile->hide();

    PixBlank = new ImageControl(Picture1);
    PixBlank->setPicture(controls::pictures::BlankPicture());
    PixBlank->hide();

    Timer2 = new QTimer(this);
    Timer2->setInterval(1000);
    Timer2->start();
    Timer1 = new QTimer(this);
    Timer1->setInterval(1);
}

// Each control array gets a hidden template on Picture1, and later elements are cloned from it.
// The five window labels are loaded here, so this must run before BuildStatusStrip, which takes
// Title[1] as the help bar.
void Form2::BuildPageObjectTemplates()
{
    auto *square = new ShapeControl(Picture1);
    square->hide();
    BOXes.setTemplate(square, &ShapeControl::CloneOf);

    auto *line = new LineControl(Picture1);
    line->hide();
    LineXY.setTemplate(line, &LineControl::CloneOf);

    auto *picture = new ImageControl(Picture1);
    picture->hide();
    Pixbox.setTemplate(picture, &ImageControl::CloneOf);

    auto *label = new LabelControl(Picture1);
    label->setFont(QFont(QStringLiteral("Arial"), 8));
    label->hide();
    Title.setTemplate(label, &LabelControl::CloneOf);
    // Labels 1 to 5 are the window's own: the help bar, the clock, the
    // date, the date stamp and the record number.
    for (int i = 1; i <= 5; ++i)
        Title.Load(i);

    auto *field = new TextBoxControl(Picture1);
    field->setFont(QFont(QStringLiteral("Arial"), 9));
    field->setBackColor(0xFFFFFF);
    platform::ApplyPointer(field, platform::vbArrow);
    field->hide();
    Nameing.setTemplate(field, &TextBoxControl::CloneOf);

    // The three frame arrays share the same setup but each gets its own template, given without a
    // clone function.
    for (auto *frames : {&FieldShape, &ComboShape, &noteShape}) {
        auto *frame = new controls::MyFrame(Picture1);
        frame->hide();
        frames->setTemplate(frame);
    }

    auto *down = new controls::DownButton(Picture1);
    // The drop-down button is a fixed square of 255 twips.
    SetTwipsRect(down, QRectF(0, 0, 255, 255));
    down->hide();
    DownB.setTemplate(down);

    auto *combo = new controls::ComboBorder(controls::ComboBorder::Variant::Engine, Picture1);
    combo->setBorder(2);
    combo->setFontName(QStringLiteral("Arial"));
    combo->setFontSize(9);
    combo->hide();
    Cb.setTemplate(combo, &controls::ComboBorder::CloneOf);

    auto *memo = new MemoControl(Picture1);
    memo->setFont(QFont(QStringLiteral("Arial"), 8));
    memo->setBackColor(0xFFFFFF);
    platform::ApplyPointer(memo, platform::vbArrow);
    memo->hide();
    Notes.setTemplate(memo, &MemoControl::CloneOf);
    // Memo 1, the Document Box, has both scroll bars.
    Notes.Load(1)->setBothScrollBars(true);

    auto *check = new controls::OptionBox(Picture1);
    SetTwipsRect(check, QRectF(0, 0, 225, 225));
    check->hide();
    CheckBox.setTemplate(check);

    auto *button = new ButtonControl(Picture1);
    QFont buttonFont(QStringLiteral("Arial"), 9);
    buttonFont.setBold(true);
    button->setFont(buttonFont);
    Command1.setTemplate(button, &ButtonControl::CloneOf);

    auto *hint = new LabelControl(Picture1);
    hint->hide();
    VFieldsLabs.setTemplate(hint, &LabelControl::CloneOf);
    auto *stamp = new ImageControl(Picture1);
    stamp->Stretch = true;
    stamp->hide();
    VFieldsPics.setTemplate(stamp, &ImageControl::CloneOf);

    Shape1 = new ShapeControl(Picture1);
    Shape1->BackOpaque = false;
    Shape1->BorderStyle = 3;
    Shape1->hide();
    EditLabels = new QPlainTextEdit(Picture1);
    EditLabels->hide();
    // A 6 by 6 pixel black square, sized in pixels rather than twips.
    BB1 = Strip(Picture1, 0x000000);
    BB1->resize(6, 6);
    BB1->hide();
}

// Image is indexed by picture number, and PlaceFixedControls places slots 1 to 7. The seven
// numbers below must therefore fill exactly those slots, or placement would reach an empty slot.
void Form2::BuildToolbar()
{
    Frame1 = Strip(Client, SystemColor(platform::ButtonFaceColor));
    const int images[] = {controls::pictures::Open, controls::pictures::Print, controls::pictures::Mail, controls::pictures::Find,
                          controls::pictures::Calculator, controls::pictures::Chart, controls::pictures::Report};
    for (int n : images)
        Image[size_t(n)] = PictureLabel(Frame1, controls::pictures::ToolbarImage(n));
    // Image 7 gets a tooltip but starts hidden.
    Image[7]->setToolTip(QStringLiteral("Charting"));
    Image[7]->hide();
    // The seven spare images are all hidden, and PlaceFixedControls later stacks them on one spot.
    for (int i = 1; i <= 7; ++i) {
        Image8[size_t(i)] = PictureLabel(Frame1, controls::pictures::SpareToolbarImage(i));
        Image8[size_t(i)]->hide();
    }
    DownMask = PictureLabel(Frame1, controls::pictures::DownMaskImage());
    DownMask->hide();
    ButtonShadow = new controls::RealButton(Frame1);
    ButtonShadow->setDownMask(DownMask);
    ButtonShadow->hide();
    for (int i = 0; i <= 6; ++i)
        Line4[size_t(i)] = new LineControl(Frame1);
    Line4[0]->setBorderColor(SystemColor(platform::DarkShadow3DColor));
    for (int i : {1, 2, 6})
        Line4[size_t(i)]->setBorderColor(SystemColor(platform::ButtonHighlightColor));
    for (int i : {3, 4, 5})
        Line4[size_t(i)]->setBorderColor(SystemColor(platform::ButtonShadowColor));
    Line5 = new LineControl(Frame1);
    Line5->setBorderColor(SystemColor(platform::ButtonShadowColor));
    Line7 = new LineControl(Frame1);
    Line7->setBorderColor(SystemColor(platform::ButtonShadowColor));
}

void Form2::BuildNavigation()
{
    Frame3 = Strip(Client, SystemColor(platform::WindowBackgroundColor));
    for (int i = 0; i < 6; ++i)
        Command2[size_t(i)] = PictureButton(Frame3, controls::pictures::NavigationImage(i));
    Text1 = new QLineEdit(Frame3);
    Text1->setFrame(false);
    Text1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Limits the record number box to 10 characters; the box starts at record 1.
    Text1->setMaxLength(10);
    Text1->setText(QStringLiteral("1"));
    newbut = PictureButton(Frame3, controls::pictures::NewRecordImage());
}

void Form2::BuildStatusStrip()
{
    Frame2 = Strip(Client, SystemColor(platform::ButtonFaceColor));
    // The help bar is moved out of the page into the status strip. Its place is in unscaled twips.
    LabelControl *helpBar = Title[1];
    helpBar->setParent(Frame2);
    helpBar->setFont(QFont(QStringLiteral("Arial"), 8));
    helpBar->setCaption(QStringLiteral("Help..."));
    helpBar->move(Px(120), Px(90));
    helpBar->show();
    ReSizePic = new QSizeGrip(Frame2);
    Line3 = new LineControl(Frame2);
    Line3->setBorderColor(SystemColor(platform::ButtonHighlightColor));
}

// Sizes the toolbar, navigation strip and record box by the scale, while the page, scroll bars,
// tabs and some left edges stay at design size. For example, at scale 1.5 the toolbar height
// scaled(600) becomes Px(900).
void Form2::PlaceFixedControls(double scale)
{
    auto scaled = [scale](double twips) { return Px(twips * scale); };

    for (int i = 0; i <= 6; ++i) {
        if (i == 0)
            Line4[0]->setPoints(0, 585 * scale, 9600 * scale, 585 * scale);
        else
            Line4[size_t(i)]->setPoints(GrooveX[i] * scale, 45 * scale, GrooveX[i] * scale, 525 * scale);
    }
    for (int n = 1; n <= 7; ++n)
        Image[size_t(n)]->setGeometry(scaled(ToolbarImageLeft[n]), scaled(60), Px(480), Px(480));
    Image8[1]->setGeometry(scaled(2295), scaled(45), Px(480), Px(480));
    // Every spare image takes the first one's rectangle, so they overlap exactly.
    for (int i = 2; i <= 7; ++i)
        Image8[size_t(i)]->setGeometry(Image8[1]->geometry());
    Frame1->setGeometry(0, 0, scaled(9555), scaled(600));
    // The left edge is unscaled while the size is scaled, so the shadow keeps its place but grows
    // with the scale.
    ButtonShadow->setGeometry(Px(4635), scaled(60), scaled(480), scaled(480));
    DownMask->setGeometry(Px(4365), scaled(60), Px(480), Px(480));
    // The status strip's design top is only a starting point: Form_Resize pins it to the window's
    // bottom.
    Frame2->setGeometry(0, Px(5715), Px(9615), scaled(375));
    Line5->setPoints(0, 570 * scale, 9600 * scale, 570 * scale);
    Line7->setPoints(0, 0, 9480, 0);
    Line3->setPoints(0, 0, 9600, 0);
    for (int i = 0; i < 6; ++i)
        Command2[size_t(i)]->setGeometry(scaled(NavigationLeft[i]), 0, scaled(375), scaled(480));
    newbut->setGeometry(scaled(3480), 0, scaled(375), scaled(480));
    QFont numberFont(QStringLiteral("Arial"));
    // The record number font follows the scale, for example 18 points at scale 1.5.
    numberFont.setPointSizeF(12 * scale);
    numberFont.setBold(true);
    Text1->setFont(numberFont);
    Text1->setGeometry(scaled(1095), scaled(90), scaled(1290), scaled(315));
    Frame3->setGeometry(scaled(4905), scaled(900), scaled(3855), scaled(480));

    // The page and scroll bars keep design sizes; Form_Resize centres the page and fits the bars
    // afterwards.
    Picture1->setGeometry(0, Px(585), Px(8820), Px(4830));
    HScroll1->setGeometry(Px(9630), Px(585), Px(285), Px(4830));
    HScroll2->setGeometry(0, Px(5400), Px(9195), Px(285));
    for (int i = 0; i < 5; ++i)
        Pge[size_t(i)]->setGeometry(Px(TabLeft[i]), Px(600), Px(1215), Px(255));
    ReSizePic->setGeometry(Px(9225), Px(90), Px(300), Px(270));
    picTile->setGeometry(Px(4200), Px(2730), Px(735), Px(615));
    SetTwipsRect(PixBlank, QRectF(225, 1215, 1725, 1680));
}

void Form2::FitFixedControls(double dpiScale)
{
    PlaceFixedControls(dpiScale);
}

// Each raise puts a control above all those raised before it. The page goes to the bottom, and the
// toolbar grooves and the button shadow end on top of the strips they lie on.
void Form2::StackFixedControls()
{
    Picture1->lower();
    for (auto *tab : Pge)
        tab->raise();
    HScroll1->raise();
    HScroll2->raise();
    Frame1->raise();
    Frame2->raise();
    // The navigation strip stands where the design put it, most often in
    // the toolbar row to the right of the images: it lies over both strips.
    Frame3->raise();
    for (auto *line : Line4)
        line->raise();
    ButtonShadow->raise();
}

// Keeps the page, the strips and the scroll bars where they belong when
// the window changes its size.
void Form2::Form_Resize()
{
    // Nested calls, such as one caused by the resize below, only set a flag. This keeps a layout
    // from starting inside a layout.
    if (m_inResize) {
        // The handler set the window's size itself: it lays the window out
        // again for that size once it has finished.
        m_resizeAgain = true;
        return;
    }
    // A hidden window or a client area with no height has nothing to lay out.
    if (!isVisible() || Client->height() == 0)
        return;
    m_inResize = true;
    const int innerWidth = Client->width();
    const int innerHeight = Client->height();
    const int pageWidth = Picture1->width();
    const int pageHeight = Picture1->height();
    if (isMinimized()) {
        m_inResize = false;
        return;
    }
    const QPoint pageBefore = Picture1->pos();
    // A client wider than the page centres it. For example, a client 1000 wide and a page 588 wide
    // puts the page at x 206.
    if (innerWidth > pageWidth) {
        Picture1->move((innerWidth - pageWidth) / 2, Picture1->y());
        HScroll2->hide();
    } else {
        HScroll2->show();
    }
    if (innerHeight > pageHeight)
        Picture1->move(Picture1->x(), (innerHeight - pageHeight) / 2);
    // MaximizedFlag follows the window's state, so the restore below runs only on the step from
    // maximised back to normal.
    if (isMaximized() && F.MaximizedFlag == 0) {
        F.MaximizedFlag = 1;
    } else if (!isMaximized() && F.MaximizedFlag == 1) {
        F.MaximizedFlag = 0;
        // RestoreSize[1] is used as the width and RestoreSize[0] as the height, each converted
        // from twips; it applies only when both are positive.
        if (F.RestoreSize[0] > 0 && F.RestoreSize[1] > 0)
            resize(Px(F.RestoreSize[1]) - 8, Px(F.RestoreSize[0]) - 31);
        if (Client->width() < pageWidth)
            Picture1->move(0, Picture1->y());
    }
    // The navigation strip stands on the page: it moves as the page does.
    Frame3->move(Frame3->pos() + Picture1->pos() - pageBefore);
    Frame1->resize(innerWidth, Frame1->height());
    Frame2->setGeometry(0, innerHeight - Frame2->height(), innerWidth, Frame2->height());
    // Keeps the size grip 20 pixels from the status strip's right end.
    ReSizePic->move(Frame2->width() - 20, ReSizePic->y());
    // The divider lines are stretched to the outer frame's width in twips, keeping their start and
    // height.
    const double outerTwips = platform::PixelsToTwips(frameGeometry().width());
    for (LineControl *line : {Line3, Line4[0], Line5, Line7})
        line->setPoints(line->X1(), line->Y1(), outerTwips, line->Y2());
    if (Frame2->isVisibleTo(this)) {
        HScroll1->resize(HScroll1->width(), Frame2->y() - HScroll1->y());
        HScroll2->move(HScroll2->x(), Frame2->y() - HScroll2->height());
    } else {
        HScroll1->resize(HScroll1->width(),
                         Frame1->isVisibleTo(this) ? innerHeight - Frame1->height() : innerHeight);
        HScroll2->move(HScroll2->x(), innerHeight - HScroll2->height());
    }
    HScroll1->move(innerWidth - HScroll1->width(), HScroll1->y());
    // The vertical bar hides once the client is within 10 pixels of the page's height. Otherwise
    // its range is the page height plus 20, less the room under the toolbar. For example, page
    // 322, client 300 and toolbar 40 give 82.
    if (innerHeight + 10 > pageHeight) {
        HScroll1->hide();
        HScroll2->resize(innerWidth, HScroll2->height());
    } else {
        HScroll1->show();
        HScroll2->resize(HScroll1->x(), HScroll2->height());
        HScroll1->setValueMax(pageHeight + 20 - (innerHeight - Frame1->height()));
    }
    // The horizontal bar's range is how far the page overflows the client once the vertical bar's
    // width is taken off. HScroll1's width is counted even when that bar has just been hidden.
    if (innerWidth - HScroll1->width() > pageWidth) {
        HScroll2->hide();
    } else {
        HScroll2->show();
        HScroll2->setValueMax(pageWidth - (innerWidth - HScroll1->width()));
    }
    // These last checks win over the tests above: a page that fits in either direction never keeps
    // that bar.
    if (innerWidth >= pageWidth)
        HScroll2->hide();
    if (innerHeight >= pageHeight)
        HScroll1->hide();
    KeepWithinScreenHeight();
    // An open calendar is hidden on every layout.
    if (m_calendar)
        m_calendar->hide();
    m_inResize = false;
    // Runs the layout once more if a nested resize arrived meanwhile.
    if (m_resizeAgain) {
        m_resizeAgain = false;
        Form_Resize();
    }
}

// A window taller than the screen is cut to 300 twips less than the screen.
void Form2::KeepWithinScreenHeight()
{
    // Nothing is done without a screen or while maximised, because a maximised window already
    // fits.
    const QScreen *shownOn = screen();
    if (!shownOn || isMaximized())
        return;
    const int screenHeight = shownOn->geometry().height();
    // The frame's extra height is kept apart, so the outer height ends 300 twips short of the
    // screen. For example, a 1080-pixel screen and a 31-pixel frame give a client height of 1080 -
    // Px(300) - 31.
    const int frame = frameGeometry().height() - height();
    if (frameGeometry().height() > screenHeight)
        resize(width(), screenHeight - Px(300) - frame);
}

} // namespace engine
