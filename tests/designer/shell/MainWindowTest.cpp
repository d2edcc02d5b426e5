/*
 * Tests the designer's main window (Form1) and the language chooser (Form18) through a small
 * harness that builds a Form1 over a ShellContext whose end and save callbacks only record their
 * calls. Each test sets design fields, folders, locale or scripted message answers, then calls the
 * window's entry points such as Form_Activate, ProgressBar or a menu action. It then compares
 * widget geometry, visibility, captions and the recorded effects. Most pixel expectations are
 * twips divided by 15, and texts are the fixture language's prefix followed by the text number, as
 * in T12.
 */
#include "ShellFixtures.h"

#include "designer/canvas/Form2.h"
#include "designer/shell/Form1.h"
#include "designer/shell/Form18.h"
#include "platform/MsgBox.h"
#include "platform/Shell.h"
#include "platform/Units.h"

#include "tests/support/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace designer;
using namespace designer::shell;

namespace {

// Harness owning the context and the window built over it; the context is a member, so it outlives
// nothing the window needs during a test.
struct MainWindow {
    ShellContext context;
    std::unique_ptr<Form1> form1;
    // Stays -1 until EndProgram is called, so a test can tell "never ended" from an end with
    // status 0.
    int ended = -1;
    int saves = 0;
    // Return value of the SaveProject callback, letting a test make a save fail as if the author
    // cancelled it.
    bool saveSucceeds = true;

    MainWindow()
    {
        context.language = shelltest::LanguageOf(QStringLiteral("T"));
        // Both callbacks are set before Form1 is built from the context, so the window sees them
        // from its first use.
        context.EndProgram = [this](int status) { ended = status; };
        context.SaveProject = [this] {
            ++saves;
            return saveSucceeds;
        };
        form1 = std::make_unique<Form1>(context);
    }
    // Looks a child control up by its object name in the window.
    QWidget *Control(const char *name) const { return form1->Control(QString::fromLatin1(name)); }
};

} // namespace

TEST(ToolbarBands, ThreeBandsRoundedHalvesToEven)
{
    // Each band darkens by half a colour level per row: row 1 is 212 - 0.5 = 211.5, rounded half
    // to even back to 212, row 2 gives 211, and row 30 is 15 below the base at 197.
    const QImage bands = ToolbarBands(20, 100, QColor(212, 208, 200));
    auto at = [&](int y) { return QColor(bands.pixel(5, y)); };
    EXPECT_EQ(at(0), QColor(212, 208, 200));
    EXPECT_EQ(at(1), QColor(212, 208, 200)); // 211.5, 207.5, 199.5 to even
    EXPECT_EQ(at(2), QColor(211, 207, 199));
    EXPECT_EQ(at(30), QColor(197, 193, 185));
    EXPECT_EQ(at(33), QColor(212, 208, 200));
    EXPECT_EQ(at(61), QColor(212, 208, 200));
    EXPECT_EQ(at(62), QColor(211, 207, 199));
    EXPECT_EQ(at(90), QColor(197, 193, 185));
    EXPECT_EQ(at(91), QColor(212, 208, 200));
    // The bands run across the whole width; a dark colour never goes below 0.
    EXPECT_EQ(QColor(bands.pixel(19, 30)), at(30));
    // A base of 5 would reach 5 - 15 = -10 at row 30; the value is clamped at 0.
    EXPECT_EQ(QColor(ToolbarBands(4, 40, QColor(5, 5, 5)).pixel(0, 30)), QColor(0, 0, 0));
}

