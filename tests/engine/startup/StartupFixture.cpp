/*
 * Implements the StartupTest fixture: each test makes its temporary folder the current folder and
 * restores the previous one on destruction. Programs are written by joining the built engine's
 * image with a definition, and start then runs Engine::Start on that file with the given command
 * line.
 */
#include "tests/engine/startup/StartupFixture.h"

#include "platform/Files.h"

namespace startuptest {

const QByteArray &EngineImage()
{
    // A function-local static reads the engine file once and shares the bytes with every later
    // test.
    static const QByteArray image = platform::ReadFileWhole(QStringLiteral(ENGINE_PROGRAM));
    return image;
}

StartupTest::StartupTest() : m_previousFolder(QDir::currentPath())
{
    QDir::setCurrent(dir.path());
}

StartupTest::~StartupTest()
{
    QDir::setCurrent(m_previousFolder);
}

QString StartupTest::writeProgram(const definition::AppDefinition &d, const QString &name)
{
    const QString program = dir.file(name);
    // EXPECT rather than ASSERT lets the path be returned even when writing fails, so the failure
    // shows up again at start.
    EXPECT_TRUE(samples::WriteGeneratedProgram(program, EngineImage(), d));
    return program;
}

std::unique_ptr<engine::Engine> StartupTest::start(const definition::AppDefinition &d, const QString &commandLine,
                                                   const QString &name)
{
    return engine::Engine::Start(writeProgram(d, name), commandLine);
}

} // namespace startuptest
