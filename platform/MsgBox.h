#pragma once

#include <QList>
#include <QPointer>
#include <QQueue>
#include <QString>

class QWidget;

namespace platform {

// Buttons and icon flags of a message box, and its answers, in the window
// system's numbers: a style is the sum of one button set, one icon and one
// default button, and the answer names the button pressed.
enum MsgBoxStyle : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
};

enum MsgBoxResult : int {
    vbOK = 1,
    vbCancel = 2,
    vbAbort = 3,
    vbRetry = 4,
    vbIgnore = 5,
    vbYes = 6,
    vbNo = 7,
};

// Where message boxes go. The default shows a QMessageBox; tests install a
// ScriptedMessages.
class MessageSink {
public:
    virtual ~MessageSink() = default;
    virtual int show(const QString &text, int style, const QString &title) = 0;
};

// Shows text with the buttons and icon of style; returns the button chosen.
int MsgBox(const QString &text, int style = vbOKOnly, const QString &title = {});

// While one lives, message boxes belong to window (when it is shown) rather
// than to whichever window is active: a command of a window other than the
// main window (a report window) keeps its boxes over it, also in the moment
// after one of its dialogs closed, when no window is active yet.
class MessageOwner {
public:
    explicit MessageOwner(QWidget *window);
    ~MessageOwner();
    MessageOwner(const MessageOwner &) = delete;
    MessageOwner &operator=(const MessageOwner &) = delete;

private:
    QPointer<QWidget> m_previous;
};

// A dialog the program's windows share (the file dialog, the print set-up)
// shown for a window other than its parent (a report window): while one
// lives, the dialog belongs to that window. Owned by a window under the one
// the user works in, the window manager raised that one over the other and
// the dialog stayed black and took no keys.
class DialogOver {
public:
    DialogOver(QWidget &dialog, QWidget *window);
    ~DialogOver();
    DialogOver(const DialogOver &) = delete;
    DialogOver &operator=(const DialogOver &) = delete;

private:
    QWidget &m_dialog;
    QPointer<QWidget> m_parent;
    bool m_moved = false;
};

// Installs sink for every later MsgBox; nullptr restores the real boxes.
// Returns the sink that was installed before.
MessageSink *InstallMessageSink(MessageSink *sink);

// The answer a box of style gives when nobody chooses: its default button.
int DefaultAnswer(int style);

// Records every message and answers from a queue (the default button once
// the queue is empty).
class ScriptedMessages : public MessageSink {
public:
    struct Shown {
        QString text;
        int style;
        QString title;
    };

    ScriptedMessages();
    ~ScriptedMessages() override;

    int show(const QString &text, int style, const QString &title) override;

    QQueue<int> answers;
    QList<Shown> shown;

    QStringList texts() const;

private:
    MessageSink *m_previous;
};

// For programs started unattended (end-to-end tests): when the environment
// names FORMACET_MESSAGE_LOG, every message is appended to that file instead
// of shown, and answered from FORMACET_ANSWERS (numbers separated by commas)
// or by its default button. Returns true when batch mode is on.
bool InstallBatchMessagesFromEnvironment();

} // namespace platform
