// search_bench [--1m] [pairs]: Find as the user runs it: the sample
// application started in this process with its records, the City box
// focused, the toolbar's Find clicked, a town typed into the Find dialog
// and Find pressed, until the results window lists its rows. Its peer is
// `grep -a -c` of the same town over the data file the search reads (the
// same fixed-length records, the same bytes from the disk cache); the goal
// is a search within 1.5x of it at every size. `grep -c` over the same rows
// as text lines (a far smaller file) is measured too, its ratio printed for
// information only. At 10,000 and 100,000 records (and 1,000,000 with
// --1m), each run alternated with the peer's, 5 pairs unless given; prints
// the median ratio with its spread, each side's own peak memory (the Find
// in a process of its own, grep by GNU time), and whether the goal is
// met. Then the same Find with the City box's index files made by the
// Index command, alternated with the Find without them, both in this
// process: the goal is an indexed Find faster than the plain one at every
// size. Every Find's row count is checked against grep's count of the rows
// as text lines.

#include "bench/BenchSample.h"
#include "bench/BenchTiming.h"
#include "engine/search/Form1.h"
#include "engine/search/Form3.h"
#include "engine/search/SearchSession.h"
#include "platform/MsgBox.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr double Goal = 1.5;
constexpr int City = 3; // the sample's City box
const char *const Town = "Town 42";

// Find on the focused box for the town; the number of rows listed.
int Find(engine::Engine &e)
{
    engine::Form2 &w = e.window();
    search::SearchSession &session = e.searchSession();
    w.Image3_Click();
    search::Form1 *dialog = session.LoadedFindDialog();
    if (!dialog) {
        std::fprintf(stderr, "search_bench: no Find dialog\n");
        std::exit(1);
    }
    const int before = session.SearchWindowCount();
    dialog->Text1->setEditText(QString::fromLatin1(Town));
    dialog->Command2->click();
    if (session.SearchWindowCount() == before) {
        std::fprintf(stderr, "search_bench: no results window\n");
        std::exit(1);
    }
    search::Form3 *results = session.SearchWindows.back().data();
    while (results && !results->SearchDone)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return results ? results->HitCount : 0;
}

// A pair of runs measured for information: as Report prints them, with no
// goal.
void ReportWithoutGoal(const char *what, const char *peerName, const bench::Pairs &p)
{
    std::printf("%s\n", what);
    bench::PrintSide("ours", p.ours);
    bench::PrintSide(peerName, p.peer);
    std::printf("  %-8s %.2fx median of %zu pairs (spread %.2f-%.2f); for information, no goal\n", "ratio",
                p.medianRatio(), p.ratios.size(), p.lowRatio(), p.highRatio());
    std::fflush(stdout);
}

// The measuring process: the sample in folder started again, the City box
// focused, one Find measured.
int MeasureFind(const QString &folder)
{
    platform::ScriptedMessages messages;
    std::unique_ptr<engine::Engine> e = bench::OpenSample(folder);
    bench::FocusBox(e->window(), e->window().Nameing[City]);
    return bench::PrintMeasurement(bench::Measured([&] { return long(Find(*e)); }));
}

} // namespace

int main(int argc, char **argv)
{
    bench::UsePrivateHome();
    QApplication app(argc, argv);
    if (const std::optional<QStringList> measure = bench::MeasureArguments(argc, argv))
        return MeasureFind(measure->value(0));
    const int pairs = bench::PairCount(argc, argv, 5);
    const QString grep = bench::PeerProgram("search_bench", "grep");
    if (grep.isEmpty())
        return 1;
    platform::ScriptedMessages messages; // every question gets its default answer
    QTemporaryDir dir;
    bool allMet = true;
    for (const int records : bench::RecordCounts(argc, argv)) {
        bench::SampleRecords sample(dir, records);
        std::unique_ptr<engine::Engine> &e = sample.engine;
        const QString &lines = sample.lines;
        std::vector<long> rows; // every Find's row count
        const auto ours = [&] {
            const bench::Run run = bench::OwnProcess({sample.folder});
            rows.push_back(run.check);
            return run;
        };
        // grep's count goes to a file: with its output on /dev/null grep
        // stops at the first match.
        const QString dataFile = e->store().state().Paths.DataFile;
        const QString counted = dir.filePath(QStringLiteral("count.txt"));
        const auto peer = [&] {
            return bench::Tool(grep, {QStringLiteral("-a"), QStringLiteral("-c"), QString::fromLatin1(Town), dataFile},
                               {}, counted);
        };
        const auto linesPeer = [&] {
            return bench::Tool(grep, {QStringLiteral("-c"), QString::fromLatin1(Town), lines}, {}, counted);
        };
        const QString what = QStringLiteral("Find \"%1\" in the City box over %L2 records (the sample's design), beside ")
                                 .arg(QString::fromLatin1(Town))
                                 .arg(records);
        const bench::Pairs p = bench::Alternate(pairs, ours, peer);
        allMet = bench::Report((what + QStringLiteral("grep -a -c over the data file")).toUtf8().constData(), "grep", p,
                               Goal) &&
                 allMet;

        const bench::Pairs text = bench::Alternate(pairs, ours, linesPeer);
        ReportWithoutGoal((what + QStringLiteral("grep -c over the rows as text lines")).toUtf8().constData(), "grep",
                          text);

        // The same Find with the City box's index files and without them.
        // Both sides are the engine's, so both run alike in this process,
        // with the same windows already made. Each Find's results window is
        // closed after it, as the user would.
        const auto inProcess = [&] {
            bench::FocusBox(e->window(), e->window().Nameing[City]);
            bench::Run run = bench::Measured([&] { return long(Find(*e)); });
            run.where = "in the benchmark's process";
            rows.push_back(run.check);
            e->searchSession().CloseResultsWindows();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return run;
        };
        // The index files, made by the Index command outside the timing;
        // Find then reads their lines in place of the records.
        const auto indexed = [&] {
            bench::FocusBox(e->window(), e->window().Nameing[City]);
            e->window().IndexFLD_Click();
            return inProcess();
        };
        const QString indexPrefix = e->store().state().Paths.IndexPrefix;
        const auto plain = [&] {
            QDir folder = QFileInfo(indexPrefix + QStringLiteral("x")).dir();
            for (const QString &f : folder.entryList({QStringLiteral("*.inx")}))
                folder.remove(f);
            return inProcess();
        };
        const bench::Pairs index = bench::Alternate(pairs, indexed, plain);
        const QByteArray indexWhat =
            (what + QStringLiteral("the same Find without the index files, the City box indexed")).toUtf8();
        allMet = bench::Report(indexWhat.constData(), "no index", index, 1.0) && allMet;
        // What grep counts in the rows as text lines, each Find's rows.
        QFile count(counted);
        const long expected = count.open(QIODevice::ReadOnly) ? count.readAll().trimmed().toLong() : -1;
        const bool same = std::all_of(rows.begin(), rows.end(), [&](long r) { return r == expected; });
        std::printf("  rows listed by every Find: %s; grep -c counts %ld rows\n",
                    same ? "all the same" : "NOT all the same", expected);
        allMet = allMet && same;
    }
    std::printf("goal: Find within %.1fx grep -a -c over the data file at every size, with an index faster than "
                "without, the rows grep counts: %s\n",
                Goal, allMet ? "met" : "NOT met");
    return 0;
}
