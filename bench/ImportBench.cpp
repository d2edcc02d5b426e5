// import_bench [--1m | --rows N] [pairs]: File > Import of delimited text as the user
// runs it: the sample application started in this process with a new data
// set, the file dialog answered, the rows read into its widgets, formulas
// and date fields. Its peer is sqlite3's `.import` of the same file into a
// new table of the same columns. At 10,000 and 100,000 rows (and 1,000,000
// with --1m; only N with --rows N), each run alternated with the peer's, 5 pairs unless given;
// prints the median ratio with its spread, both sides' peak memory, and
// whether the goal is met. The first import of each size is exported again
// and compared with the file it came from.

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

constexpr double Goal = 1.8;

// Whether the file at a holds the bytes of the file at b, in words; tells
// where they part when not.
QByteArray SameFile(const QString &a, const QString &b)
{
    const qint64 at = bench::FirstDifference(a, b);
    if (at < 0)
        return "  round trip: the export of the imported rows equals the file\n";
    const auto around = [at](const QString &path) {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        f.seek(std::max<qint64>(0, at - 40));
        return f.read(80);
    };
    return "  round trip: the export differs from the imported file at byte " + QByteArray::number(at) + ":\n    " +
           around(a) + "\n    " + around(b) + '\n';
}

} // namespace

int main(int argc, char **argv)
{
    bench::UsePrivateHome();
    QApplication app(argc, argv);
    bool million = false;
    int pairs = 5;
    int only = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--1m") == 0)
            million = true;
        else if (std::strcmp(argv[i], "--rows") == 0 && i + 1 < argc)
            only = std::max(1, std::atoi(argv[++i]));
        else
            pairs = std::max(1, std::atoi(argv[i]));
    }
    const QString sqlite = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (sqlite.isEmpty()) {
        std::printf("import_bench: sqlite3 not found, no peer to compare with\n");
        return 1;
    }
    platform::ScriptedMessages messages; // every question gets its default answer
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("in"));
    QDir().mkpath(in);
    const QString createTable = QStringLiteral("CREATE TABLE t(\"No.\",%1);")
                                    .arg(QString::fromLatin1(bench::SampleColumns()).section(u',', 1));

    std::vector<int> sizes = {10000, 100000};
    if (million)
        sizes.push_back(1000000);
    if (only)
        sizes = {only};
    bool allMet = true;
    for (const int rows : sizes) {
        const QString csv = QStringLiteral("rows%1.csv").arg(rows);
        bench::WriteSampleRows(QDir(in).filePath(csv), rows);
        int round = 0;
        QByteArray roundTrip;
        const auto ours = [&] {
            const QString folder = dir.filePath(QStringLiteral("run%1").arg(++round));
            std::unique_ptr<engine::Engine> e = bench::StartSample(folder);
            messages.shown.clear();
            bool answered = false;
            const bench::Run run = bench::InProcess([&] { answered = bench::ImportDelimited(*e, in, csv); });
            const int stored = e->store().state().RecordCount;
            if (!answered || stored != rows) {
                std::fprintf(stderr, "import_bench: %d of %d rows stored\n", stored, rows);
                for (const auto &shown : messages.shown)
                    std::fprintf(stderr, "  message: %s\n", qPrintable(shown.text));
                std::exit(1);
            }
            if (roundTrip.isEmpty()) {
                bench::ExportDelimited(*e, folder, QStringLiteral("again.csv"));
                roundTrip = SameFile(QDir(in).filePath(csv), QDir(folder).filePath(QStringLiteral("again.csv")));
            }
            e.reset();
            QDir(folder).removeRecursively();
            return run;
        };
        const auto peer = [&] {
            const QString db = dir.filePath(QStringLiteral("t.db"));
            QFile::remove(db);
            return bench::Tool(sqlite, {db, createTable, QStringLiteral(".mode csv"),
                                        QStringLiteral(".import --skip 1 ") + QDir(in).filePath(csv) +
                                            QStringLiteral(" t")});
        };
        const bench::Pairs p = bench::Alternate(pairs, ours, peer);
        const QByteArray what = QStringLiteral("delimited import of %L1 rows (the sample's design), beside sqlite3 .import")
                                    .arg(rows)
                                    .toUtf8();
        allMet = bench::Report(what.constData(), "sqlite3", p, Goal) && allMet;
        std::printf("%s", roundTrip.constData());
        QFile::remove(QDir(in).filePath(csv));
    }
    std::printf("goal: import within %.1fx sqlite3 .import at every size: %s\n", Goal, allMet ? "met" : "NOT met");
    return 0;
}
