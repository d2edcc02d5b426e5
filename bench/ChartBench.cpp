// chart_bench [--1m] [pairs]: the chart of a field as the user runs it:
// the sample application started in this process with its records, the
// City box focused and the Search menu's Chart chosen, until the chart
// window shows the towns counted and ranked. Its peer is sqlite3 counting
// the same rows' towns with GROUP BY and ranking them (the rows imported
// into a table of the same columns before the timing). At 10,000 and
// 100,000 records (and 1,000,000 with --1m), each run alternated with the
// peer's, 5 pairs unless given; prints the median ratio with its spread,
// both sides' peak memory, and whether the goal is met: a chart within
// 1.5x of sqlite3's count. The counts are checked too: each town of the
// chart's legend against sqlite3's count of it (run once more outside the
// timing), the legend's counts against sqlite3's largest, and its "Other"
// row and total against the rest; a difference is reported and the goal
// is not met.

#include "bench/BenchSample.h"
#include "bench/BenchTiming.h"
#include "engine/charts/CategoryChart.h"
#include "engine/charts/ChartCommands.h"
#include "engine/charts/ChartWindow.h"
#include "platform/MsgBox.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <vector>

namespace {

constexpr double Goal = 1.5;
constexpr int City = 3; // the sample's City box

// Compares the chart's legend with sqlite3's counts (lines "town|count",
// largest first, in the file counted); prints the outcome and returns
// whether they agree.
bool SameCounts(const charts::CategoryLegend &legend, const QString &counted)
{
    QFile f(counted);
    std::vector<std::pair<QString, long>> rows; // sqlite3's, largest first
    if (f.open(QIODevice::ReadOnly))
        for (const QByteArray &line : f.readAll().split('\n'))
            if (const qsizetype bar = line.lastIndexOf('|'); bar > 0)
                rows.emplace_back(QString::fromUtf8(line.left(bar)).toLower(), line.mid(bar + 1).trimmed().toLong());
    long total = 0;
    std::map<QString, long> byName;
    for (const auto &[name, n] : rows) {
        total += n;
        byName[name] = n;
    }
    QString difference;
    const size_t named = legend.rows.size() - (legend.other ? 1 : 0);
    long namedTotal = 0;
    for (size_t r = 0; r < named && difference.isEmpty(); ++r) {
        const charts::LegendRow &row = legend.rows[r];
        const auto theirs = byName.find(row.name.toLower());
        if (theirs == byName.end() || theirs->second != row.count)
            difference = QStringLiteral("\"%1\" counted %2, by sqlite3 %3")
                             .arg(row.name)
                             .arg(row.count)
                             .arg(theirs == byName.end() ? QStringLiteral("never") : QString::number(theirs->second));
        else if (r >= rows.size() || rows[r].second != row.count)
            difference = QStringLiteral("row %1 counts %2, sqlite3's row %1 %3")
                             .arg(r + 1)
                             .arg(row.count)
                             .arg(r < rows.size() ? rows[r].second : 0);
        namedTotal += row.count;
    }
    if (difference.isEmpty() && legend.valueCount != total)
        difference = QStringLiteral("%L1 values charted, sqlite3 counts %L2 rows").arg(legend.valueCount).arg(total);
    if (difference.isEmpty() && legend.other && legend.rows.back().count != total - namedTotal)
        difference = QStringLiteral("\"Other\" counts %L1, the towns past the legend's %L2")
                         .arg(legend.rows.back().count)
                         .arg(total - namedTotal);
    if (difference.isEmpty() && !legend.other && named != rows.size())
        difference = QStringLiteral("%1 towns in the legend, sqlite3 counts %2").arg(named).arg(rows.size());
    if (difference.isEmpty())
        std::printf("  the chart's counts are sqlite3's: %zu towns named, %s%ld values\n", named,
                    legend.other ? "the rest as \"Other\", " : "", total);
    else
        std::printf("  the chart's counts are NOT sqlite3's: %s\n", qPrintable(difference));
    return difference.isEmpty();
}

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
        charts::CategoryLegend legend; // the last chart's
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
            legend = shown.back()->Legend();
            shown.back()->close();
            QCoreApplication::processEvents();
            return run;
        };
        const QStringList count = {db, QStringLiteral("SELECT City, COUNT(*) AS n FROM t GROUP BY City COLLATE "
                                                      "NOCASE ORDER BY n DESC")};
        const auto peer = [&] { return bench::Tool(sqlite, count); };
        const bench::Pairs p = bench::Alternate(pairs, ours, peer);
        const QByteArray what =
            QStringLiteral("Chart of the City box over %L1 records (the sample's design), beside sqlite3 GROUP BY")
                .arg(records)
                .toUtf8();
        allMet = bench::Report(what.constData(), "sqlite3", p, Goal) && allMet;
        const QString counted = dir.filePath(QStringLiteral("counted.txt"));
        bench::Tool(sqlite, count, {}, counted);
        allMet = SameCounts(legend, counted) && allMet;
        QFile::remove(counted);
        QFile::remove(db);
    }
    std::printf("goal: Chart within %.1fx sqlite3 GROUP BY at every size, with its counts: %s\n", Goal,
                allMet ? "met" : "NOT met");
    return 0;
}
