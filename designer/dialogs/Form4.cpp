/*
 * Edits the shape, fill style, border style and border width of one shape in the design through a
 * ShapeTarget, which holds pointers into the design's data plus optional Locate and Changed
 * callbacks. Point stores a target and loads its values into the buttons and bars. Each control
 * change then goes through Located, which lets Locate re-find the target or drop it, and then
 * writes through the pointers. Each real change sets DesignModified and calls Changed. Choosing
 * shape code 3 also makes the shape's place square.
 */
#include "designer/dialogs/Form4.h"

#include "controls/MyFrame.h"
#include "designer/dialogs/DialogControls.h"

#include <QButtonGroup>
#include <QPainter>
#include <QScrollBar>
#include <QToolButton>

namespace designer::dialogs {

namespace {

// The outline a shape button shows.
QIcon ShapeIcon(int code)
{
    QPixmap picture(24, 18);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 2));
    // Code 0 draws a rectangle, 2 a wide ellipse, 3 a circle, and any other code a rounded
    // rectangle.
    switch (code) {
    case 0: p.drawRect(3, 4, 18, 10); break;
    case 2: p.drawEllipse(2, 4, 20, 10); break;
    case 3: p.drawEllipse(5, 1, 14, 14); break;
    default: p.drawRoundedRect(3, 4, 18, 10, 4, 4); break;
    }
    return QIcon(picture);
}

QScrollBar *Bar(QWidget *parent, const char *name, int low, int high, const QRect &place)
{
    auto *bar = new QScrollBar(Qt::Horizontal, parent);
    bar->setObjectName(QString::fromLatin1(name));
    bar->setRange(low, high);
    bar->setSingleStep(1);
    bar->setPageStep(1);
    bar->setGeometry(place);
    return bar;
}

} // namespace

ShapeTarget SquareTarget(Design &design, int i, std::function<void()> changed)
{
    ShapeTarget t;
    // A negative index or a missing slot gives an empty target; with null pointers, Located
    // refuses every later edit.
    if (i < 0 || !design.BOXes.HasSlot(i))
        return t;
    Square &s = design.BOXes[i];
    t.Shape = &s.Shape;
    t.FillStyle = &s.FillStyle;
    t.BorderStyle = &s.BorderStyle;
    t.BorderWidth = &s.BorderWidth;
    t.Place = &s.Place;
    t.Changed = std::move(changed);
    return t;
}

// A place 80 wide and 50 high becomes 80 x 80; the width is kept.
void MakeCircle(Rect &place) { place.Height = place.Width; }

Form4::Form4(DialogContext context) : ObjectDialog(QStringLiteral("Form4"), std::move(context))
{
    setWindowTitle(QStringLiteral("Shape..."));
    setFont(Arial(8.25, true));
    setFixedSize(Twips(0, 0, 4500, 1845).size());

    // The button group makes the checkable shape buttons exclusive, so checking one unchecks the
    // rest.
    auto *group = new QButtonGroup(this);
    const char *tips[] = {"Re-size as Square...", "Re-size as a Oval...", "Re-size as a Circle...",
                          "Re-size as a Rectangle..."};
    int left = 90;
    int n = 0;
    for (int code : ShapeCodes) {
        auto *button = new QToolButton(this);
        button->setObjectName(QStringLiteral("TableShape_%1").arg(code));
        button->setCheckable(true);
        button->setIcon(ShapeIcon(code));
        button->setToolTip(QString::fromLatin1(tips[n++]));
        button->setGeometry(Twips(left, 90, 450, 390));
        group->addButton(button);
        connect(button, &QToolButton::clicked, this, [this, code] { TableShape_Click(code); });
        // Buttons are stored by shape code, not by order, so TableShape can find each one by its
        // code.
        m_shapes[std::size_t(code)] = button;
        left += 510;
    }
    F1 = GroupFrame(this, QStringLiteral("Fill Style "), Twips(45, 555, 2160, 660));
    // Fill style runs from 0 to 7, border style from 0 to 4 and border width from 1 to 25.
    HScroll3 = Bar(this, "HScroll3", 0, 7, Twips(135, 810, 1980, 255));
    F2 = GroupFrame(this, QStringLiteral("Border Style "), Twips(2250, 555, 2205, 1200));
    HScroll4 = Bar(this, "HScroll4", 0, 4, Twips(2340, 810, 2025, 255));
    HScroll1 = Bar(this, "HScroll1", 1, 25, Twips(2340, 1260, 2025, 255));
    connect(HScroll1, &QScrollBar::valueChanged, this, &Form4::HScroll1_Change);
    connect(HScroll3, &QScrollBar::valueChanged, this, &Form4::HScroll3_Change);
    connect(HScroll4, &QScrollBar::valueChanged, this, &Form4::HScroll4_Change);
}

