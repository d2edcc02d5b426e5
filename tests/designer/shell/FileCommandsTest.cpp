/*
 * Tests the File menu, the designer's own file dialog and the recent-designs list of a started
 * designer. It covers saving, saving under a new name, opening, starting a new design, reading old
 * or foreign files, and writes that fail. Started builds the designer over temporary folders with
 * a language whose texts are T plus their number, except a few that take a file name. It runs each
 * file dialog by showing it, handing it to the next queued answer and then pressing Cancel if it
 * is still open, so no test waits on a user. AddObjects fills a design with many placed field
 * boxes and labels spread across the pages.
 */
#include "ShellFixtures.h"
#include "tests/designer/designfile/FileFixtures.h"

#include "controls/TabButton.h"
#include "designer/canvas/Form2.h"
#include "designer/canvas/ObjectViews.h"
#include "designer/canvas/PageSurface.h"
#include "designer/designfile/DesignFile.h"
#include "designer/dialogs/PropertyDialogs.h"
#include "designer/dialogs/ScriptEditor.h"
#include "designer/model/ReportModel.h"
#include "designer/propertybar/LayoutBar.h"
#include "designer/propertybar/PaperSizes.h"
#include "designer/shell/FileCommands.h"
#include "designer/shell/FileDialog.h"
#include "designer/shell/Form18.h"
#include "designer/shell/RecentDesigns.h"
#include "designer/shell/SettingsFile.h"
#include "designer/shell/Startup.h"
#include "designer/shell/FileProp.h"
#include "platform/ImageResources.h"
#include "platform/MsgBox.h"
#include "platform/Shell.h"

#include "tests/support/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTimer>

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace designer;
using namespace designer::shell;

