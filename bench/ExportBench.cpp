// export_bench [--1m | --rows N] [pairs]: File > Export of every record as
// delimited text as the user runs it: the sample application started in
// this process on a data set of its design (widgets, formulas, date
// fields, a memo), the file dialog answered. Its peer is `sqlite3 -csv`
// writing the same rows from a table of the same columns to a file. At
// 10,000 and 100,000 records (and 1,000,000 with --1m; only N with
// --rows N), each run alternated with the peer's, 5 pairs unless given;
// prints the median ratio with its spread, both sides' peak memory, and
// whether the goal is met. The data set is made by importing the rows
// before the timing, and every export is compared with them.

#include "bench/BenchEngine.h"
#include "bench/BenchSample.h"
#include "bench/BenchTiming.h"
#include "platform/MsgBox.h"
#include "recordstore/RecordStore.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr double Goal = 1.3;

} // namespace

int main(int argc, char **argv)
{
    bench::UsePrivateHome();
    QApplication app(argc, argv);
    std::vector<int> sizes = {10000, 100000};
    int pairs = 5;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--1m") == 0)
            sizes.push_back(1000000);
        else if (std::strcmp(argv[i], "--rows") == 0 && i + 1 < argc)
            sizes = {std::max(1, std::atoi(argv[++i]))};
        else
            pairs = std::max(1, std::atoi(argv[i]));
    }
    const QString sqlite = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (sqlite.isEmpty()) {
        std::printf("export_bench: sqlite3 not found, no peer to compare with\n");
        return 1;
    }
    platform::ScriptedMessages messages; // every question gets its default answer
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("in"));
    const QString out = dir.filePath(QStringLiteral("out"));
    QDir().mkpath(in);
    QDir().mkpath(out);
    const QString createTable = QStringLiteral("CREATE TABLE t(\"No.\",%1);")
                                    .arg(QString::fromLatin1(bench::SampleColumns()).section(u',', 1));

    bool allMet = true;
    for (const int rows : sizes) {
        const QString csv = QDir(in).filePath(QStringLiteral("rows%1.csv").arg(rows));
        bench::WriteSampleRows(csv, rows);
        const QString folder = dir.filePath(QStringLiteral("run%1").arg(rows));
        std::unique_ptr<engine::Engine> e = bench::StartSample(folder);
        bench::ImportDelimited(*e, in, QFileInfo(csv).fileName());
        if (e->store().state().RecordCount != rows) {
            std::fprintf(stderr, "export_bench: %d of %d rows imported\n", e->store().state().RecordCount, rows);
            return 1;
        }
        const QString db = dir.filePath(QStringLiteral("t%1.db").arg(rows));
        bench::Tool(sqlite, {db, createTable, QStringLiteral(".mode csv"),
                             QStringLiteral(".import --skip 1 ") + csv + QStringLiteral(" t")});
        int differing = 0;

        const QString exported = QDir(out).filePath(QStringLiteral("export.csv"));
        const auto ours = [&] {
            QFile::remove(exported);
            messages.shown.clear();
            bool answered = false;
            const bench::Run run =
                bench::InProcess([&] { answered = bench::ExportDelimited(*e, out, QStringLiteral("export.csv")); });
            if (!answered) {
                std::fprintf(stderr, "export_bench: the Export command asked for no file\n");
                std::exit(1);
            }
            if (bench::FirstDifference(exported, csv) >= 0)
                ++differing;
            return run;
        };
        const auto peer = [&] {
            return bench::Tool(sqlite, {QStringLiteral("-csv"), db, QStringLiteral("SELECT * FROM t")}, {},
                               QDir(out).filePath(QStringLiteral("sqlite.csv")));
        };
        const bench::Pairs p = bench::Alternate(pairs, ours, peer);
        const QByteArray what =
            QStringLiteral("delimited export of %L1 records (the sample's design), beside sqlite3 -csv")
                .arg(rows)
                .toUtf8();
        allMet = bench::Report(what.constData(), "sqlite3", p, Goal) && allMet;
        if (differing)
            std::printf("  %d of the exports differ from the rows imported\n", differing);
        else
            std::printf("  every export equals the rows imported\n");
        e.reset();
        QDir(folder).removeRecursively();
        QFile::remove(csv);
        QFile::remove(db);
    }
    std::printf("goal: export within %.1fx sqlite3 -csv at every size: %s\n", Goal, allMet ? "met" : "NOT met");
    return 0;
}
