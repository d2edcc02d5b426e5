#pragma once

#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QRect>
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
    // Where a window stands on the screen, its inside without the frame the
    // window manager drew around it; an empty rectangle when it is gone.
    QRect Place(const QString &window) const;
    // What the screen shows, read from the server as the screen holds it:
    // the whole screen, or the part where a named window stands, with
    // whatever covers it; a null picture when it could not be read. (Not
    // through xwd: under a window manager it gives dialogs and menus back
    // black that the screen shows drawn.)
    QImage Grab(const QString &window = {}) const;

private:
    QString m_display, m_failure;
    QProcess m_server, m_manager;
};

} // namespace testsupport
