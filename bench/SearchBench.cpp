// search_bench [records]: a plain search over a data set of records of 200
// bytes (1,000,000 unless given), on plain and on scrambled records, beside
// `grep -c` over the same rows as text lines and sqlite3's full-scan LIKE
// over them as a table, measured in the same run. Prints the best of three
// rounds of each and the ratios; the plain search once more in a shuffled
// sort's order.

#include "bench/BenchTiming.h"
#include "engine/search/Scan.h"
#include "recordstore/DataSet.h"
#include "recordstore/DataSetFiles.h"
#include "recordstore/Scramble.h"
#include "recordstore/StoreState.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>
#include <algorithm>
#include <functional>
#include <numeric>
#include <random>

namespace {

using bench::Best;

constexpr int Length = 200;
const search::SearchItem Name{search::FocusField, 0, 60, 0};

QByteArray Row(int r)
{
    QByteArray b(Length, ' ');
    const QByteArray name = "customer " + QByteArray::number(r * 7919 % 1000003) + " street";
    b.replace(0, name.size(), name);
    const QByteArray city = r % 997 == 0 ? "harbourtown" : "inland";
    b.replace(60, city.size(), city);
    b.replace(120, 20, QByteArray::number(r).rightJustified(20, '0'));
    return b;
}

QByteArray RunTool(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(-1);
    return p.readAllStandardOutput().trimmed();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? std::max(1, atoi(argv[1])) : 1000000;
    QTemporaryDir dir;
    const QString grep = QStandardPaths::findExecutable("grep");
    const QString sqlite = QStandardPaths::findExecutable("sqlite3");

    // The rows as text lines, for grep and for sqlite3's import.
    const QString lines = dir.filePath("rows.txt");
    {
        QFile f(lines);
        f.open(QIODevice::WriteOnly);
        QByteArray block;
        for (int r = 1; r <= count; ++r) {
            block += Row(r).left(Length - 1) + '\n';
            if (block.size() > (1 << 22)) {
                f.write(block);
                block.clear();
            }
        }
        f.write(block);
    }
    const QString db = dir.filePath("rows.db");
    if (!sqlite.isEmpty()) {
        bench::ImportLinesIntoSqlite(sqlite, db, lines, "t");
    }

    const QByteArray term = "harbourtown";
    const double grepMs = grep.isEmpty() ? 0 : Best([&] { RunTool(grep, {"-c", term, lines}); });
    const double sqliteMs = sqlite.isEmpty() ? 0 : Best([&] {
        RunTool(sqlite, {db, "SELECT count(*) FROM r WHERE t LIKE '%" + term + "%'"});
    });
    const QByteArray grepCount = grep.isEmpty() ? "-" : RunTool(grep, {"-c", term, lines});

    for (bool scrambled : {false, true}) {
        recordstore::StoreState state;
        const QString name = scrambled ? "scrambled.dat" : "plain.dat";
        state.Paths = recordstore::ResolveDataSetPaths(name, "dat", dir.path());
        state.Layout.RecordLength = Length;
        state.PartRecords = recordstore::PartRecordsFor(Length);
        state.DataReadOnly = 0;
        {
            recordstore::DataSet writer(state);
            for (int r = 1; r <= count; ++r) {
                QByteArray b = Row(r);
                if (scrambled)
                    recordstore::ScrambleText(b);
                writer.WriteRecord(r, b);
            }
        }
        state.RecordCount = count;
        search::PlainRequest q;
        q.item = {search::FocusField, 60, 60, 0};
        q.term = QString::fromLatin1(term);
        q.scrambled = scrambled;
        size_t hits = 0;
        const double ms = Best([&] { hits = search::RunPlainSearch(state, q).hits.size(); });
        std::printf("%s search over %d records: %.1f ms, %zu hits (grep -c: %s)\n", scrambled ? "scrambled" : "plain",
                    count, ms, hits, grepCount.constData());
        if (grepMs > 0)
            std::printf("  ratio to grep -c (%.1f ms): %.2f\n", grepMs, ms / grepMs);
        if (sqliteMs > 0)
            std::printf("  ratio to sqlite3 LIKE (%.1f ms): %.2f\n", sqliteMs, ms / sqliteMs);
        if (!scrambled) {
            // The same search in a sort's order: the records in a shuffled
            // order, read a window at a time.
            std::vector<int> order(static_cast<size_t>(count));
            std::iota(order.begin(), order.end(), 1);
            std::shuffle(order.begin(), order.end(), std::mt19937(7));
            q.order = &order;
            const double sortedMs = Best([&] { hits = search::RunPlainSearch(state, q).hits.size(); });
            q.order = nullptr;
            std::printf("  in a sort's order: %.1f ms, %zu hits", sortedMs, hits);
            if (grepMs > 0)
                std::printf(", ratio to grep -c %.2f", sortedMs / grepMs);
            std::printf("\n");
        }
    }
    return 0;
}