namespace {

// A language whose texts are "T<n>", except the ones that name a file.
QByteArray FileLanguage()
{
    // Writes texts 1 to 302, one per CRLF-ended line. Texts with a * get a file name put in, as
    // the messages No file named Gone.vmf and Replace Shop.vmf? show. Text 302 gives Arial.
    QByteArray bytes;
    for (int n = 1; n <= 302; ++n) {
        switch (n) {
        case 81: bytes += "No file named *"; break;
        case 226: bytes += "Replace *?"; break;
        case 301: bytes += " 0 "; break;
        case 302: bytes += "Arial"; break;
        default: bytes += "T" + QByteArray::number(n);
        }
        bytes += "\r\n";
    }
    return bytes;
}

// Returns the first item whose text matches exactly, or null when none does.
QListWidgetItem *Item(QListWidget *list, const QString &text)
{
    const auto found = list->findItems(text, Qt::MatchExactly);
    return found.isEmpty() ? nullptr : found.first();
}

QStringList Items(QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

// A started designer with a folder to keep designs in; the file dialog is
// answered by the next queued action, which drives its real widgets.
struct Started {
    // work is the folder the queued answers save into and open from. folders is kept so that a
    // test can find the settings file.
    testsupport::TempDir program, data, temp, work;
    ShellFolders folders;
    std::unique_ptr<Designer> designer;
    // Answers are used front first, one per dialog run, and once the queue is empty each dialog is
    // cancelled.
    std::vector<std::function<void(mailopen &)>> answers;
    int dialogsShown = 0;

    Started()
    {
        shelltest::WriteLanguage(program.path(), QStringLiteral("English.txt"), FileLanguage());
        folders = {program.path(), data.path() + QStringLiteral("/Formacet"), temp.path()};
        designer = std::make_unique<Designer>(folders, QString());
        // Now is fixed, so whatever the designer reads from it is the same on each run.
        designer->Now = [] { return 46000.25; };
        designer->RunChooser = [](Form18 &chooser) { chooser.Command1(0)->click(); };
        EXPECT_TRUE(designer->Form_Load());
        Files().RunDialog = [this](mailopen &dialog) {
            ++dialogsShown;
            // The dialog is shown and given its events first, so focus and visibility checks
            // inside an answer see the live dialog.
            dialog.show();
            QApplication::processEvents();
            if (!answers.empty()) {
                auto answer = answers.front();
                answers.erase(answers.begin());
                answer(dialog);
            }
            // A run with no answer, or with an answer that left the dialog open, ends with Cancel
            // so that RunDialog returns.
            if (dialog.isVisible())
                dialog.Command1_2->click();
        };
    }

    ShellContext &C() { return designer->Context(); }
    FileCommands &Files() { return designer->Files(); }
    Form1 &Main() { return designer->MainWindow(); }
    QString Work(const QString &name) const { return work.path() + QLatin1Char('/') + name; }

    // Types a name in the work folder and presses OK.
    void Answer(const QString &name)
    {
        // keyClicks goes through the name box's key filter, so characters it drops never reach the
        // name.
        answers.push_back([this, name](mailopen &dialog) {
            dialog.SetFolder(work.path());
            dialog.txtSearchSpec->clear();
            QTest::keyClicks(dialog.txtSearchSpec, name);
            dialog.Command1_1->click();
        });
    }
    void Cancel()
    {
        // Queues a Cancel for the next dialog.
        answers.push_back([](mailopen &dialog) { dialog.Command1_2->click(); });
    }
    void Trigger(const char *action) { Main().Action(QString::fromLatin1(action))->trigger(); }
};

// Field boxes 1 to fields each get a 100 by 15 box on a grid, a frame 3 pixels outside it, and
// pages taken in turn. Labels start at 6 because the first five label entries are left as they
// are, so 20 labels give a count of 25.
void AddObjects(Design &d, int fields, int labels)
{
    d.nameing.ObjectCount = fields;
    for (int i = 1; i <= fields; ++i) {
        FieldBox &f = d.nameing[i];
        f = FieldTemplate();
        f.Place = Rect{float(10 + (i % 5) * 150), float(10 + (i % 40) * 20), 100, 15};
        f.Frame.Place = Rect{f.Place.Left - 3, f.Place.Top - 3, 106, 21};
        f.Tables.Page = (i - 1) % PageCount;
        f.Tag = QStringLiteral("Field%1").arg(i);
    }
    d.Title.ObjectCount = 5 + labels;
    for (int i = 6; i <= 5 + labels; ++i) {
        Label &l = d.Title[i];
        l = LabelTemplate();
        l.Caption = QStringLiteral("Label %1").arg(i);
        l.Place = Rect{float(20 + (i % 7) * 100), float(30 + (i % 30) * 20), 0, 0};
        l.Tables.Page = (i - 6) % PageCount;
    }
}

} // namespace

// A new path goes to the head and the fifth entry drops. A listed path keeps its place. Paths
// compare with case, so Default.vmf never enters while default.vmf does. An empty list is padded
// to five empty entries.
TEST(RecentDesigns, ANewDesignGoesToTheHeadUnlessListedOrTheDefault)
{
    const RecentDesigns full{"/d/1.vmf", "/d/2.vmf", "/d/3.vmf", "/d/4.vmf", "/d/5.vmf"};
    const struct {
        const char *path;
        RecentDesigns expected;
    } cases[] = {
        {"/d/6.vmf", {"/d/6.vmf", "/d/1.vmf", "/d/2.vmf", "/d/3.vmf", "/d/4.vmf"}},
        {"/d/3.vmf", full},                 // keeps its place
        {"/D/3.vmf", {"/D/3.vmf", "/d/1.vmf", "/d/2.vmf", "/d/3.vmf", "/d/4.vmf"}}, // case counts
        {"/e/Default.vmf", full},           // the default design never enters
        {"/e/default.vmf", {"/e/default.vmf", "/d/1.vmf", "/d/2.vmf", "/d/3.vmf", "/d/4.vmf"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(WithRecentDesign(full, QString::fromLatin1(c.path)), c.expected) << c.path;
    EXPECT_EQ(WithRecentDesign({}, QStringLiteral("/a.vmf")), (RecentDesigns{"/a.vmf", "", "", "", ""}));
}

// Records 1 to 5 hold the list and record 6 holds the language, which writing leaves alone. A path
// of 205 characters is too long for a record and is written empty, and the file stays six records
// long.
TEST(RecentDesigns, WritingKeepsTheLanguageAndEmptiesARecordTooLong)
{
    testsupport::TempDir dir;
    const QString path = dir.file(QStringLiteral("Formacet.ini"));
    SettingsFile settings(path);
    settings.createIfMissing();
    settings.write(settingsfile::LanguageRecord, QStringLiteral("English"));
    const QString tooLong = QLatin1Char('/') + QString(200, QLatin1Char('x')) + QStringLiteral(".vmf");
    ASSERT_TRUE(WriteRecentDesigns(path, {tooLong, "/b.vmf", "", "/d.vmf", "/e.vmf"}));
    EXPECT_EQ(settings.read(1), QString());
    EXPECT_EQ(settings.read(2), QStringLiteral("/b.vmf"));
    EXPECT_EQ(settings.read(5), QStringLiteral("/e.vmf"));
    EXPECT_EQ(settings.read(6), QStringLiteral("English"));
    EXPECT_EQ(testsupport::ReadAll(path).size(), 6 * settingsfile::RecordSize);
}

// Only the text after the last dot is replaced by vmf, so a.b.c gives a.b.vmf. The error cases fix
// which language text each save error shows, and errors 70 and 76 share text 77.
TEST(FileCommandRules, SaveAsNamesAndSaveErrorTexts)
{
    const std::pair<const char *, const char *> names[] = {
        {"Shop.txt", "Shop.vmf"}, {"a.b.c", "a.b.vmf"}, {"Shop", "Shop.vmf"}, {"Shop.vmf", "Shop.vmf"}};
    for (const auto &[given, written] : names)
        EXPECT_EQ(DesignFileName(QString::fromLatin1(given)), QString::fromLatin1(written)) << given;
    EXPECT_EQ(SaveErrorText(75), 232);
    EXPECT_EQ(SaveErrorText(61), 76);
    EXPECT_EQ(SaveErrorText(76), 77);
    EXPECT_EQ(SaveErrorText(70), 77);
}

// Type 1 is an icon and 2 a cursor. The built data is 6 header bytes, the entry's 4 shown bytes
// and 12 more, 22 in all. A 21-byte copy therefore lacks part of the first 16-byte entry and is
// refused.
TEST(FileDialog, IconsMustBeOneOf32By32With16Colours)
{
    // Reserved, type, count, then the first image's width, height, colour
    // count and the byte after it.
    auto icon = [](int type, int count, int w, int h, int colours, int after) {
        QByteArray b(6, '\0');
        b[2] = char(type);
        b[4] = char(count);
        b += char(w);
        b += char(h);
        b += char(colours);
        b += char(after);
        return b + QByteArray(12, '\0');
    };
    EXPECT_TRUE(IconMeetsStandard(icon(1, 1, 32, 32, 16, 0)));
    EXPECT_TRUE(IconMeetsStandard(icon(1, 3, 32, 32, 16, 0))) << "several images";
    EXPECT_FALSE(IconMeetsStandard(icon(1, 1, 32, 32, 0, 0))) << "256 colours";
    EXPECT_FALSE(IconMeetsStandard(icon(2, 1, 32, 32, 16, 0))) << "a cursor";
    EXPECT_FALSE(IconMeetsStandard(icon(1, 1, 16, 16, 16, 0)));
    EXPECT_FALSE(IconMeetsStandard(icon(1, 1, 32, 32, 16, 1)));
    EXPECT_FALSE(IconMeetsStandard(QByteArray()));
    EXPECT_FALSE(IconMeetsStandard(icon(1, 1, 32, 32, 16, 0).left(21))) << "a first entry cut short";
    EXPECT_TRUE(IconMeetsStandard(icon(1, 1, 32, 32, 16, 0).left(22)));
}

// The dialog's own behaviour, through its widgets.
TEST(FileDialog, NameBoxListsAndButtons)
{
    Started s;
    testsupport::TempDir folder;
    for (const char *name : {"A.VMF", "b.wqf", "c.txt", "d.vmf"})
        testsupport::WriteAll(folder.file(QString::fromLatin1(name)), "x");
    QDir().mkpath(folder.file(QStringLiteral("Sub")));
    mailopen &dialog = s.Files().Dialog();
    // The filter has two patterns and matches without regard to case, as A.VMF is listed and c.txt
    // is not.
    dialog.Prepare(QStringLiteral("*.vmf;*.wqf"), QStringLiteral("Open"), QStringLiteral("Go"));
    dialog.SetFolder(folder.path());
    const QString cwd = QDir::currentPath();

    // Runs inside the shown dialog.
    s.answers.push_back([&](mailopen &d) {
        EXPECT_EQ(Items(d.filList), (QStringList{"A.VMF", "b.wqf", "d.vmf"}));
        EXPECT_EQ(Items(d.dirList), (QStringList{"..", "Sub"}));
        EXPECT_EQ(d.drvList->text(), folder.path());
        EXPECT_EQ(d.Command1_1->text(), QStringLiteral("Go"));
        EXPECT_EQ(d.Command1_2->text(), QStringLiteral("T4"));
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Open"));
        EXPECT_EQ(d.WidthTwips(), mailopen::NormalWidth);
        d.txtSearchSpec->setFocus();
        // The name box drops the drive colon, the backslash and the characters | * " < > ?,
        // leaving Cx.
        QTest::keyClicks(d.txtSearchSpec, QStringLiteral("C:\\x|*\"<>?"));
        EXPECT_EQ(d.txtSearchSpec->text(), QStringLiteral("Cx"));
        QTest::keyClick(d.txtSearchSpec, Qt::Key_Return);
        EXPECT_TRUE(d.isVisible()) << "Enter only moves to OK";
        EXPECT_TRUE(d.Command1_1->hasFocus() || QApplication::focusWidget() == d.Command1_1);
        // A folder change keeps the name typed.
        d.dirList->setCurrentItem(Item(d.dirList, QStringLiteral("Sub")));
        emit d.dirList->itemActivated(d.dirList->currentItem());
        EXPECT_EQ(d.Folder(), folder.file(QStringLiteral("Sub")));
        EXPECT_EQ(d.ProjectPath(), QStringLiteral("Cx"));
        d.Command1_1->click();
    });
    s.Files().RunDialog(dialog);
    EXPECT_EQ(dialog.ProjectPath(), QStringLiteral("Cx"));
    // The chosen path joins the folder the dialog ended in with the name, while the process's
    // working folder stays as it was.
    EXPECT_EQ(dialog.ChosenPath(), folder.file(QStringLiteral("Sub/Cx")));
    EXPECT_EQ(QDir::currentPath(), cwd) << "the process's folder stays";

    // The name box holds 60 characters; Cancel returns nothing.
    s.answers.push_back([&](mailopen &d) {
        // 70 characters are typed and 60 are kept.
        QTest::keyClicks(d.txtSearchSpec, QString(70, QLatin1Char('n')));
        EXPECT_EQ(d.txtSearchSpec->text().size(), 60);
        d.Command1_2->click();
    });
    s.Files().RunDialog(dialog);
    EXPECT_EQ(dialog.ProjectPath(), QString());

    // A double click returns the name and closes; the next use starts empty.
    dialog.SetFolder(folder.path());
    // A double click on a file returns its name and closes the dialog. The name box is then
    // emptied for the next run.
    s.answers.push_back([&](mailopen &d) {
        QListWidgetItem *item = Item(d.filList, QStringLiteral("b.wqf"));
        ASSERT_NE(item, nullptr);
        d.filList->setCurrentItem(item);
        emit d.filList->itemDoubleClicked(item);
        EXPECT_FALSE(d.isVisible());
    });
    s.Files().RunDialog(dialog);
    EXPECT_EQ(dialog.ProjectPath(), QStringLiteral("b.wqf"));
    EXPECT_EQ(dialog.txtSearchSpec->text(), QString());
}

// What a user types or presses to reach a folder: a path in the name box,
// a folder in the folder box, Enter in the folder list.
TEST(FileDialog, TypedPathsAndEnterOpenFolders)
{
    Started s;
    testsupport::TempDir folder;
    QDir().mkpath(folder.file(QStringLiteral("Sub/Deeper")));
    mailopen &dialog = s.Files().Dialog();
    dialog.Prepare(QStringLiteral("*.vmf"), QStringLiteral("Sav&e Project As..."), QStringLiteral("Save"));
    // The & that marks an access key is removed from the title.
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Save Project As...")) << "no access-key mark in a title";
    platform::ScriptedMessages messages;

    // typed is what goes in the name box, with @ standing for the folder's full path, and closes
    // tells whether OK ends the dialog. folder is where the dialog ends up. name is the returned
    // name, or what the box holds if the dialog stayed open.
    struct Case {
        const char *typed;
        bool closes;
        QString folder, name;
    };
    const QString root = folder.path(), sub = folder.file(QStringLiteral("Sub"));
    const std::vector<Case> cases = {
        {"Sub/New.vmf", true, sub, "New.vmf"},
        {"@/Sub/Deeper/../Full.vmf", true, sub, "Full.vmf"},
        {"Sub", true, root, "Sub"},     // a bare name stays a name
        {"Sub/Deeper", false, folder.file(QStringLiteral("Sub/Deeper")), ""},
        {"Missing/x.vmf", false, root, "Missing/x.vmf"},
        {"Sub/", false, sub, ""},
    };
    // Each case starts from the root folder.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        dialog.SetFolder(root);
        bool closed = true;
        s.answers.push_back([&](mailopen &d) {
            d.txtSearchSpec->clear();
            QTest::keyClicks(d.txtSearchSpec, QString::fromLatin1(c.typed).replace(QLatin1Char('@'), root));
            d.Command1_1->click();
            closed = !d.isVisible();
        });
        s.Files().RunDialog(dialog);
        EXPECT_EQ(closed, c.closes);
        EXPECT_EQ(dialog.Folder(), c.folder);
        if (c.closes)
            EXPECT_EQ(dialog.ProjectPath(), c.name);
        else
            EXPECT_EQ(dialog.txtSearchSpec->text(), c.name);
    }
    // Only the missing folder gives a message, and that message names the folder.
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown[0].text.contains(folder.file(QStringLiteral("Missing"))));

    // Enter in the folder list and in the folder box opens a folder and
    // leaves the dialog open.
    dialog.SetFolder(root);
    // Enter in the folder list opens Sub, and a path typed in the folder box followed by Enter
    // opens that path. An unknown path gives a message, and the box shows the current folder
    // again.
    s.answers.push_back([&](mailopen &d) {
        d.dirList->setFocus();
        d.dirList->setCurrentItem(Item(d.dirList, QStringLiteral("Sub")));
        QTest::keyClick(d.dirList, Qt::Key_Return);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.Folder(), sub);
        d.drvList->setFocus();
        d.drvList->setText(root + QStringLiteral("/Sub/Deeper"));
        QTest::keyClick(d.drvList, Qt::Key_Return);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.Folder(), folder.file(QStringLiteral("Sub/Deeper")));
        d.drvList->setText(QStringLiteral("/no/such/folder"));
        QTest::keyClick(d.drvList, Qt::Key_Return);
        EXPECT_EQ(d.Folder(), folder.file(QStringLiteral("Sub/Deeper")));
        EXPECT_EQ(d.drvList->text(), d.Folder()) << "the box shows the folder again";
        d.Command1_2->click();
    });
    s.Files().RunDialog(dialog);
    EXPECT_EQ(messages.shown.size(), 2);

