#pragma once

#include "definition/ReportLayout.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <vector>

namespace definition {

// The application definition as plain data, section by section in the
// order of the stream. Texts are as the application shows them (scrambled
// texts already unscrambled); positions and sizes are twips of the record
// page as stored (the help bar's label and the navigation strip: pixels);
// colours are Windows colour numbers. Texts travel one byte a character in
// Windows-1252; a character it lacks arrives as "?". Each member has the
// width the engine reads it with; the stream's slot types are the codec's
// business.

// Fixed table sizes: the highest index each kind may use.
constexpr int MaxSquareIndex = 5000;
constexpr int MaxLineIndex = 5000;
constexpr int MaxPictureIndex = 500;
constexpr int MaxLabelIndex = 5000;
constexpr int MaxFieldIndex = 2000;
constexpr int MaxComboIndex = 2000;
constexpr int MaxComboItems = 2000;
constexpr int MaxMemoIndex = 500;
constexpr int MaxCheckIndex = 2000;
constexpr int MaxButtonIndex = 2000;
constexpr int MaxScriptIndex = 2000;
constexpr int MaxReports = 21;

constexpr int MessageCount = 60;
constexpr int StatisticsTextCount = 7;
constexpr int CaptionCount = 81;
constexpr int PageCount = 5;
constexpr int OptionalProgramCount = 10;
constexpr int FunctionKeyTextCount = 12;
constexpr int SearchColumnCount = 11;
constexpr int TemplateCount = 10;

// The window-wide settings before the messages.
struct DefinitionHeader {
    qint16 ScrollPattern = 0;     // Pattern of both scroll bars
    qint32 ScrollColor = 0;       // BackColor of both scroll bars
    bool HelpBarOn = false;
    QString TextExtension;        // delimited-text import and export
    qint32 FlowPageEnabled = 0;   // 1: the application has the flow page
    float PageWidth = 0;          // record page, twips
    float PageHeight = 0;
    qint16 WindowState = 0;       // 0 normal, 2 maximised
    bool Landscape = false;       // paper orientation of the design, kept only
    qint16 CalendarOn = 0;        // 1: date fields get the calendar button
    QString IndexCaption;         // empty: no Index command
    QString StatisticsCaption;
    std::array<QString, StatisticsTextCount> StatisticsTexts;
    qint32 ScrambleOn = 0;        // 1: record texts are stored scrambled
    QString AppTitle;
    quint8 LanguageCode = 0;
    QString UiFontName;
    qint32 UiCharset = 0;
    qint16 BorderStyle = 2;       // 1 fixed single, 2 sizable

    bool operator==(const DefinitionHeader &) const = default;
};

// Squares, from index 0.
struct Square {
    qint16 Page = 0; // 0 to 4, -1 all pages, 5 and above not placed
    quint8 Print = 0;
    qint32 BackColor = 0;
    qint32 BorderColor = 0;
    qint32 FillColor = 0;
    qint16 Shape = 0;
    qint16 BorderWidth = 1;
    qint16 FillStyle = 0;
    float Width = 0;
    float Height = 0;
    qint16 BorderStyle = 1;
    float Top = 0;
    float Left = 0;

    bool operator==(const Square &) const = default;
};

// Lines, from index 0 (line 0 is the designer's template, on page 5).
struct Line {
    qint16 Page = 0;
    float X1 = 0;
    float Y1 = 0;
    float X2 = 0;
    float Y2 = 0;
    qint32 Color = 0;
    quint8 Print = 0;

    bool operator==(const Line &) const = default;
};

// Pictures, from index 0. A picture not placed (page 5 and above) carries
// only its name and page.
struct Picture {
    QString PictureFieldName;
    qint16 Page = 0;
    quint8 Print = 0;
    QString ImageFile;     // bare file name beside the program; empty: no image
    QByteArray ImageBytes; // the embedded file, present only with a name
    float Top = 0;
    float Left = 0;
    QString HelpText;
    qint16 Appearance = 0;
    bool Stretch = false;  // a picture field
    float Height = 0;
    float Width = 0;
    qint16 BorderStyle = 0;
    QString Link;

    bool operator==(const Picture &) const = default;
};

// Labels, from index 1: labels 1 to 5 are the help bar, clock, date, date
// stamp and record number.
struct Label {
    qint16 Page = 0;
    quint8 Print = 0;
    QString FontName;
    bool FontItalic = false;
    bool FontBold = false;
    bool FontUnderline = false;
    float FontSize = 0;
    qint32 ForeColor = 0;
    float Left = 0;
    float Top = 0;
    QString Caption; // scrambled in the stream
    qint16 Alignment = 0;
    QString Tag;     // link or action text
    QString HelpText;

