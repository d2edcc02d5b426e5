/*
 * Turns search hits into rows for the results list. ColumnObject maps a column code to one of the
 * query objects, ColumnValue reads that object's bytes from a stored record as text, and ResultRow
 * puts the record number, the searched value and those column values into one list row. The
 * sort-type functions tell the list how each column orders, HitCollector keeps the rows and record
 * numbers as hits arrive, and the last two functions build the text that tells how many hits there
 * are.
 */
#include "engine/search/HitRows.h"

#include "platform/NumberFormat.h"
#include "recordstore/FieldText.h"
#include "recordstore/FlowPageArea.h"
#include "platform/Codec.h"

#include <QLocale>

namespace search {

// Code ranges: 1–1999 is a field of the same index, 2001–3999 a combo (2005 gives combo 5),
// 4000–5999 a check (4000 gives index 0), 6001 and up a memo; 2000, 6000, zero and negatives give
// null, as does a code with no matching object.
const QueryObject *ColumnObject(int code, const std::vector<QueryObject> &objects)
{
    QueryObject::Kind kind;
    int index;
    if (code >= 1 && code <= 1999) {
        kind = QueryObject::Field;
        index = code;
    } else if (code >= 2001 && code <= 3999) {
        kind = QueryObject::Combo;
        index = code - 2000;
    } else if (code >= 4000 && code <= 5999) {
        kind = QueryObject::Check;
        index = code - 4000;
    } else if (code >= 6001) {
        kind = QueryObject::Memo;
        index = code - 6000;
    } else {
        return nullptr;
    }
    for (const QueryObject &o : objects)
        if (o.kind == kind && o.index == index)
            return &o;
    return nullptr;
}

QString ColumnValue(const QueryObject &object, QByteArrayView record)
{
    // The slice stops at the record's end: width 10 at offset 95 of a 100-byte record reads 5
    // bytes.
    if (object.offset < 0 || object.offset >= record.size())
        return {};
    const QByteArrayView bytes = record.sliced(object.offset, std::min<qsizetype>(object.width, record.size() - object.offset));
    bool blank = true;
    for (char c : bytes)
        if (c != ' ') {
            blank = false;
            break;
        }
    // A value of spaces only shows as empty text, whatever the object's kind.
    if (blank)
        return {};
    switch (object.kind) {
    case QueryObject::Field:
        try {
            return ItemText(SearchItem{FocusField, 0, int(bytes.size()), object.type}, bytes).trimmed();
        } catch (const std::exception &) {
            return {}; // a value the type cannot show
        }
    case QueryObject::Combo:
        return recordstore::TextFromItem(bytes).trimmed();
    case QueryObject::Check:
        // A check shows its first byte as a number.
        return QString::number(uchar(bytes[0]));
    case QueryObject::Memo:
        return recordstore::TextFromItem(bytes).trimmed().replace(QLatin1String("\r\n"), QLatin1String(" "));
    }
    return {};
}

// Field types 1–4 sort as 2, type 5 as 4, types 6–9 as 3, and any other type as 1.
int FieldSortType(int fieldType)
{
    if (fieldType >= 1 && fieldType <= 4)
        return 2;
    if (fieldType == 5)
        return 4;
    if (fieldType >= 6 && fieldType <= 9)
        return 3;
    return 1;
}

int ColumnSortType(const QueryObject &object)
{
    switch (object.kind) {
    case QueryObject::Field: return FieldSortType(object.type);
    case QueryObject::Check: return 4;
    default: return 1;
    }
}

// Gives the last column whose code is the focused object's, which the row leaves out because the
// searched value already shows it. It gives -1 when the focus is no object, when its code does not
// map back to it, or when no column has that code.
int SkipColumnOf(const ColumnCodes &codes, int focusKind, int focusIndex)
{
    if (focusKind < FocusField || focusKind > FocusMemo)
        return -1;
    QueryObject focused;
    focused.kind = QueryObject::Kind(focusKind - 1);
    focused.index = focusIndex;
    const int code = ColumnCode(focused);
    if (!ColumnObject(code, {focused}))
        return -1;
    int skip = -1;
    for (int k = 0; k < ColumnCount; ++k)
        if (codes[size_t(k)] == code)
            skip = k;
    return skip;
}

QString OneLine(const QString &text)
{
    // Cuts the text to 200 characters before line breaks become spaces.
    return text.left(200).replace(QLatin1String("\r\n"), QLatin1String(" "));
}

QString FlowHitText(QByteArrayView record, int areaOffset, const QStringList &terms)
{
    QString out;
    if (areaOffset < 1)
        return out;
    recordstore::FlowPageArea area;
    try {
        area = recordstore::ReadFlowPageArea(record, areaOffset);
    } catch (const std::exception &) {
        return out; // a damaged area
    }
    // A caption is added once for each term it contains, so a caption holding two terms appears
    // twice.
    for (const recordstore::FlowLabelEntry &label : area.labels) {
        const QString caption = platform::FromCodePage(label.caption);
        const QString lower = caption.toLower();
        for (const QString &term : terms)
            if (lower.contains(term))
                out += caption + QStringLiteral(" | ");
    }
    return OneLine(out);
}

QString ResultRowText(int record, const QString *searchedValue, const std::array<QString, ColumnCount> &values,
                      int skip)
{
    const QString number = QString::number(record);
    const QString searched = searchedValue ? searchedValue->trimmed() : QString();
    // The row's length is counted first so the string is reserved once.
    qsizetype length = number.size() + (searchedValue ? 1 + searched.size() : 0);
    for (int k = 0; k < ColumnCount; ++k)
        if (!searchedValue || k != skip)
            length += 1 + values[size_t(k)].size();
    QString row;
    row.reserve(length);
    row += number;
    if (searchedValue)
        row += QLatin1Char('~') + searched;
    for (int k = 0; k < ColumnCount; ++k)
        if (!searchedValue || k != skip) {
            row += QLatin1Char('~');
            row += values[size_t(k)];
        }
    return row;
}

controls::ListRow ResultRow(int record, const QString *searchedValue, const std::array<QString, ColumnCount> &values,
                            int skip)
{
    controls::ListRow row;
    row.recNo = record;
    size_t field = 0;
    const auto put = [&](const QString &text) {
        if (text.contains(QLatin1Char('~')))
            return false; // the list starts a new field there
        if (field < row.text.size())
            row.text[field++] = text;
        return true;
    };
    // If any value holds '~', the row is rebuilt as '~'-joined text and parsed on '~', so the
    // value splits into fields where the list would split it. On the plain path, values past the
    // row's field count are dropped.
    bool plain = !searchedValue || put(searchedValue->trimmed());
    for (int k = 0; plain && k < ColumnCount; ++k)
        if (!searchedValue || k != skip)
            plain = put(values[size_t(k)]);
    return plain ? row : controls::ParseListRow(ResultRowText(record, searchedValue, values, skip), QLatin1Char('~'));
}

bool HitCollector::add(int record, controls::ListRow row)
{
    // Measured before this hit is added, so only the first LiveRows hits return true. The record
    // number is kept even when no row is.
    const bool live = count() < LiveRows;
    if (wantsRow())
        m_rows.push_back(std::move(row));
    m_records.push_back(record);
    return live;
}

namespace {

// The word after a count of one: the English default's "records" in the
// singular; another language's word as it stands.
QString CountWord(int count, const QString &word)
{
    return count == 1 && word == QLatin1String("records") ? QStringLiteral("record") : word;
}

} // namespace

QString HitCountLine(const QString &before, int hits, const QString &after, const QString &moreWord)
{
    // Above MaxRows the count is followed by moreWord instead of the noun; the number uses the
    // locale's digit grouping, e.g. 1234 may read "1,234".
    return before + QLatin1Char(' ') + QLocale().toString(hits) + QLatin1Char(' ') +
           (hits > MaxRows ? moreWord : CountWord(hits, after));
}

QString NarrowedLine(const QString &before, int kept, const QString &after)
{
    // A negative count gets no space before it.
    return before + (kept >= 0 ? QStringLiteral(" ") : QString()) + QString::number(kept) + QLatin1Char(' ') +
           CountWord(kept, after);
}

} // namespace search
