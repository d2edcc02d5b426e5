// Check Boxes, buttons, menus, page tabs and captions on the started window.

#include "tests/engine/startup/StartupFixture.h"

#include "engine/recordpage/FullView.h"
#include "controls/WindowPictures.h"
#include "recordstore/AppTables.h"
#include "recordstore/RecordStore.h"

#include <QAction>
#include <QMenu>

using namespace startuptest;
using definition::AppDefinition;

namespace {

// Empty subclass that groups these tests under their own name while using StartupTest's start,
// messages and path helpers.
class ChecksButtonsMenus : public StartupTest {};

// Builds a button on the given page with the given icon number. Every other field is fixed, so the
// tests below differ only in page and icon.
definition::Button Button(int page, int icon = 0)
{
    definition::Button b;
    b.Page = qint16(page);
    b.Caption = QStringLiteral("Go");
    b.FontName = QStringLiteral("Arial");
    b.FontSize = 9;
    b.Left = 150;
    b.Top = 150;
    b.Width = 1200;
    b.Height = 450;
    b.ButtonIcon = qint16(icon);
    b.ToolTip = QStringLiteral("Runs it");
    b.ButtonScript = QStringLiteral("f1=1");
    return b;
}

} // namespace

// Two check boxes: a plain one with default 1 and a copy with appearance 4, default 2, placed on
// page 3. The test expects each default to be shown at start without counting as a user edit.
TEST_F(ChecksButtonsMenus, CheckBoxesTakeTheirDefaultWithoutCountingAsAClick)
{
    AppDefinition d = samples::MinimalDefinition();
    definition::CheckBox tick;
    tick.Appearance = 0;
    tick.CheckDefault = 1;
    tick.Left = 300;
    tick.Top = 300;
    tick.HelpText = QStringLiteral("Tick it");
    // Copying tick keeps its place and help text, so only appearance, default and page differ.
    definition::CheckBox options = tick;
    options.Appearance = 4;
    options.CheckDefault = 2;
    options.Page = 3;
    d.CheckBoxes = {tick, options};
    auto e = start(d);
    ASSERT_TRUE(e);
    engine::Form2 &w = e->window();
    EXPECT_EQ(w.CheckBox[0]->Value(), 1);
    // Appearance 4 gives the second box three circles, which is why a default of 2 is a valid
    // value for it.
    EXPECT_EQ(w.CheckBox[1]->CircleCount(), 3);
    EXPECT_EQ(w.CheckBox[1]->Value(), 2);
    // Index 1 of CheckDefault holds the second box's default, so the table counts from zero like
    // CheckBox.
    EXPECT_EQ(e->tables().CheckDefault[1], 2);
    EXPECT_EQ(w.CheckBox[0]->Tip(), "Tick it");
    EXPECT_EQ(e->pageState().ValueLoadGuard, 0);
    // The box on page 3 raises LastPage to 3, whereas buttons never do.
    EXPECT_EQ(e->formState().LastPage, 3);
    EXPECT_EQ(e->store().state().RecordDirty, 0) << "setting the defaults is no edit";
}

// The minimal definition has no check boxes: CheckCount stays -1 and the template box CheckBox[0]
// stays hidden.
TEST_F(ChecksButtonsMenus, NoCheckBoxesLeavesTheirTablesAlone)
{
    AppDefinition d = samples::MinimalDefinition();
    auto e = start(d);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->tables().CheckCount, -1);
    EXPECT_TRUE(e->window().CheckBox[0]->isHidden());
}

