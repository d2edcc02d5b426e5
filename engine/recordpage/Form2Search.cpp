/*
 * Turns a typed query into work on every stored record. QueryObjects lists the page's field,
 * combo, check and memo boxes under their tags, with each one's byte offset and width taken from
 * the record layout. RunQueryCommand parses the text against that list and then does one of three
 * things: it totals or counts over every record, it refuses a select, or it rewrites the matching
 * records in a replace. Results go into the formula state and, unless a script asked, into a
 * message box. Any runtime error except out of memory names the last record reached and resets the
 * view order.
 */
#include "engine/recordpage/Form2.h"

#include "engine/recordpage/PageControls.h"
#include "engine/search/Query.h"
#include "engine/search/QueryRun.h"
#include "engine/search/ReplaceValues.h"
#include "engine/search/Scan.h"
#include "formula/FormulaState.h"
#include "platform/MsgBox.h"
#include "platform/RuntimeError.h"
#include "recordstore/AppTables.h"
#include "recordstore/RecordStore.h"
#include "recordstore/Scramble.h"
#include "recordstore/ViewState.h"

#include <QLocale>

#include <algorithm>

namespace engine {

// Yields an empty list when no record store is open, so every query then names no object.
std::vector<search::QueryObject> Form2::QueryObjects() const
{
    std::vector<search::QueryObject> out;
    if (!m_store)
        return out;
    const recordstore::RecordLayout &layout = m_store->state().Layout;
    // Each object is matched by its lower-cased tag and also keeps the tag as written. Offset and
    // width come from a layout item of the same kind and index whose offset is above 0; the last
    // such item wins. The offset is stored zero-based, so 1 becomes 0. An object with no such item
    // keeps offset -1 and width 0.
    auto add = [&](search::QueryObject::Kind kind, int index, const QString &tag, int type) {
        search::QueryObject o{kind, index, tag.toLower(), type, -1, 0, tag};
        // Indexed by the QueryObject kind, so the Field, Combo, Check, Memo order here must follow
        // that enum's order.
        static constexpr recordstore::LayoutItem::Kind Kinds[] = {
            recordstore::LayoutItem::Field, recordstore::LayoutItem::Combo, recordstore::LayoutItem::Check,
            recordstore::LayoutItem::Memo};
        for (const recordstore::LayoutItem &item : layout.Items)
            if (item.kind == Kinds[kind] && item.index == index && item.offset > 0) {
                o.offset = item.offset - 1;
                o.width = item.width;
            }
        out.push_back(o);
    };
    // A field's type comes from FieldType when the table holds its index and is 0 otherwise.
    // Checks get type 100 and start from index 0; combos and memos get type 0.
    for (int i = 1; i <= T.FieldCount; ++i)
        if (const auto *box = Nameing.at(i))
            add(search::QueryObject::Field, i, box->Tag, size_t(i) < T.FieldType.size() ? T.FieldType[size_t(i)] : 0);
    for (int i = 1; i <= T.ComboCount; ++i)
        if (const auto *combo = Cb.at(i))
            add(search::QueryObject::Combo, i, ObjectTag(combo), 0);
    for (int i = 0; i <= T.CheckCount; ++i)
        if (const auto *check = CheckBox.at(i))
            add(search::QueryObject::Check, i, check->Tag(), 100);
    for (int i = 1; i <= T.MemoCount; ++i)
        if (const auto *memo = Notes.at(i))
            add(search::QueryObject::Memo, i, memo->Tag, 0);
    return out;
}

bool Form2::RunQueryCommand(const QString &text, bool fromScript, bool caseMatching)
{
    if (!m_store)
        return false;
    recordstore::StoreState &S = m_store->state();
    // With case matching the term keeps its case; otherwise it is lower-cased. The query-text test
    // is always made on the lower-cased text.
    const QString term = caseMatching ? text.trimmed() : text.trimmed().toLower();
    if (!search::IsQueryText(term.toLower()))
        return false;
    const bool scrambled = T.ScrambleOn == 1;
    // Holds the last record number reached, for the error message in the catch below.
    int position = 0;
    try {
        // The query is parsed with an empty column-code set.
        const search::CompiledQuery q = search::ParseQuery(term, QueryObjects(), search::ColumnCodes{});
        if (q.conditions.empty())
            return true; // names no stored object: nothing to do
        if (q.kind == search::QuerySelect)
            return false; // a select lists its hits in a results window of the Find command

        if (q.kind == search::QuerySum || q.kind == search::QueryCount) {
            search::Summary summary(q, caseMatching);
            // Reads every one of the store's RecordCount records, unscrambling them when the
            // application scrambles its data.
            search::PositionReader reader(S, scrambled, S.RecordCount, true, nullptr);
            search::PositionReader::Record rec;
            while (reader.next(rec)) {
                position = rec.position;
                summary.add(rec.bytes); // a record another copy holds reads as blanks
            }
            // Messages use the first character of the current locale's decimal point.
            const QChar sep = QLocale().decimalPoint().at(0);
            QString message;
            if (q.kind == search::QuerySum) {
                if (m_formulas)
                    m_formulas->SumTotal = formula::ScriptValue::number(summary.total());
                // Nothing counted ends here with the search's error message,
                // the average as it was.
                const formula::Decimal average = summary.average();
                if (m_formulas)
                    m_formulas->SumAverage = formula::ScriptValue::number(average);
                message = search::SumMessage(summary.total(), average, sep);
            } else {
                // A count adds its total to any SumTotal already there (a non-number counts as
                // zero) and stores the count.
                if (m_formulas) {
                    const formula::Decimal before =
                        m_formulas->SumTotal.isNumber() ? m_formulas->SumTotal.numberValue() : formula::Decimal();
                    m_formulas->SumTotal = formula::ScriptValue::number(before + summary.total());
                    m_formulas->CountTotal = summary.count();
                }
                message = search::CountMessage(summary.count());
            }
            // A script gets no box, yet the command still reports it was handled.
            if (!fromScript)
                platform::MsgBox(message, platform::vbOKOnly, q.kind == search::QuerySum ? q.sumTitle : T.AppTitle);
            return true;
        }

        // Replace: nothing is written into a read-only data set, and the
        // user is told why; the shown record is saved first and shown again
        // after, so its next save cannot undo what was written; a record
        // another copy holds is left alone and counted; each written
        // record's field formulas run.
        if (S.DataReadOnly != 0 || T.ReadOnlyUser()) {
            if (!fromScript)
                platform::MsgBox(search::ReplaceRefusedMessage(T.ReadOnlyUser()), platform::vbOKOnly, T.AppTitle);
            return true;
        }
        search::ReplaceOutcome outcome;
        // When a dirty record cannot be saved nothing is written, and the outcome stays as first
        // made for the message below.
        if (S.RecordDirty == 0 || m_store->SaveRecord()) {
            std::vector<std::pair<int, QByteArray>> values;
            // Each assignment's bytes are made once, before the scan; an assignment with no bytes
            // is skipped.
            for (const search::ReplaceAssignment &a : q.assignments)
                if (std::optional<QByteArray> bytes = search::AssignmentBytes(a))
                    values.emplace_back(a.Offset, *bytes);
            search::RecordChange change;
            change.matches = [&](QByteArrayView record) { return search::RecordMeets(q.conditions, record, caseMatching); };
            // Conditions are checked again on the record about to be written. Each value is
            // written only when it fits: offset 10 with 5 bytes needs a record of at least 15
            // bytes.
            change.apply = [&](QByteArray &record) {
                if (!search::RecordMeets(q.conditions, record, caseMatching))
                    return false;
                for (const auto &[offset, bytes] : values)
                    if (offset + bytes.size() <= record.size())
                        record.replace(offset, bytes.size(), bytes);
                return true;
            };
            change.recompute = RecomputeReplaced();
            // Each record passed is kept in position, so an error names where it stopped.
            outcome = search::ChangeRecords(S, m_store->files(), scrambled, change, [&](int record) {
                position = record;
                return true;
            });
            // Reloads the shown record, if any, so it reflects what was written.
            if (S.CurrentRecord >= 1)
                m_store->LoadRecord();
        }
        if (!fromScript)
            platform::MsgBox(search::ReplaceMessage(outcome.written, outcome.held,
                                                    std::any_of(q.assignments.begin(), q.assignments.end(),
                                                                search::StoresUnheld)),
                             platform::vbOKOnly, T.AppTitle);
        return true;
    } catch (const platform::RuntimeError &e) {
        // Out of memory is passed up. Every other error shows message 9 with '*' replaced by the
        // position, so record 42 gives that message with 42, even from a script.
        if (e.number() == platform::ErrOutOfMemory)
            throw;
        QString message = T.AppMessages[9];
        message.replace(QLatin1Char('*'), QString::number(position));
        if (m_view)
            m_view->ViewOrder = 0;
        platform::MsgBox(message, platform::vbOKOnly, T.AppTitle);
        return true;
    }
}

} // namespace engine
