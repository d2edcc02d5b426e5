/*
 * Shared fixture for shell tests: it starts a Designer from three empty temporary folders, with
 * only an English language file whose text k reads "E"k, and answers the language chooser by
 * clicking its first button. The accessors reach the design, the state, the main window and the
 * canvas through the started designer.
 */
#pragma once

#include "ShellFixtures.h"

#include "designer/shell/Form18.h"
#include "designer/shell/Startup.h"
#include "platform/MsgBox.h"

#include "tests/support/TestSupport.h"

#include <QAction>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

namespace shelltest {

// A designer started in English from empty folders, its messages recorded.
struct StartedDesigner {
    // These members are declared before designer, so the folders and the message recorder exist
    // before it is made and outlive its destruction.
    testsupport::TempDir program, data, temp;
    platform::ScriptedMessages messages;
    std::unique_ptr<designer::shell::Designer> designer;

    StartedDesigner()
    {
        WriteLanguage(program.path(), QStringLiteral("English.txt"), LanguageBytes(QStringLiteral("E")));
        designer = std::make_unique<designer::shell::Designer>(
            designer::shell::ShellFolders{program.path(), data.path() + QStringLiteral("/Formacet"), temp.path()},
            QString());
        designer->RunChooser = [](designer::shell::Form18 &chooser) { chooser.Command1(0)->click(); };
        EXPECT_TRUE(designer->Form_Load());
    }
    designer::shell::ShellContext &context() { return designer->Context(); }
    designer::Design &design() { return context().design; }
    designer::DesignerState &state() { return context().state; }
    designer::shell::Form1 &form1() { return designer->MainWindow(); }
    designer::Form2 &canvas() { return *designer->Canvas(); }
    void Trigger(const char *action) { form1().Action(QString::fromLatin1(action))->trigger(); }
};

} // namespace shelltest
