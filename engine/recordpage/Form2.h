#pragma once

#include "controls/ComboBorder.h"
#include "controls/DownButton.h"
#include "controls/MyFrame.h"
#include "controls/OptionBox.h"
#include "controls/RealButton.h"
#include "controls/RealhScroll.h"
#include "controls/RealvScroll.h"
#include "controls/TabButton.h"
#include "engine/recordpage/FormState.h"
#include "engine/recordpage/PageControls.h"
#include "engine/recordpage/Placeholders.h"
#include "platform/ControlArray.h"

#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPointer>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QSizeGrip;
class QTimer;

namespace recordstore {
struct AppTables;
struct PageState;
struct ViewState;
class RecordPage;
class RecordStore;
} // namespace recordstore

namespace search {
struct QueryObject;
struct SearchState;
} // namespace search

namespace formula {
struct FormulaState;
}

namespace engine {

struct ExportDesign;
class Calculator;
class Clc;
class mailopen;
struct FileDialogResults;
struct ImportOutcome;
class Form10;
class Form7;
class FullView;
class ProgressWindow;
class aboutm;
class vTools;

// The record page's drawing surface: its back colour, and the tile
// background painted behind every object.
class PageSurface : public QWidget {
    Q_OBJECT
public:
    explicit PageSurface(QWidget *parent = nullptr);

    platform::ColorNumber BackColor() const { return m_backColor; }
    void setBackColor(platform::ColorNumber color);
    const QImage &BackgroundPicture() const { return m_background; }
    void setBackgroundPicture(const QImage &picture);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    platform::ColorNumber m_backColor = 0xFFE0C0;
    QImage m_background;
};

// The engine's main window: the toolbar strip, the record page with every
// object of the design in its control array, the page tabs, the scroll
// bars, the navigation strip, the status strip with the help bar, and the
// menus. Start-up builds the objects from the application definition; the
// handlers below are the homes of the record page's behaviour.
class Form2 : public QMainWindow {
    Q_OBJECT
public:
    Form2(FormState &state, recordstore::AppTables &tables, recordstore::PageState &pageState,
          QWidget *parent = nullptr);
    ~Form2() override;

    FormState &state() { return F; }
    recordstore::AppTables &tables() { return T; }
    recordstore::PageState &pageState() { return P; }
    // The record store and navigation order the handlers work through.
    void setRecordStore(recordstore::RecordStore *store, recordstore::ViewState *view)
    {
        m_store = store;
        m_view = view;
    }
    recordstore::RecordStore *recordStore() const { return m_store; }
    // The search, sort and index state and the progress window.
    void setSearchState(search::SearchState *state, ProgressWindow *progress)
    {
        m_search = state;
        m_progress = progress;
    }
    search::SearchState *searchState() const { return m_search; }
    ProgressWindow *progress() const { return m_progress; }

    // Ends the program at once, running no unload code (File > Exit).
    std::function<void()> EndProgram;
    // Closing the window: runs after the shown record has been saved and
    // the files closed, before the program ends (the settings file).
    std::function<void()> Unloading;
    // Commands whose work lies outside the window: File > Open (also the
    // toolbar's Open image), File > Create, Password > Set Passwords.
    std::function<void()> OpenCommand;
    std::function<void()> CreateCommand;
    std::function<void()> EditUsers;
    // The Export command's work: over a range of records or, with hits,
    // over those records in their order.
    std::function<void(const std::vector<int> *hits)> RunExport;
    // The form's objects with their names, widths and alignments, as the
    // exports read them.
    ExportDesign ExportObjects() const;

    // The window's inner area, below the menu bar.
    QWidget *Client;

    // Toolbar strip.
    QWidget *Frame1;
    std::array<QLabel *, 8> Image{};  // Image1 to Image7 at 1 to 7
    std::array<QLabel *, 8> Image8{}; // elements 1 to 7
    controls::RealButton *ButtonShadow;
    QLabel *DownMask;
    std::array<LineControl *, 7> Line4{};
    LineControl *Line5;
    LineControl *Line7;

