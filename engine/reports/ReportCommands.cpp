/*
 * Adapts the main window to what reports read, and keeps one report window per report.
 * MainWindowRecords answers record counts, order and the current record from the record store and
 * view state, and object texts from the record page's indexed object arrays; an index below 1 or
 * an absent object gives nothing. ReportWindows prepares a context per report when it is built.
 * The first call to window() for an index moves that context into a new Report window, then
 * creates and connects its PDF commands. A set m_pdf entry marks a window as made, and Connect
 * routes the main window's report commands through Start.
 */
#include "engine/reports/ReportCommands.h"

#include "engine/recordpage/Form2.h"
#include "engine/reports/OutputCommands.h"
#include "engine/reports/ReportPdfCommands.h"
#include "engine/reports/ReportWindow.h"
#include "platform/WinInput.h"
#include "recordstore/AppTables.h"
#include "recordstore/RecordStore.h"
#include "recordstore/ViewState.h"

#include <QAction>

namespace reports {

MainWindowRecords::MainWindowRecords(engine::Form2 &form, recordstore::RecordStore &store, recordstore::ViewState &view)
    : m_form(form), m_store(store), m_view(view)
{
}

int MainWindowRecords::RecordCount() const { return m_store.state().RecordCount; }
int MainWindowRecords::CurrentRecord() const { return m_store.state().CurrentRecord; }
void MainWindowRecords::SetCurrentRecord(int record) { m_store.state().CurrentRecord = record; }
int MainWindowRecords::ViewOrder() const { return m_view.ViewOrder; }
const std::vector<int> &MainWindowRecords::OrderList() const { return m_view.OrderList; }
void MainWindowRecords::SetMoveDirection(int direction) { m_store.state().MoveDirection = direction; }

bool MainWindowRecords::SaveChangedRecord()
{
    m_form.FinishEntry();
    // FinishEntry always runs first. The result is true when RecordDirty is 0; otherwise it is
    // whatever SaveRecord returns, which runs only in that case.
    return m_store.state().RecordDirty == 0 || m_store.SaveRecord();
}

void MainWindowRecords::LoadRecord() { m_store.LoadRecord(); }
// The upper bound of Nameing, the highest field index ExpandTemplate tries.
int MainWindowRecords::FieldCount() const { return m_form.Nameing.UBound(); }
int MainWindowRecords::ComboCount() const { return m_form.Cb.UBound(); }

std::optional<QString> MainWindowRecords::FieldText(int n) const
{
    // Indexes start at 1, so 0 or a missing box gives nullopt. FillLabel turns that into an empty
    // caption; ExpandTemplate leaves the placeholder in place.
    if (n < 1 || !m_form.Nameing.at(n))
        return std::nullopt;
    return m_form.Nameing.at(n)->text();
}

std::optional<QString> MainWindowRecords::ComboText(int n) const
{
    if (n < 1 || !m_form.Cb.at(n))
        return std::nullopt;
    return m_form.Cb.at(n)->Text();
}

std::optional<QString> MainWindowRecords::MemoText(int n) const
{
    if (n < 1 || !m_form.Notes.at(n))
        return std::nullopt;
    return m_form.Notes.at(n)->toPlainText();
}

std::optional<ReportRecordSource::CheckState> MainWindowRecords::Check(int n) const
{
    // As with the texts, index 0 or a missing check box gives nullopt, and the label keeps its
    // former check state.
    const controls::OptionBox *box = n >= 1 ? m_form.CheckBox.at(n) : nullptr;
    if (!box)
        return std::nullopt;
    return CheckState{box->Appearance(), box->Value()};
}

std::optional<ReportRecordSource::PictureState> MainWindowRecords::Picture(int n) const
{
    const engine::ImageControl *image = n >= 1 ? m_form.Pixbox.at(n) : nullptr;
    if (!image)
        return std::nullopt;
    return PictureState{image->Picture(), image->BorderStyle};
}

QString MainWindowRecords::ClockCaption() const
{
    // Title entry 2 gives the clock caption and entry 3 the date; a missing label gives an empty
    // caption.
    const engine::LabelControl *label = m_form.Title.at(2);
    return label ? label->Caption() : QString();
}

QString MainWindowRecords::DateCaption() const
{
    const engine::LabelControl *label = m_form.Title.at(3);
    return label ? label->Caption() : QString();
}

ReportWindows::ReportWindows(engine::Form2 &form, recordstore::RecordStore &store, recordstore::ViewState &view,
                             OutputCommands &output)
    : m_form(form), m_records(form, store, view), m_output(output)
{
    engine::FormState &F = form.state();
    const recordstore::AppTables &T = form.tables();
    // Only indexes present in both Reports and ReportForms get a context. The same count sizes
    // m_windows and m_pdf, which window() checks against.
    const size_t count = std::min(F.Reports.size(), F.ReportForms.size());
    for (size_t i = 0; i < count; ++i) {
        ReportWindowContext c;
        c.AppName = F.AppName;
        c.AppTitle = T.AppTitle;
        c.AppCaptions = F.AppCaptions;
        c.AppMessages = T.AppMessages;
        c.UiCharset = F.UiCharset;
        c.LanguageCode = F.LanguageCode;
        c.ScrollPattern = form.HScroll2->Pattern();
        // The item saves a PDF: it is named so, in the application's language.
        if (!F.AppCaptions[70].isEmpty())
            c.SavePdfCaption = F.AppCaptions[70] + QStringLiteral("...");
        // The print dialog is looked up from m_output on each call, not when the context is made.
        c.PrintDialog = [this]() -> Printformer & { return m_output.PrintDialog(); };
        c.ShowMainWindow = [&form] {
            form.show();
            form.raise();
            form.activateWindow();
        };
        // Closing a report window shows the main window's ButtonShadow again.
        c.Closed = [&form] { form.ButtonShadow->show(); };
        m_contexts.push_back(std::move(c));
    }
    m_windows.resize(count);
    m_pdf.resize(count);
}

// A report's window is made when first asked for, with its PDF commands.
void ReportWindows::Make(size_t index)
{
    engine::FormState &F = m_form.state();
    // The context is moved into the window, so Make may run only once per index; window() ensures
    // this by calling it only while m_pdf is unset. The window is parented to the main window.
    auto *window = new Report(ReportPage::FromLayout(F.Reports[index].Layout), m_records, m_output.printer(),
                              m_output.state(), std::move(m_contexts[index]), &m_form);
    window->setWindowTitle(platform::WithoutAmpersands(F.Reports[index].Name));
    F.ReportForms[index] = window;
    // m_windows holds a QPointer, which becomes null if the window is destroyed elsewhere, so
    // CloseAll and the destructor skip it.
    m_windows[index] = window;
    m_pdf[index] = std::make_unique<ReportPdfCommands>(*window, m_records, m_form);
    m_pdf[index]->Connect();
}

ReportWindows::~ReportWindows()
{
    // The PDF commands hold a reference to their window, so they are destroyed before the windows
    // are.
    m_pdf.clear();
    for (const QPointer<Report> &window : m_windows)
        delete window.data();
}

void ReportWindows::Connect()
{
    // Both commands open their report over all records (scope 0).
    m_form.ReportCommand = [this](int index) { Start(index, 0); };
    m_form.FirstReportCommand = [this] { Start(0, 0); };
}

void ReportWindows::Start(int index, int scope, const std::vector<qint32> &hits)
{
    if (Report *report = window(index)) {
        // The store recounts its records before ReportStart, whose page reads the record count.
        if (recordstore::RecordStore *store = m_form.recordStore())
            store->RecountRecords();
        report->ReportStart(scope, hits);
    }
}

void ReportWindows::CloseAll()
{
    for (const QPointer<Report> &report : m_windows)
        if (report && report->isVisible())
            report->close();
}

ReportPdfCommands *ReportWindows::pdf(int index)
{
    // Asking for the PDF commands also makes the window if needed, so the result is null only for
    // an index out of range.
    return window(index) ? m_pdf[size_t(index)].get() : nullptr;
}

Report *ReportWindows::window(int index)
{
    if (index < 0 || size_t(index) >= m_windows.size())
        return nullptr;
    // An unset m_pdf entry means the window has not been made yet.
    if (!m_pdf[size_t(index)])
        Make(size_t(index));
    return m_windows[size_t(index)].data();
}

} // namespace reports
