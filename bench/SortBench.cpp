// sort_bench [records]: sorts a data set of records of 100 bytes
// (1,000,000 unless given) by a text field of 30 characters, from the
// records and from the field's index file, and writes that index, beside
// sqlite3 sorting the same rows (ORDER BY name COLLATE NOCASE) and building
// an index on them, measured in the same run. Prints the best of three
// rounds of each and the ratios.

#include "bench/BenchDataSet.h"
#include "bench/BenchTiming.h"
#include "engine/search/IndexFile.h"
#include "engine/search/SortRecords.h"
#include "recordstore/DataSet.h"
#include "recordstore/DataSetFiles.h"
#include "recordstore/StoreState.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

namespace {

using bench::Best;
using bench::RunTool;

constexpr int Length = 100;
constexpr int NameWidth = 30;

// Names of two to four syllables, some written in lower case, and a
// number field: mostly distinct keys, as a customer list has them.
QByteArray Name(int r)
{
    static const char *const Syllables[] = {"ka", "ro", "lin", "mar", "te", "su", "bel", "dor", "an", "vi",
                                            "quo", "sel", "ma", "ti", "ner", "go", "la", "ris", "fe", "do",
                                            "hal", "wen", "pi", "stra", "mo", "ce", "lu", "bra", "xe", "nor"};
    quint64 h = quint64(r) * 0x9E3779B97F4A7C15ull;
    QByteArray name;
    const int parts = 2 + int((h >> 60) % 3);
    for (int i = 0; i < parts; ++i) {
        name += Syllables[(h >> (i * 8)) % 30];
    }
    if ((h >> 40) % 4 != 0)
        name[0] = char(name[0] - 'a' + 'A');
    name += ' ' + QByteArray::number((h >> 44) % 1000);
    return name;
}

QByteArray Row(int r)
{
    QByteArray b(Length, ' ');
    const QByteArray name = Name(r);
    b.replace(0, name.size(), name);
    b.replace(NameWidth, 20, QByteArray::number(r).rightJustified(20, '0'));
    return b;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? std::max(1, atoi(argv[1])) : 1000000;
    QTemporaryDir dir;
    const QString sqlite = QStandardPaths::findExecutable("sqlite3");

    const QString lines = dir.filePath("names.txt");
    const recordstore::StoreState state = bench::WriteDataSet(dir.path(), Length, count, Row, Name, lines);

    double orderMs = 0, indexMs = 0;
    if (!sqlite.isEmpty()) {
        const QString db = dir.filePath("names.db");
        bench::ImportLinesIntoSqlite(sqlite, db, lines, "name");
        // Every row's number in sorted order, written to nowhere.
        orderMs = Best([&] { RunTool(sqlite, {db, "SELECT rowid FROM r ORDER BY name COLLATE NOCASE"}); });
        indexMs = Best([&] { RunTool(sqlite, {db, "CREATE INDEX i ON r(name COLLATE NOCASE); DROP INDEX i;"}); });
    }

    const search::SortItem name{search::SortItem::Text, 0, NameWidth, {}};
    size_t sorted = 0;
    const double sortMs = Best([&] { sorted = search::SortRecordKeys(state, false, name, {}).order.size(); });
    const search::IndexItem nameIndex{search::IndexItem::Text, 0, NameWidth, QStringLiteral("Name")};
    const double writeMs = Best([&] { search::WriteIndexFiles(state, false, nameIndex, 0, {}); });
    search::SortItem indexed = name;
    indexed.indexPath = search::IndexFilePath(state.Paths.IndexPrefix, QStringLiteral("Name"), 1);
    const double indexedMs = Best([&] { search::SortRecordKeys(state, false, indexed, {}); });
    const search::SortItem number{search::SortItem::Long, NameWidth + 16, 4, {}};
    const double numberMs = Best([&] { search::SortRecordKeys(state, false, number, {}); });

    std::printf("sort of %d records by a text field: %.1f ms (%zu sorted)\n", count, sortMs, sorted);
    std::printf("  the same from its index file: %.1f ms\n", indexedMs);
    std::printf("  by a whole-number field: %.1f ms\n", numberMs);
    std::printf("index files of the text field: %.1f ms\n", writeMs);
    if (orderMs > 0) {
        std::printf("  ratio of the sort to sqlite3 ORDER BY (%.1f ms): %.2f\n", orderMs, sortMs / orderMs);
        std::printf("  ratio of the indexed sort to sqlite3 ORDER BY: %.2f\n", indexedMs / orderMs);
        std::printf("  ratio of the index files to sqlite3 CREATE INDEX (%.1f ms): %.2f\n", indexMs, writeMs / indexMs);
    }
    return 0;
}
