// chart_bench [records]: counts the values of a text field of 20
// characters over a data set of records of 60 bytes (1,000,000 unless
// given), as the chart of a field does (one key per record from the
// records, sorted, counted, ranked into the legend), beside sqlite3
// counting the same rows with GROUP BY, measured in the same run. Prints
// the best of three rounds of each and the ratio.

#include "bench/BenchDataSet.h"
#include "bench/BenchTiming.h"
#include "engine/charts/CategoryChart.h"
#include "engine/charts/ChartValues.h"
#include "recordstore/DataSet.h"
#include "recordstore/DataSetFiles.h"
#include "recordstore/StoreState.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>

namespace {

using bench::Best;
using bench::RunTool;

constexpr int Length = 60;
constexpr int CountryWidth = 20;

// Some two hundred countries of very different frequency, as a customer
// list has them.
QByteArray Country(int r)
{
    static const char *const Names[] = {"Germany", "France", "Italy", "Spain", "Austria", "Belgium", "Denmark",
                                        "Norway", "Sweden", "Finland", "Poland", "Greece", "Ireland", "Portugal"};
    const quint64 h = quint64(r) * 0x9E3779B97F4A7C15ull;
    const int pick = int((h >> 40) % 1000);
    if (pick < 900)
        return Names[pick % 14];
    return "Land " + QByteArray::number(pick % 200);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? std::max(1, atoi(argv[1])) : 1000000;
    QTemporaryDir dir;
    const QString sqlite = QStandardPaths::findExecutable("sqlite3");

    const QString lines = dir.filePath("countries.txt");
    const recordstore::StoreState state = bench::WriteDataSet(
        dir.path(), Length, count,
        [](int r) {
            QByteArray record(Length, ' ');
            const QByteArray country = Country(r);
            return record.replace(0, country.size(), country);
        },
        Country, lines);

    double groupMs = 0;
    if (!sqlite.isEmpty()) {
        const QString db = dir.filePath("countries.db");
        bench::ImportLinesIntoSqlite(sqlite, db, lines, "country");
        groupMs = Best([&] {
            RunTool(sqlite, {db, "SELECT country, COUNT(*) AS n FROM r GROUP BY country COLLATE NOCASE ORDER BY n DESC"});
        });
    }

    const charts::ChartItem item{charts::ChartItem::Text, 0, CountryWidth, {}};
    size_t rows = 0;
    const double chartMs = Best([&] {
        std::optional<std::vector<QString>> keys = charts::CategoryKeys(state, false, item);
        charts::ChartSort(*keys, 1);
        rows = charts::CountCategories(*keys, QStringLiteral("Other")).rows.size();
    });

    std::printf("chart of a text field over %d records: %.1f ms (%zu legend rows)\n", count, chartMs, rows);
    if (groupMs > 0)
        std::printf("  ratio to sqlite3 GROUP BY (%.1f ms): %.2f\n", groupMs, chartMs / groupMs);
    return 0;
}
