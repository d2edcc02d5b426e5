// The main window's page switch, layout and record page, on a window whose
// objects a test places by hand as the start-up would.

#include "engine/recordpage/Form2.h"
#include "engine/recordpage/Form2Page.h"
#include "recordstore/AppTables.h"
#include "recordstore/PageState.h"

#include <QAction>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using engine::Form2;

namespace {

// A window with one object of each kind on pages 0 to 2 and on all pages.
class Form2Fixture : public ::testing::Test {
protected:
    // The constructor body stands in for start-up. Each per-element table is indexed by element
    // number, with slot 0 holding a real element, and a page of -1 stands for all pages.
    Form2Fixture() : window(state, tables, pageState)
    {
        // One back colour per page, picked by page number: the switch to page 1 is expected to
        // paint Picture1 with 0x222222.
        state.PageBackColor = {0x111111, 0x222222, 0x333333, 0x444444, 0x555555};
        state.SquareCount = 1;
        // Box 0 sits on page 0 and box 1 on page 1, so page 1 hides BOXes[0] and shows BOXes[1].
        state.SquarePage = {0, 1};
        window.BOXes.Load(1);
        tables.FieldCount = 3;
        // Field 1 is on page 0, field 2 on page 1 and field 3 on every page (-1); field 1 alone
        // has type 7 and a frame (-1 in FrameOnTable), and with CalendarOn it is the field whose
        // FieldShape and DownB companions must hide and show with it.
        tables.FieldPage = {0, 0, 1, -1};
        tables.FieldType = {0, 7, 0, 0};
        state.Fields.sizeTo(3);
        state.Fields.FrameOnTable = {0, -1, 0, 0};
        state.CalendarOn = 1;
        for (int i = 1; i <= 3; ++i)
            window.Nameing.Load(i);
        window.FieldShape.Load(1);
        window.DownB.Load(1);
        tables.ComboCount = 2;
        // Both combos are on page 0 or 1; combo frame 1 gets border style 1 and frame 2 style 0,
        // the style the page switch is expected to keep hidden.
        tables.ComboPage = {0, 0, 1};
        for (int i = 1; i <= 2; ++i) {
            window.Cb.Load(i);
            window.ComboShape.Load(i)->setBorderStyle(i == 1 ? 1 : 0);
        }
        tables.LabelCount = 6;
        // Labels 2 and 6 are on page 2. Label 1 is read as the help bar: it is emptied on a switch
        // and shown on every page, whatever its entry here says.
        tables.LabelPage = {5, 0, 2, 5, 5, 5, 2};
        window.Title.Load(6);
        tables.ButtonCount = 0;
        // No buttons are counted, but Command1[0] is on page -1, so it stays shown on every page.
        state.ButtonPage = {-1};
        pageState.FlowLabelCount = 1;
        // The single flow label is placed on page 2 and marked visible, so it may show there and
        // nowhere else.
        pageState.FlowLabelPage = {0, 2};
        recordstore::FlowLabelItem flowLabel;
        flowLabel.visible = true;
        page.setFlowLabel(1, flowLabel);
    }

    // The three stores are declared before window so they exist when window's constructor gets
    // them; page comes last because it is built on window.
    engine::FormState state;
    recordstore::AppTables tables;
    recordstore::PageState pageState;
    Form2 window;
    engine::Form2Page page{window};
};

} // namespace

TEST_F(Form2Fixture, PageSwitchShowsThePagesObjectsAndTheirCompanions)
{
    window.PGE_Click(1);
    EXPECT_EQ(pageState.PageShown, 1);
    EXPECT_EQ(window.Picture1->BackColor(), 0x222222u);
    EXPECT_TRUE(window.BOXes[0]->isHidden());
    EXPECT_FALSE(window.BOXes[1]->isHidden());
    EXPECT_TRUE(window.Nameing[1]->isHidden());
    EXPECT_TRUE(window.FieldShape[1]->isHidden()) << "a frame follows its box";
    EXPECT_TRUE(window.DownB[1]->isHidden()) << "so does the calendar button";
    EXPECT_FALSE(window.Nameing[2]->isHidden());
    EXPECT_FALSE(window.Nameing[3]->isHidden()) << "all pages";
    EXPECT_FALSE(window.Cb[2]->isHidden());
    EXPECT_TRUE(window.ComboShape[2]->isHidden()) << "a combo frame of style 0 never shows";
    EXPECT_FALSE(window.Command1[0]->isHidden());
    EXPECT_TRUE(window.VFieldsLabs[1]->isHidden()) << "flow items show on their own page only";
    // The shown page's tab is drawn bold and stays enabled, while page 0's tab is expected to be
    // disabled.
    EXPECT_TRUE(window.Pge[1]->FontBold());
    EXPECT_TRUE(window.Pge[1]->Enabled());
    EXPECT_FALSE(window.Pge[0]->Enabled());
    EXPECT_TRUE(window.Title[1]->text().isEmpty()) << "the help bar is emptied";

    window.PGE_Click(0);
    EXPECT_FALSE(window.FieldShape[1]->isHidden());
    EXPECT_FALSE(window.DownB[1]->isHidden());
    EXPECT_FALSE(window.ComboShape[1]->isHidden());
    EXPECT_TRUE(window.Title[6]->isHidden());

    window.PGE_Click(2);
    EXPECT_FALSE(window.Title[2]->isHidden()) << "the clock is a label of its page";
    EXPECT_FALSE(window.Title[6]->isHidden());
    EXPECT_FALSE(window.VFieldsLabs[1]->isHidden());
    EXPECT_FALSE(window.Title[1]->isHidden()) << "the help bar is on no page";
}

