/*
 * Tests for the picture property dialog (Form9) and the picture chooser (Form10), both reached
 * through the PropertyDialogs that the fixture builds. PictureWorld adds picture entries, a Form2
 * canvas and a temporary folder of files. It builds its Context so that LangText turns n into
 * "Tn", so expected strings such as "T49 0" or "T62" come from that lambda. The dialog test types
 * and clicks into widgets and checks that each edit reaches design.Pixbox at once. The chooser
 * tests pick a file by name and press Open or Remove under each value of state.PictureArtMode.
 */
#include "DialogFixtures.h"

#include "designer/canvas/Form2.h"
#include "designer/canvas/PageSurface.h"
#include "designer/dialogs/Form10.h"
#include "designer/dialogs/Form9.h"
#include "platform/MsgBox.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace designer;
using namespace designer::dialogs;
using dialogtest::DialogWorld;

namespace {

// Two picture fields (on pages 0 and 3) and a fixed picture, a canvas and
// a folder with pictures and a text file that pretends to be one.
struct PictureWorld : DialogWorld {
    PictureWorld()
    {
        design.Pixbox.ObjectCount = 2;
        // The loop fills indexes 0 to 2, one more than ObjectCount. Index 1 lands on page 3, and
        // index 2, with Stretch off and the Tag, is the one the tests treat as the fixed picture.
        for (int i = 0; i <= 2; ++i) {
            design.Pixbox[i] = PictureTemplate();
            design.Pixbox[i].Tables.Page = i == 1 ? 3 : 0;
            design.Pixbox[i].Stretch = i != 2;
        }
        design.Pixbox[2].Tag = QStringLiteral("http://example.org");
        // Pic.JPG and .hidden.bmp are real 8x6 images, which is where the later tile size of
        // QSize(8, 6) comes from; fake.jpg has a picture name but text inside, and notes.txt has
        // neither.
        QImage picture(8, 6, QImage::Format_RGB32);
        picture.fill(Qt::red);
        picture.save(folder.file(QStringLiteral("Pic.JPG")));
        picture.save(folder.file(QStringLiteral(".hidden.bmp")));
        testsupport::WriteAll(folder.file(QStringLiteral("fake.jpg")), "not a picture");
        testsupport::WriteAll(folder.file(QStringLiteral("notes.txt")), "text");
        // The canvas is made before the Context so that its pointer can go into c.Canvas.
        canvas = std::make_unique<Form2>(design, state);
        auto c = Context();
        c.Canvas = canvas.get();
        c.LangText = [](int n) { return QStringLiteral("T%1").arg(n); };
        dialogs = std::make_unique<PropertyDialogs>(c, nullptr);
        // Hands the dialogs to the canvas; PictureFieldFace relies on a canvas ObjectClick
        // reaching the open picture dialog.
        canvas->SetSelectionBar(nullptr, dialogs.get());
    }
    // Derived members are destroyed before the base's, so without this reset the canvas would go
    // while the dialogs, built with its pointer, still live.
    ~PictureWorld() { dialogs.reset(); }
    // SetFolder reloads the file list, so Choose also points the chooser at the folder. The ASSERT
    // leaves Choose early, without selecting, when the name is missing or listed twice.
    void Choose(Form10 &chooser, const QString &file)
    {
        chooser.SetFolder(folder.path());
        const auto items = chooser.filList->findItems(file, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1);
        chooser.filList->setCurrentItem(items[0]);
    }
    testsupport::TempDir folder;
    std::unique_ptr<Form2> canvas;
};

TEST(PictureDialog, PictureFieldFace)
{
    PictureWorld w;
    PropertyDialogs &d = w.Dialogs();
    d.ShowPictureDialog(0);
    Form9 &f = d.PictureDialog();
    EXPECT_TRUE(d.PictureDialogVisible());
    EXPECT_FALSE(f.PixField->isHidden());
    EXPECT_TRUE(f.Hrefs->isHidden());
    // Language text 49 followed by the picture's index 0.
    EXPECT_EQ(f.windowTitle(), QStringLiteral("T49 0"));

    // The space and the tilde each become an underscore in the stored field name.
    QTest::keyClicks(f.PixField, QStringLiteral("Front view~1"));
    EXPECT_EQ(w.design.Pixbox[0].PictureFieldName, QStringLiteral("Front_view_1"));

    // The fourth look repeats the first, so repeated clicks cycle through three appearance and
    // border pairs.
    const BorderLook looks[] = {{0, 0}, {0, 1}, {1, 1}, {0, 0}};
    for (const BorderLook &look : looks) {
        QTest::mouseClick(f.Picture1, Qt::LeftButton);
        EXPECT_EQ(w.design.Pixbox[0].Appearance, look.Appearance);
        EXPECT_EQ(w.design.Pixbox[0].BorderStyle, look.BorderStyle);
    }
    f.Helptext->setText(QStringLiteral("Front"));
    EXPECT_EQ(w.design.Pixbox[0].ToolTipText, QStringLiteral("Front"));

    // While it shows, a click on another picture refills it.
    w.canvas->ObjectClick(KindPicture, 2);
    EXPECT_EQ(f.Filled(), 2);
    // The Hrefs box is hidden for picture field 0 and shown for index 2, which carries the Tag.
    EXPECT_FALSE(f.Hrefs->isHidden());
    EXPECT_EQ(f.Hrefs->currentText(), QStringLiteral("http://example.org"));
    EXPECT_EQ(f.Hrefs->count(), 6);
    // Clearing the box empties index 2's Tag; index 0 had none to begin with and stays empty.
    f.Hrefs->setEditText(QString());
    EXPECT_EQ(w.design.Pixbox[2].Tag, QString());
    EXPECT_EQ(w.design.Pixbox[0].Tag, QString());
}

TEST(PictureChooser, OpenAndRemoveForEachTarget)
{
    // Taken before anything runs, so the last check can show that the chooser leaves the process's
    // current folder alone.
    const QString startFolder = QDir::currentPath();
    PictureWorld w;
    // Captures message boxes so their texts can be checked instead of a window popping up.
    platform::ScriptedMessages messages;
    PropertyDialogs &d = w.Dialogs();
    Form10 &chooser = d.PictureChooser();
    // This first Choose mainly loads the folder into the list.
    w.Choose(chooser, QStringLiteral(".hidden.bmp"));
    EXPECT_EQ(chooser.filList->count(), 3); // the two pictures and fake.jpg
    const QString pic = QDir(w.folder.path()).filePath(QStringLiteral("Pic.JPG"));

    // The tile background: "Solid", and the tiles on the page.
    w.state.PictureArtMode = 0;
    // Open hides the chooser, so each case that checks visibility shows it first.
    chooser.show();
    w.Choose(chooser, QStringLiteral("Pic.JPG"));
    chooser.Open->click();
    EXPECT_EQ(w.design.TilePicturePath, pic);
    EXPECT_EQ(w.design.BackgroundMode, 0);
    EXPECT_EQ(w.canvas->TileSize(), QSize(8, 6));
    EXPECT_TRUE(chooser.isHidden());
    chooser.Remove->click();
    EXPECT_EQ(w.design.TilePicturePath, QString());
    // Remove clears the path and sets BackgroundMode 3, and the canvas falls back to 200x200
    // tiles.
    EXPECT_EQ(w.design.BackgroundMode, 3);
    EXPECT_EQ(w.canvas->TileSize(), QSize(200, 200));

    // The default field image: every picture field on every page.
    w.state.PictureArtMode = 1;
    // Index 0 is a picture field, so in mode 1 Open sets the default image for all fields and
    // leaves index 2's own path alone.
    w.state.SelectedIndex(KindPicture) = 0;
    // Cleared so the check below sees only the entries this Open adds.
    w.refreshed.clear();
    w.Choose(chooser, QStringLiteral("Pic.JPG"));
    chooser.Open->click();
    EXPECT_EQ(w.design.DefaultFieldImagePath, pic);
    EXPECT_EQ(w.design.Pixbox[2].PicturePath, QString());
    EXPECT_EQ(w.refreshed, (QStringList{"4:0", "4:1"}));
    // Still 3 from the Remove above; setting the field image leaves the background as it is.
    EXPECT_EQ(w.design.BackgroundMode, 3);

    // A fixed picture's own image; a file that is no picture changes
    // nothing and the chooser stays open.
    w.state.SelectedIndex(KindPicture) = 2;
    // Same mode, but index 2 is the fixed picture, so Open now writes that picture's own
    // PicturePath.
    w.Choose(chooser, QStringLiteral("Pic.JPG"));
    chooser.Open->click();
    EXPECT_EQ(w.design.Pixbox[2].PicturePath, pic);
    // Shown again because the Open above hid it.
    chooser.show();
    w.Choose(chooser, QStringLiteral("fake.jpg"));
    chooser.Open->click();
    // fake.jpg is named like a picture but cannot load, so language text 62 is shown, and both the
    // path and the visibility stay.
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("T62")});
    EXPECT_EQ(w.design.Pixbox[2].PicturePath, pic);
    EXPECT_TRUE(chooser.isVisible());
    // Remove clears only the selected fixed picture's path; the default image set earlier is kept.
    chooser.Remove->click();
    EXPECT_EQ(w.design.Pixbox[2].PicturePath, QString());
    EXPECT_EQ(w.design.DefaultFieldImagePath, pic);

    // The close box only hides it; it keeps its folder.
    chooser.show();
    // Folder() returns the cleaned path of the last folder set.
    chooser.close();
    EXPECT_TRUE(d.PictureChooser().isHidden());
    EXPECT_EQ(d.PictureChooser().Folder(), QDir::cleanPath(w.folder.path()));
    EXPECT_EQ(QDir::currentPath(), startFolder);
}

