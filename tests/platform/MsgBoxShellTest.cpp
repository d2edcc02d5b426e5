#include "platform/AnswerKeys.h"
#include "platform/MsgBox.h"
#include "platform/Shell.h"
#include "tests/support/TestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

using namespace platform;

TEST(MsgBox, ScriptedAnswersAndRecordedTexts)
{
    ScriptedMessages messages;
    messages.answers << vbNo;
    EXPECT_EQ(MsgBox("Create the file?", vbYesNo | vbQuestion, "App"), vbNo);
    EXPECT_EQ(MsgBox("Again?", vbYesNo | vbDefaultButton2), vbNo) << "empty queue gives the default button";
    EXPECT_EQ(MsgBox("Done"), vbOK);
    ASSERT_EQ(messages.shown.size(), 3);
    EXPECT_EQ(messages.shown[0].title, "App");
    EXPECT_EQ(messages.texts(), QStringList({"Create the file?", "Again?", "Done"}));
}

TEST(MsgBox, DefaultAnswerPerStyle)
{
    EXPECT_EQ(DefaultAnswer(vbOKOnly), vbOK);
    EXPECT_EQ(DefaultAnswer(vbYesNoCancel | vbDefaultButton3), vbCancel);
    EXPECT_EQ(DefaultAnswer(vbRetryCancel | vbDefaultButton2), vbCancel);
    EXPECT_EQ(DefaultAnswer(vbYesNo | vbExclamation), vbYes);
}

TEST(MsgBox, NestedDoublesRestoreTheOuterOne)
{
    ScriptedMessages outer;
    {
        ScriptedMessages inner;
        MsgBox("inner");
        EXPECT_EQ(inner.shown.size(), 1);
    }
    MsgBox("outer");
    EXPECT_EQ(outer.texts(), QStringList({"outer"}));
}

TEST(Shell, RecorderSeesOpensAndStarts)
{
    ShellRecorder shell;
    EXPECT_TRUE(ShellOpen("https://example.org/"));
    EXPECT_TRUE(StartProgram("/usr/bin/other", {"a b", "-paste"}));
    shell.exitStatus = 3;
    EXPECT_EQ(RunAndWait("/opt/iscc", {"x.iss"}, "/tmp"), 3);
    EXPECT_EQ(shell.opened, QStringList({"https://example.org/"}));
    ASSERT_EQ(shell.started.size(), 2);
    EXPECT_EQ(shell.started[0].args, QStringList({"a b", "-paste"})) << "arguments stay whole";
    EXPECT_TRUE(shell.started[1].waited);
}

TEST(Shell, RealRunAndWaitReturnsTheExitStatus)
{
    EXPECT_EQ(RunAndWait("/bin/sh", {"-c", "exit 4"}), 4);
    EXPECT_EQ(RunAndWait("/nonexistent/program"), -1);
}

// The desktop's opener as the system has it: one that finds no program
// for the document ends with a failure status, and the user hears of it.
TEST(Shell, ADocumentNoProgramOpensIsToldOfAndOneThatOpensIsNot)
{
    QTemporaryDir bin;
    ASSERT_TRUE(bin.isValid());
    const QString opener = bin.filePath("xdg-open");
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", bin.path().toLocal8Bit() + ':' + path);
    ScriptedMessages messages;
    struct Case { const char *script; bool opens; };
    for (const Case c : {Case{"#!/bin/sh\nexit 3\n", false}, Case{"#!/bin/sh\nexit 0\n", true},
                         Case{"#!/bin/sh\nsleep 5\n", true}}) {
        QFile file(opener);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.script);
        file.close();
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        messages.shown.clear();
        EXPECT_EQ(OpenOrTell("https://example.org/a b"), c.opens) << c.script;
        EXPECT_EQ(messages.texts(), c.opens ? QStringList{}
                                            : QStringList{"No program on this system opens https://example.org/a b."})
            << c.script;
    }
    qputenv("PATH", path);
}

// A box belongs to the window it speaks over, so the window manager keeps
// it above that window.
TEST(MsgBox, ABoxIsOwnedByTheActiveWindow)
{
    QWidget window;
    QPalette dark = window.palette();
    dark.setColor(QPalette::Window, Qt::black);
    dark.setColor(QPalette::WindowText, Qt::black);
    window.setPalette(dark);
    window.setFont(QFont("Courier New", 30));
    window.show();
    testsupport::Activate(&window);
    QWidget *owner = nullptr;
    QPalette boxColours;
    QFont boxFont;
    QTimer::singleShot(0, [&] {
        QWidget *box = QApplication::activeModalWidget();
        if (!box)
            return;
        owner = box->parentWidget();
        boxColours = box->palette();
        boxFont = box->font();
        box->close();
    });
    MessageSink *unscripted = InstallMessageSink(nullptr); // the real box
    MsgBox("Saved.");
    InstallMessageSink(unscripted);
    EXPECT_EQ(owner, &window);
    EXPECT_EQ(boxColours.color(QPalette::Window), QApplication::palette().color(QPalette::Window))
        << "the box is not dressed in its owner's colours";
    EXPECT_EQ(boxColours.color(QPalette::WindowText), QApplication::palette().color(QPalette::WindowText));
    EXPECT_EQ(boxFont, QApplication::font());
}

