// The designer as its author runs it: the built program on a virtual
// screen with fresh folders, driven by the pointer and the keyboard, and
// looked at through screenshots, one kept for each stage.

#include "designer/designfile/DesignFile.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <QtEndian>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace designer;

namespace {

const QRgb Blue = qRgb(0, 0, 255);
const QRgb Red = qRgb(255, 0, 0);
const QRgb Green = qRgb(0, 255, 0);
const QRgb SecondPage = qRgb(255, 255, 128);

// A screenshot in the X window dump format: a big-endian header of 25
// numbers, the window name, the colour table, then the rows.
QImage ReadDump(const QByteArray &bytes)
{
    if (bytes.size() < 100)
        return {};
    auto field = [&](int k) { return qFromBigEndian<quint32>(bytes.constData() + 4 * k); };
    const quint32 headerSize = field(0), width = field(4), height = field(5), byteOrder = field(7);
    const quint32 bitsPerPixel = field(11), bytesPerLine = field(12);
    const quint32 red = field(14), green = field(15), blue = field(16), colours = field(19);
    const qint64 start = qint64(headerSize) + qint64(colours) * 12;
    // Pixels of 24 bits are packed in 3 bytes, their rows padded.
    const quint32 bytesPerPixel = bitsPerPixel / 8;
    if ((bitsPerPixel != 24 && bitsPerPixel != 32) || width == 0 || width > 10000 || height > 10000 ||
        bytesPerLine < width * bytesPerPixel || start + qint64(bytesPerLine) * height > bytes.size())
        return {};
    auto channel = [](quint32 pixel, quint32 mask) {
        if (mask == 0)
            return 0u;
        int shift = 0;
        while (!(mask & 1u)) {
            mask >>= 1;
            ++shift;
        }
        return ((pixel >> shift) & mask) * 255u / mask;
    };
    QImage image(int(width), int(height), QImage::Format_RGB32);
    for (quint32 y = 0; y < height; ++y) {
        const char *row = bytes.constData() + start + qint64(y) * bytesPerLine;
        auto *out = reinterpret_cast<QRgb *>(image.scanLine(int(y)));
        for (quint32 x = 0; x < width; ++x) {
            const uchar *at = reinterpret_cast<const uchar *>(row) + bytesPerPixel * x;
            quint32 p = 0;
            for (quint32 k = 0; k < bytesPerPixel; ++k)
                p |= quint32(at[k]) << (8 * (byteOrder == 0 ? k : bytesPerPixel - 1 - k));
            out[x] = qRgb(int(channel(p, red)), int(channel(p, green)), int(channel(p, blue)));
        }
    }
    return image;
}

// The smallest rectangle holding every pixel of the colour.
QRect Find(const QImage &image, QRgb colour)
{
    QRect found;
    for (int y = 0; y < image.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((row[x] & 0xFFFFFF) == (colour & 0xFFFFFF))
                found |= QRect(x, y, 1, 1);
    }
    return found;
}

// A virtual screen with the designer on it; everything started here ends
// with it.
class Screen {
public:
    ~Screen()
    {
        for (QProcess *p : {&m_designer, &m_manager, &m_server}) {
            if (p->state() == QProcess::NotRunning)
                continue;
            p->terminate();
            if (!p->waitForFinished(5000)) {
                p->kill();
                p->waitForFinished();
            }
        }
    }

    bool Start(const QString &server)
    {
        for (int n = 71; n < 140; ++n) {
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

    // A window manager on the screen (openbox, as on a desktop): true once
    // it answers for the desktop.
    bool StartWindowManager(const QString &manager)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), m_display);
        m_manager.setProcessEnvironment(env);
        m_manager.start(manager, {});
        for (int wait = 0; wait < 100 && m_manager.state() != QProcess::NotRunning; ++wait) {
            QProcess ask;
            ask.setProcessEnvironment(env);
            ask.start(QStringLiteral("xdotool"), {QStringLiteral("get_desktop")});
            if (ask.waitForFinished(5000) && ask.exitStatus() == QProcess::NormalExit && ask.exitCode() == 0)
                return true;
            QThread::msleep(100);
        }
        return false;
    }

