/*
 * Drives Designer start-up against temporary folders and checks what Form_Load leaves behind.
 * FirstStart writes Dutch, English and Russian language files; its Start builds a Designer with a
 * fixed clock and a chooser that clicks the button whose text matches the choice.
 * DesignerInEnglish starts once in English and exposes the context, main window and canvas to
 * tests that press objects and check the property bar. Other tests cover the settings file's
 * records, recent files, cleanup of PicTemp, start-ups that end with one message, windows opened
 * from menus, the icon and a real process run under xvfb-run.
 */
#include "ShellFixtures.h"

#include "controls/ComboBorder.h"
#include "designer/canvas/Form2.h"
#include "designer/canvas/ObjectViews.h"
#include "designer/dialogs/ColorForm.h"
#include "designer/dialogs/Form5.h"
#include "designer/dialogs/Form6.h"
#include "designer/dialogs/PropertyDialogs.h"
#include "designer/shell/Form18.h"
#include "designer/shell/SettingsFile.h"
#include "designer/shell/Startup.h"
#include "platform/DateFormat.h"
#include "platform/ImageResources.h"
#include "platform/MsgBox.h"
#include "platform/Settings.h"
#include "platform/WinColor.h"

#include "tests/support/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLockFile>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>

#include <gtest/gtest.h>

using namespace designer;
using namespace designer::shell;

namespace {

// Empty configuration folders with three languages beside the program.
struct FirstStart {
    testsupport::TempDir program, data, temp;
    ShellFolders folders;
    QStringList chooserOffered;

    FirstStart()
    {
        // Each language's texts are prefixed with its first letter, so text 37 reads "D37", "E37"
        // or "R37" and shows which file was loaded.
        for (const char *name : {"Dutch", "English", "Russian"})
            shelltest::WriteLanguage(program.path(), QString::fromLatin1(name) + QStringLiteral(".txt"),
                                     shelltest::LanguageBytes(QString::fromLatin1(name).left(1)));
        // Data is a subfolder that does not exist yet; tests that write settings before the start
        // create it themselves first.
        folders = {program.path(), data.path() + QStringLiteral("/Formacet"), temp.path()};
    }

    // Start does not call Form_Load, so a test can still change folders or replace Now before the
    // start-up runs.
    std::unique_ptr<Designer> Start(const QString &choice, const QString &commandLine = {})
    {
        auto designer = std::make_unique<Designer>(folders, commandLine);
        // The clock is fixed at 46000.25; the first-start test expects SessionDate to be the whole
        // day 46000 and the date labels to be formatted from 46000.25.
        designer->Now = [] { return 46000.25; };
        // Records every button text offered and clicks the one equal to choice; an empty choice
        // clicks none. chooserOffered stays empty when the chooser never runs, which tests use to
        // tell whether it was shown.
        designer->RunChooser = [this, choice](Form18 &chooser) {
            chooserOffered.clear();
            for (int i = 0; i < chooser.ButtonCount(); ++i) {
                chooserOffered << chooser.Command1(i)->text();
                if (chooser.Command1(i)->text() == choice)
                    chooser.Command1(i)->click();
            }
        };
        return designer;
    }
    // Raw bytes of the settings file, for checks made record by record.
    QByteArray Settings() const { return testsupport::ReadAll(folders.SettingsFilePath()); }
};

// A designer after its first start in English, its messages recorded.
class DesignerInEnglish : public ::testing::Test {
protected:
    // The members below are initialized in declaration order before SetUp runs, so Form_Load has
    // already run here, with messages recording from before the designer existed.
    void SetUp() override
    {
        ASSERT_TRUE(loaded);
        ASSERT_NE(canvas, nullptr);
    }

