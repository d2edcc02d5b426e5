// Moving through the records: the window's own keys, the record-number
// box, and the end of an entry before the record is left.

#include "engine/recordpage/Form2.h"

#include "engine/recordpage/EntryKeys.h"
#include "engine/recordpage/Form2Entry.h"
#include "formula/NumberText.h"
#include "platform/Rounding.h"
#include "platform/RuntimeError.h"
#include "platform/WinInput.h"
#include "recordstore/PageState.h"
#include "recordstore/RecordStore.h"
#include "recordstore/ViewState.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>

namespace engine {

namespace {

constexpr qint16 CtrlAlone = 2;
constexpr int NumberBoxLength = 10;

// Ctrl with the digits 1 to 6 of the main keyboard: previous, next, first,
// last, back 10, forward 10.
int MoveOfDigit(qint16 keyCode)
{
    static const int moves[] = {2, 3, 0, 5, 1, 4};
    return keyCode >= '1' && keyCode <= '6' ? moves[keyCode - '1'] : -1;
}

// The window's key preview: every key of the window's controls reaches
// Form_KeyDown and Form_KeyUp before the control itself. The application
// passes a key up the parents until one takes it; only the first delivery,
// to the focused control, is the window's.
class KeyPreview : public QObject {
public:
    explicit KeyPreview(Form2 &form) : QObject(&form), m_form(form) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
            return false;
        auto *widget = qobject_cast<QWidget *>(watched);
        if (!widget || widget->window() != &m_form)
            return false;
        QWidget *focus = QApplication::focusWidget();
        if (widget != focus && !(focus == nullptr && widget == &m_form))
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        if (event->type() == QEvent::KeyRelease) {
            if (!key->isAutoRepeat())
                m_form.Form_KeyUp();
            return false;
        }
        qint16 keyCode = platform::KeyCodeOf(*key);
        if ((key->modifiers() & Qt::KeypadModifier) && keyCode >= '0' && keyCode <= '9')
            keyCode = qint16(96 + keyCode - '0'); // the numeric keypad's own codes
        m_form.Form_KeyDown(keyCode, platform::ShiftOf(key->modifiers()));
        // Alt with a key that no menu took is the menus' key all the same:
        // it types nothing and leaves the record unchanged.
        if (IsMenuKey(*key))
            return true;
        // A command that took the focus elsewhere (a move shows the page)
        // has used the key up.
        return QApplication::focusWidget() != focus;
    }

private:
    // Alt alone, or Alt with a key that types a character (Ctrl with Alt
    // is the AltGr of some keyboards, which types).
    static bool IsMenuKey(const QKeyEvent &key)
    {
        const Qt::KeyboardModifiers mods = key.modifiers();
        if (key.key() == Qt::Key_Alt)
            return !(mods & Qt::ControlModifier);
        return (mods & Qt::AltModifier) && !(mods & Qt::ControlModifier) && !key.text().isEmpty();
    }

    Form2 &m_form;
};

// Focus and typing of the record-number box. Entered by a click or a key,
// the box selects its number, so that the number typed replaces it; Ctrl+A
// selects it again.
class RecordNumberEvents : public QObject {
public:
    explicit RecordNumberEvents(Form2 &form) : QObject(form.Text1), m_form(form) {}

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::FocusIn:
            if (entry::IsEntryFocusChange(m_form.Text1, event)) {
                m_form.Text1_GotFocus();
                m_form.Text1->selectAll();
                // The click that gave the focus puts the caret where it was
                // pressed: the number is selected again as it ends.
                m_selectAfterClick = static_cast<QFocusEvent *>(event)->reason() == Qt::MouseFocusReason;
            }
            return false;
        case QEvent::FocusOut:
            m_selectAfterClick = false;
            if (entry::IsEntryFocusChange(m_form.Text1, event))
                m_form.Text1_LostFocus();
            return false;
        case QEvent::MouseButtonRelease:
            // Unless the pointer was dragged over a part of the number to
            // select that.
            if (m_selectAfterClick && !m_form.Text1->hasSelectedText())
                m_form.Text1->selectAll();
            m_selectAfterClick = false;
            return false;
        case QEvent::KeyPress: {
            auto *key = static_cast<QKeyEvent *>(event);
            m_selectAfterClick = false;
            if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
                return false;
            if (key->matches(QKeySequence::SelectAll)) {
                m_form.Text1->selectAll();
                return true;
            }
            const int typed = platform::KeyAsciiOf(*key);
            if (typed == 0)
                return false;
            int keyAscii = typed;
            m_form.Text1_KeyPress(keyAscii);
            if (keyAscii == typed)
                return false;
            entry::TypeKeyAscii(m_form.Text1, keyAscii);
            return true;
        }
        default: return false;
        }
    }

