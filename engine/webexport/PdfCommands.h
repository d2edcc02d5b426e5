#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace engine {
class ExportCommand;
class ExportTargets;
class Form2;
class PdfBox;
struct ExportJob;
} // namespace engine

namespace webexport {

// The record page's PDF commands: the Document menu's PDF of the shown
// record (written beside the application and opened), the toolbar's mail
// of the shown record (a PDF in a mail draft, opened by the mail program),
// and the Export command's "*.pdf" and "*.pdf's".
class PdfCommands {
public:
    explicit PdfCommands(engine::Form2 &window);

    // The writer each document is made with; a recording one in tests.
    std::function<std::unique_ptr<engine::PdfBox>()> MakeBox;

    // Installs the commands on the window's hooks.
    void Connect();

    // The shown record into "Record<n>.PDF" in the application's folder,
    // then opened; returns the path, "" when it could not be written (the
    // user has been told).
    QString DocumentPdf();
    // The shown record as a PDF attached to a new mail draft, which is
    // opened; returns the draft's path, "" when none was written (told).
    QString MailRecord();
    // The Export command's PDF formats; false when the job is not one.
    // A file that cannot be written throws platform::RuntimeError.
    bool Export(engine::ExportJob &job, engine::ExportCommand &command);
    // Notes in targets the files of "*.pdf's", one per position of the
    // job's scope. Writes nothing.
    static void FolderFiles(const engine::ExportJob &job, engine::ExportTargets &targets);

private:
    bool SaveShownRecord();
    bool WriteShown(const QString &path);
    void Failed(const QString &path);

    engine::Form2 &m_window;
    bool m_running = false;
};

} // namespace webexport
