/*
 * A tab-shaped widget with slanted sides in two variants: the designer's, whose caption is an
 * editable line edit, and the engine's, with a plain label. Each variant's lines and caption box
 * come from a table in twips, turned into pixels and, for the designer, multiplied by DpiScale;
 * resizeEvent lays out the caption and masks the widget to the tab's outline, and paintEvent draws
 * the edges. Settings go to and from a QVariantMap that stores only non-default values. A left
 * press released over the tab emits Click, and every mouse move is relayed as MouseMove.
 */
#include "controls/TabButton.h"

#include "controls/ControlInput.h"
#include "controls/ControlSettings.h"
#include "platform/MsgBox.h"
#include "platform/Rounding.h"
#include "platform/Units.h"
#include "platform/WinInput.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace controls {

using platform::ColorNumber;

namespace {
// The setting keys; the designer's tab uses KeyFontChar for its bold flag.
const QString KeyCaption = QStringLiteral("Caption");
const QString KeyBackColor = QStringLiteral("BackColor");
const QString KeyFontName = QStringLiteral("FontName");
const QString KeyFontChar = QStringLiteral("FontChar");
const QString KeyFontSize = QStringLiteral("FontSize");
const QString KeyFontBold = QStringLiteral("FontBold");
const QString KeyEnabled = QStringLiteral("Enabled");

struct Segment {
    QPointF from, to; // twips
};

// The lines and the caption of each variant, in twips at 15 twips a pixel.
struct Shape {
    QSizeF size;
    QRectF label;
    Segment bottom, leftEdge, leftLight, rightEdge, leftFill, rightFill;
    double fillWidth; // pixels
};

// 81 by 16 pixels at design size; fillWidth alone is already in pixels.
const Shape DesignerShape{
    {1215, 240},
    {150, 0, 890, 240},
    {{120, 240}, {1080, 240}},
    {{15, 0}, {135, 240}},
    {{30, 0}, {150, 240}},
    {{1200, 0}, {1080, 251}},
    {{265, 250}, {135, 0}},
    {{945, 250}, {1075, 0}},
    16,
};

const Shape EngineShape{
    {1215, 255},
    {165, 0, 930, 240},
    {{135, 240}, {1080, 240}},
    {{15, 0}, {135, 240}},
    {{30, 0}, {150, 240}},
    {{1200, 0}, {1080, 250}},
    {{210, 180}, {120, 0}},
    {{1020, 180}, {1125, 0}},
    11,
};

// Where a line, carried on, crosses the row y.
double xAtRow(const QLineF &l, double y)
{
    // A horizontal line gives its first x; otherwise a line from (1,0) to (9,16) gives x 5 at row
    // 8.
    return l.dy() == 0 ? l.x1() : l.x1() + l.dx() * (y - l.y1()) / l.dy();
}

QLineF pixelLine(const Segment &s, double factor)
{
    // Each end is turned into pixels first and then multiplied by the variant's factor.
    auto px = [factor](double twips) { return platform::TwipsToPixels(twips) * factor; };
    return QLineF(px(s.from.x()), px(s.from.y()), px(s.to.x()), px(s.to.y()));
}

const Shape &shapeOf(TabButton::Variant variant)
{
    return variant == TabButton::Variant::Designer ? DesignerShape : EngineShape;
}
} // namespace

TabButton::TabButton(Variant variant, QWidget *parent) : QWidget(parent), m_variant(variant)
{
    // Mouse tracking makes MouseMove fire with no button held.
    setMouseTracking(true);
    setCursor(Qt::ArrowCursor);
    if (m_variant == Variant::Designer) {
        m_edit = new QLineEdit(this);
        m_edit->setFrame(false);
        m_edit->setAlignment(Qt::AlignCenter);
        m_edit->setAutoFillBackground(true);
        // textEdited comes only from the user's typing, not from setText, so setCaption and
        // ReadSettings do not land here.
        connect(m_edit, &QLineEdit::textEdited, this, [this](const QString &text) {
            m_Caption = text;
            markChanged("Caption");
        });
    } else {
        m_label = new QLabel(this);
        m_label->setAlignment(Qt::AlignCenter);
        m_label->setAutoFillBackground(true);
    }
    // The design size; the designer's tab scales what it is given.
    const Shape &shape = shapeOf(m_variant);
    resize(platform::TwipsToPixelsRounded(shape.size.width()), platform::TwipsToPixelsRounded(shape.size.height()));
    // An empty store loads every default and applies the look, so a new tab already shows the
    // default caption, colours and font.
    ReadSettings({});
}

