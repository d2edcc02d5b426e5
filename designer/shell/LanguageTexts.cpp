/*
 * Puts a language's numbered texts onto the designer's main window, dialogs and the design's
 * mock-up menus, and tells which of the design's own captions a language would replace. Form1Rows
 * and MenuTexts pair each target with a text number, and Decorated turns the number and decoration
 * into the final string. ApplyLanguageTexts fills the application texts first, then the interface,
 * then the mock-up menus and first button, and the menu titles last, because a title that changes
 * renames its top menu. CaptionsReplaced runs the same menu steps on copies and compares the
 * results, and LanguageParts snapshots the touched parts so a run can report whether it changed
 * the design.
 */
#include "designer/shell/LanguageTexts.h"

#include "definition/LanguageFile.h"

#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace designer::shell {

namespace {

// Entry n of a language text table, decorated: Dots appends "...", Amp
// puts "&" in front.
enum Decoration { Plain, Dots, Amp };

// One target on the main window: the control's name, the text number, its decoration, and whether
// the text goes to the tooltip rather than the caption.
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

// For a text "Copy", Dots gives "Copy..." and Amp gives "&Copy". An entry outside 1 to 300 reads
// as empty, so it still comes back as "..." or "&".
QString Decorated(const LanguageState &language, int entry, Decoration decoration)
{
    switch (decoration) {
    case Dots: return language.Text(entry) + QStringLiteral("...");
    case Amp: return QStringLiteral("&") + language.Text(entry);
    case Plain: break;
    }
    return language.Text(entry);
}

// The mock-up menu items the language names, each with its text.
std::vector<std::pair<MenuItem *, QString>> MenuTexts(const LanguageState &l, MockMenus &m)
{
    // CaptionsReplaced pairs the k-th entries of lists built from different MockMenus copies, so
    // every call must list the same items in the same order. Each pointer points into the m passed
    // in.
    return {
        {&m.Fmenu, l.Text(37)},
        {&m.Mlist, l.Text(6)},
        {&m.newin, Decorated(l, 59, Dots)},
        {&m.expot, Decorated(l, 18, Dots)},
        {&m.importmenu, l.Text(60)},
        {&m.newview, l.Text(61)},
        {&m.Printingit, Decorated(l, 78, Dots)},
        {&m.Exitit, l.Text(146)},
        {&m.ops, Decorated(l, 55, Amp)},
        {&m.Cuting, Decorated(l, 127, Dots)},
        {&m.copying, Decorated(l, 56, Dots)},
        {&m.copyadress, l.Text(128)},
        {&m.pasting, Decorated(l, 57, Dots)},
        {&m.ReplaceMenu, l.Text(234)},
        {&m.Erasefile, l.Text(130)},
        {&m.DeleteRecord, l.Text(79)},
        {&m.Deletemarkrec, l.Text(129)},
        {&m.Finding, l.Text(131)},
        {&m.finden[0], Decorated(l, 132, Dots)},
        {&m.finden[3], l.Text(133)},
        {&m.finden[4], l.Text(134)},
        {&m.finden[5], l.Text(135)},
        {&m.Statistics, l.Text(235)},
        {&m.helpit, l.Text(40)},
        {&m.Cal, l.Text(43)},
        {&m.infoo, l.Text(40)},
        {&m.Aboutit, l.Text(136)},
    };
}

void ApplyToMockMenus(const LanguageState &l, MockMenus &m)
{
    // Only each item's Caption is set; the item's other fields stay as they were.
    for (auto &[item, text] : MenuTexts(l, m))
        item->Caption = text;
}

// The generated application's menu titles File, Edit, Search and Help: a
// title whose text changes renames the canvas's top menu of its index, as
// the settings window's own change handling does.
void ApplyMenuTitles(const LanguageState &l, std::array<QString, 5> &mtitle, MockMenus &menus)
{
    // Index i matches title i and text 37 + i: File 37, Edit 38, Search 39, Help 40. Only the
    // first four of the five mtitle entries are read or written here.
    MenuItem *const topMenus[] = {&menus.Fmenu, &menus.ops, &menus.Finding, &menus.helpit};
    for (int i = 0; i < 4; ++i) {
        const QString title = l.Text(37 + i);
        // An unchanged title is skipped, so a top menu caption the author edited keeps its text
        // until the language gives that title a new text.
        if (mtitle[size_t(i)] == title)
            continue;
        mtitle[size_t(i)] = title;
        topMenus[i]->Caption = title;
    }
}

// The first button stands for the "New Record" command.
QString *FirstButtonCaption(Design &design)
{
    // Null when the design has no slot 0, and callers then leave the button alone.
    return design.Command1.HasSlot(0) ? &design.Command1[0].Caption : nullptr;
}

// What of the design the language's texts replace, to tell whether a run
// changed it.
struct LanguageParts {
    MockMenus Menus;
    std::array<QString, 5> Titles;
    QString FirstButton;
    QStringList Messages, Captions, Statistics;

    // Every part is copied. With no first button, FirstButton stays empty.
    explicit LanguageParts(Design &design)
        : Menus(design.Form.Menus), Titles(design.Form8.mtitle),
          FirstButton(FirstButtonCaption(design) ? *FirstButtonCaption(design) : QString()),
          Messages(design.Settings.AppMessages), Captions(design.Settings.AppCaptions),
          Statistics(design.Settings.StatisticsTexts)
    {
    }
    // The defaulted comparison goes member by member, so a difference in any menu, title, the
    // button or the three text lists counts as a change.
    bool operator==(const LanguageParts &) const = default;
};

} // namespace

