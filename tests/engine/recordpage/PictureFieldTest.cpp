// Pictures of the record page on a running engine: picture fields with the
// Insert Picture dialog, the pop-up menu and the viewer, fixed pictures
// with their links; and the Help menu's calculator and About box.

#include "tests/engine/recordpage/RunningEngine.h"

#include "engine/exchange/mailopen.h"
#include "engine/recordpage/Calculator.h"
#include "engine/recordpage/Form10.h"
#include "engine/recordpage/Form2.h"
#include "engine/recordpage/FullView.h"
#include "engine/recordpage/aboutm.h"
#include "platform/HeldList.h"
#include "platform/Settings.h"
#include "recordstore/PageState.h"
#include "recordstore/RecordStore.h"
#include "recordstore/UnsavedPictures.h"
#include "tests/samples/SampleApplication.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <QtEndian>

using namespace recordpagetest;
using engine::Form2;

namespace {

constexpr int Logo = 0;  // a fixed picture on every page
constexpr int Photo = 1; // a picture field of 2400 x 2400 twips

class Pictures : public RunningEngine {
protected:
    void SetUp() override
    {
        platform::DeleteSection("Formacet Sample", "Settings"); // the kept boxes of an earlier test
        definition::AppDefinition d = samples::SampleDefinition();
        d.Pictures[Logo].Link = QStringLiteral("http://example.com/card?r=ID:&n=F1:");
        e = start(d);
        ASSERT_TRUE(e);
        w = &e->window();
        QDir(dir.path()).mkdir("photos");
        QImage wide(1000, 500, QImage::Format_RGB32);
        wide.fill(Qt::white);
        wide.save(path("photos/wide.png"), "PNG");
    }

    engine::Form10 *openDialog()
    {
        Press(w->Pixbox[Photo], {10, 10});
        engine::Form10 *dialog = w->findChild<engine::Form10 *>();
        EXPECT_TRUE(dialog && dialog->isVisible());
        return dialog;
    }

    std::unique_ptr<engine::Engine> e;
    Form2 *w = nullptr;
};

qint32 CounterInDataFile(const QString &dataFile)
{
    return qFromLittleEndian<qint32>(testsupport::ReadAll(dataFile).constData() + 9);
}

} // namespace

TEST_F(Pictures, APictureFieldTakesAResizedPictureAndKeepsItWithTheRecord)
{
    // What a copy killed after its Load, before the record's save, left: its
    // picture, on the list it no longer holds.
    testsupport::WriteAll(path("AppPics/00000050"), "never saved");
    {
        platform::HeldList left;
        left.create(path("AppPics/"), recordstore::UnsavedPictures::ListPrefix);
        left.append("00000050");
    }
    engine::Form10 *dialog = openDialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(e->store().state().RecordDirty, -1) << "pressing the field marks the record changed";
    dialog->setFolder(path("photos"));
    dialog->txtSearchSpec->setText("wide.png");
    dialog->Command1_Click(1);
    EXPECT_FALSE(dialog->isVisible());

    EXPECT_EQ(e->pageState().PictureFile[Photo], "00000001");
    EXPECT_TRUE(testsupport::ReadAll(path("AppPics/00000001")).startsWith("\xFF\xD8"));
    EXPECT_FALSE(QFile::exists(path("AppPics/00000050"))) << "cleared by the next Load";
    EXPECT_EQ(CounterInDataFile(path("App.dat")), 1) << "the counter at byte 10 of the data file";
    EXPECT_EQ(w->Pixbox[Photo]->Picture().size(), QSize(160, 160));
    EXPECT_EQ(dialog->Image1->pixmap().size(), QSize(160, 160)) << "the preview shows the field's picture";

    ASSERT_TRUE(e->store().SaveRecord());
    ASSERT_TRUE(e->store().NewRecord());
    EXPECT_EQ(w->Pixbox[Photo]->Picture(), w->PixBlank->Picture());
    ASSERT_TRUE(e->store().SaveRecord());
    e->store().state().CurrentRecord = 1;
    e->store().LoadRecord();
    EXPECT_EQ(e->pageState().PictureFile[Photo], "00000001");
    EXPECT_EQ(w->Pixbox[Photo]->Picture().size(), QSize(160, 160));
}

// A record whose picture file has gone is told once; the name is dropped
// with the next save and the record can be left at once.
// Rows that name a picture beside the file: the last row's picture is the
// one shown once the import is done.
TEST_F(Pictures, AnImportedPictureStaysShownAfterTheImport)
{
    QImage red(40, 40, QImage::Format_RGB32);
    red.fill(Qt::red);
    red.save(path("photos/red.png"), "PNG");
    testsupport::WriteAll(path("photos/rows.txt"), "Name,Photo\r\na,red.png\r\nb,red.png\r\nc,red.png\r\n");
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<engine::mailopen *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        poll.stop();
        dialog->setFolder(path("photos"));
        dialog->Combo1->setCurrentIndex(dialog->Combo1->findText("*.txt"));
        dialog->Combo1_Click();
        dialog->txtSearchSpec->setText("rows.txt");
        dialog->Command1_Click(1);
    });
    poll.start();
    w->importtxt_Click();
    ASSERT_EQ(e->store().state().RecordCount, 3);
    EXPECT_FALSE(e->pageState().PictureFile[Photo].isEmpty());
    const QImage shown = w->Pixbox[Photo]->Picture();
    // Sized as Insert Picture sizes it: a picture smaller than the box keeps
    // its own size, in the box's middle.
    const QColor middle = shown.pixelColor(shown.width() / 2, shown.height() / 2); // as its JPEG file keeps it
    EXPECT_TRUE(middle.red() > 240 && middle.green() < 16 && middle.blue() < 16) << middle.name().toStdString();
}