    // Shown again, it waits for a name, wherever the last use left the focus.
    s.answers.push_back([&](mailopen &d) {
        // Focus returns to the name box each time the dialog is shown.
        EXPECT_EQ(d.focusWidget(), d.txtSearchSpec);
        d.Command1_2->click();
    });
    s.Files().RunDialog(dialog);
}

TEST(FileDialog, TheBuilderWidensItWithTheIconChooser)
{
    Started s;
    const QString icons = s.program.file(QStringLiteral("Icons"));
    QDir().mkpath(icons);
    QByteArray good = platform::DefaultIconFile();
    // The byte at IconFileBitsOffset is changed so that the stored bytes can be told apart from
    // the default icon.
    good[platform::IconFileBitsOffset] = char(0x99);
    QByteArray bad = good;
    // Byte 8 is the first entry's colour count: 6 header bytes, then width and height.
    bad[8] = 0; // 256 colours
    testsupport::WriteAll(icons + QStringLiteral("/Good.ico"), good);
    testsupport::WriteAll(icons + QStringLiteral("/Bad.ICO"), bad);
    // The header is right but the image's bits end early.
    testsupport::WriteAll(icons + QStringLiteral("/Cut.ico"), good.left(700));
    testsupport::WriteAll(icons + QStringLiteral("/note.txt"), "x");

    mailopen &dialog = s.Files().Dialog();
    dialog.SetBuilderMode(true);
    EXPECT_EQ(dialog.WidthTwips(), mailopen::BuilderWidth);
    EXPECT_FALSE(dialog.File1->isHidden());
    EXPECT_FALSE(dialog.Image1->isHidden());
    EXPECT_TRUE(dialog.Command2->isEnabled());
    // Only .ico files are listed, whatever the case of the extension, and they are sorted without
    // regard to case.
    EXPECT_EQ(Items(dialog.File1), (QStringList{"Bad.ICO", "Cut.ico", "Good.ico"}));

    platform::ScriptedMessages messages;
    s.C().state.DesignModified = false;
    const QByteArray before = s.C().design.Settings.IconBytes;
    dialog.File1->setCurrentItem(Item(dialog.File1, QStringLiteral("Bad.ICO")));
    // A refused icon shows IconRefusedText and leaves the design's bytes and its changed flag
    // alone. Cut.ico passes the header check but is refused too.
    dialog.File1_Click();
    EXPECT_EQ(messages.texts(), QStringList{IconRefusedText()});
    EXPECT_EQ(s.C().design.Settings.IconBytes, before);
    EXPECT_FALSE(s.C().state.DesignModified);
    dialog.File1->setCurrentItem(Item(dialog.File1, QStringLiteral("Cut.ico")));
    dialog.File1_Click();
    EXPECT_EQ(messages.texts(), (QStringList{IconRefusedText(), IconRefusedText()}));
    EXPECT_EQ(s.C().design.Settings.IconBytes, before);

    // An accepted icon stores its bytes and path and marks the design changed.
    dialog.File1->setCurrentItem(Item(dialog.File1, QStringLiteral("Good.ico")));
    dialog.File1_Click();
    EXPECT_EQ(messages.shown.size(), 2);
    EXPECT_EQ(s.C().design.Settings.IconBytes, good);
    EXPECT_EQ(s.C().design.Settings.IconPath, icons + QStringLiteral("/Good.ico"));
    EXPECT_TRUE(s.C().state.DesignModified);

    // The preview starts the icon editor beside the designer, when it is there.
    platform::ShellRecorder shell;
    // Without IconEditor.exe beside the designer, the click only shows a message naming it. Once
    // the file is there, it is started with the icon's path and not waited for.
    QTest::mouseClick(dialog.Image1, Qt::LeftButton);
    EXPECT_TRUE(shell.started.isEmpty());
    ASSERT_EQ(messages.shown.size(), 3);
    EXPECT_TRUE(messages.shown[2].text.contains(QStringLiteral("IconEditor.exe")));
    testsupport::WriteAll(s.program.file(QStringLiteral("IconEditor.exe")), "#!/bin/sh\n");
    QTest::mouseClick(dialog.Image1, Qt::LeftButton);
    ASSERT_EQ(shell.started.size(), 1);
    EXPECT_EQ(shell.started[0].program, s.program.file(QStringLiteral("IconEditor.exe")));
    EXPECT_EQ(shell.started[0].args, QStringList{icons + QStringLiteral("/Good.ico")});
    EXPECT_FALSE(shell.started[0].waited);

    dialog.SetBuilderMode(false);
    // Leaving builder mode gives ClosedWidth, not the NormalWidth a prepared dialog had.
    EXPECT_EQ(dialog.WidthTwips(), mailopen::ClosedWidth);
    EXPECT_TRUE(dialog.File1->isHidden());
    EXPECT_TRUE(dialog.Image1->isHidden());
}

