/*
 * Routes every MsgBox call through one installed MessageSink. By default that is a WidgetMessages,
 * which builds a modal QMessageBox; a sink set by InstallMessageSink, such as ScriptedMessages or
 * BatchMessages, answers without showing anything. A style number splits into a button set (low
 * three bits), an icon (bits 0x70) and a default button, and DefaultAnswer maps the same numbers
 * to the answer an unattended box gives. MessageOwner, DialogOver and ScriptedMessages each save
 * in their constructor the state they change and restore it in their destructor, so nested ones
 * must end in reverse order.
 */
#include "platform/MsgBox.h"

#include "platform/AnswerKeys.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>

namespace platform {

namespace {

// A QPointer, so a window destroyed while still registered reads as null and OwnerWindow falls
// through to the next choice.
QPointer<QWidget> g_owner; // the window of a MessageOwner

// The window a box belongs to: the one the user works in, or else the
// first one shown. Owned by it, the box stays above it.
QWidget *OwnerWindow()
{
    // An open modal dialog comes first, ahead of any MessageOwner window.
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    if (g_owner && g_owner->isVisible())
        return g_owner;
    if (QWidget *active = QApplication::activeWindow())
        return active;
    // Only plain windows and dialogs qualify; other top-level widgets are skipped. Null leaves the
    // box without a parent.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && (w->windowType() == Qt::Window || w->windowType() == Qt::Dialog))
            return w;
    return nullptr;
}

class WidgetMessages : public MessageSink {
public:
    int show(const QString &text, int style, const QString &title) override
    {
        QMessageBox box(OwnerWindow());
        // Owned, not dressed: the box keeps the system's colours and font,
        // whatever the owner's page looks like.
        QPalette system = QApplication::palette();
        // Marking every palette role resolved makes the box use these values instead of inheriting
        // the owner's palette; the font's mask does the same for every font property.
        system.setResolveMask(~QPalette::ResolveMask(0));
        box.setPalette(system);
        QFont font = QApplication::font();
        font.setResolveMask(QFont::AllPropertiesResolved);
        box.setFont(font);
        box.setText(text);
        box.setWindowTitle(title.isEmpty() ? QApplication::applicationName() : title);
        // 0x70 keeps only the icon bits, so 16, 32, 48 and 64 each select one icon; any other
        // value gives no icon.
        switch (style & 0x70) {
        case vbCritical: box.setIcon(QMessageBox::Critical); break;
        case vbQuestion: box.setIcon(QMessageBox::Question); break;
        case vbExclamation: box.setIcon(QMessageBox::Warning); break;
        case vbInformation: box.setIcon(QMessageBox::Information); break;
        default: break;
        }
        struct B { QMessageBox::StandardButton button; int answer; };
        QList<B> buttons;
        // The low three bits select the button set, and values 6 and 7 fall back to OK alone. The
        // list keeps the set's order, which the default-button index counts in.
        switch (style & 0x7) {
        case vbOKCancel: buttons = {{QMessageBox::Ok, vbOK}, {QMessageBox::Cancel, vbCancel}}; break;
        case vbAbortRetryIgnore:
            buttons = {{QMessageBox::Abort, vbAbort}, {QMessageBox::Retry, vbRetry}, {QMessageBox::Ignore, vbIgnore}};
            break;
        case vbYesNoCancel:
            buttons = {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}, {QMessageBox::Cancel, vbCancel}};
            break;
        case vbYesNo: buttons = {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}}; break;
        case vbRetryCancel: buttons = {{QMessageBox::Retry, vbRetry}, {QMessageBox::Cancel, vbCancel}}; break;
        default: buttons = {{QMessageBox::Ok, vbOK}}; break;
        }
        QMessageBox::StandardButtons all;
        for (const B &b : buttons)
            all |= b.button;
        box.setStandardButtons(all);
        // vbDefaultButton3 (512) wins over vbDefaultButton2 (256). For example, vbYesNo +
        // vbDefaultButton2 = 260 gives index 1, which is No. An index past the set, such as button
        // 3 of Yes/No, leaves Qt's own default.
        const int def = (style & vbDefaultButton3) ? 2 : (style & vbDefaultButton2) ? 1 : 0;
        if (def < buttons.size())
            box.setDefaultButton(buttons[def].button);
        const AnswerKeys keys(box);
        // For standard buttons exec returns the StandardButton clicked; mapping it back through
        // buttons gives the answer number.
        const auto clicked = QMessageBox::StandardButton(box.exec());
        for (const B &b : buttons)
            if (b.button == clicked)
                return b.answer;
        // Closed by Escape or the close box: Cancel or No where offered.
        for (const B &b : buttons)
            if (b.answer == vbCancel)
                return vbCancel;
        // With no Cancel the last button answers: No for Yes/No, Ignore for Abort/Retry/Ignore, OK
        // for OK alone.
        return buttons.size() == 1 ? buttons[0].answer : buttons.last().answer;
    }
};

