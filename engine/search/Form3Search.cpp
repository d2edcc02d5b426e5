// The search that runs in a results window: the plain search on the
// focused object or a query, every hit turned into a row, and the
// presentation of the rows at the end.

#include "engine/search/Form3.h"

#include "controls/ListPlus.h"
#include "engine/recordpage/Form2.h"
#include "engine/recordpage/Form2Entry.h"
#include "engine/recordpage/PageControls.h"
#include "engine/search/Form1.h"
#include "engine/search/IndexFile.h"
#include "engine/search/Matchers.h"
#include "engine/search/SearchSession.h"
#include "engine/search/SearchState.h"
#include "platform/MsgBox.h"
#include "platform/RuntimeError.h"
#include "recordstore/AppTables.h"
#include "recordstore/RecordStore.h"
#include "recordstore/ViewState.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

#include <new>

namespace search {

namespace {

// The shortest time between two showings of the first rows, or of the
// progress line, while a search runs, in milliseconds: each showing is
// drawn, and a screen shows no more.
constexpr qint64 LiveRowsInterval = 40;

} // namespace

void Form3::Form_Initialize()
{
    engine::Form2 &form = m_session.form();
    engine::FormState &F = form.state();
    const int scriptQuery = m_session.state().ScriptQuery;
    m_session.state().ScriptQuery = 0;
    m_fromScript = scriptQuery == 1;
    HitList = {0};
    WindowNumber = m_session.SearchWindowCount();
    if (SearchDone) {
        if (WindowNumber > 0)
            show();
        return;
    }
    SearchDone = true;
    // The window comes up once its search has run LiveRowsInterval, or when
    // the search ends: a short search is drawn once, with its rows, and one
    // that finds nothing never shows an empty window.
    m_showPending = WindowNumber > 0;
    m_searchTime.start();
    Command1->show();
    const bool caseMatching = m_session.CaseMatching();
    m_session.state().StopFlag = 0;
    m_codes = F.SearchColumns;
    List1->AddArray({});
    if (m_session.state().SearchText.isEmpty() || !form.recordStore()) {
        ShowIfPending();
        return;
    }
    if (Form1 *dialog = m_session.LoadedFindDialog())
        dialog->hide();
    form.recordStore()->RecountRecords();
    HitCount = 0;
    QString term = m_session.state().SearchText.trimmed();
    if (!caseMatching)
        term = term.toLower();

    m_searching = true;
    try {
        if (IsQueryText(term.toLower()))
            RunQuery(term, scriptQuery == 1, caseMatching);
        else
            RunPlain(term, caseMatching);
    } catch (const std::bad_alloc &) {
        platform::MsgBox(form.tables().AppMessages[2], platform::vbOKOnly, form.tables().AppTitle);
        if (form.EndProgram)
            form.EndProgram();
    } catch (const platform::RuntimeError &e) {
        if (e.number() == platform::ErrOutOfMemory) {
            platform::MsgBox(form.tables().AppMessages[2], platform::vbOKOnly, form.tables().AppTitle);
            if (form.EndProgram)
                form.EndProgram();
        } else {
            EndSearchOnError(m_scanPos);
        }
    }
    m_searching = false;
    ShowIfPending();
    if (m_closed)
        deleteLater();
}

void Form3::ShowIfPending()
{
    if (m_showPending)
        show(); // clears m_showPending
}

void Form3::setVisible(bool visible)
{
    // Whoever shows or hides the window while its search runs decides.
    m_showPending = false;
    QMainWindow::setVisible(visible);
}

// The search's message with the position it reached; the navigation goes
// back to natural order and the window keeps what it shows.
void Form3::EndSearchOnError(int position)
{
    ShowIfPending();
    engine::Form2 &form = m_session.form();
    QString message = form.tables().AppMessages[9];
    message.replace(QLatin1Char('*'), QString::number(position));
    m_session.view().ViewOrder = 0;
    unsetCursor();
    List1->setEnabled(true);
    platform::MsgBox(message, platform::vbOKOnly, form.tables().AppTitle);
}

bool Form3::Progress(int hits, int position)
{
    engine::FormState &F = m_session.form().state();
    m_scanPos = position;
    if (m_session.state().StopFlag == 1)
        return false;
    if (!m_progressShown.isValid() || m_progressShown.elapsed() >= LiveRowsInterval) {
        PlaceStatus(F.AppCaptions[46] + QLatin1Char(' ') + QString::number(hits) + QStringLiteral(" / ") +
                    QString::number(position));
        m_progressShown.start();
    }
    if (m_liveRowsPending && (!m_liveShown.isValid() || m_liveShown.elapsed() >= LiveRowsInterval))
        ShowLiveRows();
    YieldToEvents();
    return m_session.state().StopFlag != 1;
}

// The events that came in while the search runs; the window comes up once
// the search has run a while.
void Form3::YieldToEvents()
{
    if (m_showPending && m_searchTime.elapsed() >= LiveRowsInterval)
        ShowIfPending();
    QCoreApplication::processEvents();
}

void Form3::RunQuery(const QString &term, bool fromScript, bool caseMatching)
{
    engine::Form2 &form = m_session.form();
    recordstore::RecordStore &store = *form.recordStore();
    m_objects = form.QueryObjects();
    const CompiledQuery q = ParseQuery(term, m_objects, m_codes);
    if (q.conditions.empty())
        return; // names no stored object
    if (q.kind != QuerySelect) {
        hide();
        form.RunQueryCommand(m_session.state().SearchText, fromScript, caseMatching);
        return;
    }
    m_codes = q.columns;
    m_queryColumns = 1;
    m_skip = -1;
    setCursor(Qt::WaitCursor);
    List1->setEnabled(false);
    const recordstore::ViewState &view = m_session.view();
    const bool sorted = view.ViewOrder == 1 || view.ViewOrder == 2;
    const SearchOutcome outcome = RunSelect(
        store.state(), form.tables().ScrambleOn == 1, q, caseMatching, m_session.state().SearchDirection != 0,
        sorted ? &view.OrderList : nullptr, [this](int hits, int position) { return Progress(hits, position); },
        [this](const Hit &hit, QByteArrayView record) { AddHit(hit, record); });
    if (!outcome.stopped)
        ShowResults();
    else if (m_liveRowsPending)
        ShowLiveRows();
}

void Form3::RunPlain(const QString &termIn, bool caseMatching)
{
    engine::Form2 &form = m_session.form();
    engine::FormState &F = form.state();
    const recordstore::AppTables &T = form.tables();
    recordstore::RecordStore &store = *form.recordStore();
    const recordstore::RecordLayout &layout = store.state().Layout;
    m_objects = form.QueryObjects();
    m_focusKind = F.FocusKind;
    const int focusIndex = F.FocusIndex;

    PlainRequest request;
    request.caseMatching = caseMatching;
    request.scrambled = T.ScrambleOn == 1;
    request.ascending = m_session.state().SearchDirection != 0;
    request.item = SearchItem{m_focusKind, 0, 0, 200};

    auto objectOf = [&](int kind, int index) -> const QueryObject * {
        for (const QueryObject &o : m_objects)
            if (int(o.kind) == kind - 1 && o.index == index)
                return &o;
        return nullptr;
    };
    auto itemOf = [&](const QueryObject &o) {
        SearchItem item{int(o.kind) + 1, o.offset, o.width, o.type};
        if (o.kind == QueryObject::Combo && size_t(o.index) < T.ComboType.size())
            item.type = T.ComboType[size_t(o.index)];
        if (o.kind == QueryObject::Memo)
            item.type = 200;
        return item;
    };

    // The searched object and the title of column 1.
    QString tag;
    int sortType = 1;
    const QueryObject *focused = nullptr;
    if (m_focusKind >= 1 && m_focusKind <= 4) {
        focused = objectOf(m_focusKind, focusIndex);
        if (focused && focused->offset >= 0) {
            request.item = itemOf(*focused);
            tag = focused->tag;
            sortType = m_focusKind == 1 ? FieldSortType(focused->type) : m_focusKind == 3 ? 4 : 1;
            List1->NameButton(1, tag);
            List1->ASearchTypes(1, qint16(sortType));
        }
    } else if (m_focusKind == FocusDateStamp && layout.DateStampOffset > 0) {
        request.item = SearchItem{FocusDateStamp, layout.DateStampOffset - 1, 8, 200};
    } else if (m_focusKind == FocusFlow && layout.FlowAreaOffset > 0) {
        request.item = SearchItem{FocusFlow, layout.FlowAreaOffset - 1, recordstore::RecordLayout::FlowAreaWidth, 0};
        m_flowOffset = layout.FlowAreaOffset;
    }

    // "!" searches the whole stored record, whatever object is chosen.
    QString term = termIn;
    if (term.startsWith(QLatin1Char('!'))) {
        m_wholeRecord = true;
        term = term.mid(1).trimmed();
    }

    // Several objects: the multiple selection, or every field and combo box
    // of the searched object's name.
    std::vector<const QueryObject *> several;
    if (m_wholeRecord) {
    } else if (m_focusKind == 80) {
        for (const engine::FormState::SelectedObject &s : F.MultiSelection)
            if (const QueryObject *o = objectOf(s.kind, s.index); o && o->offset >= 0)
                several.push_back(o);
    } else if (focused && focused->offset >= 0) {
        for (const QueryObject &o : m_objects)
            if ((o.kind == QueryObject::Field || o.kind == QueryObject::Combo) && o.tag == tag && o.offset >= 0)
                several.push_back(&o);
    }
    if (several.size() == 1 && m_focusKind == 80)
        request.item = itemOf(*several.front()); // one selected object is searched as itself
    if (several.size() >= 2) {
        for (const QueryObject *o : several) {
            SearchItem item = itemOf(*o);
            if (o->kind == QueryObject::Combo)
                item.type = 0;
            request.multi.push_back(item);
        }
        List1->NameButton(1, form.Findings ? form.Findings->title() : QString());
        List1->ASearchTypes(1, 1);
    }

    // The object's index file, while it holds what the records hold.
    if (focused && focused->offset >= 0 && m_focusKind <= FocusCheck)
        request.indexPath = CurrentIndexFile(store.state(), tag, m_session.state().SearchDirection);

    if (m_wholeRecord) {
        request.item.offset = 0;
        request.item.length = store.state().RecordLength();
        request.indexPath.clear();
    }
    request.wholeRecord = m_wholeRecord;
    request.term = term;
    m_term = term;
    m_terms = TextMatcher(term).terms();
    m_skip = (m_wholeRecord || !request.multi.empty() || m_focusKind > 4) ? -1 : SkipColumnOf(m_codes, m_focusKind, focusIndex);
    const recordstore::ViewState &view = m_session.view();
    if (view.ViewOrder == 1 || view.ViewOrder == 2)
        request.order = &view.OrderList;
    request.progress = [this](int hits, int position) { return Progress(hits, position); };
    request.valuesWanted = MaxRows; // the rows the list keeps

    setCursor(Qt::WaitCursor);
    List1->setEnabled(false);
    const SearchOutcome outcome =
        RunPlainSearch(store.state(), request, [this](const Hit &hit, QByteArrayView record) { AddHit(hit, record); });
    if (outcome.stopped && request.multi.empty()) {
        // The Stop button's own handler has put the window right; the list
        // shows every row that came in before the stop.
        if (m_liveRowsPending)
            ShowLiveRows();
        return;
    }
    ShowResults();
}

void Form3::AddHit(const Hit &hit, QByteArrayView record)
{
    m_scanPos = hit.record;
    controls::ListRow row;
    if (m_hits.wantsRow()) {
        std::array<QString, ColumnCount> values;
        QString value = hit.value;
        if (m_wholeRecord) {
            value = m_term;
        } else {
            if (!m_columnsFound) {
                for (int k = 0; k < ColumnCount; ++k)
                    m_columnObjects[size_t(k)] = ColumnObject(m_codes[size_t(k)], m_objects);
                m_columnsFound = true;
            }
            for (int k = 0; k < ColumnCount; ++k)
                if (k != m_skip || m_queryColumns == 1)
                    if (const QueryObject *o = m_columnObjects[size_t(k)])
                        values[size_t(k)] = ColumnValue(*o, record);
            if (m_queryColumns == 0 && m_focusKind == FocusMemo)
                value = OneLine(value);
            else if (m_queryColumns == 0 && m_focusKind == FocusFlow)
                value = FlowHitText(record, m_flowOffset, m_terms);
        }
        row = ResultRow(hit.record, m_queryColumns == 1 ? nullptr : &value, values, m_skip);
    }
    ++HitCount;
    if (m_hits.add(hit.record, std::move(row))) {
        m_liveRowsPending = true;
        if (!m_liveShown.isValid() || m_liveShown.elapsed() >= LiveRowsInterval) {
            ShowLiveRows();
            YieldToEvents();
        }
    }
}

// The rows found so far, up to LiveRows, in the list while the search goes on.
void Form3::ShowLiveRows()
{
    List1->AddRows(m_hits.liveRows());
    m_liveRowsPending = false;
    m_liveShown.start();
}

void Form3::ShowResults()
{
    engine::Form2 &form = m_session.form();
    engine::FormState &F = form.state();
    recordstore::RecordStore *store = form.recordStore();
    unsetCursor();
    List1->setEnabled(true);
    Command1->hide();

    if (HitCount == 0) {
        // The shown record again as stored; a change is saved, not dropped.
        if (store) {
            engine::entry::SaveIfChanged(form);
            bool ok = false;
            const int shown = form.Text1->text().toInt(&ok);
            if (ok && shown >= 1 && shown <= store->state().RecordCount) {
                store->state().CurrentRecord = shown;
                store->LoadRecord();
            }
        }
        PlaceStatus(F.AppCaptions[50]);
        hide();
        // The window that would say it is hidden: the user is told before
        // the Find dialog comes back.
        if (!m_fromScript)
            platform::MsgBox(F.AppCaptions[50], platform::vbInformation, form.tables().AppTitle);
        if (Form1 *dialog = m_session.FindDialog())
            dialog->ShowAgain();
        m_session.view().ViewOrder = 0;
        HitList = {0};
        return;
    }

    int counter = m_queryColumns == 1 ? 0 : 1;
    int columns = counter;
    for (int k = 0; k < ColumnCount; ++k) {
        if (m_queryColumns == 0 && k == m_skip)
            continue;
        ++counter;
        if (counter > controls::ListDataColumns)
            break;
        if (const QueryObject *o = ColumnObject(m_codes[size_t(k)], m_objects)) {
            List1->NameButton(qint16(counter), o->tag);
            List1->ASearchTypes(qint16(counter), qint16(ColumnSortType(*o)));
            ++columns;
        }
    }
    List1->setCSelect(qint16(columns));
    PlaceStatus(HitCountLine(F.AppCaptions[47], HitCount, F.AppCaptions[48], F.AppCaptions[49]));
    List1->AddRows(m_hits.takeRows());
    HitList.assign(m_hits.records().begin(), m_hits.records().end());
    HitList.push_back(0);
    m_session.view().ViewOrder = 0;
}

} // namespace search
