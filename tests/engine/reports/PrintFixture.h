#pragma once

#include "engine/recordpage/Form2.h"
#include "engine/reports/OutputCommands.h"
#include "engine/startup/Engine.h"
#include "platform/PrintSurface.h"
#include "platform/Shell.h"
#include "tests/engine/startup/StartupFixture.h"

#include <QDialog>

#include <functional>
#include <memory>

namespace reportstest {

// The sample application started in this process and shown, with its
// output commands drawing on a recording surface; documents and links are
// recorded, never opened.
class SampleOutput : public startuptest::StartupTest {
protected:
    std::unique_ptr<engine::Engine> open(const definition::AppDefinition &d = samples::SampleDefinition());
    // Record n is named "Name n"; records are appended until the data set
    // holds count, and the last one stays shown.
    static void fillTo(engine::Engine &e, int count);
    static void show(engine::Engine &e, int record);
    // What each record printed in the Name box, in order.
    QStringList printedNames() const;

    platform::RecordingSurface printer;
    platform::ShellRecorder shell;
    std::unique_ptr<reports::OutputCommands> output;
};

// Runs what once the dialog is shown and waits for its answer, however
// long showing it takes.
void WhenShown(QDialog &dialog, std::function<void()> what);

// The sample's Field Boxes by index.
enum SampleField { Name = 1, Street, City, Birthday, Amount, Twice };

} // namespace reportstest
