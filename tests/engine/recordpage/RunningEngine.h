#pragma once

#include "definition/AppDefinition.h"
#include "engine/startup/Engine.h"
#include "platform/MsgBox.h"
#include "platform/Shell.h"
#include "tests/support/TestSupport.h"

#include <QPoint>

#include <gtest/gtest.h>

#include <memory>

class QWidget;

namespace recordpagetest {

// Engines started in this process from generated programs written into a
// folder of the test's own, which is also the current folder; every message
// is recorded and answered by its default button, every shell open recorded.
class RunningEngineTest : public ::testing::Test {
protected:
    RunningEngineTest();
    ~RunningEngineTest() override;

    // Writes the program and starts it; nothing when start-up ended.
    std::unique_ptr<engine::Engine> start(const definition::AppDefinition &d);
    // Starts it and shows its window, as the program does.
    std::unique_ptr<engine::Engine> startShown(const definition::AppDefinition &d);
    QString path(const QString &name) const { return dir.file(name); }

    testsupport::TempDir dir;
    platform::ScriptedMessages messages;
    platform::ShellRecorder shell;

private:
    QString m_previousFolder;
};

// A one-pixel GIF picture file.
QByteArray TinyGif();

// Mouse events sent straight to a widget; positions in its pixels.
void Press(QWidget *w, QPoint pos, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers mods = {});
void Move(QWidget *w, QPoint pos, Qt::MouseButtons buttons = Qt::LeftButton);
void Release(QWidget *w, QPoint pos, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers mods = {});
void DoubleClick(QWidget *w, QPoint pos);

} // namespace recordpagetest