    // Navigation strip.
    QWidget *Frame3;
    std::array<QPushButton *, 6> Command2{}; // first, back 10, previous, next, forward 10, last
    QLineEdit *Text1;
    QPushButton *newbut;

    // The record page and what lies around it.
    PageSurface *Picture1;
    controls::RealvScroll *HScroll1; // vertical
    controls::RealhScroll *HScroll2; // horizontal
    std::array<controls::TabButton *, 5> Pge{};
    QWidget *Frame2;
    LineControl *Line3;
    QSizeGrip *ReSizePic;
    QLabel *picTile;
    ImageControl *PixBlank;
    ShapeControl *Shape1;  // focus frame of a Check Box
    QPlainTextEdit *EditLabels; // in-place caption editor of the flow page
    QWidget *BB1;          // resize handle of the flow page
    QTimer *Timer2;        // clock and date labels, every second
    QTimer *Timer1;        // stopwatch fields

    // The design objects.
    platform::ControlArray<ShapeControl> BOXes;
    platform::ControlArray<LineControl> LineXY;
    platform::ControlArray<ImageControl> Pixbox;
    platform::ControlArray<LabelControl> Title; // 1 help bar, 2 clock, 3 date, 4 date stamp, 5 record number
    platform::ControlArray<TextBoxControl> Nameing;
    platform::ControlArray<controls::MyFrame> FieldShape;
    platform::ControlArray<controls::DownButton> DownB;
    platform::ControlArray<controls::ComboBorder> Cb;
    platform::ControlArray<controls::MyFrame> ComboShape;
    platform::ControlArray<MemoControl> Notes;
    platform::ControlArray<controls::MyFrame> noteShape;
    platform::ControlArray<controls::OptionBox> CheckBox;
    platform::ControlArray<ButtonControl> Command1;
    // The shown record's flow-page labels and pictures (element 0 of the
    // labels is the "Go to" hint).
    platform::ControlArray<LabelControl> VFieldsLabs;
    platform::ControlArray<ImageControl> VFieldsPics;

    // Menus.
    QMenu *Fmenu;
    QAction *Mlist, *newin, *importtxt, *Exporting, *fgdfsdsfg, *Printingit, *uuiu, *Exitit;
    std::vector<QAction *> Printreport; // one per report, from 0
    QMenu *FViewDoc;
    std::array<QAction *, 10> ViewDocName{}; // document templates; 0 exists, others as needed
    QAction *PDFA;
    QMenu *ops;
    QAction *cuting, *cpy, *copyadress, *pasting, *BankMenuSapacer, *Erasefile, *bl2, *newrecit, *ViewInFull;
    QMenu *Findings;
    std::array<QAction *, 4> finden{}; // 0 Find, 1 separator, 2 Sort A-Z, 3 Sort Z-A
    QAction *OldNew, *ReplaceSeparator, *ReplaceMenu, *ChartMenu, *Statstical, *Dmy3, *IndexFLD;
    QMenu *helpit;
    QAction *infoo, *Cal;
    std::array<QAction *, 10> Opt{};
    QAction *dummyblank, *Aboutit;
    QMenu *Passmenu;
    QAction *SetPasswords;

    // Windows the main window owns.
    FullView *fullView() const { return m_fullView; }
    Clc *calendar(); // made on first use
    void unloadCalendar();

    // Layout of the fixed controls for the screen (their designed places
    // and sizes times the scale, in the order the scaling is specified).
    void FitFixedControls(double dpiScale);

    // A document-template menu item, made when missing.
    QAction *ViewDocNameItem(int t);
    // A report command, made when missing.
    QAction *PrintreportItem(int i);