    FirstStart start;
    platform::ScriptedMessages messages;
    // Start must follow start, and Form_Load must come before the context, window and canvas are
    // taken from the designer.
    std::unique_ptr<Designer> designer = start.Start(QStringLiteral("English"));
    bool loaded = designer->Form_Load();
    ShellContext &c = designer->Context();
    Form1 &form1 = designer->MainWindow();
    Form2 *canvas = designer->Canvas();
};

// Field box 1 at (40, 40) on page 1, in its frame.
void PlaceField(Design &d)
{
    // ObjectCount names the highest index in use, so 1 makes field 1 the only placed box. Its
    // frame lies 3 units outside the box on each side: 40 − 3 = 37 and 100 + 6 = 106. Page 0 is
    // the first page.
    d.nameing.ObjectCount = 1;
    d.nameing[1] = FieldTemplate();
    d.nameing[1].Place = Rect{40, 40, 100, 15};
    d.nameing[1].Frame.Place = Rect{37, 37, 106, 21};
    d.nameing[1].Tables.Page = 0;
}

} // namespace

TEST(DesignerStartup, FirstStartAsksForALanguageAndComesUpInIt)
{
    FirstStart s;
    platform::ScriptedMessages messages;
    auto designer = s.Start(QStringLiteral("English"));
    ASSERT_TRUE(designer->Form_Load());
    ShellContext &c = designer->Context();

    // The chooser must offer each language file's name without ".txt".
    EXPECT_EQ(s.chooserOffered, (QStringList{"Dutch", "English", "Russian"}));
    const QByteArray settings = s.Settings();
    // A first start writes five empty records and then the chosen language as record 6: 640 + 128
    // bytes.
    ASSERT_EQ(settings.size(), 768);
    EXPECT_EQ(settings.left(640), QByteArray(640, '\0'));
    EXPECT_EQ(settingsfile::ReadRecord(settings, 6), QStringLiteral("English"));
    EXPECT_EQ(c.language.LanguageName, QStringLiteral("English"));
    EXPECT_EQ(c.language.Text(37), QStringLiteral("E37"));
    EXPECT_FALSE(designer->MainWindow().LanGU(1)->isChecked()); // the chooser sets no check mark

    Form1 &form1 = designer->MainWindow();
    EXPECT_EQ(form1.Text(QStringLiteral("fileopenit")), QStringLiteral("E37"));
    EXPECT_EQ(designer->Canvas()->TopMenu(0)->title(), QStringLiteral("E37"));
    EXPECT_EQ(c.design.Settings.AppMessages[0], QStringLiteral("E80"));
    // The title ends after the dash because no project is open.
    EXPECT_EQ(form1.windowTitle(), QStringLiteral("Formacet V4.0 - "));
    EXPECT_EQ(form1.pos(), QPoint(0, 0));

    // The default design was written in the chosen language, then opened.
    EXPECT_TRUE(QFileInfo::exists(s.folders.DefaultDesignPath()));
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(c.design.Form.Menus.Fmenu.Caption, QStringLiteral("E37"));
    EXPECT_FALSE(c.state.DesignModified);
    EXPECT_TRUE(c.ProjectPath.isEmpty());
    EXPECT_TRUE(c.DesignFilePath.isEmpty());
    EXPECT_TRUE(designer->Canvas()->isVisible());

    EXPECT_EQ(c.design.Settings.ColorTable[8], 255u);
    EXPECT_EQ(c.design.Settings.ColorTable[49], 0x9314FFu);
    EXPECT_EQ(c.state.ScaleUnit, 3);
    // Only the whole-day part of the fixed clock is kept.
    EXPECT_EQ(c.SessionDate, 46000);
    EXPECT_EQ(form1.Text(QStringLiteral("DateVal2_0")), platform::FormatDate(46000.25, QStringLiteral("dddd dd-mmm-yyyy")));
    EXPECT_EQ(form1.Text(QStringLiteral("DateVal_4")), platform::FormatDate(46000.25, QStringLiteral("yyyy-mm-dd")));
    EXPECT_EQ(form1.Text(QStringLiteral("DateVal_5")), platform::GeneralDate(46000.25));
    EXPECT_TRUE(QFileInfo(c.PicTempPath).isDir());
    EXPECT_TRUE(c.PicTempPath.endsWith(QStringLiteral("/PicTemp/")));
    EXPECT_EQ(form1.height() > 0, true);
    // The main window has a shorter height for two rows and a fuller one for three.
    EXPECT_EQ(c.MainWindowShortHeight < c.MainWindowFullHeight, true);
}

