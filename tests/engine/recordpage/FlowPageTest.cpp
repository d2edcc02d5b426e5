// The flow page on a running engine: labels and stamp pictures placed with
// the tool window, dragged, resized, snapped, captioned, linked and kept
// with their record.

#include "tests/engine/recordpage/RunningEngine.h"

#include "engine/recordpage/Form2.h"
#include "engine/recordpage/Form2Page.h"
#include "engine/recordpage/vTools.h"
#include "recordstore/AppTables.h"
#include "recordstore/PageState.h"
#include "recordstore/RecordStore.h"
#include "tests/samples/SampleApplication.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

using namespace recordpagetest;
using engine::Form2;
using engine::FlowItem;

namespace {

// At 15 twips per pixel, 48 pixels is 720 twips. The tests convert pixels to twips the same way,
// so a press at (100, 60) lands at (1500, 900).
constexpr int Stamp = 48 * 15; // a picture placed at the first size, in twips
// The page the tests open; saved labels record it in FlowLabelPage.
constexpr int FreePage = 3;

definition::AppDefinition FlowDefinition()
{
    definition::AppDefinition d = samples::SampleDefinition();
    d.Header.FlowPageEnabled = 1;
    return d;
}

class FlowPage : public RunningEngine {
protected:
    // Writes two GIFs numbered 100000 and 100001 into Images before start, so the tool window's
    // library has stamps. It then opens FreePage, keeps the tool window, and clears the start-up
    // messages so each test counts only its own.
    void SetUp() override
    {
        QDir(dir.path()).mkdir("Images");
        for (int n : {100000, 100001})
            testsupport::WriteAll(path(QString("Images/%1.gif").arg(n)), TinyGif());
        e = start(FlowDefinition());
        ASSERT_TRUE(e);
        w = &e->window();
        w->PGE_Click(FreePage); // the sample's design leaves it open for items
        tools = w->tools();
        ASSERT_TRUE(tools) << "an application with the flow page shows its tools at start";
        messages.shown.clear();
    }

    recordstore::PageState &page() { return e->pageState(); }
    recordstore::RecordStore &store() { return e->store(); }
    QRectF twips(QWidget *widget) const { return engine::TwipsRect(widget); }

    // Arms the first stamp and clicks the page at pos (pixels).
    void placePicture(QPoint pos, Qt::KeyboardModifiers atRelease = {})
    {
        // The stamp is armed only when mode is not already 2, because pressing the armed stamp's
        // place again disarms it.
        if (w->state().Flow.FlowPageMode != 2)
            tools->vChoose_MouseDown(0);
        Press(w->Picture1, pos);
        Release(w->Picture1, pos, Qt::LeftButton, atRelease);
    }

    void showRecord(int n)
    {
        // Saves a changed record first, since loading another would replace what the page holds.
        if (store().state().RecordDirty != 0) {
            ASSERT_TRUE(store().SaveRecord());
        }
        store().state().CurrentRecord = n;
        store().LoadRecord();
    }

    std::unique_ptr<engine::Engine> e;
    Form2 *w = nullptr;
    engine::vTools *tools = nullptr;
};

} // namespace

TEST_F(FlowPage, AddedLabelIsCaptionedInPlaceAndKeptWithTheRecord)
{
    // Releasing the add-label button sets mode 1 and shows ButtonDown as the pressed look.
    Release(tools->ToolButoon, {5, 5});
    EXPECT_EQ(w->state().Flow.FlowPageMode, 1);
    EXPECT_TRUE(tools->ButtonDown->isVisible());

    Press(w->Picture1, {100, 60});
    Release(w->Picture1, {100, 60});
    ASSERT_EQ(page().FlowLabelCount, 1);
    engine::LabelControl *label = w->VFieldsLabs[1];
    // A label is placed with its corner at the press; pictures, by contrast, are centred on it.
    EXPECT_EQ(twips(label).topLeft(), QPointF(1500, 900));
    EXPECT_TRUE(w->EditLabels->isVisible());
    EXPECT_EQ(w->EditLabels->toPlainText(), "");
    EXPECT_EQ(w->state().Flow.FlowPageMode, 0) << "the tool adds exactly one label";
    EXPECT_TRUE(label->isEnabled());
    EXPECT_EQ(store().state().RecordDirty, -1);

    QTest::keyClicks(w->EditLabels, "Hello");
    QTest::keyClick(w->EditLabels, Qt::Key_Return);
    QTest::keyClicks(w->EditLabels, "there");
    EXPECT_EQ(label->Caption(), "Hello\nthere") << "Enter starts a new line";
    // The editor grows with the caption and is at least as tall as the label after the line break.
    EXPECT_GE(engine::TwipsRect(w->EditLabels).height(), twips(label).height());

    ASSERT_TRUE(store().SaveRecord());
    EXPECT_FALSE(w->EditLabels->isVisible()) << "saving puts the editor away";
    ASSERT_TRUE(store().NewRecord());
    // A new record starts with no flow labels, which shows the label belongs to record 1.
    EXPECT_EQ(page().FlowLabelCount, 0);
    showRecord(1);
    ASSERT_EQ(page().FlowLabelCount, 1);
    EXPECT_EQ(w->VFieldsLabs[1]->Caption(), "Hello\nthere");
    EXPECT_EQ(twips(w->VFieldsLabs[1]).topLeft(), QPointF(1500, 900));
    EXPECT_EQ(page().FlowLabelPage[1], FreePage);
}

