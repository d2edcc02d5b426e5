// The designer as its author runs it: the built program on a virtual
// screen with fresh folders, driven by the pointer and the keyboard, and
// looked at through screenshots, one kept for each stage.

#include "designer/designfile/DesignFile.h"
#include "tests/support/TestSupport.h"
#include "tests/support/VirtualScreen.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace designer;

namespace {

const QRgb Blue = qRgb(0, 0, 255);
const QRgb Red = qRgb(255, 0, 0);
const QRgb Green = qRgb(0, 255, 0);
const QRgb SecondPage = qRgb(255, 255, 128);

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
        if (m_designer.state() == QProcess::NotRunning)
            return;
        m_designer.terminate();
        if (!m_designer.waitForFinished(5000)) {
            m_designer.kill();
            m_designer.waitForFinished();
        }
    }

    bool Start(const QString &server) { return m_screen.Start(server); }
    bool StartWindowManager(const QString &manager) { return m_screen.StartWindowManager(manager); }
    QString Failure() const { return m_screen.Failure(); }

    QProcessEnvironment Environment(const QString &home) const
    {
        QProcessEnvironment env = m_screen.Environment();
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

    // The designer on a design, in the locale when one is named.
    void Open(const QString &home, const QString &design, const char *locale = nullptr)
    {
        QProcessEnvironment env = Environment(home);
        if (locale)
            testsupport::SetLocale(env, locale);
        m_designer.setProcessEnvironment(env);
        m_designer.start(QStringLiteral(FORMACET_PROGRAM), {design});
        m_designer.waitForStarted();
    }

    QString Tool(const QStringList &args) { return m_screen.Tool(args); }

    // The screen once it has settled: two pictures alike in a row.
    QImage Shot(const QString &stage)
    {
        QImage image = m_screen.Grab();
        for (int tries = 0; tries < 20; ++tries) {
            QThread::msleep(300);
            const QImage now = m_screen.Grab();
            if (now == image)
                break;
            image = now;
        }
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

    void Click(QPoint at, int button = 1) { m_screen.Click(at, button); }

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
    QRect Geometry(const QString &window) const { return m_screen.Place(window); }

private:
    testsupport::VirtualScreen m_screen;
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

// The main window's controls in pixels of its strip under the menu bar (at
// 96 dots an inch, a fifteenth of their places in twips), and the strip's
// corner found by the yellow width box, the first yellow on the screen.
const QRgb SizeBoxYellow = qRgb(0xFF, 0xFF, 0xC0);
const QPoint WidthBoxInStrip(666, 37);
QPoint ToolInStrip(int k) { return QPoint(4 + 28 * k + 12, 15); }
const QPoint LeftBox(681, 15), NameBox(106, 73), LengthBox(235, 73), TabBox(305, 73);
// The nudge pad's arrow to the right: one pixel a left click.
const QPoint NudgeRight(799, 30);
enum Tool { LabelTool = 2, FieldTool, MemoTool, ComboTool, PictureFieldTool, LineTool, CheckTool = 9, SquareTool,
            ButtonTool = 12, ScriptTool };

// The design read back; empty when it cannot be read.
std::optional<Design> ReadDesign(const QString &path)
{
    designfile::OpenParameters open;
    open.ProjectPath = path;
    designfile::OpenResult read = designfile::opendata(Design(), open);
    return read.Opened;
}

// The file once it differs from what it was.
QByteArray WaitForChange(const QString &path, const QByteArray &before)
{
    for (int wait = 0; wait < 300; ++wait) {
        const QByteArray now = testsupport::ReadAll(path);
        if (!now.isEmpty() && now != before) {
            QThread::msleep(200);
            return testsupport::ReadAll(path);
        }
        QThread::msleep(100);
    }
    return {};
}

// The page holds a marker square alone near its corner, in a blue of its
// own: no New Record button under the objects placed. The page's corner
// itself may stand under the page tabs or the window's edge.
const QPoint MarkerOnPage(20, 20);

void MarkerOnly(Design &d, int markerPage)
{
    d.BOXes.ObjectCount = 0;
    d.Command1[0].Tables.Page = NotPlaced;
    d.Command1[0].Visible = false;
    Square &s = d.BOXes[0];
    s = SquareTemplate();
    s.Place = Rect{float(MarkerOnPage.x()), float(MarkerOnPage.y()), 8, 8};
    s.FillStyle = 0;
    s.FillColor = s.BackColor = s.BorderColor = 0xFA0201;
    s.Tables.Page = markerPage;
}

// The bounding rectangle of the pixels inside an area that differ from a
// colour.
QRect Differs(const QImage &image, const QRect &area, QRgb colour)
{
    QRect found;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != (colour & 0xFFFFFF))
                found |= QRect(x, y, 1, 1);
    return found;
}


// Each test's start: a fresh virtual screen, under a window manager when
// asked, the designer started once to write its empty design, that design
// changed by the test and opened from the command line as the author
// opens a file, both windows waited for. Skipped when a tool is missing.
class DesignerOnScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_server = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        m_manager = QStandardPaths::findExecutable(QStringLiteral("openbox"));
        if (m_server.isEmpty() || m_manager.isEmpty() ||
            QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            GTEST_SKIP() << "Xvfb, openbox or xdotool is not installed";
    }

    void Open(bool managed, const QString &name, const std::function<void(Design &)> &edit,
              const char *locale = nullptr)
    {
        ASSERT_TRUE(screen.Start(m_server)) << screen.Failure().toStdString();
        if (managed) {
            ASSERT_TRUE(screen.StartWindowManager(m_manager)) << screen.Failure().toStdString();
        }
        ASSERT_TRUE(screen.FirstStart(home.path()));
        const QByteArray bytes = EditedDesign(home.path() + QStringLiteral("/data/Formacet/Default.vmf"), edit);
        ASSERT_FALSE(bytes.isEmpty()) << "the empty design could not be read";
        path = home.path() + QLatin1Char('/') + name;
        testsupport::WriteAll(path, bytes);
        screen.Open(home.path(), path, locale);
        mainWindow = screen.WaitForWindow(QStringLiteral("^Formacet "));
        ASSERT_FALSE(mainWindow.isEmpty()) << "the main window did not show";
        canvas = screen.WaitForWindow(QStringLiteral("^Blank$"));
        ASSERT_FALSE(canvas.isEmpty()) << "the design window did not show";
    }

    // The main window's strip by its yellow width box (the main window
    // stands at the screen's top, over the design window) and the page by
    // its marker square.
    void Locate(const QImage &opened)
    {
        const QRect yellow = Find(opened.copy(0, 0, opened.width(), 140), SizeBoxYellow);
        ASSERT_TRUE(yellow.isValid()) << "no width box on the screen";
        strip = yellow.topLeft() - WidthBoxInStrip;
        const QRect marker = Find(opened, qRgb(1, 2, 250));
        ASSERT_TRUE(marker.isValid()) << "the page's marker does not show";
        page = marker.topLeft() - MarkerOnPage;
    }

    // An object added by its tool and dropped on the page at a point, in
    // one run of xdotool: its steps reach the designer in order.
    void Place(int tool, QPoint at)
    {
        const QPoint to = page + at;
        screen.Tool(MoveTo(strip + ToolInStrip(tool)) + Click1() + MoveTo(to - QPoint(10, 10)) + MoveTo(to) +
                    Click1());
    }

    // A box of the main window given a text: every key applies at once.
    // The click first, so that the window manager hands the focus over
    // before the keys; the position boxes take no Ctrl+A: the old text goes
    // key by key.
    void Type(QPoint box, const QString &text)
    {
        screen.Click(strip + box);
        screen.Tool(QStringList{QStringLiteral("key"), QStringLiteral("End"), QStringLiteral("key"),
                                QStringLiteral("--repeat"), QStringLiteral("8"), QStringLiteral("BackSpace"),
                                QStringLiteral("type"), text});
    }

    static QStringList MoveTo(QPoint to)
    {
        return {QStringLiteral("mousemove"), QString::number(to.x()), QString::number(to.y())};
    }
    static QStringList Click1() { return {QStringLiteral("click"), QStringLiteral("1")}; }

    // A menu of the main window's menu bar, above the strip, and its item.
    void Menu(int left, int item)
    {
        screen.Click(strip + QPoint(left, -12));
        screen.Click(strip + QPoint(left + 40, -12 + 21 + 22 * item));
    }

    // File > Save Project, which asks where as the design opened from the
    // command line has no file yet: the design saved under a new name beside
    // the opened one, and read back. Nothing when it was not saved or the
    // designer told of a failure.
    std::optional<Design> SaveAs(const QString &name, const QString &stage)
    {
        Menu(18, 2);
        const QString dialog = screen.WaitForWindow(QStringLiteral("^Save Project As"));
        EXPECT_FALSE(dialog.isEmpty()) << "Save asked nothing";
        if (dialog.isEmpty())
            return {};
        screen.Tool({QStringLiteral("type"), name});
        screen.Tool({QStringLiteral("mousemove"), QStringLiteral("--window"), dialog, QStringLiteral("354"),
                     QStringLiteral("190")});
        screen.Tool({QStringLiteral("click"), QStringLiteral("1")});
        const QString saved = home.path() + QLatin1Char('/') + name + QStringLiteral(".vmf");
        const bool written = !WaitForChange(saved, {}).isEmpty();
        screen.Shot(stage);
        EXPECT_TRUE(written) << "the design was not saved";
        const QString log = home.path() + QStringLiteral("/messages.log");
        EXPECT_FALSE(QFileInfo::exists(log)) << testsupport::ReadAll(log).constData();
        std::optional<Design> read = written ? ReadDesign(saved) : std::nullopt;
        EXPECT_TRUE(!written || read) << "the saved design cannot be read";
        return read;
    }

    testsupport::TempDir home;
    Screen screen;
    QString path, mainWindow, canvas;
    QPoint strip, page;

private:
    QString m_server, m_manager;
};

