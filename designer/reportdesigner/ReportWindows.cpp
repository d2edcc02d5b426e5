/*
 * Keeps one window per report index, made only when first asked for, each given the shared design,
 * designer state, desk and texts. Window makes a missing window and runs the Made hook once for
 * it. Show and OpenAll both go through Window. CloseAll closes and drops every window while the
 * desk's UnloadingReports flag is raised.
 */
#include "designer/reportdesigner/ReportWindows.h"

namespace designer::reportdesigner {

ReportWindows::ReportWindows(Design &design, DesignerState &state, ReportTexts texts)
    : m_design(design), m_state(state), m_texts(std::move(texts))
{
}

ReportWindows::~ReportWindows() { CloseAll(); }

ReportWindow &ReportWindows::Window(int index)
{
    // Asking past the end grows the array with empty entries, so windows can be made in any index
    // order.
    if (index >= int(m_windows.size()))
        m_windows.resize(std::size_t(index) + 1);
    std::unique_ptr<ReportWindow> &w = m_windows[std::size_t(index)];
    if (!w) {
        w = std::make_unique<ReportWindow>(ReportServices{m_design, m_state, m_desk, m_texts}, index);
        if (Made)
            Made(*w);
    }
    return *w;
}

ReportWindow *ReportWindows::Existing(int index) const
{
    // Unlike Window, this never makes a window; an index with none yet, or out of range, gives
    // null.
    return index >= 0 && index < int(m_windows.size()) ? m_windows[std::size_t(index)].get() : nullptr;
}

void ReportWindows::Show(int index)
{
    // Indexes are checked against the design's report count, not the array, so a window is made
    // only for a report that exists.
    if (index < 0 || index >= m_design.ReportCount())
        return;
    ReportWindow &w = Window(index);
    w.show();
    w.raise();
    w.activateWindow();
}

void ReportWindows::CloseAll()
{
    // The flag stays raised for the whole closing loop and is lowered only after the array is
    // emptied.
    m_desk.UnloadingReports = true;
    for (std::unique_ptr<ReportWindow> &w : m_windows)
        if (w)
            w->close();
    m_windows.clear();
    m_desk.UnloadingReports = false;
}

void ReportWindows::OpenAll(int reportCount)
{
    // Makes the windows without showing them, for at most as many reports as the design holds.
    for (int i = 0; i < reportCount && i < m_design.ReportCount(); ++i)
        Window(i);
}

} // namespace designer::reportdesigner
