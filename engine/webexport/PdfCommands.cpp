/*
 * Carries the record window's PDF and mail commands and the PDF export formats. DocumentPdf and
 * MailRecord first save the shown record, then write it through RecordPdf for the selected pages.
 * After that they either open the file or put it into a new mail draft. Export writes a range of
 * records into one PDF or into one file per record, with progress. The m_running flag is shared
 * and held by a Running guard, so a command that starts while another runs does nothing. Connect
 * must be called before the window's commands reach this object.
 */
#include "engine/webexport/PdfCommands.h"

#include "engine/exchange/ExportCommand.h"
#include "engine/pdfmail/MailDraft.h"
#include "engine/pdfmail/PdfDocumentBox.h"
#include "engine/recordpage/Form2.h"
#include "engine/webexport/RecordPdf.h"
#include "platform/Files.h"
#include "platform/MsgBox.h"
#include "platform/RuntimeError.h"
#include "platform/Shell.h"
#include "platform/TableAccess.h"
#include "recordstore/AppTables.h"
#include "recordstore/RecordStore.h"
#include "recordstore/StoreState.h"

#include <QDate>
#include <QFile>
#include <QGuiApplication>

namespace webexport {

namespace {

// Marks a command as running for its life; a second one is refused.
struct Running {
    bool &flag;
    const bool refused;
    // refused records whether the flag was already set. Only the guard that set the flag clears
    // it, so a refused call never ends the running command's mark.
    explicit Running(bool &f) : flag(f), refused(f) { flag = true; }
    ~Running()
    {
        if (!refused)
            flag = false;
    }
};

// The record page is not drawn while a command walks through many records:
// it shows the record it ends on once the command is done.
struct NotDrawn {
    QWidget &window;
    const bool was;
    // The earlier updates state is put back, not simply turned on.
    explicit NotDrawn(QWidget &w) : window(w), was(w.updatesEnabled()) { window.setUpdatesEnabled(false); }
    ~NotDrawn() { window.setUpdatesEnabled(was); }
};

struct WaitCursor {
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
};

} // namespace

PdfCommands::PdfCommands(engine::Form2 &window) : m_window(window)
{
    MakeBox = [] { return std::make_unique<engine::PdfDocumentBox>(); };
}

void PdfCommands::Connect()
{
    m_window.PdfDocumentCommand = [this] { DocumentPdf(); };
    m_window.MailRecordCommand = [this] { MailRecord(); };
}

bool PdfCommands::SaveShownRecord()
{
    recordstore::RecordStore *store = m_window.recordStore();
    if (!store)
        return false;
    // Pending entry is finished first so that the dirty flag and the save include it. A clean
    // record needs no save.
    m_window.FinishEntry();
    return store->state().RecordDirty == 0 || store->SaveRecord();
}

bool PdfCommands::WriteShown(const QString &path)
{
    WaitCursor wait;
    std::unique_ptr<engine::PdfBox> box = MakeBox();
    RecordPdf writer(m_window, *box);
    RecordPdfRun run;
    run.path = path;
    // First and last are both the current record, so one record is written.
    run.first = run.last = m_window.recordStore()->state().CurrentRecord;
    for (size_t p = 0; p < 5; ++p)
        run.pages[p] = m_window.state().PageSelection[p];
    // A RuntimeError becomes false, so the callers report it through Failed.
    try {
        return writer.PrintPDF(run);
    } catch (const platform::RuntimeError &) {
        return false;
    }
}

void PdfCommands::Failed(const QString &path)
{
    engine::TellNotWritten(path, m_window.tables().AppTitle);
}

QString PdfCommands::DocumentPdf()
{
    Running running(m_running);
    if (running.refused || !SaveShownRecord())
        return {};
    // For record 12 the path is AppFolder + "Record12.PDF". An empty result means the command was
    // refused or failed.
    const QString path = m_window.tables().AppFolder + QStringLiteral("Record") +
                         QString::number(m_window.recordStore()->state().CurrentRecord) + QStringLiteral(".PDF");
    if (!WriteShown(path)) {
        Failed(path);
        return {};
    }
    platform::OpenOrTell(path);
    return path;
}

QString PdfCommands::MailRecord()
{
    Running running(m_running);
    if (running.refused || !SaveShownRecord())
        return {};
    const QString recordText = m_window.Text1->text();
    // The PDF goes to the temporary folder under a name made from Text1's text. It is read whole
    // and removed before the draft is built.
    const QString pdf = platform::TempFolder() + engine::RecordAttachmentName(recordText);
    if (!WriteShown(pdf)) {
        Failed(pdf);
        return {};
    }
    QByteArray attachment;
    try {
        attachment = platform::ReadFileWhole(pdf);
    } catch (const platform::RuntimeError &) {
        Failed(pdf);
        return {};
    }
    QFile::remove(pdf);
    const engine::FormState &F = m_window.state();
    const auto fieldText = [this](int i) {
        // A missing entry in Nameing gives empty text.
        const engine::TextBoxControl *box = m_window.Nameing.at(i);
        return box ? box->text() : QString();
    };
    QString dropped;
    // A field number of 0 or below counts as no field. Any text cut from the address comes back in
    // dropped and is reported.
    const QString to = engine::MailAddressText(F.EmailNameField > 0, fieldText(F.EmailNameField), F.EmailField > 0,
                                               fieldText(F.EmailField), &dropped);
    engine::TellAddressCut(dropped, m_window.tables().AppTitle);
    const QByteArray draft =
        engine::MailDraftHead(to, engine::MailDate(QDate::currentDate()), m_window.windowTitle()) +
        engine::AttachmentPart(attachment, engine::RecordAttachmentName(recordText)) +
        engine::MailDraftEnd();
    return engine::OpenNewMailDraft(draft, m_window.tables().AppTitle);
}

void PdfCommands::FolderFiles(const engine::ExportJob &job, engine::ExportTargets &targets)
{
    // Only the per-record format lists files, and only for a folder the targets already hold. It
    // adds one path for each position from rangeStart to rangeEnd inclusive.
    if (job.format != engine::FormatPdfEach || !targets.holdsAny(job.folder))
        return;
    for (int position = job.rangeStart; position <= job.rangeEnd; ++position)
        targets.add(job.folder, RecordPdfPath(job.name, position));
}

bool PdfCommands::Export(engine::ExportJob &job, engine::ExportCommand &command)
{
    // Other formats return false before the running flag is touched.
    if (job.format != engine::FormatPdf && job.format != engine::FormatPdfEach)
        return false;
    Running running(m_running);
    if (running.refused)
        return false;
    std::unique_ptr<engine::PdfBox> box = MakeBox();
    RecordPdf writer(m_window, *box);
    RecordPdfRun run;
    run.perRecord = job.format == engine::FormatPdfEach;
    // A per-record run gets folder + name with no extension.
    run.path = job.folder + job.name + (run.perRecord ? QString() : QStringLiteral(".pdf"));
    run.first = job.rangeStart;
    run.last = job.rangeEnd;
    run.pages = job.pages;
    run.recordAt = [&](int position) { return command.RecordAt(job, position); };
    engine::ExportProgress *progress = command.environment().progress;
    // span is at least 1, so a single-record range does not divide by zero. For a range of 10 to
    // 20, position 15 steps to 3015 × 5 / 10 = 1507.
    const int first = job.rangeStart, span = qMax(1, job.rangeEnd - job.rangeStart);
    run.step = [&, progress](int position) {
        if (!progress)
            return true;
        progress->step(int(3015.0 * (position - first) / span), QString::number(position) +
                                                                   QStringLiteral(" Exported..."));
        // The step returns false once progress reports stopped.
        return !progress->stopped();
    };
    // writtenPath is set before writing, so it holds the path even when the write fails and
    // throws.
    job.writtenPath = run.path;
    NotDrawn notDrawn(m_window);
    if (!writer.PrintPDF(run))
        throw platform::RuntimeError(platform::ErrPathFileAccess, run.path);
    return true;
}

} // namespace webexport
