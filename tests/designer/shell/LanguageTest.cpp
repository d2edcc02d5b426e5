/*
 * Tests how the designer reads language files, finds them on disk, loads them and applies their
 * texts. Language files are read into texts, a charset and a font name. Language names map to
 * codes. Language and help files are looked up in a user folder and a program folder. Loading at
 * start-up replaces the whole language, while loading on a switch keeps what the new file lacks.
 * The loaded texts then go to main-window controls, canvas menus, dialogs and the application's
 * default texts. The fixtures give entry n the text prefix plus n, so an expectation such as
 * "T185" names the entry that must land there. Applied gathers what ApplyLanguageTexts writes
 * through its TextTargets.
 */
#include "ShellFixtures.h"

#include "designer/shell/LanguageTexts.h"
#include "designer/shell/Languages.h"

#include "tests/support/TestSupport.h"

#include "platform/MsgBox.h"

#include <gtest/gtest.h>

using namespace designer;
using namespace designer::shell;
using shelltest::LanguageBytes;
using shelltest::LanguageOf;

TEST(LanguageFile, ALoneLfAlsoEndsALine)
{
    // The input mixes CR LF, a lone CR and a lone LF, and each counts as one line end. After
    // "four\r\n" the two bare LFs end two empty lines, so seven entries come back. The
    // unterminated "seven" is still kept. Seven lines hold no charset or font line.
    const definition::LanguageFile read = ReadDesignerLanguageFile("one\r\ntwo\rthree\nfour\r\n\n\nseven");
    const std::vector<QString> expected{"one", "two", "three", "four", "", "", "seven"};
    EXPECT_EQ(read.Texts, expected);
    EXPECT_FALSE(read.Charset);
    EXPECT_FALSE(read.HasFontLine);

    // LanguageBytes writes CR LF lines: 300 texts, then the charset line " 204 " and the font
    // line. With every CR LF turned into LF, the reader must still find all 300 texts. It must
    // also parse the padded charset line and read the font on the last line.
    QByteArray unix = LanguageBytes(QStringLiteral("U"), 302, " 204 ", "Tahoma");
    unix.replace("\r\n", "\n");
    const definition::LanguageFile whole = ReadDesignerLanguageFile(unix);
    EXPECT_EQ(whole.Texts.size(), 300u);
    EXPECT_EQ(whole.Charset, qint16(204));
    EXPECT_EQ(whole.FontName, QStringLiteral("Tahoma"));
}