    QProcessEnvironment Environment(const QString &home) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        env.insert(QStringLiteral("DISPLAY"), m_display);
        env.insert(QStringLiteral("HOME"), home);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
        env.insert(QStringLiteral("FORMACET_MESSAGE_LOG"), home + QStringLiteral("/messages.log"));
        env.insert(QStringLiteral("FORMACET_CHOOSE_LANGUAGE"), QStringLiteral("English"));
        return env;
    }

    // The designer once, to the end of its start: it writes its empty design.
    bool FirstStart(const QString &home)
    {
        QProcess once;
        QProcessEnvironment env = Environment(home);
        env.insert(QStringLiteral("FORMACET_QUIT_AFTER_START"), QStringLiteral("1"));
        once.setProcessEnvironment(env);
        once.start(QStringLiteral(FORMACET_PROGRAM), {});
        const bool ended = once.waitForFinished(60000);
        if (!ended) {
            once.kill();
            once.waitForFinished();
        }
        return ended && once.exitCode() == 0;
    }

    void Open(const QString &home, const QString &design)
    {
        m_designer.setProcessEnvironment(Environment(home));
        m_designer.start(QStringLiteral(FORMACET_PROGRAM), {design});
        m_designer.waitForStarted();
    }

    QString Tool(const QStringList &args)
    {
        QProcess tool;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), m_display);
        tool.setProcessEnvironment(env);
        tool.start(QStringLiteral("xdotool"), args);
        tool.waitForFinished(10000);
        QThread::msleep(150);
        return QString::fromLocal8Bit(tool.readAllStandardOutput());
    }

    QByteArray Dump()
    {
        QProcess dump;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), m_display);
        dump.setProcessEnvironment(env);
        dump.start(QStringLiteral("xwd"), {QStringLiteral("-root"), QStringLiteral("-silent")});
        dump.waitForFinished(20000);
        return dump.readAllStandardOutput();
    }

    // The screen once it has settled: two dumps alike in a row.
    QImage Shot(const QString &stage)
    {
        QByteArray previous = Dump();
        for (int tries = 0; tries < 20; ++tries) {
            QThread::msleep(300);
            const QByteArray now = Dump();
            if (now == previous)
                break;
            previous = now;
        }
        const QImage image = ReadDump(previous);
        const QString folder = QStringLiteral(QT_TESTCASE_BUILDDIR) + QStringLiteral("/artefacts/designer-on-screen");
        QDir().mkpath(folder);
        image.save(folder + QLatin1Char('/') + stage + QStringLiteral(".png"));
        return image;
    }

    void Drag(QPoint from, QPoint to)
    {
        Tool({QStringLiteral("mousemove"), QString::number(from.x()), QString::number(from.y())});
        Tool({QStringLiteral("mousedown"), QStringLiteral("1")});
        const QPoint mid = (from + to) / 2;
        Tool({QStringLiteral("mousemove"), QString::number(mid.x()), QString::number(mid.y())});
        Tool({QStringLiteral("mousemove"), QString::number(to.x()), QString::number(to.y())});
        Tool({QStringLiteral("mouseup"), QStringLiteral("1")});
    }

    void Click(QPoint at, int button = 1)
    {
        Tool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())});
        Tool({QStringLiteral("click"), QString::number(button)});
    }

    bool DesignerRuns() const { return m_designer.state() != QProcess::NotRunning; }

    // The first visible window whose title matches, waited for.
    QString WaitForWindow(const QString &titlePattern)
    {
        for (int wait = 0; wait < 300; ++wait) {
            const QString found = Tool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                        QStringLiteral("--name"), titlePattern})
                                      .trimmed()
                                      .section(QLatin1Char('\n'), 0, 0);
            if (!found.isEmpty())
                return found;
            QThread::msleep(200);
        }
        return {};
    }

    // A window's place and size inside its frame, as the window manager
    // gave them.
    QRect Geometry(const QString &window)
    {
        const QString geometry = Tool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window});
        auto value = [&geometry](const char *key) {
            for (const QString &line : geometry.split(QLatin1Char('\n')))
                if (line.startsWith(QLatin1String(key) + QLatin1Char('=')))
                    return line.section(QLatin1Char('='), 1).toInt();
            return 0;
        };
        return QRect(value("X"), value("Y"), value("WIDTH"), value("HEIGHT"));
    }

private:
    QString m_display;
    QProcess m_server;
    QProcess m_manager;
    QProcess m_designer;
};

// A field box without a border in one colour (the design's colours are
// blue-green-red).
void AddField(Design &d, int n, Rect place, Colour back, int page)
{
    d.nameing.ObjectCount = std::max(d.nameing.ObjectCount, n);
    FieldBox &f = d.nameing[n];
    f = FieldTemplate();
    f.Place = place;
    f.Frame.Place = Rect{place.Left - 3, place.Top - 3, place.Width + 6, place.Height + 6};
    f.Frame.BorderStyle = 0;
    f.BackColor = back;
    f.Tag = QStringLiteral("Field%1").arg(n);
    f.Tables.Page = page;
}