TEST(DesignerStartup, TheNextStartAsksNothing)
{
    FirstStart s;
    // This first designer only leaves behind its settings file with Russian in record 6; a second
    // Designer is then built on the same folders.
    s.Start(QStringLiteral("Russian"))->Form_Load();
    bool asked = false;
    auto designer = std::make_unique<Designer>(s.folders, QString());
    designer->RunChooser = [&](Form18 &) { asked = true; };
    // A stored Form1Left of 5000 must still leave the window at (0, 0).
    platform::SaveSetting(QStringLiteral("Formacet"), QStringLiteral("Settings"), QStringLiteral("Form1Left"), 5000);
    ASSERT_TRUE(designer->Form_Load());
    EXPECT_FALSE(asked);
    // No window opens that the author did not ask for.
    EXPECT_FALSE(designer->ObjectDialogs()->PaletteLoaded());
    EXPECT_TRUE(designer->MainWindow().LanGU(2)->isChecked());
    EXPECT_EQ(designer->MainWindow().Text(QStringLiteral("fileopenit")), QStringLiteral("R37"));
    EXPECT_EQ(designer->MainWindow().pos(), QPoint(0, 0));
}

TEST(DesignerStartup, AStoredLanguageMustNameALanguageFile)
{
    const struct {
        const char *stored;
        bool asks;
        bool checked;
        const char *text;
    } cases[] = {
        {"russian", false, false, "R37"}, // found ignoring case; no check mark, no code
        {"../../etc/passwd", true, false, "D37"},
        {"Klingon", true, false, "D37"},
    };
    // The designer answers Dutch if asked. "russian" is matched regardless of case, so no chooser
    // appears and the texts are Russian. A path and an unknown name both bring the chooser, and
    // the texts come out Dutch. None of the three sets a check mark or a language code.
    for (const auto &c : cases) {
        FirstStart s;
        // The data folder must exist before the settings file can be written into it.
        QDir().mkpath(s.folders.Data);
        SettingsFile(s.folders.SettingsFilePath()).createIfMissing();
        SettingsFile(s.folders.SettingsFilePath()).write(6, QString::fromLatin1(c.stored));
        auto designer = s.Start(QStringLiteral("Dutch"));
        ASSERT_TRUE(designer->Form_Load());
        EXPECT_EQ(!s.chooserOffered.isEmpty(), c.asks) << c.stored;
        EXPECT_EQ(designer->MainWindow().LanGU(2)->isChecked(), c.checked) << c.stored;
        EXPECT_EQ(designer->Context().language.LanguageCode, 0) << c.stored;
        EXPECT_EQ(designer->Context().language.Text(37), QString::fromLatin1(c.text)) << c.stored;
    }
}

TEST(DesignerStartup, RecentDesignsFillTheFileMenu)
{
    FirstStart s;
    QDir().mkpath(s.folders.Data);
    const SettingsFile settings(s.folders.SettingsFilePath());
    settings.createIfMissing();
    settings.write(1, QStringLiteral("/home/a.vmf"));
    settings.write(5, QStringLiteral("/home/e.vmf"));
    settings.write(6, QStringLiteral("English"));
    // An empty choice clicks nothing, but record 6 already names English, so the chooser should
    // not run at all.
    auto designer = s.Start(QString());
    ASSERT_TRUE(designer->Form_Load());
    EXPECT_EQ(designer->MainWindow().fileloader(1)->text(), QStringLiteral("/home/a.vmf"));
    EXPECT_EQ(designer->MainWindow().fileloader(2)->text(), QString());
    EXPECT_EQ(designer->MainWindow().fileloader(5)->text(), QStringLiteral("/home/e.vmf"));
    // Records 2 to 4 are empty, so only the items for records 1 and 5 show.
    for (int k = 1; k <= 5; ++k)
        EXPECT_EQ(designer->MainWindow().fileloader(k)->isVisible(), k == 1 || k == 5) << "an empty slot is hidden";
}

