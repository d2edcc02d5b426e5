// The homes of the main window's handlers. The window's own life (activate,
// exit, close) is here; the record page's behaviour behind the other
// handlers is added by the record page's own work.

#include "engine/recordpage/Form2.h"

#include "engine/recordpage/Calculator.h"
#include "engine/recordpage/Clc.h"
#include "engine/recordpage/aboutm.h"
#include "engine/recordpage/EntryKeys.h"
#include "engine/recordpage/Form2Entry.h"
#include "engine/pdfmail/MailDraft.h"
#include "platform/Format.h"
#include "platform/MsgBox.h"
#include "platform/Rounding.h"
#include "platform/RuntimeError.h"
#include "platform/Shell.h"
#include "recordstore/AppTables.h"
#include "recordstore/PageState.h"
#include "recordstore/RecordStore.h"
#include "recordstore/ViewState.h"
#include "engine/search/ProgressWindow.h"
#include "engine/search/SearchState.h"

#include <QAbstractButton>
#include <QAction>
#include <QLineEdit>

namespace engine {

// Every activation takes the record number from the navigation box, except
// while the user is typing in it: a half-typed number must not become the
// record the page is saved over.
void Form2::Form_Activate()
{
    if (m_progress)
        m_progress->MainWindowActivated();
    if (m_store && m_view && focusWidget() != Text1) {
        try {
            const int number = platform::ToInt32(platform::RoundHalfEven(platform::Val(Text1->text())));
            m_store->state().CurrentRecord = number;
            m_view->ViewPosition =
                recordstore::PositionOfRecord(m_view->ViewOrder, m_view->OrderList, number, m_store->state().RecordCount);
        } catch (const platform::RuntimeError &) {
            // No record has so large a number: the shown one stays current.
            Text1->setText(QString::number(m_store->state().CurrentRecord));
        }
    }
    if (m_calendar)
        m_calendar->hide();
}

// Closing the window: the shown record is saved, the files are closed, the
// settings are kept and the program ends.
void Form2::Form_Unload()
{
    FinishEntry();
    if (m_store) {
        if (m_store->state().RecordDirty != 0)
            m_store->SaveRecord();
        m_store->files().CloseAll();
    }
    if (Unloading)
        Unloading();
}

// File > Exit ends as the close box does: the record is saved, the data
// file closed and the edited captions and kept values written.
void Form2::Exitit_Click()
{
    if (!m_unloaded) {
        m_unloaded = true;
        Form_Unload();
    }
    if (EndProgram)
        EndProgram();
}

// A record that could not be saved stays shown, so nothing typed is lost.
void Form2::newbut_Click()
{
    if (!m_store)
        return;
    const int kind = m_entryKind, index = m_entryIndex;
    FinishEntry();
    if (!entry::SaveIfChanged(*this))
        return;
    m_store->NewRecord();
    ResumeEntry(kind, index);
}

void Form2::newrecit_Click()
{
    newbut_Click();
}

void Form2::Aboutit_Click()
{
    if (!m_about) {
        AboutContent content;
        content.AboutText = F.AboutText;
        content.LinkText = F.LinkText;
        content.Title = F.AppCaptions[44];
        content.UiFontName = F.UiFontName;
        content.ScrollBarColor = platform::ColorFromNumber(HScroll1->BackColor());
        content.Icon = F.AppIcon;
        content.VersionTexts = F.VersionTexts;
        m_about = new aboutm(content, this);
    }
    m_about->show();
    m_about->raise();
}

// One calculator at a time, titled with its message text; closing it
// forgets all but its place.
void Form2::Cal_Click()
{
    if (!m_calculator)
        m_calculator = new Calculator(T.AppTitle, T.AppMessages[42], this);
    m_calculator->show();
    m_calculator->raise();
    // Keys typed next are for the calculator, never for the record: a
    // window manager need not activate a tool window by itself.
    m_calculator->activateWindow();
}

Calculator *Form2::calculator() const
{
    return m_calculator.data();
}

void Form2::Image4_Click()
{
    Cal_Click();
}

void Form2::infoo_Click()
{
    if (!F.HelpFile.isEmpty())
        platform::OpenOrTell(F.HelpFile);
}

void Form2::Mlist_Click()
{
    if (OpenCommand)
        OpenCommand();
}

void Form2::Image1_MouseUp()
{
    Mlist_Click();
}

void Form2::newin_Click()
{
    if (CreateCommand)
        CreateCommand();
}

void Form2::SetPasswords_Click()
{
    if (EditUsers)
        EditUsers();
}

// Homes of the record page's handlers.
// A move saves the shown record, counts the records again (other copies may
// have added some), moves the position in the navigation order and shows
// the record there.
void Form2::Command2_Click(int index)
{
    if (!m_store || !m_view)
        return;
    const int kind = m_entryKind, entryIndex = m_entryIndex;
    if (!LeaveRecord())
        return; // a refused date has its box again to be put right, or the save failed
    recordstore::StoreState &S = m_store->state();
    m_store->RecountRecords();
    P.ClearingRecord = 0;
    const Move move = ApplyMove(index, {m_view->ViewPosition, S.MoveDirection}, S.RecordCount);
    m_view->ViewPosition = move.position;
    S.MoveDirection = move.direction;
    if (S.RecordCount < 1 || (m_view->ViewOrder == 0 && move.position == S.CurrentRecord)) {
        ResumeEntry(kind, entryIndex);
        return;
    }
    S.CurrentRecord = recordstore::RecordAtPosition(m_view->ViewOrder, m_view->OrderList, move.position, S.RecordCount);
    m_store->LoadRecord();
    if (isVisible())
        Picture1->setFocus();
    else
        ResumeEntry(kind, entryIndex);
}

void Form2::Text1_GotFocus()
{
    entry::SaveIfChanged(*this);
    Text1->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
}

// A number typed but never confirmed with Enter is dropped.
void Form2::Text1_LostFocus()
{
    Text1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (m_store)
        Text1->setText(QString::number(m_store->state().CurrentRecord));
}

void Form2::Image2_MouseUp()
{
    if (PrintRecordCommand)
        PrintRecordCommand();
    ClearToolbarPress();
}

void Form2::Image3_Click()
{
    SaveForCommand();
    ButtonShadow->hide();
    DownMask->hide();
    if (FindCommand)
        FindCommand();
}

// The left button mails the record as a draft where the mail draft can be
// made; any other button, or no draft, opens a new mail to its address.
void Form2::Image5_MouseUp(int button)
{
    if (button == 1 && MailRecordCommand)
        MailRecordCommand();
    else if (MailToCommand)
        MailToCommand();
    ClearToolbarPress();
}

void Form2::Image6_MouseUp()
{
    if (m_store && m_store->state().RecordCount >= 2 && FirstReportCommand)
        FirstReportCommand();
}

void Form2::Image7_Click()
{
    if (F.FocusKind == 4 || !m_store || m_store->state().RecordCount < 2)
        return;
    SaveForCommand();
    if (ChartCommand)
        ChartCommand();
}

// The focused field's web or mail address, or the local document it names.
void Form2::Image8_Click()
{
    const TextBoxControl *box = Nameing.at(F.FocusIndex);
    if (!box || F.FocusIndex < 1)
        return;
    QString dropped;
    const QString target = LinkTarget(box->text(), F.OpenLinkPrefix, &dropped);
    if (target.isEmpty()) {
        platform::MsgBox(T.AppMessages[3]);
        return;
    }
    TellAddressCut(dropped, T.AppTitle);
    platform::OpenOrTell(target);
}
void Form2::Printingit_Click()
{
    if (PrintRangeCommand)
        PrintRangeCommand();
}
void Form2::Printreport_Click(int index)
{
    if (m_search)
        m_search->ReportScope = 0;
    if (ReportCommand)
        ReportCommand(index);
}
void Form2::ViewDocName_Click(int index)
{
    if (m_store && m_store->state().RecordCount >= 2 && DocumentCommand)
        DocumentCommand(index);
}
void Form2::PDFA_Click()
{
    if (PdfDocumentCommand)
        PdfDocumentCommand();
}
void Form2::Erasefile_Click()
{
    ClearRecord();
}
// Find saves the shown record first; a Field Box kept outside the record
// is not searched. The sorts take the same steps in their own handler.
void Form2::finden_Click(int index)
{
    if (index == 2 || index == 3) {
        SortMenu(index);
        return;
    }
    if (m_search)
        m_search->ReportScope = 0;
    if (!SaveForCommand())
        return;
    if (FieldNotStored())
        return;
    if (index == 0 && FindMenuCommand)
        FindMenuCommand();
}
void Form2::ChartMenu_Click()
{
    Image7_Click();
}
void Form2::Statstical_Click()
{
    if (!m_store || m_store->state().RecordCount < 2)
        return;
    if (StatisticsCommand)
        StatisticsCommand();
}
// An optional program starts with its arguments, never through a shell;
// the focused field's text goes in as one argument.
void Form2::Opt_Click(int index)
{
    if (index < 0 || index >= int(F.OptionalPrograms.size()))
        return;
    const QString &commandLine = F.OptionalPrograms[size_t(index)];
    std::optional<QString> fieldText;
    if (const TextBoxControl *box = Nameing.at(F.FocusIndex); box && F.FocusIndex >= 1)
        fieldText = box->text();
    const QString dataFile = m_store ? m_store->state().DataFilePath : T.DataFilePath;
    const std::optional<ProgramCall> call =
        OptionalProgramCall(commandLine, fieldText, F.AppBasePath, dataFile, F.FocusIndex);
    if (!call || !platform::StartProgram(call->program, call->arguments))
        platform::MsgBox(u'\'' + commandLine + QStringLiteral("' ") + T.AppMessages[3], platform::vbOKOnly);
}
// A label's action: a move, a new record, a program or a document.
void Form2::Title_Click(int index)
{
    if (const LabelControl *label = Title.at(index))
        RunActionText(label->Tag, false);
}
// The button is run by the mouse's release (Command1_MouseUp); a click,
// also from the keyboard, only leaves it raised.
void Form2::Command1_Click(int index)
{
    if (ButtonControl *button = Command1.at(index))
        button->setDown(false);
}
void Form2::CheckBox_Click(int index)
{
    if (P.ValueLoadGuard != 0)
        return; // the value was set by the program
    controls::OptionBox *check = CheckBox.at(index);
    if (check && !check->IsOptionRow()) {
        // A tick given with the keyboard reaches the stored value here.
        if (const auto *tick = qobject_cast<const QAbstractButton *>(check->Check1()))
            if ((check->Value() != 0) != tick->isChecked())
                check->setValue(tick->isChecked() ? 1 : 0);
    }
    F.FocusKind = 3;
    F.FocusIndex = index;
    entry::LockShownRecord(*this);
    // A record that takes no change (another copy holds it, the data set or
    // the user is read-only) keeps the tick it has stored, as it refuses keys.
    if (check && m_store && m_store->state().RecordDirty != -1) {
        const bool row = check->IsOptionRow();
        if (!row || m_optionPressed == index) {
            P.ValueLoadGuard = 1;
            check->setValue(row ? m_optionBefore : (check->Value() != 0 ? 0 : 1));
            P.ValueLoadGuard = 0;
        }
        return;
    }
    entry::RunFormulas(*this);
}

void Form2::Cb_Click(int index)
{
    F.FocusKind = 2;
    F.FocusIndex = index;
    entry::LockShownRecord(*this);
    entry::RunFormulas(*this);
}

} // namespace engine
