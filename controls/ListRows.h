#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <vector>

namespace controls {

// Data columns of a result list row, beside the record number (column 0).
constexpr int ListDataColumns = 11;

// Column sort types.
enum ListColumnType : qint16 { SortAsText = 1, SortAsNumber = 2, SortAsDate = 3, SortAsWholeNumber = 4 };

// One row as the host supplies it: the record number, then the texts of
// data columns 1 to 11, separated by "~" (by "," in the designer's preview
// list). There is no escape: a separator inside a value starts the next
// field. Missing fields are empty; fields after the twelfth are ignored.
struct ListRow {
    qint32 recNo = 0;
    std::array<QString, ListDataColumns> text; // text[k - 1] is data column k
};
ListRow ParseListRow(QStringView rowText, QChar separator);

// The rows of a result list and what the host reads back from them. Rows
// keep the order in which the host supplied them (data order); the order on
// the screen is the permutation ShowOrder, so sorting never moves row data.
// A new list holds one blank row.
class ListRows {
public:
    explicit ListRows(QChar separator = u'~');

    // Replaces every row; selections are cleared, the order on the screen
    // becomes the data order and the current row is row 0.
    void AddArray(const QStringList &MyArray);
    // The same with rows already split into their fields.
    void AddRows(std::vector<ListRow> rows);
    // Keeps the rows whose data columns, joined with ",", contain the text
    // (ignoring case); returns how many were kept. When none would be, the
    // list stays exactly as it was and the result is 0.
    qint32 RemoveText(const QString &ItemToRemove);
    // The host's hit list becomes the record numbers in the order shown.
    void ImportReport(std::vector<qint32> &HitRecordList) const;

    QString ListCount() const { return QString::number(LastRow); }
    qint32 GetArrayItem() const { return GetContentNo(CurRow); }
    qint32 GetContentNo(qint32 Nc) const;
    QString GetText(qint32 NumberofItem) const;
    QString GetItem() const { return Text(CurRow, 1); }
    // The record number of a selected row, -1 for others and always in
    // single-select mode.
    qint32 PrintSelection(qint32 SeeIfSelected) const;
    void ASearchTypes(qint16 Tis, qint16 Tis2);

    // The text of data column k (1 to 11) of a data row; empty out of range.
    const QString &Text(qint32 row, int k) const;
    bool IsRow(qint32 row) const { return row >= 0 && row <= LastRow; }
    // True when the row is drawn on the highlight band.
    bool IsHighlighted(qint32 row) const;

    // A click on the row shown at a position: it becomes the current row; in
    // multi-select mode its selection flips instead of being highlighted.
    void ClickShownRow(qint32 position);
    // Up and Down arrows move the current row in data order.
    void MoveCurrentUp();
    void MoveCurrentDown();

    qint32 LastRow = 0;
    std::vector<qint32> RecNo;
    std::vector<std::array<QString, ListDataColumns>> ColText;
    std::vector<quint8> SelFlag;
    std::vector<qint32> ShowOrder;
    std::array<qint16, ListDataColumns + 1> ColType{};
    qint32 CurRow = 0;
    qint16 ShowCur = 0;
    qint16 mSelect = 0;
    qint16 cSelect = 0;
    qint16 LastSortCol = 0;

private:
    void resizeRows(qint32 count);

    QChar m_separator;
};

} // namespace controls