// A press that an object of the page takes is not the page's; a square
// takes none and leaves it to the page.
TEST_F(FlowPage, OnlyPressesOnThePageItselfAddItems)
{
    // Title[6] is a child of Picture1 at that point, so the press goes to the title and the
    // waiting label tool adds nothing.
    QWidget *title = w->Title[6]; // on every page
    const QPoint onTitle = title->geometry().center();
    ASSERT_EQ(w->Picture1->childAt(onTitle), title);
    Release(tools->ToolButoon, {5, 5});
    Press(w->Picture1, onTitle);
    Release(w->Picture1, onTitle);
    EXPECT_EQ(page().FlowLabelCount, 0);
    EXPECT_EQ(w->state().Flow.FlowPageMode, 1) << "the tool waits for a press on the page";

    const QPoint onBand(300, 25); // the band across the top of every page
    // Checks that a visible square covers the point, while childAt still finds no widget there.
    bool onASquare = false;
    for (int i = 0; i <= w->BOXes.UBound(); ++i)
        onASquare |= w->BOXes.at(i) && w->BOXes[i]->isVisible() && w->BOXes[i]->geometry().contains(onBand);
    ASSERT_TRUE(onASquare);
    EXPECT_EQ(w->Picture1->childAt(onBand), nullptr) << "a square is only drawn: the press reaches the page";
    Press(w->Picture1, onBand);
    Release(w->Picture1, onBand);
    EXPECT_EQ(page().FlowLabelCount, 1);
}

TEST_F(FlowPage, CtrlKeepsThePictureToolArmedAndTheNewPictureLetsClicksThrough)
{
    // Pressing stamp place 0 arms the first library file, 100000.
    tools->vChoose_MouseDown(0);
    EXPECT_EQ(w->state().Flow.FlowPictureNo, 100000);
    placePicture({200, 100}, Qt::ControlModifier);
    ASSERT_EQ(page().FlowPictureCount, 1);
    EXPECT_EQ(w->state().Flow.FlowPageMode, 2) << "still armed";
    // The press at (200, 100) pixels is (3000, 1500) twips, and the picture is centred on it.
    EXPECT_EQ(twips(w->VFieldsPics[1]), QRectF(3000 - Stamp / 2, 1500 - Stamp / 2, Stamp, Stamp));
    EXPECT_NE(w->Picture1->childAt(200, 100), w->VFieldsPics[1]) << "a click there reaches the page";

    placePicture({200, 100});
    ASSERT_EQ(page().FlowPictureCount, 2) << "a second picture on top of the first";
    EXPECT_EQ(w->state().Flow.FlowPageMode, 0);
    EXPECT_TRUE(w->VFieldsPics[1]->isEnabled()) << "disarming gives every item its clicks back";
    EXPECT_TRUE(w->BB1->isVisible());
    // The resize handle BB1 sits at the bottom-right corner of the newest picture.
    EXPECT_EQ(twips(w->BB1).topLeft(), twips(w->VFieldsPics[2]).bottomRight());
    EXPECT_EQ(page().FlowPictureNumber[2], 100000);

    ASSERT_TRUE(store().SaveRecord());
    ASSERT_TRUE(store().NewRecord());
    showRecord(1);
    ASSERT_EQ(page().FlowPictureCount, 2);
    EXPECT_EQ(twips(w->VFieldsPics[2]).size(), QSizeF(Stamp, Stamp));
    EXPECT_FALSE(w->VFieldsPics[2]->Picture().isNull());
}