// The main window's rows with no window manager and under one, which frames
// the window only after the designer has measured it.
class DesignerRows : public DesignerOnScreen, public ::testing::WithParamInterface<bool> {};

} // namespace

TEST_F(DesignerOnScreen, DragNudgeAreaMoveAndPageSwitch)
{
    ASSERT_NO_FATAL_FAILURE(Open(false, QStringLiteral("OnScreen.vmf"), TestDesign));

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
    // The frame starts clear of the page tabs, which stand over the
    // page's top edge.
    const QPoint corner = page + QPoint(10, 30);
    screen.Drag(corner, redBefore + QPoint(60, 50));
    screen.Shot(QStringLiteral("4-area-selected"));
    screen.Drag(corner + QPoint(100, 60), corner + QPoint(120, 70));
    const QImage moved = screen.Shot(QStringLiteral("5-group-moved"));
    EXPECT_EQ(Find(moved, Blue).topLeft(), blueBefore + QPoint(20, 10));
    EXPECT_EQ(Find(moved, Red).topLeft(), redBefore + QPoint(20, 10));

    // Page 2 and back by the page tabs, 72 pixels apart under the canvas's
    // toolbar strip of 40 pixels and its menu bar.
    const QPoint tab = screen.Geometry(canvas).topLeft() + QPoint(30, 66);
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

TEST_P(DesignerRows, FieldShowsTheNameRowLabelTheStyleRow)
{
    ASSERT_NO_FATAL_FAILURE(Open(GetParam(), QStringLiteral("Rows.vmf"), RowsDesign));
    const QString stage = QLatin1String(GetParam() ? "rows-managed-" : "rows-bare-");

    // At 96 dots an inch the strip's style row ends at pixel 58 (Check3),
    // its name row at 85 (LockEnabled); the menu bar stands above them.
    const QImage opened = screen.Shot(stage + QStringLiteral("1-opened"));
    const QRect field = Find(opened, Blue), label = Find(opened, Magenta);
    ASSERT_TRUE(field.isValid());
    ASSERT_TRUE(label.isValid());
    screen.Click(field.center());
    screen.Shot(stage + QStringLiteral("2-field"));
    const int full = screen.Geometry(mainWindow).height();
    screen.Click(label.center());
    screen.Shot(stage + QStringLiteral("3-label"));
    const int shortHeight = screen.Geometry(mainWindow).height();
    const int menuBar = shortHeight - 58 - 2;
    EXPECT_GE(menuBar, 15) << "the style row is cut: the window is " << shortHeight << " pixels high";
    EXPECT_EQ(full, menuBar + 85) << "the name row is cut or the window too high";
    EXPECT_TRUE(screen.DesignerRuns());
}

// A design opened by File > Open shows its window below the main window's
// lowest row, which a selected field opens: the design window, hidden and
// shown again, keeps its title bar clear of the strip.
TEST_F(DesignerOnScreen, ADesignOpenedByTheMenuStandsBelowTheWholeStrip)
{
    ASSERT_NO_FATAL_FAILURE(Open(true, QStringLiteral("Reopened.vmf"), RowsDesign));
    screen.Click(screen.Geometry(mainWindow).topLeft() + QPoint(15, 8));
    screen.Tool({QStringLiteral("key"), QStringLiteral("o")});
    const QString dialog = screen.WaitForWindow(QStringLiteral("^Open Project"));
    ASSERT_FALSE(dialog.isEmpty()) << "File > Open Project asked nothing";
    screen.Tool({QStringLiteral("type"), path});
    screen.Tool({QStringLiteral("key"), QStringLiteral("Return")});
    screen.Tool({QStringLiteral("key"), QStringLiteral("Return")});
    for (int wait = 0; wait < 100 && !screen.Tool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                   QStringLiteral("--name"), QStringLiteral("^Open Project")})
                                          .trimmed()
                                          .isEmpty();
         ++wait)
        QThread::msleep(100);
    const QImage opened = screen.Shot(QStringLiteral("reopened-1-opened"));
    const QRect field = Find(opened, Blue);
    ASSERT_TRUE(field.isValid()) << "the design window shows no field";
    screen.Click(field.center());
    screen.Shot(QStringLiteral("reopened-2-field"));
    const QRect strip = screen.Geometry(mainWindow), design = screen.Geometry(canvas);
    EXPECT_GE(design.top() - strip.bottom(), 15)
        << "the design window's title bar covers the strip: the strip ends at " << strip.bottom()
        << ", the design window's inside starts at " << design.top();
    EXPECT_TRUE(screen.DesignerRuns());
}

