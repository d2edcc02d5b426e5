#pragma once

#include "engine/reports/PrintPrimitives.h"
#include "platform/PrintSurface.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <vector>

namespace engine {
class Form2;
}

namespace recordstore {
class RecordStore;
}

namespace reports {

class Printformer;

// The record page's output commands that print, write documents and
// address mail: the toolbar's print of the shown page, "&Print..." over a
// range of records in copies, the Document menu's templates and the mail
// button's new mail to the record's address. Connect installs them on the
// window's command hooks.
class OutputCommands {
public:
    OutputCommands(engine::Form2 &form, platform::PrintSurface &printer);
    ~OutputCommands();
    OutputCommands(const OutputCommands &) = delete;
    OutputCommands &operator=(const OutputCommands &) = delete;

    void Connect();

    // A document template's text (its file pattern given) with the shown
    // record's values in place, each escaped for where it stands; the web
    // export's template writer, handed in by whoever starts the window.
    // Without it no document is written.
    std::function<QString(const QString &text, const QString &pattern)> ExpandDocument;

    PrintState &state() { return m_state; }
    platform::PrintSurface &printer() { return m_printer; }
    // The print set-up dialog, made on first use and kept.
    Printformer &PrintDialog();

    // The toolbar's print: the shown page of the shown record with the
    // stored printer settings, or the Document Box's text when it has the
    // focus.
    void PrintShownPage();
    // "&Print...": the set-up dialog, then each copy of each record of the
    // chosen range; the record shown before is shown again.
    void PrintRange();
    // A results window's Print: the set-up dialog without its range and
    // copies, then the given records in one job, the shown record after.
    void PrintRecords(const std::vector<int> &records);
    // Writes the shown record through document template index (0 to 9)
    // into "Record<number><extension>" in the application's folder and
    // returns its path; "" when it could not be written (the user has been
    // told).
    QString Cdoc(int index);
    // A document menu item: writes the document and opens it.
    void OpenDocument(int index);
    // A new mail to the address in the record's mail field.
    void MailTo();


private:
    void ApplyStoredSettings();
    void PrintDocumentBox();
    void SaveChangedRecord();
    // Calls its argument with each record to print, in order.
    using RecordWalk = std::function<void(const std::function<void(int)> &print)>;
    void PrintInOneJob(recordstore::RecordStore &store, const RecordWalk &walk);
    // Shows the printing failure once and abandons the job.
    void Failed();

    engine::Form2 &m_form;
    platform::PrintSurface &m_printer;
    PrintState m_state;
    QPointer<Printformer> m_dialog;
};

} // namespace reports