TEST(MainWindowLayout, KeepsItsPixelLayoutAtAnyResolution)
{
    // At 120 logical DPI the scale is 96 / 120 = 0.8, so a twip-based size would shrink, yet the
    // checks below expect the same pixel positions.
    platform::SetLogicalDpiForTesting(120);
    {
        MainWindow w;
        w.form1->LayoutForScreen(platform::DpiScale());
        EXPECT_DOUBLE_EQ(platform::DpiScale(), 0.8);
        EXPECT_EQ(w.Control("Lbx_0")->x(), 3);                      // 45 twips
        // Fonts do scale: 9 points times 0.8 is 7.2.
        EXPECT_DOUBLE_EQ(w.Control("FDLabel")->font().pointSizeF(), 7.2); // 9 points
        EXPECT_EQ(w.Control("Shape2")->geometry(), QRect(5, 37, 165, 21));
        // 12345 / 12 = 1028.75, rounded to 1029; at scale 1 the same width is 12345 / 15 = 823.
        EXPECT_EQ(w.form1->width(), 1029); // 12345 twips at 12 twips a pixel
    }
    platform::SetLogicalDpiForTesting(0);
    MainWindow w;
    w.form1->LayoutForScreen(1);
    EXPECT_EQ(w.Control("Lbx_0")->x(), 3);
    EXPECT_DOUBLE_EQ(w.Control("FDLabel")->font().pointSizeF(), 9);
    EXPECT_EQ(w.form1->width(), 823);
    EXPECT_FALSE(w.form1->windowFlags() & Qt::WindowMaximizeButtonHint);
    // The style buttons and the name row's boxes show their whole captions,
    // side by side.
    const char *captioned[] = {"Check1", "Check2", "Check3", "Option1_0", "Option1_1",
                               "Option1_2", "LockEnabled", "NOsearch", "NoChart"};
    // Right edge of the previous control in the current row; each control must start right of it.
    int right = 0;
    for (const char *name : captioned) {
        const QWidget *control = w.Control(name);
        EXPECT_LE(control->sizeHint().width(), control->width()) << name;
        if (qstrcmp(name, "LockEnabled") == 0)
            right = 0; // the name row
        EXPECT_GT(control->x(), right) << name;
        right = control->geometry().right();
    }
    // Only the name row's last right edge is left here, and it must end before the LeftP column
    // starts.
    EXPECT_LT(right, w.Control("LeftP")->x()) << "the name row ends left of the position boxes' column";
}

TEST(MainWindowLayout, TwoRowsAtStartThreeForTheBoxes)
{
    MainWindow w;
    w.form1->ComputeHeights();
    // Height of the window frame outside the client area plus the menu bar's preferred height.
    const int frame = w.form1->frameGeometry().height() - w.form1->geometry().height() +
                      w.form1->menuBar()->sizeHint().height();
    const int check3Bottom = w.Control("Check3")->geometry().bottom() + 1;
    const int lockBottom = w.Control("LockEnabled")->geometry().bottom() + 1;
    // (510 + 360) / 15 = 58 pixels; the lock row gives (945 + 330) / 15 = 85.
    EXPECT_EQ(check3Bottom, 58); // 510 + 360 twips
    EXPECT_EQ(lockBottom, 85);   // 945 + 330 twips
    // The short height adds 30 twips, two pixels, below the first two rows, which the window's own
    // height check below also shows.
    EXPECT_EQ(w.context.MainWindowShortHeight, (check3Bottom + frame) * 15 + 30);
    EXPECT_EQ(w.context.MainWindowFullHeight, (lockBottom + frame) * 15);
    EXPECT_EQ(w.form1->height(), check3Bottom + 2 + w.form1->menuBar()->sizeHint().height());
    // Setting the full height in twips shows the third row, ending at the lock row's bottom with
    // no extra margin.
    w.form1->SetHeightTwips(w.context.MainWindowFullHeight);
    EXPECT_EQ(w.form1->height(), lockBottom + w.form1->menuBar()->sizeHint().height());
}

TEST(MainWindowLayout, FontSizesWholeInPixels)
{
    MainWindow w;
    // At 96 DPI a point is 4/3 pixel, so 9, 12, 15, 18 and 72 points come to 12, 16, 20, 24 and 96
    // whole pixels.
    w.form1->FillFontSizes(96);
    auto *sizes = static_cast<QComboBox *>(w.Control("FontSizing"));
    QStringList listed;
    for (int i = 0; i < sizes->count(); ++i)
        listed << sizes->itemText(i);
    EXPECT_EQ(listed.mid(0, 5), (QStringList{"8", "9", "12", "15", "18"}));
    EXPECT_EQ(listed.back(), QStringLiteral("72"));
    EXPECT_EQ(listed.size(), 1 + 22);
}

TEST(MainWindowActivation, TemplateMenusFollowTheTemplates)
{
    MainWindow w;
    Design &d = w.context.design;
    // An extension and template text in slot 0 make template 0 a usable entry.
    d.Form8.PlateExt[0] = QStringLiteral("xml");
    d.Settings.FilePlateText[0] = QStringLiteral("<x/>");
    w.form1->Form_Activate();
    // The entry's caption is text 6, the extension, then text 37.
    EXPECT_EQ(w.form1->TestTemplate(0)->text(), QStringLiteral("T6 xml T37"));
    EXPECT_TRUE(w.form1->ScripTesting()->isVisible());
    EXPECT_TRUE(d.Form.Menus.ViewDoc.Visible);
    EXPECT_EQ(d.Form.Menus.ViewDocName[0].Caption, QStringLiteral("T6 xml T37"));
    // Slots without a template stay hidden both in the window's menu and in the design's own menu
    // records.
    for (int t = 1; t < 10; ++t) {
        EXPECT_FALSE(w.form1->TestTemplate(t)->isVisible()) << t;
        EXPECT_FALSE(d.Form.Menus.ViewDocName[size_t(t)].Visible) << t;
    }
}

