#pragma once

#include <QPointer>

#include <vector>

namespace engine {
class Form2;
}

namespace recordstore {
class RecordStore;
struct ViewState;
} // namespace recordstore

namespace reports {
class OutputCommands;
}

namespace charts {

class PieCh;

// The main window's chart and statistics commands: each opens a new chart
// window over the focused object's values.
class ChartCommands {
public:
    ChartCommands(engine::Form2 &form, recordstore::RecordStore &store, recordstore::ViewState &view,
                  reports::OutputCommands &output);
    ~ChartCommands();
    ChartCommands(const ChartCommands &) = delete;
    ChartCommands &operator=(const ChartCommands &) = delete;

    void Connect();
    // Opens a chart (statsMode 0) or the statistics (1) of the focused
    // object; nothing when there is nothing to chart.
    PieCh *Open(int statsMode);
    // The windows opened so far, closed ones gone.
    std::vector<PieCh *> Windows() const;
    int ChartWindowCount = 0;

private:
    engine::Form2 &m_form;
    recordstore::RecordStore &m_store;
    recordstore::ViewState &m_view;
    reports::OutputCommands &m_output;
    std::vector<QPointer<PieCh>> m_windows;
};

} // namespace charts
