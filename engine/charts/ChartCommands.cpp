/*
 * Opens the chart and statistics windows for the object that has the focus on the record form.
 * Connect points the form's chart command at mode 0 and its statistics command at mode 1; Open
 * saves any pending entry, builds a ChartRequest from the form, the store's layout and the view
 * order, and shows a PieCh owned by the form. Windows still open are tracked through guarded
 * pointers and deleted with these commands.
 */
#include "engine/charts/ChartCommands.h"

#include "engine/charts/ChartWindow.h"
#include "engine/recordpage/Form2.h"
#include "engine/reports/OutputCommands.h"
#include "engine/search/IndexFile.h"
#include "platform/Units.h"
#include "recordstore/AppTables.h"
#include "recordstore/RecordStore.h"
#include "recordstore/ViewState.h"

#include <QAction>

namespace charts {

ChartCommands::ChartCommands(engine::Form2 &form, recordstore::RecordStore &store, recordstore::ViewState &view,
                             reports::OutputCommands &output)
    : m_form(form), m_store(store), m_view(view), m_output(output)
{
}

ChartCommands::~ChartCommands()
{
    // A QPointer reads null once its window is gone, so only live windows are deleted.
    for (const QPointer<PieCh> &window : m_windows)
        delete window.data();
}

void ChartCommands::Connect()
{
    m_form.ChartCommand = [this] { Open(0); };
    m_form.StatisticsCommand = [this] { Open(1); };
}

std::vector<PieCh *> ChartCommands::Windows() const
{
    std::vector<PieCh *> open;
    for (const QPointer<PieCh> &w : m_windows)
        if (w)
            open.push_back(w.data());
    return open;
}

PieCh *ChartCommands::Open(int statsMode)
{
    engine::FormState &F = m_form.state();
    const recordstore::AppTables &T = m_form.tables();
    const int kind = F.FocusKind, index = F.FocusIndex;
    // Kind 4 gets no chart; a statistics window still opens for it, marked empty, since it is
    // never readable.
    if (statsMode == 0 && kind == 4)
        return nullptr;
    int n = 1;
    if (statsMode == 0)
        n = ++ChartWindowCount;
    recordstore::StoreState &S = m_store.state();
    // Counts afresh, then needs at least two records before any window opens.
    m_store.RecountRecords();
    if (S.RecordCount < 2)
        return nullptr;
    // Finishing the entry and saving a dirty record first makes the chart read the stored data
    // with the latest edit.
    m_form.FinishEntry();
    if (S.RecordDirty != 0)
        m_store.SaveRecord();

    ChartRequest r;
    r.StatsMode = statsMode;
    r.Store = &S;
    r.Scrambled = T.ScrambleOn == 1;
    r.AppCaptions = F.AppCaptions;
    r.StatisticsTexts = F.StatisticsTexts;
    r.UiFontName = F.UiFontName;
    r.Title = m_form.windowTitle();
    r.PanelTitle = r.Title;
    QString tag;
    int fieldType = 0;
    // Combo boxes can be charted but get no statistics.
    bool readable = kind == 1 || kind == 3 || (kind == 2 && statsMode == 0);
    if (kind == 1) {
        if (const engine::TextBoxControl *box = m_form.Nameing.at(index); box && index >= 1) {
            tag = box->Tag;
            fieldType = size_t(index) < T.FieldType.size() ? T.FieldType[size_t(index)] : 0;
            r.Title = tag;
            r.PanelTitle = m_form.windowTitle() + QStringLiteral(" : ") + tag;
            if (size_t(index) < T.FieldNA.size() && T.FieldNA[size_t(index)] != 0)
                readable = false;
        } else {
            readable = false;
        }
    } else if (kind == 2) {
        const auto *combo = m_form.Cb.at(index);
        tag = combo ? engine::ObjectTag(combo) : QString();
    } else if (kind == 3) {
        const auto *check = m_form.CheckBox.at(index);
        tag = check ? check->Tag() : QString();
    }
    static constexpr recordstore::LayoutItem::Kind Kinds[] = {recordstore::LayoutItem::Field,
                                                              recordstore::LayoutItem::Combo,
                                                              recordstore::LayoutItem::Check};
    const recordstore::LayoutItem *stored = nullptr;
    // The last layout item of the matching kind and index with a stored offset wins; with none the
    // object is not readable.
    if (kind >= 1 && kind <= 3)
        for (const recordstore::LayoutItem &item : S.Layout.Items)
            if (item.kind == Kinds[kind - 1] && item.index == index && item.offset > 0)
                stored = &item;
    if (!stored)
        readable = false;
    if (readable) {
        const QString indexPath = search::CurrentIndexFile(S, tag, 1);
        if (kind == 1) {
            // The stored offset counts from 1, so offset 1 becomes position 0 for the chart item.
            r.Item = FieldChartItem(fieldType, stored->offset - 1, stored->width, indexPath, statsMode == 1);
            r.NumberChart = statsMode == 0 && fieldType >= 1 && fieldType <= 5;
            r.DateField = statsMode == 0 && fieldType >= 6 && fieldType <= 9;
            r.DateForm = fieldType;
        } else {
            r.Item = ChartItem{kind == 3 ? ChartItem::Check : ChartItem::Text, stored->offset - 1,
                               kind == 3 ? 1 : stored->width, indexPath};
        }
        // Only number charts follow the view's order: order 1 as listed, order 2 reversed.
        if (r.NumberChart && m_view.ViewOrder == 1)
            r.Order = m_view.OrderList;
        else if (r.NumberChart && m_view.ViewOrder == 2)
            r.Order.assign(m_view.OrderList.rbegin(), m_view.OrderList.rend());
    } else {
        // An unreadable object still opens a window, marked empty.
        r.Item.kind = ChartItem::None;
        r.Empty = true;
    }

    auto *window = new PieCh(std::move(r), m_output.printer(),
                             [this]() -> reports::Printformer & { return m_output.PrintDialog(); }, &m_form);
    const QPoint origin = m_form.pos();
    // Cascades chart windows: with n = 3 the window sits at 800, 1300 from the form's place;
    // statistics always use n = 1.
    window->move(origin + QPoint(platform::Px(500 + 100 * n), platform::Px(1000 + 100 * n)));
    // Entries for windows already closed are pruned before the new one is added.
    m_windows.erase(std::remove_if(m_windows.begin(), m_windows.end(), [](const QPointer<PieCh> &w) { return !w; }),
                    m_windows.end());
    m_windows.emplace_back(window);
    window->show();
    return window;
}

} // namespace charts
