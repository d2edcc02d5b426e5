/*
 * Implements the selection rectangle. Settings, border changes and resizes all go through Redraw,
 * which paints the drawing layer inside the border and then rebuilds the widget mask from it, so
 * only non-white pixels and the border take the mouse. Mouse events go out as signals in
 * inner-area coordinates. While no button is held, a move also sets the grip pointer that the host
 * reads. Enabled is copied into m_ownEnabled from changeEvent, so a setEnabled from outside is
 * also what gets stored.
 */
#include "controls/UserSel.h"

#include "controls/ControlInput.h"
#include "controls/ControlSettings.h"
#include "platform/Units.h"
#include "platform/WinInput.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>

namespace controls {

namespace {
const QString KeyEnabled = QStringLiteral("Enabled");
const QString KeyBorderStyle = QStringLiteral("BorderStyle");

// White is both the back colour and the mask colour: it is see-through.
const QRgb White = qRgb(255, 255, 255);
const QRgb LightGrey = qRgb(192, 192, 192);
const QRgb Black = qRgb(0, 0, 0);
} // namespace

UserSel::UserSel(QWidget *parent) : QWidget(parent)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The default size is 3120 x 2160 twips, which is 208 x 144 pixels on a 96-dpi screen (15
    // twips a pixel).
    resize(platform::TwipsToPixelsRounded(3120), platform::TwipsToPixelsRounded(2160));
    platform::ApplyPointer(this, m_MousePointer);
}

void UserSel::setBorderStyle(qint16 style)
{
    m_BorderStyle = style;
    emit PropertyChanged(KeyBorderStyle);
    Redraw();
}

void UserSel::Refresh()
{
    repaint();
}

void UserSel::setMousePointer(qint16 pointer)
{
    m_MousePointer = pointer;
    platform::ApplyPointer(this, pointer);
}

void UserSel::ReadSettings(const QVariantMap &store)
{
    // m_ownEnabled is set before setEnabled, so changeEvent finds no difference and loading does
    // not raise PropertyChanged. The border style here also changes without a PropertyChanged
    // signal.
    m_ownEnabled = ReadSetting<bool>(store, KeyEnabled, true);
    setEnabled(m_ownEnabled);
    m_BorderStyle = ReadSetting<qint16>(store, KeyBorderStyle, DefaultBorderStyle);
    Redraw();
}

QVariantMap UserSel::WriteSettings() const
{
    QVariantMap store;
    WriteSetting<bool>(store, KeyEnabled, m_ownEnabled, true);
    WriteSetting<qint16>(store, KeyBorderStyle, m_BorderStyle, DefaultBorderStyle);
    return store;
}

void UserSel::Redraw()
{
    // The layer covers only the inner area, which is two pixels smaller each way when BorderStyle
    // is 1. The dotted black box goes over a grey box on the same edge, so grey fills the gaps
    // between the dots.
    const int W = innerWidth(), H = innerHeight();
    m_layer.resize(W, H, White);
    m_layer.Box(0, 0, W - 1, H - 1, LightGrey);
    m_layer.Box(0, 0, W - 1, H - 1, Black, DrawingLayer::Dash::Dotted);
    ApplyMask();
    update();
}

void UserSel::ApplyMask()
{
    // Only what is not white is solid: the border and the outline. The
    // solid pixels go into the region as runs, row by row from the left,
    // the order a region keeps its bands in.
    const int b = borderWidth();
    const QImage &picture = m_layer.image();
    QList<QRect> runs;
    // With BorderStyle 1 and a width of 10, rows 0 and height-1 are one whole run, and other rows
    // always have x 0 and 9 solid. In between, x 1 to 8 read layer pixels 0 to 7 of layer row y-1.
    for (int y = 0; y < height(); ++y) {
        const bool borderRow = y < b || y >= height() - b;
        const QRgb *row = borderRow || picture.isNull()
                              ? nullptr
                              : reinterpret_cast<const QRgb *>(picture.constScanLine(y - b));
        auto solid = [&](int x, int) {
            if (borderRow || x < b || x >= width() - b)
                return true;
            // Only the RGB bits are compared, so a white pixel of any alpha counts as see-through.
            return row && (row[x - b] & 0xFFFFFF) != (White & 0xFFFFFF);
        };
        for (int x = 0; x < width();) {
            if (!solid(x, y)) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < width() && solid(x, y))
                ++x;
            runs.append(QRect(start, y, x - start, 1));
        }
    }
    QRegion region;
    region.setRects(runs.constData(), int(runs.size()));
    setMask(region);
}

void UserSel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (borderWidth()) {
        p.setPen(Black);
        p.drawRect(0, 0, width() - 1, height() - 1);
    }
    p.drawImage(borderWidth(), borderWidth(), m_layer.image());
}

void UserSel::resizeEvent(QResizeEvent *)
{
    Redraw();
}

// The grip under the pointer, chosen while no button is held so that a
// drag keeps the grip it started with.
void UserSel::ChooseGrip(double x, double y)
{
    // For example, with W 200 and H 100, (197, 98) gives ResizeBoth, (199, 50) gives ResizeWidth,
    // (50, 99) gives ResizeHeight, and anything else gives Move.
    const int W = innerWidth(), H = innerHeight();
    qint16 grip = Move;
    if (x > W - 5 && y > H - 5)
        grip = ResizeBoth;
    else if (x > W - 2)
        grip = ResizeWidth;
    else if (y > H - 2)
        grip = ResizeHeight;
    setMousePointer(grip);
}

QPointF UserSel::innerOrigin() const
{
    return QPointF(borderWidth(), borderWidth());
}

void UserSel::mousePressEvent(QMouseEvent *event)
{
    m_pressed = true;
    MouseArgs args = MouseArgsOf(*event, 1.0, innerOrigin());
    emit MouseDown(args.Button, args.Shift, args.X, args.Y);
}

void UserSel::mouseMoveEvent(QMouseEvent *event)
{
    MouseArgs args = MouseArgsOf(*event, 1.0, innerOrigin());
    emit MouseMove(args.Button, args.Shift, args.X, args.Y);
    // While a button is held, the grip chosen before the press stays in force.
    if (event->buttons() != Qt::NoButton)
        return;
    const QPointF inner = event->position() - innerOrigin();
    ChooseGrip(inner.x(), inner.y());
    QCoreApplication::processEvents();
}

void UserSel::mouseReleaseEvent(QMouseEvent *event)
{
    MouseArgs args = MouseArgsOf(*event, 1.0, innerOrigin());
    emit MouseUp(args.Button, args.Shift, args.X, args.Y);
    // A Click needs both a press on this widget and a release over it.
    if (m_pressed && ReleasedOver(*this, *event))
        emit Click();
    m_pressed = false;
}

void UserSel::mouseDoubleClickEvent(QMouseEvent *)
{
    // Clearing the flag keeps the release that ends a double-click from also raising Click.
    m_pressed = false;
    emit DblClick();
}

void UserSel::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange) {
        const bool own = !testAttribute(Qt::WA_Disabled);
        // A signal is raised only on a real difference, which keeps the setEnabled in ReadSettings
        // quiet.
        if (own != m_ownEnabled) {
            m_ownEnabled = own;
            emit PropertyChanged(KeyEnabled);
        }
    }
    QWidget::changeEvent(event);
}

} // namespace controls
