// search_bench [--1m] [pairs]: Find as the user runs it: the sample
// application started in this process with its records, the City box
// focused, the toolbar's Find clicked, a town typed into the Find dialog
// and Find pressed, until the results window lists its rows. Its peer is
// `grep -c` of the same town over the same rows as text lines. At 10,000
// and 100,000 records (and 1,000,000 with --1m), each run alternated with
// the peer's, 5 pairs unless given; prints the median ratio with its
// spread, both sides' peak memory, and whether the goal is met: a search
// no slower than grep reading the same rows.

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

constexpr double Goal = 1.0;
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
        const auto peer = [&] {
            return bench::Tool(grep, {QStringLiteral("-c"), QString::fromLatin1(Town), lines});
        };
        const bench::Pairs p = bench::Alternate(pairs, ours, peer);
        const QByteArray what =
            QStringLiteral("Find \"%1\" in the City box over %L2 records (the sample's design), beside grep -c")
                .arg(QString::fromLatin1(Town))
                .arg(records)
                .toUtf8();
        allMet = bench::Report(what.constData(), "grep", p, Goal) && allMet;
        std::printf("  %d rows listed\n", hits);
    }
    std::printf("goal: Find within %.1fx grep -c at every size: %s\n", Goal, allMet ? "met" : "NOT met");
    return 0;
}