private:
    Form2 &m_form;
    bool m_selectAfterClick = false;
};

} // namespace

namespace entry {

void InstallNavigationEvents(Form2 &form)
{
    qApp->installEventFilter(new KeyPreview(form));
    form.Text1->installEventFilter(new RecordNumberEvents(form));
}

} // namespace entry

void Form2::Form_KeyDown(qint16 keyCode, qint16 shift)
{
    if (shift == CtrlAlone) {
        if (const int move = MoveOfDigit(keyCode); move >= 0)
            Command2_Click(move);
    } else if (keyCode == platform::vbKeyInsert) {
        newbut_Click();
    }
    if (shift == CtrlAlone)
        F.CtrlHeld = -1;
}

void Form2::Form_KeyUp()
{
    F.CtrlHeld = 0;
}

// Digits up to ten, platform::vbKeyBack, and Enter, which shows the record of the
// typed number when there is one and the shown record's number otherwise.
// Enter is a move like any other: a changed record is saved first (a
// command may have changed it while the box had the focus), and the count
// is read again for records other copies have added.
void Form2::Text1_KeyPress(int &keyAscii)
{
    if (keyAscii >= '0' && keyAscii <= '9') {
        if (Text1->text().size() >= NumberBoxLength)
            keyAscii = 0;
        return;
    }
    if (keyAscii == platform::vbKeyBack)
        return;
    if (keyAscii != platform::vbKeyReturn || !m_store || !m_view) {
        keyAscii = 0;
        return;
    }
    keyAscii = 0;
    recordstore::StoreState &S = m_store->state();
    if (!entry::SaveIfChanged(*this)) {
        Text1->setText(QString::number(S.CurrentRecord));
        return; // not saved: the record stays shown, with its changes
    }
    m_store->RecountRecords();
    P.ClearingRecord = 0;
    int number = 0;
    try {
        number = platform::ToInt32(platform::RoundHalfEven(formula::LeadingNumber(Text1->text())));
    } catch (const platform::RuntimeError &) {
        number = 0; // too large for a record number
    }
    if (number < 1 || number > S.RecordCount) {
        Text1->setText(QString::number(S.CurrentRecord));
        return;
    }
    S.CurrentRecord = number;
    // In a sorted view the arrows go on from the record's place in the order.
    m_view->ViewPosition = recordstore::PositionOfRecord(m_view->ViewOrder, m_view->OrderList, number, S.RecordCount);
    m_store->LoadRecord();
    Command2[3]->setFocus();
}

void Form2::FinishEntry()
{
    const int kind = m_entryKind, index = m_entryIndex;
    m_entryKind = m_entryIndex = 0;
    // The check may begin a new entry (a refused date keeps its box).
    if (kind == 1)
        Nameing_LostFocus(index);
    else if (kind == 2)
        Cb_LostFocus(index);
}

// A command that works on the shown record saves it first, with what is
// being typed now; the typing goes on afterwards.
bool Form2::SaveForCommand()
{
    const int kind = m_entryKind, index = m_entryIndex;
    FinishEntry();
    const bool saved = SaveIfDirty();
    ResumeEntry(kind, index);
    return saved;
}

// No entry is begun again: the box's text is the next record's once it is
// shown, and keys typed into it then begin one.
bool Form2::LeaveRecord()
{
    FinishEntry();
    if (m_entryKind != 0)
        return false;
    return SaveIfDirty();
}

bool Form2::SaveIfDirty()
{
    return !m_store || m_store->state().RecordDirty == 0 || m_store->SaveRecord();
}

// A box that still has the focus after its record was left begins a new
// entry on the record shown now.
void Form2::ResumeEntry(int kind, int index)
{
    QWidget *focus = focusWidget();
    if (!focus)
        return;
    if (kind == 1 && focus == Nameing.at(index))
        Nameing_GotFocus(index);
    else if (kind == 2 && Cb.at(index) && Cb[index]->isAncestorOf(focus))
        Cb_GotFocus(index);
}

} // namespace engine