TEST_F(FlowPage, PicturesSnapToTheGridAndLabelsNever)
{
    w->PopmenuItem_Click(3); // half an inch
    EXPECT_TRUE(w->PopmenuItem[3]->isChecked());
    EXPECT_FALSE(w->Picture1->BackgroundPicture().isNull()) << "the grid is drawn on the page";
    // Centred on the pointer: left edges at 0.75 and 0.25 inch.
    placePicture({96, 96});
    // These snap half to even, to 1440 and to 0.
    EXPECT_EQ(twips(w->VFieldsPics[1]).topLeft(), QPointF(1440, 1440));
    placePicture({48, 200});
    EXPECT_EQ(twips(w->VFieldsPics[2]).left(), 0);

    // Dragging a picture ends snapped; dragging a label does not.
    Press(w->VFieldsPics[1], {10, 10});
    Move(w->VFieldsPics[1], {30, 10});
    Release(w->VFieldsPics[1], {30, 10});
    // Dragging 20 pixels adds 300 twips, giving 1740, which is 2.42 half-inch steps and rounds
    // back to 2 steps, 1440.
    EXPECT_EQ(twips(w->VFieldsPics[1]).left(), 1440) << "20 pixels is nearer the old grid line";

    Release(tools->ToolButoon, {5, 5});
    Press(w->Picture1, {50, 250});
    Release(w->Picture1, {50, 250});
    QTest::keyClicks(w->EditLabels, "Free");
    Press(w->VFieldsLabs[1], {2, 2});
    Move(w->VFieldsLabs[1], {9, 5});
    Release(w->VFieldsLabs[1], {9, 5});
    // The press at (50, 250) places the label at (750, 3750). The drag of (7, 3) pixels adds (105,
    // 45) twips with no snapping.
    EXPECT_EQ(twips(w->VFieldsLabs[1]).topLeft(), QPointF(750 + 105, 3750 + 45));
}

TEST_F(FlowPage, TheHandleResizesAndASnappedSizeNeverVanishes)
{
    placePicture({200, 100});
    QWidget *picture = w->VFieldsPics[1];
    const QPointF corner = twips(picture).topLeft();
    // Dragged above and left of the picture: two pixels until the release.
    Press(w->BB1, {1, 1});
    Move(w->BB1, {-300, -300});
    // While dragging, the size is held at 2 pixels, 30 twips. The release raises it to 24 pixels,
    // 360 twips, keeping the top-left corner.
    EXPECT_EQ(twips(picture).size(), QSizeF(30, 30));
    Release(w->BB1, {-300, -300});
    EXPECT_EQ(twips(picture).size(), QSizeF(360, 360)) << "24 pixels at the least";
    EXPECT_EQ(twips(picture).topLeft(), corner);
    EXPECT_EQ(twips(w->BB1).topLeft(), twips(picture).bottomRight());

    w->PopmenuItem_Click(3);
    Press(w->BB1, {1, 1});
    Move(w->BB1, {-300, -300});
    Release(w->BB1, {-300, -300});
    // 360 twips is half a half-inch step, which rounds to 0 under half to even, so one step, 720,
    // is used.
    EXPECT_EQ(twips(picture).size(), QSizeF(720, 720)) << "half a step rounds to none: one step instead";
    Press(w->BB1, {1, 1});
    Move(w->BB1, {60, 10});
    Release(w->BB1, {60, 10});
    // 60 pixels right makes the width 720 + 900 = 1620, which is 2.25 steps and becomes 1440. 10
    // pixels down makes the height 870, which is 1.21 steps and becomes 720.
    EXPECT_EQ(twips(picture).size(), QSizeF(1440, 720));
}

