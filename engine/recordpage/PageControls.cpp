/*
 * Implements the record page's controls and the helpers that place and colour them. SetTwipsRect
 * rounds a place given in twips to pixels, then stores both the twips and the resulting pixel
 * rectangle on the widget. TwipsRect returns the stored twips for whichever part of the geometry
 * still matches them. Each control's CloneOf builds a sibling under the template's parent, copies
 * the shared state through CopyCommon, then copies its own fields. Colours arrive as colour
 * numbers and are written into palette roles for all colour groups. Lines and shapes paint
 * themselves from their fields and let mouse events through.
 */
#include "engine/recordpage/PageControls.h"

#include "platform/Rounding.h"
#include "platform/Units.h"

#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <cmath>

namespace engine {

namespace {

// The twips a control was given and the pixels they gave it, in one
// property: a property set costs a search of the class's own properties
// before the control's.
constexpr const char *TwipsProperty = "twipsRect";

// Holds the unrounded twips together with the pixel geometry the widget had just after they were
// applied. TwipsRect compares that geometry with the current one.
struct TwipsPlace {
    QRectF twips;
    QRect pixels;
};

int ToPixels(double twips)
{
    return platform::TwipsToPixelsRounded(twips);
}

enum class CopyLook { FontAndPalette, Neither };

// Geometry and the twips property are copied together, so the copy's pixels match its stored ones
// and TwipsRect on the copy yields the template's unrounded twips. Text, alignment and
// type-specific fields are left to each CloneOf.
void CopyCommon(QWidget *to, const QWidget &from, CopyLook look = CopyLook::FontAndPalette)
{
    to->setGeometry(from.geometry());
    // A font or palette of its own only: the rest the copy inherits from the
    // parent it shares with its template, as the template does, and each
    // change travels through the copy anew.
    if (look == CopyLook::FontAndPalette && from.testAttribute(Qt::WA_SetFont))
        to->setFont(from.font());
    if (look == CopyLook::FontAndPalette && from.testAttribute(Qt::WA_SetPalette))
        to->setPalette(from.palette());
    to->setAutoFillBackground(from.autoFillBackground());
    to->setEnabled(from.isEnabled());
    to->setToolTip(from.toolTip());
    to->setCursor(from.cursor());
    to->setFocusPolicy(from.focusPolicy());
    if (!from.styleSheet().isEmpty())
        to->setStyleSheet(from.styleSheet());
    to->setAttribute(Qt::WA_TransparentForMouseEvents, from.testAttribute(Qt::WA_TransparentForMouseEvents));
    if (const QVariant place = from.property(TwipsProperty); place.isValid())
        to->setProperty(TwipsProperty, place);
}

// Border styles 2 to 5 give broken pens; 1, 6 and any other value draw solid.
Qt::PenStyle PenStyleFor(int borderStyle)
{
    switch (borderStyle) {
    case 2:
        return Qt::DashLine;
    case 3:
        return Qt::DotLine;
    case 4:
        return Qt::DashDotLine;
    case 5:
        return Qt::DashDotDotLine;
    default:
        return Qt::SolidLine;
    }
}

// Fill style 0 is solid and 2 to 7 are hatches. Style 1 and any other value give NoBrush, which
// paintEvent takes as no fill layer.
Qt::BrushStyle BrushStyleFor(int fillStyle)
{
    switch (fillStyle) {
    case 0:
        return Qt::SolidPattern;
    case 2:
        return Qt::HorPattern;
    case 3:
        return Qt::VerPattern;
    case 4:
        return Qt::BDiagPattern;
    case 5:
        return Qt::FDiagPattern;
    case 6:
        return Qt::CrossPattern;
    case 7:
        return Qt::DiagCrossPattern;
    default:
        return Qt::NoBrush;
    }
}

// A single line, drawn sunken for the three-dimensional look; none for
// border style 0 (the common case, which needs no style sheet).
QString BorderSheet(int borderStyle, int appearance)
{
    // Only style 1 gets a sheet. The empty string returned for the others clears an earlier sheet
    // through setBorder.
    if (borderStyle != 1)
        return QString();
    if (appearance == 1)
        return QStringLiteral("QLineEdit { border: 2px inset #a0a0a0; }");
    return QStringLiteral("QLineEdit { border: 1px solid black; }");
}

// One palette change for all the roles: every change travels through the
// whole tree of children, so a page of thousands of boxes pays for each.
void SetRoles(QPalette &p, std::initializer_list<QPalette::ColorRole> roles, platform::ColorNumber color)
{
    // The same colour goes into the Active, Inactive and Disabled groups, so an unfocused or
    // disabled control keeps its colours.
    const QColor c = platform::ColorFromNumber(color);
    for (QPalette::ColorRole role : roles) {
        p.setColor(QPalette::Active, role, c);
        p.setColor(QPalette::Inactive, role, c);
        p.setColor(QPalette::Disabled, role, c);
    }
}

constexpr std::initializer_list<QPalette::ColorRole> BackRoles = {QPalette::Window, QPalette::Base, QPalette::Button};
constexpr std::initializer_list<QPalette::ColorRole> ForeRoles = {QPalette::WindowText, QPalette::Text,
                                                                  QPalette::ButtonText};

void SetRoles(QWidget *w, std::initializer_list<QPalette::ColorRole> roles, platform::ColorNumber color)
{
    QPalette p = w->palette();
    SetRoles(p, roles, color);
    w->setPalette(p);
}

} // namespace

void SetTwipsRect(QWidget *w, const QRectF &twips)
{
    // Each edge is rounded on its own, and a negative width or height becomes 0. The stored pixels
    // are read back from the widget after the set rather than computed here.
    w->setGeometry(ToPixels(twips.left()), ToPixels(twips.top()), qMax(0, ToPixels(twips.width())),
                   qMax(0, ToPixels(twips.height())));
    w->setProperty(TwipsProperty, QVariant::fromValue(TwipsPlace{twips, w->geometry()}));
}

// The twips last given, as far as the control has kept the place and size
// they gave it; what it changed itself (a control that sizes itself to its
// contents) is read from its pixels.
QRectF TwipsRect(const QWidget *w)
{
    const QRect g = w->geometry();
    const QRectF fromPixels(platform::PixelsToTwips(g.left()), platform::PixelsToTwips(g.top()),
                            platform::PixelsToTwips(g.width()), platform::PixelsToTwips(g.height()));
    const QVariant place = w->property(TwipsProperty);
    // A widget never placed in twips gets its pixel geometry converted.
    if (!place.isValid())
        return fromPixels;
    const auto [twips, given] = place.value<TwipsPlace>();
    QRectF r = twips;
    // Position and size are checked separately. A label widened by adjustSize keeps its twips left
    // and top but reports its size from pixels. A control moved in pixels keeps its twips size.
    if (given.topLeft() != g.topLeft())
        r.moveTo(fromPixels.topLeft());
    if (given.size() != g.size())
        r.setSize(fromPixels.size());
    return r;
}

void SetTwipsPos(QWidget *w, double left, double top)
{
    // Starts from TwipsRect, so the size keeps its unrounded twips unless the widget has since
    // resized itself.
    QRectF r = TwipsRect(w);
    r.moveTo(left, top);
    SetTwipsRect(w, r);
}

void SetTwipsSize(QWidget *w, double width, double height)
{
    QRectF r = TwipsRect(w);
    r.setSize(QSizeF(width, height));
    SetTwipsRect(w, r);
}

void SetObjectTag(QWidget *w, const QString &tag)
{
    w->setProperty("Tag", tag);
}

QString ObjectTag(const QWidget *w)
{
    // An untagged widget has no such property, and toString on the invalid variant gives an empty
    // string.
    return w->property("Tag").toString();
}

void ApplyBackColor(QWidget *w, platform::ColorNumber color)
{
    SetRoles(w, BackRoles, color);
}

void ApplyForeColor(QWidget *w, platform::ColorNumber color)
{
    SetRoles(w, ForeRoles, color);
}

// Lines.

LineControl::LineControl(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

LineControl *LineControl::CloneOf(const LineControl &templ)
{
    auto *line = new LineControl(templ.parentWidget());
    line->m_color = templ.m_color;
    line->m_width = templ.m_width;
    // setPoints calls place, so the copy's geometry comes from the copied width and points rather
    // than from the template's geometry.
    line->setPoints(templ.m_x1, templ.m_y1, templ.m_x2, templ.m_y2);
    return line;
}

void LineControl::setPoints(double x1, double y1, double x2, double y2)
{
    m_x1 = x1;
    m_y1 = y1;
    m_x2 = x2;
    m_y2 = y2;
    place();
}

void LineControl::setBorderColor(platform::ColorNumber color)
{
    m_color = color;
    update();
}

void LineControl::setBorderWidth(int pixels)
{
    // A width below 1 becomes 1. place runs again because the margin round the line equals the pen
    // width.
    m_width = qMax(1, pixels);
    place();
}

void LineControl::place()
{
    const int x1 = ToPixels(m_x1), y1 = ToPixels(m_y1), x2 = ToPixels(m_x2), y2 = ToPixels(m_y2);
    const int margin = m_width;
    // The widget is the line's pixel bounding box, grown by the pen width on every side, plus one
    // so that both end pixels fit. From (10,20) to (110,20) with width 2 this gives geometry
    // (8,18,105,5).
    setGeometry(qMin(x1, x2) - margin, qMin(y1, y2) - margin, std::abs(x2 - x1) + 2 * margin + 1,
                std::abs(y2 - y1) + 2 * margin + 1);
    update();
}

void LineControl::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setPen(QPen(platform::ColorFromNumber(m_color), m_width, Qt::SolidLine, Qt::FlatCap));
    const QPoint origin = geometry().topLeft();
    // The points are in container coordinates, so they are shifted by the widget's own top-left.
    // In the example above the line runs from (2,2) to (102,2) inside the widget.
    p.drawLine(QPoint(ToPixels(m_x1), ToPixels(m_y1)) - origin, QPoint(ToPixels(m_x2), ToPixels(m_y2)) - origin);
}

// Shapes.

ShapeControl::ShapeControl(QWidget *parent) : QWidget(parent)
{
    // A shape is only drawn: a press on it reaches what lies under it (the
    // focus frame round a check box lets the click through to the box).
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

ShapeControl *ShapeControl::CloneOf(const ShapeControl &templ)
{
    auto *shape = new ShapeControl(templ.parentWidget());
    CopyCommon(shape, templ);
    shape->Shape = templ.Shape;
    shape->BackColor = templ.BackColor;
    shape->BorderColor = templ.BorderColor;
    shape->FillColor = templ.FillColor;
    shape->BorderWidth = templ.BorderWidth;
    shape->FillStyle = templ.FillStyle;
    shape->BorderStyle = templ.BorderStyle;
    shape->BackOpaque = templ.BackOpaque;
    return shape;
}

QRectF ShapeControl::shapeRect() const
{
    QRectF r(0, 0, width(), height());
    // Square, circle and rounded square use the largest centred square. A 100x60 control gives
    // (20,0,60,60), and a 4-pixel border then insets it to (22,2,56,56).
    if (Shape == Square || Shape == Circle || Shape == RoundedSquare) {
        const double side = qMin(r.width(), r.height());
        r = QRectF((r.width() - side) / 2, (r.height() - side) / 2, side, side);
    }
    // The pen straddles the outline; keep it inside the control.
    const double inset = BorderStyle == 0 ? 0 : BorderWidth / 2.0;
    return r.adjusted(inset, inset, -inset, -inset);
}

void ShapeControl::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // The enum order puts every curved kind from Oval onward, so only rectangles and squares are
    // drawn without antialiasing.
    p.setRenderHint(QPainter::Antialiasing, Shape >= Oval);
    const QRectF r = shapeRect();
    auto draw = [&](QPainter &painter) {
        const double radius = qMin(r.width(), r.height()) / 8;
        switch (Shape) {
        case Oval:
        case Circle:
            painter.drawEllipse(r);
            break;
        case RoundedRectangle:
        case RoundedSquare:
            painter.drawRoundedRect(r, radius, radius);
            break;
        default:
            painter.drawRect(r);
        }
    };
    // Up to three passes draw over the same outline: the opaque back, then the fill pattern, then
    // the border with no brush.
    p.setPen(Qt::NoPen);
    if (BackOpaque) {
        p.setBrush(platform::ColorFromNumber(BackColor));
        draw(p);
    }
    const Qt::BrushStyle pattern = BrushStyleFor(FillStyle);
    if (pattern != Qt::NoBrush) {
        p.setBrush(QBrush(platform::ColorFromNumber(FillColor), pattern));
        draw(p);
    }
    if (BorderStyle != 0) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(platform::ColorFromNumber(BorderColor), BorderWidth, PenStyleFor(BorderStyle)));
        draw(p);
    }
}

