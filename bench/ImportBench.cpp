// import_bench [rows]: File > Import of delimited text (100,000 rows unless
// given) into a new data set of ten objects, beside sqlite3's `.import` of
// the same file into a new table, measured in the same run. Prints the best
// of three rounds of each and the ratio.

#include "bench/BenchTiming.h"
#include "engine/exchange/DelimitedImport.h"
#include "recordstore/AppTables.h"
#include "recordstore/PageState.h"
#include "recordstore/RecordPage.h"
#include "recordstore/RecordStore.h"
#include "recordstore/ViewState.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>

namespace {

using bench::Best;

// Name (text 30), Street (text 30), City (text 20), Amount (number),
// Price (currency), Count (whole number), Kind (combo 12), Paid (check),
// Notes (memo 60).
struct Design {
    recordstore::AppTables tables;
    recordstore::MemoryRecordPage page;
    engine::ImportObjects objects;

    Design()
    {
        using namespace recordstore;
        tables.FieldCount = 6;
        tables.ComboCount = 1;
        tables.CheckCount = 0;
        tables.MemoCount = 1;
        tables.PictureCount = -1;
        tables.LabelCount = 5;
        tables.sizeTables();
        tables.LabelPage[4] = 5;
        tables.LabelPage[5] = 5;
        const int types[] = {0, TypeText, TypeText, TypeText, TypeNumber, TypeCurrency2, TypeWholeNumber};
        const int widths[] = {0, 30, 30, 20, 0, 0, 0};
        page.resize(6, 1, 1, 0, -1, 5);
        for (int i = 1; i <= 6; ++i) {
            tables.FieldType[size_t(i)] = types[i];
            page.fields[size_t(i)].maxLength = widths[i];
        }
        page.combos[1].maxLength = 12;
        page.memos[1].maxLength = 60;
        tables.DataExtension = QStringLiteral("dat");
        tables.AppTitle = QStringLiteral("Bench");
        tables.FieldSeparator = u',';
        objects.FieldTags = {"", "Name", "Street", "City", "Amount", "Price", "Count"};
        objects.ComboTags = {"", "Kind"};
        objects.CheckTags = {"Paid"};
        objects.MemoTags = {"", "Notes"};
    }
};

QByteArray Csv(int rows)
{
    QByteArray text = "No.,Name,Street,City,Amount,Price,Count,Kind,Paid,Notes\r\n";
    for (int r = 1; r <= rows; ++r) {
        text += QByteArray::number(r) + ",Customer " + QByteArray::number(r * 7919 % 1000003) + "," +
                QByteArray::number(r % 300) + " Harbour Street,\"Town, " + QByteArray::number(r % 97) + "\"," +
                QByteArray::number(r % 1000) + ".25," + QByteArray::number(r % 5000) + ".10," +
                QByteArray::number(r) + ",retail," + QByteArray::number(r % 2) + ",\"said \"\"yes\"\"\r\non " +
                QByteArray::number(r % 28 + 1) + "\"\r\n";
    }
    return text;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rows = argc > 1 ? std::max(1, atoi(argv[1])) : 100000;
    QTemporaryDir dir;
    const QString csv = dir.filePath("rows.csv");
    {
        QFile f(csv);
        f.open(QIODevice::WriteOnly);
        f.write(Csv(rows));
    }

    int round = 0;
    int imported = 0;
    const double ms = Best([&] {
        Design d;
        recordstore::PageState pageState;
        recordstore::ViewState view;
        recordstore::RecordStore store(d.tables, d.page, pageState, view);
        store.state().DataFilePath = dir.filePath(QStringLiteral("set%1.dat").arg(++round));
        int create = 1;
        store.OpenDatabase(create);
        engine::DelimitedImportTarget target{d.tables, store, pageState, d.page, d.objects, {}, {}, "Bench", nullptr};
        imported = engine::ImportDelimitedText(target, csv, false).imported;
    });
    std::printf("delimited import of %d rows: %.1f ms, %d records stored\n", rows, ms, imported);

    const QString sqlite = QStandardPaths::findExecutable("sqlite3");
    if (sqlite.isEmpty()) {
        std::printf("  sqlite3 not found: no ratio\n");
        return 0;
    }
    int sqliteRound = 0;
    const double sqliteMs = Best([&] {
        QProcess p;
        p.start(sqlite, {dir.filePath(QStringLiteral("t%1.db").arg(++sqliteRound)),
                         "CREATE TABLE t(No,Name,Street,City,Amount,Price,Count,Kind,Paid,Notes);",
                         ".mode csv", ".import --skip 1 " + csv + " t"});
        p.waitForFinished(-1);
    });
    std::printf("  ratio to sqlite3 .import (%.1f ms): %.2f\n", sqliteMs, ms / sqliteMs);
    return 0;
}
