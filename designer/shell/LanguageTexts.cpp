#include "designer/shell/LanguageTexts.h"

#include "definition/LanguageFile.h"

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
    definition::LanguageFile texts;
    texts.Texts.assign(language.LangText.begin() + 1, language.LangText.end());
    AppSettings &s = design.Settings;
    definition::FillApplicationTexts(texts, std::span<QString>(s.AppMessages.data(), size_t(s.AppMessages.size())),
                                     std::span<QString>(s.AppCaptions.data(), size_t(s.AppCaptions.size())),
                                     std::span<QString>(s.StatisticsTexts.data(), size_t(s.StatisticsTexts.size())));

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
