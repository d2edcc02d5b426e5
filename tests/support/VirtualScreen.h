#pragma once

#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace testsupport {

// A virtual X screen (Xvfb) for the tests that run our programs as a user
// does, with a window manager when asked; xdotool reaches its windows.
// Whatever it started ends with it.
class VirtualScreen {
public:
    VirtualScreen() = default;
    VirtualScreen(const VirtualScreen &) = delete;
    VirtualScreen &operator=(const VirtualScreen &) = delete;
    ~VirtualScreen();

    // The server on a display it picks itself; true once it answers and the
    // display is checked to be its own.
    bool Start(const QString &server = QStringLiteral("Xvfb"));
    // A window manager on the screen (openbox, as on a desktop): true once
    // it answers for the desktop.
    bool StartWindowManager(const QString &manager = QStringLiteral("openbox"));
    // Why the last Start or StartWindowManager failed.
    QString Failure() const { return m_failure; }

    // The system's environment for a program shown on this screen.
    QProcessEnvironment Environment() const;
    // xdotool with these arguments; its standard output.
    QString Tool(const QStringList &args) const;
    // A click at a point of the screen, or of a window in its own
    // coordinates when a window is named.
    void Click(QPoint at, int button = 1, const QString &window = {}) const;
    // What a window shows (the whole screen when none is named), in the X
    // window dump format; empty when it could not be taken.
    QByteArray Dump(const QString &window = {}) const;
    // The same as a picture; a null one when it could not be taken.
    QImage Grab(const QString &window = {}) const;

private:
    QString m_display, m_failure;
    QProcess m_server, m_manager;
};

// A screenshot in the X window dump format read as a picture.
QImage ReadWindowDump(const QByteArray &bytes);

} // namespace testsupport
