/*
 * Runs the colour picker: red, green and blue sliders, or a press or drag on a colour cube image,
 * mix one colour. Each slider change calls vs1_Change, which writes the mix straight into the
 * colour table when ColorPickTarget is a table index, or previews it on the canvas for the page
 * (-1) or the scroll bars (-2). Ok keeps a previewed colour in the design and Cancel does not;
 * both then repaint the canvas from the design, which undoes any preview not kept. Table entries
 * written during changes stay after either button.
 */
#include "designer/dialogs/Config.h"

#include "controls/DepthScroll.h"
#include "controls/RealhScroll.h"
#include "controls/RealvScroll.h"
#include "designer/canvas/Form2.h"
#include "designer/canvas/PageSurface.h"
#include "designer/dialogs/DialogControls.h"
#include "platform/Units.h"
#include "platform/WinColor.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QPushButton>

namespace designer::dialogs {

namespace {

double TwipsOf(int pixels) { return platform::PixelsToTwips(pixels); }

} // namespace

CubePicture::CubePicture(QWidget *parent) : QLabel(parent) { setObjectName(QStringLiteral("Picture1")); }

void CubePicture::mousePressEvent(QMouseEvent *event)
{
    // A press picks whatever the button, since it passes left as true; a move picks only while the
    // left button is held.
    const QPoint p = event->position().toPoint();
    emit MouseMove(true, TwipsOf(p.x()), TwipsOf(p.y()));
}

void CubePicture::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    emit MouseMove((event->buttons() & Qt::LeftButton) != 0, TwipsOf(p.x()), TwipsOf(p.y()));
}

