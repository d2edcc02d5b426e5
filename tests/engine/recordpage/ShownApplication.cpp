/*
 * Opens a generated application through the startup fixture, then shows and activates its main
 * window. Keys then go to whichever control holds the focus, so input takes the same path as on a
 * screen.
 */
#include "tests/engine/recordpage/ShownApplication.h"

#include "engine/recordpage/Form2.h"

namespace recordpagetest {

std::unique_ptr<engine::Engine> ShownApplication::open(const definition::AppDefinition &d, const QString &name)
{
    auto e = start(d, {}, name);
    if (!e)
        return e;
    e->show();
    engine::Form2 &w = e->window();
    w.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
    QCoreApplication::processEvents(); // the tab order is set once the events have run
    // Messages from startup are cleared only after the window is active.
    messages.shown.clear();
    return e;
}

void ShownApplication::focus(QWidget *w)
{
    w->setFocus(Qt::MouseFocusReason);
    // Running the events lets the focus change finish before the next key arrives.
    QCoreApplication::processEvents();
}

void ShownApplication::type(const QString &text)
{
    QTest::keyClicks(focused(), text);
}

void ShownApplication::key(Qt::Key k, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(focused(), k, modifiers);
}

} // namespace recordpagetest
