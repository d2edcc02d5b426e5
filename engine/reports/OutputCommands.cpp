/*
 * Carries out the record page's printing, document and mail commands over one print surface and
 * one shared PrintState. Connect points the form's command hooks and the full view's printer hook
 * at these methods. The print paths first push pending edits into the store through
 * SaveChangedRecord. Range and list printing go through PrintInOneJob, which loads each record in
 * turn, prints it with PrintRecord, then reloads the record that was shown. The set-up dialog is
 * built on first use by PrintDialog, reused, and deleted with this object; a RuntimeError from
 * printing is caught and reported by Failed.
 */
#include "engine/reports/OutputCommands.h"

#include "engine/pdfmail/MailDraft.h"
#include "engine/recordpage/ActionText.h"
#include "engine/recordpage/Form2.h"
#include "engine/recordpage/FullView.h"
#include "engine/reports/Printformer.h"
#include "engine/reports/RecordPrinting.h"
#include "platform/Codec.h"
#include "platform/ExchangeText.h"
#include "platform/Files.h"
#include "platform/MsgBox.h"
#include "platform/NumberReading.h"
#include "platform/RuntimeError.h"
#include "platform/Settings.h"
#include "platform/Shell.h"
#include "platform/Units.h"
#include "recordstore/AppTables.h"
#include "recordstore/PageState.h"
#include "recordstore/RecordStore.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QUrl>

#include <algorithm>

