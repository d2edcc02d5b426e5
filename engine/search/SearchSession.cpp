/*
 * SearchSession connects the record form's find commands to one lazily created find dialog and to
 * the results windows it creates and keeps by number. The constructor installs callbacks on the
 * form, and the destructor removes them before deleting the windows and the dialog. Find either
 * narrows the window chosen by RefineFind or opens a new window through StartSearch, which puts
 * the text into the shared SearchState. Script queries take the same path with ScriptQuery set.
 */
#include "engine/search/SearchSession.h"

#include "engine/recordpage/Form2.h"
#include "engine/recordpage/PageControls.h"
#include "engine/search/Form1.h"
#include "engine/search/Form3.h"
#include "engine/search/SearchState.h"
#include "recordstore/AppTables.h"

#include <QCheckBox>

namespace search {

SearchSession::SearchSession(engine::Form2 &form, recordstore::ViewState &view, SearchState &state)
    : m_form(form), m_view(view), m_state(state)
{
    // Slot 0 is kept empty so a RefineWindow of 0 can mean no refine target; Find only looks up
    // slots 1 and above.
    SearchWindows.emplace_back(nullptr); // slot 0 stays empty
    m_form.FindCommand = [this] { ToolbarFind(); };
    m_form.FindMenuCommand = [this] { MenuFind(); };
    m_form.OpenQueryWindow = [this](const QString &line) { return RunScriptQuery(line); };
}

SearchSession::~SearchSession()
{
    // The lambdas capture this, so they are cleared first and cannot be called once the session is
    // gone.
    m_form.FindCommand = nullptr;
    m_form.FindMenuCommand = nullptr;
    m_form.OpenQueryWindow = nullptr;
    // QPointer gives null for windows already deleted, and for slot 0, and deleting null does
    // nothing.
    for (QPointer<Form3> &w : SearchWindows)
        delete w.data();
    delete m_findDialog.data();
}

bool SearchSession::CaseMatching() const
{
    // This is false until the dialog exists, so searches ignore case by default.
    return m_findDialog && m_findDialog->Check1->isChecked();
}

Form1 *SearchSession::LoadedFindDialog() const
{
    return m_findDialog.data();
}

Form1 *SearchSession::FindDialog()
{
    if (!m_findDialog)
        m_findDialog = new Form1(*this, &m_form);
    return m_findDialog;
}

void SearchSession::ShowFindDialog(QWidget *owner)
{
    Form1 *dialog = FindDialog();
    // Passing the current window flags keeps the dialog a window of its own under its new owner.
    if (dialog->parentWidget() != owner) {
        const bool wasVisible = dialog->isVisible();
        dialog->setParent(owner, dialog->windowFlags());
        if (wasVisible)
            dialog->hide();
    }
    dialog->show();
    dialog->activateWindow();
}

void SearchSession::ReleaseFindDialog(QWidget *owner)
{
    // Only the current owner can give the dialog back. It returns hidden to the form, so it is not
    // deleted along with a closing owner.
    if (m_findDialog && m_findDialog->parentWidget() == owner) {
        m_findDialog->hide();
        m_findDialog->setParent(&m_form, m_findDialog->windowFlags());
    }
}

void SearchSession::ToolbarFind()
{
    const engine::FormState &F = m_form.state();
    const recordstore::AppTables &T = m_form.tables();
    // The hit list resets to the single entry 0 even when nothing searchable has focus.
    m_state.HitRecordList = {0};
    auto searchable = [](const std::vector<int> &noSearch, int i) {
        return i < 0 || size_t(i) >= noSearch.size() || noSearch[size_t(i)] == 0;
    };
    const int i = F.FocusIndex;
    QString name;
    switch (F.FocusKind) {
    // An object is searchable when its index lies outside its NoSearchTable or its entry there is
    // 0. For example, index 5 with a table of size 3 counts as searchable.
    case 1:
        // A field kept outside the record has nothing to search.
        if (const engine::TextBoxControl *box = m_form.Nameing.at(i);
            box && searchable(F.Fields.NoSearchTable, i) && !(size_t(i) < T.FieldNA.size() && T.FieldNA[size_t(i)] != 0))
            name = box->Tag;
        break;
    case 2:
        if (const controls::ComboBorder *combo = m_form.Cb.at(i); combo && searchable(F.Combos.NoSearchTable, i))
            name = engine::ObjectTag(combo);
        break;
    case 3:
        if (const controls::OptionBox *check = m_form.CheckBox.at(i); check && searchable(F.Checks.NoSearchTable, i))
            name = check->Tag();
        break;
    case 4:
        if (const engine::MemoControl *memo = m_form.Notes.at(i); memo && searchable(F.Memos.NoSearchTable, i))
            name = memo->Tag;
        break;
    case 6: name = QStringLiteral("Variant Field"); break;
    case 80: name = QStringLiteral("Selective"); break;
    // Kind 5 and any kind not listed leave the name empty, so no dialog opens.
    default: break;
    }
    if (name.isEmpty())
        return;
    FindDialog()->setWindowTitle(name + QLatin1Char(' ') + F.AppCaptions[43]);
    ShowFindDialog(&m_form);
}

void SearchSession::MenuFind()
{
    ShowFindDialog(&m_form);
}

void SearchSession::RefineFind(Form3 &window)
{
    // The next Find consumes this target.
    m_state.RefineWindow = window.WindowNumber;
    ShowFindDialog(&window);
}

void SearchSession::Find(const QString &text)
{
    QPointer<Form1> dialog = m_findDialog;
    if (m_state.RefineWindow != 0) {
        const int slot = m_state.RefineWindow;
        // The target is cleared before the lookup, so one Find uses it up even if the window is
        // gone.
        m_state.RefineWindow = 0;
        // A window closed in the meantime: the Find starts a new search.
        Form3 *window = slot >= 1 && slot < int(SearchWindows.size()) ? SearchWindows[size_t(slot)].data() : nullptr;
        if (window && !window->Closed()) {
            window->Narrow(text);
            if (dialog)
                dialog->hide();
            return;
        }
    }
    if (dialog)
        dialog->hide();
    StartSearch(text, false);
}

Form3 *SearchSession::StartSearch(const QString &text, bool fromScript)
{
    // The text and the script flag go into the shared state before the window is made and
    // initialised.
    m_state.SearchText = text;
    if (fromScript)
        m_state.ScriptQuery = 1;
    auto *window = new Form3(*this, &m_form);
    SearchWindows.emplace_back(window);
    // The count is refreshed after the new window is added.
    m_state.SearchWindowCount = SearchWindowCount();
    window->Form_Initialize();
    return window;
}

void SearchSession::CloseResultsWindows()
{
    // This is reset so a later Find does not try to narrow a closing window.
    m_state.RefineWindow = 0;
    for (QPointer<Form3> &w : SearchWindows)
        if (w && !w->Closed())
            w->close();
}

bool SearchSession::RunScriptQuery(const QString &line)
{
    // With no open record store, no window opens and the caller gets false.
    if (!m_form.recordStore())
        return false;
    StartSearch(line, true);
    return true;
}

} // namespace search