TEST(DesignerStartup, ADesignInQuotesIsReportedAndTheDefaultIsNotOpened)
{
    FirstStart s;
    platform::ScriptedMessages messages;
    // The command line names, in quotes, a design that does not exist. The test expects one
    // message, an empty project path and a title without a project name, so the default design was
    // not opened in its place.
    auto designer = s.Start(QStringLiteral("English"), QStringLiteral("\"/nowhere/a.vmf\""));
    ASSERT_TRUE(designer->Form_Load());
    EXPECT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(designer->MainWindow().windowTitle(), QStringLiteral("Formacet V4.0 - "));
    EXPECT_TRUE(designer->Context().ProjectPath.isEmpty());
}

TEST(DesignerStartup, PicTempIsEmptiedOnlyWhenNoOtherDesignerRuns)
{
    FirstStart s;
    const QString picTemp = s.temp.path() + QStringLiteral("/PicTemp/");
    QDir().mkpath(picTemp + QStringLiteral("sub"));
    testsupport::WriteAll(picTemp + QStringLiteral("left.jpg"), "x");

    {
        // Another designer holds its lock.
        QProcess other;
        // A helper process is started for the duration of the locked block and killed at its end.
        other.start(QStringLiteral("sleep"), {QStringLiteral("30")});
        ASSERT_TRUE(other.waitForStarted());
        // This lock file in PicTemp stands for a running designer; while it is held, the start
        // must leave left.jpg in place.
        QLockFile lock(picTemp + QStringLiteral("running-other.lock"));
        ASSERT_TRUE(lock.tryLock(0));
        auto designer = s.Start(QStringLiteral("English"));
        ASSERT_TRUE(designer->Form_Load());
        EXPECT_TRUE(QFileInfo::exists(picTemp + QStringLiteral("left.jpg")));
        other.kill();
        other.waitForFinished();
    }
    // The lock was released when the block ended, so this start empties PicTemp's files but keeps
    // its subfolder.
    auto designer = s.Start(QStringLiteral("English"));
    ASSERT_TRUE(designer->Form_Load());
    EXPECT_FALSE(QFileInfo::exists(picTemp + QStringLiteral("left.jpg")));
    EXPECT_TRUE(QFileInfo(picTemp + QStringLiteral("sub")).isDir());
}

TEST(DesignerStartup, AWorkingFolderThatCannotBeMadeEndsTheDesigner)
{
    FirstStart s;
    testsupport::WriteAll(s.temp.file(QStringLiteral("file")), "x");
    // Temp now names a plain file, so PicTemp cannot be made under it; Form_Load returns false
    // after exactly one message that quotes the path.
    s.folders.Temp = s.temp.file(QStringLiteral("file"));
    platform::ScriptedMessages messages;
    auto designer = s.Start(QStringLiteral("English"));
    EXPECT_FALSE(designer->Form_Load());
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Could not find '") + s.temp.file(QStringLiteral("file")) +
                                          QStringLiteral("/PicTemp/' Directory"));
}

// Without a language file there are no texts to show: the author is told
// which file is missing and where, and the designer ends without a chooser.
TEST(DesignerStartup, NoLanguageFileSaysWhatIsMissingAndEnds)
{
    FirstStart s;
    // The Languages folder is left empty, so there is no file to offer or load.
    QDir(s.program.path() + QStringLiteral("/Languages")).removeRecursively();
    QDir().mkpath(s.program.path() + QStringLiteral("/Languages"));
    platform::ScriptedMessages messages;
    auto designer = s.Start(QStringLiteral("English"));
    EXPECT_FALSE(designer->Form_Load());
    EXPECT_TRUE(s.chooserOffered.isEmpty()) << "no chooser with a blank button";
    ASSERT_EQ(messages.shown.size(), 1);
    const QString text = messages.shown[0].text;
    EXPECT_TRUE(text.contains(QStringLiteral("No language file")) && text.contains(QStringLiteral("English.txt")) &&
                text.contains(s.program.path() + QStringLiteral("/Languages")))
        << text.toStdString();
}