// Pictures.

ImageControl::ImageControl(QWidget *parent) : QWidget(parent)
{
}

ImageControl *ImageControl::CloneOf(const ImageControl &templ)
{
    auto *image = new ImageControl(templ.parentWidget());
    CopyCommon(image, templ);
    image->m_picture = templ.m_picture;
    image->Stretch = templ.Stretch;
    image->BorderStyle = templ.BorderStyle;
    image->Appearance = templ.Appearance;
    return image;
}

void ImageControl::setPicture(const QImage &picture)
{
    m_picture = picture;
    update();
}

void ImageControl::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (!m_picture.isNull()) {
        // Stretch scales the picture to the whole control. Otherwise the picture is drawn unscaled
        // from the top-left and cut off at the widget's edges.
        if (Stretch) {
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            p.drawImage(rect(), m_picture);
        } else {
            p.drawImage(0, 0, m_picture);
        }
    }
    if (BorderStyle == 1) {
        p.setPen(Appearance == 1 ? QColor(128, 128, 128) : QColor(Qt::black));
        // The rectangle is shrunk by one pixel so that its right and bottom edges fall inside the
        // widget.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

// Labels.

LabelControl::LabelControl(QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setAutoFillBackground(false);
    // With no background of its own, the label lets whatever the page draws behind it show
    // through.
    setAttribute(Qt::WA_TranslucentBackground);
    setWordWrap(false);
}

LabelControl *LabelControl::CloneOf(const LabelControl &templ)
{
    auto *label = new LabelControl(templ.parentWidget());
    CopyCommon(label, templ);
    label->setAlignment(templ.alignment());
    label->m_foreColor = templ.m_foreColor;
    label->setText(templ.text());
    return label;
}

void LabelControl::setForeColor(platform::ColorNumber color)
{
    m_foreColor = color;
    ApplyForeColor(this, color);
}

void LabelControl::setCaption(const QString &caption)
{
    setText(caption);
    // adjustSize changes the pixel size, after which TwipsRect reports the label's size from its
    // pixels.
    adjustSize();
}

void LabelControl::setAlignment(int alignment)
{
    // Labels are always top-aligned, and any code other than 1 or 2 means left.
    QLabel::setAlignment(Qt::AlignTop |
                         (alignment == 1 ? Qt::AlignRight : alignment == 2 ? Qt::AlignHCenter : Qt::AlignLeft));
}

int LabelControl::Alignment() const
{
    const Qt::Alignment a = alignment();
    return a & Qt::AlignRight ? 1 : a & Qt::AlignHCenter ? 2 : 0;
}

void LabelControl::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    // Click fires only for a left-button release still inside the label, so a press dragged off
    // the label does nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit Click();
}

