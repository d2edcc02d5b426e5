/*
 * Holds a result list as parallel vectors indexed by data row (RecNo, ColText, SelFlag), plus
 * ShowOrder, which maps each screen position to a data row. ParseListRow splits one
 * separator-joined string, and AddArray and AddRows rebuild every vector through resizeRows.
 * RemoveText compacts the vectors in place. Readers check a data row with IsRow, while
 * ClickShownRow maps a screen position through ShowOrder. CurRow, ShowCur and mSelect together
 * decide which rows are highlighted and whether a click flips a selection flag.
 */
#include "controls/ListRows.h"

#include "platform/Format.h"
#include "platform/Rounding.h"

#include <cmath>
#include <limits>
#include <numeric>

namespace controls {

namespace {

// The value is rounded half to even, so 2.5 gives 2 and 3.5 gives 4. A value that is not finite or
// lies outside qint32 gives record number 0.
qint32 recordNumberOf(QStringView field)
{
    const double v = platform::RoundHalfEven(platform::Val(field));
    if (!std::isfinite(v) || v < std::numeric_limits<qint32>::min() || v > std::numeric_limits<qint32>::max())
        return 0;
    return qint32(v);
}

const QString &emptyText()
{
    static const QString empty;
    return empty;
}

} // namespace

ListRow ParseListRow(QStringView rowText, QChar separator)
{
    ListRow row;
    qsizetype from = 0;
    // Twelve fields: field 0 is the record number and fields 1 to 11 fill text[0] to text[10]. For
    // "7~a~b" the row is 7, "a", "b" and nine empty texts. Text after the twelfth field is never
    // read.
    for (int field = 0; field <= ListDataColumns; ++field) {
        const qsizetype at = rowText.indexOf(separator, from);
        const QStringView value = rowText.mid(from, at < 0 ? rowText.size() - from : at - from);
        if (field == 0)
            row.recNo = recordNumberOf(value);
        else
            row.text[size_t(field - 1)] = value.toString();
        if (at < 0)
            break;
        from = at + 1;
    }
    return row;
}

ListRows::ListRows(QChar separator) : m_separator(separator)
{
    resizeRows(1);
}

void ListRows::resizeRows(qint32 count)
{
    // Every vector gets count fresh entries: record numbers, texts and flags are cleared, and
    // ShowOrder becomes 0, 1, ..., count - 1. LastRow is the highest valid index.
    LastRow = count - 1;
    RecNo.assign(size_t(count), 0);
    ColText.assign(size_t(count), {});
    SelFlag.assign(size_t(count), 0);
    ShowOrder.resize(size_t(count));
    std::iota(ShowOrder.begin(), ShowOrder.end(), 0);
}

void ListRows::AddArray(const QStringList &MyArray)
{
    std::vector<ListRow> rows;
    rows.reserve(size_t(MyArray.size()));
    for (const QString &text : MyArray)
        rows.push_back(ParseListRow(text, m_separator));
    AddRows(std::move(rows));
}

void ListRows::AddRows(std::vector<ListRow> rows)
{
    // A call without rows leaves the blank row of a new list.
    resizeRows(qint32(std::max<size_t>(rows.size(), 1)));
    for (size_t i = 0; i < rows.size(); ++i) {
        RecNo[i] = rows[i].recNo;
        ColText[i] = std::move(rows[i].text);
    }
    CurRow = 0;
}

qint32 ListRows::RemoveText(const QString &ItemToRemove)
{
    std::vector<qint32> kept;
    QString joined;
    for (qint32 j = 0; j <= LastRow; ++j) {
        joined.clear();
        const auto &cols = ColText[size_t(j)];
        for (int k = 0; k < ListDataColumns; ++k) {
            if (k > 0)
                joined += u',';
            joined += cols[size_t(k)];
        }
        if (joined.contains(ItemToRemove, Qt::CaseInsensitive))
            kept.push_back(j);
    }
    if (kept.empty())
        return 0;

    // kept is ascending, so kept[to] >= to and each move reads a row not yet overwritten. For kept
    // {1, 3}, row 1 moves to 0 and row 3 moves to 1.
    for (size_t to = 0; to < kept.size(); ++to) {
        const size_t from = size_t(kept[to]);
        if (from == to)
            continue;
        RecNo[to] = RecNo[from];
        ColText[to] = std::move(ColText[from]);
        SelFlag[to] = SelFlag[from];
    }
    LastRow = qint32(kept.size()) - 1;
    RecNo.resize(kept.size());
    ColText.resize(kept.size());
    SelFlag.resize(kept.size());
    ShowOrder.resize(kept.size());
    std::iota(ShowOrder.begin(), ShowOrder.end(), 0);
    return qint32(kept.size());
}

void ListRows::ImportReport(std::vector<qint32> &HitRecordList) const
{
    // Position p of the hit list takes the record number of the row shown at position p.
    HitRecordList.resize(size_t(LastRow) + 1);
    for (qint32 p = 0; p <= LastRow; ++p)
        HitRecordList[size_t(p)] = RecNo[size_t(ShowOrder[size_t(p)])];
}

qint32 ListRows::GetContentNo(qint32 Nc) const
{
    return IsRow(Nc) ? RecNo[size_t(Nc)] : 0;
}

QString ListRows::GetText(qint32 NumberofItem) const
{
    QString text;
    for (int k = 1; k <= 10; ++k) {
        if (k > 1)
            text += u',';
        text += Text(NumberofItem, k);
    }
    return text;
}

qint32 ListRows::PrintSelection(qint32 SeeIfSelected) const
{
    // An mSelect of -1 is the mode in which clicks flip SelFlag, so only then does a flag of 1
    // count.
    if (mSelect != -1 || !IsRow(SeeIfSelected) || SelFlag[size_t(SeeIfSelected)] != 1)
        return -1;
    return RecNo[size_t(SeeIfSelected)];
}

void ListRows::ASearchTypes(qint16 Tis, qint16 Tis2)
{
    if (Tis >= 0 && Tis <= ListDataColumns)
        ColType[size_t(Tis)] = Tis2;
}

const QString &ListRows::Text(qint32 row, int k) const
{
    if (!IsRow(row) || k < 1 || k > ListDataColumns)
        return emptyText();
    return ColText[size_t(row)][size_t(k - 1)];
}

bool ListRows::IsHighlighted(qint32 row) const
{
    // A ShowCur of -1 bands the current row. After flipping a flag, ClickShownRow sets ShowCur to
    // 0, so in that mode only selected rows are banded.
    return (IsRow(row) && SelFlag[size_t(row)] == 1) || (row == CurRow && ShowCur == -1);
}

void ListRows::ClickShownRow(qint32 position)
{
    if (!IsRow(position))
        return;
    CurRow = ShowOrder[size_t(position)];
    ShowCur = -1;
    if (mSelect == -1) {
        quint8 &flag = SelFlag[size_t(CurRow)];
        flag = flag == 0 ? 1 : 0;
        ShowCur = 0;
    }
}

void ListRows::MoveCurrentUp()
{
    if (CurRow > 0) {
        --CurRow;
        ShowCur = -1;
    }
}

void ListRows::MoveCurrentDown()
{
    if (CurRow < LastRow) {
        ++CurRow;
        ShowCur = -1;
    }
}

} // namespace controls