// Make a design, Save As, New, Open, New, open it from the recent list,
// find every object and save it again to the same bytes.
TEST(FileCommands, ADesignGoesRoundThroughTheFileMenu)
{
    Started s;
    platform::ScriptedMessages messages;
    Design &d = s.C().design;
    AddObjects(d, 12, 20);
    ASSERT_TRUE(AddReport(d, QStringLiteral("Sales")));
    // A page the window already shows whole: opening the design again
    // leaves the window's size as saved.
    ChoosePaper(d, s.C().state, CustomPaperEntry,
                [](const QString &, const QString &) { return std::pair(QStringLiteral("400"), QStringLiteral("300")); });
    // The custom paper entry takes the sizes the callback gives: width 400 and height 300.
    ASSERT_EQ(d.PageHeight, 300);
    s.designer->Canvas()->RefreshDesign();
    s.C().state.DesignModified = true;

    // Shop.txt is saved as Shop.vmf, since the extension is replaced.
    s.Answer(QStringLiteral("Shop.txt"));
    s.Trigger("savefileit_0"); // never saved: acts as Save As
    const QString shop = s.Work(QStringLiteral("Shop.vmf"));
    ASSERT_TRUE(QFileInfo::exists(shop));
    EXPECT_EQ(s.C().DesignFilePath, shop);
    EXPECT_FALSE(s.C().state.DesignModified);
    EXPECT_EQ(s.C().RecentList[0], shop) << "a design saved under a name is a recent one";
    EXPECT_EQ(s.Main().fileloader(1)->text(), shop);
    const QByteArray saved = testsupport::ReadAll(shop);
    EXPECT_EQ(QDir(s.work.path()).entryList(QDir::Files), QStringList{"Shop.vmf"}) << "no temporary file stays";

    // The font and character set are changed so that New can be seen to keep them.
    s.C().design.Form8.Fonttext = QStringLiteral("Courier New");
    s.C().design.Settings.UiCharset = 238;
    s.Trigger("newproject");
    EXPECT_EQ(s.C().design.nameing.ObjectCount, 0);
    EXPECT_EQ(s.C().design.Form8.Fonttext, QStringLiteral("Courier New")) << "New keeps the font in force";
    EXPECT_EQ(s.C().design.Settings.UiCharset, 238);
    EXPECT_TRUE(s.C().DesignFilePath.isEmpty()) << "Save after New asks for a name";

    // Takes the design windows' calls in order. The hide call also checks that, while the design
    // is being read, file commands are disabled and nested Open and Save return without a dialog.
    class Recorder : public DesignWindowsPort {
    public:
        Started *s = nullptr;
        QStringList calls;
        void HideDesignWindows() override
        {
            calls << "hide";
            // While the design is read no command can start another job.
            EXPECT_TRUE(s->Files().Busy());
            for (const char *name : {"newproject", "Openit", "savefileit_0", "savefileit_1", "Compile95"})
                EXPECT_FALSE(s->Main().Action(QString::fromLatin1(name))->isEnabled()) << name;
            EXPECT_FALSE(s->Main().fileloader(1)->isEnabled());
            const int shown = s->dialogsShown;
            s->Files().Openit_Click();
            EXPECT_FALSE(s->Files().savefileit_Click(1));
            EXPECT_EQ(s->dialogsShown, shown);
        }
        void CloseReportWindows() override { calls << "close reports"; }
        void OpenReportWindows(int n) override { calls << QStringLiteral("open %1 reports").arg(n); }
    } windows;
    windows.s = &s;
    s.Files().Windows = &windows;
    s.Answer(QStringLiteral("Shop.vmf"));
    s.Trigger("Openit");
    // Opening hides the windows, closes the report windows and opens one report window per report;
    // this design has one.
    EXPECT_EQ(windows.calls, (QStringList{"hide", "close reports", "open 1 reports"}));
    EXPECT_EQ(s.C().DesignFilePath, shop);
    EXPECT_EQ(s.C().RecentList[0], shop);
    EXPECT_EQ(s.Main().fileloader(1)->text(), shop);
    // The head of the recent list is written to record 1 of the settings file, and the window
    // title ends with the path.
    EXPECT_EQ(SettingsFile(s.folders.SettingsFilePath()).read(1), shop);
    EXPECT_EQ(s.Main().windowTitle(), QStringLiteral("Formacet V4.0 : ") + shop);
    // The dialog still holds the Open texts 6 and 181 after it closed.
    EXPECT_EQ(s.Files().Dialog().Command1_1->text(), QStringLiteral("T6"));
    EXPECT_EQ(s.Files().Dialog().windowTitle(), QStringLiteral("T181"));

    s.Trigger("newproject");
    // Reopens from recent entry 1. Reading it again does not move the list.
    s.Main().fileloader(1)->trigger();
    Design &r = s.C().design;
    ASSERT_EQ(r.nameing.ObjectCount, 12);
    for (int i = 1; i <= 12; ++i) {
        EXPECT_EQ(r.nameing[i].Tag, QStringLiteral("Field%1").arg(i));
        EXPECT_EQ(r.nameing[i].Place, d.nameing[i].Place);
        EXPECT_EQ(r.nameing[i].Tables.Page, (i - 1) % PageCount);
        EXPECT_NE(s.designer->Canvas()->Views().Widget(KindField, i), nullptr);
    }
    // 20 labels from index 6 make a count of 25.
    ASSERT_EQ(r.Title.ObjectCount, 25);
    EXPECT_EQ(r.Title[25].Caption, QStringLiteral("Label 25"));
    EXPECT_EQ(r.ReportCount(), 1);
    EXPECT_EQ(s.C().RecentList[1], QString()) << "a recent entry is not moved";
    EXPECT_EQ(s.C().state.CurrentPage, 0);
    EXPECT_FALSE(s.C().state.DesignModified);

    s.Trigger("savefileit_0");
    // So far there have been two dialogs, the Save As and the Open. The plain Save adds none and
    // writes the same bytes.
    EXPECT_EQ(s.dialogsShown, 2) << "a plain Save asks nothing";
    EXPECT_EQ(testsupport::ReadAll(shop), saved);
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.texts().join(QLatin1Char('|')).toStdString();
}

