// startup_bench [rounds]: how long a generated application takes from its
// start until its window is on the screen, for definitions at the tables'
// limits, beside a bare Qt window shown in the same process. Every start
// runs in-process on the offscreen platform, from a program file written
// as the builder writes it; the first start of each program creates its
// data set and is not counted. Prints the median and the best of the
// rounds, the ratio of the median to the bare window's, and how much the
// process grew while the application stood.

#include "definition/AppDefinition.h"
#include "engine/recordpage/Form2.h"
#include "engine/startup/Engine.h"
#include "platform/Files.h"
#include "platform/MsgBox.h"
#include "tests/samples/SampleApplication.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QWindow>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

using namespace definition;

constexpr int PageCount = 5;
constexpr qint32 Black = 0;
constexpr qint32 White = 0xFFFFFF;
constexpr qint32 Grey = 0x808080;

// Objects laid out in a grid, the same number on every page.
struct Grid {
    int count;
    int index = 0;
    int page() const { return index * PageCount / count; }
    int onPage() const { return index - page() * count / PageCount; }
    float left(float cellWidth, int columns) const { return 300 + cellWidth * float(onPage() % columns); }
    float top(float cellHeight, int columns) const { return 900 + cellHeight * float(onPage() / columns); }
};

// What field and combo boxes share: a box of the grid, framed in one of
// the twelve styles in turn, named by its letter and number.
template <typename Box> Box TextBox(const Grid &g, const char *letter, float top, int &tab)
{
    Box b;
    b.Page = decltype(b.Page)(g.page());
    b.Print = 1;
    b.Left = g.left(600, 20);
    b.Top = g.top(360, 20) + top;
    b.Width = 540;
    b.FontName = QStringLiteral("Arial");
    b.FontSize = 8;
    b.ForeColor = Black;
    b.BackColor = White;
    b.Tag = QStringLiteral("%1%2").arg(QLatin1String(letter)).arg(g.index + 1);
    b.TabOrder = qint16(tab++);
    b.MaxLength = 10;
    b.FrameStyle = 1 + g.index % 12;
    b.FrameColor = Grey;
    return b;
}

void AddFields(AppDefinition &d, int count, int &tab)
{
    d.FieldBoxes.clear();
    for (Grid g{count}; g.index < count; ++g.index) {
        FieldBox f = TextBox<FieldBox>(g, "F", 0, tab);
        f.Height = 300;
        f.FrameOn = true;
        d.FieldBoxes.push_back(f);
    }
}

void AddCombos(AppDefinition &d, int count, int &tab)
{
    for (Grid g{count}; g.index < count; ++g.index) {
        ComboBox c = TextBox<ComboBox>(g, "C", 7500, tab);
        c.Items = {QStringLiteral("One"), QStringLiteral("Two"), QStringLiteral("Three")};
        d.ComboBoxes.push_back(c);
    }
}

void AddChecks(AppDefinition &d, int count, int &tab)
{
    for (Grid g{count}; g.index < count; ++g.index) {
        CheckBox c;
        c.Page = g.page();
        c.Print = 1;
        c.Left = g.left(300, 40);
        c.Top = g.top(300, 40) + 15000;
        c.Tag = QStringLiteral("K%1").arg(g.index + 1);
        c.TabOrder = tab++;
        c.Appearance = quint8(g.index % 2);
        d.CheckBoxes.push_back(c);
    }
}

// Labels after the five special ones, up to count in all.
void AddLabels(AppDefinition &d, int count)
{
    const int extra = count - int(d.Labels.size());
    for (Grid g{extra}; g.index < extra; ++g.index) {
        Label l;
        l.Page = qint16(g.page());
        l.Print = 1;
        l.FontName = QStringLiteral("Arial");
        l.FontSize = 8;
        l.Left = g.left(600, 20);
        l.Top = g.top(150, 20) + 22000;
        l.Caption = QStringLiteral("Label %1").arg(g.index + 1);
        d.Labels.push_back(l);
    }
}

