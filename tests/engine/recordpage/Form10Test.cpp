#include "engine/recordpage/Form10.h"
#include "engine/pdfmail/JpegPicture.h"
#include "platform/Files.h"
#include "platform/MsgBox.h"
#include "platform/Settings.h"
#include "tests/support/TestSupport.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace engine;

namespace {

struct Host : PictureDialogHost {
    QString pics;
    QString file;
    QStringList replaced; // names the record store deletes once the record is saved
    int counter = 0;
    int locks = 0;
    QImage shown;

    void LockRecord() override { ++locks; }
    QString picturesFolder() const override { return pics; }
    QString pictureFile(int) const override { return file; }
    void setPictureFile(int, const QString &name) override { file = name; }
    void replacePictureFile(int, const QString &name) override
    {
        if (!file.isEmpty())
            replaced << file;
        file = name;
    }
    QSize fieldSizeTwips(int) const override { return QSize(3000, 3000); } // 200 x 200 pixels
    void showFieldPicture(int, const QImage &picture) override { shown = picture; }
    QImage blankPicture() const override { return QImage(1, 1, QImage::Format_RGB32); }
    QString claimPictureFile() override
    {
        for (;;) {
            const QString name = QString("%1").arg(++counter, 8, 10, QChar('0'));
            QFile f(pics + name);
            if (f.open(QIODevice::WriteOnly | QIODevice::NewOnly))
                return name;
        }
    }
    bool writeNewPictureFile(const QString &name, const QByteArray &bytes) override
    {
        return platform::WriteNewFileWhole(pics + name, bytes);
    }
    void dropPictureFile(const QString &name) override { QFile::remove(pics + name); }
    QString windowCaption() const override { return "Pictures"; }
};

QImage Filled(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

class InsertPictureTest : public ::testing::Test {
protected:
    testsupport::TempDir dir;
    platform::ScriptedMessages messages; // never a real box in a test
    Host host;
    PictureDialogContext context;

    void SetUp() override
    {
        QDir(dir.path()).mkdir("SamplePics");
        QDir(dir.path()).mkdir("photos");
        host.pics = dir.file("SamplePics/");
        context.AppName = "sample";
        context.AppTitle = "Sample";
        platform::DeleteSection("Sample", "Settings"); // the kept boxes of an earlier test

    }

    QString photo(const QString &name, int w, int h, const char *format)
    {
        const QString path = dir.file("photos/" + name);
        Filled(w, h).save(path, format);
        return path;
    }

    void load(Form10 &dialog, const QString &name)
    {
        dialog.setFolder(dir.file("photos"));
        dialog.txtSearchSpec->setText(name);
        dialog.Command1_Click(1);
    }
};

} // namespace

// A picture that keeps its proportions sits in the middle of the field, a
// wide one between a band above and below as a tall one between columns.
TEST(InsertPictureGeometry, RatioKeepsProportionsInTheMiddle)
{
    struct Case { QSize picture; QRect white; };
    const Case cases[] = {
        {{1000, 500}, {0, 50, 200, 100}},
        {{100, 400}, {75, 0, 50, 200}},
        {{50, 40}, {75, 80, 50, 40}},
    };
    for (const Case &c : cases) {
        const QImage out = ComposeFieldPicture(Filled(c.picture.width(), c.picture.height()), {200, 200}, true);
        ASSERT_EQ(out.size(), QSize(200, 200));
        const QRect &r = c.white;
        const QPoint outside[] = {{r.left() - 2, r.center().y()}, {r.right() + 2, r.center().y()},
                                  {r.center().x(), r.top() - 2}, {r.center().x(), r.bottom() + 2}};
        EXPECT_EQ(out.pixel(r.topLeft() + QPoint(1, 1)), qRgb(255, 255, 255)) << c.picture.width();
        EXPECT_EQ(out.pixel(r.bottomRight() - QPoint(1, 1)), qRgb(255, 255, 255)) << c.picture.width();
        for (const QPoint &p : outside)
            if (out.rect().contains(p)) {
                EXPECT_EQ(out.pixel(p), qRgb(0, 0, 0)) << c.picture.width() << " at " << p.x() << "," << p.y();
            }
    }
    EXPECT_EQ(ComposeFieldPicture(Filled(50, 40), {200, 200}, false).pixel(199, 199), qRgb(255, 255, 255));
    EXPECT_EQ(CopiedPictureName(12, "holiday.gif"), "0012.gif");
    EXPECT_EQ(CopiedPictureName(123456, "x.jpeg"), "3456jpeg");
}

TEST_F(InsertPictureTest, ResizedJpegReplacesTheOldFile)
{
    testsupport::WriteAll(host.pics + "00000007", "old");
    host.file = "00000007";
    host.counter = 7;
    photo("wide.png", 1000, 500, "PNG");
    Form10 dialog(host, context);
    ASSERT_TRUE(dialog.Rsize->isChecked());
    load(dialog, "wide.png");
    EXPECT_EQ(host.file, "00000008");
    EXPECT_TRUE(QFile::exists(host.pics + "00000007")) << "the old file goes only after the record's save";
    EXPECT_EQ(host.replaced, QStringList{"00000007"});
    EXPECT_TRUE(testsupport::ReadAll(host.pics + "00000008").startsWith("\xFF\xD8"));
    EXPECT_EQ(host.shown.size(), QSize(200, 200));
    EXPECT_EQ(host.locks, 1);
}

TEST_F(InsertPictureTest, CopiesWithoutResizeAndLinksFromThePicturesFolder)
{
    photo("a.jpg", 10, 10, "JPG");
    photo("b.bmp", 10, 10, "BMP");
    Form10 dialog(host, context);
    dialog.Rsize->click();
    EXPECT_FALSE(dialog.rRatio->isChecked());
    dialog.rRatio->click();
    EXPECT_FALSE(dialog.rRatio->isChecked()) << "Ratio stays off without Resize";

    load(dialog, "a.jpg");
    EXPECT_EQ(host.file, "00000001");
    EXPECT_EQ(testsupport::ReadAll(host.pics + "00000001"), testsupport::ReadAll(dir.file("photos/a.jpg")));
    EXPECT_EQ(host.shown.size(), QSize(10, 10)) << "the field shows the stored picture, not one squeezed to it";
    load(dialog, "b.bmp");
    EXPECT_EQ(host.file, "0002.bmp");
    EXPECT_FALSE(QFile::exists(host.pics + "00000002")) << "the reserved name is given back";
    EXPECT_EQ(host.replaced, QStringList{"00000001"}) << "the field's old file goes at the save";

    dialog.setFolder(host.pics);
    dialog.txtSearchSpec->setText("0002.bmp");
    const int counter = host.counter;
    dialog.Command1_Click(1);
    EXPECT_EQ(host.file, "0002.bmp");
    EXPECT_EQ(host.counter, counter) << "a file of the pictures folder is linked, not counted";
    EXPECT_TRUE(QFile::exists(host.pics + "0002.bmp"));
}

TEST_F(InsertPictureTest, AnUnreadablePictureChangesNothing)
{
    testsupport::WriteAll(dir.file("photos/broken.jpg"), "not a picture");
    host.file = "00000003";
    testsupport::WriteAll(host.pics + "00000003", "kept");
    Form10 dialog(host, context);
    load(dialog, "broken.jpg");
    EXPECT_EQ(host.file, "00000003");
    EXPECT_EQ(testsupport::ReadAll(host.pics + "00000003"), "kept");
    EXPECT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(host.counter, 0);
}

TEST_F(InsertPictureTest, ClearAndTheKeptBoxes)
{
    testsupport::WriteAll(host.pics + "00000004", "x");
    host.file = "00000004";
    {
        Form10 dialog(host, context);
        dialog.Command1_Click(0);
        EXPECT_TRUE(host.file.isEmpty());
        EXPECT_TRUE(QFile::exists(host.pics + "00000004")) << "deleted once the record is saved";
        EXPECT_EQ(host.replaced, QStringList{"00000004"});
        dialog.Rsize->click(); // Resize off, Ratio off
        dialog.close();
    }
    EXPECT_EQ(platform::GetSetting("Sample", "Settings", "sampleResize").toString(), "0");
    Form10 again(host, context);
    EXPECT_FALSE(again.Rsize->isChecked());
    EXPECT_FALSE(again.rRatio->isChecked());
}

// A file of the pictures folder whose name the record cannot hold is brought
// in as a new file instead of being linked under a cut name.
TEST_F(InsertPictureTest, ALongNameInThePicturesFolderIsBroughtIn)
{
    Filled(40, 40).save(host.pics + "holiday-photo.png", "PNG");
    Form10 dialog(host, context);
    dialog.Rsize->setChecked(true);
    dialog.setFolder(host.pics);
    dialog.txtSearchSpec->setText("holiday-photo.png");
    dialog.Command1_Click(1);
    EXPECT_EQ(host.file, "00000001");
    EXPECT_TRUE(QFile::exists(host.pics + "holiday-photo.png"));
}

// Copy names hold the counter's last four digits: a taken one moves the
// counter on to a free name and never replaces the file there.
TEST_F(InsertPictureTest, ATakenCopyNameMovesTheCounterOn)
{
    photo("b.gif", 10, 10, "PNG");
    testsupport::WriteAll(host.pics + "0001.gif", "another record's picture");
    Form10 dialog(host, context);
    dialog.Rsize->setChecked(false); // an unchanged copy
    load(dialog, "b.gif");
    EXPECT_EQ(host.file, "0002.gif");
    EXPECT_EQ(testsupport::ReadAll(host.pics + "0001.gif"), "another record's picture");
    EXPECT_EQ(QDir(host.pics).entryList(QDir::Files), QStringList({"0001.gif", "0002.gif"}))
        << "no reserved name is left behind";
}

// The dialog lists every type it reads and opens on the field's own picture;
// a field without one opens with nothing picked, so Load brings in nothing.
TEST_F(InsertPictureTest, ListsPngAndOpensOnTheFieldsOwnPicture)
{
    photo("scan.png", 30, 20, "PNG");
    Form10 dialog(host, context);
    dialog.setFolder(dir.file("photos"));
    EXPECT_EQ(dialog.filList->count(), 1) << "a PNG is listed by default";
    EXPECT_GE(dialog.Combo1->findText("*.png"), 0);

    Filled(40, 30).save(host.pics + "00000004", "JPEG");
    host.file = "00000004";
    dialog.show();
    EXPECT_EQ(QDir(dialog.folder()), QDir(host.pics));
    EXPECT_EQ(dialog.txtSearchSpec->text(), "00000004");
    EXPECT_EQ(dialog.Image1->pixmap().size(), QSize(40, 30));
    dialog.hide();

    host.file.clear(); // the next record has no picture
    dialog.setFolder(dir.file("photos"));
    dialog.txtSearchSpec->setText("scan.png"); // picked for the record before
    dialog.show();
    EXPECT_TRUE(dialog.txtSearchSpec->text().isEmpty());
    EXPECT_EQ(dialog.Image1->pixmap().size(), QSize(1, 1)) << "the blank picture";
    dialog.Command1_Click(1);
    EXPECT_TRUE(host.file.isEmpty());
    EXPECT_EQ(host.counter, 0) << "no file claimed";
}

// The folder box takes a typed folder and the name box a typed name, folder
// or path, "~" standing for the home folder, as the other file dialogs do;
// what is not there is told and the dialog stays.
TEST_F(InsertPictureTest, TypedFoldersAndPathsAreOpenedTakenOrTold)
{
    const QString home = qEnvironmentVariable("HOME");
    ASSERT_TRUE(QDir(home).mkpath("album"));
    Filled(30, 20).save(home + "/album/far.png", "PNG");
    photo("near.png", 10, 10, "PNG");
    Form10 dialog(host, context);
    dialog.show();
    dialog.setFolder(dir.file("photos"));

    struct FolderCase {
        const char *typed;
        QString folder;
    };
    ASSERT_TRUE(QDir(dir.path()).mkpath("photos/old"));
    const FolderCase folders[] = {
        {"old", dir.file("photos/old")}, // from the folder shown
        {"~/album", home + "/album"},
        {"/no/such/folder", home + "/album"},
    };
    for (const FolderCase &c : folders) {
        dialog.drvList->setText(c.typed);
        QTest::keyClick(dialog.drvList, Qt::Key_Return);
        EXPECT_EQ(dialog.folder(), QDir::cleanPath(c.folder)) << c.typed;
        EXPECT_EQ(dialog.drvList->text(), dialog.folder()) << c.typed;
    }
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.contains("/no/such/folder cannot be opened"));