QWidget *TabButton::Label1() const
{
    return m_edit ? static_cast<QWidget *>(m_edit) : m_label;
}

// ---- properties ----------------------------------------------------------

void TabButton::setCaption(const QString &caption)
{
    m_Caption = caption;
    // Skipped when the edit already shows the caption, leaving its text and cursor untouched.
    if (m_edit && m_edit->text() != caption)
        m_edit->setText(caption);
    if (m_label)
        m_label->setText(caption);
    markChanged("Caption");
}

void TabButton::setBackColor(ColorNumber color)
{
    m_BackColor = color;
    ApplyColors();
    markChanged("BackColor");
}

void TabButton::setFontName(const QString &name, platform::FontFamilyLookups *lookups)
{
    // With a lookup set, the caller's set decides; without one, the platform's font check.
    if (lookups ? lookups->Available(name) : platform::FontFamilyAvailable(name)) {
        m_FontName = name;
        ApplyFont();
    } else if (m_variant == Variant::Designer) {
        // The name may be the font box's own text, which the hook changes.
        const QString message = QStringLiteral("Default Font-Type '") + name + QStringLiteral("' not found.");
        // The hook receives the font name kept in use; the rejected name is never stored.
        if (m_Fonttext)
            m_Fonttext(m_FontName);
        platform::MsgBox(message);
    }
    markChanged("FontName");
}

void TabButton::setFontChar(qint16 charset)
{
    m_FontChar = charset;
    markChanged("FontChar");
}

void TabButton::setFontSize(float points)
{
    m_FontSize = points;
    ApplyFont();
    markChanged("FontSize");
}

void TabButton::setFontBold(bool bold)
{
    m_FontBold = bold;
    ApplyFont();
    // The designer stores bold under FontChar, so that is the key it marks.
    markChanged(m_variant == Variant::Designer ? "FontChar" : "FontBold");
}

void TabButton::setEnabled(bool enabled)
{
    m_Enabled = enabled;
    ApplyCaptionEnabled();
    markChanged("Enabled");
}

void TabButton::ReadSettings(const QVariantMap &store)
{
    m_Caption = ReadSetting<QString>(store, KeyCaption, DefaultCaption);
    m_BackColor = ReadSetting<ColorNumber>(store, KeyBackColor, DefaultBackColor);
    m_FontName = ReadSetting<QString>(store, KeyFontName, DefaultFontName);
    // The designer's tab never reads a charset, so m_FontChar keeps whatever it held.
    if (m_variant == Variant::Designer) {
        // The designer's tab keeps its bold flag under "FontChar".
        m_FontBold = ReadSetting<bool>(store, KeyFontChar, false);
    } else {
        m_FontChar = ReadSetting<qint16>(store, KeyFontChar, DefaultFontChar);
        m_FontBold = ReadSetting<bool>(store, KeyFontBold, false);
    }
    m_FontSize = ReadSetting<float>(store, KeyFontSize, DefaultFontSize);
    m_Enabled = ReadSetting<bool>(store, KeyEnabled, false);

    if (m_edit)
        m_edit->setText(m_Caption);
    if (m_label)
        m_label->setText(m_Caption);
    // Applied only after every field is read, so the font takes the stored name, size and bold
    // together.
    ApplyColors();
    ApplyFont();
    ApplyCaptionEnabled();
}

QVariantMap TabButton::WriteSettings() const
{
    QVariantMap store;
    WriteSetting<QString>(store, KeyCaption, m_Caption, DefaultCaption);
    WriteSetting<ColorNumber>(store, KeyBackColor, m_BackColor, DefaultBackColor);
    WriteSetting<QString>(store, KeyFontName, m_FontName, DefaultFontName);
    // Bold under FontChar for the designer, the charset for the engine; only the engine writes
    // FontBold.
    if (m_variant == Variant::Designer)
        WriteSetting<bool>(store, KeyFontChar, m_FontBold, false);
    else
        WriteSetting<qint16>(store, KeyFontChar, m_FontChar, DefaultFontChar);
    WriteSetting<float>(store, KeyFontSize, m_FontSize, DefaultFontSize);
    if (m_variant == Variant::Engine)
        WriteSetting<bool>(store, KeyFontBold, m_FontBold, false);
    WriteSetting<bool>(store, KeyEnabled, m_Enabled, false);
    return store;
}

// ---- look ----------------------------------------------------------------

void TabButton::ApplyFont()
{
    QFont font(m_FontName);
    // A size of 0 or below falls back to DefaultFontSize.
    font.setPointSizeF(m_FontSize > 0 ? m_FontSize : DefaultFontSize);
    font.setBold(m_FontBold);
    Label1()->setFont(font);
}

