// Combo Boxes and Check Boxes: choices, typing, focus and the Ctrl-click
// multi-selection they join.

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

#include <QAbstractButton>
#include <QAction>
#include <QKeyEvent>
#include <QMenu>

namespace engine {

namespace {

// The line-feed key code, one of the four keys a full combo box still lets through in Cb_KeyPress.
constexpr int LineFeed = 10;

using platform::At;

// Compares each list entry with the text under the given case rule; an empty list finds nothing.
bool ListHas(const controls::ComboBorder &combo, const QString &text, Qt::CaseSensitivity cs)
{
    for (qint32 k = 0; k < combo.ListCount(); ++k)
        if (combo.List(k).compare(text, cs) == 0)
            return true;
    return false;
}

// A text typed into a combo box joins its list (for this run) when the
// list lacks it; the empty text counts as found.
void AddToList(controls::ComboBorder &combo, Qt::CaseSensitivity cs)
{
    const QString text = combo.Text();
    if (!text.isEmpty() && !ListHas(combo, text, cs))
        combo.AddItem(text);
}

// Focus and keys of a check box: the inner check box, or the option row
// itself.
class CheckBoxEvents : public QObject {
public:
    // The filter is parented to the check box it serves, so it is destroyed with it.
    CheckBoxEvents(Form2 &form, int index, QObject *parent) : QObject(parent), m_form(form), m_index(index) {}

protected:
    // Focus events always return false, so the watched widget still gets them; only a key that
    // CheckBox_KeyDown cleared is consumed.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::FocusIn:
            if (entry::IsEntryFocusChange(qobject_cast<QWidget *>(watched), event))
                m_form.CheckBox_GotFocus(m_index);
            return false;
        case QEvent::FocusOut:
            if (entry::IsEntryFocusChange(qobject_cast<QWidget *>(watched), event))
                m_form.CheckBox_LostFocus(m_index);
            return false;
        case QEvent::KeyPress: {
            auto *key = static_cast<QKeyEvent *>(event);
            qint16 keyCode = platform::KeyCodeOf(*key);
            // A key without a key code is left to the widget untouched.
            if (keyCode == 0)
                return false;
            m_form.CheckBox_KeyDown(m_index, keyCode, platform::ShiftOf(key->modifiers()));
            // CheckBox_KeyDown clears the code for every Shift key, so Shift+F3 both turns to a
            // page and never reaches the box.
            return keyCode == 0;
        }
        default: return false;
        }
    }

private:
    Form2 &m_form;
    int m_index;
};

} // namespace

// Combo Boxes.

void Form2::ConnectComboEntry(int index)
{
    controls::ComboBorder *combo = Cb.at(index);
    if (!combo)
        return;
    connect(combo, &controls::ComboBorder::GotFocus, this, [this, index] { Cb_GotFocus(index); });
    connect(combo, &controls::ComboBorder::LostFocus, this, [this, index] { ComboFocusOut(index); });
    // The key handlers change keyCode and keyAscii through references; the direct connection runs
    // them before the emit returns, so the control sees the changed value.
    connect(
        combo, &controls::ComboBorder::KeyDown, this,
        [this, index](qint16 &keyCode, qint16 &shift) { Cb_KeyDown(index, keyCode, shift); }, Qt::DirectConnection);
    connect(
        combo, &controls::ComboBorder::KeyPress, this, [this, index](qint16 &keyAscii) { Cb_KeyPress(index, keyAscii); },
        Qt::DirectConnection);
}

// Entering a combo box ends any other object's entry first; re-entering the same box (as Ctrl in
// Cb_KeyDown does) keeps the text saved when entry began.
void Form2::Cb_GotFocus(int i)
{
    controls::ComboBorder *combo = Cb.at(i);
    if (!combo)
        return;
    if (m_entryKind != 0 && !(m_entryKind == 2 && m_entryIndex == i))
        FinishEntry();
    // m_comboFocusText is the text Cb_LostFocus restores when a number is refused, so it is taken
    // only on a fresh entry.
    if (!(m_entryKind == 2 && m_entryIndex == i))
        m_comboFocusText = combo->Text();
    m_entryKind = 2;
    m_entryIndex = i;

    const QString name = ObjectTag(combo);
    Image[7]->setToolTip(F.AppCaptions[19] + u' ' + name);
    Title[1]->setCaption(At(F.Combos.HelpTextTable, i));
    // While a multi-selection exists, the findings title keeps the selection's caption.
    if (F.MultiSelectionCount() == 0)
        Findings->setTitle(name);
    ShowFocusedCommands(At(F.Combos.ChartTable, i), true, At(F.Combos.NoSearchTable, i));
    F.FocusKind = 2;
    F.FocusIndex = i;
    // Ctrl held adds this box to the selection; a plain focus ends a selection already made.
    if (F.CtrlHeld == -1)
        AddComboToSelection(i);
    else if (F.MultiSelectionCount() > 0)
        EndMultiSelection(name);
}