TEST(FileCommands, AnOpenedDesignTakesItsPaperSize)
{
    Started s;
    platform::ScriptedMessages messages;
    // Paper index 12 in landscape opens as a 1123 by 794 page without marking the design changed.
    // When the page menu is about to show, it ticks that entry and the landscape one.
    s.C().design.Settings.PaperSizeIndex = 12;
    s.C().design.Settings.Landscape = true;
    s.Answer(QStringLiteral("A4.vmf"));
    s.Trigger("savefileit_1");
    s.Trigger("newproject");
    s.Answer(QStringLiteral("A4.vmf"));
    s.Trigger("Openit");
    EXPECT_EQ(s.C().design.PageWidth, 1123);
    EXPECT_EQ(s.C().design.PageHeight, 794);
    EXPECT_EQ(s.designer->Canvas()->Picture1()->size(), QSize(1123, 794));
    EXPECT_FALSE(s.C().state.DesignModified);
    auto *page = qobject_cast<QMenu *>(s.designer->Layout()->PageSize(12)->parent());
    ASSERT_NE(page, nullptr);
    emit page->aboutToShow();
    EXPECT_TRUE(s.designer->Layout()->PageSize(12)->isChecked());
    EXPECT_TRUE(s.designer->Layout()->PageSize(LandscapeEntry)->isChecked());
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.texts().join(QLatin1Char('|')).toStdString();
}

TEST(FileCommands, SaveAsAsksBeforeReplacingAndNoWritesNothing)
{
    Started s;
    const QString shop = s.Work(QStringLiteral("Shop.vmf"));
    testsupport::WriteAll(shop, "old");
    platform::ScriptedMessages messages;
    // The message boxes take the answers in order, No first.
    messages.answers << platform::vbNo;
    s.C().state.DesignModified = true;
    s.Answer(QStringLiteral("Shop"));
    s.Trigger("savefileit_1");
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Replace Shop.vmf?"));
    EXPECT_EQ(messages.shown[0].style, platform::vbYesNo | platform::vbInformation | platform::vbDefaultButton2);
    EXPECT_EQ(testsupport::ReadAll(shop), "old");
    EXPECT_TRUE(s.C().DesignFilePath.isEmpty());
    EXPECT_TRUE(s.C().state.DesignModified);

    messages.answers << platform::vbYes;
    s.Answer(QStringLiteral("Shop"));
    s.Trigger("savefileit_1");
    EXPECT_NE(testsupport::ReadAll(shop), "old");
    EXPECT_EQ(s.C().DesignFilePath, shop);

    // A cancelled Save As leaves no file name behind.
    s.Cancel();
    // A cancelled Save As returns false and clears the path the earlier Save As had set.
    EXPECT_FALSE(s.Files().savefileit_Click(1));
    EXPECT_TRUE(s.C().DesignFilePath.isEmpty());
}

TEST(FileCommands, ASaveThatWouldChangeTextsAsksFirstAndNoWritesNothing)
{
    Started s;
    platform::ScriptedMessages messages;
    Design &d = s.C().design;
    AddObjects(d, 3, 0);
    // The name has Cyrillic, CJK and Polish letters, not all of which the file's text encoding
    // holds.
    d.nameing[3].Tag = QStringLiteral("Kunde_Привет_漢字_Łódź");
    const QString path = s.Work(QStringLiteral("Kunde.vmf"));

    // Save As: the name is asked first, then the texts; No writes nothing.
    s.C().state.DesignModified = true;
    messages.answers << platform::vbNo;
    s.Answer(QStringLiteral("Kunde"));
    EXPECT_FALSE(s.Files().savefileit_Click(1));
    ASSERT_EQ(messages.shown.size(), 1);
    const QString question = messages.shown[0].text;
    // The question lists each such text with its role, indented four spaces on a line of its own.
    EXPECT_TRUE(question.contains(QStringLiteral("\n    Kunde_Привет_漢字_Łódź (name)\n"))) << question.toStdString();
    EXPECT_EQ(messages.shown[0].style, platform::vbYesNo | platform::vbExclamation | platform::vbDefaultButton2);
    EXPECT_FALSE(QFileInfo::exists(path));
    // Nothing is written, not even a hidden temporary file.
    EXPECT_EQ(QDir(s.work.path()).entryList(QDir::Files | QDir::Hidden), QStringList()) << "no file aside either";
    EXPECT_TRUE(s.C().state.DesignModified);
    EXPECT_EQ(d.nameing[3].Tag, QStringLiteral("Kunde_Привет_漢字_Łódź"));

    // Yes writes the "?" form, as the file always held such texts.
    messages.answers << platform::vbYes;
    s.Answer(QStringLiteral("Kunde"));
    ASSERT_TRUE(s.Files().savefileit_Click(1));
    EXPECT_EQ(messages.shown.size(), 2);
    // Characters the file cannot hold become ?, while ó is kept as the single byte 0xF3. Reading
    // back puts the ? form into the design.
    EXPECT_TRUE(testsupport::ReadAll(path).contains("Kunde_??????_??_?\xF3" "d?"));
    EXPECT_FALSE(s.C().state.DesignModified);
    ASSERT_TRUE(s.Files().ReadDesign(path, false));
    EXPECT_EQ(d.nameing[3].Tag, QStringLiteral("Kunde_??????_??_?ód?"));

    // A plain Save asks too; thousands of such texts are checked at once
    // and named as the first few and a count.
    AddObjects(d, 2000, 0);
    // 2000 tags each hold Ω. The check must finish within two seconds times the slowdown factor.
    // The message names six texts, then 2000 − 6 = 1994 more, and then the total.
    for (int i = 1; i <= 2000; ++i)
        d.nameing[i].Tag = QStringLiteral("Feld_%1_Ω").arg(i);
    const QByteArray before = testsupport::ReadAll(path);
    messages.answers << platform::vbNo;
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(s.Files().savefileit_Click(0));
    EXPECT_LT(timer.elapsed(), 2000 * testsupport::SlowdownFactor());
    ASSERT_EQ(messages.shown.size(), 3);
    EXPECT_TRUE(messages.shown[2].text.contains(QStringLiteral("Feld_6_Ω (name)\n    and 1994 more\n(2000 texts in all)")))
        << messages.shown[2].text.toStdString();
    EXPECT_EQ(testsupport::ReadAll(path), before);
}

// Needs a small file system the test can fill; without one, the test is skipped.
TEST(FileCommands, ASaveOnAFullDiskKeepsTheOldFileAndNamesIt)
{
    testsupport::SmallFileSystem disk(256);
    if (!disk.mounted())
        GTEST_SKIP() << disk.why().toStdString();
    Started s;
    platform::ScriptedMessages messages;
    const QString path = disk.file(QStringLiteral("Shop.vmf"));
    s.C().DesignFilePath = path;
    s.C().state.DesignModified = true;
    ASSERT_TRUE(s.Files().savefileit_Click(0));
    const QByteArray old = testsupport::ReadAll(path);
    ASSERT_GT(old.size(), 0);
    const QStringList before = testsupport::SmallFileSystem::Entries(disk.file(QString()));
    // After the first save succeeds, the disk is filled, and a 4000-character caption makes the
    // next file larger.
    disk.fill();

    s.C().design.Form.Caption = QString(4000, u'x');
    s.C().state.DesignModified = true;
    EXPECT_FALSE(s.Files().savefileit_Click(0));
    ASSERT_EQ(messages.shown.size(), 1);
    // The message is text 76 with the path after a line break. The old bytes stay, and only the
    // filler file is added.
    EXPECT_TRUE(messages.shown[0].text.startsWith(QStringLiteral("T76\n"))) << messages.shown[0].text.toStdString();
    EXPECT_TRUE(messages.shown[0].text.contains(path)) << messages.shown[0].text.toStdString();
    EXPECT_EQ(testsupport::ReadAll(path), old);
    EXPECT_EQ(testsupport::SmallFileSystem::Entries(disk.file(QString())), before + QStringList{"filler"})
        << "no half-written file";
    EXPECT_TRUE(s.C().state.DesignModified);
}

