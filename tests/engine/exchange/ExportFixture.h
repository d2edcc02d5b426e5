#pragma once

#include "engine/exchange/ExportCommand.h"
#include "formula/FormulaState.h"
#include "tests/recordstore/StoreFixture.h"

#include <QDir>
#include <QMap>
#include <QVariant>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include <memory>
#include <vector>

namespace exporttest {

// A progress window that records what it was shown and stops when told.
struct RecordingProgress : engine::ExportProgress {
    QStringList percents;
    std::vector<int> bars;
    int stopAt = -1; // stop once this many steps were shown
    bool started = false, finished = false;
    std::function<void()> onStep; // what a test does while the export runs
    void start(const QString &) override { started = true; }
    void step(int bar, const QString &percent) override
    {
        bars.push_back(bar);
        percents << percent;
        if (onStep)
            onStep();
    }
    bool stopped() const override { return stopAt >= 0 && percents.size() >= stopAt; }
    void finish() override { finished = true; }
};

// The form of the export tests: F1 text "Name" (page 0), F2 number "Amount"
// (page 1, right-aligned), F3 text "City" (all pages), C1 "City" (page 0),
// K0 check "Paid", M1 memo "City", P0 a picture field "Photo".
enum Item { FName = 1, FAmount = 2, FCity = 3 };

inline void ExportDesignTables(storetest::DesignFixture &d)
{
    d.addField(recordstore::TypeText, 300);
    d.addField(recordstore::TypeNumber, 0, 1);
    d.addField(recordstore::TypeText, 20, -1);
    d.addCombo(10);
    d.addCheck();
    d.addMemo(400);
    d.addPicture(true);
    d.tables.PicturesInFolder = 1;
}

inline engine::ExportDesign ExportObjects()
{
    using namespace recordstore;
    engine::ExportDesign d;
    d.objects = {
        {KindField, 1, 0, 11, "Name", TypeText, 1500, 0},
        {KindField, 2, 1, 12, "Amount", TypeNumber, 1050, 1},
        {KindField, 3, -1, 13, "City", TypeText, 900, 0},
        {KindCheck, 0, 0, 14, "Paid", 0, 200, 0},
        {KindCombo, 1, 0, 15, "City", 0, 900, 0},
        {KindMemo, 1, 0, 16, "City", 0, 3000, 0},
        {KindPicture, 0, 0, 0, "Photo", 0, 900, 0},
    };
    return d;
}

// A data set of n records of the export form, and the Export command over
// it; record r has the name "name r", the amount r + 0.5, the city "town r".
class ExportTest : public ::testing::Test {
protected:
    testsupport::TempDir dir;
    platform::ScriptedMessages messages;
    RecordingProgress progress;
    formula::FormulaState formulas; // runs only the formulas a test gives
    std::unique_ptr<storetest::StoreInstance> a;
    std::unique_ptr<engine::ExportCommand> command;
    QString out = dir.path() + QStringLiteral("/out/");

    void makeRecords(int n)
    {
        a = std::make_unique<storetest::StoreInstance>(dir.file("data.dat"), ExportDesignTables);
        a->design.tables.FieldSeparator = QLatin1Char(';');
        a->open(1);
        for (int r = 1; r <= n; ++r) {
            if (a->S().RecordCount < r) {
                ASSERT_TRUE(a->store->NewRecord());
            }
            fill(r);
            ASSERT_TRUE(a->store->SaveRecord());
        }
        messages.shown.clear();
        QDir().mkpath(out);
        engine::ExportEnvironment e;
        e.store = a->store.get();
        e.tables = &a->design.tables;
        e.page = &a->page();
        e.pageState = &a->pageState;
        e.view = &a->view;
        e.Design = [] { return ExportObjects(); };
        e.progress = &progress;
        e.formulas = &formulas;
        e.TextExtension = QStringLiteral("csv");
        command = std::make_unique<engine::ExportCommand>(e);
    }

    void fill(int r)
    {
        auto &p = a->page();
        p.setFieldText(FName, QStringLiteral("name %1").arg(r));
        p.setFieldText(FAmount, QLocale().toString(r + 0.5));
        p.setFieldText(FCity, QStringLiteral("town %1").arg(r));
        p.setComboText(1, QString());
        p.setMemoText(1, QString());
        p.setCheckValue(0, r % 2);
        a->pageState.PictureFile[0].clear();
        a->S().RecordDirty = -1;
    }

    // Changes record r's values through the page.
    void change(int r, const std::function<void(recordstore::MemoryRecordPage &)> &edit)
    {
        a->show(r);
        edit(a->page());
        a->S().RecordDirty = -1;
        ASSERT_TRUE(a->store->SaveRecord());
    }

    engine::ExportJob job(int format, int from, int to)
    {
        engine::ExportJob j;
        j.format = format;
        j.folder = out;
        j.name = QStringLiteral("report");
        j.rangeStart = from;
        j.rangeEnd = to;
        j.pages = {1, 1, 0, 0, 0};
        return j;
    }

    QStringList lines(const QString &path) const
    {
        QString text = QString::fromLatin1(testsupport::ReadAll(path));
        EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n")));
        text.chop(2);
        return text.split(QStringLiteral("\r\n"));
    }
};

// A worksheet read back: every cell by row and column (from 1), numbers as
// doubles and labels as text; valid is false when the records do not add
// up to the file or it does not begin and end as a worksheet does.
struct Sheet {
    bool valid = false;
    QMap<QPair<int, int>, QVariant> cells;
    QMap<int, int> widths; // column (from 1) -> characters
    QStringList fonts;
    QVariant at(int row, int column) const { return cells.value({row, column}); }
    int rows() const
    {
        int n = 0;
        for (auto it = cells.begin(); it != cells.end(); ++it)
            n = qMax(n, it.key().first);
        return n;
    }
};

inline Sheet ReadSheet(const QByteArray &b)
{
    Sheet s;
    const auto u16 = [&](qsizetype at) { return int(quint8(b[at])) | int(quint8(b[at + 1])) << 8; };
    qsizetype at = 0;
    bool first = true, ended = false;
    while (at + 4 <= b.size() && !ended) {
        const int record = u16(at), length = u16(at + 2);
        const qsizetype data = at + 4;
        if (data + length > b.size())
            return s;
        if (first && record != 9)
            return s;
        first = false;
        if (record == 10)
            ended = true;
        if (record == 3 || record == 4) {
            const int row = u16(data) + 1, column = u16(data + 2) + 1;
            if (record == 3) {
                double v;
                std::memcpy(&v, b.constData() + data + 7, 8);
                s.cells[{row, column}] = v;
            } else {
                const int n = quint8(b[data + 7]);
                if (8 + n != length)
                    return s;
                s.cells[{row, column}] = QString::fromLatin1(b.mid(data + 8, n));
            }
        } else if (record == 36) {
            s.widths[quint8(b[data]) + 1] = u16(data + 2) / 256;
        } else if (record == 49) {
            s.fonts << QString::fromLatin1(b.mid(data + 5, quint8(b[data + 4])));
        }
        at = data + length;
    }
    s.valid = ended && at == b.size();
    return s;
}

} // namespace exporttest