TEST(PictureChooser, ListsPicturesIgnoringCaseAndStoresRootFilesWithOneSlash)
{
    testsupport::TempDir dir;
    // Each file holds only "x", so the list below depends on names alone, not on image content.
    for (const char *name : {"a.BMP", "b.jpg", "c.Gif", "d.png", ".e.jpg"})
        testsupport::WriteAll(dir.file(QString::fromLatin1(name)), "x");
    // Extensions match in any case, hidden names are listed, and ".e.jpg" sorts first.
    EXPECT_EQ(PictureFiles(dir.path()), (QStringList{".e.jpg", "a.BMP", "b.jpg", "c.Gif", "d.png"}));
    // One slash joins folder and file whether or not the folder ends in one, so "/" and "pic.jpg"
    // give "/pic.jpg", not "//pic.jpg"; an empty file name gives an empty path.
    EXPECT_EQ(ChosenPath(QStringLiteral("/"), QStringLiteral("pic.jpg")), QStringLiteral("/pic.jpg"));
    EXPECT_EQ(ChosenPath(QStringLiteral("/home/a/"), QStringLiteral("pic.jpg")), QStringLiteral("/home/a/pic.jpg"));
    EXPECT_EQ(ChosenPath(QStringLiteral("/home/a"), QString()), QString());
    // At least two roots, with "/" first and no root listed twice.
    const QStringList roots = DriveRoots();
    ASSERT_GE(roots.size(), 2);
    EXPECT_EQ(roots[0], QStringLiteral("/"));
    EXPECT_EQ(QStringList(roots).removeDuplicates(), 0);
}

