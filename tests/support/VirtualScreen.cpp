#include "tests/support/VirtualScreen.h"

#include <QFileInfo>
#include <QThread>

namespace testsupport {

VirtualScreen::~VirtualScreen()
{
    for (QProcess *p : {&m_manager, &m_server}) {
        if (p->state() == QProcess::NotRunning)
            continue;
        p->terminate();
        if (!p->waitForFinished(5000)) {
            p->kill();
            p->waitForFinished();
        }
    }
}

bool VirtualScreen::Start(const QString &server)
{
    for (int n = 71; n < 200; ++n) {
        if (QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)))
            continue;
        m_display = QStringLiteral(":%1").arg(n);
        m_server.start(server, {m_display, QStringLiteral("-screen"), QStringLiteral("0"),
                                QStringLiteral("1280x1024x24"), QStringLiteral("-dpi"), QStringLiteral("96"),
                                QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        for (int wait = 0; wait < 100; ++wait) {
            if (QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)))
                return true;
            if (m_server.state() == QProcess::NotRunning)
                break;
            QThread::msleep(100);
        }
        m_server.kill();
        m_server.waitForFinished();
    }
    return false;
}

bool VirtualScreen::StartWindowManager(const QString &manager)
{
    m_manager.setProcessEnvironment(Environment());
    m_manager.start(manager, {});
    for (int wait = 0; wait < 100 && m_manager.state() != QProcess::NotRunning; ++wait) {
        QProcess ask;
        ask.setProcessEnvironment(Environment());
        ask.start(QStringLiteral("xdotool"), {QStringLiteral("get_desktop")});
        if (ask.waitForFinished(5000) && ask.exitStatus() == QProcess::NormalExit && ask.exitCode() == 0)
            return true;
        QThread::msleep(100);
    }
    return false;
}

QProcessEnvironment VirtualScreen::Environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.insert(QStringLiteral("DISPLAY"), m_display);
    return env;
}

QString VirtualScreen::Tool(const QStringList &args) const
{
    QProcess tool;
    tool.setProcessEnvironment(Environment());
    tool.start(QStringLiteral("xdotool"), args);
    tool.waitForFinished(10000);
    QThread::msleep(150);
    return QString::fromLocal8Bit(tool.readAllStandardOutput());
}

void VirtualScreen::Click(QPoint at, int button, const QString &window) const
{
    QStringList move{QStringLiteral("mousemove")};
    if (!window.isEmpty())
        move << QStringLiteral("--window") << window;
    Tool(move << QString::number(at.x()) << QString::number(at.y()));
    Tool({QStringLiteral("click"), QString::number(button)});
}

} // namespace testsupport
