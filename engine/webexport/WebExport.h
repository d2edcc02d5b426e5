#pragma once

#include <QString>

#include <vector>

namespace engine {
class ExportCommand;
class ExportTargets;
class Form2;
struct ExportJob;
} // namespace engine

namespace webexport {

// The Export command's web and document formats: web pages of the shown
// record or of every record of the scope (with the page index script), the
// form page with its submission script and data file, and documents made
// from a template, for the shown record or every record of the scope.
class WebExport {
public:
    WebExport(engine::Form2 &window, engine::ExportCommand &command) : m_window(window), m_command(command) {}

    // True when the job's format was one of these and it ran to its end;
    // false when it was not, or when the user stopped it after a record
    // (no message then). Failures throw platform::RuntimeError.
    bool Run(engine::ExportJob &job);

    // Notes in targets every file the job writes, when it is one of these
    // formats, other than the ones named in the dialog: backgrounds, tab
    // pictures, pages, the page index, pictures' copies, documents per
    // record. Writes nothing.
    void FolderFiles(const engine::ExportJob &job, engine::ExportTargets &targets);

private:
    void NoteShownPictureCopies(const std::vector<int> &fields, int counter, const QString &folder,
                                engine::ExportTargets &targets);
    void NoteStoredPictureCopies(const engine::ExportJob &job, const std::vector<int> &fields, const QString &folder,
                                 engine::ExportTargets &targets);
    void SaveBackgrounds(const QString &folder);
    bool WebPages(engine::ExportJob &job);
    bool FormPage(engine::ExportJob &job);
    void Templates(engine::ExportJob &job);
    void LoadRecord(int record);

    engine::Form2 &m_window;
    engine::ExportCommand &m_command;
    // Numbers the copied pictures; kept from one form page to the next.
    int m_pictureCounter = 50;
};

// A document template's text with the shown record's values in place,
// escaped by the template's file pattern.
QString ExpandRecordTemplate(engine::Form2 &window, const QString &text, const QString &pattern);

} // namespace webexport