namespace reports {

namespace {

const QString Section = QStringLiteral("Settings");

// The hourglass for the life of the object.
struct WaitCursor {
    // The cursor is restored in the destructor, so an early return or a caught exception inside a
    // print command still puts the cursor back.
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
};

// Word-wraps one paragraph into lines no wider than width.
QStringList WrapParagraph(const platform::PrintSurface &printer, const QString &paragraph, double width)
{
    QStringList lines;
    QString line;
    // Splitting on single spaces keeps empty words for runs of spaces, so "a  b" rejoins as "a  b"
    // and repeated blanks survive inside a line.
    for (const QString &word : paragraph.split(u' ')) {
        const QString tried = line.isEmpty() ? word : line + u' ' + word;
        // The first word of a line is always taken even when it is wider than width, so a long
        // word overflows on a line of its own instead of never being placed.
        if (line.isEmpty() || printer.TextWidth(tried) <= width) {
            line = tried;
            continue;
        }
        lines.append(line);
        line = word;
    }
    // The last line is appended even when empty, so an empty paragraph still prints one blank
    // line.
    lines.append(line);
    return lines;
}

} // namespace

OutputCommands::OutputCommands(engine::Form2 &form, platform::PrintSurface &printer)
    : m_form(form), m_printer(printer)
{
}

OutputCommands::~OutputCommands()
{
    // If the dialog was already destroyed elsewhere, the QPointer reads null and this delete does
    // nothing.
    delete m_dialog.data();
}

void OutputCommands::Connect()
{
    m_form.PrintRecordCommand = [this] { PrintShownPage(); };
    m_form.PrintRangeCommand = [this] { PrintRange(); };
    m_form.DocumentCommand = [this](int index) { OpenDocument(index); };
    m_form.MailToCommand = [this] { MailTo(); };
    // Without a full view, only the form's hooks are set.
    if (engine::FullView *view = m_form.fullView())
        view->PreparedPrinter = [this]() -> platform::PrintSurface & {
            // Each time the full view asks for the printer, the stored settings are applied first.
            ApplyStoredSettings();
            return m_printer;
        };
}

Printformer &OutputCommands::PrintDialog()
{
    if (!m_dialog) {
        const engine::FormState &F = m_form.state();
        const recordstore::AppTables &T = m_form.tables();
        PrintformerContext c;
        c.AppName = F.AppName;
        c.AppTitle = T.AppTitle;
        c.AppMessages = T.AppMessages;
        c.AppCaptions = F.AppCaptions;
        c.UiFontName = F.UiFontName;
        c.UiCharset = F.UiCharset;
        c.LastPage = F.LastPage;
        engine::Form2 *form = &m_form;
        // These are lambdas, so the dialog reads the current values whenever it asks; they give 0
        // while the form has no record store.
        c.CurrentRecord = [form] { return form->recordStore() ? form->recordStore()->state().CurrentRecord : 0; };
        c.RecordCount = [form] { return form->recordStore() ? form->recordStore()->state().RecordCount : 0; };
        c.ShownPage = [form] { return form->pageState().PageShown; };
        // The page surface size is Picture1's size when the dialog is first built; later calls
        // reuse the dialog without refreshing it.
        c.PageSurfaceTwips = QSizeF(platform::PixelsToTwips(m_form.Picture1->width()),
                                    platform::PixelsToTwips(m_form.Picture1->height()));
        m_dialog = new Printformer(m_printer, m_state, c, &m_form);
    }
    return *m_dialog;
}

void OutputCommands::SaveChangedRecord()
{
    recordstore::RecordStore *store = m_form.recordStore();
    // FinishEntry runs before the dirty check, so an edit still in a control is counted and saved.
    m_form.FinishEntry();
    if (store && store->state().RecordDirty != 0)
        store->SaveRecord();
}

void OutputCommands::Failed()
{
    // The job is abandoned first. The wait cursor is lifted only while the message box is up and
    // is set again after it, so the caller's WaitCursor still has one override to restore.
    m_printer.KillDoc();
    QGuiApplication::restoreOverrideCursor();
    platform::MsgBox(m_form.tables().AppMessages[6], platform::vbOKOnly);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

// The stored printer, orientation, colour, quality and paper, applied as
// the set-up dialog applies them, without showing it.
void OutputCommands::ApplyStoredSettings()
{
    Printformer &dialog = PrintDialog();
    const QString stored = dialog.StoredPrinter();
    // A printer is chosen only when the stored name differs; otherwise the current device stays.
    if (stored != m_printer.DeviceName())
        dialog.ChoosePrinter(stored);
    // Orientation goes through the dialog's own handler, while colour and quality are set on the
    // printer directly.
    dialog.PorL_Click(dialog.StoredNumber(QStringLiteral("PrinterO"), m_printer.Orientation()));
    m_printer.SetColorMode(dialog.StoredNumber(QStringLiteral("PrinterColor"), m_printer.ColorMode()));
    m_printer.SetPrintQuality(dialog.StoredNumber(QStringLiteral("PrinterQty"), m_printer.PrintQuality()));
    const int paper = dialog.StoredNumber(QStringLiteral("Papersize"), 1);
    // A paper value of 0 leaves the printer's paper as it is.
    if (paper != 0)
        m_printer.SetPaperSize(paper);
}

// The Document Box's text as plain text, over as many sheets as it takes.
void OutputCommands::PrintDocumentBox()
{
    // Without this memo control, nothing is printed.
    const engine::MemoControl *memo = m_form.Notes.at(1);
    if (!memo)
        return;
    const QFont font = memo->font();
    m_printer.Font = platform::PrintFont{font.family(), font.pointSizeF(), font.bold(), font.italic(), false,
                                         m_form.state().UiCharset};
    m_printer.ForeColor = 0;
    const double width = m_printer.ScaleWidth();
    // The height of one line of "H" in this font decides the page breaks.
    const double lineHeight = m_printer.TextHeight(QStringLiteral("H"));
    m_printer.CurrentX = 0;
    m_printer.CurrentY = 0;
    const QStringList paragraphs = memo->toPlainText().split(u'\n');
    for (const QString &paragraph : paragraphs) {
        for (const QString &line : WrapParagraph(m_printer, paragraph, width)) {
            // A new sheet starts only when something is already on this sheet and the next line
            // would cross the bottom, so a first line taller than the sheet still prints.
            if (m_printer.CurrentY > 0 && m_printer.CurrentY + lineHeight > m_printer.ScaleHeight())
                m_printer.NewPage();
            m_printer.CurrentX = 0;
            m_printer.Print(line);
        }
    }
}

void OutputCommands::PrintShownPage()
{
    const WaitCursor wait;
    const engine::FormState &F = m_form.state();
    try {
        // The Document Box is Notes index 1; when it has the focus, only its text is printed and
        // no record page is printed.
        if (F.FocusKind == 4 && F.FocusIndex == 1) {
            PrintDocumentBox();
        } else {
            ApplyStoredSettings();
            m_printer.Print(QStringLiteral("  "));
            // Pending paints run while user input is excluded, so no command can start in the
            // middle of the print.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            // Single-page mode, with both From and To set to the shown page, limits PrintRecord to
            // that one page.
            m_state.SinglePagePrint = 1;
            m_state.PrintPageFrom = m_state.PrintPageTo = m_form.pageState().PageShown;
            SaveChangedRecord();
            PrintRecord(m_form, m_printer, m_state);
        }
        // A failed EndDoc becomes a RuntimeError, so it takes the same Failed path as an error
        // raised during printing.
        if (!m_printer.EndDoc())
            throw platform::RuntimeError(platform::ErrPrinterError);
    } catch (const platform::RuntimeError &) {
        Failed();
    }
}

void OutputCommands::PrintRange()
{
    recordstore::RecordStore *store = m_form.recordStore();
    if (!store)
        return;
    SaveChangedRecord();
    // Records are recounted before the dialog is filled, so its limit and the default To field
    // match the current data set.
    store->RecountRecords();
    recordstore::StoreState &S = store->state();
    Printformer &dialog = PrintDialog();
    dialog.Frame2->show();
    dialog.RangeLimit = S.RecordCount;
    dialog.Text1[0]->setText(QStringLiteral("1"));
    dialog.Text1[1]->setText(QString::number(S.RecordCount));
    // Pages run from 0 to the last design page unless the dialog changes them.
    m_state.PrintPageFrom = 0;
    m_state.PrintPageTo = m_form.state().LastPage;
    dialog.ShowModal();
    // A cancelled dialog prints nothing and leaves the printer's zoom untouched.
    if (dialog.PrintCancelled == 1)
        return;

    PrintInOneJob(*store, [&](const std::function<void(int)> &print) {
        if (dialog.PageScl->isChecked() && m_form.Picture1->width() > 0)
            m_printer.SetZoom(Whole(m_printer.ScaleWidth() / platform::PixelsToTwips(m_form.Picture1->width()) * 100));
        const int copies = Whole(platform::Val(dialog.Copying->text()));
        // From is raised to 1 and To is cut to RecordCount, so 0 to 999 over 40 records prints
        // records 1 to 40; a To below From prints no record.
        const int first = std::max(Whole(platform::Val(dialog.Text1[0]->text())), 1);
        const int last = std::min(Whole(platform::Val(dialog.Text1[1]->text())), S.RecordCount);
        for (int copy = 1; copy <= copies; ++copy)
            for (int record = first; record <= last; ++record)
                print(record);
    });
    // The zoom goes back to 100 after a failure too, because PrintInOneJob catches its own errors.
    m_printer.SetZoom(100);
}

void OutputCommands::PrintRecords(const std::vector<int> &records)
{
    recordstore::RecordStore *store = m_form.recordStore();
    if (!store)
        return;
    Printformer &dialog = PrintDialog();
    // Each record prints with the page range of the last print.
    for (QWidget *w : {static_cast<QWidget *>(dialog.Frame2), static_cast<QWidget *>(dialog.Frame3),
                       static_cast<QWidget *>(dialog.Check2)})
        w->hide();
    // The range frame, the copies frame and Check2 are hidden only while this dialog is up; they
    // are shown again before any return, so PrintRange finds the shared dialog complete.
    dialog.ShowModal();
    for (QWidget *w : {static_cast<QWidget *>(dialog.Frame2), static_cast<QWidget *>(dialog.Frame3),
                       static_cast<QWidget *>(dialog.Check2)})
        w->show();
    if (dialog.PrintCancelled == 1)
        return;

    SaveChangedRecord();
    PrintInOneJob(*store, [&records](const std::function<void(int)> &print) {
        for (int record : records)
            print(record);
    });
}

// Prints each record the walk gives (those outside the data set are passed
// over) as one job, then shows the former record again; a failure is
// reported once and abandons the job.
void OutputCommands::PrintInOneJob(recordstore::RecordStore &store, const RecordWalk &walk)
{
    recordstore::StoreState &S = store.state();
    const WaitCursor wait;
    // The shown record is kept so that it can be reloaded after the walk, or after a failure.
    const int shown = S.CurrentRecord;
    try {
        walk([&](int record) {
            if (record < 1 || record > S.RecordCount)
                return;
            // Each record is made current and loaded into the page before it is printed.
            S.CurrentRecord = record;
            store.LoadRecord();
            PrintRecord(m_form, m_printer, m_state);
        });
        S.CurrentRecord = shown;
        store.LoadRecord();
        if (!m_printer.EndDoc())
            throw platform::RuntimeError(platform::ErrPrinterError);
    } catch (const platform::RuntimeError &) {
        Failed();
        // The record is reloaded only when another record was current at the failure.
        if (S.CurrentRecord != shown) {
            S.CurrentRecord = shown;
            store.LoadRecord();
        }
    }
}

QString OutputCommands::Cdoc(int index)
{
    recordstore::RecordStore *store = m_form.recordStore();
    const engine::FormState &F = m_form.state();
    // Only template indexes 0 to 9 are accepted; with no store or another index, the path is empty
    // and nothing is written.
    if (!store || index < 0 || index > 9)
        return {};
    SaveChangedRecord();
    QString extension = F.TemplatePatterns[size_t(index)];
    // The extension is the pattern without its asterisks: "*.rtf" gives ".rtf", and the name
    // "Record12.rtf" for record 12.
    extension.remove(u'*');
    const QString name =
        platform::SafeFileName(QStringLiteral("Record") + QString::number(store->state().CurrentRecord) + extension);
    // Built from design data: one name inside the application's folder, never
    // a way out of it.
    const QString safeName = name.contains(QLatin1String("..")) ? QString(name).replace(QLatin1String(".."), QStringLiteral("_"))
                                                                 : name;
    const QString path = m_form.tables().AppFolder + safeName;
    // Without the expander hook, nothing is written and the empty path tells the caller there is
    // no document.
    if (!ExpandDocument)
        return {};
    const QString text =
        ExpandDocument(F.FilePlateText[size_t(index)], F.TemplatePatterns[size_t(index)]) + QStringLiteral("\r\n");
    try {
        platform::WriteFileWhole(path,
                                 platform::ExchangeDocument(text, extension, platform::CodePageForCharset(F.UiCharset)));
    } catch (const platform::RuntimeError &e) {
        platform::MsgBox(QStringLiteral("The document %1 could not be written (error %2).").arg(path).arg(e.number()),
                         platform::vbExclamation, m_form.tables().AppTitle);
        return {};
    }
    return path;
}

void OutputCommands::OpenDocument(int index)
{
    const QString path = Cdoc(index);
    if (!path.isEmpty())
        platform::OpenOrTell(path);
}

void OutputCommands::MailTo()
{
    SaveChangedRecord();
    const engine::TextBoxControl *box = m_form.Nameing.at(m_form.state().EmailField);
    QString dropped;
    // A field number below 1, or a missing box, gives an empty address. MailToLink returns in
    // dropped any part it cut, and TellAddressCut reports that part before the link is opened.
    const QString link = engine::MailToLink(box && m_form.state().EmailField >= 1 ? box->text() : QString(), &dropped);
    engine::TellAddressCut(dropped, m_form.tables().AppTitle);
    platform::OpenOrTell(link);
}

} // namespace reports