    // A folder typed as the name opens it; a name that is not there is told.
    dialog.txtSearchSpec->setText("~/album");
    QTest::keyClick(dialog.txtSearchSpec, Qt::Key_Return);
    EXPECT_EQ(dialog.folder(), home + "/album");
    EXPECT_TRUE(dialog.txtSearchSpec->text().isEmpty());
    dialog.txtSearchSpec->setText("missing.png");
    QTest::keyClick(dialog.txtSearchSpec, Qt::Key_Return);
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_TRUE(messages.shown[1].text.contains(home + "/album/missing.png"));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(host.counter, 0) << "nothing claimed";

    // A whole path typed as the name is taken from its own folder.
    dialog.setFolder(dir.file("photos"));
    dialog.txtSearchSpec->setText(home + "/album/far.png");
    dialog.Command1_Click(1);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(host.file, "00000001");
    EXPECT_EQ(host.shown.size(), QSize(200, 200));
    EXPECT_GT(QColor(QImage(host.pics + "00000001").pixel(100, 100)).lightness(), 240) << "far.png, in the middle";
    EXPECT_EQ(messages.shown.size(), 2u);
    QDir(home + "/album").removeRecursively();
}

// A whole path typed into a folder that cannot be listed: the dialog says so
// and stays, and takes no file of the same name from the folder shown.
TEST_F(InsertPictureTest, APathIntoAFolderThatCannotBeListedIsTold)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "the superuser lists every folder";
    photo("same.png", 10, 10, "PNG");
    ASSERT_TRUE(QDir(dir.path()).mkdir("locked"));
    Filled(30, 20).save(dir.file("locked/same.png"), "PNG");
    const QFile::Permissions open = QFile::permissions(dir.file("locked"));
    QFile::setPermissions(dir.file("locked"), QFile::WriteOwner | QFile::ExeOwner);
    Form10 dialog(host, context);
    dialog.show();
    load(dialog, dir.file("locked/same.png"));
    QFile::setPermissions(dir.file("locked"), open);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(host.counter, 0) << "nothing claimed";
    EXPECT_TRUE(host.file.isEmpty());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.contains(dir.file("locked") + " cannot be opened"));
}