TEST(FileCommands, AFailedSaveKeepsTheOldFileAndTheChanges)
{
    Started s;
    platform::ScriptedMessages messages;
    // The design's name is taken by a folder holding a file: the rename
    // over it fails after the new bytes were written aside.
    const QString taken = s.Work(QStringLiteral("Taken.vmf"));
    QDir().mkpath(taken);
    testsupport::WriteAll(taken + QStringLiteral("/inside"), "keep");
    s.C().DesignFilePath = taken;
    s.C().state.DesignModified = true;
    EXPECT_FALSE(s.Files().savefileit_Click(0));
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown[0].text.startsWith(QStringLiteral("T77\n"))) << messages.shown[0].text.toStdString();
    EXPECT_TRUE(messages.shown[0].text.contains(taken)) << "the file is named";
    EXPECT_EQ(testsupport::ReadAll(taken + QStringLiteral("/inside")), "keep");
    EXPECT_EQ(QDir(s.work.path()).entryList(QDir::Files | QDir::Hidden), QStringList()) << "no half-written file";
    EXPECT_TRUE(s.C().state.DesignModified);
    EXPECT_EQ(s.C().DesignFilePath, taken);
    EXPECT_TRUE(s.Main().Action(QStringLiteral("Openit"))->isEnabled()) << "the progress strip ended";

    // Exit still asks.
    messages.answers << platform::vbNo;
    // The failed save left the design changed, so Exit asks text 65, and No ends the program
    // without saving.
    bool ended = false;
    s.C().EndProgram = [&](int) { ended = true; };
    s.Main().exitr_Click();
    EXPECT_EQ(messages.shown.size(), 2);
    EXPECT_EQ(messages.shown[1].text, QStringLiteral("T65"));
    EXPECT_TRUE(ended);
}

// A design file its owner made read-only is not replaced, though the folder
// would let a new file take its name: Save and Save As stop with the
// message of a file that cannot be written, and the file keeps its bytes.
// As a plain user, whom the file's mode refuses (root may write any file).
constexpr char ReadOnlyDesignFolder[] = "FORMACET_READ_ONLY_DESIGN_FOLDER";

// Runs only as the child. Save over the read-only file gives text 232 naming it. Save As asks
// whether to replace the file, gets Yes, and then gives text 232 too.
TEST(FileCommands, ChildIsRefusedAReadOnlyDesign)
{
    const QString folder = qEnvironmentVariable(ReadOnlyDesignFolder);
    if (folder.isEmpty())
        GTEST_SKIP() << "runs as the child of FileCommands.ASaveOverAReadOnlyDesignIsRefusedAndTold";
    Started s;
    platform::ScriptedMessages messages;
    const QString invoice = folder + QStringLiteral("/Invoice.vmf");
    s.C().DesignFilePath = invoice;
    s.C().design.Form.Caption = QStringLiteral("Changed");
    s.C().state.DesignModified = true;
    EXPECT_FALSE(s.Files().savefileit_Click(0));
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown[0].text.startsWith(QStringLiteral("T232\n"))) << messages.shown[0].text.toStdString();
    EXPECT_TRUE(messages.shown[0].text.contains(invoice)) << "the file is named";
    EXPECT_TRUE(s.C().state.DesignModified);

    messages.answers << platform::vbYes; // replace it
    s.answers.push_back([&](mailopen &dialog) {
        dialog.SetFolder(folder);
        dialog.txtSearchSpec->clear();
        QTest::keyClicks(dialog.txtSearchSpec, QStringLiteral("Invoice"));
        dialog.Command1_1->click();
    });
    EXPECT_FALSE(s.Files().savefileit_Click(1));
    ASSERT_EQ(messages.shown.size(), 3);
    EXPECT_EQ(messages.shown[1].text, QStringLiteral("Replace Invoice.vmf?"));
    EXPECT_TRUE(messages.shown[2].text.startsWith(QStringLiteral("T232\n"))) << messages.shown[2].text.toStdString();
}

// Saves a design, sets the file's mode to 0444, gives the folder and the file to a plain user, and
// runs the child test as that user. Afterwards the bytes are unchanged and no other file is in the
// folder.
TEST(FileCommands, ASaveOverAReadOnlyDesignIsRefusedAndTold)
{
    testsupport::TempDir folder;
    const QString invoice = folder.file(QStringLiteral("Invoice.vmf"));
    {
        Started s;
        s.C().DesignFilePath = invoice;
        ASSERT_TRUE(s.Files().savefileit_Click(0));
    }
    const QByteArray old = testsupport::ReadAll(invoice);
    ASSERT_GT(old.size(), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(invoice).constData(), 0444), 0);
    testsupport::GiveToPlainUser(folder.path());
    testsupport::GiveToPlainUser(invoice);

    const testsupport::ChildReport child = testsupport::RunTestAsPlainUser(
        QStringLiteral("FileCommands.ChildIsRefusedAReadOnlyDesign"), ReadOnlyDesignFolder, folder.path());
    // When the child cannot be started as a plain user, the test is skipped.
    if (!child.notStarted.isEmpty())
        GTEST_SKIP() << child.notStarted.toStdString();
    EXPECT_TRUE(testsupport::ChildPassed(child)) << child.output.toStdString();
    EXPECT_EQ(testsupport::ReadAll(invoice), old);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Invoice.vmf"});
}

TEST(FileCommands, OpenRefusesMissingAndForeignFilesAndKeepsTheDesign)
{
    Started s;
    platform::ScriptedMessages messages;
    AddObjects(s.C().design, 3, 0);
    s.C().state.DesignModified = true;
    s.C().DesignFilePath = s.Work(QStringLiteral("Earlier.vmf"));

    // Cancel changes nothing.
    s.Cancel();
    s.Trigger("Openit");
    EXPECT_EQ(s.C().DesignFilePath, s.Work(QStringLiteral("Earlier.vmf")));
    EXPECT_TRUE(messages.shown.isEmpty());

    // A missing name gives text 81 with the name and clears the design path, while the design
    // itself stays.
    s.Answer(QStringLiteral("Gone.vmf"));
    s.Trigger("Openit");
    EXPECT_EQ(messages.texts(), QStringList{"No file named Gone.vmf"});
    EXPECT_TRUE(s.C().DesignFilePath.isEmpty());

    // A file that is no design first brings the changed design's question, answered No, and then a
    // message reporting the file. The design, its objects and its changed flag remain, and the
    // recent list is not touched.
    testsupport::WriteAll(s.Work(QStringLiteral("Letter.vmf")), "Dear reader, this is no design.");
    s.C().DesignFilePath = s.Work(QStringLiteral("Earlier.vmf"));
    s.Answer(QStringLiteral("Letter.vmf"));
    messages.answers << platform::vbNo; // let the changed design go
    s.Trigger("Openit");
    ASSERT_EQ(messages.shown.size(), 3) << "the file is reported";
    EXPECT_EQ(messages.shown[1].text, QStringLiteral("T65"));
    EXPECT_EQ(s.C().design.nameing.ObjectCount, 3);
    EXPECT_TRUE(s.C().state.DesignModified) << "the design on the surface is still unsaved";
    EXPECT_TRUE(s.C().DesignFilePath.isEmpty());
    EXPECT_EQ(s.C().RecentList[0], QString()) << "only a design read enters the list";
    EXPECT_TRUE(s.designer->Canvas()->isVisible());
}