// For unattended runs: appends each message's text, one per line, to the log file and answers from
// a fixed list. Title and style are not logged.
class BatchMessages : public MessageSink {
public:
    BatchMessages(const QString &log, const QString &answers) : m_log(log)
    {
        // Empty items between commas are skipped, and an item that is not a number becomes 0
        // through toInt. For example, "6, 7" queues vbYes and then vbNo.
        for (const QString &a : answers.split(',', Qt::SkipEmptyParts))
            m_answers.enqueue(a.trimmed().toInt());
    }

    int show(const QString &text, int style, const QString &title) override
    {
        QFile f(m_log);
        // The file is opened afresh for each message. If it fails to open, only the log line is
        // lost; the answer is still returned.
        if (f.open(QIODevice::Append | QIODevice::Text))
            f.write((text + "\n").toUtf8());
        // Answers are used in order, one per message; once the queue is empty, each box gets its
        // default button.
        return m_answers.isEmpty() ? DefaultAnswer(style) : m_answers.dequeue();
    }

private:
    QString m_log;
    QQueue<int> m_answers;
};

WidgetMessages g_widgetMessages;
// Null means WidgetMessages. MsgBox reads this on every call, so an installed sink takes effect at
// once.
MessageSink *g_sink = nullptr;

} // namespace

int DefaultAnswer(int style)
{
    const int def = (style & vbDefaultButton3) ? 2 : (style & vbDefaultButton2) ? 1 : 0;
    // Rows are the button sets 0 to 5 by their number and columns the default index. Places past a
    // set's buttons repeat its last button, so Yes/No with vbDefaultButton3 answers No.
    static const int order[6][3] = {
        {vbOK, vbOK, vbOK},          {vbOK, vbCancel, vbCancel}, {vbAbort, vbRetry, vbIgnore},
        {vbYes, vbNo, vbCancel},     {vbYes, vbNo, vbNo},        {vbRetry, vbCancel, vbCancel},
    };
    const int kind = style & 0x7;
    // Kinds 6 and 7 use the OK-only row, like the fallback in WidgetMessages.
    return order[kind <= 5 ? kind : 0][def];
}

int MsgBox(const QString &text, int style, const QString &title)
{
    MessageSink *sink = g_sink ? g_sink : &g_widgetMessages;
    return sink->show(text, style, title);
}

// Saves the previous owner, so nested owners restore each other in reverse order.
MessageOwner::MessageOwner(QWidget *window) : m_previous(g_owner)
{
    g_owner = window;
}

MessageOwner::~MessageOwner()
{
    g_owner = m_previous;
}

// The dialog is reparented only when window differs from its current parent. Passing its own flags
// keeps its window type, which setParent with a parent alone would reset.
DialogOver::DialogOver(QWidget &dialog, QWidget *window)
    : m_dialog(dialog), m_parent(dialog.parentWidget()), m_moved(window && window != m_parent)
{
    if (m_moved)
        m_dialog.setParent(window, m_dialog.windowFlags());
}

// m_parent is a QPointer: if the first parent was destroyed in the meantime, the dialog is left
// with no parent.
DialogOver::~DialogOver()
{
    if (m_moved)
        m_dialog.setParent(m_parent, m_dialog.windowFlags());
}

MessageSink *InstallMessageSink(MessageSink *sink)
{
    MessageSink *previous = g_sink;
    g_sink = sink;
    return previous;
}

// Installs itself in the member initialiser, so it receives every MsgBox from construction on; the
// destructor puts the saved sink back.
ScriptedMessages::ScriptedMessages() : m_previous(InstallMessageSink(this)) {}

ScriptedMessages::~ScriptedMessages()
{
    InstallMessageSink(m_previous);
}

int ScriptedMessages::show(const QString &text, int style, const QString &title)
{
    shown.append({text, style, title});
    // Every message is recorded in shown. Queued answers are used in order, then each box's
    // default button.
    return answers.isEmpty() ? DefaultAnswer(style) : answers.dequeue();
}

QStringList ScriptedMessages::texts() const
{
    QStringList out;
    for (const Shown &s : shown)
        out << s.text;
    return out;
}

bool InstallBatchMessagesFromEnvironment()
{
    const QString log = qEnvironmentVariable("FORMACET_MESSAGE_LOG");
    if (log.isEmpty())
        return false;
    // Static, so it is built once and lives to the end of the program. A later call reinstalls the
    // same sink with whatever answers remain from the first reading.
    static BatchMessages batch(log, qEnvironmentVariable("FORMACET_ANSWERS"));
    InstallMessageSink(&batch);
    return true;
}

} // namespace platform
