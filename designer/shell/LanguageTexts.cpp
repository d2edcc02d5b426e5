#include "designer/shell/LanguageTexts.h"

#include <span>

namespace designer::shell {

namespace {

// Entry n of a language text table, decorated: Dots appends "...", Amp
// puts "&" in front.
enum Decoration { Plain, Dots, Amp };

struct Row {
    const char *control;
    int entry;
    Decoration decoration = Plain;
    bool toolTip = false;
};

// The main window's menus and toolbar images.
constexpr Row Form1Rows[] = {
    {"fileopenit", 37},       {"newproject", 180},      {"Openit", 181},       {"savefileit_0", 182},
    {"savefileit_1", 183},    {"Compile95", 185},       {"exitr", 146},        {"er", 38},
    {"CopyOb", 56, Dots},     {"PasteOb", 57, Dots},    {"DeleteTheObject", 289}, {"Titleheading", 187},
    {"SearchWindow", 17},     {"ctable", 5},            {"fuckey", 189},       {"comlabs", 188},
    {"NewReport", 233},       {"ReportDesigner_0", 126}, {"construct", 190},   {"ClocMenu", 191},
    {"HelpMenu", 192},        {"YRecordID", 242},       {"exs2", 196},         {"exs3", 197},
    {"Documentbox", 193},     {"EditLines", 216},       {"Pagers", 195},       {"ScaleItSizes", 279},
    {"StGrid", 280},          {"q1", 40},               {"q2", 14},            {"LangUagess", 278},
    {"Tutorials", 288},       {"q3", 136},              {"Image10", 126, Plain, true},
    {"Image5", 194, Plain, true}, {"LOckBttn_0", 214, Dots, true},
};

// Which language text each application text takes: entries first to last
// take texts from, from + 1 and so on.
struct Run {
    int first;
    int last;
    int from;
};

constexpr Run MessageRuns[] = {
    {0, 0, 80}, {1, 36, 81}, {37, 37, 35}, {38, 41, 117}, {42, 42, 43}, {43, 58, 198}, {59, 59, 78},
};

// Caption 53 and captions 72 to 150 are the design's own.
constexpr Run CaptionRuns[] = {
    {0, 0, 137},   {1, 1, 4},     {2, 2, 132},   {3, 10, 139},  {11, 11, 51},  {12, 12, 9},   {13, 13, 147},
    {14, 14, 52},  {15, 15, 148}, {16, 16, 4},   {17, 17, 46},  {18, 24, 150}, {25, 25, 146}, {26, 26, 157},
    {27, 27, 158}, {28, 28, 163}, {29, 32, 159}, {33, 33, 164}, {34, 34, 165}, {35, 35, 6},   {36, 36, 166},
    {37, 37, 167}, {38, 38, 18},  {39, 39, 168}, {40, 40, 60},  {41, 41, 59},  {42, 42, 171}, {43, 43, 172},
    {44, 44, 136}, {45, 50, 174}, {51, 51, 271}, {52, 52, 272}, {54, 57, 281}, {58, 58, 299}, {59, 65, 292},
    {66, 66, 63},  {67, 67, 215}, {68, 68, 274}, {69, 69, 276}, {70, 70, 170}, {71, 71, 173},
};

constexpr Run StatisticsRuns[] = {{0, 6, 218}};

void Fill(const LanguageState &language, std::span<const Run> runs, QStringList &table)
{
    for (const Run &run : runs)
        for (int entry = run.first; entry <= run.last && entry < table.size(); ++entry)
            table[entry] = language.Text(run.from + entry - run.first);
}

QString Decorated(const LanguageState &language, int entry, Decoration decoration)
{
    switch (decoration) {
    case Dots: return language.Text(entry) + QStringLiteral("...");
    case Amp: return QStringLiteral("&") + language.Text(entry);
    case Plain: break;
    }
    return language.Text(entry);
}

void ApplyToMockMenus(const LanguageState &l, MockMenus &m)
{
    m.Fmenu.Caption = l.Text(37);
    m.Mlist.Caption = l.Text(6);
    m.newin.Caption = Decorated(l, 59, Dots);
    m.expot.Caption = Decorated(l, 18, Dots);
    m.importmenu.Caption = l.Text(60);
    m.newview.Caption = l.Text(61);
    m.Printingit.Caption = Decorated(l, 78, Dots);
    m.Exitit.Caption = l.Text(146);
    m.ops.Caption = Decorated(l, 55, Amp);
    m.Cuting.Caption = Decorated(l, 127, Dots);
    m.copying.Caption = Decorated(l, 56, Dots);
    m.copyadress.Caption = l.Text(128);
    m.pasting.Caption = Decorated(l, 57, Dots);
    m.ReplaceMenu.Caption = l.Text(234);
    m.Erasefile.Caption = l.Text(130);
    m.DeleteRecord.Caption = l.Text(79);
    m.Deletemarkrec.Caption = l.Text(129);
    m.Finding.Caption = l.Text(131);
    m.finden[0].Caption = Decorated(l, 132, Dots);
    m.finden[3].Caption = l.Text(133);
    m.finden[4].Caption = l.Text(134);
    m.finden[5].Caption = l.Text(135);
    m.Statistics.Caption = l.Text(235);
    m.helpit.Caption = l.Text(40);
    m.Cal.Caption = l.Text(43);
    m.infoo.Caption = l.Text(40);
    m.Aboutit.Caption = l.Text(136);
}

// The generated application's menu titles File, Edit, Search and Help: a
// title whose text changes renames the canvas's top menu of its index, as
// the settings window's own change handling does.
void ApplyMenuTitles(const LanguageState &l, Design &design)
{
    MenuItem *const topMenus[] = {&design.Form.Menus.Fmenu, &design.Form.Menus.ops, &design.Form.Menus.Finding,
                                  &design.Form.Menus.helpit};
    for (int i = 0; i < 4; ++i) {
        const QString title = l.Text(37 + i);
        if (design.Form8.mtitle[size_t(i)] == title)
            continue;
        design.Form8.mtitle[size_t(i)] = title;
        topMenus[i]->Caption = title;
    }
}

} // namespace

bool ApplyLanguageTexts(const LanguageState &language, Design &design, const TextTargets &targets)
{
    if (language.Text(80).isEmpty())
        return false;
    Fill(language, MessageRuns, design.Settings.AppMessages);
    Fill(language, CaptionRuns, design.Settings.AppCaptions);
    Fill(language, StatisticsRuns, design.Settings.StatisticsTexts);

    if (targets.Form1)
        for (const Row &row : Form1Rows)
            targets.Form1(QString::fromLatin1(row.control), row.toolTip,
                          Decorated(language, row.entry, row.decoration));

    ApplyToMockMenus(language, design.Form.Menus);
    if (design.Command1.HasSlot(0))
        design.Command1[0].Caption = language.Text(129);
    if (targets.CanvasFrame1)
        targets.CanvasFrame1(language.Text(125));

    ApplyMenuTitles(language, design);
    if (DialogTexts *d = targets.Dialogs) {
        d->Form8Command1 = Decorated(language, 6, Dots);
        d->Form8Check4 = language.Text(18);
        d->Form8Check15 = language.Text(270);
        d->Form10Command1 = language.Text(6);
        d->Form15Check4 = language.Text(18);
        d->mailopenFrame2 = language.Text(52);
    }
    return true;
}

} // namespace designer::shell