// Looking at a record whose picture file is missing for a moment keeps
// its name stored: the picture shows again once the file is back.
TEST_F(Pictures, AMissingPictureIsToldAndItsNameKept)
{
    ASSERT_TRUE(e->store().SaveRecord());
    ASSERT_TRUE(e->store().NewRecord());
    engine::Form10 *dialog = openDialog();
    ASSERT_TRUE(dialog);
    dialog->setFolder(path("photos"));
    dialog->txtSearchSpec->setText("wide.png");
    dialog->Command1_Click(1);
    ASSERT_EQ(e->pageState().PictureFile[Photo], "00000001");
    ASSERT_TRUE(e->store().SaveRecord());
    ASSERT_TRUE(QFile::rename(path("AppPics/00000001"), path("away")));
    ReactivatingMessages messages(w);
    testsupport::Activate(w);

    w->Command2_Click(0);
    ASSERT_EQ(e->store().state().CurrentRecord, 1);
    w->Command2_Click(3);
    ASSERT_EQ(e->store().state().CurrentRecord, 2);
    EXPECT_EQ(messages.texts(), QStringList{"Picture file not found"});
    w->Command2_Click(0);
    EXPECT_EQ(e->store().state().CurrentRecord, 1) << "the move goes on";
    EXPECT_EQ(messages.texts(), QStringList{"Picture file not found"}) << "and nothing more is said";
    ASSERT_TRUE(QFile::rename(path("away"), path("AppPics/00000001")));
    w->Command2_Click(3);
    EXPECT_EQ(messages.texts().size(), 1);
    EXPECT_EQ(w->Text1->text(), "2");
    EXPECT_EQ(e->pageState().PictureFile[Photo], "00000001") << "the name was kept";
}

TEST_F(Pictures, TheCloseBoxEndsTheDialogAndKeepsItsBoxes)
{
    engine::Form10 *dialog = openDialog();
    ASSERT_TRUE(dialog);
    dialog->Rsize->click();
    dialog->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(w->findChild<engine::Form10 *>()) << "unloaded";
    EXPECT_EQ(platform::GetSetting("Formacet Sample", "Settings", e->formState().AppName + "Resize").toString(), "0");
    dialog = openDialog();
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(dialog->Rsize->isChecked());
    EXPECT_FALSE(dialog->rRatio->isChecked());
}

// The pop-up offers "Full View..." in place of the record commands and puts
// each back as it was: a command the data set hides stays hidden.
TEST_F(Pictures, TheRightButtonOffersFullViewAndRestoresTheEditMenu)
{
    w->Erasefile->setVisible(false);
    Press(w->Pixbox[Photo], {10, 10}, Qt::RightButton);
    ASSERT_TRUE(w->ops->isVisible());
    EXPECT_TRUE(w->ViewInFull->isVisible());
    for (QAction *hidden : {w->cuting, w->copyadress, w->Erasefile, w->bl2, w->newrecit, w->ReplaceMenu})
        EXPECT_FALSE(hidden->isVisible()) << hidden->text().toStdString();
    w->ViewInFull->trigger();
    w->ops->hide();
    QCoreApplication::processEvents();
    EXPECT_FALSE(w->ViewInFull->isVisible());
    EXPECT_TRUE(w->ReplaceMenu->isVisible());
    EXPECT_TRUE(w->newrecit->isVisible());
    EXPECT_FALSE(w->Erasefile->isVisible());

    ASSERT_TRUE(w->fullView()->isVisible());
    EXPECT_EQ(w->fullView()->size(), w->Pixbox[Photo]->Picture().size());
}

TEST_F(Pictures, AFixedPictureOnlyOpensItsLinkExpandedForTheShownRecord)
{
    w->Nameing[1]->setText("a&b=c d#e"); // goes into the address as one value
    Press(w->Pixbox[Logo], {5, 5}, Qt::RightButton);
    EXPECT_FALSE(w->ops->isVisible());
    Press(w->Pixbox[Logo], {5, 5});
    Release(w->Pixbox[Logo], {5, 5});
    EXPECT_FALSE(w->findChild<engine::Form10 *>()) << "no dialog for a fixed picture";
    EXPECT_EQ(shell.opened, QStringList({"http://example.com/card?r=1&n=a%26b%3Dc%20d%23e"}));

    Move(w->Pixbox[Logo], {5, 5}, Qt::NoButton);
    EXPECT_EQ(w->Title[1]->Caption(), "The company's logo");
    Move(w->Pixbox[Photo], {5, 5}, Qt::NoButton);
    EXPECT_EQ(w->Title[1]->Caption(), "Click to insert a photo");
}

TEST_F(Pictures, TheHelpMenuOpensOneCalculatorAndTheAboutBox)
{
    w->Cal->trigger();
    engine::Calculator *calculator = w->calculator();
    ASSERT_TRUE(calculator);
    EXPECT_EQ(calculator->windowTitle(), "Calculator");
    EXPECT_TRUE(calculator->isVisible());
    w->Cal->trigger();
    EXPECT_EQ(w->findChildren<engine::Calculator *>().size(), 1);

    w->Aboutit->trigger();
    auto *about = w->findChild<engine::aboutm *>();
    ASSERT_TRUE(about);
    EXPECT_TRUE(about->isVisible());
    EXPECT_EQ(about->windowTitle(), "About");
    EXPECT_EQ(about->Aboutme->text(), "A sample application made with Formacet.");
    about->Command1->click();
    EXPECT_FALSE(about->isVisible());
}