// The path box opens a folder typed into it; one that cannot be opened
// is named in a message and the lists stay where they were.
TEST(PictureChooser, APathTypedIntoThePathBoxOpensItsFolder)
{
    PictureWorld w;
    Form10 &chooser = w.dialogs->PictureChooser();
    QDir(w.folder.path()).mkdir(QStringLiteral("sub"));
    // Types the text into the combo's line edit and presses Return, as a user would.
    const auto enter = [&](const QString &text) {
        chooser.drvList->lineEdit()->setText(text);
        QTest::keyClick(chooser.drvList->lineEdit(), Qt::Key_Return);
    };
    enter(w.folder.path());
    EXPECT_EQ(chooser.Folder(), QDir::cleanPath(w.folder.path()));
    EXPECT_EQ(chooser.filList->count(), 3) << "Pic.JPG, .hidden.bmp and fake.jpg";
    // A relative name is taken from the folder currently open, so "sub" resolves inside the
    // temporary folder.
    enter(QStringLiteral("sub"));
    EXPECT_EQ(chooser.Folder(), QDir::cleanPath(w.folder.file(QStringLiteral("sub"))));
    EXPECT_EQ(chooser.drvList->currentText(), chooser.Folder());
    platform::ScriptedMessages messages;
    // The failed folder leaves both Folder() and the box text at the sub folder.
    enter(QStringLiteral("/no/such/folder"));
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("The folder /no/such/folder cannot be opened.")});
    EXPECT_EQ(chooser.Folder(), QDir::cleanPath(w.folder.file(QStringLiteral("sub"))));
    EXPECT_EQ(chooser.drvList->currentText(), chooser.Folder());
}

} // namespace
