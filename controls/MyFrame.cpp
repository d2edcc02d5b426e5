/*
 * Paints a frame border onto an off-screen image that paintEvent copies to the widget. Each setter
 * stores its setting and calls Redraw, which captures everything a drawing needs into m_look and
 * marks it pending. The pixels are produced by render only when paintEvent or Image asks for them.
 * drawStyle picks the border by style number and hands the group frame, with its captured font and
 * caption, to drawGroupFrame.
 */
#include "controls/MyFrame.h"

#include "controls/PixelDrawing.h"
#include "platform/Rounding.h"

#include <QFontMetricsF>
#include <QPainter>

namespace controls {

namespace {

const QString KeyCaption = QStringLiteral("Caption");
const QString DefaultCaption;

// The border colour with red, green and blue each times k.
QColor shade(const QColor &color, double k)
{
    // Each channel is scaled and rounded half to even: (200, 100, 51) times 0.5 gives (100, 50,
    // 26).
    auto part = [k](int c) { return int(platform::RoundHalfEven(c * k)); };
    return QColor(part(color.red()), part(color.green()), part(color.blue()));
}

// Ring a: the outline from (a, a) to (W - 1 - a, H - 1 - a).
void ring(QImage &image, int a, const QColor &color, LinePattern pattern = LinePattern::Solid)
{
    // Ring 0 is the outermost pixel edge. On a 100 x 50 image, ring 2 runs from (2, 2) to (97,
    // 47).
    PatternOutline(image, a, a, image.width() - 1 - a, image.height() - 1 - a, color, pattern);
}

} // namespace

MyFrame::MyFrame(QWidget *parent)
    : QWidget(parent),
      m_borderColor(platform::SystemColor(platform::DarkShadow3DColor)),
      m_fillColor(platform::SystemColor(platform::ButtonFaceColor)),
      m_font(QStringLiteral("Arial"))
{
    m_font.setPointSize(9);
    m_font.setBold(true);
    // The frame only decorates: mouse events pass through to the widgets below it, and it never
    // takes focus.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void MyFrame::setBorderColor(platform::ColorNumber color)
{
    if (color == m_borderColor)
        return;
    m_borderColor = color;
    Redraw();
}

void MyFrame::setFillcolor(platform::ColorNumber color)
{
    if (color == m_fillColor)
        return;
    m_fillColor = color;
    Redraw();
}

void MyFrame::setBorderStyle(qint32 style)
{
    if (style == m_borderStyle)
        return;
    m_borderStyle = style;
    Redraw();
}

void MyFrame::setFontSize(double points)
{
    if (points > 0)
        m_font.setPointSizeF(points);
}

void MyFrame::setCaption(const QString &caption)
{
    // A non-empty caption is stored with one trailing blank, so "Name" is kept and drawn as "Name
    // ".
    m_caption = caption.isEmpty() ? QString() : caption + u' ';
    Redraw();
    m_settingsChanged = true;
}

void MyFrame::resizeEvent(QResizeEvent *)
{
    Redraw();
}

void MyFrame::paintEvent(QPaintEvent *)
{
    QPainter(this).drawImage(0, 0, Image());
}

void MyFrame::Redraw()
{
    Look &k = m_look;
    k.size = size();
    k.style = m_borderStyle;
    k.border = platform::ColorFromNumber(m_borderColor);
    k.fill = platform::ColorFromNumber(m_fillColor);
    // System colours are refreshed only for the styles that use them, and font and caption only
    // for the group frame. Other styles leave older values in m_look unused.
    if (m_borderStyle == 6 || m_borderStyle == GroupFrame) {
        k.shadow = SystemColorOf(platform::ButtonShadowColor);
        k.darkShadow = SystemColorOf(platform::DarkShadow3DColor);
        k.light = SystemColorOf(platform::Light3DColor);
        k.highlight = SystemColorOf(platform::ButtonHighlightColor);
    }
    if (m_borderStyle == GroupFrame) {
        k.font = m_font;
        k.caption = m_caption;
    }
    m_pending = true;
    update();
}

const QImage &MyFrame::Image() const
{
    if (m_pending)
        render();
    return m_layer;
}

void MyFrame::render() const
{
    m_pending = false;
    const Look &k = m_look;
    // A zero-sized frame gets a null image, so paintEvent draws nothing.
    if (k.size.isEmpty()) {
        m_layer = QImage();
        return;
    }
    // The image is reused while its size is unchanged, and it is refilled below, so each render
    // starts from plain fill colour.
    if (m_layer.size() != k.size)
        m_layer = QImage(k.size, QImage::Format_RGB32);
    // The caption is measured and drawn at the resolution of the screen
    // the frame is on when it is drawn: asking the screen is dear, and a
    // frame takes several settings before it is drawn once.
    m_layer.setDotsPerMeterX(qRound(logicalDpiX() / 0.0254));
    m_layer.setDotsPerMeterY(qRound(logicalDpiY() / 0.0254));
    m_layer.fill(k.fill);
    drawStyle(m_layer, k);
}

void MyFrame::drawStyle(QImage &im, const Look &k)
{
    const int W = im.width();
    const int H = im.height();
    const QColor &border = k.border;
    switch (k.style) {
    case 1: ring(im, 0, border); break;
    case 2: ring(im, 0, border, LinePattern::Dash); break;
    case 3: ring(im, 0, border, LinePattern::Dot); break;
    case 4: ring(im, 0, border, LinePattern::DashDot); break;
    case 5: ring(im, 0, border, LinePattern::DashDotDot); break;
    case 6:
        // A sunken edge in the system's colours.
        LineH(im, 0, W - 1, 0, k.shadow);
        LineV(im, 0, 0, H - 1, k.shadow);
        LineH(im, 1, W - 2, 1, k.darkShadow);
        LineV(im, 1, 1, H - 2, k.darkShadow);
        LineH(im, 1, W - 2, H - 2, k.light);
        LineV(im, W - 2, 1, H - 1, k.light);
        break;
    case 7:
        // Styles 7 to 9 draw three adjacent rings, some darkened by shade. Style 7 has a
        // full-colour middle between darker rings, 8 darkens towards the outside and 9 towards the
        // inside.
        ring(im, 0, shade(border, 0.8));
        ring(im, 1, border);
        ring(im, 2, shade(border, 0.8));
        break;
    case 8:
        ring(im, 0, shade(border, 0.5));
        ring(im, 1, shade(border, 0.7));
        ring(im, 2, border);
        break;
    case 9:
        ring(im, 0, border);
        ring(im, 1, shade(border, 0.8));
        ring(im, 2, shade(border, 0.6));
        break;
    case 10:
        ring(im, 0, border, LinePattern::Dot);
        ring(im, 2, border, LinePattern::Dot);
        break;
    case 11:
        ring(im, 0, border);
        ring(im, 2, border);
        break;
    case 12:
        ring(im, 0, border);
        ring(im, 1, border, LinePattern::Dot);
        ring(im, 2, border);
        break;
    case GroupFrame: drawGroupFrame(im, k); break;
    default: break; // plain fill
    }
}

// An etched frame whose top edge runs through the middle of the caption
// line, with the caption on it.
void MyFrame::drawGroupFrame(QImage &im, const Look &k)
{
    const int W = im.width();
    const int H = im.height();
    const QFontMetricsF metrics(k.font, &im);
    // f is half the caption's line height, so the top edge crosses the caption's middle. A
    // 15-pixel line gives 7.5, which rounds half to even to 8.
    const int f = int(platform::RoundHalfEven(metrics.height() / 2));
    // A highlight outline drawn one pixel right of and below the shadow outline gives the etched
    // look.
    Outline(im, 1, f + 1, W - 1, H - 1, k.highlight);
    Outline(im, 0, f, W - 2, H - 2, k.shadow);
    if (k.caption.isEmpty())
        return;
    QPainter painter(&im);
    painter.setFont(k.font);
    // The caption starts one capital H's width from the left. Filling its cell with the fill
    // colour breaks the top edge behind the text, which is drawn on the baseline at the font's
    // ascent.
    const QRectF cell(metrics.horizontalAdvance(u'H'), 0, metrics.horizontalAdvance(k.caption), metrics.height());
    painter.fillRect(cell, k.fill);
    painter.setPen(k.border);
    painter.drawText(QPointF(cell.left(), metrics.ascent()), k.caption);
}

void MyFrame::ReadSettings(const SettingsBag &bag)
{
    // Only the caption is read back, and it is kept exactly as stored, without a call to Redraw.
    m_caption = ReadSetting(bag, KeyCaption, DefaultCaption);
}

SettingsBag MyFrame::WriteSettings() const
{
    SettingsBag bag;
    WriteSetting(bag, KeyCaption, m_caption, DefaultCaption);
    return bag;
}

} // namespace controls
