/*
 * A test fixture for one record page: the definition tables, an in-memory page, its page state and
 * the formula engine's state. The constructor sizes these together, chained setters fill single
 * boxes, and readers return box texts and check values. PageBoxes is built over the first three
 * members. context() ties those boxes and the engine state to a dialect for tests that run
 * statements directly.
 */
#pragma once

#include "formula/FormulaState.h"
#include "formula/PageBoxes.h"
#include "formula/Statements.h"
#include "recordstore/AppTables.h"
#include "recordstore/PageState.h"
#include "recordstore/RecordPage.h"

#include <QDateTime>

namespace formulatest {

// A record page of plain tables with the definition beside it, and the
// formula engine's state, with the clock standing still.
struct Page {
    recordstore::AppTables tables;
    recordstore::MemoryRecordPage page;
    recordstore::PageState pageState;
    formula::FormulaState state;
    // Declared after tables, page and pageState, because members are initialised in declaration
    // order and the boxes are built from them.
    formula::PageBoxes boxes{tables, page, pageState};

    Page(int fields, int combos = 0, int memos = 0, int checks = -1)
    {
        tables.FieldCount = fields;
        tables.ComboCount = combos;
        tables.MemoCount = memos;
        tables.CheckCount = checks;
        // Must follow the counts and come before any setter, since the setters index these tables
        // by box number.
        tables.sizeTables();
        page.resize(fields, combos, memos, checks, -1, 5);
        // One slot per field plus slot 0, because fields are numbered from 1.
        pageState.FieldDateValue.assign(size_t(fields + 1), 0.0);
        // A fixed moment, so anything that reads Date$ or DateVal$ gives repeatable results.
        state.Clock = [] { return QDateTime(QDate(2024, 12, 13), QTime(14, 30)); };
    }

    // The setters return the page so calls chain. The index must lie within the counts given to
    // the constructor.
    Page &field(int i, int type, const QString &text = {}, const QString &script = {})
    {
        tables.FieldType[size_t(i)] = type;
        tables.FieldScript[size_t(i)] = script;
        page.fields[size_t(i)].text = text;
        return *this;
    }
    Page &combo(int i, int type, const QString &text)
    {
        tables.ComboType[size_t(i)] = type;
        page.combos[size_t(i)].text = text;
        return *this;
    }
    Page &check(int i, int appearance, int value = 0)
    {
        page.checks[size_t(i)].appearance = appearance;
        page.checks[size_t(i)].value = value;
        return *this;
    }

    QString text(int i) const { return page.fields[size_t(i)].text; }
    QString comboText(int i) const { return page.combos[size_t(i)].text; }
    QString memo(int i) const { return page.memos[size_t(i)].text; }
    int checkValue(int i) const { return page.checks[size_t(i)].value; }

    formula::FormulaContext context(formula::Dialect dialect = formula::Dialect::Engine)
    {
        return formula::FormulaContext{boxes, state, dialect};
    }
};

} // namespace formulatest