void Form2::ComboFocusOut(int i)
{
    // A focus loss counts only while this box is the one being entered, so a box that another
    // entry already finished is not checked twice.
    if (m_entryKind == 2 && m_entryIndex == i)
        Cb_LostFocus(i);
}

void Form2::Cb_LostFocus(int i)
{
    // The entry ends before any check, so a message box below cannot make the focus loss run
    // again.
    if (m_entryKind == 2 && m_entryIndex == i)
        m_entryKind = m_entryIndex = 0;
    controls::ComboBorder *combo = Cb.at(i);
    if (!combo)
        return;
    const int type = At(T.ComboType, i);
    if (!combo->Text().isEmpty() && platform::IsNumberType(type)) {
        if (!formula::InLocaleForm(combo->Text())) {
            // Never taken for another number: the text it had comes back.
            const QString typed = combo->Text();
            combo->setText(m_comboFocusText);
            platform::MsgBox(formula::NumberFormRefusedText(typed), platform::vbOKOnly);
        } else if (const std::optional<formula::NumberEntry> n = formula::ReadNumberEntry(type, combo->Text())) {
            if (n->text != combo->Text())
                combo->setText(n->text);
        }
    }
    // On leaving the box the list is searched without regard to case, unlike after Enter.
    AddToList(*combo, Qt::CaseInsensitive);
    entry::RunFormulas(*this);
}

void Form2::Cb_KeyDown(int i, qint16 &keyCode, qint16 shift)
{
    controls::ComboBorder *combo = Cb.at(i);
    if (!combo)
        return;
    // Slots 1 to 11 hold the values of F2 to F12 for combo boxes; F2 writes slot 1 and F12 slot 11
    // below.
    for (int k = 1; k <= 11; ++k)
        F.FunctionKeyValues[size_t(k)] = ResolvedFunctionKey(k, 2);
    entry::LockShownRecord(*this);
    // At the length limit the box refuses Enter before the key press sees
    // it, so a full text joins the list here.
    if (keyCode == platform::vbKeyReturn && shift == 0 && !entry::ReadOnly(*this) && combo->MaxLength() > 0 &&
        combo->Text().size() >= combo->MaxLength())
        AddToList(*combo, Qt::CaseSensitive);
    // Any modifier swallows the key; with one held, F1 to F5 turn to pages 0 to 4.
    if (shift != 0) {
        if (keyCode >= platform::vbKeyF1 && keyCode <= platform::vbKeyF5)
            PGE_Click(keyCode - platform::vbKeyF1);
        keyCode = 0;
    } else if (keyCode >= platform::vbKeyF2 && keyCode <= platform::vbKeyF12 && !entry::ReadOnly(*this)) {
        combo->setText(F.FunctionKeyValues[size_t(keyCode - platform::vbKeyF1)]);
    }
    // Ctrl alone (shift 2) marks Ctrl as held and re-runs the focus handler, which adds this box
    // to the multi-selection.
    if (shift == 2) {
        F.CtrlHeld = -1;
        Cb_GotFocus(i);
    }
}

void Form2::Cb_KeyPress(int i, qint16 &keyAscii)
{
    controls::ComboBorder *combo = Cb.at(i);
    // Without a box, or on a record that may not change, every key is swallowed.
    if (!combo || entry::ReadOnly(*this)) {
        keyAscii = 0;
        return;
    }
    entry::LockShownRecord(*this);
    if (keyAscii == platform::vbKeyReturn)
        AddToList(*combo, Qt::CaseSensitive);
    const int limit = combo->MaxLength();
    // With a limit of 10 and 10 characters typed, only Backspace, Tab, line feed and Enter get
    // through.
    if (limit > 0 && combo->Text().size() >= limit && keyAscii != platform::vbKeyBack && keyAscii != platform::vbKeyTab &&
        keyAscii != LineFeed && keyAscii != platform::vbKeyReturn)
        keyAscii = 0;
    // Enter has already added the text to the list and never reaches the box.
    if (keyAscii == platform::vbKeyReturn)
        keyAscii = 0;
    keyAscii = qint16(SpecialCharacter(keyAscii));
    const int type = At(T.ComboType, i);
    // A number field keeps only the characters NumberBoxTakes allows with the data set's decimal
    // separator.
    if (platform::IsNumberType(type) && !NumberBoxTakes(type, keyAscii, T.DecimalSeparator))
        keyAscii = 0;
}