Config::Config(DialogContext context) : ObjectDialog(QStringLiteral("Config"), std::move(context))
{
    setWindowTitle(QStringLiteral("Color Table..."));
    setFont(Arial(8.25, true));
    setFixedSize(Twips(0, 0, 5385, 2010).size());

    m_cube = ColourCube();
    Picture1 = new CubePicture(this);
    Picture1->setPixmap(QPixmap::fromImage(m_cube));
    Picture1->setGeometry(QRect(Twips(45, 45, 0, 0).topLeft(), m_cube.size()));
    connect(Picture1, &CubePicture::MouseMove, this, &Config::Picture1_MouseMove);

    const Colour colours[] = {platform::RGB(255, 0, 0), platform::RGB(0, 255, 0), platform::RGB(0, 0, 255)};
    // Slider tops step by 630 twips, and slider k's background shows its own primary colour.
    const int tops[] = {135, 765, 1395};
    for (int k = 0; k < 3; ++k) {
        auto *slider = new controls::DepthScroll(this);
        slider->setObjectName(QStringLiteral("vs1_%1").arg(k));
        slider->setGeometry(Twips(2025, tops[k], 2265, 465));
        slider->setValueMax(255);
        slider->setLowToHeigh(1);
        slider->setValueLargeChange(1);
        slider->setBackColor(colours[k]);
        connect(slider, &controls::RangeControl::Change, this, [this, k] { vs1_Change(k); });
        vs1[std::size_t(k)] = slider;
    }
    vs1[0]->setToolTip(QStringLiteral("Red"));
    vs1[2]->setToolTip(QStringLiteral("Blue"));

    Shape1 = new QLabel(this);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setAutoFillBackground(true);
    Shape1->setGeometry(Twips(4335, 1020, 990, 870));
    Command2 = new QPushButton(QStringLiteral("Ok"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setDefault(true);
    Command2->setGeometry(Twips(4335, 135, 990, 375));
    Command1 = new QPushButton(QStringLiteral("Cancel"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(Twips(4335, 570, 990, 375));
    connect(Command2, &QPushButton::clicked, this, &Config::Command2_Click);
    connect(Command1, &QPushButton::clicked, this, &Config::Command1_Click);
    // Shows the starting mix, Black, before any slider moves.
    ShowPreview();
}

void Config::Form_Activate()
{
    // A missing language text keeps the built-in caption.
    const QString cancel = LangText(4);
    if (!cancel.isEmpty())
        Command1->setText(cancel);
    const QString caption = LangText(5);
    if (!caption.isEmpty())
        setWindowTitle(caption);
    ApplyDefaultFont(Command1);
    ApplyDefaultFont(Command2);
}

void Config::ShowPreview()
{
    QPalette p = Shape1->palette();
    p.setColor(QPalette::Window, platform::ColorFromNumber(m_mixed));
    Shape1->setPalette(p);
}

void Config::vs1_Change(int)
{
    // The mix is taken from all three sliders' current values, whichever one moved.
    m_mixed = MixColour(vs1[0]->Value(), vs1[1]->Value(), vs1[2]->Value());
    ShowPreview();
    const int target = m_state.ColorPickTarget;
    std::vector<quint32> &table = m_design.Settings.ColorTable;
    if (target >= 0 && target < int(table.size())) {
        // The entry is written and the design marked modified only when the colour differs, but
        // TableChanged runs on every change so the palette repaints.
        if (table[std::size_t(target)] != m_mixed) {
            table[std::size_t(target)] = m_mixed;
            m_state.DesignModified = true;
        }
        if (TableChanged)
            TableChanged();
    } else if (target == -2) {
        if (Form2 *canvas = m_context.Canvas) {
            canvas->HScroll2()->setBackColor(m_mixed);
            canvas->HScroll1()->setBackColor(m_mixed);
        }
    } else if (target == -1) {
        if (Form2 *canvas = m_context.Canvas)
            canvas->Picture1()->setBackColor(m_mixed);
    }
}

void Config::SetSliders(Colour colour)
{
    // Red, green and blue are set in that order; since each set runs a change, the mix after the
    // blue set is the full colour.
    const RedGreenBlue parts = SplitColour(colour);
    vs1[0]->setValue(parts.Red);
    vs1[1]->setValue(parts.Green);
    vs1[2]->setValue(parts.Blue);
}

void Config::Picture1_MouseMove(bool left, double xTwips, double yTwips)
{
    if (left) {
        const QPoint pixel = CubePixel(xTwips, yTwips);
        // CubePixel turns the twips position into a pixel of m_cube, whose colour is split and fed
        // to the sliders.
        const RedGreenBlue parts = SplitColour(platform::NumberFromColor(QColor(m_cube.pixel(pixel))));
        vs1[2]->setValue(parts.Blue);
        vs1[0]->setValue(parts.Red);
        vs1[1]->setValue(parts.Green);
    }
}

void Config::Command2_Click()
{
    // Table targets need nothing here: their entries were written at every change.
    hide();
    const int target = m_state.ColorPickTarget;
    if (target == -2) {
        m_design.Form.ScrollBackColor = m_mixed;
        m_state.DesignModified = true;
    } else if (target == -1) {
        const int page = m_state.CurrentPage;
        if (page >= 0 && page < PageCount) {
            m_design.PageBackColor[std::size_t(page)] = m_mixed;
            m_state.DesignModified = true;
        }
    }
    // The design now holds the kept colour, so this repaints the canvas with it; after Cancel the
    // same call restores the old colours.
    TakeBackPreviews();
}

void Config::Command1_Click()
{
    hide();
    TakeBackPreviews();
}

void Config::TakeBackPreviews()
{
    // The page and the scroll bars show what the design keeps.
    Form2 *canvas = m_context.Canvas;
    // Without a canvas there is no preview to take back.
    if (!canvas)
        return;
    canvas->HScroll2()->setBackColor(m_design.Form.ScrollBackColor);
    canvas->HScroll1()->setBackColor(m_design.Form.ScrollBackColor);
    const int page = m_state.CurrentPage;
    if (page >= 0 && page < PageCount)
        canvas->Picture1()->setBackColor(m_design.PageBackColor[std::size_t(page)]);
}

void Config::closeEvent(QCloseEvent *event)
{
    // The close box acts as Cancel, and the window goes.
    TakeBackPreviews();
    ObjectDialog::closeEvent(event);
}

} // namespace designer::dialogs
