#pragma once

#include "tests/engine/startup/StartupFixture.h"

#include <QApplication>
#include <QTest>

namespace recordpagetest {

// A generated application started in this process from its program file,
// its data set created, its main window shown and active, so that keys and
// clicks reach the record page as they reach it on a screen.
class ShownApplication : public startuptest::StartupTest {
protected:
    std::unique_ptr<engine::Engine> open(const definition::AppDefinition &d = samples::SampleDefinition(),
                                         const QString &name = QStringLiteral("App.exe"));

    // The control with the keyboard focus.
    static QWidget *focused() { return QApplication::focusWidget(); }
    // Gives a control the focus as a click would.
    static void focus(QWidget *w);
    // Keys typed into the focused control.
    static void type(const QString &text);
    static void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
};

} // namespace recordpagetest
