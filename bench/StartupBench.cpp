// startup_bench [pairs] [folder]: how long a generated application takes
// from the start of its process until its window is painted, for the
// sample's design (its data set holding 10,000 records) and for designs of
// 2,000 field boxes, 2,000 combo boxes and every table at its limit. Its
// peer is a plain Qt window holding the same widgets (line edits, combo
// boxes with their lists, check boxes, labels and text edits at the
// design's places, the first page shown) started the same way. Every start
// is a new process on the offscreen platform, from a program file written
// as the builder writes it; the first start of each program creates its
// data set and is not counted. Each start is alternated with the peer's, 5
// pairs unless given; prints the median ratio with its spread, both sides'
// peak memory, and whether the goal is met: within 1.5x of the plain
// window. A folder given keeps the programs (for a profiler:
// startup_bench --start <folder>/App1.exe).

#include "definition/AppDefinition.h"
#include "bench/BenchSample.h"
#include "bench/BenchPlainWindow.h"
#include "bench/BenchTiming.h"
#include "engine/recordpage/Form2.h"
#include "engine/startup/Engine.h"
#include "platform/Files.h"
#include "platform/MsgBox.h"
#include "tests/samples/SampleApplication.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>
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

struct Design {
    const char *name;
    std::function<AppDefinition()> definition;
};

const std::vector<Design> &Designs()
{
    static const std::vector<Design> designs = {
        {"the sample's design", [] { return bench::SampleDesign(); }},
        {"2,000 field boxes", Fields},
        {"2,000 combo boxes", Combos},
        {"tables at their limits", AtTheLimits},
    };
    return designs;
}

// The child: shows the program's window (or, with plain, the peer's window
// for the design), then prints its peak resident memory.
int ChildStart(const QString &program, bool plain, int design)
{
    platform::ScriptedMessages messages;
    std::unique_ptr<engine::Engine> e;
    std::unique_ptr<QWidget> peer;
    if (plain) {
        peer = bench::PlainWindow(Designs()[size_t(design)].definition());
        peer->show();
        WaitUntilShown(*peer);
    } else {
        e = engine::Engine::Start(program, {});
        if (!e)
            return 1;
        e->show();
        WaitUntilShown(e->window());
    }
    std::printf("%ld\n", bench::PeakKiB());
    std::fflush(stdout);
    std::_Exit(0); // the time after the window is shown is no start-up
}

// Starts this benchmark as a new process that shows the program's window
// or its peer's: the time from starting the process until the window is
// painted, and the child's peak memory.
bench::Run StartProcess(const QString &program, bool plain, int design)
{
    QProcess child;
    QElapsedTimer timer;
    timer.start();
    child.start(QCoreApplication::applicationFilePath(),
                {plain ? QStringLiteral("--plain") : QStringLiteral("--start"), program, QString::number(design)});
    child.waitForFinished(-1);
    bench::Run run;
    run.ms = double(timer.nsecsElapsed()) / 1e6;
    bool ok = false;
    run.peakKiB = child.readAllStandardOutput().trimmed().toLong(&ok);
    run.where = "its own process";
    if (child.exitCode() != 0 || !ok) {
        std::fprintf(stderr, "startup_bench: the child for '%s' failed\n", qPrintable(program));
        std::exit(1);
    }
    return run;
}

constexpr double Goal = 1.5;

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const bool child = argc >= 3 && (std::strcmp(argv[1], "--start") == 0 || std::strcmp(argv[1], "--plain") == 0);
    QTemporaryDir home;
    if (!child) {
        qputenv("HOME", home.path().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", (home.path() + "/.config").toLocal8Bit());
        qputenv("XDG_RUNTIME_DIR", home.path().toLocal8Bit());
    }
    QApplication app(argc, argv);
    if (child)
        return ChildStart(QString::fromLocal8Bit(argv[2]), std::strcmp(argv[1], "--plain") == 0,
                          argc > 3 ? std::atoi(argv[3]) : 0);

    const int pairs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    QTemporaryDir temporary;
    const QString folder = argc > 2 ? QDir(QString::fromLocal8Bit(argv[2])).absolutePath() : temporary.path();
    QDir().mkpath(folder);
    platform::ScriptedMessages messages; // every question gets its default answer

    bool allMet = true;
    for (size_t design = 0; design < Designs().size(); ++design) {
        // Each program in a folder of its own, its data set made by a first
        // start (the sample's holding its records).
        const QString programFolder = QDir(folder).filePath(QStringLiteral("app%1").arg(design));
        QString program;
        if (design == 0) {
            std::unique_ptr<engine::Engine> e = bench::StartSampleWithRecords(programFolder, bench::ImportedRows);
            program = QDir(programFolder).filePath(QStringLiteral("App.exe"));
        } else {
            QDir().mkpath(programFolder);
            program = QDir(programFolder).filePath(QStringLiteral("App%1.exe").arg(design));
            static const QByteArray image = platform::ReadFileWhole(QStringLiteral(ENGINE_PROGRAM));
            if (!samples::WriteGeneratedProgram(program, image, Designs()[design].definition())) {
                std::fprintf(stderr, "startup_bench: cannot write %s\n", qPrintable(program));
                return 1;
            }
            StartProcess(program, false, int(design));
        }
        messages.shown.clear(); // the data set's making asked
        const bench::Pairs p = bench::Alternate(pairs, [&] { return StartProcess(program, false, int(design)); },
                                                [&] { return StartProcess(program, true, int(design)); });
        const QByteArray what = QStringLiteral("start-up of %1 until its window is painted, in a new process, beside "
                                               "a plain Qt window holding the same widgets")
                                    .arg(QLatin1String(Designs()[design].name))
                                    .toUtf8();
        allMet = bench::Report(what.constData(), "plain", p, Goal) && allMet;
        if (std::strcmp(Designs()[design].name, "2,000 combo boxes") == 0) {
            // A combo box is more than a line edit: the same start beside the
            // plain window of as many line edits (the field boxes' peer),
            // for information.
            const size_t fields = 1;
            const bench::Pairs q = bench::Alternate(pairs, [&] { return StartProcess(program, false, int(design)); },
                                                    [&] { return StartProcess(program, true, int(fields)); });
            std::printf("start-up of %s beside the plain window of %s (line edits), for information\n",
                        Designs()[design].name, Designs()[fields].name);
            bench::PrintSide("ours", q.ours);
            bench::PrintSide("plain", q.peer);
            std::printf("  %-8s %.2fx median of %zu pairs (spread %.2f-%.2f)\n", "ratio", q.medianRatio(),
                        q.ratios.size(), q.lowRatio(), q.highRatio());
        }
        for (const auto &shown : messages.shown)
            std::fprintf(stderr, "startup_bench: message during start: %s\n", qPrintable(shown.text));
        messages.shown.clear();
    }
    std::printf("goal: start-up within %.1fx a plain Qt window with the same widgets for every design: %s\n", Goal,
                allMet ? "met" : "NOT met");
    return 0;
}
