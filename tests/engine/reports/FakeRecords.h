#pragma once

#include "engine/reports/ReportPage.h"

#include <map>
#include <set>
#include <vector>

namespace reportstest {

// A main window whose record page shows, for record r, "F<n> r<r>" in
// Field Box n and "C<n> r<r>" in Combo Box n; memo texts and check boxes
// come from tables. It counts loads and notes every save.
class FakeRecords : public reports::ReportRecordSource {
public:
    int count = 0;
    int current = 0;
    int shown = 0;
    int viewOrder = 0;
    std::vector<int> order;
    int direction = 0;
    int fields = 3;
    int combos = 2;
    bool dirty = false;
    std::set<int> held;         // records another copy holds
    std::vector<int> loaded;    // every record loaded, in order
    std::vector<int> savedOver; // the record shown at each save of a change
    std::map<int, QString> memo; // memo 1's text by record
    QImage picture;

    int RecordCount() const override { return count; }
    int CurrentRecord() const override { return current; }
    void SetCurrentRecord(int record) override { current = record; }
    int ViewOrder() const override { return viewOrder; }
    const std::vector<int> &OrderList() const override { return order; }
    void SetMoveDirection(int d) override { direction = d; }
    bool SaveChangedRecord() override
    {
        if (dirty)
            savedOver.push_back(shown);
        dirty = false;
        return true;
    }
    void LoadRecord() override
    {
        while (held.count(current) && current >= 1 && current <= count)
            current += direction == 0 ? 1 : -1;
        shown = current;
        loaded.push_back(current);
    }
    int FieldCount() const override { return fields; }
    int ComboCount() const override { return combos; }
    std::optional<QString> FieldText(int n) const override
    {
        if (n < 1 || n > fields)
            return std::nullopt;
        return QStringLiteral("F%1 r%2").arg(n).arg(shown);
    }
    std::optional<QString> ComboText(int n) const override
    {
        if (n < 1 || n > combos)
            return std::nullopt;
        return QStringLiteral("C%1 r%2").arg(n).arg(shown);
    }
    std::optional<QString> MemoText(int n) const override
    {
        if (n != 1)
            return std::nullopt;
        const auto it = memo.find(shown);
        return it == memo.end() ? QString() : it->second;
    }
    std::optional<CheckState> Check(int n) const override
    {
        if (n != 1)
            return std::nullopt;
        return CheckState{0, quint8(shown)};
    }
    std::optional<PictureState> Picture(int n) const override
    {
        if (n != 1)
            return std::nullopt;
        return PictureState{picture, 1};
    }
    QString ClockCaption() const override { return QStringLiteral("12:00:00"); }
    QString DateCaption() const override { return QStringLiteral("01-Jan-2026"); }
};

} // namespace reportstest