// The empty design the designer wrote at its first start, changed by
// edit, as the bytes of a design file; empty when it cannot be read.
QByteArray EditedDesign(const QString &emptyDesign, const std::function<void(Design &)> &edit)
{
    designfile::OpenParameters open;
    open.ProjectPath = emptyDesign;
    designfile::OpenResult read = designfile::opendata(Design(), open);
    if (!read.Opened)
        return {};
    Design d = *read.Opened;
    edit(d);
    designfile::SaveParameters save;
    save.ProjectPath = emptyDesign;
    return designfile::Savefile(d, save);
}

// The design the author works on: a blue field box and a red square on
// the first page, a green field box on the second, whose colour differs.
void TestDesign(Design &d)
{
    d.PageWidth = 420;
    d.PageHeight = 260;
    d.PageBackColor[1] = 0x80FFFF;
    AddField(d, 1, Rect{40, 40, 100, 16}, 0xFF0000, 0);
    AddField(d, 2, Rect{60, 150, 100, 16}, 0x00FF00, 1);
    d.BOXes.ObjectCount = 0;
    Square &s = d.BOXes[0];
    s = SquareTemplate();
    s.Place = Rect{220, 60, 40, 30};
    s.FillStyle = 0;
    s.FillColor = 0x0000FF;
    s.BackColor = 0x0000FF;
    s.BorderColor = 0x0000FF;
    s.Tables.Page = 0;
}

} // namespace

TEST(DesignerOnScreen, DragNudgeAreaMoveAndPageSwitch)
{
    const QString server = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (server.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("xwd")).isEmpty())
        GTEST_SKIP() << "Xvfb, xdotool or xwd is not installed";
    testsupport::TempDir home;
    Screen screen;
    ASSERT_TRUE(screen.Start(server));
    ASSERT_TRUE(screen.FirstStart(home.path()));
    const QString empty = home.path() + QStringLiteral("/data/Formacet/Default.vmf");
    const QByteArray bytes = EditedDesign(empty, TestDesign);
    ASSERT_FALSE(bytes.isEmpty());
    const QString path = home.path() + QStringLiteral("/OnScreen.vmf");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    screen.Open(home.path(), path);
    const QString window = screen.WaitForWindow(QStringLiteral("^Blank$"));
    ASSERT_FALSE(window.isEmpty()) << "the design window did not show";

    // Where the page stands: the blue field box at (40, 40) tells.
    const QImage start = screen.Shot(QStringLiteral("1-opened"));
    const QRect blue = Find(start, Blue);
    const QRect red = Find(start, Red);
    ASSERT_TRUE(blue.isValid());
    ASSERT_TRUE(red.isValid());
    const QPoint page = blue.topLeft() - QPoint(40, 40);
    EXPECT_FALSE(Find(start, Green).isValid()) << "the second page's field stays hidden";

    // A field box dragged with the mouse.
    screen.Drag(blue.center(), blue.center() + QPoint(60, 40));
    const QImage dragged = screen.Shot(QStringLiteral("2-field-dragged"));
    EXPECT_EQ(Find(dragged, Blue).topLeft(), blue.topLeft() + QPoint(60, 40));

    // The dragged field box nudged by the arrow keys: it keeps the focus.
    screen.Tool({QStringLiteral("key"), QStringLiteral("Down"), QStringLiteral("Down")});
    const QImage nudged = screen.Shot(QStringLiteral("3-field-nudged"));
    EXPECT_EQ(Find(nudged, Blue).topLeft(), blue.topLeft() + QPoint(60, 42));

    // An area drawn after the Select Area tool (the main window stands at
    // the screen's corner; the tool is the fifteenth of its tool row, 28
    // pixels apart from 4), then the group dragged from inside the frame.
    screen.Click(QPoint(407, 32));
    const QPoint blueBefore = Find(nudged, Blue).topLeft(), redBefore = Find(nudged, Red).topLeft();
    const QPoint corner = page + QPoint(10, 10);
    screen.Drag(corner, redBefore + QPoint(60, 50));
    screen.Shot(QStringLiteral("4-area-selected"));
    screen.Drag(corner + QPoint(100, 80), corner + QPoint(120, 90));
    const QImage moved = screen.Shot(QStringLiteral("5-group-moved"));
    EXPECT_EQ(Find(moved, Blue).topLeft(), blueBefore + QPoint(20, 10));
    EXPECT_EQ(Find(moved, Red).topLeft(), redBefore + QPoint(20, 10));

    // Page 2 and back by the page tabs, 72 pixels apart under the canvas's
    // toolbar strip of 40 pixels and its menu bar.
    const QPoint tab = screen.Geometry(window).topLeft() + QPoint(30, 66);
    screen.Click(tab + QPoint(72, 0));
    const QImage second = screen.Shot(QStringLiteral("6-page-two"));
    EXPECT_EQ(second.pixel(page + QPoint(150, 200)) & 0xFFFFFF, SecondPage & 0xFFFFFF);
    EXPECT_EQ(Find(second, Green).topLeft(), page + QPoint(60, 150));
    EXPECT_FALSE(Find(second, Blue).isValid());
    screen.Click(tab);
    const QImage back = screen.Shot(QStringLiteral("7-page-one"));
    EXPECT_EQ(Find(back, Blue).topLeft(), blueBefore + QPoint(20, 10));
    EXPECT_FALSE(Find(back, Green).isValid());
    EXPECT_TRUE(screen.DesignerRuns());
}

