#include "tests/engine/recordpage/RunningEngine.h"

#include "engine/recordpage/Form2.h"
#include "platform/Files.h"
#include "tests/samples/SampleApplication.h"

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QTest>

namespace recordpagetest {

namespace {

const QByteArray &EngineImage()
{
    static const QByteArray image = platform::ReadFileWhole(QStringLiteral(ENGINE_PROGRAM));
    return image;
}

void Send(QWidget *w, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons,
          Qt::KeyboardModifiers mods)
{
    QMouseEvent e(type, QPointF(pos), w->mapToGlobal(QPointF(pos)), button, buttons, mods);
    QApplication::sendEvent(w, &e);
}

} // namespace

RunningEngineTest::RunningEngineTest() : m_previousFolder(QDir::currentPath())
{
    QDir::setCurrent(dir.path());
}

RunningEngineTest::~RunningEngineTest()
{
    QDir::setCurrent(m_previousFolder);
}

std::unique_ptr<engine::Engine> RunningEngineTest::start(const definition::AppDefinition &d)
{
    const QString program = dir.file(QStringLiteral("App.exe"));
    EXPECT_TRUE(samples::WriteGeneratedProgram(program, EngineImage(), d));
    return engine::Engine::Start(program, {});
}

std::unique_ptr<engine::Engine> RunningEngineTest::startShown(const definition::AppDefinition &d)
{
    auto e = start(d);
    if (e) {
        e->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&e->window()));
    }
    return e;
}

QByteArray TinyGif()
{
    static const unsigned char gif[] = {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01, 0x00, 0x80, 0x00,
                                        0x00, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x2C, 0x00, 0x00, 0x00, 0x00,
                                        0x01, 0x00, 0x01, 0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3B};
    return QByteArray(reinterpret_cast<const char *>(gif), sizeof gif);
}

void Press(QWidget *w, QPoint pos, Qt::MouseButton button, Qt::KeyboardModifiers mods)
{
    Send(w, QEvent::MouseButtonPress, pos, button, button, mods);
}

void Move(QWidget *w, QPoint pos, Qt::MouseButtons buttons)
{
    Send(w, QEvent::MouseMove, pos, Qt::NoButton, buttons, {});
}

void Release(QWidget *w, QPoint pos, Qt::MouseButton button, Qt::KeyboardModifiers mods)
{
    Send(w, QEvent::MouseButtonRelease, pos, button, Qt::NoButton, mods);
}

void DoubleClick(QWidget *w, QPoint pos)
{
    Press(w, pos);
    Release(w, pos);
    Send(w, QEvent::MouseButtonDblClick, pos, Qt::LeftButton, Qt::LeftButton, {});
    Release(w, pos);
}

} // namespace recordpagetest
