#include "controls/OptionBox.h"

#include "controls/ControlInput.h"
#include "controls/PixelDrawing.h"
#include "platform/Units.h"

#include <QAbstractButton>
#include <QBitmap>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace controls {

namespace {

// Sizes in twips, the control's own unit.
constexpr int CheckSize = 210;
constexpr int OptionPitch = 240;   // option k covers x from (k - 1) * 240 to k * 240
constexpr int OptionRowHeight = 315;
constexpr int DotSize = 60;
constexpr int DotTop = 120;
constexpr int DotOffset = 80;      // the dot's left within its option
constexpr int SnapshotRadius = 25; // the filled circle of the printable picture
constexpr int SnapshotOffset = 20;
constexpr int MaxAppearance = 100; // 99 circles: the widest row the designer offers

const QColor Magenta(255, 0, 255);

using platform::Px;

// The option circle: a sunken circle, white inside, on a 15 x 21 pixel
// picture whose magenta background lets the host show through. O is the
// outer rim, i the inner rim; grey above and left of the diagonal, light
// below and right of it.
constexpr int CircleLeft = 1;
constexpr int CircleTop = 4;
constexpr const char *CircleRows[12] = {
    "....OOOO....",
    "..OOiiiiOO..",
    ".Oii    iiO.",
    ".Oi      iO.",
    "Oi        iO",
    "Oi        iO",
    "Oi        iO",
    "Oi        iO",
    ".Oi      iO.",
    ".Oii    iiO.",
    "..OOiiiiOO..",
    "....OOOO....",
};

void drawOptionCircle(QImage &image, int left)
{
    const QColor outerDark(160, 160, 160);
    const QColor innerDark(105, 105, 105);
    const QColor outerLight(255, 255, 255);
    const QColor innerLight(227, 227, 227);
    for (int row = 0; row < 12; ++row) {
        for (int col = 0; col < 12; ++col) {
            const char cell = CircleRows[row][col];
            const bool upperLeft = row + col < 11;
            QColor color;
            if (cell == 'O')
                color = upperLeft ? outerDark : outerLight;
            else if (cell == 'i')
                color = upperLeft ? innerDark : innerLight;
            else if (cell == ' ')
                color = Qt::white;
            else
                continue;
            SetPixel(image, left + CircleLeft + col, CircleTop + row, color);
        }
    }
}

// The tick of a checked box, 7 by 7 pixels.
constexpr const char *TickRows[7] = {
    "......X",
    ".....XX",
    "X...XXX",
    "XX.XXX.",
    "XXXXX..",
    ".XXX...",
    "..X....",
};

} // namespace

// The check box of check-box mode. Its state changes are the control's
// clicks; its mouse events are the control's.
class CheckSquare : public QAbstractButton {
public:
    explicit CheckSquare(OptionBox *owner) : QAbstractButton(owner), m_owner(owner)
    {
        setCheckable(true);
        setFocusPolicy(Qt::StrongFocus);
        setText(QStringLiteral("Check1"));
    }
    void setLook(int look)
    {
        m_look = look;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QImage image(size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        drawBox(image);
        QPainter(this).drawImage(0, 0, image);
    }
    // Every button's events are the control's; none goes on to the surface.
    void mousePressEvent(QMouseEvent *event) override
    {
        QAbstractButton::mousePressEvent(event);
        m_owner->raiseMouse(&OptionBox::MouseDown, event);
        event->accept();
    }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        QAbstractButton::mouseMoveEvent(event);
        m_owner->raiseMouse(&OptionBox::MouseMove, event);
        event->accept();
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        QAbstractButton::mouseReleaseEvent(event); // toggles: the click
        m_owner->check1Released(event);
        event->accept();
    }

private:
    void drawBox(QImage &image) const
    {
        const int last = std::min(width(), height()) - 2; // a 13-pixel box
        if (last < 2)
            return;
        const QColor inside = isEnabled() ? SystemColorOf(platform::WindowBackgroundColor)
                                          : SystemColorOf(platform::ButtonFaceColor);
        FilledBox(image, 0, 0, last, last, inside);
        if (m_look == 0) {
            Outline(image, 0, 0, last, last, SystemColorOf(platform::ButtonShadowColor));
        } else {
            LineH(image, 0, last, 0, SystemColorOf(platform::ButtonShadowColor));
            LineV(image, 0, 0, last, SystemColorOf(platform::ButtonShadowColor));
            LineH(image, 0, last + 1, last, SystemColorOf(platform::ButtonHighlightColor));
            LineV(image, last, 0, last, SystemColorOf(platform::ButtonHighlightColor));
            LineH(image, 1, last - 1, 1, SystemColorOf(platform::DarkShadow3DColor));
            LineV(image, 1, 1, last - 1, SystemColorOf(platform::DarkShadow3DColor));
            LineH(image, 1, last, last - 1, SystemColorOf(platform::Light3DColor));
            LineV(image, last - 1, 1, last - 1, SystemColorOf(platform::Light3DColor));
        }
        if (!isChecked())
            return;
        const QColor tick = isEnabled() ? SystemColorOf(platform::WindowTextColor)
                                        : SystemColorOf(platform::GrayTextColor);
        const int origin = (last + 1 - 7) / 2;
        for (int row = 0; row < 7; ++row)
            for (int col = 0; col < 7; ++col)
                if (TickRows[row][col] == 'X')
                    SetPixel(image, origin + col, origin + row, tick);
    }

    OptionBox *m_owner;
    int m_look = 0;
};

