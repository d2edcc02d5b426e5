#pragma once

#include "definition/AppDefinition.h"
#include "engine/recordpage/Form2.h"
#include "engine/startup/Engine.h"
#include "platform/MsgBox.h"
#include "tests/samples/SampleApplication.h"
#include "tests/support/TestSupport.h"

#include <QDir>

#include <gtest/gtest.h>

#include <memory>

namespace startuptest {

// The built engine, whose copies the tests' generated programs are.
const QByteArray &EngineImage();

// Starts generated programs in a folder of their own, which is also the
// current folder (where a data file without a folder is made), with every
// message box recorded and answered by its default button.
class StartupTest : public ::testing::Test {
protected:
    StartupTest();
    ~StartupTest() override;

    QString writeProgram(const definition::AppDefinition &d, const QString &name = QStringLiteral("App.exe"));
    // Writes the program and starts it; nothing when start-up ended.
    std::unique_ptr<engine::Engine> start(const definition::AppDefinition &d, const QString &commandLine = {},
                                          const QString &name = QStringLiteral("App.exe"));
    QString path(const QString &name) const { return dir.file(name); }

    testsupport::TempDir dir;
    platform::ScriptedMessages messages;

private:
    QString m_previousFolder;
};

// Shortcuts into a started engine.
inline engine::Form2 &Window(engine::Engine &e)
{
    return e.window();
}

} // namespace startuptest
