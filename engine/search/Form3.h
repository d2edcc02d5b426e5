#pragma once

#include "engine/search/HitRows.h"

#include <QElapsedTimer>
#include <QMainWindow>

#include <array>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QPushButton;

namespace controls {
class ListPlus;
}

namespace search {

class SearchSession;

// A results window: the hits of one search in a result list, the Stop
// button while the search runs, the line with the hit count under the list,
// and the Search menu (Find to narrow, Print, Export, the reports). The
// search runs inside Form_Initialize, right after the window is made.
class Form3 : public QMainWindow {
    Q_OBJECT
public:
    Form3(SearchSession &session, QWidget *owner);
    ~Form3() override;

    controls::ListPlus *List1;
    QPushButton *Command1; // Stop
    QLabel *Caption5;      // the caption above the list
    QLabel *StatusLine;    // the line under the list
    QMenu *Searchmenu;
    QAction *FindMenu, *PrintSearch, *Erts, *ExportRes, *Secter;
    std::vector<QAction *> SearchReport;

    bool SearchDone = false;
    int WindowNumber = 0;
    int HitCount = 0;
    // The record numbers of every hit in the order found, then one 0.
    std::vector<int> HitList{0};

    // Runs the window's search with the session's search text, once.
    void Form_Initialize();
    // Whether the search is still running (events run inside it).
    bool Searching() const { return m_searching; }
    // Whether the user closed the window; it goes once its search returned.
    bool Closed() const { return m_closed; }

    void Command1_Click();
    void List1_Click();
    void FindMenu_Click();
    void PrintSearch_Click();
    void ExportRes_Click();
    void SearchReport_Click(int index);
    // Keeps the rows that contain the text (any letter case) and tells how
    // many; nothing changes when none does.
    void Narrow(const QString &text);
    // The record numbers of the rows in the order shown go to the record
    // page's HitRecordList, for the export or report that follows.
    void ImportReport();
    // The records Print takes: the selected rows' when rows can be selected
    // and some are, otherwise every row's, in the order shown.
    std::vector<int> RecordsToPrint(bool multiSelect) const;

    void setVisible(bool visible) override;

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void LoadSettings();
    void PlaceStatus(const QString &text);
    void RunQuery(const QString &term, bool fromScript, bool caseMatching);
    void RunPlain(const QString &term, bool caseMatching);
    bool Progress(int hits, int position);
    void AddHit(const Hit &hit, QByteArrayView record);
    void ShowLiveRows();
    void ShowResults();
    void EndSearchOnError(int position);
    void ShowIfPending();
    void YieldToEvents();

    SearchSession &m_session;
    bool m_searching = false;
    bool m_closed = false;

    // The running search.
    ColumnCodes m_codes{};
    int m_skip = -1;
    int m_queryColumns = 0;
    bool m_wholeRecord = false;
    int m_focusKind = 0;
    QStringList m_terms;
    QString m_term;
    bool m_fromScript = false; // a button script asked for the search
    int m_flowOffset = 0;
    int m_scanPos = 0;
    std::vector<QueryObject> m_objects;
    // The object of each result column, found at the first hit.
    std::array<const QueryObject *, ColumnCount> m_columnObjects{};
    bool m_columnsFound = false;
    HitCollector m_hits;
    // The first rows reach the list, and the progress line changes, at most
    // once a LiveRowsInterval.
    bool m_liveRowsPending = false;
    QElapsedTimer m_liveShown;
    QElapsedTimer m_progressShown;
    // The window waits to be shown until its search has run a while.
    bool m_showPending = false;
    QElapsedTimer m_searchTime;
};

} // namespace search
