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
// the median ratio with its spread, both sides' peak memory, and whether
// the goal is met.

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

#include <cstdio>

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
    std::printf("  %-8s %10.1f ms median, peak %8.1f MiB\n", "ours", bench::Pairs::MedianMs(p.ours),
                bench::Pairs::PeakKiB(p.ours) / 1024.0);
    std::printf("  %-8s %10.1f ms median, peak %8.1f MiB\n", peerName, bench::Pairs::MedianMs(p.peer),
                bench::Pairs::PeakKiB(p.peer) / 1024.0);
    std::printf("  %-8s %.2fx median of %zu pairs (spread %.2f-%.2f); for information, no goal\n", "ratio",
                p.medianRatio(), p.ratios.size(), p.lowRatio(), p.highRatio());
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    bench::UsePrivateHome();
    QApplication app(argc, argv);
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
        int hits = 0;
        const auto ours = [&] {
            bench::FocusBox(e->window(), e->window().Nameing[City]);
            const bench::Run run = bench::InProcess([&] { hits = Find(*e); });
            if (search::Form3 *results = e->searchSession().SearchWindows.back().data())
                results->close();
            QCoreApplication::processEvents();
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
        std::printf("  %d rows listed\n", hits);
        const bench::Pairs text = bench::Alternate(pairs, ours, linesPeer);
        ReportWithoutGoal((what + QStringLiteral("grep -c over the rows as text lines")).toUtf8().constData(), "grep",
                          text);
    }
    std::printf("goal: Find within %.1fx grep -a -c over the data file at every size: %s\n", Goal, allMet ? "met" : "NOT met");
    return 0;
}
