// sort_bench [--1m] [pairs]: Sort A-Z as the user runs it: the sample
// application started in this process with its records, the Name box
// focused and the Search menu's Sort A-Z chosen, until the first record of
// the new order is shown. Its peer is GNU sort ordering the same rows, as
// text lines, by the same column without regard to case (`sort -f -t, -k2,2`).
// At 10,000 and 100,000 records (and 1,000,000 with --1m), each run
// alternated with the peer's, 5 pairs unless given; prints the median ratio
// with its spread, both sides' peak memory, and whether the goal is met: a
// sort no slower than GNU sort. The order is checked too: the names of the
// engine's records in its new order, position by position, against the
// names in GNU sort's output (run once more outside the timing); a
// difference is reported and the goal is not met.

#include "bench/BenchSample.h"
#include "bench/BenchTiming.h"
#include "platform/MsgBox.h"
#include "recordstore/ViewState.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

namespace {

constexpr double Goal = 1.0;
constexpr int Name = 1; // the sample's Name box

// The second column of a row of the sample's text lines: the name (the
// first column is the row's number, the name holds no separator).
QByteArrayView NameOf(QByteArrayView line)
{
    const qsizetype from = line.indexOf(',') + 1;
    if (from <= 0)
        return {};
    const qsizetype to = line.indexOf(',', from);
    return line.sliced(from, (to < 0 ? line.size() : to) - from);
}

// The names of the rows, record r's at r - 1 (the text lines hold the
// data set's records in their order), packed one after another.
struct Names {
    QByteArray bytes;
    std::vector<qsizetype> starts; // record r's name runs from starts[r - 1] to starts[r]

    explicit Names(const QString &lines)
    {
        QFile f(lines);
        if (!f.open(QIODevice::ReadOnly))
            return;
        starts.push_back(0);
        while (!f.atEnd()) {
            bytes += NameOf(f.readLine());
            starts.push_back(bytes.size());
        }
    }
    int count() const { return int(starts.size()) - 1; }
    QByteArrayView of(int record) const
    {
        if (record < 1 || record > count())
            return {};
        return QByteArrayView(bytes).sliced(starts[size_t(record - 1)], starts[size_t(record)] - starts[size_t(record - 1)]);
    }
};

// Compares the names of the records in the engine's order with the names in
// GNU sort's output, read as it comes; prints the outcome and returns
// whether they are the same all through.
bool SameOrder(const QString &sort, const QStringList &args, const Names &names, const std::vector<int> &order)
{
    QProcess p;
    p.setReadChannel(QProcess::StandardOutput);
    p.start(sort, args);
    size_t at = 0;
    QByteArray pending;
    QString difference;
    const auto compare = [&](QByteArrayView line) {
        if (!difference.isEmpty())
            return;
        const QByteArrayView theirs = NameOf(line);
        const QByteArrayView mine = at < order.size() ? names.of(order[at]) : QByteArrayView();
        if (at >= order.size() || mine != theirs)
            difference = QStringLiteral("position %L1: the engine's \"%2\", GNU sort's \"%3\"")
                             .arg(at + 1)
                             .arg(QString::fromUtf8(mine), QString::fromUtf8(theirs));
        ++at;
    };
    while (p.state() != QProcess::NotRunning || p.bytesAvailable() > 0) {
        if (p.bytesAvailable() == 0 && !p.waitForReadyRead(-1) && p.bytesAvailable() == 0)
            break;
        pending += p.readAll();
        qsizetype from = 0;
        for (qsizetype end; (end = pending.indexOf('\n', from)) >= 0; from = end + 1)
            compare(QByteArrayView(pending).sliced(from, end - from));
        pending.remove(0, from);
    }
    p.waitForFinished(-1);
    if (!pending.isEmpty())
        compare(pending);
    if (difference.isEmpty() && at != order.size())
        difference = QStringLiteral("GNU sort gave %L1 rows, the engine ordered %L2 records").arg(at).arg(order.size());
    if (difference.isEmpty() && !order.empty())
        std::printf("  the names in the new order are GNU sort's, all %zu (first \"%s\", middle \"%s\", last \"%s\")\n",
                    order.size(), names.of(order.front()).toByteArray().constData(),
                    names.of(order[order.size() / 2]).toByteArray().constData(),
                    names.of(order.back()).toByteArray().constData());
    else
        std::printf("  the names in the new order are NOT GNU sort's: %s\n", qPrintable(difference));
    return difference.isEmpty();
}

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
        const QStringList sortArgs = {QStringLiteral("-f"), QStringLiteral("-t,"), QStringLiteral("-k2,2"), lines};
        const auto peer = [&] { return bench::Tool(sort, sortArgs); };
        const bench::Pairs p = bench::Alternate(pairs, ours, peer);
        const QByteArray what =
            QStringLiteral("Sort A-Z by the Name box over %L1 records (the sample's design), beside GNU sort -f")
                .arg(records)
                .toUtf8();
        allMet = bench::Report(what.constData(), "sort", p, Goal) && allMet;
        std::printf("  %zu records in the new order\n", ordered);
        allMet = SameOrder(sort, sortArgs, Names(lines), e->view().OrderList) && allMet;
    }
    std::printf("goal: Sort A-Z within %.1fx GNU sort at every size, in GNU sort's order: %s\n", Goal,
                allMet ? "met" : "NOT met");
    return 0;
}
