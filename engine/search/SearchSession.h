#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <vector>

namespace recordstore {
struct ViewState;
}

namespace engine {
class Form2;
}

namespace search {

class Form1;
class Form3;
struct SearchState;

// The search commands of a running application: the Find dialog, the
// results windows it opens and what they share. It takes over the main
// window's Find commands and a button script's query lines.
class SearchSession : public QObject {
    Q_OBJECT
public:
    SearchSession(engine::Form2 &form, recordstore::ViewState &view, SearchState &state);
    ~SearchSession() override;

    engine::Form2 &form() { return m_form; }
    recordstore::ViewState &view() { return m_view; }

    // The shared values of the Find dialog and the searches.
    SearchState &state() { return m_state; }

    // Every results window made, slots 1 to SearchWindowCount (a closed
    // window's slot stays, empty); the state's count follows it.
    std::vector<QPointer<Form3>> SearchWindows;
    int SearchWindowCount() const { return int(SearchWindows.size()) - 1; }

    // Whether the Find dialog's "Case Matching" box is ticked.
    bool CaseMatching() const;
    // The Find dialog, loaded when needed; nullptr while not loaded.
    Form1 *FindDialog();
    Form1 *LoadedFindDialog() const;

    // The toolbar's Find (and the shortcuts that run it): the dialog for the
    // focused object, when it can be searched.
    void ToolbarFind();
    // The Search menu's Find...
    void MenuFind();
    // A results window's Find menu: the next Find narrows that window.
    void RefineFind(Form3 &window);
    // The dialog's Find with its text: narrows the window waiting for it,
    // or opens a new results window.
    void Find(const QString &text);
    // Makes a results window, shows it and runs the search of text in it;
    // the window, which may have hidden itself, is returned.
    Form3 *StartSearch(const QString &text, bool fromScript);
    // A button script's query line; false when no search could run it.
    bool RunScriptQuery(const QString &line);
    // The dialog owned by the main window again, before its owner goes.
    void ReleaseFindDialog(QWidget *owner);
    // Closes every results window: their rows name records of the data set
    // shown before another was opened or made.
    void CloseResultsWindows();

    // The commands of a results window that other parts of the engine
    // carry out: PrintHits prints the window's hit records; RunReport shows
    // report i over the hits (ReportScope 3) or the selected hits (4). The
    // export goes to the main window's export command with the hits.
    std::function<void(Form3 &window)> PrintHits;
    std::function<void(int report)> RunReport;

private:
    void ShowFindDialog(QWidget *owner);

    engine::Form2 &m_form;
    recordstore::ViewState &m_view;
    SearchState &m_state;
    QPointer<Form1> m_findDialog;
};

} // namespace search