TEST(MainWindowActivation, EntriesBeforeTheFirstTemplateWaitForTheNextActivation)
{
    MainWindow w;
    Design &d = w.context.design;
    // Only slot 3 has a template; its caption in the design must survive activation.
    d.Form8.PlateExt[3] = QStringLiteral("csv");
    d.Settings.FilePlateText[3] = QStringLiteral("a;b");
    d.Form.Menus.ViewDocName[3].Caption = QStringLiteral("From the design");
    ASSERT_FALSE(w.form1->ScripTesting()->isVisible());
    ASSERT_FALSE(d.Form.Menus.ViewDoc.Visible);
    w.form1->Form_Activate();
    const struct {
        int t;
        bool visible;
    } expected[] = {{0, true}, {1, true}, {2, true}, {3, true}, {4, false}, {9, false}};
    for (const auto &e : expected)
        EXPECT_EQ(w.form1->TestTemplate(e.t)->isVisible(), e.visible) << e.t;
    EXPECT_TRUE(d.Form.Menus.ViewDocName[0].Visible);
    // Slot 0 is shown with an empty caption while slot 3 keeps the design's caption.
    EXPECT_EQ(d.Form.Menus.ViewDocName[0].Caption, QString());
    EXPECT_EQ(d.Form.Menus.ViewDocName[3].Caption, QStringLiteral("From the design"));
    EXPECT_FALSE(d.Form.Menus.ViewDocName[4].Visible);

    // A second activation hides the entries before slot 3 that have no template and keeps slot 3
    // shown.
    w.form1->Form_Activate();
    EXPECT_FALSE(w.form1->TestTemplate(0)->isVisible());
    EXPECT_FALSE(d.Form.Menus.ViewDocName[0].Visible);
    EXPECT_TRUE(w.form1->TestTemplate(3)->isVisible());
}

TEST(MainWindowActivation, TooltipsCaptionsAndDecimalSeparator)
{
    MainWindow w;
    {
        // Each LocaleScope sets the locale for its block; activation reads the separator from the
        // current locale.
        testsupport::LocaleScope german(testsupport::German());
        w.form1->Form_Activate();
        EXPECT_EQ(w.form1->DecimalSeparator, QStringLiteral(","));
    }
    {
        testsupport::LocaleScope english(testsupport::English());
        w.form1->Form_Activate();
        EXPECT_EQ(w.form1->DecimalSeparator, QStringLiteral("."));
    }
    EXPECT_EQ(w.Control("text3")->toolTip(), QStringLiteral("T12"));
    EXPECT_EQ(w.Control("FontSizing")->toolTip(), QStringLiteral("T22"));
    EXPECT_EQ(w.Control("Printon")->toolTip(), QStringLiteral("T13"));
    EXPECT_EQ(w.Control("LeftP")->toolTip(), QStringLiteral("T2"));
    // FontSizing and HeightP share text 22 as their tooltip.
    EXPECT_EQ(w.Control("HeightP")->toolTip(), QStringLiteral("T22"));
    EXPECT_EQ(w.form1->Text(QStringLiteral("SelAll")), QStringLiteral("T291"));
    EXPECT_EQ(w.form1->Text(QStringLiteral("MtP")), QStringLiteral("T292"));
}