    bool operator==(const Label &) const = default;
};

// Field Boxes, from index 1. The frame's style and colour travel only
// when FrameOn is set.
struct FieldBox {
    bool Chart = false;
    bool FieldNA = false;
    quint8 NoDefaultDate = 0;
    quint8 Lock = 0;
    qint16 Page = 0;
    quint8 Print = 0;
    quint8 NoSearch = 0;
    qint16 Alignment = 0;
    qint32 MaxLength = 0;
    float Top = 0;
    float Left = 0;
    QString FontName;
    qint32 ForeColor = 0;
    bool FontBold = false;
    bool FontItalic = false;
    qint32 BackColor = 0;
    float FontSize = 0;
    QString Tag;
    qint16 TabOrder = 0; // the designer's number + 10
    qint16 Appearance = 0;
    QString HelpText;
    qint16 FieldDayOffset = 0;
    quint8 FieldTextCase = 0;
    quint8 FieldType = 0;
    QString FieldScript; // prepared formula; scrambled in the stream
    float Height = 0;
    float Width = 0;
    qint16 BorderStyle = 0;
    bool FrameOn = false;
    qint32 FrameStyle = 0;
    qint32 FrameColor = 0;

    bool operator==(const FieldBox &) const = default;
};

// Combo Boxes, from index 1. The frame's two items always travel.
struct ComboBox {
    bool Chart = false;
    qint16 TextCase = 0;
    qint16 MaxLength = 0;
    qint32 Page = 0;
    qint32 Lock = 0;
    qint32 Print = 0;
    qint32 NoSearch = 0;
    qint32 ComboType = 0;
    float Top = 0;
    float Left = 0;
    QString FontName;
    qint32 ForeColor = 0;
    bool FontBold = false;
    bool FontItalic = false;
    qint32 BackColor = 0;
    float FontSize = 0;
    QString Tag;
    qint16 TabOrder = 0;
    QString HelpText;
    std::vector<QString> Items; // at most 2000
    float Width = 0;
    qint32 FrameStyle = 0;
    qint32 FrameColor = 0;

    bool operator==(const ComboBox &) const = default;
};

// Memo Boxes, from index 1 (memo 1 is the Document Box).
struct MemoBox {
    qint16 Page = 0;
    quint8 Lock = 0;
    quint8 Print = 0;
    quint8 NoSearch = 0;
    qint32 MaxLength = 0;
    float Top = 0;
    float Left = 0;
    qint32 ForeColor = 0;
    QString FontName;
    bool FontBold = false;
    bool FontItalic = false;
    qint32 BackColor = 0;
    float FontSize = 0;
    QString Tag;
    qint16 TabOrder = 0;
    qint16 Appearance = 0;
    QString HelpText;
    float Height = 0;
    float Width = 0;
    qint16 BorderStyle = 0;
    bool FrameOn = false;
    qint32 FrameStyle = 0;
    qint32 FrameColor = 0;

    bool operator==(const MemoBox &) const = default;
};

// Check Boxes, from index 0.
struct CheckBox {
    bool Chart = false;
    qint32 Page = 0;
    qint32 Print = 0;
    qint32 NoSearch = 0;
    qint32 Lock = 0;
    quint8 CheckDefault = 0;
    float Top = 0;
    float Left = 0;
    QString HelpText;
    QString Tag;
    qint32 TabOrder = 0;
    quint8 Appearance = 0; // 0 flat, 1 3-D, n > 1: n - 1 option circles

    bool operator==(const CheckBox &) const = default;
};

// Buttons, from index 0, deleted buttons already left out.
struct Button {
    qint16 Page = 0;
    QString Caption;
    QString Tag;      // action text
    QString FontName;
    QString ToolTip;
    float FontSize = 0;
    bool FontBold = false;
    bool FontItalic = false;
    bool FontUnderline = false;
    float Top = 0;
    float Left = 0;
    float Width = 0;
    float Height = 0;
    qint32 BackColor = 0;
    qint32 ForeColor = 0;
    qint16 ButtonIcon = 0;
    QString ButtonScript; // prepared, not scrambled