INSTANTIATE_TEST_SUITE_P(WindowManager, DesignerRows, ::testing::Values(false, true),
                         [](const auto &info) { return info.param ? "Openbox" : "Bare"; });


// The property bar, the nudge pad and Edit > Copy and Paste of the main
// window act on the object selected in the design window, though a click
// into the main window takes the activation from the design window under
// a window manager.
TEST_F(DesignerOnScreen, BarPadAndCopyActOnTheSelectedObject)
{
    ASSERT_NO_FATAL_FAILURE(Open(true, QStringLiteral("Bar.vmf"), [](Design &d) { MarkerOnly(d, 0); }));
    ASSERT_NO_FATAL_FAILURE(Locate(screen.Shot(QStringLiteral("bar-1-opened"))));
    auto click = [&](QPoint inStrip) { screen.Click(strip + inStrip); };
    auto type = [&](QPoint box, const QString &text) { Type(box, text); };
    auto place = [&](int tool, QPoint at) { Place(tool, at); };

    // A field box placed, then clicked, then named, sized and moved from
    // the main window and nudged one pixel right by the pad.
    place(FieldTool, QPoint(40, 20));
    screen.Click(page + QPoint(60, 30));
    type(NameBox, QStringLiteral("Title"));
    type(LengthBox, QStringLiteral("12"));
    type(TabBox, QStringLiteral("4"));
    type(LeftBox, QStringLiteral("200"));
    click(NudgeRight);

    // Copy and Paste of the Edit menu, with the field box clicked again at
    // its new place; then the copy and paste keys inside it.
    // A menu of the main window's menu bar, above the strip, and its item.
    auto menu = [&](int left, int item) { Menu(left, item); };
    screen.Click(page + QPoint(221, 30));
    menu(50, 0);
    menu(50, 1);
    screen.Click(page + QPoint(221, 30));
    screen.Tool({QStringLiteral("key"), QStringLiteral("ctrl+c")});
    screen.Tool({QStringLiteral("key"), QStringLiteral("ctrl+v")});

    // One object of every other kind: placed, moved from the main window
    // out of the way of the next one and nudged; the line last, since a
    // press on it grabs it; then the next field box.
    struct Case {
        int Tool;
        int X;
    };
    const Case cases[] = {{MemoTool, 300},         {ComboTool, 310},  {CheckTool, 320},  {LabelTool, 330},
                          {PictureFieldTool, 340}, {ButtonTool, 350}, {ScriptTool, 360}, {SquareTool, 380},
                          {LineTool, 370}};
    const QPoint drop(60, 100);
    for (const Case &c : cases) {
        if (c.Tool == SquareTool) {
            // A square is drawn by a drag.
            click(ToolInStrip(SquareTool));
            screen.Drag(page + drop, page + drop + QPoint(30, 20));
            screen.Tool({QStringLiteral("mousemove"), QString::number(page.x() + drop.x() + 40),
                         QString::number(page.y() + drop.y() + 40)});
        } else {
            place(c.Tool, drop);
        }
        type(LeftBox, QString::number(c.X));
        click(NudgeRight);
    }
    place(FieldTool, QPoint(60, 150));
    screen.Shot(QStringLiteral("bar-4-every-kind"));

    const std::optional<Design> d = SaveAs(QStringLiteral("Saved"), QStringLiteral("bar-5-saved"));
    ASSERT_TRUE(d);

    // Field 1 as typed; the two copies and the next field as new.
    const FieldBox &f = d->nameing[1];
    EXPECT_EQ(f.Tag, QStringLiteral("Title"));
    EXPECT_EQ(f.MaxLength, 12);
    EXPECT_EQ(f.Tables.TabOrder > 0, true);
    EXPECT_EQ(f.Frame.Place.Left, 201.0f);
    ASSERT_EQ(d->nameing.ObjectCount, 4) << "field 1, its two copies and the next field";
    // The copies, one by the Edit menu and one by the keys, stand 10 pixels
    // right of and below field 1 (a copy takes a name of its own).
    for (int i : {2, 3}) {
        EXPECT_EQ(d->nameing[i].MaxLength, 12) << "copy " << i;
        EXPECT_EQ(d->nameing[i].Frame.Place.Left, 211.0f) << "copy " << i;
    }
    EXPECT_EQ(d->nameing[4].Tag, QStringLiteral("Field4"));
    EXPECT_EQ(d->nameing[4].MaxLength, 30);

    // Every other kind where its X box and the pad put it.
    EXPECT_EQ(d->notes[2].Frame.Place.Left, 301.0f);
    EXPECT_EQ(d->cbedit[1].Frame.Place.Left, 311.0f);
    EXPECT_EQ(d->Checkbox[0].Place.Left, 321.0f);
    EXPECT_EQ(d->Title[FirstUserLabel].Place.Left, 331.0f);
    EXPECT_EQ(d->Pixbox[0].Place.Left, 341.0f);
    EXPECT_EQ(d->Command1[d->Command1.ObjectCount].Place.Left, 351.0f);
    EXPECT_EQ(d->DivBox[1].Place.Left, 361.0f);
    EXPECT_EQ(d->LineXY[1].X1, 371.0f);
    EXPECT_EQ(d->BOXes[1].Place.Left, 381.0f);
    EXPECT_EQ(d->BOXes[0].Place.Left, float(MarkerOnPage.x())) << "the marker stays";
    EXPECT_TRUE(screen.DesignerRuns());
}