TEST(ProgressStrip, RunsThenHidesAndLeavesTheStyleControlsHidden)
{
    MainWindow w;
    // Shown so isVisible can be true: Qt reports a child visible only when its window is too.
    w.form1->show();
    w.form1->ProgressBar(QStringLiteral("Loading..."));
    EXPECT_TRUE(w.Control("Shape1")->isVisible());
    EXPECT_TRUE(w.Control("Shape2")->isVisible());
    // The bar starts 10 pixels wide and grows by 10 on each ProgressAdvance.
    EXPECT_EQ(w.Control("Shape1")->width(), 10);
    EXPECT_EQ(w.Control("Shape1")->geometry().topLeft(), QPoint(7, 39));
    EXPECT_EQ(static_cast<QLabel *>(w.Control("Label1"))->text(), QStringLiteral("Loading..."));
    // The inverted caption lies inside the bar, which clips it.
    EXPECT_EQ(w.Control("Label2")->parentWidget(), w.Control("Shape1"));
    // While the strip runs the wait cursor is set and commands such as Openit and exitr are
    // disabled.
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    EXPECT_FALSE(w.form1->Action(QStringLiteral("Openit"))->isEnabled());
    EXPECT_FALSE(w.form1->Action(QStringLiteral("exitr"))->isEnabled());
    w.form1->ProgressAdvance();
    EXPECT_EQ(w.Control("Shape1")->width(), 20);
    // A new start while it runs starts again at 10.
    w.form1->ProgressBar(QStringLiteral("Saving..."));
    EXPECT_EQ(w.Control("Shape1")->width(), 10);

    // An empty text ends the run: the cursor override is gone and the strip and style controls are
    // hidden, while Printon stays shown.
    w.form1->ProgressBar(QString());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    for (const char *name : {"Shape1", "Shape2", "Label1", "Label2", "text3", "FontSizing", "Check1", "Check2",
                             "Check3", "Option1_0", "Option1_1", "Option1_2"})
        EXPECT_FALSE(w.Control(name)->isVisible()) << name;
    EXPECT_TRUE(w.Control("Printon")->isVisible());
    EXPECT_TRUE(w.form1->Action(QStringLiteral("Openit"))->isEnabled());
    // An end while idle only hides again.
    w.form1->ProgressBar(QString());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(MainWindowCommands, WindowsOpenWithoutBlocking)
{
    MainWindow w;
    QWidget labels, colours, lines;
    // The context maps window names to widgets; each command shows its widget without making it
    // modal.
    w.context.windows[QStringLiteral("Form20")] = &labels;
    w.context.windows[QStringLiteral("Config")] = &colours;
    w.context.windows[QStringLiteral("Form14")] = &lines;
    w.form1->Action(QStringLiteral("comlabs"))->trigger();
    w.form1->Action(QStringLiteral("ctable"))->trigger();
    w.form1->Action(QStringLiteral("EditLines"))->trigger();
    for (QWidget *window : {&labels, &colours, &lines}) {
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->windowModality(), Qt::NonModal);
    }
}

TEST(MainWindowCommands, ExitAsksOnlyForAChangedDesign)
{
    // Each row gives the modified flag, the scripted answer (0 queues none), whether the save
    // succeeds, and the expected question count, save count and whether the program ends.
    const struct {
        const char *what;
        bool modified;
        int answer;
        bool saveSucceeds;
        int questions;
        int saves;
        bool ends;
    } cases[] = {
        {"unchanged", false, 0, true, 0, 0, true},
        {"changed, No", true, platform::vbNo, true, 1, 0, true},
        {"changed, Yes, saved", true, platform::vbYes, true, 1, 1, true},
        {"changed, Yes, save cancelled", true, platform::vbYes, false, 1, 1, false},
        {"changed, Cancel", true, platform::vbCancel, true, 1, 0, false},
    };
    for (const auto &c : cases) {
        // A fresh harness per case, so ended and saves start at -1 and 0.
        MainWindow w;
        w.context.state.DesignModified = c.modified;
        w.saveSucceeds = c.saveSucceeds;
        platform::ScriptedMessages messages;
        if (c.answer)
            messages.answers.enqueue(c.answer);
        QAction *exit = w.form1->Action(QStringLiteral("exitr"));
        EXPECT_EQ(exit->shortcut(), QKeySequence(QStringLiteral("Ctrl+Q"))) << c.what;
        exit->trigger();
        ASSERT_EQ(messages.shown.size(), c.questions) << c.what;
        if (c.questions) {
            EXPECT_EQ(messages.shown[0].text, QStringLiteral("T65"));
            EXPECT_EQ(messages.shown[0].style, platform::vbYesNoCancel | platform::vbQuestion);
        }
        EXPECT_EQ(w.saves, c.saves) << c.what;
        // Ending is detected as EndProgram called with 0; a failed save after Yes, and Cancel,
        // both leave the program running.
        EXPECT_EQ(w.ended == 0, c.ends) << c.what;
    }
}

