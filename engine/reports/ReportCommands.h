#pragma once

#include "engine/reports/ReportPage.h"

#include <QPointer>

#include <memory>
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
class Report;
struct ReportWindowContext;
class ReportPdfCommands;

// The main window as the reports read it: its record store loads each
// record into the record page, whose objects then give what the report
// shows.
class MainWindowRecords : public ReportRecordSource {
public:
    MainWindowRecords(engine::Form2 &form, recordstore::RecordStore &store, recordstore::ViewState &view);

    int RecordCount() const override;
    int CurrentRecord() const override;
    void SetCurrentRecord(int record) override;
    int ViewOrder() const override;
    const std::vector<int> &OrderList() const override;
    void SetMoveDirection(int direction) override;
    bool SaveChangedRecord() override;
    void LoadRecord() override;
    int FieldCount() const override;
    int ComboCount() const override;
    std::optional<QString> FieldText(int n) const override;
    std::optional<QString> ComboText(int n) const override;
    std::optional<QString> MemoText(int n) const override;
    std::optional<CheckState> Check(int n) const override;
    std::optional<PictureState> Picture(int n) const override;
    QString ClockCaption() const override;
    QString DateCaption() const override;

private:
    engine::Form2 &m_form;
    recordstore::RecordStore &m_store;
    recordstore::ViewState &m_view;
};

// The report windows of the application, one per report of the
// definition, made when first opened and kept in ReportForms; the File menu's
// report items and the toolbar's report button open them over all
// records.
class ReportWindows {
public:
    ReportWindows(engine::Form2 &form, recordstore::RecordStore &store, recordstore::ViewState &view,
                  OutputCommands &output);
    ~ReportWindows();
    ReportWindows(const ReportWindows &) = delete;
    ReportWindows &operator=(const ReportWindows &) = delete;

    // Installs the main window's report commands.
    void Connect();
    // Opens report index over scope 0, 3 (hits) or 4 (selected hits).
    void Start(int index, int scope, const std::vector<qint32> &hits = {});
    // Made at the first call.
    Report *window(int index);
    // Closes every report window shown: their pages show records of the
    // data set shown before another was opened or made.
    void CloseAll();
    // The PDF commands of report window index.
    ReportPdfCommands *pdf(int index);

private:
    engine::Form2 &m_form;
    MainWindowRecords m_records;
    OutputCommands &m_output;
    void Make(size_t index);
    // Each report's window context, kept until its window is made.
    std::vector<ReportWindowContext> m_contexts;
    std::vector<QPointer<Report>> m_windows;
    std::vector<std::unique_ptr<ReportPdfCommands>> m_pdf; // set once the window is made
};

} // namespace reports
