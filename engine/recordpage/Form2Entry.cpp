// What the record page's entry handlers share.

#include "engine/recordpage/Form2Entry.h"

#include "engine/recordpage/Form2.h"
#include "platform/WinInput.h"
#include "recordstore/AppTables.h"
#include "recordstore/RecordStore.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace engine {

namespace entry {

bool RecordShown(const Form2 &form)
{
    const recordstore::RecordStore *store = form.recordStore();
    return !store || store->state().LoadComplete == 1;
}

bool ReadOnly(Form2 &form)
{
    const recordstore::RecordStore *store = form.recordStore();
    return form.tables().ReadOnlyUser() ||
           (store && (store->state().DataReadOnly == 1 || store->state().HeldElsewhere == 1)) || !RecordShown(form);
}

// A page that shows no record takes no change: the store then holds
// nothing and tells the user, once, that what is typed cannot be kept.
void LockShownRecord(Form2 &form)
{
    if (recordstore::RecordStore *store = form.recordStore())
        store->LockRecord();
}

void RunFormulas(Form2 &form)
{
    if (recordstore::RecordStore *store = form.recordStore())
        if (store->hooks().RunFieldFormulas)
            store->hooks().RunFieldFormulas();
}

bool SaveIfChanged(Form2 &form)
{
    return form.SaveForCommand();
}

bool IsEntryFocusChange(const QWidget *box, QEvent *event)
{
    const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason || reason == Qt::MenuBarFocusReason)
        return false;
    // A window that puts the focus into one of its own boxes as it comes up
    // (the Find dialog) takes it as an activation does: the box gets it
    // back with its window, and what is typed then belongs to the same
    // entry. The focus widget is already the new one when the box hears.
    if (event->type() == QEvent::FocusOut) {
        const QWidget *now = QApplication::focusWidget();
        if (now && box && now->window() != box->window())
            return false;
    }
    return true;
}

void TypeKeyAscii(QLineEdit *box, int keyAscii)
{
    const bool writable = !box->isReadOnly();
    switch (keyAscii) {
    case 0: return;
    case 1: box->selectAll(); return;
    case 3: box->copy(); return;
    case platform::vbKeyBack:
        if (writable)
            box->backspace();
        return;
    case 22:
        if (writable)
            box->paste();
        return;
    case 24:
        if (writable)
            box->cut();
        return;
    case 26:
        if (writable)
            box->undo();
        return;
    default:
        if (keyAscii >= 32 && writable)
            box->insert(QString(platform::CharOfKeyAscii(keyAscii)));
        return;
    }
}

bool IsCaretKey(const QKeyEvent &event)
{
    switch (event.key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End: return true;
    default: return false;
    }
}

} // namespace entry

} // namespace engine