// A square and lines drawn by their tools on page 1 go with their page:
// page 2 shows nothing of them, page 1 shows them again, and the saved
// design holds each where it was dragged.
TEST_F(DesignerOnScreen, DrawnSquareAndLinesStayOnTheirPage)
{
    ASSERT_NO_FATAL_FAILURE(Open(true, QStringLiteral("Pages.vmf"), [](Design &d) {
        MarkerOnly(d, AllPages);
        d.PageBackColor[1] = 0x80FFFF;
    }));
    const QImage opened = screen.Shot(QStringLiteral("pages-1-opened"));
    ASSERT_NO_FATAL_FAILURE(Locate(opened));
    const QRgb firstPage = opened.pixel(page + QPoint(20, 60));
    // The square from (60, 100) to (130, 150), with room around it.
    const QRect drawn(page + QPoint(40, 80), QSize(120, 100));
    ASSERT_FALSE(Differs(opened, drawn, firstPage).isValid()) << "the page is not empty";

    screen.Click(strip + ToolInStrip(SquareTool));
    screen.Drag(page + QPoint(60, 100), page + QPoint(130, 150));
    screen.Tool({QStringLiteral("mousemove"), QString::number(page.x() + 200), QString::number(page.y() + 300)});
    const QImage drawnOnOne = screen.Shot(QStringLiteral("pages-2-drawn"));
    const QRect square = Differs(drawnOnOne, drawn, firstPage);
    ASSERT_TRUE(square.isValid()) << "nothing was drawn";

    // A line drawn by its tool beside the square, from (200, 100) to
    // (300, 140).
    const QRect lineArea(page + QPoint(190, 90), QSize(120, 60));
    screen.Click(strip + ToolInStrip(LineTool));
    screen.Drag(page + QPoint(200, 100), page + QPoint(300, 140));
    screen.Tool({QStringLiteral("mousemove"), QString::number(page.x() + 200), QString::number(page.y() + 300)});
    const QImage lined = screen.Shot(QStringLiteral("pages-2-line"));
    // The line's pixels between its ends (the end handles stand around
    // them while it is selected).
    const QRect between(page + QPoint(201, 101), QSize(98, 38));
    const QRect line = Differs(lined, lineArea, firstPage);
    EXPECT_TRUE(line.contains(between)) << "the line shows at " << line.x() - page.x() << "," << line.y() - page.y()
                                        << " " << line.width() << "x" << line.height();

    // The page tabs stand over the page's top edge, 72 pixels apart.
    const QPoint tab = page + QPoint(40, 8);
    screen.Click(tab + QPoint(72, 0));
    const QImage second = screen.Shot(QStringLiteral("pages-3-page-two"));
    ASSERT_EQ(second.pixel(page + QPoint(20, 60)) & 0xFFFFFF, SecondPage & 0xFFFFFF) << "page 2 is not shown";
    const QRect left = Differs(second, drawn, SecondPage);
    EXPECT_FALSE(left.isValid()) << "page 1's square shows on page 2 at " << left.x() - page.x() << ","
                                 << left.y() - page.y() << " " << left.width() << "x" << left.height();
    EXPECT_FALSE(Differs(second, lineArea, SecondPage).isValid()) << "page 1's line shows on page 2";

    screen.Click(tab);
    const QImage back = screen.Shot(QStringLiteral("pages-4-page-one"));
    EXPECT_EQ(Differs(back, drawn, firstPage), square) << "page 1's square does not show again";
    EXPECT_TRUE(Differs(back, lineArea, firstPage).contains(between)) << "page 1's line does not show again";

    // A second line pressed inside the square, in one run of xdotool: the
    // tool draws it; the square takes no press while a tool is armed.
    screen.Tool({QStringLiteral("mousemove"), QString::number((strip + ToolInStrip(LineTool)).x()),
                 QString::number((strip + ToolInStrip(LineTool)).y()), QStringLiteral("click"), QStringLiteral("1"),
                 QStringLiteral("mousemove"), QString::number(page.x() + 100), QString::number(page.y() + 120),
                 QStringLiteral("mousedown"), QStringLiteral("1"), QStringLiteral("mousemove"),
                 QString::number(page.x() + 180), QString::number(page.y() + 170), QStringLiteral("mouseup"),
                 QStringLiteral("1")});
    const QImage overSquare = screen.Shot(QStringLiteral("pages-5-second-line"));
    // Inside the square, away from the first end's handle, the line shows
    // over the square's fill as it does in the application.
    const QRect inside(page + QPoint(110, 128), QSize(18, 20));
    EXPECT_TRUE(Differs(overSquare, inside, overSquare.pixel(page + QPoint(125, 145))).isValid())
        << "the line is hidden under the square";

    // All saved where they were drawn.
    const std::optional<Design> d = SaveAs(QStringLiteral("Drawn"), QStringLiteral("pages-6-saved"));
    ASSERT_TRUE(d);
    ASSERT_GE(d->LineXY.ObjectCount, 1);
    const Line &l = d->LineXY[1];
    EXPECT_EQ(QRectF(QPointF(l.X1, l.Y1), QPointF(l.X2, l.Y2)), QRectF(QPointF(200, 100), QPointF(300, 140)));
    EXPECT_EQ(l.Tables.Page, 0);
    ASSERT_GE(d->LineXY.ObjectCount, 2);
    const Line &pressedOnSquare = d->LineXY[2];
    EXPECT_EQ(QRectF(QPointF(pressedOnSquare.X1, pressedOnSquare.Y1), QPointF(pressedOnSquare.X2, pressedOnSquare.Y2)),
              QRectF(QPointF(100, 120), QPointF(180, 170)));
    EXPECT_EQ(d->BOXes[1].Place, (Rect{60, 100, 70, 50}));
    EXPECT_TRUE(screen.DesignerRuns());
}