QAbstractButton *Form4::TableShape(int code) const
{
    // An out-of-range code gives nullptr.
    return code >= 0 && code < int(m_shapes.size()) ? m_shapes[std::size_t(code)] : nullptr;
}

void Form4::Point(ShapeTarget target)
{
    m_target = std::move(target);
    if (!Located())
        return;
    // A code without a button switches none on: the last one stays.
    if (QAbstractButton *button = TableShape(*m_target.Shape)) {
        button->setChecked(true);
        TableShape_Click(*m_target.Shape);
    }
    // The three values are read before any bar moves, because each setValue can run its handler
    // and write through the target.
    const int width = *m_target.BorderWidth, fill = *m_target.FillStyle, border = *m_target.BorderStyle;
    // A stored value outside a bar's range is clamped by the bar and written back by its handler,
    // so a border width of 30 is saved as 25 and the design is marked modified.
    HScroll1->setValue(width);
    HScroll3->setValue(fill);
    HScroll4->setValue(border);
    // A bar that did not move still writes its value back.
    HScroll1_Change();
    HScroll3_Change();
    HScroll4_Change();
}

void Form4::Form_Activate()
{
    LetterFrame(F1, LangText(23), m_design.Form8.Fonttext);
    LetterFrame(F2, LangText(24), m_design.Form8.Fonttext);
    const QString caption = LangText(21);
    if (!caption.isEmpty())
        setWindowTitle(caption);
}

bool Form4::Located()
{
    // A failed Locate clears the whole target, so no handler writes through pointers that may no
    // longer be valid.
    if (m_target.Locate && !m_target.Locate(m_target))
        m_target = ShapeTarget();
    // Place is not required here; only the circle resize needs it.
    return m_target.Shape && m_target.FillStyle && m_target.BorderStyle && m_target.BorderWidth;
}

void Form4::Write(int *property, int value)
{
    // A null property or an equal value changes nothing and reports nothing.
    if (!property || *property == value)
        return;
    *property = value;
    m_state.DesignModified = true;
    if (m_target.Changed)
        m_target.Changed();
}

void Form4::TableShape_Click(int code)
{
    if (!Located())
        return;
    const bool changed = *m_target.Shape != code;
    *m_target.Shape = code;
    bool resized = false;
    // Only code 3 resizes, and only when the place is known and not already square.
    if (code == 3 && m_target.Place && m_target.Place->Height != m_target.Place->Width) {
        MakeCircle(*m_target.Place);
        resized = true;
    }
    if (changed || resized) {
        m_state.DesignModified = true;
        if (m_target.Changed)
            m_target.Changed();
    }
}

void Form4::HScroll1_Change()
{
    if (Located())
        Write(m_target.BorderWidth, HScroll1->value());
}

void Form4::HScroll3_Change()
{
    if (Located())
        Write(m_target.FillStyle, HScroll3->value());
}

void Form4::HScroll4_Change()
{
    if (Located())
        Write(m_target.BorderStyle, HScroll4->value());
}

} // namespace designer::dialogs
