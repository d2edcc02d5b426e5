/*
 * Checks the engine image built into the designer against the engine file from the build, then
 * runs real engine processes to see how each one starts. runProgram launches a program with no
 * display, a message log and an order to quit once started, and hands back the exit code and the
 * log text. The bare engine and copies with a broken trailing length must end with code 1 and the
 * same start message. A copy with a proper definition appended must get past the definition and
 * stop later, with code 0.
 */
#include "designer/builder/EngineImage.h"
#include "platform/Files.h"
#include "tests/samples/SampleApplication.h"
#include "tests/support/TestSupport.h"

#include <QFileInfo>
#include <QProcess>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

struct ProgramRun {
    int exitCode;
    QString messages;
};

// The process runs in the log's folder, so files the engine looks for by relative name are sought
// there. A timeout or an abnormal exit gives -1, so a hang or crash can never pass an exit-code
// check.
ProgramRun runProgram(const QString &program, const QString &messageLog)
{
    QProcess p;
    p.setWorkingDirectory(QFileInfo(messageLog).absolutePath());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("FORMACET_MESSAGE_LOG", messageLog);
    env.insert("FORMACET_QUIT_AFTER_START", "1");
    p.setProcessEnvironment(env);
    p.start(program, {});
    if (!p.waitForFinished(30000)) {
        p.kill();
        return {-1, {}};
    }
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(testsupport::ReadAll(messageLog))};
}

} // namespace

TEST(EngineImage, EmbeddedBytesAreTheBuiltEngine)
{
    const QByteArray built = platform::ReadFileWhole(BUILT_ENGINE_PATH);
    ASSERT_GT(built.size(), 0);
    EXPECT_TRUE(designer::EngineImage() == QByteArrayView(built));
}

TEST(EngineImage, BareEngineSaysItCarriesNoDefinition)
{
    testsupport::TempDir dir;
    const ProgramRun run = runProgram(BUILT_ENGINE_PATH, dir.file("messages.txt"));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.messages.contains("cannot start. Error 321")) << run.messages.toStdString();
}

TEST(EngineImage, CopyWithAppendedDefinitionStartsAndFindsIt)
{
    testsupport::TempDir dir;
    const QString program = dir.file("sample.exe");
    platform::WriteFileWhole(
        program, samples::GeneratedProgram(designer::EngineImage().toByteArray(), samples::MinimalDefinition()), true);

    const ProgramRun run = runProgram(program, dir.file("messages.txt"));
    EXPECT_EQ(run.exitCode, 0) << run.messages.toStdString();
    // Once the definition has been read, the start stops at the data file, which takes the
    // program's base name: sample.exe looks for sample.dat.
    EXPECT_TRUE(run.messages.startsWith("The data file sample.dat does not exist")) << run.messages.toStdString();

    // A damaged definition or length ends the start with a message, never a
    // crash.
    const QByteArray definition = "a definition of eleven";
    char len[4];
    // The length here is the true one, 22, so only the unreadable bytes before it can make this
    // start fail.
    qToLittleEndian<qint32>(definition.size(), len);
    const QString garbage = dir.file("garbage.exe");
    platform::WriteFileWhole(garbage, designer::EngineImage().toByteArray() + definition + QByteArray(len, 4), true);
    const ProgramRun unreadable = runProgram(garbage, dir.file("garbage.txt"));
    EXPECT_EQ(unreadable.exitCode, 1);
    EXPECT_TRUE(unreadable.messages.contains("cannot start. Error 321")) << unreadable.messages.toStdString();

    const QString damaged = dir.file("damaged.exe");
    // 1 << 30 is 1,073,741,824, far more than the file holds, so the length points to a start
    // before the file's first byte.
    qToLittleEndian<qint32>(1 << 30, len);
    platform::WriteFileWhole(damaged, designer::EngineImage().toByteArray() + definition + QByteArray(len, 4), true);
    const ProgramRun bad = runProgram(damaged, dir.file("damaged.txt"));
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_TRUE(bad.messages.contains("cannot start. Error 321")) << bad.messages.toStdString();
}