    // Fills the shown record from XML record text; false when the text
    // gave it nothing. A number written the other way round is read so, and
    // then the record's numbers either way reads too; one that neither way
    // reads leaves its box as it was; a date is read by its form as every
    // import reads one (DateForField). Each is noted in changes when given.
    bool XMLimport(const QString &text, ImportOutcome *changes = nullptr);
    // XMLimport for a pasted record, which then says the values it noted;
    // false when the text gave the record nothing (and nothing is said).
    bool PasteXmlRecord(const QString &text);
    // Whether XMLimport would take anything from the text: an element that
    // names an object of the record page, or a flow-page section where the
    // application has the flow page. The page is left as it is.
    bool XmlNamesAnObject(const QString &text);
    // The engine's file dialog and its results, which Import uses.
    // The dialog is made by make at its first use.
    void setFileDialog(std::function<mailopen *()> make, FileDialogResults *results);
    mailopen *fileDialog();
    FileDialogResults *fileResults() const { return m_fileResults; }
    // A field box's text from an import; a date field takes its date
    // value, a number field the number in the locale's form (see XMLimport;
    // with eitherAsOther a number either way reads is read the other way).
    void SetImportedFieldText(int i, const QString &text, ImportOutcome *changes = nullptr, bool eitherAsOther = false);

    // Handlers.
    void Form_Activate();
    void Form_Resize();
    void Form_Unload();
    void PGE_Click(int page);
    void Timer2_Timer();
    // Fills the clock and the date label at once, before the first tick.
    void StartClock();
    void Timer1_Timer();
    void newbut_Click();
    void Command2_Click(int index);
    void Text1_GotFocus();
    void Text1_LostFocus();
    void Image1_MouseUp();
    void Image2_MouseUp();
    void Image3_Click();
    void Image4_Click();
    void Image5_MouseUp(int button = 1); // 1 left, 2 right, 4 middle
    void Image6_MouseUp();
    void Image7_Click();
    void Image8_Click();
    void Mlist_Click();
    void newin_Click();
    void importtxt_Click();
    void Exporting_Click();
    void Printingit_Click();
    void Printreport_Click(int index);
    void Exitit_Click();
    void ViewDocName_Click(int index);
    void PDFA_Click();
    void cuting_Click();
    void cpy_Click();
    void copyadress_Click();
    void pasting_Click();
    void Erasefile_Click();
    void newrecit_Click();
    void ViewInFull_Click();
    void finden_Click(int index);
    void OldNew_Click();
    void ReplaceMenu_Click();
    void ChartMenu_Click();
    void Statstical_Click();
    void IndexFLD_Click();
    void infoo_Click();
    void Cal_Click();
    void Opt_Click(int index);
    void Aboutit_Click();
    void SetPasswords_Click();
    void Title_Click(int index);
    void Pixbox_Click(int index);
    void Command1_Click(int index);
    void CheckBox_Click(int index);
    void Cb_Click(int index);

    // Sort A-Z (index 2) and Sort Z-A (3) of the Search menu, and the sort
    // itself by the focused object (the caller has set ViewOrder).
    void SortMenu(int index);
    void SortRecords();
    // The Replace dialog (made on first use) and its Replace command.
    Form7 *replaceDialog();
    void ReplaceRecords();

    // Wires a created element's events to the handlers above.
    void ConnectLabel(int index);
    void ConnectPicture(int index);
    void ConnectButton(int index);
    void ConnectCheckBox(int index);
    void ConnectCombo(int index);


