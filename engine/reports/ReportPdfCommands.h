#pragma once

#include "engine/pdfmail/ReportPdf.h"

#include <QString>

#include <functional>
#include <memory>

namespace engine {
class Form2;
class PdfBox;
} // namespace engine

namespace reports {

class Report;
class ReportRecordSource;

// A report window's PDF commands: Save PDF writes every page of the
// report into a file named in the engine's file dialog, under the
// progress window; the mail button writes the page shown as a PDF and
// hands it, attached to a new mail draft, to the mail program. Both save
// the main window's changed record first and keep the window's commands
// disabled while they run.
class ReportPdfCommands : public engine::ReportPdfSource {
public:
    ReportPdfCommands(Report &window, ReportRecordSource &records, engine::Form2 &mainWindow);

    // The writer each document is made with; a recording one in tests.
    std::function<std::unique_ptr<engine::PdfBox>()> MakeBox;

    // Installs the commands on the window's hooks.
    void Connect();

    // Save PDF: asks for the name, then writes the file; returns its path,
    // "" when nothing was written (cancelled, stopped by closing the
    // window, or failed and told).
    QString SavePdf();
    // Every page of the report into path; false when not written.
    bool WriteReport(const QString &path);
    // The mail button: returns the draft's path, "" when none was written.
    QString MailPage();

    // The report as the PDF writer steps through it.
    int RecordsPerPage() const override;
    int LastIndex() const override;
    std::optional<engine::ReportPdfPage> Compose(int offset) override;

private:
    QString Title() const;
    void Failed(const QString &path) const;

    Report &m_window;
    ReportRecordSource &m_records;
    engine::Form2 &m_main;
};

// The file a mailed page is written to before it is attached: the report
// window's caption without its dots and slashes, then "Report.PDF", in
// folder.
QString ReportMailPdfPath(const QString &folder, const QString &caption);
// What Save PDF tells the user once the file is written.
QString SavedMessage(const QString &path);

} // namespace reports