TEST_F(FlowPage, ChoosingTheCheckedGridAgainLeavesNoGridAndNoPicture)
{
    // A tile background set first, so the test can show that turning the grid off clears it as
    // well.
    w->Picture1->setBackgroundPicture(QImage(10, 10, QImage::Format_RGB32)); // a tile background
    w->PopmenuItem_Click(6);
    EXPECT_TRUE(w->PopmenuItem[6]->isChecked());
    EXPECT_EQ(w->state().PageScaleMode, 7);
    w->PopmenuItem_Click(6);
    EXPECT_FALSE(w->PopmenuItem[6]->isChecked());
    EXPECT_EQ(w->state().Flow.FlowSnapStep, 0);
    EXPECT_TRUE(w->Picture1->BackgroundPicture().isNull());
    placePicture({101, 101});
    // 101 pixels is 1515 twips, and with no grid the left edge is exactly the centre minus half
    // the stamp.
    EXPECT_EQ(twips(w->VFieldsPics[1]).left(), 1515 - Stamp / 2) << "no snapping";

    w->PopmenuItem_Click(2);
    w->PopmenuItem_Click(7);
    EXPECT_FALSE(w->PopmenuItem[2]->isChecked()) << "one grid at a time";
    EXPECT_TRUE(w->PopmenuItem[7]->isChecked());
    EXPECT_EQ(w->state().Flow.FlowSnapStep, 1.0);
}

TEST_F(FlowPage, DesignLabelsTakeTheEditorOnARightPressUnlessTheUserOnlyReads)
{
    engine::LabelControl *special = w->Title[5];
    engine::LabelControl *design = w->Title[6];
    // Title[5] does not open the editor on a right press, while Title[6] does. Its caption edit
    // changes the design label without touching RecordDirty, and EditLabels_LostFocus puts the
    // editor away.
    Press(special, {1, 1}, Qt::RightButton);
    EXPECT_FALSE(w->EditLabels->isVisible());
    const int dirty = store().state().RecordDirty;
    Press(design, {1, 1}, Qt::RightButton);
    ASSERT_TRUE(w->EditLabels->isVisible());
    EXPECT_EQ(w->EditLabels->toPlainText(), "Customer Record");
    w->EditLabels->setPlainText("Client Record");
    EXPECT_EQ(design->Caption(), "Client Record");
    EXPECT_EQ(store().state().RecordDirty, dirty) << "the record is not involved";
    w->EditLabels_LostFocus();
    EXPECT_FALSE(w->EditLabels->isVisible());

    e->tables().UserReadOnly = 1;
    Press(w->Title[7], {1, 1}, Qt::RightButton);
    EXPECT_FALSE(w->EditLabels->isVisible()) << "a read-only user changes no caption";
}

TEST_F(FlowPage, ALinkedPictureShowsItsHintAndLeadsToItsRecord)
{
    // Eleven new records make twelve, so GotoR can be checked against the last record.
    for (int k = 2; k <= 12; ++k)
        ASSERT_TRUE(store().NewRecord());
    showRecord(1);
    placePicture({200, 100});
    // GotoR caps what is typed at the record count, and stores it in FlowItemRecordRef for the
    // selected picture.
    tools->GotoR->setText("999");
    EXPECT_EQ(tools->GotoR->text(), "12") << "no record past the last";
    EXPECT_EQ(page().FlowItemRecordRef[1], 12);

    // Hovering with no button shows the shared hint label from templ(), offset (525, 450) twips
    // from the picture's corner.
    Move(w->VFieldsPics[1], {10, 20}, Qt::NoButton);
    engine::LabelControl *hint = w->VFieldsLabs.templ();
    EXPECT_TRUE(hint->isVisible());
    EXPECT_EQ(hint->Caption(), "Goto 12");
    EXPECT_EQ(twips(hint).topLeft(), twips(w->VFieldsPics[1]).topLeft() + QPointF(150 + 375, 300 + 150));
    Move(w->Picture1, {5, 5}, Qt::NoButton);
    EXPECT_FALSE(hint->isVisible()) << "the bare page hides the hint";

    // The double click goes to record 12. The reload of record 1 afterwards shows that the new
    // picture was saved on the way.
    DoubleClick(w->VFieldsPics[1], {10, 10});
    EXPECT_EQ(store().state().CurrentRecord, 12);
    showRecord(1);
    ASSERT_EQ(page().FlowPictureCount, 1) << "the changed record was saved before leaving it";
    EXPECT_EQ(page().FlowItemRecordRef[1], 12);
}