    // The flow page, its tool window, the picture fields with the Insert
    // Picture dialog and the viewer, and the calculator.
    QMenu *Popmenu = nullptr;                    // the flow page's pop-up menu
    std::array<QAction *, 9> PopmenuItem{};      // 0 Delete, 2 and 3 inch grids, 5 to 7 cm grids
    QAction *ShTools = nullptr;                  // "Show Toolbar..."
    vTools *tools() const;                       // the tool window, nullptr while not loaded
    vTools *ShowFlowTools();                     // loads it when needed and shows it
    bool FlowToolsOffered() const;               // not to a read-only user or data set
    void PopmenuItem_Click(int index);
    void ShTools_Click();
    void GridSnap();
    void Picture1_MouseDown(int button, int shift, double x, double y); // positions in twips
    void Picture1_MouseUp(int button, int shift);
    void AddFlowLabel(double x, double y);
    void PlaceFlowPicture(double x, double y);
    void VFieldsLabs_MouseDown(int index, int button, double x, double y);
    void VFieldsLabs_MouseMove(int index, int buttons, double x, double y);
    void VFieldsLabs_MouseUp(int index);
    void VFieldsLabs_DblClick(int index);
    void VFieldsPics_MouseDown(int index, int button, double x, double y);
    void VFieldsPics_MouseMove(int index, int buttons, double x, double y);
    void VFieldsPics_MouseUp(int index, int button);
    void VFieldsPics_DblClick(int index);
    void BB1_MouseDown(int button, double x, double y);
    void BB1_MouseMove(int buttons, double x, double y);
    void BB1_MouseUp();
    void Title_MouseDown(int index, int button);
    void EditLabels_Change();
    void EditLabels_LostFocus();
    // Shared with the tool window.
    void SetFlowItemsEnabled(bool enabled);
    void DeleteFlowSelection();
    QWidget *FlowSelectionWidget() const;
    LabelControl *SelectedFlowLabel() const; // the selection when it is a flow label
    void FitCaptionEditor();                 // to the selected label, after a change
    void AlignCaptionEditor(int alignment);  // 0 left, 1 right, 2 centred
    void HideFlowEditors();                  // the handle, the caption editor and the formatting strip
    // Marks the shown record changed before a flow-page change; false when
    // it may not change (read-only, or another copy holds it).
    bool LockForFlowChange();
    // Whether the record's flow-page area still holds extra bytes.
    bool FlowAreaHasRoom(qint64 extra) const;
    void Pixbox_MouseDown(int index, int button);
    void Pixbox_MouseMove(int index);
    Form10 *pictureDialog(); // made on first use, gone after its close box
    Calculator *calculator() const;

    // Button scripts and actions, placeholders, Clear Record, memo boxes,
    // the clock and stopwatch, and label actions.
    // The formula engine's state and the page button scripts run on.
    void setFormulaState(formula::FormulaState *state, recordstore::RecordPage *page)
    {
        m_formulas = state;
        m_formulaPage = page;
    }
    // A button script's query line goes to a new results window, which runs
    // it showing no counts or sums; false when no search could run it.
    std::function<bool(const QString &query)> OpenQueryWindow;
    // Runs a sum, count or replace query over the data set, leaving the
    // totals in the formula state; a script's query shows no message.
    // False when the text is no such query.
    bool RunQueryCommand(const QString &text, bool fromScript, bool caseMatching = false);
    // The stored objects a query can name, by kind and index.
    std::vector<search::QueryObject> QueryObjects() const;
    // A text with the shown record's values in place of its placeholders.
    QString ExpandPlaceholders(const QString &text) const;
    // The same with every inserted value passed through filter.
    QString ExpandPlaceholders(const QString &text, const PlaceholderFilter &filter) const;
    // The same for an address: record values go in percent-encoded.
    QString ExpandForAddress(const QString &text) const;
    // The same for a link opened from the page: percent-encoded where the
    // text is a web or mail address.
    QString ExpandForOpening(const QString &text) const;
    // Carries out a button's or label's action text; copyForPaste puts the
    // record on the clipboard first when the text holds "-paste".
    void RunActionText(const QString &text, bool copyForPaste);
    // Opens a label's or picture's target; one that record text decides
    // only when it is safe to open (RecordTargetToOpen), else says why.
    void OpenActionTarget(const QString &target, bool recordDecides);
    // Expands a link text for opening and opens it as above.
    void OpenLinkText(const QString &text);
    void RunButton(int index);
    void Command1_MouseUp(int index);
    void Command1_KeyDown(int index, int keyCode);
    void ClearRecord();
    void ConnectMemo(int index);
    void Notes_GotFocus(int index);
    void Notes_DblClick(int index);
    // keyCode comes back 0 when the key was taken here.
    void Notes_KeyDown(int index, int &keyCode, int shift);
    // keyAscii comes back 0 when the character is dropped.
    void Notes_KeyPress(int index, int &keyAscii);
    void Notes_MouseDown(int index, int button, int shift);
    void Notes_MouseMove(int index);
    // Ends a Ctrl+click selection: the boxes get their own back colours
    // and the Search menu takes caption.
    void EndMultiSelection(const QString &caption);
    void Title_MouseMove(int index);
    void Picture1_MouseMove();
    // Puts the highlighted action label's own colour back.
    void HoverRestore();
    // Started and stopped by the Field Box keys; Timer1 shows the seconds.
    void StartStopwatch();
    void StopStopwatch();

