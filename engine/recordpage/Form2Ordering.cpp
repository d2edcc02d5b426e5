// The Search menu's Index, Sort A-Z, Sort Z-A, Sort Old-New and Replace
// commands: what the focused object stores, the progress window around
// each pass, and the navigation order and shown record after it.

#include "engine/recordpage/Form2.h"

#include "engine/recordpage/PageControls.h"
#include "engine/search/IndexFile.h"
#include "engine/search/ProgressWindow.h"
#include "engine/search/QueryRun.h"
#include "engine/search/ReplaceDialog.h"
#include "engine/search/ReplaceValues.h"
#include "engine/search/Scan.h"
#include "engine/search/SearchState.h"
#include "engine/search/SortRecords.h"
#include "formula/StoredRecordFormulas.h"
#include "platform/Codec.h"
#include "platform/MsgBox.h"
#include "platform/RuntimeError.h"
#include "recordstore/AppTables.h"
#include "recordstore/RecordStore.h"
#include "recordstore/ViewState.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCheckBox>
#include <QMenu>
#include <QMenuBar>

namespace engine {

namespace {

// Shows the pointer over the whole program while a pass runs.
class BusyPointer {
public:
    BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyPointer() { QApplication::restoreOverrideCursor(); }
    BusyPointer(const BusyPointer &) = delete;
    BusyPointer &operator=(const BusyPointer &) = delete;
};

// The Search menu stays off while a pass runs, so no command can start
// another pass over the records meanwhile.
class SearchMenuOff {
public:
    explicit SearchMenuOff(QMenu *menu) : m_menu(menu) { m_menu->menuAction()->setEnabled(false); }
    ~SearchMenuOff() { m_menu->menuAction()->setEnabled(true); }
    SearchMenuOff(const SearchMenuOff &) = delete;
    SearchMenuOff &operator=(const SearchMenuOff &) = delete;

private:
    QMenu *m_menu;
};

} // namespace

std::optional<Form2::StoredObject> Form2::FocusedStoredObject() const
{
    if (!m_store)
        return std::nullopt;
    static constexpr recordstore::LayoutItem::Kind Kinds[] = {recordstore::LayoutItem::Field, recordstore::LayoutItem::Combo,
                                                              recordstore::LayoutItem::Check, recordstore::LayoutItem::Memo};
    const int kind = F.FocusKind;
    const int index = F.FocusIndex;
    if (kind < 1 || kind > 4)
        return std::nullopt;
    StoredObject o{kind, index, 0, {}, -1, 0};
    switch (kind) {
    case 1:
        if (const TextBoxControl *box = Nameing.at(index); box && index >= 1) {
            o.tag = box->Tag;
            o.type = size_t(index) < T.FieldType.size() ? T.FieldType[size_t(index)] : 0;
        } else {
            return std::nullopt;
        }
        break;
    case 2:
        if (const auto *combo = Cb.at(index); combo && index >= 1)
            o.tag = ObjectTag(combo);
        else
            return std::nullopt;
        break;
    case 3:
        if (const auto *check = CheckBox.at(index); check && index >= 0) {
            o.tag = check->Tag();
            o.type = 100;
        } else {
            return std::nullopt;
        }
        break;
    case 4:
        if (const MemoControl *memo = Notes.at(index); memo && index >= 1)
            o.tag = memo->Tag;
        else
            return std::nullopt;
        break;
    }
    for (const recordstore::LayoutItem &item : m_store->state().Layout.Items)
        if (item.kind == Kinds[kind - 1] && item.index == index && item.offset > 0) {
            o.offset = item.offset - 1;
            o.width = item.width;
        }
    return o;
}

bool Form2::FieldNotStored() const
{
    return F.FocusKind == 1 && F.FocusIndex >= 1 && size_t(F.FocusIndex) < T.FieldNA.size() &&
           T.FieldNA[size_t(F.FocusIndex)] != 0;
}

void Form2::HideReportWindows()
{
    for (const QPointer<QWidget> &report : F.ReportForms)
        if (report)
            report->hide();
}

// "*" in a message stands for the record the work stopped at.
void Form2::ShowWorkStopped(int record)
{
    QString message = T.AppMessages[9];
    message.replace(QLatin1Char('*'), QString::number(record), Qt::CaseInsensitive);
    platform::MsgBox(message, platform::vbOKOnly, T.AppTitle);
}

// Index: the focused Field, Combo or Check Box's two index files, with the
// main window off and the progress window counting both passes.
void Form2::IndexFLD_Click()
{
    if (!m_store || !m_progress || !m_search || FieldNotStored())
        return;
    const std::optional<StoredObject> o = FocusedStoredObject();
    if (!o || o->kind == 4 || o->offset < 0)
        return;
    const search::IndexItem item = o->kind == 1   ? search::FieldIndexItem(o->type, o->offset, o->width, o->tag)
                                   : o->kind == 2 ? search::IndexItem{search::IndexItem::Text, o->offset, o->width, o->tag}
                                                  : search::IndexItem{search::IndexItem::Check, o->offset, 1, o->tag};
    recordstore::StoreState &S = m_store->state();
    m_store->RecountRecords();
    const double steps = 2.0 * S.RecordCount;
    search::IndexOutcome outcome;
    {
        // The window's own area and menus go off; the progress window, its
        // child, keeps its Cancel.
        Client->setEnabled(false);
        menuBar()->setEnabled(false);
        BusyPointer busy;
        m_search->ProgressScale = m_progress->Begin(QStringLiteral("Indexing ") + o->tag, steps);
        QCoreApplication::processEvents();
        ProgressWindow *progress = m_progress;
        search::SearchState *state = m_search;
        outcome = search::WriteIndexFiles(S, T.ScrambleOn == 1, item, S.RecordLocked == 1 ? S.CurrentRecord : 0,
                                          [progress, state, steps](qint64 k) {
                                              return progress->Step(double(k), state->ProgressScale,
                                                                    PercentFourDecimals(double(k), steps));
                                          });
        m_progress->End(true);
        Client->setEnabled(true);
        menuBar()->setEnabled(true);
    }
    if (outcome.result == search::IndexOutcome::Failed) {
        if (outcome.error == platform::ErrDiskFull)
            platform::MsgBox(T.AppMessages[14], platform::vbOKOnly, T.AppTitle);
        else
            ShowWorkStopped(outcome.record);
    }
}

// Sort A-Z (2) and Sort Z-A (3) of the Search menu.
void Form2::SortMenu(int index)
{
    if (!m_store || !m_view || !m_search || (index != 2 && index != 3))
        return;
    m_search->ReportScope = 0;
    FinishEntry();
    if (m_store->state().RecordDirty != 0 && !m_store->SaveRecord())
        return;
    if (FieldNotStored())
        return;
    const std::optional<StoredObject> o = FocusedStoredObject();
    if (!o || o->offset < 0)
        return; // no stored object has the focus: no key to sort by
    HideReportWindows();
    m_view->ViewOrder = index == 2 ? 1 : 2;
    SortRecords();
}

// Sorts by the focused object and shows the first record of the new order.
// The caller has set ViewOrder to 1 (A-Z) or 2 (Z-A).
void Form2::SortRecords()
{
    const std::optional<StoredObject> o = FocusedStoredObject();
    if (m_store)
        m_store->RecountRecords();
    if (!m_store || !m_view || !m_progress || !m_search || !o || o->offset < 0 || m_store->state().RecordCount < 1) {
        if (m_view)
            m_view->ViewOrder = 0;
        return;
    }
    recordstore::StoreState &S = m_store->state();
    recordstore::ViewState &V = *m_view;
    const int n = S.RecordCount;
    V.SortRunning = 1;
    search::SortItem item;
    switch (o->kind) {
    case 1: item = search::FieldSortItem(o->type, o->offset, o->width); break;
    case 3: item = {search::SortItem::Check, o->offset, 1, {}}; break;
    default: item = {search::SortItem::Text, o->offset, std::min(o->width, search::MaxSortKeyLength), {}}; break;
    }
    m_search->KeyOffset = o->offset;
    if (o->kind != 4) { // a memo's keys always come from the records
        m_search->IndexFileName = search::IndexFileName(o->tag, 1);
        item.indexPath = search::CurrentIndexFile(S, o->tag, 1);
    }

    // The bar reaches two thirds while the keys are read.
    const double total = double(recordstore::Currency::FromDouble(n + n / 2.0).units) / 10000.0;
    const double step = double(recordstore::Currency::FromDouble(3015.0 / total).units) / 10000.0;
    search::SortOutcome outcome;
    {
        SearchMenuOff menuOff(Findings);
        BusyPointer busy;
        m_progress->Begin(F.AppCaptions[27], total);
        ProgressWindow *progress = m_progress;
        search::SortHooks hooks;
        hooks.progress = [progress, step, total](int i) {
            return progress->Step(i, step, PercentFourDecimals(i, total));
        };
        hooks.phase = [progress](search::SortPhase phase) {
            static const char *const Titles[] = {"Buffering...", "Retrieving...", "Sorting..."};
            progress->SetTitle(QLatin1String(Titles[int(phase)]));
            progress->form().Command1->setEnabled(phase != search::SortPhase::Sorting);
            if (phase == search::SortPhase::Buffering)
                QCoreApplication::processEvents();
        };
        outcome = search::SortRecordKeys(S, T.ScrambleOn == 1, item, hooks);
        if (m_progress->loaded())
            m_progress->loaded()->Command1->setEnabled(true);
        m_progress->End(true);
    }

    switch (outcome.result) {
    case search::SortOutcome::Sorted:
        if (outcome.error == platform::ErrOutOfMemory) // the keys stayed in record order
            platform::MsgBox(T.AppMessages[2], platform::vbOKOnly, T.AppTitle);
        V.OrderList = std::move(outcome.order);
        break;
    case search::SortOutcome::Stopped:
        V.ViewOrder = 0;
        break;
    case search::SortOutcome::Failed:
        V.ViewOrder = 0;
        if (outcome.error == platform::ErrOutOfMemory) {
            platform::MsgBox(T.AppMessages[2], platform::vbOKOnly, T.AppTitle);
        } else {
            if (outcome.error == platform::ErrDiskFull)
                platform::MsgBox(T.AppMessages[14], platform::vbOKOnly, T.AppTitle);
            ShowWorkStopped(S.CurrentRecord);
        }
        break;
    }

    // Finish: the order's first record, or the shown one in natural order.
    V.SortRunning = 0;
    QCoreApplication::processEvents();
    if (S.RecordDirty != 0 && !m_store->SaveRecord())
        return; // changed meanwhile and not saved: it stays on the page
    if (V.ViewOrder > 0 && !V.OrderList.empty()) {
        V.ViewPosition = 1;
        S.CurrentRecord = V.ViewOrder == 1 ? V.OrderList.front() : V.OrderList.back();
    } else {
        V.ViewOrder = 0;
        V.ViewPosition = S.CurrentRecord;
    }
    m_store->LoadRecord();
}

// Sort Old-New: the natural order at once; the shown record stays, and its
// position is its number again.
void Form2::OldNew_Click()
{
    if (m_view) {
        m_view->ViewOrder = 0;
        if (m_store)
            m_view->ViewPosition = m_store->state().CurrentRecord;
    }
    if (m_search)
        m_search->ReportScope = 0;
    HideReportWindows();
}

// A replaced record's field formulas run before it is written, so that
// computed fields never keep what their formula no longer gives.
std::function<void(QByteArray &record, int number)> Form2::RecomputeReplaced()
{
    if (!m_formulas || !m_store)
        return {};
    auto formulas = std::make_shared<formula::StoredRecordFormulas>(T, m_store->state().Layout, m_store->page(), P,
                                                                    *m_formulas);
    if (!formulas->active())
        return {};
    return [formulas](QByteArray &record, int number) { formulas->recompute(record, number); };
}

bool Form2::ReplaceAllowed() const
{
    return m_store && m_store->state().DataReadOnly == 0 && !T.ReadOnlyUser();
}

Form7 *Form2::replaceDialog()
{
    if (!m_replaceDialog) {
        m_replaceDialog = new Form7(this);
        m_replaceDialog->setTexts(F.AppCaptions[0], F.AppCaptions[51], F.AppCaptions[3], F.AppCaptions[52],
                                  F.AppCaptions[1], F.UiFontName);
        m_replaceDialog->Replacing = [this] { ReplaceRecords(); };
        m_replaceDialog->Activated = [this] { ReplaceActivated(); };
    }
    return m_replaceDialog;
}

// Replace...: the dialog, shown over the main window, with empty texts.
void Form2::ReplaceMenu_Click()
{
    if (!ReplaceAllowed())
        return;
    FinishEntry();
    if (m_store->state().RecordDirty != 0 && !m_store->SaveRecord())
        return;
    Form7 *dialog = replaceDialog();
    dialog->setWindowTitle(ReplaceMenu->text().remove(QLatin1Char('&')));
    dialog->Combo1->setCurrentText(QString());
    dialog->Combo2->setCurrentText(QString());
    dialog->show();
    dialog->raise();
    ReplaceActivated();
}

// A Field Box of another type than last time empties both texts; number
// fields take number keys only.
void Form2::ReplaceActivated()
{
    if (!m_replaceDialog || !m_search)
        return;
    const std::optional<StoredObject> o = FocusedStoredObject();
    const bool field = o && o->kind == 1;
    if (field && o->type != m_search->LastFindType) {
        m_replaceDialog->Combo1->setCurrentText(QString());
        m_replaceDialog->Combo2->setCurrentText(QString());
        m_search->LastFindType = qint16(o->type);
    }
    m_replaceDialog->setNumberKeys(field && o->type >= 1 && o->type <= 5);
}

// Replace: the find text by the replacement in the focused object of every
// record, in record-number order, then the shown record again.
void Form2::ReplaceRecords()
{
    if (!m_replaceDialog || !m_progress || !ReplaceAllowed() || FieldNotStored())
        return;
    const std::optional<StoredObject> o = FocusedStoredObject();
    if (!o || o->offset < 0)
        return;
    const search::ReplaceItem item = o->kind == 1   ? search::FieldReplaceItem(o->type, o->offset, o->width)
                                     : o->kind == 3 ? search::ReplaceItem{search::ReplaceItem::Check, o->offset, 1}
                                                    : search::ReplaceItem{search::ReplaceItem::Text, o->offset, o->width};
    search::PreparedReplace prepared;
    switch (search::PrepareReplace(item, m_replaceDialog->Combo1->currentText(), m_replaceDialog->Combo2->currentText(),
                                   m_replaceDialog->Check1->isChecked(), prepared)) {
    case search::ReplaceRefusal::Silent: return;
    case search::ReplaceRefusal::NotADate:
        platform::MsgBox(T.AppMessages[43], platform::vbOKOnly, T.AppTitle);
        return;
    case search::ReplaceRefusal::None: break;
    }
    FinishEntry();
    recordstore::StoreState &S = m_store->state();
    if (S.RecordDirty != 0 && !m_store->SaveRecord())
        return;
    m_store->RecountRecords();
    m_replaceDialog->hide();
    const int n = S.RecordCount;
    int at = 0;
    search::ReplaceOutcome outcome;
    bool failed = false;
    {
        SearchMenuOff menuOff(Findings);
        BusyPointer busy;
        const double scale = m_progress->Begin(F.AppCaptions[27], n);
        ProgressWindow *progress = m_progress;
        try {
            outcome = search::ReplaceInRecords(S, m_store->files(), T.ScrambleOn == 1, prepared, RecomputeReplaced(),
                                               [&](int record) {
                                                   at = record;
                                                   return progress->Step(record, scale, PercentWhole(record, n));
                                               });
        } catch (const platform::RuntimeError &e) {
            if (e.number() == platform::ErrOutOfMemory)
                throw;
            m_progress->End();
            ShowWorkStopped(at);
            failed = true;
        }
        m_progress->End();
    }
    if (S.CurrentRecord >= 1)
        m_store->LoadRecord();
    if (!failed)
        platform::MsgBox(search::ReplaceMessage(outcome.written, outcome.held,
                                                prepared.item.kind == search::ReplaceItem::Text &&
                                                    platform::UnheldCharacters(prepared.replacement) > 0),
                         platform::vbOKOnly, T.AppTitle);
}

} // namespace engine