TEST_F(FlowPage, DeletedAndEmptiedItemsAreGoneAfterTheSave)
{
    placePicture({200, 100});
    placePicture({300, 100});
    Release(tools->ToolButoon, {5, 5});
    Press(w->Picture1, {50, 250});
    Release(w->Picture1, {50, 250});
    // A label typed into and then cleared stays on the page, but it is not saved: after the reload
    // there are no labels.
    QTest::keyClicks(w->EditLabels, "x");
    w->EditLabels->clear();
    EXPECT_TRUE(w->VFieldsLabs[1]->isVisible()) << "an empty label stays on the page";

    // A right press on picture 1 opens Popmenu, and item 0 deletes it from the page.
    Press(w->VFieldsPics[1], {5, 5}, Qt::RightButton);
    EXPECT_TRUE(w->Popmenu->isVisible());
    w->PopmenuItem[0]->trigger();
    w->Popmenu->hide();
    EXPECT_FALSE(w->VFieldsPics[1]->isVisible());

    ASSERT_TRUE(store().SaveRecord());
    store().LoadRecord();
    EXPECT_EQ(page().FlowLabelCount, 0);
    ASSERT_EQ(page().FlowPictureCount, 1);
    // Only the picture placed at 300 pixels remains, at 4500 twips, and it reloads as number 1.
    EXPECT_EQ(twips(w->VFieldsPics[1]).left(), 4500 - Stamp / 2);
}

// Nothing that the record's flow-page area cannot hold is accepted, so
// nothing is dropped when the record is saved.
TEST_F(FlowPage, AnItemThatWouldNotFitIsRefusedWithAMessage)
{
    Release(tools->ToolButoon, {5, 5});
    Press(w->Picture1, {10, 10});
    Release(w->Picture1, {10, 10});
    w->EditLabels->setPlainText(QString(9960, 'a')); // 8 + 20 + 9960 bytes of 10,000
    EXPECT_EQ(w->VFieldsLabs[1]->Caption().size(), 9960);
    EXPECT_TRUE(messages.shown.isEmpty());

    // 9973 characters would overflow the area, so the caption stays at 9960 and one message is
    // shown.
    w->EditLabels->setPlainText(QString(9973, 'a'));
    EXPECT_EQ(w->VFieldsLabs[1]->Caption().size(), 9960) << "the caption does not grow past the area";
    ASSERT_EQ(messages.shown.size(), 1);

    Release(tools->ToolButoon, {5, 5});
    Press(w->Picture1, {10, 10});
    Release(w->Picture1, {10, 10});
    // The extra label and the picture are each refused with a message, making three messages in
    // all.
    EXPECT_EQ(page().FlowLabelCount, 1) << "no second label";
    placePicture({100, 100});
    EXPECT_EQ(page().FlowPictureCount, 0) << "no picture either";
    EXPECT_EQ(messages.shown.size(), 3);

    // The full caption survives the save and reload, so nothing accepted was cut.
    ASSERT_TRUE(store().SaveRecord());
    store().LoadRecord();
    EXPECT_EQ(w->VFieldsLabs[1]->Caption().size(), 9960);
}

class WithoutFlowPage : public RunningEngine {};

TEST_F(WithoutFlowPage, PagePressesDoNothingButDesignLabelsStillTakeTheEditor)
{
    auto plain = start(samples::SampleDefinition());
    ASSERT_TRUE(plain);
    Form2 &p = plain->window();
    // Mode 1 is forced on, yet a press on the page adds nothing without the flow page, and a right
    // press opens no menu.
    p.state().Flow.FlowPageMode = 1;
    Press(p.Picture1, {50, 50});
    EXPECT_EQ(plain->pageState().FlowLabelCount, 0);
    Press(p.Picture1, {50, 50}, Qt::RightButton);
    EXPECT_FALSE(p.Popmenu->isVisible());
    plain->show();
    EXPECT_FALSE(p.tools()) << "no tools for an application without the flow page";
    // The design's labels take the editor in every application.
    Press(p.Title[6], {1, 1}, Qt::RightButton);
    EXPECT_TRUE(p.EditLabels->isVisible());
}

// The tool window.

class FlowTools : public FlowPage {
protected:
    // Writes count GIFs numbered from 100000, replacing the two that SetUp wrote.
    void fillLibrary(int count)
    {
        for (int n = 100000; n < 100000 + count; ++n)
            testsupport::WriteAll(path(QString("Images/%1.gif").arg(n)), TinyGif());
    }
    engine::vTools *reloaded()
    {
        // The close schedules deletion, and the deferred-delete events are flushed so tools()
        // returns null before ShTools opens a new window that reads the library again.
        tools->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(w->tools()) << "closing the window unloads it";
        w->ShTools->trigger();
        return w->tools();
    }
};