void TabButton::ApplyColors()
{
    const QColor face = platform::ColorFromNumber(m_BackColor);
    QPalette pal = Label1()->palette();
    // All three groups, so a disabled caption keeps the face colour; Base colours the line edit,
    // Window the label's filled background.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        pal.setColor(group, QPalette::Base, face);
        pal.setColor(group, QPalette::Window, face);
    }
    Label1()->setPalette(pal);
    update();
}

void TabButton::ApplyCaptionEnabled()
{
    Label1()->setEnabled(m_Enabled);
    // The engine's label takes no input, but while enabled it keeps clicks
    // to itself as the designer's caption does.
    if (m_label)
        m_label->setAttribute(Qt::WA_NoMousePropagation, m_Enabled);
}

double TabButton::scaleFactor() const
{
    // Only the designer's drawing scales with DpiScale; the engine's uses the table's pixels as
    // they are.
    return m_variant == Variant::Designer ? platform::DpiScale() : 1.0;
}

void TabButton::ApplyScale()
{
    // The designer's tab multiplies the size it is given by DpiScale once;
    // the size it sets itself is not scaled again.
    if (m_variant != Variant::Designer || size() == m_scaledSize)
        return;
    const double scale = platform::DpiScale();
    // Example: 81 by 16 at scale 1.25 gives 101.25 and 20, so 101 by 20; the resize this starts
    // calls back here, finds the size equal to m_scaledSize and stops.
    m_scaledSize = QSize(int(platform::RoundHalfEven(width() * scale)), int(platform::RoundHalfEven(height() * scale)));
    if (m_scaledSize != size())
        resize(m_scaledSize);
}

void TabButton::LayoutPieces()
{
    const Shape &shape = shapeOf(m_variant);
    const QRectF r = shape.label;
    Label1()->setGeometry(int(platform::RoundHalfEven(px(r.left()))), int(platform::RoundHalfEven(px(r.top()))),
                          int(platform::RoundHalfEven(px(r.width()))), int(platform::RoundHalfEven(px(r.height()))));

    // The background is see-through: clicks beside the slanted sides go to
    // whatever lies under the tab.
    const QLineF left = pixelLine(shape.leftEdge, scaleFactor()), right = pixelLine(shape.rightEdge, scaleFactor());
    const double h = height();
    QPolygonF outline;
    // The top runs from where the left edge starts to the right side; the bottom from where the
    // left edge meets the last row to one pixel past where the right edge does.
    outline << QPointF(left.x1(), 0) << QPointF(width(), 0) << QPointF(xAtRow(right, h) + 1, h)
            << QPointF(xAtRow(left, h), h);
    setMask(QRegion(outline.toPolygon()));
}

void TabButton::resizeEvent(QResizeEvent *)
{
    ApplyScale();
    LayoutPieces();
}

void TabButton::paintEvent(QPaintEvent *)
{
    const Shape &shape = shapeOf(m_variant);
    const QColor face = platform::ColorFromNumber(m_BackColor);
    const QColor shadow = platform::ColorFromNumber(platform::SystemColor(platform::ButtonShadowColor));
    const QColor light = platform::ColorFromNumber(platform::SystemColor(platform::ButtonHighlightColor));

    QPainter p(this);
    // The wide face-colour lines fill the slanted sides; the edges are
    // drawn over them so they stay visible.
    const double k = scaleFactor();
    p.setPen(QPen(face, shape.fillWidth * k, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(pixelLine(shape.leftFill, k));
    p.drawLine(pixelLine(shape.rightFill, k));
    // Width 0 is Qt's cosmetic pen, one pixel wide whatever the scale.
    p.setPen(QPen(shadow, 0));
    p.drawLine(pixelLine(shape.bottom, k));
    p.drawLine(pixelLine(shape.leftEdge, k));
    p.drawLine(pixelLine(shape.rightEdge, k));
    p.setPen(QPen(light, 0));
    p.drawLine(pixelLine(shape.leftLight, k));
}

// ---- mouse ---------------------------------------------------------------

void TabButton::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
}

void TabButton::mouseReleaseEvent(QMouseEvent *event)
{
    // Cleared on every release, so a second release without a new press emits nothing.
    const bool click = m_pressed && ReleasedOver(*this, *event);
    m_pressed = false;
    if (click)
        emit Click();
}

void TabButton::mouseMoveEvent(QMouseEvent *event)
{
    // Relays every move, pressed or not, with the converted button, shift state and position.
    MouseArgs args = MouseArgsOf(*event);
    emit MouseMove(args.Button, args.Shift, args.X, args.Y);
}

} // namespace controls
