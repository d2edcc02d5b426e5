#pragma once

// What the record page's entry handlers share inside this folder: the
// record store's editing steps as a handler takes them, and the event
// filters that turn a box's window events into its handlers.

#include <QObject>
#include <QString>

class QKeyEvent;
class QLineEdit;
class QWidget;

namespace engine {

class Form2;

namespace entry {

// False after a record could not be read completely, until a record is
// shown again: the page then holds nothing of a record and takes no entry.
bool RecordShown(const Form2 &form);
// Nothing typed is kept while the data set or the user is read-only, while
// no record is shown, or while another copy holds the shown record (a key
// down tries the record again first).
bool ReadOnly(Form2 &form);
// Marks the shown record changed and holds it (nothing while read-only; while
// no record is shown, nothing is held and the user is told once).
void LockShownRecord(Form2 &form);
void RunFormulas(Form2 &form);
// Saves the shown record when it has changes, with what is being typed
// into a box now taken in first; false when the save failed (the failure
// has been reported and the record stays shown).
bool SaveIfChanged(Form2 &form);
// The window's key preview and the record-number box's events.
void InstallNavigationEvents(Form2 &form);

// A focus change of box that moves between the window's own controls, not
// one that comes from another window taking the focus or a pop-up menu.
bool IsEntryFocusChange(const QWidget *box, QEvent *event);
// Types a character code the way a text box would: printable characters
// and Backspace, and the clipboard's control codes (Ctrl+C, Ctrl+V, Ctrl+X,
// Ctrl+Z, Ctrl+A). A read-only box only copies and selects.
void TypeKeyAscii(QLineEdit *box, int keyAscii);
// Keys that only move the caret or the selection.
bool IsCaretKey(const QKeyEvent &event);

} // namespace entry

// The events of Field Box index, for its handlers.
class FieldBoxEvents : public QObject {
public:
    FieldBoxEvents(Form2 &form, int index, QObject *parent);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool keyPressed(QLineEdit *box, QKeyEvent *event);

    Form2 &m_form;
    int m_index;
};

} // namespace engine
