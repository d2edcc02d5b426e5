// The run-time engine: every generated program is a copy of this program
// with its application definition appended.

#include "engine/startup/DefinitionBlock.h"
#include "platform/Files.h"
#include "platform/MsgBox.h"

#include <QApplication>
#include <QMainWindow>
#include <QTimer>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    platform::InstallBatchMessagesFromEnvironment();

    const engine::DefinitionBlock block = engine::LocateDefinition(platform::OwnProgramPath());
    switch (block.state) {
    case engine::DefinitionBlock::State::Missing:
        platform::MsgBox(QStringLiteral("This program carries no application definition. "
                                        "Create an application with the Formacet designer."),
                         platform::vbCritical);
        return 1;
    case engine::DefinitionBlock::State::Damaged:
    case engine::DefinitionBlock::State::Unreadable:
        platform::MsgBox(QStringLiteral("The application definition in this program cannot be read: %1.")
                             .arg(block.problem),
                         platform::vbCritical);
        return 2;
    case engine::DefinitionBlock::State::Present:
        break;
    }

    QMainWindow window;
    window.show();
    if (qEnvironmentVariableIntValue("FORMACET_QUIT_AFTER_START"))
        QTimer::singleShot(0, &window, &QWidget::close);
    return app.exec();
}
