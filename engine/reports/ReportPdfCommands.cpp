/*
 * Saves a report window's pages as a PDF file and mails the shown page as a PDF attachment in a
 * new mail draft. Connect binds both to the window's commands. SavePdf asks for a path through the
 * main window's file dialog, and WriteReport then writes every page inside the window's Compose,
 * each page composed through Compose under a progress bar. MailPage writes only the shown page to
 * a temporary file, reads it back, deletes the file, and opens a draft with it. Both first save
 * the shown record and do nothing while the window is busy. MakeBox makes the PDF box each write
 * uses.
 */
#include "engine/reports/ReportPdfCommands.h"

#include "engine/exchange/mailopen.h"
#include "engine/pdfmail/MailDraft.h"
#include "engine/pdfmail/PdfDocumentBox.h"
#include "engine/recordpage/Form2.h"
#include "engine/reports/ReportWindow.h"
#include "engine/search/ProgressWindow.h"
#include "platform/Files.h"
#include "platform/MsgBox.h"
#include "platform/Settings.h"
#include "platform/RuntimeError.h"
#include "platform/WinInput.h"
#include "recordstore/AppTables.h"

#include <QFile>

namespace reports {

namespace {

// The file dialog's title and OK button: the "Save as PDF" caption.
constexpr size_t SaveCaption = 70;

} // namespace

QString SavedMessage(const QString &path)
{
    return QStringLiteral("The report was saved as %1.").arg(path);
}

// Example: folder "/tmp/" and caption "Sales. list" give "/tmp/Sales listReport.PDF".
QString ReportMailPdfPath(const QString &folder, const QString &caption)
{
    // A "/" would lead out of the folder: it goes with the dots.
    return folder + QString(caption).remove(QLatin1Char('.')).remove(QLatin1Char('/')) + QStringLiteral("Report.PDF");
}

ReportPdfCommands::ReportPdfCommands(Report &window, ReportRecordSource &records, engine::Form2 &mainWindow)
    : m_window(window), m_records(records), m_main(mainWindow)
{
    // By default each write gets a new PdfDocumentBox.
    MakeBox = [] { return std::make_unique<engine::PdfDocumentBox>(); };
}

void ReportPdfCommands::Connect()
{
    m_window.SavePdfCommand = [this] { SavePdf(); };
    m_window.MailCommand = [this] { MailPage(); };
}

QString ReportPdfCommands::Title() const { return m_main.windowTitle(); }

void ReportPdfCommands::Failed(const QString &path) const
{
    engine::TellNotWritten(path, m_main.tables().AppTitle);
}

int ReportPdfCommands::RecordsPerPage() const { return m_window.page().RecordsPerPage; }
int ReportPdfCommands::LastIndex() const { return m_window.page().LastIndex; }

std::optional<engine::ReportPdfPage> ReportPdfCommands::Compose(int offset)
{
    m_window.ComposeAt(offset);
    // Closing the window cuts the composition short: such a page is not
    // written, nor is the rest of the document.
    if (m_window.page().ReportClosing == 1 || m_window.isHidden())
        return std::nullopt;
    return m_window.PdfPage();
}

QString ReportPdfCommands::SavePdf()
{
    engine::mailopen *dialog = m_main.fileDialog();
    engine::FileDialogResults *results = m_main.fileResults();
    // No save is started while the window composes, or when the main window has no file dialog or
    // results.
    if (m_window.busy() || !dialog || !results)
        return {};
    // The dialog and the messages of the save stand over the report window.
    const platform::MessageOwner owner(&m_window);
    // An edit that cannot be saved stops the save before the dialog opens.
    if (!m_records.SaveChangedRecord())
        return {};
    const engine::FormState &F = m_main.state();
    dialog->setTypes({QStringLiteral("*.PDF"), QStringLiteral("*.*")}, QStringLiteral("*.PDF"));
    // A PDF save: the dialog says so, and offers the report's own name.
    dialog->setConfirmCaption(F.AppCaptions[SaveCaption]);
    dialog->setDialogCaption(F.AppCaptions[SaveCaption]);
    dialog->setFileName(platform::SafeFileName(m_window.windowTitle().trimmed()) + QStringLiteral(".pdf"));
    dialog->focusFileName();
    bool accepted = false;
    {
        const platform::DialogOver over(*dialog, &m_window);
        accepted = dialog->exec() == QDialog::Accepted;
    }
    // A cancelled dialog clears the path, so an earlier chosen path cannot be used again.
    if (!accepted)
        results->DataFilePath.clear();
    const QString chosen = results->DataFilePath;
    if (chosen.isEmpty())
        return {};
    // The chosen path is split after its last '/' into the folder, slash included, and the file
    // name.
    const qsizetype nameStart = chosen.lastIndexOf(QLatin1Char('/')) + 1;
    const QString path = engine::ReportPdfPath(chosen.left(nameStart), chosen.mid(nameStart));
    if (!WriteReport(path))
        return {};
    platform::MsgBox(SavedMessage(path), platform::vbInformation, m_main.tables().AppTitle);
    return path;
}

bool ReportPdfCommands::WriteReport(const QString &path)
{
    if (m_window.busy())
        return false;
    // abandoned tells a close of the window apart from a failed write, so only a real failure is
    // reported.
    bool written = false, abandoned = false;
    m_window.Compose([&] {
        engine::ProgressWindow *progress = m_main.progress();
        const int last = LastIndex();
        double scale = 0;
        // The scale from Begin is passed to each Step.
        if (progress)
            scale = progress->Begin(platform::WithoutAmpersands(m_main.state().AppCaptions[SaveCaption]), last);
        const auto step = [&](int offset) {
            // One record in the scope: the bar and its percentage stay.
            return !progress || last <= 0 || progress->Step(offset, scale, engine::PercentWhole(offset, last));
        };
        std::unique_ptr<engine::PdfBox> box = MakeBox();
        try {
            written = engine::SaveReportPdf(*box, *this, path, Title(), step);
        } catch (const platform::RuntimeError &) {
            written = false;
        }
        abandoned = !written && (m_window.page().ReportClosing == 1 || m_window.isHidden());
        if (progress)
            progress->End(true);
    });
    if (!written && !abandoned)
        Failed(path);
    return written;
}

QString ReportPdfCommands::MailPage()
{
    if (m_window.busy())
        return {};
    const platform::MessageOwner owner(&m_window);
    // As in SavePdf, an edit that cannot be saved stops the mailing.
    if (!m_records.SaveChangedRecord())
        return {};
    const QString pdf = ReportMailPdfPath(platform::TempFolder(), m_window.windowTitle());
    bool written = false;
    m_window.Compose([&] {
        std::unique_ptr<engine::PdfBox> box = MakeBox();
        try {
            // Only the page composed now is written.
            written = engine::SaveReportPagePdf(*box, m_window.PdfPage(), pdf, Title());
        } catch (const platform::RuntimeError &) {
            written = false;
        }
    });
    QByteArray attachment;
    try {
        if (written)
            attachment = platform::ReadFileWhole(pdf);
    } catch (const platform::RuntimeError &) {
        written = false;
    }
    // The temporary file is removed whether or not reading it back succeeded.
    QFile::remove(pdf);
    if (!written) {
        Failed(pdf);
        return {};
    }
    // The address line only when the application has an address field;
    // the date left empty.
    const engine::FormState &F = m_main.state();
    const auto fieldText = [this](int i) {
        // Index 0 or a missing box gives empty text.
        const engine::TextBoxControl *box = i > 0 ? m_main.Nameing.at(i) : nullptr;
        return box ? box->text() : QString();
    };
    std::optional<QString> to;
    QString dropped;
    // With no address field, to stays empty; dropped receives any text MailAddressText cut from
    // the address.
    if (F.EmailField > 0)
        to = engine::MailAddressText(F.EmailNameField > 0, fieldText(F.EmailNameField), true, fieldText(F.EmailField),
                                     &dropped);
    engine::TellAddressCut(dropped, m_main.tables().AppTitle);
    // The draft is the head with the window title as its subject, then the PDF as an attachment
    // named from Text1's text, then the end. OpenNewMailDraft's result is returned.
    const QByteArray draft = engine::MailDraftHead(to, QString(), Title()) +
                             engine::AttachmentPart(attachment, engine::RecordAttachmentName(m_main.Text1->text())) +
                             engine::MailDraftEnd();
    return engine::OpenNewMailDraft(draft, m_main.tables().AppTitle);
}

} // namespace reports