// Replacing a changed design asks first: Cancel keeps it, Yes saves it,
// No lets it go.
TEST(FileCommands, NewAsksBeforeAChangedDesignGoes)
{
    Started s;
    platform::ScriptedMessages messages;
    AddObjects(s.C().design, 2, 0);
    s.C().state.DesignModified = true;
    const QString mine = s.Work(QStringLiteral("Mine.vmf"));
    s.C().DesignFilePath = mine;

    // Cancel on the yes/no/cancel question keeps everything and writes nothing.
    messages.answers << platform::vbCancel;
    s.Trigger("newproject");
    EXPECT_EQ(messages.texts(), QStringList{"T65"});
    EXPECT_EQ(messages.shown[0].style, platform::vbYesNoCancel | platform::vbQuestion);
    EXPECT_EQ(s.C().design.nameing.ObjectCount, 2);
    EXPECT_TRUE(s.C().state.DesignModified);
    EXPECT_FALSE(QFileInfo::exists(mine));

    // Yes saves to the design's path first and then empties the design.
    messages.answers << platform::vbYes;
    s.Trigger("newproject");
    EXPECT_TRUE(QFileInfo::exists(mine));
    EXPECT_EQ(s.C().design.nameing.ObjectCount, 0);

    AddObjects(s.C().design, 1, 0);
    s.C().state.DesignModified = true;
    s.C().DesignFilePath = s.Work(QStringLiteral("Other.vmf"));
    // No empties the design without writing Other.vmf.
    messages.answers << platform::vbNo;
    s.Trigger("newproject");
    EXPECT_FALSE(QFileInfo::exists(s.Work(QStringLiteral("Other.vmf"))));
    EXPECT_EQ(s.C().design.nameing.ObjectCount, 0);
    EXPECT_EQ(messages.shown.size(), 3);
}

// A design of a file before the designs had texts of their own takes the
// language's; a later file keeps what it holds or what the design before
// held.
TEST(FileCommands, AnOldDesignTakesTheLanguageTexts)
{
    Started s;
    platform::ScriptedMessages messages;
    fixtures::DesignItems items;
    // The same items are written in file versions 5 and 6. Each open starts from a design whose
    // first message is carried, and only version 5 replaces it with language text 80.
    for (int version : {5, 6}) {
        const QString path = s.Work(QStringLiteral("Old%1.vmf").arg(version));
        testsupport::WriteAll(path, fixtures::WriteDesign(version, items).bytes());
        s.C().design.Settings.AppMessages[0] = QStringLiteral("carried");
        s.Answer(QStringLiteral("Old%1.vmf").arg(version));
        s.Trigger("Openit");
        ASSERT_EQ(s.C().DesignFilePath, path) << messages.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(s.C().design.Settings.AppMessages[0] == QStringLiteral("T80"), version == 5) << version;
    }
}

// A default font the system lacks, named by a design file or by a language
// file, is told once by the page tabs; the tabs, the default font and the
// templates new objects copy keep the font in force.
TEST(FileCommands, AMissingDefaultFontIsToldOnceAndTheFontInForceStays)
{
    Started s;
    const Design &d = s.C().design;
    const QString inForce = d.Form8.Fonttext;
    const QString missing = QStringLiteral("Xrial");
    const QStringList told{QStringLiteral("Default Font-Type 'Xrial' not found.")};
    // The font in force must remain in the tabs' settings, in field template 0, in the date label
    // and on every page tab.
    auto keptEverywhere = [&](const char *path) {
        EXPECT_EQ(d.Form8.Fonttext, inForce) << path;
        EXPECT_EQ(d.nameing[0].Font.Name, inForce) << path;
        EXPECT_EQ(d.Title[DateLabel].Font.Name, inForce) << path;
        for (int page = 0; page < PageCount; ++page)
            EXPECT_EQ(s.designer->Canvas()->PGE(page)->FontName(), inForce) << path;
    };

    // A copy of the design naming Xrial is written and read, which gives one message and keeps the
    // fonts.
    Design other = d;
    other.Form8.Fonttext = missing;
    designfile::SaveParameters save;
    save.ProjectPath = s.Work(QStringLiteral("Xrial.vmf"));
    testsupport::WriteAll(save.ProjectPath, designfile::Savefile(other, save));
    {
        platform::ScriptedMessages messages;
        ASSERT_TRUE(s.Files().ReadDesign(save.ProjectPath, false));
        EXPECT_EQ(messages.texts(), told);
    }
    keptEverywhere("design file");

    shelltest::WriteLanguage(s.program.path(), QStringLiteral("Xrial.txt"),
                             shelltest::LanguageBytes(QStringLiteral("X"), 302, " 0 ", missing.toLatin1()));
    // The language list is rebuilt so that the new file shows as entry 1. Choosing it shows the
    // same single message.
    s.Main().BuildLanguageMenu(s.C().folders.Languages().List());
    ASSERT_EQ(s.Main().LanGU(1)->text(), QStringLiteral("Xrial"));
    {
        // The design's captions are the language's: they follow unasked.
        platform::ScriptedMessages messages;
        s.Main().LanGU(1)->trigger();
        EXPECT_EQ(messages.texts(), told);
    }
    keptEverywhere("language file");
}