// Field Boxes.

TextBoxControl::TextBoxControl(QWidget *parent) : QLineEdit(parent)
{
    setFrame(false);
}

TextBoxControl *TextBoxControl::CloneOf(const TextBoxControl &templ)
{
    auto *box = new TextBoxControl(templ.parentWidget());
    CopyCommon(box, templ);
    box->setAlignment(templ.alignment());
    box->setMaxLength(templ.m_maxLength);
    box->m_backColor = templ.m_backColor;
    box->m_foreColor = templ.m_foreColor;
    return box;
}

TextBoxControl *TextBoxControl::CloneWithLook(const TextBoxControl &templ, const Look &look)
{
    auto *box = new TextBoxControl(templ.parentWidget());
    // Font and palette are skipped in the copy and set once from look.
    CopyCommon(box, templ, CopyLook::Neither);
    box->setFont(look.font);
    box->setPalette(look.palette);
    box->setAlignment(templ.alignment());
    box->setMaxLength(templ.m_maxLength);
    box->m_backColor = look.backColor;
    box->m_foreColor = look.foreColor;
    return box;
}

void TextBoxControl::setMaxLength(int length)
{
    // A negative length counts as 0, meaning no limit. That reaches QLineEdit as 32767, while
    // MaxLength still returns 0.
    m_maxLength = qMax(0, length);
    // Every change lays the text out anew, so an equal one is not made.
    const int limit = m_maxLength > 0 ? m_maxLength : 32767;
    if (limit != QLineEdit::maxLength())
        QLineEdit::setMaxLength(limit);
}

