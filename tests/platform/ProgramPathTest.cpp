#include "platform/Files.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// A program copied into a folder reached through a link, started, replaced
// by a new file under its name, then ended: it runs its program until it
// ends, whichever of the two paths asks.
TEST(ProcessRunsProgram, FollowsTheProcessAcrossLinksAndReplacement)
{
    QTemporaryDir dir;
    const QString sleep = QStandardPaths::findExecutable(QStringLiteral("sleep"));
    ASSERT_FALSE(sleep.isEmpty());
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("real")));
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("real")), dir.filePath(QStringLiteral("linked"))));
    const QString program = dir.filePath(QStringLiteral("linked/Test"));
    ASSERT_TRUE(QFile::copy(sleep, program));

    QProcess process;
    process.start(program, {QStringLiteral("30")});
    ASSERT_TRUE(process.waitForStarted());
    const qint64 pid = process.processId();
    EXPECT_TRUE(platform::ProcessRunsProgram(pid, program));
    EXPECT_TRUE(platform::ProcessRunsProgram(pid, dir.filePath(QStringLiteral("real/Test"))));
    EXPECT_FALSE(platform::ProcessRunsProgram(pid, dir.filePath(QStringLiteral("real/Other"))));

    const QString replacement = dir.filePath(QStringLiteral("real/Test.new"));
    ASSERT_TRUE(QFile::copy(sleep, replacement));
    ASSERT_EQ(::rename(QFile::encodeName(replacement).constData(), QFile::encodeName(program).constData()), 0);
    EXPECT_TRUE(platform::ProcessRunsProgram(pid, program)) << "its file was replaced while it runs";

    process.kill();
    process.waitForFinished();
    EXPECT_FALSE(platform::ProcessRunsProgram(pid, program));
    EXPECT_FALSE(platform::ProcessRunsProgram(0, program));
}

} // namespace
