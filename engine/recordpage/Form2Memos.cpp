// Memo Boxes: what a memo tells the window when it takes the focus, typing
// (the record lock, the special characters of the control keys), Ctrl+click
// into a multi-object search, and help texts.

#include "engine/recordpage/Form2.h"

#include "engine/recordpage/EntryKeys.h"
#include "engine/recordpage/EventHook.h"
#include "engine/recordpage/Form2Entry.h"
#include "platform/TableAccess.h"
#include "platform/WinInput.h"
#include "recordstore/AppTables.h"
#include "recordstore/RecordStore.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>

#include <algorithm>

namespace engine {

namespace {

constexpr int KindMemoBox = 4;

// One key as the key-down and then, when it types a character, the
// key-press of the memo. True when the memo must not see it.
bool TakeMemoKey(Form2 &form, int index, QKeyEvent *event)
{
    const int pressed = platform::KeyCodeOf(*event);
    int keyCode = pressed;
    form.Notes_KeyDown(index, keyCode, platform::ShiftOf(event->modifiers()));
    if (pressed != 0 && keyCode == 0)
        return true;
    const int typed = platform::KeyAsciiOf(*event);
    if (typed == 0)
        return false;
    int keyAscii = typed;
    form.Notes_KeyPress(index, keyAscii);
    if (keyAscii == typed)
        return false;
    MemoControl *memo = form.Notes.at(index);
    if (keyAscii != 0 && memo && !memo->isReadOnly())
        memo->insertPlainText(platform::CharOfKeyAscii(keyAscii));
    return true;
}

} // namespace

void Form2::ConnectMemo(int index)
{
    MemoControl *memo = Notes.at(index);
    if (!memo)
        return;
    // Tab moves on to the next box, as in every other box of the page.
    memo->setTabChangesFocus(true);
    EventHook::Install(memo, [this, index](QEvent *event) {
        if (event->type() == QEvent::FocusIn)
            Notes_GotFocus(index);
        else if (event->type() == QEvent::KeyPress)
            return TakeMemoKey(*this, index, static_cast<QKeyEvent *>(event));
        return false;
    });
    memo->viewport()->setMouseTracking(true);
    EventHook::Install(memo->viewport(), [this, index](QEvent *event) {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            Notes_MouseDown(index, platform::ButtonOf(mouse->button()), platform::ShiftOf(mouse->modifiers()));
            break;
        }
        case QEvent::MouseButtonDblClick:
            Notes_DblClick(index);
            break;
        case QEvent::MouseMove:
            Notes_MouseMove(index);
            // A bare move is taken here, so it never reaches the page below,
            // which would empty the help bar again; a drag selects text.
            if (static_cast<QMouseEvent *>(event)->buttons() == Qt::NoButton) {
                event->accept();
                return true;
            }
            break;
        default:
            break;
        }
        return false;
    });
}

// Memos are never charted; the Search menu names the memo and is offered
// unless the memo is left out of searches.
void Form2::Notes_GotFocus(int index)
{
    Statstical->setVisible(false);
    Image[7]->hide();
    ChartMenu->setVisible(false);
    F.FocusKind = KindMemoBox;
    F.FocusIndex = index;
    if (F.MultiSelection.empty())
        Findings->setTitle(Notes[index]->Tag);
    const bool searchable = platform::At(F.Memos.NoSearchTable, index) != 1;
    if (F.SearchMenuHidden != 1)
        Findings->menuAction()->setVisible(searchable);
    Image[3]->setVisible(searchable);
}

void Form2::Notes_DblClick(int index)
{
    F.FocusKind = KindMemoBox;
    F.FocusIndex = index;
    Image3_Click();
}

// Every key marks the record changed and locks it. A record that another
// copy took meanwhile takes no change, so the key goes nowhere.
void Form2::Notes_KeyDown(int, int &keyCode, int shift)
{
    if (m_store) {
        entry::LockShownRecord(*this);
        if (!entry::ReadOnly(*this) && m_store->state().RecordDirty != -1) {
            keyCode = 0;
            return;
        }
    }
    if (shift == 1 && keyCode >= platform::vbKeyF1 && keyCode <= platform::vbKeyF1 + 4) {
        PGE_Click(keyCode - platform::vbKeyF1);
        keyCode = 0;
    }
}

void Form2::Notes_KeyPress(int, int &keyAscii)
{
    if (!m_store || entry::ReadOnly(*this)) {
        keyAscii = 0;
        return;
    }
    m_store->LockRecord();
    keyAscii = SpecialCharacter(keyAscii);
}

void Form2::Notes_MouseDown(int index, int button, int shift)
{
    F.FocusIndex = index;
    if (button == 2)
        entry::LockShownRecord(*this);
    MemoControl *memo = Notes[index];
    if (shift == 2) {
        const FormState::SelectedObject me{KindMemoBox, index};
        if (std::find(F.MultiSelection.begin(), F.MultiSelection.end(), me) != F.MultiSelection.end())
            return;
        if (!F.MultiSelection.empty())
            Findings->setTitle(Findings->title() + u'+' + memo->Tag);
        F.MultiSelection.push_back(me);
        memo->setBackColor(platform::SystemColor(platform::Light3DColor));
        F.FocusKind = 80;
    } else if (!F.MultiSelection.empty()) {
        EndMultiSelection(memo->Tag);
    }
}

void Form2::Notes_MouseMove(int index)
{
    HoverRestore();
    Title[1]->setCaption(platform::At(F.Memos.HelpTextTable, index));
}

void Form2::EndMultiSelection(const QString &caption)
{
    const auto backColor = [](const KindTables &kind, int i) {
        return platform::At(kind.BackColorTable, i, platform::ColorNumber(0xFFFFFF));
    };
    for (int i = 1; i <= T.FieldCount; ++i)
        if (TextBoxControl *box = Nameing.at(i))
            box->setBackColor(backColor(F.Fields, i));
    for (int i = 1; i <= T.ComboCount; ++i)
        if (controls::ComboBorder *combo = Cb.at(i))
            combo->setBackColor(backColor(F.Combos, i));
    for (int i = 1; i <= T.MemoCount; ++i)
        if (MemoControl *memo = Notes.at(i))
            memo->setBackColor(backColor(F.Memos, i));
    F.MultiSelection.clear();
    Findings->setTitle(caption);
}

} // namespace engine