TEST_F(Form2Fixture, FlowItemsReadBackAsWritten)
{
    recordstore::FlowLabelItem label;
    label.visible = true;
    label.bold = true;
    label.underline = true;
    label.fontSize = 14;
    label.alignment = 2;
    label.caption = QStringLiteral("Free text");
    label.foreColor = 0x0000FF;
    label.left = 1500;
    label.top = 750;
    // Writing element 3 loads every element up to it, which moves the upper bound to 3.
    page.setFlowLabel(3, label);
    EXPECT_EQ(page.flowLabelUBound(), 3);
    EXPECT_EQ(page.flowLabel(3), label);

    recordstore::FlowPictureItem picture;
    picture.visible = true;
    picture.left = 300;
    picture.top = 450;
    picture.width = 720;
    picture.height = 720;
    page.setFlowPicture(2, picture);
    EXPECT_EQ(page.flowPictureUBound(), 2);
    EXPECT_EQ(page.flowPicture(2), picture);
    EXPECT_FALSE(page.flowPicture(1).visible) << "an element loaded on the way stays hidden";
}

TEST_F(Form2Fixture, BoxesOnNoElementReadEmptyAndIgnoreWrites)
{
    page.setFieldText(2, QStringLiteral("two"));
    EXPECT_EQ(page.fieldText(2), "two");
    // FieldCount is 3, so there is no field 9: the write is dropped and the read gives an empty
    // string. The picture and check box indexes below have no element either.
    page.setFieldText(9, QStringLiteral("nowhere"));
    EXPECT_EQ(page.fieldText(9), "");
    page.setPictureFile(4, QStringLiteral("/no/such.png"));
    EXPECT_EQ(page.checkValue(7), 0);
}

// While held, what the store and the formulas give the boxes is read back
// as the boxes themselves would give it, and the widgets keep showing the
// record before until the last hold is let go.
TEST_F(Form2Fixture, HeldValuesReadBackAsTheBoxesGiveThemAndShowOnRelease)
{
    // These lengths make held writes read back cut as the widgets would cut them: "longer" gives
    // "long" and "combo" gives "com".
    window.Nameing[1]->setMaxLength(4);
    window.Cb[1]->setMaxLength(3);
    page.setFieldText(1, QStringLiteral("was"));
    // Read back as a memo box gives it, "\r\n", the lone "\r" and U+2029 each become "\n", and the
    // no-break space becomes a plain space, so this gives "a\nb\nc\nd e".
    const QString memo = QStringLiteral("a\r\nb\rc\u2029d\u00a0e");

    // Holds nest: after two holds, the first release still leaves the widgets showing the old
    // record.
    page.holdValues();
    page.holdValues();
    page.setFieldText(1, QStringLiteral("longer"));
    page.setComboText(1, QStringLiteral("combo"));
    page.setMemoText(1, memo);
    page.setCheckValue(0, 1);
    page.setLabelCaption(4, QStringLiteral("stamp"));
    page.setRecordNumberText(QStringLiteral("7"));
    EXPECT_EQ(page.fieldText(1), "long");
    EXPECT_EQ(page.comboText(1), "com");
    EXPECT_EQ(page.memoText(1), "a\nb\nc\nd e");
    EXPECT_EQ(page.checkValue(0), 1);
    EXPECT_EQ(page.labelCaption(4), "stamp");
    EXPECT_EQ(page.recordNumberText(), "7");
    EXPECT_EQ(window.Nameing[1]->text(), "was") << "nothing drawn while held";
    page.releaseValues();
    EXPECT_EQ(window.Nameing[1]->text(), "was") << "held until the last hold goes";
    // A yield while held draws the held values once but does not end the hold, so the later write
    // stays undrawn.
    page.yieldToEvents();
    EXPECT_EQ(window.Nameing[1]->text(), "long") << "letting events run shows where a command stands";
    page.setFieldText(1, QStringLiteral("next"));
    EXPECT_EQ(window.Nameing[1]->text(), "long") << "and the page stays held";

    page.releaseValues();
    EXPECT_EQ(window.Nameing[1]->text(), "next");
    EXPECT_EQ(window.Cb[1]->Text(), "com");
    window.Notes[1]->setPlainText(memo);
    EXPECT_EQ(page.memoText(1), "a\nb\nc\nd e") << "as the memo box itself gives it";
    EXPECT_EQ(window.CheckBox[0]->Value(), 1);
    EXPECT_EQ(window.Title[4]->Caption(), "stamp");
    EXPECT_EQ(window.Text1->text(), "7");
    // After the last release the load guard is back at 0.
    EXPECT_EQ(pageState.ValueLoadGuard, 0);
}