    bool operator==(const Button &) const = default;
};

// The captions of the main window's menu commands, in stream order; an
// empty caption hides the command.
struct MenuCaptions {
    QString Mlist;      // Open
    QString newin;      // Create
    QString Printingit; // Print
    QString Exitit;
    QString copyadress; // Copy All
    QString Erasefile;  // Clear Record
    QString newrecit;   // New Record
    QString finden0;    // Find
    QString finden2;    // Sort A-Z
    QString Cal;        // Calculator
    QString infoo;      // Help contents
    QString Aboutit;
    QString Fmenu;      // the menus' own captions
    QString ops;
    QString Findings;
    QString helpit;
    QString Exporting;
    QString cpy;
    QString pasting;
    QString cuting;
    QString finden3;    // Sort Z-A
    QString OldNew;
    QString newview;    // carried, not used
    QString importtxt;

    bool operator==(const MenuCaptions &) const = default;
};

struct OptionalProgram {
    bool Visible = false;
    QString Caption;
    QString CommandLine; // OptionalPrograms entry

    bool operator==(const OptionalProgram &) const = default;
};

// After the buttons: window size, About texts, menus, page tabs, Help-menu
// commands and the captions.
struct MenusAndCaptions {
    quint8 DateObjectStyle = 0;
    float WindowHeight = 0;
    float WindowWidth = 0;
    QString AboutText;    // scrambled in the stream
    bool CalculatorOn = false;
    QString HelpFileName; // <name>.chm
    QString MainPassword; // scrambled in the stream
    MenuCaptions Menus;
    quint8 DateStampStyle = 0;
    QString LinkText;     // scrambled in the stream
    QString ReplaceMenu;
    std::array<QString, PageCount> PageTabs;
    std::array<OptionalProgram, OptionalProgramCount> OptionalPrograms;
    qint16 BackgroundMode = 0;
    qint16 ExportOn = 0;
    std::array<QString, CaptionCount> AppCaptions;

    bool operator==(const MenusAndCaptions &) const = default;
};

struct ScriptBlock {
    QString Html;
    qint16 Page = 0; // -1: all pages

    bool operator==(const ScriptBlock &) const = default;
};

struct DocumentTemplate {
    QString Extension;
    QString FilePlateText;
    QString MenuCaption; // empty: no document-menu item

    bool operator==(const DocumentTemplate &) const = default;
};

// A report travels as its name and, only when the name is not empty, its
// layout block.
struct Report {
    QString Name;
    ReportLayout Layout;

    bool operator==(const Report &) const = default;
};

// What the engine reads after the login.
struct DefinitionTail {
    std::array<QString, FunctionKeyTextCount> FunctionKeyTexts;
    std::array<qint32, SearchColumnCount> SearchColumns{};
    QString ResultsFontName;
    bool ResultsFontItalic = false;
    qint16 ResultsPrintOn = 1;
    qint16 ResultsExportOn = 1;
    qint32 SearchDirection = 0;
    qint16 ResultsMultiSelect = 0;
    bool NavigationVisible = true; // the record navigation strip
    float NavigationTop = 0;       // pixels of the main window
    float NavigationLeft = 0;
    qint16 NoMinButton = 0;
    qint16 NoMaxButton = 0;
    QString FieldSeparator;
    QString DataExtension;
    bool ToolbarOn = true;
    QString DeleteRecord; // carried, not used
    quint8 StartAtLastRecord = 0;
    qint16 EmailField = 0;
    qint16 EmailNameField = 0;
    quint8 ShowZeroValues = 0;
    std::vector<ScriptBlock> ScriptBlocks; // scripts 1 to n
    QString PdfCaption;
    std::array<DocumentTemplate, TemplateCount> Templates;
    std::array<qint32, PageCount> PageBackColor{};
    std::vector<Report> Reports; // ReportCount of them, at most 21
    QString TileFileName;        // empty: no tile background
    QByteArray TileBytes;        // the embedded file, present only with a name

    bool operator==(const DefinitionTail &) const = default;
};

struct AppDefinition {
    DefinitionHeader Header;
    std::array<QString, MessageCount> AppMessages;
    std::vector<Square> Squares;
    std::vector<Line> Lines;
    std::vector<Picture> Pictures;
    std::vector<Label> Labels;         // Labels[0] is label 1
    std::vector<FieldBox> FieldBoxes;  // FieldBoxes[0] is field 1
    std::vector<ComboBox> ComboBoxes;  // from 1
    std::vector<MemoBox> MemoBoxes;    // from 1
    std::vector<CheckBox> CheckBoxes;  // from 0
    std::vector<Button> Buttons;       // from 0
    MenusAndCaptions Menus;
    DefinitionTail Tail;

    bool operator==(const AppDefinition &) const = default;
};

} // namespace definition