TEST(FileCommands, RecentEntriesOpenOnlyExistingFiles)
{
    Started s;
    platform::ScriptedMessages messages;
    // Entry 1 is empty and entry 2 names a file that does not exist. Neither one opens a file,
    // asks a question or changes the design.
    s.C().RecentList = {QString(), s.Work(QStringLiteral("Vanished.vmf")), QString(), QString(), QString()};
    s.Main().ShowRecentList();
    AddObjects(s.C().design, 2, 0);
    s.C().DesignFilePath = s.Work(QStringLiteral("Mine.vmf"));
    s.Main().fileloader(1)->trigger();
    s.Main().fileloader(2)->trigger();
    EXPECT_EQ(s.C().design.nameing.ObjectCount, 2);
    EXPECT_EQ(s.C().DesignFilePath, s.Work(QStringLiteral("Mine.vmf")));
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST(FileCommands, OpeningHidesTheDesignWindowsButThePalette)
{
    Started s;
    // New hides every registered design window except the one under ColorForm.
    QWidget settingsWindow, palette;
    s.C().windows[QStringLiteral("Config")] = &settingsWindow;
    s.C().windows[QStringLiteral("ColorForm")] = &palette;
    settingsWindow.show();
    palette.show();
    s.Trigger("newproject");
    EXPECT_FALSE(settingsWindow.isVisible());
    EXPECT_TRUE(palette.isVisible());
}

TEST(FileCommands, TheToolbarImagesRunOpenAndSave)
{
    Started s;
    platform::ScriptedMessages messages;
    QWidget *open = s.Main().Control(QStringLiteral("OpenButton"));
    QWidget *shade = s.Main().Control(QStringLiteral("BuShade"));
    bool shadeShown = false;
    // Checked while the dialog is up: BuShade must be shown then and hidden after.
    s.answers.push_back([&](mailopen &d) {
        shadeShown = shade->isVisible() || !shade->isHidden();
        d.Command1_2->click();
    });
    s.Main().show();
    QWidget *hover = s.Main().Control(QStringLiteral("BuDown"));
    // Hovering over the open image shows BuDown centred under it. The click hides it and opens the
    // Open dialog, titled with text 181.
    QTest::mouseMove(open, QPoint(5, 5));
    QApplication::processEvents();
    EXPECT_TRUE(hover->isVisible());
    EXPECT_EQ(hover->x() + hover->width() / 2, open->x() + open->width() / 2);
    QTest::mouseClick(open, Qt::LeftButton);
    EXPECT_TRUE(hover->isHidden());
    EXPECT_EQ(s.dialogsShown, 1);
    EXPECT_TRUE(shadeShown);
    EXPECT_TRUE(shade->isHidden());
    EXPECT_EQ(s.Files().Dialog().windowTitle(), QStringLiteral("T181"));

    // The save image on an unnamed design opens Save As, titled with text 183.
    s.Answer(QStringLiteral("Tool"));
    QTest::mouseClick(s.Main().Control(QStringLiteral("SaveButton")), Qt::LeftButton);
    EXPECT_TRUE(QFileInfo::exists(s.Work(QStringLiteral("Tool.vmf"))));
    EXPECT_EQ(s.Files().Dialog().windowTitle(), QStringLiteral("T183"));
    // The title names the file as soon as it is saved, under a new name too.
    EXPECT_EQ(s.Main().windowTitle(), QStringLiteral("Formacet V4.0 : ") + s.Work(QStringLiteral("Tool.vmf")));
    s.Answer(QStringLiteral("Other"));
    s.Trigger("savefileit_1");
    EXPECT_EQ(s.Main().windowTitle(), QStringLiteral("Formacet V4.0 : ") + s.Work(QStringLiteral("Other.vmf")));
}

// Thousands of objects open and save through the commands in a blink.
TEST(FileCommands, ALargeDesignSavesAndOpensQuickly)
{
    Started s;
    platform::ScriptedMessages messages;
    // 2000 fields and 4995 labels give 5000 label entries with the five fixed ones. Saving must
    // take under 2 seconds and opening under 4 seconds, each times the slowdown factor.
    AddObjects(s.C().design, 2000, 4995);
    const QString path = s.Work(QStringLiteral("Large.vmf"));
    s.C().DesignFilePath = path;
    QElapsedTimer timer;
    timer.start();
    ASSERT_TRUE(s.Files().savefileit_Click(0)) << messages.texts().join(QLatin1Char('|')).toStdString();
    const qint64 saving = timer.restart();
    ASSERT_TRUE(s.Files().ReadDesign(path, false));
    const qint64 opening = timer.elapsed();
    EXPECT_EQ(s.C().design.Title.ObjectCount, 5000);
    EXPECT_LT(saving, 2000 * testsupport::SlowdownFactor());
    EXPECT_LT(opening, 4000 * testsupport::SlowdownFactor());
    // Prints both times so that they show in the test output.
    std::printf("large design: saved in %lld ms, opened and shown in %lld ms\n", (long long)saving,
                (long long)opening);
}

// "File Properties" shows the window modally; the design holds its texts,
// which OK and the close box leave as they are.
TEST(FileDialog, FilePropertiesKeepsTheTextsInTheDesign)
{
    Started s;
    mailopen &dialog = s.Files().Dialog();
    s.C().design.FileProp.Comments[4] = QStringLiteral("Opened product");
    s.C().state.DesignModified = false;
    FileProp &window = dialog.FileProperties();

    // Command2 shows the window modally, so the checks are queued with singleShot to run inside
    // its event loop.
    QTimer::singleShot(0, &window, [&] {
        EXPECT_TRUE(window.isVisible());
        EXPECT_TRUE(window.isModal());
        EXPECT_EQ(window.Lines[4]->text(), QStringLiteral("Opened product"));
        window.Lines[0]->setFocus();
        QTest::keyClicks(window.Lines[0], QString(45, u'c'));
        window.Boxes[0]->setPlainText(QStringLiteral("Licence\nsecond line"));
        window.DeskIcon->click();
        window.OK->click();
    });
    dialog.Command2->click();
    EXPECT_FALSE(window.isVisible());
    const FilePropWindow &kept = s.C().design.FileProp;
    // 45 characters are typed and 40 kept. Line breaks in a text box are stored as CRLF, and the
    // desktop icon box is stored as 1.
    EXPECT_EQ(kept.Comments[0], QString(40, u'c')) << "at most 40 characters";
    EXPECT_EQ(kept.Comments[7], QStringLiteral("Licence\r\nsecond line"));
    EXPECT_EQ(kept.DeskIcon, 1);
    EXPECT_TRUE(s.C().state.DesignModified);

    // Another design's texts show when it is shown again; the close box
    // only hides it.
    s.C().design.FileProp.Comments[0] = QStringLiteral("Other");
    // Shown again, the window reads the design's current texts. Closing it only hides it, and the
    // same window is reused.
    QTimer::singleShot(0, &window, [&] {
        EXPECT_EQ(window.Lines[0]->text(), QStringLiteral("Other"));
        window.close();
    });
    dialog.Command2_Click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(&dialog.FileProperties(), &window);
    EXPECT_EQ(s.C().design.FileProp.Comments[0], QStringLiteral("Other"));
}

namespace {

TEST(FileCommands, AnOpenedDesignShowsItsButtonIconsAndOpenScriptKeepsTheDesignPath)
{
    Started s;
    platform::ScriptedMessages messages;
    Design &d = s.C().design;
    d.Command1.ObjectCount = 2;
    for (int i = 1; i <= 2; ++i) {
        d.Command1[i] = ButtonTemplate();
        d.Command1[i].Tables.Page = 0;
        d.Command1[i].Visible = true;
    }
    // Button icons 14 and 90 are saved and read back: 14 stays, 90 reads as 81, and both buttons
    // show an icon.
    d.Command1[1].ButtonIcon = 14;
    d.Command1[2].ButtonIcon = 90;
    d.DivBox.ObjectCount = 1;
    d.DivBox[1] = ScriptTemplate();
    d.DivBox[1].Tables.Page = 0;
    s.designer->Canvas()->RefreshDesign();
    s.Answer(QStringLiteral("Icons.txt"));
    s.Trigger("savefileit_1");
    const QString icons = s.Work(QStringLiteral("Icons.vmf"));
    ASSERT_TRUE(QFileInfo::exists(icons));
    s.Trigger("newproject");
    ASSERT_TRUE(s.Files().ReadDesign(icons, false));

    const auto button = [&](int i) {
        return qobject_cast<QPushButton *>(s.designer->Canvas()->Views().Widget(KindButton, i));
    };
    ASSERT_TRUE(button(1) && button(2));
    EXPECT_EQ(s.C().design.Command1[1].ButtonIcon, 14);
    EXPECT_EQ(s.C().design.Command1.ObjectCount, 2);
    EXPECT_FALSE(button(1)->icon().isNull());
    EXPECT_EQ(s.C().design.Command1[2].ButtonIcon, 81);
    EXPECT_FALSE(button(2)->icon().isNull()) << "the reader keeps 90 as the last icon";

    // Open Script goes through the designer's own file dialog.
    testsupport::WriteAll(s.Work(QStringLiteral("block.txt")), QByteArray("<div>hello</div>"));
    // Open Script goes through the same dialog as the design files, yet it does not change the
    // design's path.
    const QString designPath = s.C().ProjectPath;
    s.designer->ObjectDialogs()->ShowScriptEditor(1);
    dialogs::Dialog &editor = s.designer->ObjectDialogs()->ScriptEditor();
    s.Answer(QStringLiteral("block.txt"));
    editor.OpenScriptItem->trigger();
    EXPECT_EQ(editor.Text1->toPlainText(), QStringLiteral("<div>hello</div>"));
    EXPECT_EQ(s.C().ProjectPath, designPath);
    // A cancelled open keeps the editor's text.
    s.Cancel();
    editor.OpenScriptItem->trigger();
    EXPECT_EQ(editor.Text1->toPlainText(), QStringLiteral("<div>hello</div>"));
    EXPECT_EQ(s.C().ProjectPath, designPath);
    // OK stores the editor's text as the script box's tag.
    editor.OKButton->click();
    EXPECT_EQ(s.C().design.DivBox[1].Tag, QStringLiteral("<div>hello</div>"));
}

} // namespace