namespace {

// One key event as the window system delivers it: to the dialog's window,
// at a moment of its own clock.
struct Stroke {
    bool press;
    int time;
    bool repeat = false;
};

void Send(QWidget &dialog, Qt::Key key, const Stroke &s)
{
    const QString text = key == Qt::Key_Space ? QStringLiteral(" ") : key == Qt::Key_Return ? QStringLiteral("\r") : QString();
    QKeyEvent event(s.press ? QEvent::KeyPress : QEvent::KeyRelease, key, Qt::NoModifier, text, s.repeat);
    event.setTimestamp(quint64(s.time));
    QCoreApplication::sendEvent(dialog.windowHandle(), &event);
}

} // namespace

// A dialog answers only keys pressed while it is drawn: not the key that
// raised it, held on (its repeats come as a release and a press at the
// same moment, marked as repeats or not), nor marked repeats.
TEST(AnswerKeys, OnlyKeysPressedWhileTheDialogIsDrawnPressItsButton)
{
    const struct {
        const char *name;
        Qt::Key key;
        std::vector<Stroke> beforeDrawn, afterDrawn;
        int clicks;
    } cases[] = {
        {"a press and its release", Qt::Key_Space, {}, {{true, 100}, {false, 150}}, 1},
        {"Enter", Qt::Key_Return, {}, {{true, 100}, {false, 150}}, 1},
        {"a key held from before", Qt::Key_Space, {{true, 100}},
         {{false, 760}, {true, 760}, {false, 800}, {true, 800}, {false, 840}}, 0},
        {"Enter held from before", Qt::Key_Return, {{true, 100}}, {{false, 760}, {true, 760}, {false, 800}}, 0},
        {"marked repeats of Enter", Qt::Key_Return, {}, {{true, 100, true}, {false, 140, true}}, 0},
        {"a new press after a held key", Qt::Key_Space, {{true, 100}},
         {{false, 760}, {true, 760}, {false, 800}, {true, 900}, {false, 950}}, 1},
    };
    for (const auto &c : cases) {
        QDialog dialog;
        auto *button = new QPushButton(QStringLiteral("OK"), &dialog);
        int clicks = 0;
        QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
        dialog.winId();
        AnswerKeys keys(dialog);
        button->setFocus();
        for (const Stroke &s : c.beforeDrawn)
            Send(dialog, c.key, s);
        dialog.show();
        testsupport::Activate(&dialog);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog)) << c.name;
        QCoreApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), button) << c.name;
        for (const Stroke &s : c.afterDrawn)
            Send(dialog, c.key, s);
        // Enter presses its button as a click that shows: the button stays
        // down until the click, whenever the timer behind it gets its turn.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !button->isDown(); }, 10000)) << c.name;
        EXPECT_EQ(clicks, c.clicks) << c.name;
    }
}

// The message box keeps back a held key: the key whose handler raised it
// repeats while the box is up, and the box stays until a key pressed at it
// answers it.
TEST(AnswerKeys, AMessageBoxOutlastsTheRepeatsOfTheKeyThatRaisedIt)
{
    QWidget window;
    window.show();
    testsupport::Activate(&window);
    bool upAfterRepeats = false;
    QTimer::singleShot(0, [&] {
        QWidget *box = QApplication::activeModalWidget();
        if (!box || !QTest::qWaitForWindowExposed(box))
            return;
        QCoreApplication::processEvents();
        for (const Stroke &s : {Stroke{false, 760}, Stroke{true, 760}, Stroke{false, 800}, Stroke{true, 800},
                                Stroke{false, 840}})
            Send(*box, Qt::Key_Space, s);
        QCoreApplication::processEvents();
        upAfterRepeats = box->isVisible();
        Send(*box, Qt::Key_Space, {true, 900});
        Send(*box, Qt::Key_Space, {false, 950});
    });
    MessageSink *unscripted = InstallMessageSink(nullptr); // the real box
    const int answer = MsgBox("Record 1 is being edited by another user.", vbOKCancel);
    InstallMessageSink(unscripted);
    EXPECT_TRUE(upAfterRepeats);
    EXPECT_EQ(answer, vbOK) << "the key pressed at the box presses its default button";
}