// Three buttons: one on page 0, one on page 2, and one on page -1, which stays shown on every page
// this test visits.
TEST_F(ChecksButtonsMenus, ButtonsShowTheirIconsAndPages)
{
    AppDefinition d = samples::MinimalDefinition();
    d.Header.LanguageCode = 1;
    d.Buttons = {Button(0, 7), Button(2, 14), Button(-1, 0)};
    auto e = start(d);
    ASSERT_TRUE(e);
    engine::Form2 &w = e->window();
    EXPECT_EQ(w.Command1[0]->Picture(), controls::pictures::NewRecordImage());
    // The pressed picture is the same image as the normal one.
    EXPECT_EQ(w.Command1[0]->DownPicture(), w.Command1[0]->Picture());
    EXPECT_EQ(w.Command1[1]->Picture(), controls::pictures::IconSetImage(0));
    EXPECT_TRUE(w.Command1[2]->Picture().isNull());
    EXPECT_EQ(w.Command1[0]->toolTip(), "Runs it");
    EXPECT_EQ(e->tables().ButtonScript[1], "f1=1");
    EXPECT_FALSE(w.Command1[0]->isHidden());
    EXPECT_TRUE(w.Command1[1]->isHidden());
    EXPECT_FALSE(w.Command1[2]->isHidden());
    EXPECT_EQ(e->formState().LastPage, 0) << "buttons never raise the last page";

    // Switching to page 2 hides the page-0 button, shows the page-2 button and leaves the page -1
    // button shown.
    w.PGE_Click(2);
    EXPECT_TRUE(w.Command1[0]->isHidden());
    EXPECT_FALSE(w.Command1[1]->isHidden());
    EXPECT_FALSE(w.Command1[2]->isHidden());
}

// With no buttons, ButtonCount stays -1 and the template Command1[0] is hidden.
TEST_F(ChecksButtonsMenus, NoButtonsHideTheTemplateButton)
{
    AppDefinition d = samples::MinimalDefinition();
    auto e = start(d);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->tables().ButtonCount, -1);
    EXPECT_TRUE(e->window().Command1[0]->isHidden());
}

// Icon 82 is past the icon set, so start fails; the first message is the application's message 21
// with "9" appended.
TEST_F(ChecksButtonsMenus, AnIconPastTheSetEndsStartUp)
{
    AppDefinition d = samples::MinimalDefinition();
    d.Buttons = {Button(0, 82)};
    EXPECT_FALSE(start(d));
    EXPECT_EQ(messages.texts().value(0), d.AppMessages[21] + QStringLiteral("9"));
}

// Tabs are hidden while only page 0 is used. Once a label sits on page 2, tabs 0 to 2 show and
// PageSelection marks those three pages.
TEST_F(ChecksButtonsMenus, PageTabsFollowTheHighestPageInUse)
{
    AppDefinition d = samples::MinimalDefinition();
    auto onePage = start(d);
    ASSERT_TRUE(onePage);
    for (auto *tab : onePage->window().Pge)
        EXPECT_TRUE(tab->isHidden());
    EXPECT_EQ(onePage->formState().PageSelection, (std::array<int, 6>{1, 0, 0, 0, 0, 0}));

    // A copy of label 1 moved to page 2 makes 2 the highest page in use.
    definition::Label l = d.Labels[1];
    l.Page = 2;
    d.Labels.push_back(l);
    d.Menus.PageTabs[1] = QStringLiteral("Second");
    // Started under a second program name, in the same test folder.
    auto threePages = start(d, {}, QStringLiteral("Three.exe"));
    ASSERT_TRUE(threePages);
    engine::Form2 &w = threePages->window();
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(w.Pge[size_t(i)]->isHidden(), i > 2) << i;
    EXPECT_EQ(w.Pge[1]->Caption(), "Second");
    EXPECT_TRUE(w.Pge[0]->FontBold()) << "page 0 is shown";
    EXPECT_EQ(threePages->formState().PageSelection, (std::array<int, 6>{1, 1, 1, 0, 0, 0}));
}