std::vector<ReplacedCaption> CaptionsReplaced(const LanguageState &language, const Design &design,
                                              const LanguageState *inForce)
{
    std::vector<ReplacedCaption> replaced;
    // A language with an empty text 80 would apply nothing, so it replaces nothing.
    if (language.Text(80).isEmpty())
        return replaced;
    // The run's own steps on copies, so the menu titles rename the top
    // menus as they would.
    MockMenus own = design.Form.Menus;
    // reset becomes what ApplyLanguageTexts would leave, while own keeps the design's captions for
    // comparison.
    MockMenus reset = own;
    std::array<QString, 5> titles = design.Form8.mtitle;
    ApplyToMockMenus(language, reset);
    ApplyMenuTitles(language, titles, reset);
    // A top menu reads either its title's entry or its own (Edit "&" and
    // 55, Search 131), as the titles last changed: either is the
    // language's, not the design's own.
    const std::pair<const MenuItem *, int> topMenus[] = {
        {&own.Fmenu, 37}, {&own.ops, 38}, {&own.Finding, 39}, {&own.helpit, 40}};
    // True only for the four top menus, when the caption equals the title text of this language or
    // of the language in force.
    const auto languages = [&](const MenuItem *item) {
        for (const auto &[menu, entry] : topMenus)
            if (menu == item && (item->Caption == language.Text(entry) ||
                                 (inForce && item->Caption == inForce->Text(entry))))
                return true;
        return false;
    };
    const auto ownItems = MenuTexts(language, own);
    const auto resetItems = MenuTexts(language, reset);
    MockMenus spare = own;
    // spare is a throwaway copy that the in-force items can point into; only their texts are read.
    // Without inForce the list is empty, and every use of it below is guarded by inForce.
    const auto inForceItems = inForce ? MenuTexts(*inForce, spare) : decltype(ownItems){};
    for (size_t k = 0; k < ownItems.size(); ++k) {
        const MenuItem *item = ownItems[k].first;
        // item and resetItems[k].first name the same field in two different copies. An equal
        // caption means the language would leave it unchanged.
        if (item->Caption == resetItems[k].first->Caption || languages(item))
            continue;
        if (inForce && item->Caption == inForceItems[k].second)
            continue;
        // For example, an author's "Open file" where the language gives "Open" yields the pair
        // {"Open file", "Open"}.
        replaced.push_back({item->Caption, resetItems[k].first->Caption});
    }
    if (design.Command1.HasSlot(0)) {
        const QString &first = design.Command1[0].Caption;
        // The first button takes text 129. A caption equal to that text in this language or the
        // one in force came from a language.
        if (first != language.Text(129) && !(inForce && first == inForce->Text(129)))
            replaced.push_back({first, language.Text(129)});
    }
    return replaced;
}

void ApplyInterfaceTexts(const LanguageState &language, const TextTargets &targets)
{
    // Same guard as in the other entry points: an empty text 80 leaves every target untouched.
    if (language.Text(80).isEmpty())
        return;
    // Each target is optional, and an unset function or null Dialogs is skipped.
    if (targets.Form1)
        for (const Row &row : Form1Rows)
            targets.Form1(QString::fromLatin1(row.control), row.toolTip,
                          Decorated(language, row.entry, row.decoration));
    if (targets.CanvasFrame1)
        targets.CanvasFrame1(language.Text(125));
    if (DialogTexts *d = targets.Dialogs) {
        d->Form8Command1 = Decorated(language, 6, Dots);
        d->Form8Check4 = language.Text(18);
        d->Form8Check15 = language.Text(270);
        d->Form10Command1 = language.Text(6);
        d->Form15Check4 = language.Text(18);
        d->mailopenFrame2 = language.Text(52);
    }
}

bool ApplyLanguageTexts(const LanguageState &language, Design &design, const TextTargets &targets,
                        bool *designChanged)
{
    // Cleared first, so a caller that passes a flag sees false even on the early return below.
    if (designChanged)
        *designChanged = false;
    if (language.Text(80).isEmpty())
        return false;
    // The snapshot costs full copies, so it is taken only when the caller asks whether the design
    // changed.
    const std::optional<LanguageParts> before =
        designChanged ? std::optional<LanguageParts>(std::in_place, design) : std::nullopt;
    definition::LanguageFile texts;
    // LangText entry 0 is unused. Starting at begin() + 1 puts text 1 at Texts[0].
    texts.Texts.assign(language.LangText.begin() + 1, language.LangText.end());
    AppSettings &s = design.Settings;
    // The spans wrap the design's own lists, so whatever the filler writes lands directly in the
    // design's settings.
    definition::FillApplicationTexts(texts, std::span<QString>(s.AppMessages.data(), size_t(s.AppMessages.size())),
                                     std::span<QString>(s.AppCaptions.data(), size_t(s.AppCaptions.size())),
                                     std::span<QString>(s.StatisticsTexts.data(), size_t(s.StatisticsTexts.size())));

    ApplyInterfaceTexts(language, targets);
    ApplyToMockMenus(language, design.Form.Menus);
    // The first button, when present, takes text 129, as CaptionsReplaced expects.
    if (QString *first = FirstButtonCaption(design))
        *first = language.Text(129);
    // The titles after the menus: a title that changes renames its menu.
    ApplyMenuTitles(language, design.Form8.mtitle, design.Form.Menus);
    // The result is compared with the state after every step above, including the title renames.
    if (before)
        *designChanged = !(*before == LanguageParts(design));
    // True means the texts were applied, whether or not anything actually differed.
    return true;
}

} // namespace designer::shell