TEST(LanguageCode, FromTheLanguageName)
{
    // Each case pairs a name and whether it came from the menu. "Spanish (Standard)" gets code 7
    // only when fromMenu is true. Lower-case "russian" from the menu gets no code. English and the
    // empty name never get one.
    const struct {
        const char *name;
        bool fromMenu;
        std::optional<quint8> code;
    } cases[] = {
        {"Russian", false, 6}, {"Swedish", false, 5}, {"Dutch", false, 2},
        {"Spanish (Standard)", false, std::nullopt}, {"Spanish (Standard)", true, 7},
        {"russian", true, std::nullopt}, {"English", true, std::nullopt}, {"", false, std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(LanguageCodeFor(QString::fromLatin1(c.name), c.fromMenu), c.code) << c.name;
}

TEST(LanguageFolders, ListsEachLanguageOnceUserFolderFirst)
{
    // Two temporary folders play the user folder and the program folder; WriteLanguage puts each
    // file in the folder's Languages subfolder, as the expected paths below show.
    testsupport::TempDir user, program;
    shelltest::WriteLanguage(user.path(), QStringLiteral("Dutch.txt"), "x");
    shelltest::WriteLanguage(program.path(), QStringLiteral("Dutch.txt"), "y");
    shelltest::WriteLanguage(program.path(), QStringLiteral("English.txt"), "z");
    shelltest::WriteLanguage(program.path(), QStringLiteral("Swedish.TXT"), "s");
    shelltest::WriteLanguage(program.path(), QStringLiteral("Help.chm"), "h");
    const LanguageFolders folders(user.path(), program.path());

    // Dutch sits in both folders but is listed once. Only a lower-case ".txt" is dropped from the
    // caption, so "Swedish.TXT" keeps its extension. Help.chm is not a language and is not listed.
    EXPECT_EQ(folders.List(), (QStringList{QStringLiteral("Dutch"), QStringLiteral("English"),
                                           QStringLiteral("Swedish.TXT")}));
    // Dutch exists in both folders, and the user folder's copy is the one returned.
    EXPECT_EQ(folders.FilePath(QStringLiteral("Dutch")), user.path() + QStringLiteral("/Languages/Dutch.txt"));
    // The lookup of "english" finds English.txt, so the name is matched without regard to case.
    EXPECT_EQ(folders.FilePath(QStringLiteral("english")),
              program.path() + QStringLiteral("/Languages/English.txt"));
    // The capital extension is part of the caption: no "Swedish.TXT.txt".
    EXPECT_EQ(folders.FilePath(QStringLiteral("Swedish.TXT")), QString());
    // A name carrying a path part is refused with an empty path, and so is an empty name.
    EXPECT_EQ(folders.FilePath(QStringLiteral("../Languages/English")), QString());
    EXPECT_EQ(folders.FilePath(QString()), QString());
}

TEST(LanguageFolders, HelpFileOfTheLanguageElseEnglish)
{
    testsupport::TempDir user, program;
    shelltest::WriteLanguage(program.path(), QStringLiteral("Dutch.chm"), "d");
    const LanguageFolders folders(user.path(), program.path());
    const QString english = program.path() + QStringLiteral("/Languages/English.chm");
    EXPECT_EQ(folders.HelpFile(QStringLiteral("Dutch")), program.path() + QStringLiteral("/Languages/Dutch.chm"));
    // Neither exists yet: the English file is the one looked for.
    EXPECT_EQ(folders.HelpFile(QStringLiteral("Russian")), english);
    shelltest::WriteLanguage(program.path(), QStringLiteral("English.chm"), "e");
    EXPECT_EQ(folders.HelpFile(QStringLiteral("Russian")), english);
}

// Two loads in a row show that the missing file raises no message and only the short file does. So
// exactly one message is expected overall.
TEST(LanguageReading, AtStartAMissingFileGivesEmptyTextsAndCharsetZero)
{
    // A short or damaged file is used as far as it goes, and the user is told.
    platform::ScriptedMessages messages;
    testsupport::TempDir dir;
    LanguageState l = LanguageOf(QStringLiteral("Old"));
    l.UiCharset = 204;
    // A missing file at start-up empties every entry, including the "Old" texts, and resets the
    // charset from 204 to 0.
    ReadLanguageAtStart(l, dir.file(QStringLiteral("missing.txt")));
    EXPECT_EQ(l.Text(1), QString());
    EXPECT_EQ(l.Text(300), QString());
    EXPECT_EQ(l.UiCharset, 0);

    // A 10-entry file fills entries 1–10; at start-up entries 11–300 are left empty rather than
    // kept from before.
    testsupport::WriteAll(dir.file(QStringLiteral("short.txt")), LanguageBytes(QStringLiteral("S"), 10));
    ReadLanguageAtStart(l, dir.file(QStringLiteral("short.txt")));
    EXPECT_EQ(l.Text(10), QStringLiteral("S10"));
    EXPECT_EQ(l.Text(11), QString());
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown[0].text.contains("10 of its 300 texts could be read")) << messages.shown[0].text.toStdString();
}

// ReadLanguageOnSwitch returns the font to use, and that is the fallback unless the file gives
// both a valid charset and a font. The three files are whole, 290 entries long, and whole but with
// the charset line "x".
TEST(LanguageReading, ASwitchKeepsWhatTheFileDoesNotHold)
{
    // A short or damaged file is used as far as it goes, and the user is told.
    platform::ScriptedMessages messages;
    testsupport::TempDir dir;
    const QString fallback = QStringLiteral("Arial");
    auto file = [&](const char *name, const QByteArray &bytes) {
        testsupport::WriteAll(dir.file(QString::fromLatin1(name)), bytes);
        return dir.file(QString::fromLatin1(name));
    };
    const QString whole = file("whole.txt", LanguageBytes(QStringLiteral("N"), 302, " 204 ", "Tahoma"));
    const QString short290 = file("short.txt", LanguageBytes(QStringLiteral("S"), 290));
    const QString badCharset = file("bad.txt", LanguageBytes(QStringLiteral("B"), 302, "x", "Tahoma"));

    LanguageState l = LanguageOf(QStringLiteral("Old"));
    l.UiCharset = 238;
    // A missing file changes nothing: the old texts and charset 238 stay, and the fallback font
    // comes back.
    EXPECT_EQ(ReadLanguageOnSwitch(l, dir.file(QStringLiteral("missing.txt")), fallback), fallback);
    EXPECT_EQ(l.Text(1), QStringLiteral("Old1"));
    EXPECT_EQ(l.UiCharset, 238);

    // The 290-entry file replaces entries 1–290. Entries 291–300 keep their "Old" texts, and the
    // charset stays 238.
    EXPECT_EQ(ReadLanguageOnSwitch(l, short290, fallback), fallback);
    EXPECT_EQ(l.Text(290), QStringLiteral("S290"));
    EXPECT_EQ(l.Text(291), QStringLiteral("Old291"));
    EXPECT_EQ(l.Text(300), QStringLiteral("Old300"));
    EXPECT_EQ(l.UiCharset, 238);

    // The bad charset line still lets all 300 texts be read. The charset is kept, and the Tahoma
    // line is ignored in favour of the fallback.
    EXPECT_EQ(ReadLanguageOnSwitch(l, badCharset, fallback), fallback);
    EXPECT_EQ(l.Text(300), QStringLiteral("B300"));
    EXPECT_EQ(l.UiCharset, 238);

    // Only the whole, valid file switches the charset to 204 and the font to Tahoma.
    EXPECT_EQ(ReadLanguageOnSwitch(l, whole, fallback), QStringLiteral("Tahoma"));
    EXPECT_EQ(l.UiCharset, 204);
    EXPECT_EQ(l.Text(300), QStringLiteral("N300"));
}

namespace {

// Records each target ApplyLanguageTexts writes to. The form1 map keys on control name and a
// tooltip flag, so a control's caption and its tooltip are kept apart.
struct Applied {
    Design design;
    DialogTexts dialogs;
    std::map<std::pair<QString, bool>, QString> form1;
    QString frame1;

    // Returns ApplyLanguageTexts's own result, which is false when nothing was applied, as the
    // empty-entry-80 test shows.
    bool Apply(const LanguageState &l)
    {
        TextTargets targets;
        targets.Form1 = [this](const QString &c, bool tip, const QString &t) { form1[{c, tip}] = t; };
        targets.CanvasFrame1 = [this](const QString &t) { frame1 = t; };
        targets.Dialogs = &dialogs;
        return ApplyLanguageTexts(l, design, targets);
    }
};

} // namespace

// With entry 80 empty, the apply reports false and leaves the design equal to a copy taken before.
// No control caption or frame text is written either.
TEST(ApplyLanguageTexts, AnEmptyEntry80ChangesNothing)
{
    LanguageState l = LanguageOf(QStringLiteral("T"));
    l.LangText[80].clear();
    Applied a;
    const Design before = a.design;
    EXPECT_FALSE(a.Apply(l));
    EXPECT_TRUE(a.design == before);
    EXPECT_TRUE(a.form1.empty());
    EXPECT_EQ(a.frame1, QString());
}

// Each row is a control, whether the text is its tooltip (true) or caption (false), and the
// expected entry. Some rows expect "..." appended to the entry's text.
TEST(ApplyLanguageTexts, MainWindowCaptionsAndTooltips)
{
    const struct {
        const char *control;
        bool tip;
        const char *text;
    } rows[] = {
        {"fileopenit", false, "T37"},    {"newproject", false, "T180"},   {"Openit", false, "T181"},
        {"savefileit_0", false, "T182"}, {"savefileit_1", false, "T183"}, {"Compile95", false, "T185"},
        {"exitr", false, "T146"},        {"er", false, "T38"},            {"CopyOb", false, "T56..."},
        {"PasteOb", false, "T57..."},    {"DeleteTheObject", false, "T289"}, {"Titleheading", false, "T187"},
        {"SearchWindow", false, "T17"},  {"ctable", false, "T5"},         {"fuckey", false, "T189"},
        {"comlabs", false, "T188"},      {"NewReport", false, "T233"},    {"ReportDesigner_0", false, "T126"},
        {"construct", false, "T190"},    {"ClocMenu", false, "T191"},     {"HelpMenu", false, "T192"},
        {"YRecordID", false, "T242"},    {"exs2", false, "T196"},         {"exs3", false, "T197"},
        {"Documentbox", false, "T193"},  {"EditLines", false, "T216"},    {"Pagers", false, "T195"},
        {"ScaleItSizes", false, "T279"}, {"StGrid", false, "T280"},       {"q1", false, "T40"},
        {"q2", false, "T14"},            {"LangUagess", false, "T278"},   {"Tutorials", false, "T288"},
        {"q3", false, "T136"},           {"Image10", true, "T126"},       {"Image5", true, "T194"},
        {"LOckBttn_0", true, "T214..."},
    };
    Applied a;
    ASSERT_TRUE(a.Apply(LanguageOf(QStringLiteral("T"))));
    // The count check makes sure no control outside the table receives a text.
    EXPECT_EQ(a.form1.size(), std::size(rows));
    for (const auto &row : rows)
        EXPECT_EQ((a.form1[{QString::fromLatin1(row.control), row.tip}]), QString::fromLatin1(row.text)) << row.control;
}

TEST(ApplyLanguageTexts, CanvasMenusAndDialogs)
{
    Applied a;
    ASSERT_TRUE(a.Apply(LanguageOf(QStringLiteral("T"))));
    const MockMenus &m = a.design.Form.Menus;
    // Only finden entries 0, 3, 4 and 5 are checked; some captions again carry "...".
    const std::pair<const MenuItem *, const char *> rows[] = {
        {&m.Fmenu, "T37"},         {&m.Mlist, "T6"},           {&m.newin, "T59..."},      {&m.expot, "T18..."},
        {&m.importmenu, "T60"},    {&m.newview, "T61"},        {&m.Printingit, "T78..."}, {&m.Exitit, "T146"},
        {&m.ops, "T38"},           {&m.Cuting, "T127..."},     {&m.copying, "T56..."},    {&m.copyadress, "T128"},
        {&m.pasting, "T57..."},    {&m.ReplaceMenu, "T234"},   {&m.Erasefile, "T130"},    {&m.DeleteRecord, "T79"},
        {&m.Deletemarkrec, "T129"}, {&m.Finding, "T39"},       {&m.finden[0], "T132..."}, {&m.finden[3], "T133"},
        {&m.finden[4], "T134"},    {&m.finden[5], "T135"},     {&m.Statistics, "T235"},   {&m.helpit, "T40"},
        {&m.Cal, "T43"},           {&m.infoo, "T40"},          {&m.Aboutit, "T136"},
    };
    for (const auto &[item, text] : rows)
        EXPECT_EQ(item->Caption, QString::fromLatin1(text)) << text;
    // Beyond the menus, the first command button, the canvas frame, the Form8 menu titles and the
    // dialog texts held in DialogTexts are set.
    EXPECT_EQ(a.design.Command1[0].Caption, QStringLiteral("T129"));
    EXPECT_EQ(a.frame1, QStringLiteral("T125"));
    EXPECT_EQ(a.design.Form8.mtitle[0], QStringLiteral("T37"));
    EXPECT_EQ(a.design.Form8.mtitle[3], QStringLiteral("T40"));
    EXPECT_EQ(a.dialogs.Form8Command1, QStringLiteral("T6..."));
    EXPECT_EQ(a.dialogs.Form8Check4, QStringLiteral("T18"));
    EXPECT_EQ(a.dialogs.Form8Check15, QStringLiteral("T270"));
    EXPECT_EQ(a.dialogs.Form10Command1, QStringLiteral("T6"));
    EXPECT_EQ(a.dialogs.Form15Check4, QStringLiteral("T18"));
    EXPECT_EQ(a.dialogs.mailopenFrame2, QStringLiteral("T52"));
}

// File and Edit are given titles equal to what the language supplies (T37, T38), while the Search
// title is "Mine".
TEST(ApplyLanguageTexts, AMenuTitleThatDoesNotChangeLeavesTheCanvasMenu)
{
    Applied a;
    a.design.Form8.mtitle = {QStringLiteral("T37"), QStringLiteral("T38"), QStringLiteral("Mine"), QString(), QString()};
    ASSERT_TRUE(a.Apply(LanguageOf(QStringLiteral("T"))));
    const MockMenus &m = a.design.Form.Menus;
    EXPECT_EQ(m.Fmenu.Caption, QStringLiteral("T37"));
    // The Edit title already equals T38, so the canvas's Edit menu keeps the caption it had before
    // the apply. The Search title differed, and its menu took T39.
    EXPECT_EQ(m.ops.Caption, QStringLiteral("&T55"));
    EXPECT_EQ(m.Finding.Caption, QStringLiteral("T39"));
    EXPECT_EQ(m.helpit.Caption, QStringLiteral("T40"));

    // The Edit title changes: the canvas's Edit menu follows it.
    a.design.Form8.mtitle[1] = QStringLiteral("Other");
    ASSERT_TRUE(a.Apply(LanguageOf(QStringLiteral("T"))));
    EXPECT_EQ(m.ops.Caption, QStringLiteral("T38"));
}

// Captions 53 and 72–150 are preset to "design n". The apply must write captions 0–71 except 53
// and leave the preset ones alone.
TEST(ApplyLanguageTexts, TheApplicationsDefaultTexts)
{
    Applied a;
    AppSettings &s = a.design.Settings;
    s.AppCaptions[53] = QStringLiteral("design 53");
    for (int i = 72; i <= 150; ++i)
        s.AppCaptions[i] = QStringLiteral("design %1").arg(i);
    ASSERT_TRUE(a.Apply(LanguageOf(QStringLiteral("T"))));

    // Each run (first, last, from) maps entry i in first..last to "T(from + i - first)". For
    // example, message 5 falls in {1, 36, 81} and expects T85. Caption 20 falls in {18, 24, 150}
    // and expects T152. An entry in no run expects an empty string.
    auto source = [](std::initializer_list<std::tuple<int, int, int>> runs, int entry) {
        for (const auto &[first, last, from] : runs)
            if (entry >= first && entry <= last)
                return QStringLiteral("T%1").arg(from + entry - first);
        return QString();
    };
    for (int i = 0; i < 60; ++i)
        EXPECT_EQ(s.AppMessages[i],
                  source({{0, 0, 80}, {1, 36, 81}, {37, 37, 35}, {38, 41, 117}, {42, 42, 43}, {43, 58, 198},
                          {59, 59, 78}},
                         i))
            << "message " << i;
    for (int i = 0; i <= 71; ++i) {
        if (i == 53)
            continue;
        EXPECT_EQ(s.AppCaptions[i],
                  source({{0, 0, 137},   {1, 1, 4},     {2, 2, 132},   {3, 10, 139},  {11, 11, 51},
                          {12, 12, 9},   {13, 13, 147}, {14, 14, 52},  {15, 15, 148}, {16, 16, 4},
                          {17, 17, 46},  {18, 24, 150}, {25, 25, 146}, {26, 26, 157}, {27, 27, 158},
                          {28, 28, 163}, {29, 32, 159}, {33, 33, 164}, {34, 34, 165}, {35, 35, 6},
                          {36, 36, 166}, {37, 37, 167}, {38, 38, 18},  {39, 39, 168}, {40, 40, 60},
                          {41, 41, 59},  {42, 42, 171}, {43, 43, 172}, {44, 44, 136}, {45, 50, 174},
                          {51, 51, 271}, {52, 52, 272}, {54, 57, 281}, {58, 58, 299}, {59, 65, 292},
                          {66, 66, 63},  {67, 67, 215}, {68, 68, 274}, {69, 69, 276}, {70, 70, 170},
                          {71, 71, 173}},
                         i))
            << "caption " << i;
    }
    EXPECT_EQ(s.AppCaptions[53], QStringLiteral("design 53"));
    for (int i = 72; i <= 150; ++i)
        EXPECT_EQ(s.AppCaptions[i], QStringLiteral("design %1").arg(i));
    // The seven statistics texts come from entries 218 to 224 in order.
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(s.StatisticsTexts[i], QStringLiteral("T%1").arg(218 + i));
}
