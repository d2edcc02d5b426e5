#pragma once

#include "DesignFixture.h"

#include "recordstore/PageState.h"
#include "recordstore/RecordStore.h"
#include "recordstore/ValuePacking.h"
#include "recordstore/ViewState.h"

#include "platform/MsgBox.h"
#include "tests/support/TestSupport.h"

#include <functional>
#include <memory>

namespace storetest {

// Field numbers of the standard design, and its record: RecordLength 102.
//   F1 text 10 @1, F2 number @11, F3 currency 2 @19, F4 whole @27,
//   F5 short date @31, F6 currency 3 @39, C1 combo 8 @47, K0 check @55,
//   P0 picture field @56, M1 memo 30 @64, Date Stamp @94, spare byte 102.
enum StandardItem { FText = 1, FNumber, FCurrency, FWhole, FDate, FCurrency3 };
constexpr int StandardLength = 102;

inline void StandardDesign(DesignFixture &d)
{
    d.addField(recordstore::TypeText, 10);
    d.addField(recordstore::TypeNumber);
    d.addField(recordstore::TypeCurrency2);
    d.addField(recordstore::TypeWholeNumber);
    d.addField(7);
    d.addField(recordstore::TypeCurrency3);
    d.addCombo(8);
    d.addCheck();
    d.addPicture(true);
    d.addMemo(30);
    d.placeDateStamp();
    d.tables.DateStampStyle = 4;
}

inline QDateTime FixedNow() { return QDateTime(QDate(2024, 3, 15), QTime(10, 30, 0)); }

// One running copy of the engine's store over a data file.
struct StoreInstance {
    DesignFixture design;
    recordstore::PageState pageState;
    recordstore::ViewState view;
    std::unique_ptr<recordstore::RecordStore> store;
    int formulaRuns = 0;

    explicit StoreInstance(const QString &dataFile, const std::function<void(DesignFixture &)> &build = StandardDesign,
                           qint64 fileLimit = 0)
    {
        build(design);
        auto &t = design.tables;
        t.DataExtension = QStringLiteral("dat");
        t.AppTitle = QStringLiteral("Test App");
        t.CreationDate = 45000;
        t.DecimalSeparator = QLocale().decimalPoint().at(0);
        for (int k = 0; k < recordstore::MessageCount; ++k)
            t.AppMessages[size_t(k)] = QStringLiteral("entry %1 *").arg(k);
        design.page.caption = QStringLiteral("Test App - Records");
        store = std::make_unique<recordstore::RecordStore>(t, design.page, pageState, view);
        store->hooks().Now = FixedNow;
        store->hooks().RunFieldFormulas = [this] { ++formulaRuns; };
        store->state().DataFilePath = dataFile;
        if (fileLimit > 0)
            store->state().FileLimit = fileLimit;
    }

    recordstore::StoreState &S() { return store->state(); }
    recordstore::MemoryRecordPage &page() { return design.page; }

    void open(int create = 0) { store->OpenDatabase(create); }
    void show(int record)
    {
        S().CurrentRecord = record;
        store->LoadRecord();
    }
};

inline QByteArray ReadSlot(const QString &file, int slot, int recordLength)
{
    return testsupport::ReadAll(file).mid(qsizetype(slot) * recordLength - 1, recordLength);
}

inline void WriteSlot(const QString &file, int slot, const QByteArray &record)
{
    QByteArray all = testsupport::ReadAll(file);
    const qsizetype at = qsizetype(slot) * record.size() - 1;
    if (all.size() < at + record.size())
        all.resize(at + record.size(), '\0');
    all.replace(at, record.size(), record);
    testsupport::WriteAll(file, all);
}

inline std::string HexOf(const QByteArray &b) { return testsupport::Hex(b).toStdString(); }

} // namespace storetest
