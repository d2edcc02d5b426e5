// export_bench [records]: the Export command's delimited text over a data
// set of 1,000,000 records (unless given) with a text name, a text city, a
// number, a whole number, a combo box and a check box, beside sqlite3's CSV
// output of the same rows from a table, measured in the same run. Prints
// the best of three rounds of each and the ratio.

#include "bench/BenchTiming.h"
#include "engine/exchange/ExportCommand.h"
#include "platform/MsgBox.h"
#include "recordstore/AppTables.h"
#include "recordstore/DataSet.h"
#include "recordstore/FieldText.h"
#include "recordstore/PageState.h"
#include "recordstore/RecordPage.h"
#include "recordstore/RecordStore.h"
#include "recordstore/ValuePacking.h"
#include "recordstore/ViewState.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

using namespace recordstore;

namespace {

struct Row {
    QString name, city;
    double amount;
    qint32 quantity;
    QString country;
    int paid;
};

Row RowOf(int r)
{
    static const char *const countries[] = {"Germany", "France", "Italy", "Spain"};
    return {QStringLiteral("customer %1").arg(r * 7919 % 1000003), QStringLiteral("town %1").arg(r % 977),
            (r % 10000) / 4.0, r % 500, QString::fromLatin1(countries[r % 4]), r % 2};
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int count = argc > 1 ? std::max(1, atoi(argv[1])) : 1000000;
    QTemporaryDir dir;
    platform::ScriptedMessages messages;

    // The form: four fields, a combo box and a check box, numbered in
    // export order.
    AppTables t;
    MemoryRecordPage page;
    t.FieldCount = 4;
    t.ComboCount = 1;
    t.CheckCount = 0;
    t.LabelCount = 5;
    t.sizeTables();
    page.resize(t.FieldCount, t.ComboCount, t.MemoCount, t.CheckCount, t.PictureCount, t.LabelCount);
    static const int types[] = {0, TypeText, TypeText, TypeNumber, TypeWholeNumber};
    const int lengths[] = {0, 30, 20, 0, 0};
    for (int i = 1; i <= 4; ++i) {
        t.FieldType[size_t(i)] = types[i];
        t.FieldPage[size_t(i)] = 0;
        t.FieldTabOrder[size_t(i)] = 10 + i;
        page.fields[size_t(i)].maxLength = lengths[i];
    }
    t.ComboPage[1] = 0;
    t.ComboTabOrder[1] = 15;
    page.combos[1].maxLength = 12;
    t.CheckPage[0] = 0;
    t.CheckTabOrder[0] = 16;
    t.LabelPage[4] = 5;
    t.LabelPage[5] = 5;
    t.DataExtension = QStringLiteral("dat");
    t.DecimalSeparator = QLatin1Char('.');
    PageState pageState;
    ViewState view;
    RecordStore store(t, page, pageState, view);
    store.state().DataFilePath = dir.filePath(QStringLiteral("bench.dat"));
    int create = 1;
    store.OpenDatabase(create);
    StoreState &S = store.state();

    // The records, written as stored, and the same rows as lines for
    // sqlite3's import.
    const QString lines = dir.filePath(QStringLiteral("rows.csv"));
    {
        DataSet writer(S);
        QFile f(lines);
        f.open(QIODevice::WriteOnly);
        QByteArray block;
        for (int r = 1; r <= count; ++r) {
            const Row row = RowOf(r);
            QByteArray record(S.RecordLength(), ' ');
            for (const LayoutItem &item : S.Layout.Items) {
                QByteArray bytes;
                if (item.kind == LayoutItem::Field)
                    bytes = item.index == 1   ? ItemFromText(row.name, item.width)
                            : item.index == 2 ? ItemFromText(row.city, item.width)
                            : item.index == 3 ? BytesFromDouble(row.amount)
                                              : BytesFromLong(row.quantity);
                else if (item.kind == LayoutItem::Combo)
                    bytes = ItemFromText(row.country, item.width);
                else if (item.kind == LayoutItem::Check)
                    bytes = QByteArray(1, char(row.paid));
                record.replace(item.offset - 1, bytes.size(), bytes);
            }
            writer.WriteRecord(r, record);
            block += QStringLiteral("%1,%2,%3,%4,%5,%6,%7\n")
                         .arg(r)
                         .arg(row.name, row.city)
                         .arg(row.amount)
                         .arg(row.quantity)
                         .arg(row.country)
                         .arg(row.paid)
                         .toLatin1();
            if (block.size() > (1 << 22)) {
                f.write(block);
                block.clear();
            }
        }
        f.write(block);
    }
    store.RecountRecords();

    engine::ExportEnvironment e;
    e.store = &store;
    e.tables = &t;
    e.page = &page;
    e.pageState = &pageState;
    e.view = &view;
    e.TextExtension = QStringLiteral("csv");
    e.Design = [] {
        engine::ExportDesign d;
        const char *const names[] = {"", "Name", "City", "Amount", "Quantity"};
        for (int i = 1; i <= 4; ++i)
            d.objects.push_back({KindField, i, 0, 10 + i, QString::fromLatin1(names[i]), types[i], 1500, 0});
        d.objects.push_back({KindCombo, 1, 0, 15, QStringLiteral("Country"), 0, 1500, 0});
        d.objects.push_back({KindCheck, 0, 0, 16, QStringLiteral("Paid"), 0, 200, 0});
        return d;
    };
    engine::ExportCommand command(e);
    engine::ExportJob job;
    job.folder = dir.path() + QLatin1Char('/');
    job.name = QStringLiteral("export");
    job.rangeStart = 1;
    job.rangeEnd = count;
    const double ms = bench::Best([&] {
        engine::ExportJob j = job;
        command.Export(j);
    });
    const qint64 bytes = QFileInfo(dir.filePath(QStringLiteral("export.csv"))).size();
    std::printf("delimited text export of %d records: %.1f ms, %lld bytes\n", count, ms, qint64(bytes));

    const QString sqlite = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (sqlite.isEmpty()) {
        std::printf("  sqlite3 not found: no ratio\n");
        return 0;
    }
    const QString db = dir.filePath(QStringLiteral("rows.db"));
    {
        QProcess p;
        p.start(sqlite, {db, QStringLiteral("CREATE TABLE r(no INTEGER, name TEXT, city TEXT, amount REAL, "
                                            "quantity INTEGER, country TEXT, paid INTEGER);"),
                         QStringLiteral(".mode csv"), QStringLiteral(".import ") + lines + QStringLiteral(" r")});
        p.waitForFinished(-1);
    }
    const double sqliteMs = bench::Best([&] {
        QProcess p;
        p.setStandardOutputFile(dir.filePath(QStringLiteral("sqlite.csv")));
        p.start(sqlite, {QStringLiteral("-csv"), db, QStringLiteral("SELECT * FROM r")});
        p.waitForFinished(-1);
    });
    std::printf("  sqlite3 -csv SELECT * of the same rows: %.1f ms, %lld bytes\n", sqliteMs,
                qint64(QFileInfo(dir.filePath(QStringLiteral("sqlite.csv"))).size()));
    std::printf("  ratio to sqlite3 (%.1f ms): %.2f\n", sqliteMs, ms / sqliteMs);
    return 0;
}