    // Record page I: entry into field, combo and check boxes, the
    // multi-selection, navigation, the record-number box, the toolbar and
    // the calendar hand-off.
    //
    // Commands whose work lies in other windows: Find for the focused
    // object, printing and mailing the shown record, the first report and a
    // chart of the focused field. Unset, the command does nothing.
    std::function<void()> FindCommand;
    // The Search menu's Find... item, after the menu's own steps.
    std::function<void()> FindMenuCommand;
    std::function<void()> PrintRecordCommand;
    std::function<void()> MailRecordCommand;
    // The Document menu's PDF of the shown record.
    std::function<void()> PdfDocumentCommand;
    std::function<void()> FirstReportCommand;
    // A report item of the File menu: report index over all records.
    std::function<void(int index)> ReportCommand;
    std::function<void()> ChartCommand;
    // The Search menu's statistics of the focused object.
    std::function<void()> StatisticsCommand;
    // Printing a range of records, writing the shown record as document
    // template index (0 to 9), and a new mail to the record's address.
    std::function<void()> PrintRangeCommand;
    std::function<void(int index)> DocumentCommand;
    std::function<void()> MailToCommand;

    // Wires Field Box index and its calendar button to the handlers.
    void ConnectField(int index);

    void Nameing_GotFocus(int i);
    void Nameing_LostFocus(int i);
    void Nameing_Click(int i);
    void Nameing_DblClick(int i);
    void Nameing_KeyDown(int i, qint16 &keyCode, qint16 shift);
    void Nameing_KeyPress(int i, int &keyAscii);
    void Nameing_KeyUp(int i);
    void Nameing_MouseDown(int i, qint16 button, qint16 shift);
    void Nameing_MouseMove(int i);
    void DownB_MouseDown(int i);
    // The calendar's date changed: it goes into field FocusIndex.
    void SetTheDate();

    void Cb_GotFocus(int i);
    void Cb_LostFocus(int i);
    void Cb_KeyDown(int i, qint16 &keyCode, qint16 shift);
    void Cb_KeyPress(int i, qint16 &keyAscii);

    void CheckBox_GotFocus(int i);
    void CheckBox_LostFocus(int i);
    void CheckBox_KeyDown(int i, qint16 &keyCode, qint16 shift);
    void CheckBox_MouseDown(int i, qint16 button, qint16 shift);
    void CheckBox_MouseMove(int i);
    void CheckBox_MouseUp(int i, qint16 button);

    // The window sees every key before the focused object does.
    void Form_KeyDown(qint16 keyCode, qint16 shift);
    void Form_KeyUp();
    void Text1_KeyPress(int &keyAscii);
    void HScroll1_Change();
    void HScroll2_Change();
    void Frame1_MouseMove();
    void Frame2_MouseMove();
    // Toolbar images 1 to 7, and 8 for the link image Image8(1).
    void ToolbarImage_MouseMove(int image, bool buttonHeld);
    void ToolbarImage_MouseDown(int image);
    void Picture1_KeyDown(qint16 &keyCode, qint16 shift);

    // Runs the check of the field or combo box being typed into now, so
    // that what was typed belongs to the record it was typed into. Every
    // command that saves or leaves the shown record calls it first.
    void FinishEntry();
    // Saves the shown record when it has changes, the entry under way
    // finished first and begun again after; false when the save failed
    // (reported; the record stays shown).
    bool SaveForCommand();
    // What a move to another record does first, from this window or another:
    // the entry under way is finished and the record saved when it has
    // changes. False when the record stays shown: a refused value has its
    // box again to be put right, or the save failed (reported).
    bool LeaveRecord();
    bool calendarLoaded() const { return !m_calendar.isNull(); }

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // Construction, by area.
    void BuildToolbar();
    void BuildNavigation();
    void BuildRecordPage();
    void BuildPageObjectTemplates();
    void BuildStatusStrip();
    void BuildMenus();
    void BuildFileMenu();
    void BuildEditMenu();
    void BuildSearchMenu();
    void BuildHelpMenu();
    void ConnectFixedControls();
    void BuildFlowPage();
    void PlaceFixedControls(double scale);
    void StackFixedControls();

