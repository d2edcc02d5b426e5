// Field Boxes: focus, keys, letter case, the stopwatch, the value check on
// leaving and the pointer buttons.

#include "engine/recordpage/Form2.h"

#include "engine/recordpage/EntryKeys.h"
#include "engine/recordpage/Form2Entry.h"
#include "formula/FieldEntry.h"
#include "platform/FieldTypes.h"
#include "platform/MsgBox.h"
#include "platform/TableAccess.h"
#include "platform/WinInput.h"
#include "recordstore/AppTables.h"
#include "recordstore/PageState.h"
#include "recordstore/RecordStore.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

namespace engine {

namespace {

constexpr int ScrollStep = 10;

using platform::At;

bool IsNumberOrMinutes(int type)
{
    return platform::IsNumberType(type) || type == platform::TypeShortTime;
}

} // namespace

// The box's window events, turned into its handlers. A key goes first to
// the key-down handler, then its character to the key-press handler; a key
// whose code the key-down took, or whose character the key-press dropped
// or changed, is typed here instead of by the box (keys that only move the
// caret still move it).

FieldBoxEvents::FieldBoxEvents(Form2 &form, int index, QObject *parent)
    : QObject(parent), m_form(form), m_index(index)
{
}

bool FieldBoxEvents::eventFilter(QObject *watched, QEvent *event)
{
    auto *box = qobject_cast<QLineEdit *>(watched);
    if (!box)
        return false;
    switch (event->type()) {
    case QEvent::FocusIn:
        if (entry::IsEntryFocusChange(box, event))
            m_form.Nameing_GotFocus(m_index);
        return false;
    case QEvent::FocusOut:
        if (entry::IsEntryFocusChange(box, event))
            m_form.FieldFocusOut(m_index);
        return false;
    case QEvent::KeyPress: return keyPressed(box, static_cast<QKeyEvent *>(event));
    case QEvent::KeyRelease:
        if (!static_cast<QKeyEvent *>(event)->isAutoRepeat())
            m_form.Nameing_KeyUp(m_index);
        return false;
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        m_form.Nameing_MouseDown(m_index, platform::ButtonOf(mouse->button()), platform::ShiftOf(mouse->modifiers()));
        return false;
    }
    case QEvent::MouseButtonRelease:
        if (box->rect().contains(static_cast<QMouseEvent *>(event)->position().toPoint()))
            m_form.Nameing_Click(m_index);
        return false;
    case QEvent::MouseButtonDblClick: m_form.Nameing_DblClick(m_index); return false;
    case QEvent::MouseMove: m_form.Nameing_MouseMove(m_index); return false;
    default: return false;
    }
}

bool FieldBoxEvents::keyPressed(QLineEdit *box, QKeyEvent *event)
{
    if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)
        return false; // moves the focus; the box never sees it
    qint16 keyCode = platform::KeyCodeOf(*event);
    m_form.Nameing_KeyDown(m_index, keyCode, platform::ShiftOf(event->modifiers()));
    const int typed = platform::KeyAsciiOf(*event);
    int keyAscii = typed;
    if (typed != 0)
        m_form.Nameing_KeyPress(m_index, keyAscii);
    if (keyAscii == typed && keyCode != 0)
        return false;
    if (keyAscii == typed && typed == 0 && entry::IsCaretKey(*event))
        return false;
    entry::TypeKeyAscii(box, keyAscii);
    return true;
}

// Field Boxes.

void Form2::ConnectField(int index)
{
    TextBoxControl *box = Nameing.at(index);
    if (!box)
        return;
    box->setMouseTracking(true);
    box->installEventFilter(new FieldBoxEvents(*this, index, box));
    // Text that arrives without a key press (composed characters, a drop,
    // the box's own menu) changes the record too.
    connect(box, &QLineEdit::textEdited, this, [this] { entry::LockShownRecord(*this); });
    ConnectCalendarButton(index);
}