AppDefinition Base()
{
    AppDefinition d = samples::MinimalDefinition();
    d.Header.PageWidth = 12600;
    d.Header.PageHeight = 30000;
    d.Menus.WindowWidth = 13000;
    d.Menus.WindowHeight = 9000;
    return d;
}

AppDefinition Fields()
{
    AppDefinition d = Base();
    int tab = 11;
    AddFields(d, MaxFieldIndex, tab);
    return d;
}

AppDefinition Combos()
{
    AppDefinition d = Base();
    d.FieldBoxes.clear();
    int tab = 11;
    AddCombos(d, MaxComboIndex, tab);
    return d;
}

AppDefinition AtTheLimits()
{
    AppDefinition d = Base();
    int tab = 11;
    AddFields(d, MaxFieldIndex, tab);
    AddCombos(d, MaxComboIndex, tab);
    AddChecks(d, MaxCheckIndex, tab);
    AddLabels(d, MaxLabelIndex);
    return d;
}

void WaitUntilShown(QWidget &window)
{
    while (!window.windowHandle() || !window.windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QCoreApplication::processEvents(); // the first painting
}

// One start of the program until its window is painted; the application
// is closed again outside the time.
double StartOnce(const QString &program)
{
    QElapsedTimer timer;
    timer.start();
    std::unique_ptr<engine::Engine> e = engine::Engine::Start(program, {});
    if (!e) {
        std::fprintf(stderr, "startup_bench: %s did not start\n", qPrintable(program));
        std::exit(1);
    }
    e->show();
    WaitUntilShown(e->window());
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    e->window().hide();
    e.reset();
    QCoreApplication::processEvents();
    return ms;
}

double BareWindowOnce()
{
    QElapsedTimer timer;
    timer.start();
    auto window = std::make_unique<QWidget>();
    window->resize(640, 480);
    window->show();
    WaitUntilShown(*window);
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    window.reset();
    QCoreApplication::processEvents();
    return ms;
}

// The child's own time from its main() until its window is painted, and
// its peak resident memory, printed on one line.
int ChildStart(QApplication &app, const QString &program, const QElapsedTimer &sinceMain)
{
    platform::ScriptedMessages messages;
    std::unique_ptr<engine::Engine> e;
    std::unique_ptr<QWidget> bare;
    QWidget *window = nullptr;
    if (program.isEmpty()) {
        bare = std::make_unique<QWidget>();
        bare->resize(640, 480);
        window = bare.get();
    } else {
        e = engine::Engine::Start(program, {});
        if (!e)
            return 1;
        window = &e->window();
    }
    e ? e->show() : window->show();
    WaitUntilShown(*window);
    const double ms = double(sinceMain.nsecsElapsed()) / 1e6;
    double peak = 0;
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray &line : status.readAll().split('\n'))
            if (line.startsWith("VmHWM:"))
                peak = line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    std::printf("%.3f %.1f\n", ms, peak);
    std::fflush(stdout);
    std::_Exit(0); // the time after the window is shown is no start-up
}

struct Fresh {
    double ms = 0;    // from process start until shown, seen by the parent
    double ownMs = 0; // from main() until shown, seen by the child
    double peakMiB = 0;
};

// Starts this benchmark as a new process that shows the program's window
// (a bare window when program is empty).
Fresh StartProcess(const QString &program)
{
    QProcess child;
    QElapsedTimer timer;
    timer.start();
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--start"), program});
    child.waitForFinished(-1);
    Fresh f;
    f.ms = double(timer.nsecsElapsed()) / 1e6;
    const QList<QByteArray> out = child.readAllStandardOutput().trimmed().split(' ');
    if (child.exitCode() != 0 || out.size() != 2) {
        std::fprintf(stderr, "startup_bench: the child for '%s' failed\n", qPrintable(program));
        std::exit(1);
    }
    f.ownMs = out[0].toDouble();
    f.peakMiB = out[1].toDouble();
    return f;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

struct Row {
    QString name;
    double inProcess = 0; // median, ms
    Fresh fresh;          // medians
};

Row Measure(const QString &name, const QString &program, int rounds)
{
    Row row{name, 0, {}};
    std::vector<double> warm, cold, own, peak;
    for (int r = 0; r < rounds; ++r) {
        warm.push_back(program.isEmpty() ? BareWindowOnce() : StartOnce(program));
        const Fresh f = StartProcess(program);
        cold.push_back(f.ms);
        own.push_back(f.ownMs);
        peak.push_back(f.peakMiB);
    }
    row.inProcess = Median(warm);
    row.fresh = {Median(cold), Median(own), Median(peak)};
    return row;
}

} // namespace