// A command that loads record after record into a held page lets events
// run at each one, but the widgets show where it stands only a few times a
// second, not at every record.
TEST_F(Form2Fixture, AHeldPageIsShownAtItsFirstYieldThenNotAtEveryOne)
{
    page.holdValues();
    page.setFieldText(1, QStringLiteral("first"));
    // The first yield draws the held values. The second comes right after it, so it is throttled
    // and leaves "first" on screen until the release.
    page.yieldToEvents();
    EXPECT_EQ(window.Nameing[1]->text(), "first");
    page.setFieldText(1, QStringLiteral("second"));
    page.yieldToEvents();
    EXPECT_EQ(window.Nameing[1]->text(), "first") << "shown again only after a while";
    page.releaseValues();
    EXPECT_EQ(window.Nameing[1]->text(), "second");
}

// An image made for a picture field while the page is held (an imported
// picture) is what the box shows at the end, not the blank the new record
// gave it first.
TEST_F(Form2Fixture, AHeldPictureShowsTheLastImageOrFileGiven)
{
    // Pixbox element 1 may not exist in this fixture, so it is loaded when at() finds nothing.
    engine::ImageControl *box = window.Pixbox.at(1) ? window.Pixbox.at(1) : window.Pixbox.Load(1);
    QImage red(4, 4, QImage::Format_RGB32);
    red.fill(Qt::red);
    page.holdValues();
    // Within one hold the last call wins: image after blank file shows red, and blank file after
    // image does not.
    page.setPictureFile(1, QString());
    page.setPictureImage(1, red);
    page.releaseValues();
    EXPECT_EQ(box->Picture().pixel(0, 0), QColor(Qt::red).rgb());

    page.holdValues();
    page.setPictureImage(1, red);
    page.setPictureFile(1, QString());
    page.releaseValues();
    EXPECT_NE(box->Picture().pixel(0, 0), QColor(Qt::red).rgb()) << "the blank given after the image";
}

// Write commands hidden for a read-only data set come back as the
// application had them, so a command it leaves out stays out.
TEST_F(Form2Fixture, WriteCommandsComeBackAsDesigned)
{
    // Erasefile is hidden before the read-only switch, so turning write commands back on must
    // restore each command's earlier state, not show every one.
    window.Erasefile->setVisible(false);
    page.setWriteCommandsShown(false);
    EXPECT_FALSE(window.newrecit->isVisible());
    // newbut is a widget in a window never shown, so isVisible would be false either way; isHidden
    // checks its own flag.
    EXPECT_TRUE(window.newbut->isHidden());
    page.setWriteCommandsShown(true);
    EXPECT_TRUE(window.newrecit->isVisible());
    EXPECT_FALSE(window.Erasefile->isVisible());
    EXPECT_FALSE(window.newbut->isHidden());
}

TEST_F(Form2Fixture, ResizeCentresASmallPageAndScrollsALargeOne)
{
    struct Case {
        QSize page;
        bool centred;
        bool scrolls;
    };
    // In a 600x400 window a 200x100 page fits and is centred with no scroll bars, while a
    // 2000x1500 page overflows and shows both scroll bars.
    for (const Case &c : {Case{QSize(200, 100), true, false}, Case{QSize(2000, 1500), false, true}}) {
        window.Picture1->setGeometry(QRect(QPoint(0, 39), c.page));
        window.resize(600, 400);
        window.show();
        // The test waits for the window to be exposed, so Client has its real size before
        // Form_Resize lays out.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.Form_Resize();
        const QSize inner = window.Client->size();
        EXPECT_EQ(window.Picture1->x() == (inner.width() - c.page.width()) / 2, c.centred);
        EXPECT_EQ(window.HScroll1->isVisible(), c.scrolls);
        EXPECT_EQ(window.HScroll2->isVisible(), c.scrolls);
        if (c.scrolls) {
            // The scroll range is the page width minus the width left beside HScroll1. With an
            // inner width of 580 and HScroll1 20 wide, that is 2000 - 560 = 1440.
            EXPECT_EQ(window.HScroll2->ValueMax(), c.page.width() - (inner.width() - window.HScroll1->width()));
        }
        // QRect::bottom is top + height - 1, so a strip flush with the bottom ends at
        // inner.height() - 1.
        EXPECT_EQ(window.Frame2->geometry().bottom(), inner.height() - 1) << "the status strip keeps to the bottom";
        EXPECT_EQ(window.Frame1->width(), inner.width());
        window.hide();
    }
}
