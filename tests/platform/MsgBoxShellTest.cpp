#include "platform/MsgBox.h"
#include "platform/Shell.h"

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