int main(int argc, char *argv[])
{
    QElapsedTimer sinceMain;
    sinceMain.start();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const bool child = argc == 3 && std::strcmp(argv[1], "--start") == 0;
    QTemporaryDir home;
    if (!child) {
        qputenv("HOME", home.path().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", (home.path() + "/.config").toLocal8Bit());
        qputenv("XDG_RUNTIME_DIR", home.path().toLocal8Bit());
    }
    QApplication app(argc, argv);
    if (child)
        return ChildStart(app, QString::fromLocal8Bit(argv[2]), sinceMain);

    // startup_bench [rounds] [folder]: a folder given keeps the programs
    // (for a profiler: startup_bench --start <folder>/App2.exe).
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    QTemporaryDir temporary;
    const QString folder = argc > 2 ? QDir(QString::fromLocal8Bit(argv[2])).absolutePath() : temporary.path();
    QDir().mkpath(folder);
    QDir::setCurrent(folder);
    platform::ScriptedMessages messages; // every question gets its default answer
    const QByteArray image = platform::ReadFileWhole(QStringLiteral(ENGINE_PROGRAM));

    struct Program {
        const char *name;
        std::function<AppDefinition()> definition;
    };
    const std::vector<Program> programs = {
        {"one field box", [] { return samples::MinimalDefinition(); }},
        {"2,000 field boxes", Fields},
        {"2,000 combo boxes", Combos},
        {"tables at their limits", AtTheLimits},
    };

    BareWindowOnce();
    std::vector<Row> rows = {Measure(QStringLiteral("bare Qt window (peer)"), {}, rounds)};
    for (const Program &p : programs) {
        const QString path = QDir(folder).filePath(QStringLiteral("App%1.exe").arg(rows.size()));
        if (!samples::WriteGeneratedProgram(path, image, p.definition())) {
            std::fprintf(stderr, "startup_bench: cannot write %s\n", qPrintable(path));
            return 1;
        }
        StartOnce(path); // creates the data set
        messages.shown.clear();
        rows.push_back(Measure(QString::fromLatin1(p.name), path, rounds));
        for (const auto &shown : messages.shown)
            std::fprintf(stderr, "startup_bench: message during start: %s\n", qPrintable(shown.text));
        messages.shown.clear();
    }

    const Row &peer = rows[0];
    std::printf("Start-up until the window is painted, offscreen, median of %d rounds.\n", rounds);
    std::printf("In-process: Engine::Start and show in this process. New process: from starting a\n"
                "process until it has painted its window; the peer is a bare Qt window shown the\n"
                "same ways.\n\n");
    std::printf("%-24s %11s %12s %12s %10s %9s\n", "", "in-process", "new process", "x peer", "main() ms",
                "peak MiB");
    for (const Row &row : rows)
        std::printf("%-24s %8.1f ms %9.1f ms %12.1f %10.1f %9.1f\n", qPrintable(row.name), row.inProcess,
                    row.fresh.ms, row.fresh.ms / peer.fresh.ms, row.fresh.ownMs, row.fresh.peakMiB);
    const double one = rows[1].inProcess;
    std::printf("\nIn-process cost beyond the one-field application: %.3f ms a field box, %.3f ms a combo box.\n",
                (rows[2].inProcess - one) / MaxFieldIndex, (rows[3].inProcess - one) / MaxComboIndex);
    return 0;
}