void TextBoxControl::setBackColor(platform::ColorNumber color)
{
    m_backColor = color;
    ApplyBackColor(this, color);
}

void TextBoxControl::setForeColor(platform::ColorNumber color)
{
    m_foreColor = color;
    ApplyForeColor(this, color);
}

QPalette TextBoxControl::ColoredPalette(QPalette base, platform::ColorNumber foreColor,
                                        platform::ColorNumber backColor)
{
    SetRoles(base, ForeRoles, foreColor);
    SetRoles(base, BackRoles, backColor);
    return base;
}

void TextBoxControl::setBorder(int borderStyle, int appearance)
{
    const QString sheet = BorderSheet(borderStyle, appearance);
    // An equal sheet is not set again. Setting an empty sheet removes a border sheet set earlier.
    if (sheet != styleSheet())
        setStyleSheet(sheet);
}

void TextBoxControl::setTextAlignment(int alignment)
{
    // Text boxes are vertically centred, unlike labels; any code other than 1 or 2 means left.
    setAlignment(Qt::AlignVCenter |
                 (alignment == 1 ? Qt::AlignRight : alignment == 2 ? Qt::AlignHCenter : Qt::AlignLeft));
}

// Memo Boxes.

MemoControl::MemoControl(QWidget *parent) : QPlainTextEdit(parent)
{
    setFrameShape(QFrame::NoFrame);
    setBothScrollBars(false);
}

