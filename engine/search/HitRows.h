#pragma once

#include "controls/ListRows.h"
#include "engine/search/Scan.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace search {

// The most rows shown one by one while a search runs.
constexpr int LiveRows = 60;

// The object a results column code names, or nullptr (0 and below, 2000,
// 6000, or an object the application lacks).
const QueryObject *ColumnObject(int code, const std::vector<QueryObject> &objects);

// A result column's value in a hit row: empty when the object's stored
// characters are all blank, else by its kind and type.
QString ColumnValue(const QueryObject &object, QByteArrayView record);

// The sort type a results column takes for its object (1 text, 2 number,
// 3 date, 4 whole number).
int ColumnSortType(const QueryObject &object);
// The sort type of column 1 in a plain search on a field of this type.
int FieldSortType(int fieldType);

// The last column k whose code names the searched object (kind 1 to 4 and
// its index), -1 when none does.
int SkipColumnOf(const ColumnCodes &codes, int focusKind, int focusIndex);

// A memo's value as a hit row shows it: its first 200 characters, each
// line break a blank.
QString OneLine(const QString &text);

// The captions of the flow-page labels of a record that contain a term
// (lower-cased), each followed by " | ", as one line of at most 200
// characters. areaOffset counts from 1.
QString FlowHitText(QByteArrayView record, int areaOffset, const QStringList &terms);

// The row of one hit: the record number, then in a plain search the
// searched value and the columns but skip, in a select every column.
QString ResultRowText(int record, const QString *searchedValue, const std::array<QString, ColumnCount> &values,
                      int skip);
// The same row as the result list takes it: what the list makes of the
// row's text, without joining the fields and splitting them again.
controls::ListRow ResultRow(int record, const QString *searchedValue, const std::array<QString, ColumnCount> &values,
                            int skip);

// What a results window keeps of its hits: every record number, the rows
// of the first MaxRows hits and, of the first LiveRows, the rows as they
// came.
class HitCollector {
public:
    // Adds a hit; returns true while it is one of the first LiveRows.
    bool add(int record, controls::ListRow row);
    bool wantsRow() const { return int(m_records.size()) < MaxRows; }
    int count() const { return int(m_records.size()); }
    const std::vector<int> &records() const { return m_records; }
    const std::vector<controls::ListRow> &rows() const { return m_rows; }
    // The rows, which the collector no longer keeps.
    std::vector<controls::ListRow> takeRows() { return std::move(m_rows); }
    std::vector<controls::ListRow> liveRows() const
    {
        return {m_rows.begin(), m_rows.begin() + std::min<size_t>(m_rows.size(), LiveRows)};
    }

private:
    std::vector<int> m_records;
    std::vector<controls::ListRow> m_rows;
};

// The line under the list after a search: the words before and after the
// hit count, which the locale groups; moreWord when the rows could not
// hold every hit.
QString HitCountLine(const QString &before, int hits, const QString &after, const QString &moreWord);
// The line after a narrowing: the count with a leading blank when not
// negative.
QString NarrowedLine(const QString &before, int kept, const QString &after);

} // namespace search