// An author on a decimal-comma desktop: a formula's result shows with the
// comma, a field box placed right after the start is as high as the field
// template, text pasted over a selection in the name box takes its place,
// and the report window's size goes into the saved design.
TEST_F(DesignerOnScreen, CommaDesktopFormulaNewFieldPasteAndReportSize)
{
    ASSERT_NO_FATAL_FAILURE(Open(
        true, QStringLiteral("Comma.vmf"),
        [](Design &d) {
            MarkerOnly(d, 0);
            AddField(d, 1, Rect{40, 60, 100, 16}, 0xFFFFFF, 0);
            d.nameing[1].FieldType = 1;
            d.nameing[1].Text = QStringLiteral("1,25");
            AddField(d, 2, Rect{40, 100, 100, 16}, 0xFFFFFF, 0);
            d.nameing[2].FieldType = 1;
            d.nameing[2].FieldScript = QStringLiteral("F2=F1*2");
        },
        "de_DE.UTF-8"));
    ASSERT_NO_FATAL_FAILURE(Locate(screen.Shot(QStringLiteral("comma-1-opened"))));
    // A click on the page activates the design window, which runs the
    // formulas.
    screen.Click(page + QPoint(300, 200));

    // A field box placed, named "Given", the name copied, "_name" typed
    // after it, and the copy pasted over "name".
    Place(FieldTool, QPoint(40, 160));
    Type(NameBox, QStringLiteral("Given"));
    // xdotool's type takes every argument after it as text: a run of its own.
    screen.Tool({QStringLiteral("key"), QStringLiteral("shift+Home"), QStringLiteral("ctrl+c"), QStringLiteral("End")});
    screen.Tool({QStringLiteral("type"), QStringLiteral("_name")});
    screen.Tool({QStringLiteral("key"), QStringLiteral("--repeat"), QStringLiteral("4"), QStringLiteral("shift+Left"),
                 QStringLiteral("key"), QStringLiteral("ctrl+v")});
    screen.Shot(QStringLiteral("comma-2-named"));

    // Edit > Add New Report, its window sized by the window manager.
    Menu(50, 10);
    const QString report = screen.WaitForWindow(QStringLiteral("Report"));
    ASSERT_FALSE(report.isEmpty()) << "no report window";
    screen.Tool({QStringLiteral("windowsize"), report, QStringLiteral("700"), QStringLiteral("450")});
    for (int wait = 0; wait < 100 && screen.Geometry(report).size() != QSize(700, 450); ++wait)
        QThread::msleep(100);
    ASSERT_EQ(screen.Geometry(report).size(), QSize(700, 450));

    const std::optional<Design> d = SaveAs(QStringLiteral("CommaSaved"), QStringLiteral("comma-3-saved"));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->nameing[2].Text, QStringLiteral("2,5")) << "the formula's result in the locale's form";
    ASSERT_EQ(d->nameing.ObjectCount, 3);
    EXPECT_EQ(d->nameing[3].Place.Height, 15.0f);
    EXPECT_EQ(d->nameing[3].Frame.Place.Height, 21.0f);
    EXPECT_EQ(d->nameing[3].Tag, QStringLiteral("Given_Given"));
    ASSERT_EQ(d->ReportCount(), 1);
    EXPECT_EQ(d->ReportDesigners[0].WindowWidth, 700.0f * 15);
    EXPECT_EQ(d->ReportDesigners[0].WindowHeight, 450.0f * 15);
    EXPECT_TRUE(screen.DesignerRuns());
}
