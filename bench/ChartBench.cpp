// chart_bench [--1m] [pairs]: the chart of a field as the user runs it:
// the sample application started in this process with its records, the
// City box focused and the Search menu's Chart chosen, until the chart
// window shows the towns counted and ranked. Its peer is sqlite3 counting
// the same rows' towns with GROUP BY and ranking them (the rows imported
// into a table of the same columns before the timing). At 10,000 and
// 100,000 records (and 1,000,000 with --1m), each run alternated with the
// peer's, 5 pairs unless given; prints the median ratio with its spread,
// both sides' peak memory, and whether the goal is met: a chart within
// 1.5x of sqlite3's count.

#include "bench/BenchSample.h"
#include "bench/BenchTiming.h"
#include "engine/charts/ChartCommands.h"
#include "engine/charts/ChartWindow.h"
#include "platform/MsgBox.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr double Goal = 1.5;
constexpr int City = 3; // the sample's City box


} // namespace

int main(int argc, char **argv)
{
    bench::UsePrivateHome();
    QApplication app(argc, argv);
    const int pairs = bench::PairCount(argc, argv, 5);
    const QString sqlite = bench::PeerProgram("chart_bench", "sqlite3");
    if (sqlite.isEmpty())
        return 1;
    platform::ScriptedMessages messages; // every question gets its default answer
    QTemporaryDir dir;
    const QString createTable = QStringLiteral("CREATE TABLE t(\"No.\",%1);")
                                    .arg(QString::fromLatin1(bench::SampleColumns()).section(u',', 1));
    bool allMet = true;
    for (const int records : bench::RecordCounts(argc, argv)) {
        bench::SampleRecords sample(dir, records);
        std::unique_ptr<engine::Engine> &e = sample.engine;
        const QString &lines = sample.lines;
        const QString db = dir.filePath(QStringLiteral("rows%1.db").arg(records));
        bench::Tool(sqlite, {db, createTable, QStringLiteral(".mode csv"), QStringLiteral(".import ") + lines +
                                                                              QStringLiteral(" t")});
        const auto ours = [&] {
            bench::FocusBox(e->window(), e->window().Nameing[City]);
            const int before = int(e->charts().Windows().size());
            const bench::Run run = bench::InProcess([&] {
                e->window().ChartMenu_Click();
                QCoreApplication::processEvents();
            });
            const std::vector<charts::PieCh *> shown = e->charts().Windows();
            if (int(shown.size()) != before + 1) {
                std::fprintf(stderr, "chart_bench: no chart window\n");
                std::exit(1);
            }
            shown.back()->close();
            QCoreApplication::processEvents();
            return run;
        };
        const auto peer = [&] {
            return bench::Tool(sqlite, {db, QStringLiteral("SELECT City, COUNT(*) AS n FROM t GROUP BY City COLLATE "
                                                           "NOCASE ORDER BY n DESC")});
        };
        const bench::Pairs p = bench::Alternate(pairs, ours, peer);
        const QByteArray what =
            QStringLiteral("Chart of the City box over %L1 records (the sample's design), beside sqlite3 GROUP BY")
                .arg(records)
                .toUtf8();
        allMet = bench::Report(what.constData(), "sqlite3", p, Goal) && allMet;
        QFile::remove(db);
    }
    std::printf("goal: Chart within %.1fx sqlite3 GROUP BY at every size: %s\n", Goal, allMet ? "met" : "NOT met");
    return 0;
}
