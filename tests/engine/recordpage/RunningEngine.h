#pragma once

#include "definition/AppDefinition.h"
#include "engine/recordpage/Form2.h"
#include "engine/startup/Engine.h"
#include "platform/MsgBox.h"
#include "platform/Shell.h"
#include "tests/support/TestSupport.h"

#include <QPoint>

#include <gtest/gtest.h>

#include <memory>

class QWidget;

namespace recordpagetest {

// Engines started in this process from generated programs, in a folder of
// their own that is also the current folder. Message boxes are recorded
// and answered by their default buttons; programs and documents are
// recorded, never started.
class RunningEngine : public ::testing::Test {
protected:
    RunningEngine();
    ~RunningEngine() override;

    // The definition every test starts from: MinimalDefinition with the
    // help bar on (help texts go to the help bar).
    static definition::AppDefinition Definition();
    // Starts the program made from d and shows its window; the question
    // that creates the data set has been answered and forgotten.
    std::unique_ptr<engine::Engine> start(const definition::AppDefinition &d);
    QString path(const QString &name) const { return dir.file(name); }

    testsupport::TempDir dir;
    platform::ScriptedMessages messages;
    platform::ShellRecorder shell;

private:
    QString m_previousFolder;
};

// The pointer moving over widget, delivered as the window system would.
void MoveOver(QWidget *widget, QPoint at = QPoint(2, 2));

// Mouse events sent straight to a widget; positions in its pixels.
void Press(QWidget *w, QPoint pos, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers mods = {});
void Move(QWidget *w, QPoint pos, Qt::MouseButtons buttons = Qt::LeftButton);
void Release(QWidget *w, QPoint pos, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers mods = {});
void DoubleClick(QWidget *w, QPoint pos);

// The window system activating window again, as it does when a dialog or
// message box over it closes: the activation arrives with the next events.
void ActivateLater(QWidget *window);

// Recorded messages as on a screen: each box, once closed, gives the
// activation back to window.
class ReactivatingMessages : public platform::ScriptedMessages {
public:
    explicit ReactivatingMessages(QWidget *window) : m_window(window) {}
    int show(const QString &text, int style, const QString &title) override;

private:
    QWidget *m_window;
};

// A one-pixel GIF picture file.
QByteArray TinyGif();

// Objects for the definitions of the tests.
definition::Button ScriptButton(int left, const QString &script, const QString &tag = {});
definition::Label ActionLabel(float left, const QString &caption, const QString &tag, qint32 foreColor = 0);
definition::MemoBox Memo(float top, const QString &tag, int tabOrder);
definition::FieldBox TextField(float top, const QString &tag, int tabOrder, int type = 0);
definition::ComboBox TextCombo(float top, const QString &tag, int tabOrder);
definition::CheckBox Check(float top, const QString &tag, int tabOrder, int checkDefault = 0);

} // namespace recordpagetest