void Form2::AddComboToSelection(int i)
{
    controls::ComboBorder *combo = Cb.at(i);
    const FormState::SelectedObject entry{2, i};
    // A box already in the selection is not added twice.
    if (!combo || std::find(F.MultiSelection.begin(), F.MultiSelection.end(), entry) != F.MultiSelection.end())
        return;
    const QString name = ObjectTag(combo);
    ExtendSelectionCaption(name);
    F.MultiSelection.push_back(entry);
    // The light 3D colour marks the box as selected.
    combo->setBackColor(platform::SystemColor(platform::Light3DColor));
    AddSameNamed(name);
    // FocusKind 80 records that a multi-selection, not a single object, holds the focus.
    F.FocusKind = 80;
}

// Check Boxes.

void Form2::ConnectCheckBoxEntry(int index)
{
    controls::OptionBox *check = CheckBox.at(index);
    if (!check)
        return;
    // An option row takes the focus itself when clicked.
    if (check->IsOptionRow())
        check->setFocusPolicy(Qt::ClickFocus);
    // One filter watches both the option box and its inner check box, so focus and keys on either
    // reach the same index.
    auto *events = new CheckBoxEvents(*this, index, check);
    check->installEventFilter(events);
    check->Check1()->installEventFilter(events);
    connect(
        check, &controls::OptionBox::MouseDown, this,
        [this, index](qint16 &button, qint16 &shift, float &, float &) { CheckBox_MouseDown(index, button, shift); },
        Qt::DirectConnection);
    connect(
        check, &controls::OptionBox::MouseMove, this,
        [this, index](qint16 &, qint16 &, float &, float &) { CheckBox_MouseMove(index); }, Qt::DirectConnection);
    connect(
        check, &controls::OptionBox::MouseUp, this,
        [this, index](qint16 &button, qint16 &, float &, float &) { CheckBox_MouseUp(index, button); },
        Qt::DirectConnection);
}

void Form2::CheckBox_GotFocus(int i)
{
    controls::OptionBox *check = CheckBox.at(i);
    if (!check)
        return;
    F.FocusKind = 3;
    Image[7]->setToolTip(F.AppCaptions[19] + u' ' + check->Tag());
    if (F.MultiSelectionCount() == 0)
        Findings->setTitle(check->Tag());
    ShowFocusedCommands(At(F.Checks.ChartTable, i), true, At(F.Checks.NoSearchTable, i));
    F.FocusIndex = i;
    // The focus frame lies round the box, 2 twips out on every side.
    SetTwipsRect(Shape1, TwipsRect(check).adjusted(-2, -2, 2, 2));
    Shape1->raise();
    Shape1->show();
}

void Form2::CheckBox_LostFocus(int)
{
    Shape1->hide();
}

void Form2::CheckBox_KeyDown(int, qint16 &keyCode, qint16 shift)
{
    // Only Shift alone (shift 1) is handled here; other keys pass.
    if (shift != 1)
        return;
    if (keyCode >= platform::vbKeyF1 && keyCode <= platform::vbKeyF5)
        PGE_Click(keyCode - platform::vbKeyF1);
    keyCode = 0;
}

void Form2::CheckBox_MouseDown(int i, qint16 button, qint16 shift)
{
    controls::OptionBox *check = CheckBox.at(i);
    if (!check)
        return;
    // A right click makes the box the focused object for the menu that opens on mouse up.
    if (button == 2)
        CheckBox_GotFocus(i); // the box becomes the focused object without the focus
    if (check->IsOptionRow()) {
        // An option row keeps its index and value as they were before the press.
        m_optionPressed = i;
        m_optionBefore = check->Value();
    }
    // A click without Ctrl (shift 2) ends any multi-selection instead of joining it.
    if (shift != 2) {
        if (F.MultiSelectionCount() > 0)
            EndMultiSelection(check->Tag());
        return;
    }
    const FormState::SelectedObject entry{3, i};
    if (std::find(F.MultiSelection.begin(), F.MultiSelection.end(), entry) != F.MultiSelection.end())
        return;
    // The caption grows only when a selection already exists; the first box to join leaves it as
    // it is.
    if (F.MultiSelectionCount() > 0)
        ExtendSelectionCaption(check->Tag());
    F.MultiSelection.push_back(entry);
    F.FocusKind = 80;
}

void Form2::CheckBox_MouseMove(int i)
{
    Title[1]->setCaption(At(F.Checks.HelpTextTable, i));
}

void Form2::CheckBox_MouseUp(int, qint16 button)
{
    // A right button opens Image3's command; any other release runs the formulas with the box's
    // new value.
    if (button == 2)
        Image3_Click();
    else
        entry::RunFormulas(*this);
}

} // namespace engine
