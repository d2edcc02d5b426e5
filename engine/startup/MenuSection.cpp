// The window size, the About texts, the menus' captions, the page tabs,
// the Help-menu commands and the captions. A command whose caption is empty
// is hidden; a menu whose own caption is empty is hidden whole.

#include "engine/startup/Sections.h"
#include "engine/startup/WindowFrame.h"

#include "engine/recordpage/FullView.h"
#include "platform/Settings.h"
#include "platform/Units.h"
#include "platform/WinInput.h"

#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

namespace engine::sections {

namespace {

using platform::WithoutAmpersands;

// The caption of a command; an empty one hides it.
void SetCommand(QAction *command, const QString &caption)
{
    // The text is set even when empty. An empty caption only ever hides, and a non-empty one never
    // shows, so a command hidden elsewhere stays hidden.
    command->setText(caption);
    if (caption.isEmpty())
        command->setVisible(false);
}

void SetMenu(QMenu *menu, const QString &caption)
{
    // A menu is hidden through its action in the menu bar; the visibility of its commands is left
    // as it was.
    menu->setTitle(caption);
    if (caption.isEmpty())
        menu->menuAction()->setVisible(false);
}

void ShowPageTabs(BuildContext &c)
{
    c.form.Shape1->raise();
    // Entry 0 is always marked selectable, but tab 0 is shown only when LastPage is at least 1.
    // For example, LastPage 2 shows tabs 0 to 2 and marks entries 0 to 2; LastPage 0 shows no tab.
    c.F.PageSelection[0] = 1;
    for (int page = 1; page <= 4; ++page) {
        if (c.F.LastPage < page)
            break;
        if (page == 1)
            c.form.Pge[0]->show();
        c.form.Pge[size_t(page)]->show();
        c.F.PageSelection[size_t(page)] = 1;
    }
}

void ApplyWindowSize(BuildContext &c, const definition::MenusAndCaptions &m)
{
    // Outer twips; the window's frame and caption are the system's.
    const int width = platform::TwipsToPixelsRounded(m.WindowWidth * c.F.DpiScale) - 8;
    const int height = platform::TwipsToPixelsRounded(m.WindowHeight * c.F.DpiScale) - 31;
    if (width > 0 && height > 0)
        c.form.resize(width, height);
    OpenShowingPage(c.form);
}

void ApplyFileCommands(BuildContext &c, const definition::MenuCaptions &m)
{
    Form2 &f = c.form;
    SetCommand(f.Mlist, m.Mlist);
    // Tool tips take the caption without its ampersands, so access-key marks do not show.
    f.Image[1]->setToolTip(WithoutAmpersands(m.Mlist));
    SetCommand(f.newin, m.newin);
    SetCommand(f.Printingit, m.Printingit);
    f.fullView()->PrintPicture->setText(m.Printingit);
    f.Image[2]->setToolTip(WithoutAmpersands(m.Printingit));
    SetCommand(f.Exitit, m.Exitit);
    if (m.Exitit.isEmpty())
        f.uuiu->setVisible(false);
    f.fullView()->ExitPic->setText(m.Exitit);
}

void ApplyEditAndSearchCommands(BuildContext &c, const definition::MenuCaptions &m)
{
    Form2 &f = c.form;
    SetCommand(f.copyadress, m.copyadress);
    SetCommand(f.Erasefile, m.Erasefile);
    SetCommand(f.newrecit, m.newrecit);
    if (m.newrecit.isEmpty())
        f.bl2->setVisible(false);
    f.newbut->setToolTip(WithoutAmpersands(m.newrecit));
    SetCommand(f.finden[0], m.finden0);
    // finden[1] copies finden[0]'s visibility after SetCommand, so an empty finden0 hides both.
    // ApplyMenuCaptions may hide finden[1] later.
    f.finden[1]->setVisible(f.finden[0]->isVisible());
    f.Image[3]->setToolTip(WithoutAmpersands(m.finden0));
    SetCommand(f.finden[2], m.finden2);
}

void ApplyHelpCommands(BuildContext &c, const definition::MenuCaptions &m)
{
    Form2 &f = c.form;
    SetCommand(f.Cal, m.Cal);
    f.Image[4]->setToolTip(WithoutAmpersands(m.Cal));
    SetCommand(f.infoo, m.infoo);
    // ReadMenus has already shown infoo only when the help file exists, so by this point infoo is
    // hidden for a missing file or an empty caption. Only then does dummyblank follow Cal.
    if (!f.infoo->isVisible())
        f.dummyblank->setVisible(f.Cal->isVisible());
    SetCommand(f.Aboutit, m.Aboutit);
}

void ApplyMenuCaptions(BuildContext &c, const definition::MenuCaptions &m)
{
    Form2 &f = c.form;
    SetMenu(f.Fmenu, m.Fmenu);
    SetMenu(f.ops, m.ops);
    SetMenu(f.Findings, m.Findings);
    if (m.Findings.isEmpty())
        c.F.SearchMenuHidden = 1;
    SetMenu(f.helpit, m.helpit);
    SetCommand(f.Exporting, m.Exporting);
    SetCommand(f.cpy, m.cpy);
    SetCommand(f.pasting, m.pasting);
    f.cuting->setText(m.cuting);
    // An empty cut caption hides the whole ops menu when none of its other five commands is left
    // visible, and otherwise hides only cuting. This depends on ApplyEditAndSearchCommands having
    // run first.
    if (m.cuting.isEmpty()) {
        const bool nothingLeft = !f.cpy->isVisible() && !f.pasting->isVisible() && !f.copyadress->isVisible() &&
                                 !f.Erasefile->isVisible() && !f.newrecit->isVisible();
        if (nothingLeft)
            f.ops->menuAction()->setVisible(false);
        else
            f.cuting->setVisible(false);
    }
    SetCommand(f.finden[3], m.finden3);
    SetCommand(f.OldNew, m.OldNew);
    // finden[1] is hidden when all three commands after it are hidden.
    if (!f.finden[2]->isVisible() && !f.finden[3]->isVisible() && !f.OldNew->isVisible())
        f.finden[1]->setVisible(false);
    SetCommand(f.importtxt, m.importtxt);
}

void ApplyPageTabs(BuildContext &c, const definition::MenusAndCaptions &m)
{
    for (int i = 0; i < 5; ++i) {
        controls::TabButton *tab = c.form.Pge[size_t(i)];
        // Only the tab's y is scaled by DpiScale; its x stays as designed.
        tab->move(tab->x(), int(tab->y() * c.F.DpiScale));
        tab->setFontName(c.F.UiFontName, &c.fonts);
        tab->setFontChar(qint16(c.F.UiCharset));
        tab->setCaption(m.PageTabs[size_t(i)]);
    }
}

void ApplyHelpMenuPrograms(BuildContext &c, const definition::MenusAndCaptions &m)
{
    // When the Help menu is hidden, the program commands keep their visibility. Their captions and
    // command lines are stored in either case.
    const bool helpShown = c.form.helpit->menuAction()->isVisible();
    for (int i = 0; i < 10; ++i) {
        const definition::OptionalProgram &program = m.OptionalPrograms[size_t(i)];
        QAction *command = c.form.Opt[size_t(i)];
        if (helpShown)
            command->setVisible(program.Visible);
        command->setText(program.Caption);
        c.F.OptionalPrograms[size_t(i)] = program.CommandLine;
    }
}

} // namespace

void ReadMenus(BuildContext &c)
{
    const definition::MenusAndCaptions &m = c.def.Menus;
    Form2 &f = c.form;
    // ShowPageTabs reads LastPage, so it relies on the object sections read before ReadMenus
    // having raised it.
    ShowPageTabs(c);
    c.F.DateObjectStyle = m.DateObjectStyle;
    ApplyWindowSize(c, m);
    c.F.AboutText = m.AboutText;
    // Cal is set from CalculatorOn here; ApplyHelpCommands can still hide it for an empty caption.
    f.Cal->setVisible(m.CalculatorOn);
    f.Image[4]->setVisible(m.CalculatorOn);
    const QString helpFile = c.T.AppFolder + platform::SafeFileName(m.HelpFileName);
    // The help file must be named and exist as a file in the application folder; otherwise
    // HelpFile is left untouched and infoo is not shown here.
    if (!m.HelpFileName.isEmpty() && QFileInfo(helpFile).isFile()) {
        c.F.HelpFile = helpFile;
        f.infoo->setVisible(true);
    }
    ApplyFileCommands(c, m.Menus);
    ApplyEditAndSearchCommands(c, m.Menus);
    ApplyHelpCommands(c, m.Menus);
    ApplyMenuCaptions(c, m.Menus);
    c.T.DateStampStyle = m.DateStampStyle;
    c.F.LinkText = m.LinkText;
    SetCommand(f.ReplaceMenu, m.ReplaceMenu);
    ApplyPageTabs(c, m);
    ApplyHelpMenuPrograms(c, m);
    c.F.BackgroundMode = m.BackgroundMode;
    // Exporting is hidden when ExportOn is 0, even with a caption.
    if (m.ExportOn == 0)
        f.Exporting->setVisible(false);
    c.F.AppCaptions = m.AppCaptions;
}

} // namespace engine::sections