OptionBox::OptionBox(QWidget *parent) : QWidget(parent)
{
    m_check1 = new CheckSquare(this);
    m_check1->setGeometry(0, 0, Px(CheckSize), Px(CheckSize));
    m_check1->hide();
    connect(m_check1, &QAbstractButton::toggled, this, &OptionBox::Click);
    setCursor(Qt::ArrowCursor);
}

OptionBox::~OptionBox() = default;

platform::ColorNumber OptionBox::BackGroundColor() const
{
    return platform::RGB(255, 0, 255);
}

QWidget *OptionBox::Check1() const
{
    return m_check1;
}

int OptionBox::CircleCount() const
{
    return IsOptionRow() ? std::min<int>(m_appearance, MaxAppearance) - 1 : 0;
}

bool OptionBox::Enabled() const
{
    return m_check1->isEnabled();
}

// A disabled check box lets the mouse through to the control's surface,
// which passes presses and moves on but ignores releases.
void OptionBox::setEnabled(bool enabled)
{
    m_check1->setEnabled(enabled);
    m_check1->setAttribute(Qt::WA_TransparentForMouseEvents, !enabled);
}

void OptionBox::setAppearance(quint8 n)
{
    m_appearance = n;
    m_value = 0;
    m_appearanceWritten = true;
    if (n < 2)
        showCheckBox(n);
    else
        drawOptionRow(CircleCount());
}

void OptionBox::showCheckBox(int look)
{
    m_check1->setLook(look);
    m_check1->setToolTip(m_tip);
    m_check1->show();
    m_layer = QImage();
    clearMask();
    setToolTip(QString());
    resize(m_check1->size());
    update();
}

// The row of circles becomes the control's picture and, through its magenta
// background, its mask: only the circles are opaque and take the mouse.
void OptionBox::drawOptionRow(int circles)
{
    m_check1->hide();
    resize(Px(double(circles) * OptionPitch), Px(OptionRowHeight));
    m_layer = QImage(size(), QImage::Format_RGB32);
    m_layer.fill(Magenta);
    for (int i = 0; i < circles; ++i)
        drawOptionCircle(m_layer, Px(double(i) * OptionPitch));
    setMask(QBitmap::fromImage(m_layer.createMaskFromColor(Magenta.rgb(), Qt::MaskInColor)));
    setToolTip(m_tip);
    update();
}

void OptionBox::setValue(quint8 v)
{
    m_value = v;
    if (!IsOptionRow())
        m_check1->setChecked(v != 0); // a change of state is a click
    else
        placeDot(v > MaxAppearance ? 1 : v);
}

void OptionBox::placeDot(int v)
{
    m_dotShown = v != 0;
    if (m_dotShown)
        m_dotLeft = (v - 1) * OptionPitch + DotOffset;
    update();
}

void OptionBox::paintEvent(QPaintEvent *)
{
    if (!IsOptionRow() || m_layer.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(0, 0, m_layer);
    if (m_dotShown) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        painter.drawEllipse(QRect(Px(m_dotLeft), Px(DotTop), Px(DotSize), Px(DotSize)));
    }
}

void OptionBox::raiseMouse(void (OptionBox::*signal)(qint16 &, qint16 &, float &, float &), QMouseEvent *event)
{
    // Check1 sits at the control's origin, so its coordinates are the
    // control's in both modes.
    MouseArgs args = MouseArgsOf(*event, platform::TwipsPerPixel());
    emit(this->*signal)(args.Button, args.Shift, args.X, args.Y);
}

void OptionBox::check1Released(QMouseEvent *event)
{
    m_value = m_check1->isChecked() ? 1 : 0;
    raiseMouse(&OptionBox::MouseUp, event);
}

void OptionBox::mousePressEvent(QMouseEvent *event)
{
    raiseMouse(&OptionBox::MouseDown, event);
}

void OptionBox::mouseMoveEvent(QMouseEvent *event)
{
    raiseMouse(&OptionBox::MouseMove, event);
}

void OptionBox::mouseReleaseEvent(QMouseEvent *event)
{
    // A disabled control ignores clicks (they reach the surface only when
    // the check box or the row is disabled).
    if (!m_check1->isEnabled())
        return;
    if (IsOptionRow())
        chooseOptionAt(float(event->position().x() * platform::TwipsPerPixel()));
    raiseMouse(&OptionBox::MouseUp, event);
    if (IsOptionRow() && rect().contains(event->position().toPoint()))
        emit Click();
}

// A click on an option chooses it; a click on the chosen option clears the
// choice. A release outside the row leaves the choice as it was.
void OptionBox::chooseOptionAt(float x)
{
    if (x < 0)
        return;
    const int k = int(x / OptionPitch);
    if (k >= CircleCount())
        return;
    if (k + 1 == m_value && m_dotShown) {
        m_value = 0;
        m_dotShown = false;
    } else {
        m_value = quint8(k + 1);
        m_dotShown = true;
        m_dotLeft = k * OptionPitch + DotOffset;
    }
    update();
}

QImage OptionBox::Picture() const
{
    if (!IsOptionRow()) {
        if (!m_appearanceWritten)
            return {};
        QImage image(m_check1->size(), QImage::Format_RGB32);
        image.fill(Magenta);
        m_check1->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    }
    QImage image = m_layer.copy();
    if (m_dotShown) {
        const double tpp = platform::TwipsPerPixel();
        QPainter painter(&image);
        painter.setPen(Qt::black);
        painter.setBrush(Qt::black);
        const QPointF centre((m_dotLeft + SnapshotOffset) / tpp, (DotTop + SnapshotOffset) / tpp);
        painter.drawEllipse(centre, SnapshotRadius / tpp, SnapshotRadius / tpp);
    }
    return image;
}

} // namespace controls
