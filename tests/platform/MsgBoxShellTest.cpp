#include "platform/MsgBox.h"
#include "platform/Shell.h"
#include "tests/support/TestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QApplication>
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