// Clearing captions hides their commands: uuiu and bl2 go with them, and clearing both finden2 and
// finden3 hides finden[1]. The toolbar tooltip drops the "&" of "&Open...", ExitPic loses its text
// and PrintPicture keeps Printingit.
TEST_F(ChecksButtonsMenus, EmptyCaptionsHideCommandsAndMenus)
{
    AppDefinition d = samples::MinimalDefinition();
    definition::MenuCaptions &m = d.Menus.Menus;
    m.Exitit.clear();
    m.newrecit.clear();
    m.Fmenu.clear();
    m.Mlist = QStringLiteral("&Open...");
    m.finden2.clear();
    m.finden3.clear();
    m.OldNew.clear();
    auto e = start(d);
    ASSERT_TRUE(e);
    engine::Form2 &w = e->window();
    EXPECT_FALSE(w.Exitit->isVisible());
    EXPECT_FALSE(w.uuiu->isVisible());
    EXPECT_FALSE(w.newrecit->isVisible());
    EXPECT_FALSE(w.bl2->isVisible());
    EXPECT_FALSE(w.Fmenu->menuAction()->isVisible());
    EXPECT_EQ(w.Image[1]->toolTip(), "Open...") << "the toolbar keeps its tooltip";
    EXPECT_FALSE(w.finden[1]->isVisible()) << "no sort command left";
    EXPECT_EQ(w.fullView()->ExitPic->text(), QString());
    EXPECT_EQ(w.fullView()->PrintPicture->text(), m.Printingit);
}

// With all six edit captions cleared, the ops menu and BankMenuSapacer are hidden. Restoring only
// cpy brings the menu back while cuting stays hidden.
TEST_F(ChecksButtonsMenus, AnEditMenuWithNothingLeftIsHiddenWhole)
{
    AppDefinition d = samples::MinimalDefinition();
    definition::MenuCaptions &m = d.Menus.Menus;
    for (QString *caption : {&m.cpy, &m.pasting, &m.copyadress, &m.Erasefile, &m.newrecit, &m.cuting})
        caption->clear();
    auto e = start(d);
    ASSERT_TRUE(e);
    EXPECT_FALSE(e->window().ops->menuAction()->isVisible());
    EXPECT_FALSE(e->window().BankMenuSapacer->isVisible());

    m.cpy = QStringLiteral("&Copy");
    auto some = start(d, {}, QStringLiteral("Some.exe"));
    ASSERT_TRUE(some);
    EXPECT_TRUE(some->window().ops->menuAction()->isVisible());
    EXPECT_FALSE(some->window().cuting->isVisible());
}

// Optional program 3 is enabled with caption and command; Opt[2], left unset, stays hidden. The
// help file exists on disk, so infoo shows, and AppCaptions[80] reaches the form state.
TEST_F(ChecksButtonsMenus, HelpMenuCommandsAndCaptions)
{
    AppDefinition d = samples::MinimalDefinition();
    d.Menus.OptionalPrograms[3] = {true, QStringLiteral("Tool"), QStringLiteral("tool.exe -x")};
    d.Menus.HelpFileName = QStringLiteral("App.chm");
    d.Menus.AppCaptions[80] = QStringLiteral("Last caption");
    // The help file must exist in the test folder for infoo to show.
    testsupport::WriteAll(path(QStringLiteral("App.chm")), "help");
    auto e = start(d);
    ASSERT_TRUE(e);
    engine::Form2 &w = e->window();
    EXPECT_TRUE(w.Opt[3]->isVisible());
    EXPECT_FALSE(w.Opt[2]->isVisible());
    EXPECT_EQ(w.Opt[3]->text(), "Tool");
    EXPECT_EQ(e->formState().OptionalPrograms[3], "tool.exe -x");
    EXPECT_TRUE(w.infoo->isVisible()) << "the help file is there";
    EXPECT_EQ(e->formState().AppCaptions[80], "Last caption");

    // Clearing helpit hides the Help menu, so Opt[3] is hidden even though its command is still
    // stored; Missing.chm does not exist, so infoo is hidden.
    d.Menus.Menus.helpit.clear();
    d.Menus.HelpFileName = QStringLiteral("Missing.chm");
    auto hidden = start(d, {}, QStringLiteral("Hidden.exe"));
    ASSERT_TRUE(hidden);
    EXPECT_FALSE(hidden->window().Opt[3]->isVisible()) << "flags are ignored while the Help menu is hidden";
    EXPECT_EQ(hidden->formState().OptionalPrograms[3], "tool.exe -x");
    EXPECT_FALSE(hidden->window().infoo->isVisible());
}
