#pragma once

#include "designer/reportdesigner/ReportWindow.h"

#include <functional>
#include <memory>
#include <vector>

namespace designer::reportdesigner {

// The report windows of the design, one per entry of `ReportDesigners`,
// with the state they share. A window lives until the next design is
// opened; closing it only hides it.
class ReportWindows {
public:
    ReportWindows(Design &design, DesignerState &state, ReportTexts texts);
    ~ReportWindows();

    // The window of report index, made when it has none yet.
    ReportWindow &Window(int index);
    ReportWindow *Existing(int index) const;
    int Count() const { return int(m_windows.size()); }

    // Shows the window of report index without a modal wait.
    void Show(int index);
    // The old design's report windows close for good.
    void CloseAll();
    // A window for each report of the design just read.
    void OpenAll(int reportCount);

    ReportDesk &Desk() { return m_desk; }
    // Runs for each window as it is made, before it is shown.
    std::function<void(ReportWindow &)> Made;
    ReportTexts &Texts() { return m_texts; }

private:
    Design &m_design;
    DesignerState &m_state;
    ReportDesk m_desk;
    ReportTexts m_texts;
    std::vector<std::unique_ptr<ReportWindow>> m_windows;
};

} // namespace designer::reportdesigner