    FormState &F;
    recordstore::AppTables &T;
    recordstore::PageState &P;
    recordstore::RecordStore *m_store = nullptr;
    recordstore::ViewState *m_view = nullptr;
    search::SearchState *m_search = nullptr;
    ProgressWindow *m_progress = nullptr;
    FullView *m_fullView = nullptr;
    QPointer<Clc> m_calendar;
    QPointer<aboutm> m_about;
    // The flow page, the pictures and the calculator.
    QObject *m_flowEvents = nullptr;
    QPointer<vTools> m_tools;
    QPointer<Form10> m_pictureDialog;
    QObject *m_pictureHost = nullptr;
    QPointer<Calculator> m_calculator;
    bool m_flowDragging = false;
    bool m_handleDragging = false;
    bool m_fillingEditor = false;
    bool m_startShown = false;
    bool m_unloaded = false;
    bool m_inResize = false;

    // Button scripts and actions, memo boxes, label actions.
    void WatchButtonInput(int index);
    void WatchLabelPointer(int index);
    void WatchPagePointer();
    void RunButtonScript(int index);
    formula::FormulaState *m_formulas = nullptr;
    recordstore::RecordPage *m_formulaPage = nullptr;

    // Index files, sorting and the Replace dialog.
    struct StoredObject {
        int kind = 0;  // 1 Field Box, 2 Combo Box, 3 Check Box, 4 Memo Box
        int index = 0;
        int type = 0;  // a Field Box's type; 100 a Check Box
        QString tag;
        int offset = -1; // in the record, from 0; -1 when not stored
        int width = 0;
    };
    std::optional<StoredObject> FocusedStoredObject() const;
    bool FieldNotStored() const;
    bool ReplaceAllowed() const;
    std::function<void(QByteArray &record, int number)> RecomputeReplaced();
    void ReplaceActivated();
    void HideReportWindows();
    void ShowWorkStopped(int record);
    QPointer<Form7> m_replaceDialog;

    // Record page I.
    friend class FieldBoxEvents;
    void ConnectEntryControls();
    void ConnectComboEntry(int index);
    void ConnectCheckBoxEntry(int index);
    void FieldFocusOut(int i);
    void ComboFocusOut(int i);
    void ResumeEntry(int kind, int index);
    bool SaveIfDirty();
    void KeepWithinScreenHeight();
    bool m_resizeAgain = false;
    void ShowFocusedCommands(int chartFlag, bool statsAllowed, int noSearch);
    void ShowLinkImage(const QString &text);
    QString ResolvedFunctionKey(int k, int boxKind);
    void AddFieldToSelection(int i);
    void AddComboToSelection(int i);
    void AddSameNamed(const QString &name);
    void ExtendSelectionCaption(const QString &name);
    void ConnectCalendarButton(int index);
    void WireCalendar(Clc *calendar);
    void CloseCalendar();
    void ClearToolbarPress();
    int m_entryKind = 0; // the box being typed into: 1 a field, 2 a combo box
    int m_entryIndex = 0;
    QString m_comboFocusText; // the combo box's text when it got the focus
    // The option row pressed last and the choice it showed before the
    // press: a click the record refuses puts that choice back.
    int m_optionPressed = 0;
    quint8 m_optionBefore = 0;
    QPointer<Clc> m_wiredCalendar;
    std::unique_ptr<controls::DropDownCalendar> m_fieldCalendar;

    // The clipboard commands and the XML record reader.
    void PastePicture(int field, const QImage &picture);
    bool ReadXmlRecord(const QString &text, ImportOutcome *changes, bool fill);
    void SetImportedPicture(int i, const QString &name);
    bool AddImportedFlowLine(const QString &line);

    // Import.
    void ImportXmlFiles(const QString &chosen);
    void ImportDelimited(const QString &chosen, bool intoOnlyRecord);
    void ImportOtherDataSet(const QString &chosen);
    mailopen *m_fileDialog = nullptr;
    std::function<mailopen *()> m_makeFileDialog;
    FileDialogResults *m_fileResults = nullptr;
    bool m_importing = false;
};

} // namespace engine
