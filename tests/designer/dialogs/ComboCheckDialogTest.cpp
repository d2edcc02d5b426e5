/*
 * Tests the combo-box dialog (Form11), the ComboEntries line splitter and the checkbox dialog
 * (Checkboxer) against a small design held in ComboWorld. Each test builds a fresh world, so the
 * design, the DesignModified flag, the refresh log and the stored dialog places all start empty.
 * The tests drive the dialogs the way a user would, through list indexes, key clicks, sliders and
 * buttons. After each action they read the design back to check what the dialog wrote through at
 * once and what it wrote only on Ok, close or an unload request.
 */
#include "DialogFixtures.h"

#include "controls/ComboBorder.h"
#include "designer/dialogs/Checkboxer.h"
#include "designer/dialogs/ComboEntries.h"
#include "designer/dialogs/Form11.h"
#include "platform/Units.h"

#include "tests/support/TestSupport.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

using namespace designer;
using namespace designer::dialogs;
using dialogtest::DialogWorld;
using dialogtest::Stored;

namespace {

// Adds two combo boxes, visible but disabled and 60 long, and checkbox slots 0 and 1 to the base
// world, since the check tests edit both Checkbox[0] and Checkbox[1].
struct ComboWorld : DialogWorld {
    ComboWorld()
    {
        design.cbedit.ObjectCount = 2;
        for (int i = 1; i <= 2; ++i) {
            design.cbedit[i] = ComboTemplate();
            design.cbedit[i].Visible = true;
            design.cbedit[i].Enabled = false;
            // 60 is the length the unchanged-type case (2 to 2) expects to find still in place.
            design.cbedit[i].MaxLength = 60;
        }
        design.Checkbox.ObjectCount = 1;
        for (int i = 0; i <= 1; ++i)
            design.Checkbox[i] = CheckTemplate();
    }
};

// Each case sets a stored type and text, then picks a new type in the open dialog; e.g. type 0 to
// 2 turns "12.5abc" into "12.50" (or "12,50" in German) with length 12, while any change to type 1
// or 5 gives length 10 and "0" for text that is not a number.
TEST(ComboTypeChange, LengthAndShownNumberFollowTheTypeInEitherLocale)
{
    struct Case {
        QLocale locale;
        int from, to;
        const char *text;
        int length;
        const char *shown;
    };
    const Case cases[] = {
        {testsupport::English(), 2, 2, "12.5abc", 60, "12.5abc"}, // the stored type: nothing
        {testsupport::English(), 0, 2, "12.5abc", 12, "12.50"},
        {testsupport::German(), 0, 2, "12.5abc", 12, "12,50"},
        {testsupport::English(), 0, 1, "", 10, "0"},
        {testsupport::German(), 0, 1, "2.25", 10, "2,25"},
        {testsupport::English(), 0, 5, "x", 10, "0"},
        {testsupport::English(), 2, 3, "1234567.89", 12, "1,234,567.89"}, // 13 characters cut to 12
        {testsupport::German(), 2, 3, "1234567.89", 12, "1.234.567,89"},
        {testsupport::English(), 1, 0, "7", 30, "7"},
    };
    for (const Case &c : cases) {
        // The locale is set before the world and dialog are made, so the dialog formats with that
        // case's separators.
        testsupport::LocaleScope locale(c.locale);
        ComboWorld w;
        ComboBox &box = w.design.cbedit[1];
        box.ComboType = c.from;
        box.Text = QString::fromLatin1(c.text);
        Form11 &f = w.Dialogs().ComboDialog();
        // Showing the type alone must not mark the design modified; only the later list change
        // may.
        f.ShowType(1);
        EXPECT_FALSE(w.state.DesignModified);
        f.CbType->setListIndex(qint16(c.to));
        EXPECT_EQ(box.ComboType, c.to);
        EXPECT_EQ(box.MaxLength, c.length) << c.text << " to " << c.to;
        EXPECT_EQ(box.Text, QString::fromLatin1(c.shown)) << c.text << " to " << c.to;
        // Picking the type already stored (2 to 2) is no change: text, length and the modified
        // flag all stay as they were.
        EXPECT_EQ(w.state.DesignModified, c.from != c.to);
    }
}

// CRLF and LF both split lines, a blank middle line stays as an empty entry, a trailing newline
// adds none, an empty text gives no entries, and each entry is cut to the length.
TEST(ComboEntries, LinesBecomeEntriesCutToTheLength)
{
    EXPECT_EQ(ComboEntries(QStringLiteral("Red\r\nGreen\r\n\r\nBlue"), 60),
              (QStringList{"Red", "Green", "", "Blue"}));
    EXPECT_EQ(ComboEntries(QStringLiteral("Red\nGreen\n\nBlue\n"), 60), (QStringList{"Red", "Green", "", "Blue"}));
    EXPECT_EQ(ComboEntries(QString(), 60), QStringList());
    EXPECT_EQ(ComboEntries(QStringLiteral("1234567890123"), 10), QStringList{"1234567890"});
    // The list keeps its first 2000 entries.
    QString many;
    for (int n = 1; n <= 2003; ++n)
        many += QString::number(n) + u'\n';
    // 2003 lines in, and the last kept entry is "2000", so every line past MaxComboEntries is
    // dropped.
    const QStringList kept = ComboEntries(many, 60);
    ASSERT_EQ(kept.size(), MaxComboEntries);
    EXPECT_EQ(kept.last(), QStringLiteral("2000"));
}

TEST(ComboDialog, TypedLinesAreTheListAndOkRefillsAndDisablesTheBox)
{
    ComboWorld w;
    PropertyDialogs &d = w.Dialogs();
    ComboBox &box = w.design.cbedit[2];
    box.TextCase = 3;
    box.ToolTipText = QStringLiteral("Pick a colour");
    d.FillComboDialog(2);
    d.ShowComboDialog();
    Form11 &f = d.ComboDialog();
    // The title is language text 124 followed by "C" and the box number.
    EXPECT_EQ(f.windowTitle(), QStringLiteral("T124 C2"));
    EXPECT_TRUE(f.upperstuff[3]->isChecked());
    EXPECT_EQ(f.Helptext->text(), QStringLiteral("Pick a colour"));
    // Activation enables the edited box and letters the fifth case button from language text 14.
    f.Form_Activate();
    EXPECT_TRUE(box.Enabled);
    EXPECT_EQ(f.upperstuff[4]->text(), QStringLiteral("T14"));

    f.text5->setFocus();
    QTest::keyClicks(f.text5, QStringLiteral("Red"));
    QTest::keyClick(f.text5, Qt::Key_Return);
    QTest::keyClicks(f.text5, QStringLiteral("Green"));
    QTest::keyClick(f.text5, Qt::Key_Return);
    QTest::keyClick(f.text5, Qt::Key_Return);
    QTest::keyClicks(f.text5, QStringLiteral("Blue"));
    // Entries are written to the box while typing, before the last line is ended.
    EXPECT_EQ(box.Items, (QStringList{"Red", "Green", "", "Blue"}));
    QTest::keyClick(f.text5, Qt::Key_Return);
    // The final Return leaves a trailing empty line, which adds no fifth entry.
    EXPECT_EQ(box.Items.size(), 4);
    EXPECT_TRUE(w.state.DesignModified);

    // After a switch to number an entry keeps its first ten characters.
    f.CbType->setListIndex(1);
    // Type 1 gives length 10, as in the type-change table, so a 13-digit entry keeps only its
    // first ten digits.
    QTest::keyClicks(f.text5, QStringLiteral("1234567890123"));
    EXPECT_EQ(box.Items.last(), QStringLiteral("1234567890"));

    f.upperstuff[4]->click();
    EXPECT_EQ(box.TextCase, 4);
    f.Helptext->setText(QString(70, u'h'));
    // The tooltip is cut to 60 characters even though 70 were set in the help field.
    EXPECT_EQ(box.ToolTipText.size(), 60);

    // Ok disables the box again, hides the dialog and asks for a refresh of kind 3, box 2.
    f.Ok->click();
    EXPECT_FALSE(box.Enabled);
    EXPECT_TRUE(f.isHidden());
    EXPECT_EQ(w.refreshed.last(), QStringLiteral("3:2"));
}

// Fill shows each entry cut to MaxLength but leaves the stored Items whole; a box with length 0
// gets 60 before its entries are listed.
TEST(ComboDialog, FillListsTheEntriesCutToTheLengthAndGivesALengthToABoxWithout)
{
    ComboWorld w;
    ComboBox &box = w.design.cbedit[1];
    box.Items = QStringList{"Mercury", "Venus"};
    box.MaxLength = 4;
    Form11 &f = w.Dialogs().ComboDialog();
    f.Fill(1);
    EXPECT_EQ(f.text5->toPlainText(), QStringLiteral("Merc\nVenu\n"));
    EXPECT_EQ(box.Items, (QStringList{"Mercury", "Venus"}));

    box.MaxLength = 0;
    f.Fill(1);
    EXPECT_EQ(box.MaxLength, 60);
    EXPECT_EQ(f.text5->toPlainText(), QStringLiteral("Mercury\nVenus\n"));
}

TEST(CheckDialog, SliderValueAndHelpTextWriteThroughAndFillChangesNothing)
{
    ComboWorld w;
    PropertyDialogs &d = w.Dialogs();
    CheckBox &box = w.design.Checkbox[1];
    box.Appearance = 1;
    box.Value = 1;
    box.Tip = QStringLiteral("Paid");
    // The copy lets the test prove that filling the controls writes nothing back through their
    // change signals.
    const Design before = w.design;
    d.FillCheckDialog(1);
    Checkboxer &c = d.CheckDialog();
    EXPECT_EQ(w.design, before);
    EXPECT_FALSE(w.state.DesignModified);
    EXPECT_EQ(c.Check2->value(), 1);
    EXPECT_TRUE(c.Check1->isChecked());
    EXPECT_EQ(c.Helptext->text(), QStringLiteral("Paid"));
    EXPECT_EQ(c.windowTitle(), QStringLiteral("T122 K1"));

    box.Value = 1;
    // The slider sets Appearance directly; moving it to 0 also clears Value, and moving it away
    // from 0 leaves Value at 0.
    c.Check2->setValue(0);
    EXPECT_EQ(box.Appearance, 0);
    EXPECT_EQ(box.Value, 0);
    c.Check2->setValue(3);
    EXPECT_EQ(box.Appearance, 3);
    EXPECT_EQ(box.Value, 0);
    // A row of circles: the value button chooses the first circle.
    c.Check1->setChecked(false);
    c.Check1->click();
    EXPECT_EQ(box.Value, 1);
    c.Check1->click();
    EXPECT_EQ(box.Value, 0);
    // Going back to appearance 1 does not restore the earlier value.
    c.Check2->setValue(1);
    EXPECT_EQ(box.Appearance, 1);
    EXPECT_EQ(box.Value, 0);
    EXPECT_TRUE(w.state.DesignModified);

    // A box with circles leaves the value button as it stood.
    w.design.Checkbox[0].Appearance = 4;
    c.Check1->setChecked(true);
    // Filling for box 0 with appearance 4 leaves the value button checked, and from then on edits
    // go to box 0 only, as the cut tip and box 1's unchanged "Paid" show.
    d.FillCheckDialog(0);
    EXPECT_TRUE(c.Check1->isChecked());
    EXPECT_EQ(c.Check2->value(), 4);
    c.Helptext->setText(QString(80, u't'));
    EXPECT_EQ(w.design.Checkbox[0].Tip.size(), 60);
    EXPECT_EQ(box.Tip, QStringLiteral("Paid"));
}

TEST(CheckDialog, CloseBoxDestroysItAndTheNextPressMakesItAtItsPlace)
{
    ComboWorld w;
    PropertyDialogs &d = w.Dialogs();
    d.FillCheckDialog(1);
    d.ShowCheckDialog();
    // Px turns the stored units into pixels, so the settings hold 2400 and 900 rather than pixel
    // values.
    d.CheckDialog().move(platform::Px(2400), platform::Px(900));
    d.CheckDialog().close();
    // The close box deletes the dialog later; posted deferred deletes must run before
    // CheckDialogLoaded can report false.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(d.CheckDialogLoaded());
    EXPECT_EQ(Stored("CheckboxerLeft"), QStringLiteral("2400"));
    EXPECT_EQ(Stored("CheckboxerTop"), QStringLiteral("900"));

    w.design.Checkbox[0].Tip = QStringLiteral("Again");
    // Filling a destroyed dialog makes it again at its stored place, filled but still hidden.
    d.FillCheckDialog(0);
    ASSERT_TRUE(d.CheckDialogLoaded());
    EXPECT_EQ(d.CheckDialog().pos(), QPoint(platform::Px(2400), platform::Px(900)));
    EXPECT_EQ(d.CheckDialog().Helptext->text(), QStringLiteral("Again"));
    EXPECT_TRUE(d.CheckDialog().isHidden());

    // Ok only hides; an unload request then destroys it even when shown.
    d.ShowCheckDialog();
    d.CheckDialog().Ok->click();
    EXPECT_TRUE(d.CheckDialog().isHidden());
    d.ShowCheckDialog();
    // Unlike the other dialogs, the checkbox dialog is destroyed by an unload request even while
    // shown.
    d.UnloadRequests();
    EXPECT_FALSE(d.CheckDialogLoaded());
}

} // namespace
