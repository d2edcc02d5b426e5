// The designer.

#include "platform/MsgBox.h"

#include <QApplication>
#include <QMainWindow>
#include <QTimer>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Formacet"));
    platform::InstallBatchMessagesFromEnvironment();

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Formacet"));
    window.show();
    if (qEnvironmentVariableIntValue("FORMACET_QUIT_AFTER_START"))
        QTimer::singleShot(0, &window, &QWidget::close);
    return app.exec();
}