TEST_F(FlowTools, TheScrollBarReachesTheLastPictureOfTheLibrary)
{
    fillLibrary(65);
    tools = reloaded();
    ASSERT_TRUE(tools);
    EXPECT_EQ(tools->PicScroll->maximum(), 65) << "65 files and the two folder entries";
    // At value 60, places 0 to 4 show pictures and place 5 is empty. At the maximum, place 0 is
    // empty.
    tools->PicScroll->setValue(60);
    for (int i = 0; i <= 5; ++i)
        EXPECT_EQ(tools->vChoose[size_t(i)]->Picture().isNull(), i == 5) << i;
    tools->PicScroll->setValue(65);
    EXPECT_TRUE(tools->vChoose[0]->Picture().isNull());

    // With no Images folder the scroll range is 0, and the reloaded window resets the grid size to
    // 48.
    QDir(path("Images")).removeRecursively();
    tools = reloaded();
    EXPECT_EQ(tools->PicScroll->maximum(), 0);
    EXPECT_TRUE(tools->vChoose[0]->Picture().isNull()) << "no library, no pictures";
    EXPECT_EQ(w->state().Flow.FlowGridSize, 48) << "a loaded window starts at the half inch";
}

TEST_F(FlowTools, TheWindowShowsTheStampsItsWidthHolds)
{
    // At 220 pixels wide the last visible place is 4 and place 5 is hidden. A wider window shows
    // more places, and its height shrinks to fit the stamps.
    tools->resize(220, tools->height());
    EXPECT_EQ(tools->LastVisibleStamp, 4);
    EXPECT_TRUE(tools->vChoose[5]->isHidden());
    tools->resize(556, 500);
    EXPECT_GT(tools->LastVisibleStamp, 4);
    EXPECT_FALSE(tools->vChoose[5]->isHidden());
    EXPECT_LT(tools->height(), 500) << "never taller than the stamps need";
}

TEST_F(FlowTools, AStampIsArmedAndDisarmedByItsPlace)
{
    fillLibrary(10);
    tools = reloaded();
    engine::FlowToolState &f = w->state().Flow;
    // Pressing place 2 arms 100002 and draws SelShape 2 pixels up and left of it, and a second
    // press disarms it. After scrolling by 3, place 2 shows 100005: pressing the armed place
    // disarms whatever it now shows, and the next press arms 100000 + 3 + 2.
    Press(tools->vChoose[2], {5, 5});
    EXPECT_EQ(f.FlowPageMode, 2);
    EXPECT_EQ(f.FlowPictureNo, 100002);
    EXPECT_TRUE(tools->StampArmed());
    EXPECT_EQ(tools->SelShape->pos(), tools->vChoose[2]->pos() - QPoint(2, 2));
    Press(tools->vChoose[2], {5, 5});
    EXPECT_EQ(f.FlowPageMode, 0);
    EXPECT_FALSE(tools->StampArmed());

    Press(tools->vChoose[2], {5, 5});
    tools->PicScroll->setValue(3);
    Press(tools->vChoose[2], {5, 5});
    EXPECT_EQ(f.FlowPageMode, 0) << "the same place after scrolling disarms";
    Press(tools->vChoose[2], {5, 5});
    EXPECT_EQ(f.FlowPictureNo, 100005);
}

// A quarter inch is drawn a little larger in the window but placed at its
// own size.
TEST_F(FlowTools, QuarterInchStampsAndTheGridFromTheSizeButtons)
{
    // The quarter-inch button draws stamps 26 pixels wide, sets the grid size to 24, and places a
    // picture at 24 pixels, 360 twips.
    tools->Gsize[24]->click();
    EXPECT_EQ(tools->vChoose[0]->width(), 26);
    tools->resize(400, tools->height());
    EXPECT_EQ(w->state().Flow.FlowGridSize, 24);
    placePicture({100, 100});
    EXPECT_EQ(twips(w->VFieldsPics[1]).size(), QSizeF(360, 360));

    // A right click on the 24 button checks grid item 2; a right click on 96 leaves it checked.
    tools->Gsize_RightClick(24);
    EXPECT_TRUE(w->PopmenuItem[2]->isChecked());
    tools->Gsize_RightClick(96);
    EXPECT_TRUE(w->PopmenuItem[2]->isChecked()) << "the other sizes have no grid";
}