// The designer as a user starts it: a real process on a display, with empty
// configuration folders.
TEST(DesignerProcess, FirstStartChoosesThenTheNextStartAsksNothing)
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
    // The test needs a display server, so it is skipped rather than failed where xvfb-run is
    // absent.
    if (xvfb.isEmpty())
        GTEST_SKIP() << "xvfb-run is not installed";
    testsupport::TempDir home;
    // The language files go under the data home, which the process gets through XDG_DATA_HOME
    // below.
    for (const char *name : {"Dutch", "English"})
        shelltest::WriteLanguage(home.path() + QStringLiteral("/data/Formacet"),
                                 QString::fromLatin1(name) + QStringLiteral(".txt"),
                                 shelltest::LanguageBytes(QString::fromLatin1(name).left(1)));
    auto run = [&](const QString &choice) {
        QProcess designer;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The inherited platform choice is removed so that the program uses the display xvfb-run
        // provides.
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        // HOME and the XDG folders point into the temporary home, so the run touches none of the
        // user's configuration.
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/config"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), home.path() + QStringLiteral("/data"));
        env.insert(QStringLiteral("FORMACET_MESSAGE_LOG"), home.path() + QStringLiteral("/messages.log"));
        env.insert(QStringLiteral("FORMACET_QUIT_AFTER_START"), QStringLiteral("1"));
        if (!choice.isEmpty())
            env.insert(QStringLiteral("FORMACET_CHOOSE_LANGUAGE"), choice);
        designer.setProcessEnvironment(env);
        // -a makes xvfb-run pick a free server number, so parallel runs do not collide.
        designer.start(xvfb, {QStringLiteral("-a"), QStringLiteral(FORMACET_PROGRAM)});
        EXPECT_TRUE(designer.waitForFinished(60000)) << "the designer did not end: it waits for something";
        // A run that timed out is killed and reaped before its exit code is read.
        if (designer.state() != QProcess::NotRunning) {
            designer.kill();
            designer.waitForFinished();
        }
        return designer.exitCode();
    };
    const QString settings = home.path() + QStringLiteral("/data/Formacet/Formacet.ini");
    // The first run answers the chooser with English; afterwards record 6 names English and the
    // default design exists.
    EXPECT_EQ(run(QStringLiteral("English")), 0);
    EXPECT_EQ(settingsfile::ReadRecord(testsupport::ReadAll(settings), 6), QStringLiteral("English"));
    EXPECT_TRUE(QFileInfo::exists(home.path() + QStringLiteral("/data/Formacet/Default.vmf")));
    // No chooser answer this time: a chooser would wait until the time runs out.
    EXPECT_EQ(run(QString()), 0);
    // The message log file must not exist after both runs, meaning no message was written to it.
    EXPECT_FALSE(QFileInfo::exists(home.path() + QStringLiteral("/messages.log")));
}

TEST(DesignerStartup, OutOfMemoryOnceTheDialogsLoadEndsTheDesigner)
{
    FirstStart s;
    platform::ScriptedMessages messages;
    auto designer = s.Start(QStringLiteral("English"));
    // Before the dialogs load, a failure is skipped; after, running out of
    // memory ends the start-up with the language's message.
    designer->Now = []() -> double { throw std::bad_alloc(); };
    EXPECT_FALSE(designer->Form_Load());
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("E82"));
    EXPECT_EQ(designer->Context().SessionDate, 0);
}