void Form2::Nameing_GotFocus(int i)
{
    TextBoxControl *box = Nameing.at(i);
    if (!box)
        return;
    if (m_entryKind != 0 && !(m_entryKind == 1 && m_entryIndex == i))
        FinishEntry();
    m_entryKind = 1;
    m_entryIndex = i;

    Image[7]->setToolTip(F.AppCaptions[19] + u' ' + box->Tag);
    if (F.MultiSelectionCount() == 0)
        Findings->setTitle(box->Tag);
    if (F.CalendarReturn == 1) {
        F.CalendarReturn = 0;
        if (i == F.FocusIndex) {
            // Back from the calendar, which has shown its date already: the
            // box is taken as it stands, so leaving it changes nothing.
            F.FocusText = box->text();
            F.FocusDateValue = At(P.FieldDateValue, i);
            F.FocusKind = 1;
            return;
        }
    }
    const int type = At(T.FieldType, i);
    ShowFocusedCommands(At(F.Fields.ChartTable, i), platform::IsNumberType(type),
                        At(F.Fields.NoSearchTable, i));
    F.FocusText = box->text();
    if (At(T.FieldNA, i) != 0) {
        Statstical->setVisible(false);
        Image[7]->hide();
        ChartMenu->setVisible(false);
    }
    F.FocusDateValue = At(P.FieldDateValue, i);
    F.FocusKind = 1;
    F.FocusIndex = i;
    ShowLinkImage(box->text());
}

void Form2::FieldFocusOut(int i)
{
    if (m_entryKind == 1 && m_entryIndex == i)
        Nameing_LostFocus(i);
}

void Form2::Nameing_LostFocus(int i)
{
    if (m_entryKind == 1 && m_entryIndex == i)
        m_entryKind = m_entryIndex = 0;
    if (F.StopwatchRunning == 1)
        StopStopwatch();
    TextBoxControl *box = Nameing.at(i);
    if (!box)
        return;
    formula::LeavingField field;
    field.fieldType = At(T.FieldType, i);
    field.text = box->text();
    field.focusText = F.FocusText;
    field.dateValue = At(P.FieldDateValue, i);
    field.focusDateValue = F.FocusDateValue;
    field.dayOffset = At(T.FieldDayOffset, i);
    field.keyTyped = F.KeyTyped == 1;
    field.showZeroValues = T.ShowZeroValues == 1;
    const formula::LeftField left = formula::CheckLeavingField(field);

    using End = formula::LeftField::End;
    if (left.end == End::Unchanged)
        return;
    platform::Put(P.FieldDateValue, i, left.dateValue);
    if (left.end == End::EmptiedDate)
        return;
    F.KeyTyped = 0;
    const bool refused =
        left.end == End::DateRefused || left.end == End::NumberRefused || left.end == End::NumberFormRefused;
    if (refused) {
        box->setReadOnly(false); // a box locked after entry can be put right
        platform::MsgBox(left.end == End::DateRefused     ? T.AppMessages[43]
                         : left.end == End::NumberRefused ? formula::WholeNumberRefusedText()
                                                          : formula::NumberFormRefusedText(field.text),
                         platform::vbOKOnly);
    }
    if (box->text() != left.text)
        box->setText(left.text);
    if (refused) {
        box->setFocus();
        // What is typed next is a new entry, checked again when the box is
        // left. The box gets no focus event of its own when the check ran
        // without the focus moving (a command that finishes the entry), nor
        // while the message box's window still holds the activation: the
        // window gives it back with a focus event that is no entry's.
        if (m_entryKind != 1 && box->window()->focusWidget() == box)
            Nameing_GotFocus(i);
    }
    entry::RunFormulas(*this);
}

void Form2::Nameing_Click(int i)
{
    F.FocusIndex = i;
}

void Form2::Nameing_DblClick(int i)
{
    F.FocusKind = 1;
    F.FocusIndex = i;
    if (At(T.FieldNA, i) == 0)
        Image3_Click();
}

QString Form2::ResolvedFunctionKey(int k, int boxKind)
{
    const QDateTime now = QDateTime::currentDateTime();
    if (boxKind == 2)
        return ResolveFunctionKey(F.FunctionKeyTexts[size_t(k)], T.ComboCount,
                                  [this](int n) { return Cb.at(n) ? Cb[n]->Text() : QString(); }, now);
    return ResolveFunctionKey(F.FunctionKeyTexts[size_t(k)], T.FieldCount,
                              [this](int n) { return Nameing.at(n) ? Nameing[n]->text() : QString(); }, now);
}

