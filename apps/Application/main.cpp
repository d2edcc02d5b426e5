// The run-time engine: every generated program is a copy of this program
// with its application definition appended.

#include "engine/recordpage/Form2.h"
#include "engine/startup/Engine.h"
#include "engine/startup/EngineApplication.h"
#include "platform/Files.h"
#include "platform/MsgBox.h"
#include "platform/TermSignals.h"

#include <QTimer>

int main(int argc, char *argv[])
{
    engine::EngineApplication app(argc, argv);
    platform::InstallBatchMessagesFromEnvironment();

    // The arguments after the program name, joined by single spaces, form the command line the
    // engine starts with.
    const QString commandLine = QCoreApplication::arguments().mid(1).join(u' ');
    // Start is given this program's own file; when it returns no engine, the process ends with
    // status 1 before any window shows.
    std::unique_ptr<engine::Engine> application = engine::Engine::Start(platform::OwnProgramPath(), commandLine);
    if (!application)
        return 1;

    engine::Form2 &window = application->window();
    // When the window ends the program, the event loop stops with status 0, which app.exec then
    // returns.
    window.EndProgram = [] { QCoreApplication::exit(0); };
    platform::CloseOnTerminationSignals(&window);
    application->show();
    if (qEnvironmentVariableIntValue("FORMACET_QUIT_AFTER_START"))
        QTimer::singleShot(0, &window, &QWidget::close);
    return app.exec();
}