namespace {

const QRgb Magenta = qRgb(255, 0, 255);

// A design with a blue field box and a large magenta label.
void RowsDesign(Design &d)
{
    AddField(d, 1, Rect{40, 40, 100, 16}, 0xFF0000, 0);
    d.Title.ObjectCount = std::max(d.Title.ObjectCount, 6);
    Label &l = d.Title[6];
    l = LabelTemplate();
    l.Caption = QStringLiteral("WWWW");
    l.Font.Size = 20;
    l.Font.Bold = true;
    l.ForeColor = 0xFF00FF;
    l.Place = Rect{40, 120, 0, 0};
    l.Visible = true;
    l.Tables.Page = 0;
}

// The main window's rows with no window manager and under one, which frames
// the window only after the designer has measured it.
class DesignerRows : public ::testing::TestWithParam<bool> {};

} // namespace

TEST_P(DesignerRows, FieldShowsTheNameRowLabelTheStyleRow)
{
    const QString server = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    const QString manager = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    if (server.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("xwd")).isEmpty() || (GetParam() && manager.isEmpty()))
        GTEST_SKIP() << "Xvfb, xdotool, xwd or openbox is not installed";
    testsupport::TempDir home;
    Screen screen;
    ASSERT_TRUE(screen.Start(server));
    if (GetParam()) {
        ASSERT_TRUE(screen.StartWindowManager(manager));
    }
    ASSERT_TRUE(screen.FirstStart(home.path()));
    const QByteArray bytes = EditedDesign(home.path() + QStringLiteral("/data/Formacet/Default.vmf"), RowsDesign);
    ASSERT_FALSE(bytes.isEmpty());
    const QString path = home.path() + QStringLiteral("/Rows.vmf");
    testsupport::WriteAll(path, bytes);
    screen.Open(home.path(), path);
    const QString main = screen.WaitForWindow(QStringLiteral("^Formacet "));
    ASSERT_FALSE(main.isEmpty()) << "the main window did not show";
    ASSERT_FALSE(screen.WaitForWindow(QStringLiteral("^Blank$")).isEmpty()) << "the design window did not show";
    const QString stage = QLatin1String(GetParam() ? "rows-managed-" : "rows-bare-");

    // At 96 dots an inch the strip's style row ends at pixel 58 (Check3),
    // its name row at 85 (LockEnabled); the menu bar stands above them.
    const QImage opened = screen.Shot(stage + QStringLiteral("1-opened"));
    const QRect field = Find(opened, Blue), label = Find(opened, Magenta);
    ASSERT_TRUE(field.isValid());
    ASSERT_TRUE(label.isValid());
    screen.Click(field.center());
    screen.Shot(stage + QStringLiteral("2-field"));
    const int full = screen.Geometry(main).height();
    screen.Click(label.center());
    screen.Shot(stage + QStringLiteral("3-label"));
    const int shortHeight = screen.Geometry(main).height();
    const int menuBar = shortHeight - 58 - 2;
    EXPECT_GE(menuBar, 15) << "the style row is cut: the window is " << shortHeight << " pixels high";
    EXPECT_EQ(full, menuBar + 85) << "the name row is cut or the window too high";
    EXPECT_TRUE(screen.DesignerRuns());
}

INSTANTIATE_TEST_SUITE_P(WindowManager, DesignerRows, ::testing::Values(false, true),
                         [](const auto &info) { return info.param ? "Openbox" : "Bare"; });
