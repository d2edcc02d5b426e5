#pragma once

#include "definition/AppDefinition.h"
#include "engine/recordpage/FlowState.h"
#include "platform/WinColor.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QImage>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>
#include <functional>
#include <vector>

namespace engine {

// The per-object tables of one kind that the main window keeps beside its
// control arrays (the record store's own tables are in AppTables). Sized
// to the kind's highest index + 1; entries of objects the kind lacks stay
// zero or empty.
struct KindTables {
    std::vector<int> PrintTable;      // 1: printed with the page
    std::vector<int> NoSearchTable;   // 1: left out of searches
    std::vector<int> ChartTable;      // -1: can be charted
    std::vector<int> FrameOnTable;    // -1: the box has its drawn frame
    std::vector<platform::ColorNumber> BackColorTable; // restored after a highlight
    std::vector<QString> HelpTextTable; // shown in the help bar when it is on

    void sizeTo(int highest);
};

// Help-menu commands: the command line each Opt(i) runs; entry 10 stays
// empty.
constexpr int OptionalProgramEntries = 11;

// The main window's module state: what start-up reads from the definition
// for the window and the engine's other windows, and the record page's own
// running values. One per running engine.
struct FormState {
    // Names and folders of the running application.
    QString AppName;
    QString AppBasePath; // AppFolder + AppName
    double DpiScale = 1;

    // Object counts and pages the record store does not keep.
    int SquareCount = -1;
    int LineCount = -1;
    int LabelCount = 0; // labels read from the definition (the label tables reach at least 5)
    std::vector<int> SquarePage, LinePage, ButtonPage;
    KindTables Squares, Lines, Pictures, Labels, Fields, Combos, Memos, Checks;
    std::vector<QString> PictureFieldName; // the name of a picture field in exports
    std::vector<QString> PictureLink;      // opened when the picture is clicked
    std::vector<QString> PictureImageFile; // bare file name beside the program
    int LastPage = 0; // the highest page 1 to 4 any object uses
    std::vector<int> FieldTextCase; // 0 as typed, 1 upper, 2 capitals, 3 lower

    // The definition header.
    bool HelpBarOn = false;
    QString TextExtension;
    int PageScaleMode = 5; // 5 inches, 7 centimetres
    int WindowState = 0; // 0 normal, 2 maximised
    int CalendarOn = 0;
    std::array<QString, 7> StatisticsTexts;
    int LanguageCode = 0;
    QString UiFontName = QStringLiteral("Arial");
    int UiCharset = 0;
    int BorderStyle = 2; // 1 fixed single, 2 sizable

    // Menus, captions and the About box.
    int DateObjectStyle = 0;
    int BackgroundMode = 0;
    std::array<QString, OptionalProgramEntries> OptionalPrograms;
    std::array<QString, 81> AppCaptions;
    std::array<int, 6> PageSelection{}; // 1: the page is chosen for export
    int SearchMenuHidden = 0;
    QString HelpFile;     // the help file's path, "" for none
    QString AboutText;
    QString LinkText;
    QImage AppIcon;       // the program's icon, from its resource block
    QStringList VersionTexts; // "Product Name : ..." lines of its version texts

    // The definition tail.
    std::array<QString, 12> FunctionKeyTexts; // 1 to 11 for F2 to F12
    std::array<qint32, 11> SearchColumns{};
    QString ResultsFontName;
    bool ResultsFontItalic = false;
    int ResultsPrintOn = 1;
    int ResultsExportOn = 1;
    qint32 SearchDirection = 0;
    int ResultsMultiSelect = 0;
    int EmailField = 0;
    int EmailNameField = 0;
    int ScriptBlockCount = 0;
    std::vector<QString> ScriptBlocks;  // 1 to the count
    std::vector<int> ScriptBlockPage;   // -1: all pages
    std::array<QString, 11> TemplatePatterns; // "*.<ext>" or ""
    std::array<QString, 11> FilePlateText;
    std::array<platform::ColorNumber, 5> PageBackColor{};
    int ReportCount = 0;
    // Each report's name and layout, for its report window.
    std::vector<definition::Report> Reports;
    std::array<QPointer<QWidget>, 21> ReportForms;

    // The record page at run time.
    int FocusKind = 1;  // 1 field, 2 combo, 3 check, 4 memo, 6 flow item, 80 multi-selection
    int FocusIndex = 0;
    int CtrlHeld = 0;
    int HoverLabel = 0;
    platform::ColorNumber HoverLabelColor = 0;
    int MaximizedFlag = 0;
    std::array<int, 2> RestoreSize{}; // outer height and width, twips
    QString OpenLinkPrefix;
    int OpenNeedsFile = 0;

    // The flow page and its tool window.
    FlowToolState Flow;
    int CurrentPictureField = 0; // the picture that was pressed last

    // Clock, stopwatch, memo boxes and the multi-selection.
    // The date text prepared at one tick of the clock for the next.
    QString DateText;
    // The clock behind the clock and date labels; the system's when not set.
    std::function<QDateTime()> Clock;
    QDateTime now() const { return Clock ? Clock() : QDateTime::currentDateTime(); }
    // The stopwatch of the Field Boxes: a monotonic clock, so the seconds
    // never run backwards, not even past midnight.
    QElapsedTimer StopwatchStart;
    int StopwatchRunning = 0;
    // The record objects chosen together with Ctrl+click; MultiSelectionCount
    // is its size.
    struct SelectedObject {
        int kind = 0; // 1 Field Box, 2 Combo Box, 3 Check Box, 4 Memo Box
        int index = 0;
        bool operator==(const SelectedObject &) const = default;
    };
    std::vector<SelectedObject> MultiSelection;

    // Record page I: entry into field, combo and check boxes.
    QString FocusText;         // the field box's text when it got the focus
    double FocusDateValue = 0; // and its date value then
    int KeyTyped = 0;          // 1 after a key went down in a field box, until its check
    int CalendarReturn = 0;    // 1 after the calendar wrote a date into field FocusIndex
    std::array<QString, 12> FunctionKeyValues; // 1 to 11: what F2 to F12 type now
    int MultiSelectionCount() const { return int(MultiSelection.size()); }
};

} // namespace engine