// Closing the main window asks as Exit does; Cancel keeps the designer
// and the changed design.
TEST(MainWindowCommands, CloseWithCancelKeepsTheDesigner)
{
    MainWindow w;
    w.context.state.DesignModified = true;
    platform::ScriptedMessages messages;
    messages.answers.enqueue(platform::vbCancel);
    w.form1->show();
    // close() returns false when the author cancels, leaving the window open and the design still
    // marked changed.
    EXPECT_FALSE(w.form1->close());
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("T65")});
    EXPECT_EQ(w.ended, -1);
    EXPECT_TRUE(w.context.state.DesignModified);
    // The next close consumes this queued No, closes and ends the program with 0.
    messages.answers.enqueue(platform::vbNo);
    EXPECT_TRUE(w.form1->close());
    EXPECT_EQ(w.ended, 0);
}

TEST(LanguageSwitch, ReadsTheFileAppliesItAndKeepsTheCode)
{
    // A short or damaged file is used as far as it goes, and the user is told.
    platform::ScriptedMessages messages;
    testsupport::TempDir program;
    // The Russian file holds 302 texts plus a charset field written with spaces and a font name;
    // the English file holds only 290 texts.
    shelltest::WriteLanguage(program.path(), QStringLiteral("Russian.txt"),
                             shelltest::LanguageBytes(QStringLiteral("R"), 302, " 204 ", "Arial Cyr"));
    shelltest::WriteLanguage(program.path(), QStringLiteral("English.txt"), shelltest::LanguageBytes(QStringLiteral("E"), 290));
    testsupport::TempDir data;
    MainWindow w;
    w.context.folders.Program = program.path();
    w.context.folders.Data = data.path();
    w.form1->BuildLanguageMenu(w.context.folders.Languages().List());
    ASSERT_EQ(w.form1->LanGUCount(), 2);
    ASSERT_EQ(w.form1->LanGU(1)->text(), QStringLiteral("Russian"));

    // The design's captions differ from the language's: the author agrees
    // to their reset, which marks the design changed.
    // (The short English file is told of before its question.)
    messages.answers << platform::vbYes << platform::vbOK << platform::vbYes;
    w.form1->LanGU(1)->trigger();
    EXPECT_EQ(w.context.language.LanguageName, QStringLiteral("Russian"));
    // The code 6 is checked as it stands, and the English switch below leaves it unchanged.
    EXPECT_EQ(w.context.language.LanguageCode, 6);
    EXPECT_EQ(w.context.language.UiCharset, 204);
    EXPECT_TRUE(w.form1->LanGU(1)->isChecked());
    EXPECT_EQ(w.form1->Text(QStringLiteral("fileopenit")), QStringLiteral("R37"));
    Design &d = w.context.design;
    EXPECT_EQ(d.Form8.Fonttext, QStringLiteral("Arial Cyr"));
    EXPECT_EQ(d.nameing[0].Font.Name, QStringLiteral("Arial Cyr"));
    EXPECT_EQ(d.Title[5].Font.CharSet, 204);
    EXPECT_EQ(d.Form.Menus.Statistics.Caption, QStringLiteral("R235"));
    EXPECT_TRUE(w.context.state.DesignModified);

    w.form1->LanGU(0)->trigger();
    EXPECT_EQ(w.context.language.LanguageCode, 6);
    EXPECT_FALSE(w.form1->LanGU(1)->isChecked());
    // English supplies texts up to 290; text 291 still comes from Russian, and the charset stays
    // 204.
    EXPECT_EQ(w.context.language.Text(290), QStringLiteral("E290"));
    EXPECT_EQ(w.context.language.Text(291), QStringLiteral("R291"));
    EXPECT_EQ(w.context.language.UiCharset, 204);
    EXPECT_EQ(d.Form8.Fonttext, QStringLiteral("Arial"));
    // A switch lasts for this run only.
    EXPECT_TRUE(QDir(data.path()).isEmpty());
}

TEST(LanguageSwitch, TheLastVisibleWindowEndsActive)
{
    MainWindow w;
    // The canvas is built as a child of the main window and registered in the context before both
    // are shown.
    Form2 canvas(w.context.design, w.context.state, w.form1.get());
    w.context.canvas = &canvas;
    w.form1->show();
    canvas.show();
    ASSERT_TRUE(w.form1->ApplyTexts());
    // Processes pending events so the window activation settles before it is checked.
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), &canvas);
    EXPECT_EQ(canvas.TopMenu(0)->title(), QStringLiteral("T37"));
    // Cleared because the canvas, declared after the harness, is destroyed before it at scope end.
    w.context.canvas = nullptr;
}

