/*
 * Record-page test support: each test gets a fresh folder that is current while the fixture lives,
 * writes a program built from the engine image and a definition into it, starts that program in
 * this process and waits for its window to be exposed. Free helpers send mouse events straight to
 * widgets and post a late window activation. They also build definition controls with fixed fonts,
 * sizes and positions, so a test sets only the values it checks.
 */
#include "tests/engine/recordpage/RunningEngine.h"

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
    // The engine file is read on the first call only, and that one copy is reused by every start
    // in the process.
    static const QByteArray image = platform::ReadFileWhole(QStringLiteral(ENGINE_PROGRAM));
    return image;
}

void Send(QWidget *w, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons,
          Qt::KeyboardModifiers mods)
{
    // The global position is derived from the local one, so handlers that read either get matching
    // points; sendEvent delivers at once, so the widget has handled the event when Send returns.
    QMouseEvent e(type, QPointF(pos), w->mapToGlobal(QPointF(pos)), button, buttons, mods);
    QApplication::sendEvent(w, &e);
}

} // namespace

// The old folder is saved before the body switches away from it; dir is declared before
// m_previousFolder and so is already built when the body runs.
RunningEngine::RunningEngine() : m_previousFolder(QDir::currentPath())
{
    QDir::setCurrent(dir.path());
}

RunningEngine::~RunningEngine()
{
    // The destructor body runs before dir is destroyed, so the current folder has already left dir
    // by then.
    QDir::setCurrent(m_previousFolder);
}

definition::AppDefinition RunningEngine::Definition()
{
    definition::AppDefinition d = samples::MinimalDefinition();
    d.Header.HelpBarOn = true;
    return d;
}

std::unique_ptr<engine::Engine> RunningEngine::start(const definition::AppDefinition &d)
{
    const QString program = path(QStringLiteral("App.exe"));
    // A failed write is only recorded as a failure, and the test still goes on to Engine::Start.
    EXPECT_TRUE(samples::WriteGeneratedProgram(program, EngineImage(), d));
    auto e = engine::Engine::Start(program, {});
    // A null engine is returned unshown; the caller must check it.
    if (!e)
        return e;
    e->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&e->window()));
    // Messages shown while starting are dropped, so a test sees only the boxes its own actions
    // raise.
    messages.shown.clear();
    return e;
}

void MoveOver(QWidget *widget, QPoint at)
{
    QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

void Press(QWidget *w, QPoint pos, Qt::MouseButton button, Qt::KeyboardModifiers mods)
{
    // The buttons state includes the pressed button, as it does during a real press.
    Send(w, QEvent::MouseButtonPress, pos, button, button, mods);
}

void Move(QWidget *w, QPoint pos, Qt::MouseButtons buttons)
{
    Send(w, QEvent::MouseMove, pos, Qt::NoButton, buttons, {});
}

void Release(QWidget *w, QPoint pos, Qt::MouseButton button, Qt::KeyboardModifiers mods)
{
    // After a release the buttons state is empty.
    Send(w, QEvent::MouseButtonRelease, pos, button, Qt::NoButton, mods);
}

void DoubleClick(QWidget *w, QPoint pos)
{
    Press(w, pos);
    Release(w, pos);
    // The order matches a real double click: press, release, then a double-click event in place of
    // the second press, then a release.
    Send(w, QEvent::MouseButtonDblClick, pos, Qt::LeftButton, Qt::LeftButton, {});
    Release(w, pos);
}

void ActivateLater(QWidget *window)
{
    window->activateWindow();
    // The posted event is queued, so the activation reaches the window only when the event loop
    // next runs, not during this call.
    QCoreApplication::postEvent(window, new QEvent(QEvent::ActivationChange));
}

int ReactivatingMessages::show(const QString &text, int style, const QString &title)
{
    // The activation is posted before the scripted answer, so it arrives once control returns to
    // the event loop, after the box has closed.
    ActivateLater(m_window);
    return ScriptedMessages::show(text, style, title);
}

QByteArray TinyGif()
{
    static const unsigned char gif[] = {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01, 0x00, 0x80, 0x00,
                                        0x00, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x2C, 0x00, 0x00, 0x00, 0x00,
                                        0x01, 0x00, 0x01, 0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3B};
    return QByteArray(reinterpret_cast<const char *>(gif), sizeof gif);
}

// Only Left varies, so several buttons in one test sit side by side on the same row.
definition::Button ScriptButton(int left, const QString &script, const QString &tag)
{
    definition::Button b;
    b.Caption = QStringLiteral("Run");
    b.FontName = QStringLiteral("Arial");
    b.FontSize = 9;
    b.Left = float(left);
    b.Top = 2400;
    b.Width = 600;
    b.Height = 360;
    b.BackColor = qint32(0x8000000Fu);
    b.ButtonScript = script;
    b.Tag = tag;
    return b;
}

definition::Label ActionLabel(float left, const QString &caption, const QString &tag, qint32 foreColor)
{
    definition::Label l;
    l.FontName = QStringLiteral("Arial");
    l.FontSize = 9;
    l.Left = left;
    l.Top = 2000;
    l.Caption = caption;
    l.Tag = tag;
    l.ForeColor = foreColor;
    // Help text is derived from the caption, so "Save" gets "Save help" and a test can tell whose
    // help reached the help bar.
    l.HelpText = caption + QStringLiteral(" help");
    return l;
}

definition::MemoBox Memo(float top, const QString &tag, int tabOrder)
{
    definition::MemoBox m;
    m.Top = top;
    m.Left = 3600;
    m.Width = 2000;
    m.Height = 600;
    m.FontName = QStringLiteral("Arial");
    m.FontSize = 9;
    m.BackColor = 0xFFFFFF;
    m.MaxLength = 200;
    m.Tag = tag;
    m.TabOrder = qint16(tabOrder);
    // As with labels, the help text comes from the tag, so tag "notes" gets "notes help".
    m.HelpText = tag + QStringLiteral(" help");
    return m;
}

definition::FieldBox TextField(float top, const QString &tag, int tabOrder, int type)
{
    definition::FieldBox f;
    f.Top = top;
    f.Left = 300;
    f.Width = 2000;
    f.Height = 315;
    f.FontName = QStringLiteral("Arial");
    f.FontSize = 9;
    f.BackColor = 0xFFFFFF;
    f.MaxLength = 40;
    f.Tag = tag;
    f.TabOrder = qint16(tabOrder);
    f.FieldType = quint8(type);
    return f;
}

definition::ComboBox TextCombo(float top, const QString &tag, int tabOrder)
{
    definition::ComboBox c;
    c.Top = top;
    c.Left = 300;
    c.Width = 2000;
    c.FontName = QStringLiteral("Arial");
    c.FontSize = 9;
    c.BackColor = 0xFFFFFF;
    c.MaxLength = 30;
    c.Tag = tag;
    c.TabOrder = qint16(tabOrder);
    // Two fixed items, "one" and "two", give each combo box a list to choose from.
    c.Items = {QStringLiteral("one"), QStringLiteral("two")};
    return c;
}

definition::CheckBox Check(float top, const QString &tag, int tabOrder, int checkDefault)
{
    definition::CheckBox c;
    c.Top = top;
    c.Left = 2600;
    c.Tag = tag;
    c.TabOrder = tabOrder;
    c.CheckDefault = quint8(checkDefault);
    c.Appearance = 1;
    return c;
}

} // namespace recordpagetest
