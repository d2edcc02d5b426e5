#pragma once

// The items of the sections after the labels, written as a file of any
// format holds them, independently of the design file writer.

#include <QByteArray>
#include <QString>

#include <vector>

namespace fixtures {

class FixtureFile;

struct ComboItems {
    int Chart = 0, TextCase = 0, Length = 0, Page = 1;
    bool Visible = true;
    int Lock = 0, Print = 1, NoSearch = 0, Type = 0;
    double Width = 2280, Top = 600, Left = 600;
    qint64 Fore = 0;
    bool Bold = false, Italic = false;
    qint64 Back = 0xFFFFFF;
    double Size = 9;
    QString Font = QStringLiteral("Arial"), Name = QStringLiteral("Combo1");
    int Tab = 2;
    QString Help;
    qint64 FrameStyle = 1, FrameColour = 0;
    std::vector<QString> Items;
};
void WriteCombo(FixtureFile &f, const ComboItems &c);

struct MemoItems {
    int Page = 1;
    bool Visible = true;
    int Lock = 0, Print = 1, NoSearch = 0;
    double Width = 1440, Height = 1440;
    qint64 Length = 2000;
    double Top = 300, Left = 600;
    qint64 Fore = 0;
    QString Font = QStringLiteral("Arial");
    bool Bold = false, Italic = false;
    qint64 Back = 0xFFFFFF;
    double Size = 8.25;
    QString Name = QStringLiteral("Memo1");
    int Tab = 3, Appearance = 0, Border = 0;
    qint64 FrameStyle = 1, FrameColour = 0;
    QString Help;
};
void WriteMemo(FixtureFile &f, const MemoItems &m);

// The colour table and the menu captions.
struct MenuSectionItems {
    qint64 OldPageColour = 0xC0C0C0; // before format 16
    qint64 FirstColour = 0x000100;   // colour i is FirstColour + i
    std::vector<QString> Captions;   // 1 to 25, "Caption n" when empty
    QString Marker = QStringLiteral("E");
    QString Statistics = QStringLiteral("Statistics");
    QString StatisticsText = QStringLiteral("Stat"); // text i is StatisticsText and i
    QString AboutAddress = QStringLiteral("www.example.com");
    int DateStampStyle = 1;
};
QString MenuCaption(const MenuSectionItems &m, int n);
void WriteMenuSections(FixtureFile &f, const MenuSectionItems &m);

struct CheckItems {
    int Chart = 0, Page = 5;
    bool Visible = true;
    int Lock = 0, Print = 1, NoSearch = 0, Value = 0;
    double Top = 150, Left = 150;
    QString Name = QStringLiteral("Check");
    int Tab = 0;
    QString Help;
    int Appearance = 1;
};
void WriteCheck(FixtureFile &f, const CheckItems &c);

struct ButtonItems {
    int Page = 5;
    QString Caption = QStringLiteral("&New Record"), Tag = QStringLiteral("<>"), Font = QStringLiteral("Arial"),
            Tooltip;
    double Size = 9;
    bool Bold = true, Italic = false, Underline = false;
    double Top = 360, Left = 360, Width = 1410, Height = 510;
    qint64 Back = 0x8000000F, Fore = 0;
    int Icon = 0;
    QString Script;
};
void WriteButton(FixtureFile &f, const ButtonItems &b);

// The settings tail; geometry in the file's unit.
struct TailItems {
    QString Command = QStringLiteral("notepad"); // Help menu command 0; the others empty
    QString Extension = QStringLiteral("dbd");
    int TileMode = 3, Export = 0;
    QString Caption = QStringLiteral("Cap"); // caption i is Caption and i
    int DeskIcon = 1;
    QString SetupText = QStringLiteral("Setup"); // setup text i is SetupText and i
    int MultiSelect = 0;
    QString ResultFont = QStringLiteral("Arial");
    int Italic = 0, SpareNumber = 11, Option = 0, ResultExport = 0, Direction = 0;
    int Strip = 1;
    double StripTop = 45, StripLeft = 4410;
    int SpareSetting = 0;
    QString Delimiter = QStringLiteral(",");
    QString Message = QStringLiteral("Msg"); // message i is Message and i
    int Encryption = 0, Sizable = 1, Option13 = 0, Option14 = 0, ImageToolbar = 1;
    int SpareZero = 0;
    QString SpareText;
    int Charting = 0;
    QString DeleteCaption = QStringLiteral("&Delete Record");
    int Option12 = 0, TwoDecimals = 0, EmailField = 0, PaperSize = 0;
    double PageWidth = 11520, PageHeight = 15000;
    QString ReplaceCaption = QStringLiteral("Replace...");
    QString PageTab = QStringLiteral("Page "); // tab i is PageTab and i + 1
};
void WriteTail(FixtureFile &f, const TailItems &t);

struct ScriptItems {
    double Width = 765, Height = 525, Left = 1500, Top = 1500;
    QString Text = QStringLiteral("<b>script</b>");
    int Page = 1;
};

struct ReportItems {
    QString Name = QStringLiteral("Report");
    QByteArray Block; // none when Name is empty
};

// Combo boxes to the end of the file. The report count is written as a
// Byte unless CountAsInt16.
struct LaterItems {
    std::vector<ComboItems> Combos;
    std::vector<MemoItems> Memos;
    MenuSectionItems Menus;
    std::vector<CheckItems> Checks; // none: the count -1 alone
    std::vector<ButtonItems> Buttons{ButtonItems{}};
    TailItems Tail;
    std::vector<ScriptItems> Scripts;
    std::vector<ReportItems> Reports;
    bool CountAsInt16 = false;
    int FieldToolBox = 0, WindowMax = 0;
};
void WriteLaterSections(FixtureFile &f, const LaterItems &items);

// A report block as the designer writes it: window 9000 x 4000, page
// 11625 x 15000 twips, one label per entry of labelSlots bound to field
// box 1.
QByteArray ReportBlock(const std::vector<int> &labelSlots = {});

} // namespace fixtures
