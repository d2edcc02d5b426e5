// sort_bench [--1m] [pairs]: Sort A-Z as the user runs it: the sample
// application started in this process with its records, the Name box
// focused and the Search menu's Sort A-Z chosen, until the first record of
// the new order is shown. Its peer is GNU sort ordering the same rows, as
// text lines, by the same column without regard to case (`sort -f -t, -k2,2`).
// At 10,000 and 100,000 records (and 1,000,000 with --1m), each run
// alternated with the peer's, 5 pairs unless given; prints the median ratio
// with its spread, both sides' peak memory, and whether the goal is met: a
// sort no slower than GNU sort.

#include "bench/BenchSample.h"
#include "bench/BenchTiming.h"
#include "platform/MsgBox.h"
#include "recordstore/ViewState.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr double Goal = 1.0;
constexpr int Name = 1; // the sample's Name box


} // namespace

int main(int argc, char **argv)
{
    bench::UsePrivateHome();
    QApplication app(argc, argv);
    const int pairs = bench::PairCount(argc, argv, 5);
    const QString sort = bench::PeerProgram("sort_bench", "sort");
    if (sort.isEmpty())
        return 1;
    platform::ScriptedMessages messages; // every question gets its default answer
    QTemporaryDir dir;
    bool allMet = true;
    for (const int records : bench::RecordCounts(argc, argv)) {
        bench::SampleRecords sample(dir, records);
        std::unique_ptr<engine::Engine> &e = sample.engine;
        const QString &lines = sample.lines;
        size_t ordered = 0;
        const auto ours = [&] {
            bench::FocusBox(e->window(), e->window().Nameing[Name]);
            const bench::Run run = bench::InProcess([&] { e->window().SortMenu(2); });
            ordered = e->view().OrderList.size();
            return run;
        };
        const auto peer = [&] {
            return bench::Tool(sort, {QStringLiteral("-f"), QStringLiteral("-t,"), QStringLiteral("-k2,2"), lines});
        };
        const bench::Pairs p = bench::Alternate(pairs, ours, peer);
        const QByteArray what =
            QStringLiteral("Sort A-Z by the Name box over %L1 records (the sample's design), beside GNU sort -f")
                .arg(records)
                .toUtf8();
        allMet = bench::Report(what.constData(), "sort", p, Goal) && allMet;
        std::printf("  %zu records in the new order\n", ordered);
    }
    std::printf("goal: Sort A-Z within %.1fx GNU sort at every size: %s\n", Goal, allMet ? "met" : "NOT met");
    return 0;
}
