// Field, combo and check boxes on the page: their focus, keys and typed
// default values, the quick-script references they add, and the
// design-time test run of the formulas.

#include "designer/canvas/Form2.h"

#include "controls/ComboBorder.h"
#include "controls/OptionBox.h"
#include "designer/canvas/ObjectViews.h"
#include "designer/canvas/PageSurface.h"
#include "designer/canvas/TestRun.h"
#include "designer/canvas/TypedDefaults.h"
#include "platform/Rounding.h"
#include "platform/Units.h"
#include "platform/WinInput.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

#include <cmath>

namespace designer {

namespace {

// Rounds half to even before truncating, so 2.5 becomes 2 and 3.5 becomes 4.
int Whole(double v) { return int(platform::RoundHalfEven(v)); }

template <typename T>
int Last(const KindTable<T> &table)
{
    // The last index the refresh loops visit: the count, capped by the table's highest stored
    // index so a larger count never reaches past the stored slots.
    return std::min(table.ObjectCount, table.HighestIndex());
}

} // namespace

// Connects a combo border or a check box widget of object i to this form's handlers; other
// widgets, and option boxes whose kind is not KindCheck, are left unconnected. Each lambda
// captures i by value, so every widget reports its own index.
void Form2::WireBox(int kind, int i, QWidget *widget)
{
    if (auto *combo = qobject_cast<controls::ComboBorder *>(widget)) {
        connect(combo, &controls::ComboBorder::KeyPress, this, [this, i](qint16 &key) { cbedit_KeyPress(i, key); });
        connect(combo, &controls::ComboBorder::LostFocus, this, [this, i] { cbedit_LostFocus(i); });
        return;
    }
    auto *check = qobject_cast<controls::OptionBox *>(widget);
    if (!check || kind != KindCheck)
        return;
    // The check box reports its pointer in twips, from its own parts.
    auto pixels = [](float twips) { return Whole(platform::TwipsToPixels(twips)); };
    connect(check, &controls::OptionBox::MouseDown, this, [this, i, pixels](qint16 &b, qint16 &s, float &x, float &y) {
        ObjectMouseDown(KindCheck, i, b, s, pixels(x), pixels(y));
    });
    connect(check, &controls::OptionBox::MouseMove, this, [this, i, pixels](qint16 &b, qint16 &s, float &x, float &y) {
        ObjectMouseMove(KindCheck, i, b, s, pixels(x), pixels(y));
    });
    connect(check, &controls::OptionBox::MouseUp, this,
            [this, i, check, pixels](qint16 &b, qint16 &s, float &x, float &y) {
                // A click selects the box; its default value is set in the
                // Check Box dialog, so the box shows the design's again.
                if (m_design.Checkbox.HasSlot(i) && check->Value() != m_design.Checkbox[i].Value)
                    check->setValue(quint8(m_design.Checkbox[i].Value));
                ObjectMouseUp(KindCheck, i, b, s, pixels(x), pixels(y));
                // Only a left-button release (b == 1) inside the box's own rectangle counts as a
                // click, so a press dragged off the box and released outside only ends the mouse
                // action.
                if (b == 1 && check->rect().contains(pixels(x), pixels(y)))
                    ObjectClick(KindCheck, i);
            });
    // The inner square gets this form as its event filter and an entry in m_objectOf mapping it to
    // (KindCheck, i), so its filtered events can be traced to the object. The destroyed connection
    // removes the entry, so the map never keeps a deleted widget as a key.
    if (QWidget *square = check->Check1()) {
        square->installEventFilter(this);
        m_objectOf.insert(square, qMakePair(KindCheck, i));
        connect(square, &QObject::destroyed, this, [this](QObject *o) { m_objectOf.remove(o); });
    }
}

// Runs the formulas over the design, then refreshes every field, combo and check object that has a
// widget, so the page shows the computed values. Fields and combos are visited from 1, check boxes
// from 0.
void Form2::TestRunFormulas()
{
    designer::TestRunFormulas(m_design, m_formulas);
    for (int n = 1; n <= Last(m_design.nameing); ++n)
        if (m_views->Widget(KindField, n))
            m_views->Refresh(KindField, n);
    for (int n = 1; n <= Last(m_design.cbedit); ++n)
        if (m_views->Widget(KindCombo, n))
            m_views->Refresh(KindCombo, n);
    for (int n = 0; n <= Last(m_design.Checkbox); ++n)
        if (m_views->Widget(KindCheck, n))
            m_views->Refresh(KindCheck, n);
}

void Form2::AppendQuickScript(QChar letter, int n)
{
    // Appends "+" then the letter and number to the target field's script; for example letter 'C'
    // with n 4 adds "+C4". A target with no slot leaves everything unchanged.
    const int target = m_state.QuickScriptTarget;
    if (!m_design.nameing.HasSlot(target))
        return;
    m_design.nameing[target].FieldScript += QLatin1Char('+') + letter + QString::number(n);
    MarkChanged(true);
    if (m_dialogs)
        m_dialogs->ShowQuickScript();
}

void Form2::nameing_GotFocus(int n)
{
    // The text at focus is kept so that losing focus can tell whether the typed default changed.
    if (auto *box = qobject_cast<QLineEdit *>(m_views->Widget(KindField, n)))
        m_fieldFocusText = box->text();
    if (m_bar && m_design.nameing.HasSlot(n))
        m_bar->ShowSelectedItem(QStringLiteral("F%1").arg(n), m_design.nameing[n].ForeColor);
}

void Form2::nameing_LostFocus(int n)
{
    auto *box = qobject_cast<QLineEdit *>(m_views->Widget(KindField, n));
    if (!box || !m_design.nameing.HasSlot(n))
        return;
    FieldBox &field = m_design.nameing[n];
    field.Text = box->text();
    // Now may be unset, and then day 0 is passed; floor drops the time-of-day fraction of the date
    // serial.
    const TypedDefault typed = FieldDefaultText(field, m_fieldFocusText, Now ? std::floor(Now()) : 0);
    field.Text = typed.Text;
    // Marked changed only when the result differs from the text held at focus, which then becomes
    // the new reference.
    MarkChanged(typed.Text != m_fieldFocusText);
    m_fieldFocusText = typed.Text;
    m_views->Refresh(KindField, n);
    // The zero-delay timer runs after the current focus change has finished; the QPointer keeps a
    // box deleted in the meantime from being touched.
    if (typed.Refused) {
        // The box takes the focus back once this focus change is done.
        QPointer<QLineEdit> again(box);
        QTimer::singleShot(0, box, [again] {
            if (again)
                again->setFocus();
        });
    }
    if (typed.RunFormulas)
        TestRunFormulas();
}

// Returns true when the key is used up. A shift state of 2 means Ctrl. Left and Right move only
// with Ctrl, Up and Down without it, and each move is one pixel and stays within 0 and the page
// size. The box and its frame move together, so the frame stays aligned. For example, Ctrl+Left at
// Left 0 leaves dx at 0, so nothing moves and false is returned.
bool Form2::nameing_KeyDown(int n, int keyCode, int shift)
{
    if (!m_design.nameing.HasSlot(n))
        return false;
    FieldBox &f = m_design.nameing[n];
    const bool ctrl = shift == 2;
    if (ctrl && keyCode == 'V')
        return true; // Ctrl+V pastes design objects when V is released
    const int pageWidth = m_page->width(), pageHeight = m_page->height();
    int dx = 0, dy = 0;
    if (ctrl && keyCode == platform::vbKeyLeft && f.Place.Left > 0)
        dx = -1;
    else if (ctrl && keyCode == platform::vbKeyRight && f.Place.Left < pageWidth)
        dx = 1;
    else if (keyCode == platform::vbKeyUp && f.Place.Top > 0)
        dy = -1;
    else if (keyCode == platform::vbKeyDown && f.Place.Top < pageHeight)
        dy = 1;
    const bool vertical = keyCode == platform::vbKeyUp || keyCode == platform::vbKeyDown;
    if (dx != 0 || dy != 0) {
        MarkChanged(true);
        f.Place.Left += float(dx);
        f.Frame.Place.Left += float(dx);
        f.Place.Top += float(dy);
        f.Frame.Place.Top += float(dy);
        m_views->Refresh(KindField, n);
    }
    // The TopP box is rewritten on every Up or Down, even when the box was already at an edge and
    // did not move.
    if (vertical && m_propertyBar)
        m_propertyBar->ShowPositionBox(1, QString::number(Whole(f.Frame.Place.Top)));
    // Left and Right also move the caret; Up and Down are used up.
    return vertical;
}

void Form2::nameing_KeyUp(int, int keyCode, int shift)
{
    // Only key releases with Ctrl (shift state 2) go on to the page's key-up handler.
    if (shift == 2)
        Picture1_KeyUp(keyCode, shift);
}

void Form2::cbedit_KeyPress(int n, int keyAscii)
{
    // Any key selects this combo; only Return goes on to add the typed text as an item.
    m_state.SelectedIndex(KindCombo) = n;
    if (keyAscii != platform::vbKeyReturn || !m_design.cbedit.HasSlot(n))
        return;
    ComboBox &combo = m_design.cbedit[n];
    if (auto *box = qobject_cast<controls::ComboBorder *>(m_views->Widget(KindCombo, n)))
        combo.Text = box->Text();
    // When the item is refused, the form beeps and neither marks the design changed nor refreshes
    // the box.
    if (!AddComboItem(combo)) {
        QApplication::beep();
        return;
    }
    MarkChanged(true);
    m_views->Refresh(KindCombo, n);
}

void Form2::cbedit_LostFocus(int n)
{
    if (!m_design.cbedit.HasSlot(n))
        return;
    ComboBox &combo = m_design.cbedit[n];
    if (auto *box = qobject_cast<controls::ComboBorder *>(m_views->Widget(KindCombo, n))) {
        MarkChanged(combo.Text != box->Text());
        combo.Text = box->Text();
    }
    // The order matters: the formulas run while the text is still as typed, and only afterwards is
    // it replaced by the combo's default text.
    combo.Enabled = false;
    // The formulas see the default as typed; it is read afterwards.
    TestRunFormulas();
    combo.Text = ComboDefaultText(combo);
    m_views->Refresh(KindCombo, n);
}

void Form2::PlaceShape2(int n)
{
    if (!m_design.Checkbox.HasSlot(n))
        return;
    QWidget *box = m_views->Widget(KindCheck, n);
    const Rect &r = m_design.Checkbox[n].Place;
    // The marker stands 2 pixels outside every side, sized from the widget when there is one,
    // otherwise from the design's rounded size. For example, Left 10, Top 20 and a 13 by 13 widget
    // give geometry (8, 18, 17, 17).
    const int w = box ? box->width() : Whole(r.Width), h = box ? box->height() : Whole(r.Height);
    m_focusMarker->setGeometry(Whole(r.Left) - 2, Whole(r.Top) - 2, w + 4, h + 4);
}

void Form2::Checkbox_GotFocus(int n)
{
    // Ignored while quick-script mode is on, so the selection and marker stay as they were.
    if (m_state.QuickScriptOn)
        return;
    m_state.SelectedKind = KindCheck;
    if (m_bar)
        m_bar->ShowDeleteImage();
    PlaceShape2(n);
    m_focusMarker->show();
    m_focusMarker->raise();
    // A mouse-down with no button and zero coordinates selects the check box through the usual
    // object path.
    ObjectMouseDown(KindCheck, n, 0, 0, 0, 0);
}

void Form2::Checkbox_LostFocus(int n)
{
    m_focusMarker->hide();
    if (auto *box = qobject_cast<controls::OptionBox *>(m_views->Widget(KindCheck, n)))
        if (m_design.Checkbox.HasSlot(n)) {
            // The widget's value is taken back into the design before the formulas run, so they
            // see the current state.
            MarkChanged(m_design.Checkbox[n].Value != box->Value());
            m_design.Checkbox[n].Value = box->Value();
        }
    TestRunFormulas();
}

} // namespace designer
