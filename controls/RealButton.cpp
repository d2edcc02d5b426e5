#include "controls/RealButton.h"

#include "controls/PixelDrawing.h"
#include "platform/Units.h"
#include "platform/WinColor.h"

#include <QPainter>

namespace controls {

RealButton::RealButton(QWidget *parent)
    : QWidget(parent),
      m_leftTop(SystemColorOf(platform::Light3DColor)),
      m_rightBottom(SystemColorOf(platform::ButtonShadowColor))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    const int side = platform::TwipsToPixelsRounded(495); // the design size
    resize(side, side);
}

void RealButton::setBorderButton(qint16 value)
{
    const bool pressed = value == 1;
    const QColor shadow = SystemColorOf(platform::ButtonShadowColor);
    const QColor highlight = SystemColorOf(platform::ButtonHighlightColor);
    m_leftTop = pressed ? shadow : highlight;
    m_rightBottom = pressed ? highlight : shadow;
    if (m_downMask)
        m_downMask->setVisible(pressed);
    drawEdges();
}

void RealButton::resizeEvent(QResizeEvent *)
{
    drawEdges();
}

// The edges in pixels; the bottom edge runs one pixel further right than
// the top one. Later edges lie over earlier ones at the corners.
void RealButton::drawEdges()
{
    const int W = width();
    const int H = height();
    m_layer = QImage(size(), QImage::Format_ARGB32_Premultiplied);
    m_layer.fill(Qt::transparent);
    LineV(m_layer, 0, 0, H, m_leftTop);                 // left: (0,0) to (0,H-1)
    LineH(m_layer, 0, W, 0, m_leftTop);                 // top: (0,0) to (W-1,0)
    LineV(m_layer, W - 1, 0, H, m_rightBottom);         // right: (W-1,0) to (W-1,H-1)
    LineH(m_layer, 0, W + 1, H - 1, m_rightBottom);     // bottom: (0,H-1) to (W,H-1)
    update();
}

void RealButton::paintEvent(QPaintEvent *)
{
    QPainter(this).drawImage(0, 0, m_layer);
}

} // namespace controls