void Form2::Nameing_KeyDown(int i, qint16 &keyCode, qint16 shift)
{
    // A command that ended the entry left the focus here (Sort, Print,
    // Export: no focus event begins a new one), so the keys typed now begin
    // it, and what they type is checked when the box is left.
    if (!(m_entryKind == 1 && m_entryIndex == i))
        Nameing_GotFocus(i);
    F.KeyTyped = 1;
    if (keyCode == platform::vbKeyPause) {
        if (F.StopwatchRunning == 0)
            StartStopwatch();
        else
            StopStopwatch();
    }
    for (int k = 1; k <= 11; ++k)
        F.FunctionKeyValues[size_t(k)] = ResolvedFunctionKey(k, 1);
    entry::LockShownRecord(*this);
    // A record that takes no change (another copy holds it) loses nothing
    // to Delete either.
    if (keyCode == platform::vbKeyDelete && entry::ReadOnly(*this))
        keyCode = 0;
    if (shift != 0) {
        if (keyCode >= platform::vbKeyF1 && keyCode <= platform::vbKeyF5)
            PGE_Click(keyCode - platform::vbKeyF1);
        keyCode = 0;
        return;
    }
    // A read-only user's or data set's boxes take no function-key texts.
    if (keyCode >= platform::vbKeyF2 && keyCode <= platform::vbKeyF12 && !entry::ReadOnly(*this))
        if (TextBoxControl *box = Nameing.at(i))
            box->setText(F.FunctionKeyValues[size_t(keyCode - platform::vbKeyF1)]);
    if (keyCode == platform::vbKeyUp)
        HScroll1->setValue(HScroll1->Value() - ScrollStep);
    else if (keyCode == platform::vbKeyDown)
        HScroll1->setValue(HScroll1->Value() + ScrollStep);
}

void Form2::Nameing_KeyPress(int i, int &keyAscii)
{
    if (entry::ReadOnly(*this)) {
        keyAscii = 0;
        return;
    }
    entry::LockShownRecord(*this);
    if (keyAscii == platform::vbKeyReturn) {
        keyAscii = 0;
        return;
    }
    keyAscii = SpecialCharacter(keyAscii);
    const int type = At(T.FieldType, i);
    if (IsNumberOrMinutes(type) && !NumberBoxTakes(type, keyAscii, T.DecimalSeparator)) {
        // A printable character the box does not take (the "." of a whole
        // number) is answered with a beep, so the user hears why.
        if (keyAscii >= 32)
            QApplication::beep();
        keyAscii = 0;
    }
}

void Form2::Nameing_KeyUp(int i)
{
    TextBoxControl *box = Nameing.at(i);
    if (!box || At(T.FieldType, i) != recordstore::TypeText)
        return;
    const QString cased = ApplyTextCase(box->text(), At(F.FieldTextCase, i));
    if (cased == box->text())
        return;
    const int caret = box->cursorPosition();
    box->setText(cased);
    box->setCursorPosition(caret);
}

void Form2::Nameing_MouseDown(int i, qint16 button, qint16 shift)
{
    CloseCalendar();
    TextBoxControl *box = Nameing.at(i);
    if (!box || At(T.FieldNA, i) != 0)
        return;
    if (button == 4) {
        F.FocusKind = 1;
        F.FocusIndex = i;
        Findings->popup(QCursor::pos());
    }
    if (button == 2)
        entry::LockShownRecord(*this); // the box's own menu may cut or paste
    if (shift != 2) {
        if (F.MultiSelectionCount() > 0)
            EndMultiSelection(box->Tag);
        return;
    }
    AddFieldToSelection(i);
}

void Form2::Nameing_MouseMove(int i)
{
    HoverRestore();
    Title[1]->setCaption(At(F.Fields.HelpTextTable, i));
}

} // namespace engine