TEST_F(FlowTools, TheFormattingStripChangesTheSelectedLabelOnly)
{
    Release(tools->ToolButoon, {5, 5});
    Press(w->Picture1, {50, 50});
    Release(w->Picture1, {50, 50});
    QTest::keyClicks(w->EditLabels, "Note");
    engine::LabelControl *label = w->VFieldsLabs[1];
    Press(label, {1, 1});
    Release(label, {1, 1});
    ASSERT_TRUE(tools->Fchange->isVisible());

    // The typed size is held within 6..250, the same bounds FlowFontSize applies.
    tools->FntSize->setEditText("3");
    EXPECT_EQ(label->font().pointSize(), 6);
    tools->FntSize->setEditText("300");
    EXPECT_EQ(label->font().pointSize(), 250);
    tools->FntSize->setEditText("14");
    tools->SBold->click();
    tools->sUnder->click();
    tools->Option1[2]->click();
    tools->sColor_Click(1);
    ASSERT_TRUE(store().SaveRecord());
    store().LoadRecord();
    // The formatting is stored with the record and read back here through flowLabel(1). Swatch 1
    // is red, as SwatchColor shows.
    const recordstore::FlowLabelItem kept = e->page().flowLabel(1);
    EXPECT_EQ(kept.fontSize, 14);
    EXPECT_TRUE(kept.bold);
    EXPECT_FALSE(kept.italic);
    EXPECT_TRUE(kept.underline);
    EXPECT_EQ(kept.alignment, 2);
    EXPECT_EQ(kept.foreColor, platform::RGB(255, 0, 0));

    placePicture({200, 200});
    // Once a picture is selected, the colour and bold buttons leave the label unchanged.
    tools->sColor_Click(4);
    tools->SBold->click();
    EXPECT_EQ(w->VFieldsLabs[1]->ForeColor(), platform::RGB(255, 0, 0)) << "a picture is selected";
    EXPECT_TRUE(w->VFieldsLabs[1]->font().bold());
}

TEST_F(FlowTools, AddLabelPressedTwicePutsTheToolAwayAndDeleteActsOnTheSelection)
{
    placePicture({200, 100});
    Release(tools->ToolButoon, {5, 5});
    // While the label tool waits, existing pictures take no clicks; releasing ButtonDown disarms
    // it and gives them back.
    EXPECT_FALSE(w->VFieldsPics[1]->isEnabled());
    Release(tools->ButtonDown, {5, 5});
    EXPECT_EQ(w->state().Flow.FlowPageMode, 0);
    EXPECT_TRUE(w->VFieldsPics[1]->isEnabled()) << "the items take clicks again";

    Press(w->VFieldsPics[1], {5, 5});
    // With one record, only "1" is kept from "1a2".
    QTest::keyClicks(tools->GotoR, "1a2");
    EXPECT_EQ(tools->GotoR->text(), "1") << "digits only, and never past the last record";
    // The press shows ButtonDown as the pressed look, and the release deletes the selected
    // picture. The test expects that picture's page entry to read 10.
    Press(tools->DelButton, {5, 5});
    EXPECT_TRUE(tools->ButtonDown->isVisible());
    Release(tools->DelButton, {5, 5});
    EXPECT_FALSE(tools->ButtonDown->isVisible());
    EXPECT_FALSE(w->VFieldsPics[1]->isVisible());
    EXPECT_EQ(page().FlowPicturePage[1], 10);
    Release(tools->DelButton, {5, 5}); // nothing selected: nothing happens
}

// A read-only user changes nothing on the flow page: its menu offers no
// tool window, and the item does nothing.
TEST_F(FlowTools, AReadOnlyUserIsNotOfferedTheToolWindow)
{
    // With the user read-only and the tool window closed, a right press on the page opens the menu
    // without ShTools, and triggering ShTools opens no window.
    e->tables().UserReadOnly = 1;
    tools->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Press(w->Picture1, {50, 50}, Qt::RightButton);
    EXPECT_FALSE(w->ShTools->isVisible());
    w->Popmenu->hide();
    w->ShTools->trigger();
    EXPECT_FALSE(w->tools());
}