MemoControl *MemoControl::CloneOf(const MemoControl &templ)
{
    auto *memo = new MemoControl(templ.parentWidget());
    CopyCommon(memo, templ);
    memo->setBothScrollBars(templ.BothScrollBars());
    memo->setFrameShape(templ.frameShape());
    memo->MaxLength = templ.MaxLength;
    memo->m_backColor = templ.m_backColor;
    memo->m_foreColor = templ.m_foreColor;
    return memo;
}

void MemoControl::setBackColor(platform::ColorNumber color)
{
    m_backColor = color;
    ApplyBackColor(this, color);
    // The text is painted on the viewport, a child widget, so it gets the back roles too.
    ApplyBackColor(viewport(), color);
}

void MemoControl::setForeColor(platform::ColorNumber color)
{
    m_foreColor = color;
    ApplyForeColor(this, color);
}

void MemoControl::setBorder(int borderStyle, int appearance)
{
    if (borderStyle != 1) {
        setFrameShape(QFrame::NoFrame);
        return;
    }
    // Style 1 with appearance 1 gives a two-pixel sunken panel. Any other appearance gives a
    // one-pixel plain box.
    setFrameShape(appearance == 1 ? QFrame::Panel : QFrame::Box);
    setFrameShadow(appearance == 1 ? QFrame::Sunken : QFrame::Plain);
    setLineWidth(appearance == 1 ? 2 : 1);
}

void MemoControl::setBothScrollBars(bool both)
{
    // The vertical bar is on in both modes. Only the horizontal bar and the wrapping switch, and
    // BothScrollBars reads the mode back from the horizontal policy.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(both ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setLineWrapMode(both ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
}

bool MemoControl::BothScrollBars() const
{
    return horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn;
}

// Buttons.

ButtonControl::ButtonControl(QWidget *parent) : QPushButton(parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

ButtonControl *ButtonControl::CloneOf(const ButtonControl &templ)
{
    auto *button = new ButtonControl(templ.parentWidget());
    CopyCommon(button, templ);
    button->setText(templ.text());
    button->m_backColor = templ.m_backColor;
    button->m_foreColor = templ.m_foreColor;
    return button;
}

void ButtonControl::setBackColor(platform::ColorNumber color)
{
    m_backColor = color;
    ApplyBackColor(this, color);
}

void ButtonControl::setForeColor(platform::ColorNumber color)
{
    m_foreColor = color;
    ApplyForeColor(this, color);
}

void ButtonControl::setPicture(const QImage &picture)
{
    m_picture = picture;
    if (picture.isNull()) {
        setIcon(QIcon());
        return;
    }
    const QPixmap pixmap = QPixmap::fromImage(picture);
    QIcon icon;
    // The same picture in every state: a disabled or pressed button keeps
    // its own icon, not a greyed copy.
    for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected})
        icon.addPixmap(pixmap, mode);
    setIcon(icon);
    // The icon is shown at the picture's own pixel size.
    setIconSize(picture.size());
}

} // namespace engine