// The started designer's canvas reports a selection to its main window: a
// press on a field box shows its name, its tool's picture and all three rows;
// a press on a label goes back to two rows and shows the label's name.
TEST_F(DesignerInEnglish, APressOnTheCanvasShowsTheSelectionInTheMainWindow)
{
    Design &d = c.design;
    PlaceField(d);
    // A bordered field with a name and a blue text colour, and label 6 of zero size at (250, 250),
    // both on page 1.
    d.nameing[1].Frame.BorderStyle = 2;
    d.nameing[1].Tag = QStringLiteral("Surname");
    d.nameing[1].ForeColor = platform::RGB(0, 0, 200);
    d.Title.ObjectCount = 6;
    d.Title[6] = LabelTemplate();
    d.Title[6].Caption = QStringLiteral("Name");
    d.Title[6].Place = Rect{250, 250, 0, 0};
    d.Title[6].Tables.Page = 0;
    // The views are rebuilt from the edited design, page 1 is shown, and the canvas is made active
    // so that the synthetic mouse events reach it.
    canvas->RefreshDesign();
    canvas->PGE_Click(0);
    QApplication::setActiveWindow(canvas);
    QApplication::processEvents();

    // The point (5, 5) inside the object is mapped to canvas coordinates, and a real move, press
    // and release are sent to the canvas window.
    auto press = [&](QWidget *object) {
        ASSERT_NE(object, nullptr);
        const QPoint at = object->mapTo(canvas, QPoint(5, 5));
        QTest::mouseMove(canvas->windowHandle(), at);
        QTest::mousePress(canvas->windowHandle(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(canvas->windowHandle(), Qt::LeftButton, {}, at);
    };
    auto text = [&](const char *name) {
        return static_cast<QLabel *>(form1.Control(QString::fromLatin1(name)))->text();
    };
    // Sets the height in twips and returns the resulting pixel height. The short height is set
    // last, so the window starts at it as it would with nothing selected.
    auto heightTwips = [&](int twips) {
        form1.SetHeightTwips(twips);
        return form1.height();
    };
    const int fullHeight = heightTwips(c.MainWindowFullHeight);
    const int shortHeight = heightTwips(c.MainWindowShortHeight);
    ASSERT_LT(shortHeight, fullHeight);
    EXPECT_EQ(form1.height(), shortHeight);
    EXPECT_TRUE(form1.Control(QStringLiteral("Command2"))->isHidden());

    press(canvas->Views().Widget(KindField, 1));
    EXPECT_EQ(c.state.SelectedKind, KindField);
    EXPECT_EQ(text("Selitem"), QStringLiteral("F1"));
    // The selection label is drawn in the field's ForeColor.
    EXPECT_EQ(form1.Control(QStringLiteral("Selitem"))->palette().color(QPalette::WindowText), QColor(0, 0, 200));
    EXPECT_EQ(form1.height(), fullHeight);
    // The selection icon must show the same picture as Image2.
    EXPECT_EQ(static_cast<QLabel *>(form1.Control(QStringLiteral("SelIcon")))->pixmap().toImage(),
              static_cast<QLabel *>(form1.Control(QStringLiteral("Image2")))->pixmap().toImage());
    EXPECT_FALSE(form1.Control(QStringLiteral("Command2"))->isHidden());
    auto box = [&](const char *name) { return static_cast<QLineEdit *>(form1.Control(QString::fromLatin1(name)))->text(); };
    EXPECT_EQ(box("FDLabel"), QStringLiteral("Surname"));
    // The left box shows the frame's left, 37, and not the box's 40.
    EXPECT_EQ(box("LeftP"), QStringLiteral("37"));

    press(canvas->Views().Widget(KindLabel, 6));
    EXPECT_EQ(text("Selitem"), QStringLiteral("L6"));
    EXPECT_EQ(form1.height(), shortHeight);
    EXPECT_FALSE(form1.Control(QStringLiteral("WidthP"))->isEnabled());
    // The release filled the label dialog for label 6.
    EXPECT_EQ(designer->ObjectDialogs()->LabelDialog().FilledLabel(), 6);

    // The position boxes and the nudge pad stand in the two rows that show.
    const int shortBottom = form1.Control(QStringLiteral("Check3"))->geometry().bottom();
    // Everything needed for a label must fit within the two rows the short window shows, whose
    // bottom is taken from Check3.
    for (const char *name : {"LeftP", "TopP", "WidthP", "HeightP", "Picture4"})
        EXPECT_LE(form1.Control(QString::fromLatin1(name))->geometry().bottom(), shortBottom) << name;
    auto *x = static_cast<QLineEdit *>(form1.Control(QStringLiteral("LeftP")));
    x->setFocus();
    x->selectAll();
    // Typing into the left box moves both the design's label and its widget on the canvas.
    QTest::keyClicks(x, QStringLiteral("60"));
    EXPECT_EQ(d.Title[6].Place.Left, 60);
    EXPECT_EQ(canvas->Views().Widget(KindLabel, 6)->x(), 60);
    // A right click at (40, 26) on the nudge pad moves the label 10 to the right, from 60 to 70,
    // and the left box follows.
    QTest::mouseClick(form1.Control(QStringLiteral("Picture4")), Qt::RightButton, {}, QPoint(40, 26));
    EXPECT_EQ(d.Title[6].Place.Left, 70);
    EXPECT_EQ(x->text(), QStringLiteral("70"));
    EXPECT_TRUE(c.state.DesignModified);
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.texts().join(QLatin1Char('|')).toStdString();
}

// The property bar's boxes act on the object the canvas selected: a press
// brings a field's length within its limit, and what is typed into the
// boxes and chosen from the Edit menu writes the design.
TEST_F(DesignerInEnglish, ThePropertyBarWritesTheObjectThePressSelected)
{
    Design &d = c.design;
    PlaceField(d);
    // 500 is above the length limit that the press enforces.
    d.nameing[1].MaxLength = 500;
    canvas->RefreshDesign();
    canvas->PGE_Click(0);
    // Cleared so that only the press's own change to the length can set it again.
    c.state.DesignModified = false;

    canvas->ObjectMouseDown(KindField, 1, 1, 0, 5, 5);
    auto *length = static_cast<QLineEdit *>(form1.Control(QStringLiteral("FieldGTH")));
    // The length is brought down to 300 in both the box and the design.
    EXPECT_EQ(length->text(), QStringLiteral("300"));
    EXPECT_EQ(d.nameing[1].MaxLength, 300);
    EXPECT_TRUE(c.state.DesignModified) << "the design file stores the length";

    auto *name = static_cast<QLineEdit *>(form1.Control(QStringLiteral("FDLabel")));
    name->setFocus();
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("Net price"));
    // The space in the typed name is stored as an underscore.
    EXPECT_EQ(d.nameing[1].Tag, QStringLiteral("Net_price"));

    // The Edit menu's page item moves the field to page index 3, and the canvas's current page
    // follows it.
    form1.Action(QStringLiteral("MtPage_3"))->trigger();
    EXPECT_EQ(d.nameing[1].Tables.Page, 3);
    EXPECT_EQ(c.state.CurrentPage, 3);
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.texts().join(QLatin1Char('|')).toStdString();
}

// The property bar shows the selected object as the design holds it: a
// type picked in the field dialog brings its length, and after Delete the
// bar shows no object.
TEST_F(DesignerInEnglish, ThePropertyBarFollowsChangesMadeElsewhere)
{
    PlaceField(c.design);
    c.design.nameing[1].Tag = QStringLiteral("Price");
    canvas->RefreshDesign();
    canvas->PGE_Click(0);

    canvas->ObjectMouseDown(KindField, 1, 1, 0, 5, 5);
    auto box = [&](const char *name) { return static_cast<QLineEdit *>(form1.Control(QString::fromLatin1(name)))->text(); };
    ASSERT_EQ(box("FDLabel"), QStringLiteral("Price"));
    // 30 is the length that the field template copied in by PlaceField carries.
    ASSERT_EQ(box("FieldGTH"), QStringLiteral("30"));

    dialogs::Form5 &field = designer->ObjectDialogs()->FieldDialog();
    field.Fill(1);
    field.Form_Activate();
    // Choosing list entry 1 in the field dialog sets the length to 10 in the design, and the bar
    // shows it without another press.
    field.Text5->setListIndex(1); // a whole number
    EXPECT_EQ(c.design.nameing[1].MaxLength, 10);
    EXPECT_EQ(box("FieldGTH"), QStringLiteral("10"));
    EXPECT_EQ(box("FDLabel"), QStringLiteral("Price"));

    // After Delete, field 1 is gone and every box, the selection label and Command2 must show no
    // object.
    form1.Action(QStringLiteral("DeleteTheObject"))->trigger();
    ASSERT_EQ(c.design.nameing.ObjectCount, 0);
    for (const char *name : {"FDLabel", "FieldGTH", "Text4", "LeftP", "TopP"})
        EXPECT_EQ(box(name), QString()) << name;
    EXPECT_EQ(static_cast<QLabel *>(form1.Control(QStringLiteral("Selitem")))->text(), QString());
    EXPECT_TRUE(form1.Control(QStringLiteral("Command2"))->isHidden());
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.texts().join(QLatin1Char('|')).toStdString();
}

TEST(DesignerStartup, MenusOpenTheSettingsWindowsAndThePaletteButtonToggles)
{
    FirstStart s;
    platform::ScriptedMessages messages;
    auto designer = s.Start(QStringLiteral("English"));
    ASSERT_TRUE(designer->Form_Load());
    Form1 &form1 = designer->MainWindow();
    dialogs::PropertyDialogs *d = designer->ObjectDialogs();
    ASSERT_NE(d, nullptr);

    // The palette opens when asked; shown, its indicator shows, and the
    // button closes it again.
    EXPECT_FALSE(d->PaletteLoaded());
    // ColPal_0 toggles the palette, and the ColPal_1 indicator is shown only while the palette is.
    QTest::mouseClick(form1.Control(QStringLiteral("ColPal_0")), Qt::LeftButton);
    ASSERT_TRUE(d->PaletteLoaded() && d->Palette().isVisible());
    EXPECT_FALSE(form1.Control(QStringLiteral("ColPal_1"))->isHidden());
    QTest::mouseClick(form1.Control(QStringLiteral("ColPal_0")), Qt::LeftButton);
    // Deferred deletions are run first, so a palette closed with a deferred delete is really gone
    // before PaletteLoaded is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(d->PaletteLoaded());
    EXPECT_TRUE(form1.Control(QStringLiteral("ColPal_1"))->isHidden());
    QTest::mouseClick(form1.Control(QStringLiteral("ColPal_0")), Qt::LeftButton);
    EXPECT_TRUE(d->PaletteLoaded() && d->Palette().isVisible());

    QStringList modal;
    // The modal runner is replaced so that a modal window is only recorded and cannot block the
    // test.
    d->RunModalWindow = [&](QWidget &window) { modal << window.objectName(); };
    const struct {
        const char *menu;
        const char *window;
    } menus[] = {{"Titleheading", "Form8"}, {"fuckey", "Form13"}, {"SearchWindow", "Form15"},
                 {"ctable", "Config"},      {"EditLines", "Form14"}};
    // Each menu item must open its window, found by object name, visible and non-modal; only q3
    // goes through the modal runner, with Form3.
    for (const auto &m : menus) {
        form1.Action(QString::fromLatin1(m.menu))->trigger();
        QWidget *window = designer->Context().Window(QString::fromLatin1(m.window));
        ASSERT_NE(window, nullptr) << m.menu;
        EXPECT_TRUE(window->isVisible()) << m.menu;
        EXPECT_EQ(window->windowModality(), Qt::NonModal) << m.menu;
    }
    form1.Action(QStringLiteral("q3"))->trigger();
    EXPECT_EQ(modal, QStringList{QStringLiteral("Form3")});
}

// A new design's icon is Icons/Default.ico beside the designer; the
// default design written at the first start keeps it, and a file there
// that is no icon leaves the built-in one.
TEST(DesignerStartup, ANewDesignTakesTheIconShippedBesideTheDesigner)
{
    // 512 bytes of the default icon's bits are overwritten with 0x99, so a shipped icon differs
    // from the built-in one and the test can tell which was taken.
    QByteArray shipped = platform::DefaultIconFile();
    for (int i = 0; i < 512; ++i)
        shipped[platform::IconFileBitsOffset + i] = char(0x99);
    const struct {
        QByteArray file; // empty: no file
        QByteArray expected; // empty: the built-in icon
    } cases[] = {
        {shipped, shipped},
        {QByteArray("not an icon"), QByteArray()},
        {QByteArray(), QByteArray()},
    };
    for (const auto &c : cases) {
        FirstStart s;
        // An empty file in a case means that no icon file is written at all.
        if (!c.file.isEmpty()) {
            QDir(s.program.path()).mkpath(QStringLiteral("Icons"));
            testsupport::WriteAll(s.program.file(QStringLiteral("Icons/Default.ico")), c.file);
        }
        auto designer = s.Start(QStringLiteral("English"));
        ASSERT_TRUE(designer->Form_Load());
        EXPECT_EQ(designer->Context().design.Settings.IconBytes, c.expected) << c.file.size();
        // New Project must take the same icon as the design written at the first start.
        designer->MainWindow().Action(QStringLiteral("newproject"))->trigger();
        EXPECT_EQ(designer->Context().design.Settings.IconBytes, c.expected) << "New Project";
    }
}