TEST(HelpContents, TheLanguagesHelpFileElseEnglish)
{
    testsupport::TempDir program, data;
    MainWindow w;
    w.context.folders.Program = program.path();
    w.context.folders.Data = data.path();
    w.context.language.LanguageName = QStringLiteral("Dutch");
    platform::ShellRecorder shell;
    platform::ScriptedMessages messages;
    // With neither help file present nothing is opened and one message explains where the files
    // go.
    w.form1->Action(QStringLiteral("q2"))->trigger();
    EXPECT_TRUE(shell.opened.isEmpty());
    ASSERT_EQ(messages.shown.size(), 1);
    // Where a help file goes, in the user's words: no folder of the build.
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("Dutch.chm")));
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("English.chm")));
    EXPECT_FALSE(messages.shown[0].text.contains(program.path())) << messages.shown[0].text.toStdString();
    const QString lastLine = messages.shown[0].text.section(QLatin1Char('\n'), -1);
    EXPECT_TRUE(lastLine.endsWith(QStringLiteral("/Languages."))) << "the folder stands on a line of its own";
    EXPECT_FALSE(lastLine.contains(QLatin1Char(' ')));

    // Help files sit in the program folder's Languages subfolder; English is opened while Dutch is
    // missing, then Dutch once it exists.
    shelltest::WriteLanguage(program.path(), QStringLiteral("English.chm"), "e");
    w.form1->Action(QStringLiteral("q2"))->trigger();
    shelltest::WriteLanguage(program.path(), QStringLiteral("Dutch.chm"), "d");
    w.form1->Action(QStringLiteral("q2"))->trigger();
    EXPECT_EQ(shell.opened, (QStringList{program.path() + QStringLiteral("/Languages/English.chm"),
                                         program.path() + QStringLiteral("/Languages/Dutch.chm")}));
}

TEST(LanguageChooser, OneButtonPerLanguageAndAClickStoresIt)
{
    testsupport::TempDir dir;
    const SettingsFile settings(dir.file(QStringLiteral("Formacet.ini")));
    settings.createIfMissing();
    Form18 chooser({QStringLiteral("Dutch"), QStringLiteral("English"), QStringLiteral("Russian")}, settings);
    EXPECT_EQ(chooser.windowTitle(), QStringLiteral("Set Language..."));
    EXPECT_FALSE(chooser.windowFlags() & Qt::WindowCloseButtonHint);
    ASSERT_EQ(chooser.ButtonCount(), 3);
    // Buttons are 375 twips (25 pixels) apart from 120 twips down: 120, 495 and 870 twips are 8,
    // 33 and 58 pixels.
    EXPECT_EQ(chooser.Command1(0)->y(), 8);  // 120 twips
    EXPECT_EQ(chooser.Command1(1)->y(), 33); // 495
    EXPECT_EQ(chooser.Command1(2)->y(), 58); // 870
    EXPECT_EQ(chooser.Command1(2)->height(), 25);
    // The height is 910 twips plus 375 per further button: 910 + 2 × 375 = 1660, and one button
    // gives 910.
    EXPECT_EQ(chooser.HeightTwips(), 1660);
    // A window manager's title bar shows the whole title beside an icon and
    // three buttons.
    QFont title = chooser.font();
    title.setBold(true);
    // The 140 pixels leave room for the title bar's icon and three buttons beside the bold title.
    EXPECT_GE(chooser.width(), QFontMetrics(title).horizontalAdvance(chooser.windowTitle()) + 140);
    EXPECT_EQ(chooser.Command1(0)->geometry().right(), chooser.Command1(2)->geometry().right());

    // A click accepts the dialog and stores its caption both in LanguageName and as settings entry
    // 6.
    chooser.Command1(1)->click();
    EXPECT_EQ(chooser.result(), QDialog::Accepted);
    EXPECT_EQ(chooser.LanguageName, QStringLiteral("English"));
    EXPECT_EQ(settings.read(6), QStringLiteral("English"));
}

TEST(LanguageChooser, WithNoLanguageFileOneEmptyButton)
{
    testsupport::TempDir dir;
    Form18 chooser({}, SettingsFile(dir.file(QStringLiteral("Formacet.ini"))));
    ASSERT_EQ(chooser.ButtonCount(), 1);
    EXPECT_EQ(chooser.Command1(0)->text(), QString());
    EXPECT_EQ(chooser.HeightTwips(), 910);
    // Escape does not close it.
    chooser.show();
    // reject() leaves the dialog shown, so Escape cannot dismiss it without a choice.
    chooser.reject();
    EXPECT_TRUE(chooser.isVisible());
}
