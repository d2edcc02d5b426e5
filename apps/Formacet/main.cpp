// The designer.

#include "designer/shell/Form18.h"
#include "designer/shell/Startup.h"
#include "platform/Files.h"
#include "platform/MsgBox.h"

#include <QPushButton>
#include <QApplication>
#include <QMenuBar>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>

namespace {

// For unattended runs (end-to-end tests): FORMACET_CHOOSE_LANGUAGE names
// the language the chooser is answered with; FORMACET_SCREENSHOT names a
// picture file the screen is saved to once the designer is up, after which
// it ends.
void AnswerChooserFromEnvironment(designer::shell::Designer &designer)
{
    if (!qEnvironmentVariableIsSet("FORMACET_CHOOSE_LANGUAGE"))
        return;
    const QString language = qEnvironmentVariable("FORMACET_CHOOSE_LANGUAGE");
    designer.RunChooser = [language](designer::shell::Form18 &chooser) {
        QTimer::singleShot(200, &chooser, [&chooser, language] {
            for (int i = 0; i < chooser.ButtonCount(); ++i)
                if (chooser.Command1(i)->text() == language)
                    chooser.Command1(i)->click();
        });
        chooser.exec();
    };
}

void ScreenshotFromEnvironment()
{
    if (!qEnvironmentVariableIsSet("FORMACET_SCREENSHOT"))
        return;
    QTimer::singleShot(1500, [] {
        QGuiApplication::primaryScreen()->grabWindow(0).save(qEnvironmentVariable("FORMACET_SCREENSHOT"));
        QCoreApplication::exit(0);
    });
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Formacet"));
    platform::InstallBatchMessagesFromEnvironment();

    designer::shell::ShellFolders folders;
    folders.Program = QCoreApplication::applicationDirPath();
    folders.Data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    folders.Temp = platform::PrivateTempFolder();
    // The design to open: the arguments as one text.
    const QString commandLine = QCoreApplication::arguments().mid(1).join(QLatin1Char(' '));

    designer::shell::Designer designer(folders, commandLine);
    AnswerChooserFromEnvironment(designer);
    if (!designer.Form_Load())
        return 1;
    designer.MainWindow().show();
    designer.MainWindow().activateWindow();
    ScreenshotFromEnvironment();
    if (qEnvironmentVariableIntValue("FORMACET_QUIT_AFTER_START"))
        QTimer::singleShot(0, &app, [] { QCoreApplication::exit(0); });
    return app.exec();
}
