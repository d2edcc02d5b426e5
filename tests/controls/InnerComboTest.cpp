// The combo box's inner box: its list is made only when it opens, picks
// from the list and with the arrow keys, and the QComboBox rules the
// bordered control relies on.

#include "controls/InnerCombo.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace controls;

// findChild searches the whole tree under the window, so finding no item view before showPopup
// shows the list is not built with the box, even with fifty items added. Finding one afterwards
// shows the first opening builds it under the window, holding all fifty rows.
TEST(InnerCombo, MakesItsListOnlyWhenItFirstOpens)
{
    QWidget window;
    auto *box = new InnerCombo(&window);
    for (int i = 0; i < 50; ++i)
        box->addItem(QStringLiteral("Item %1").arg(i));
    window.show();
    EXPECT_EQ(window.findChild<QAbstractItemView *>(), nullptr);
    box->showPopup();
    QAbstractItemView *list = window.findChild<QAbstractItemView *>();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(list->model()->rowCount(), 50);
    box->hidePopup();
    EXPECT_FALSE(list->isVisible());
}

TEST(InnerCombo, CurrentItemAndTextFollowQComboBoxRules)
{
    InnerCombo box;
    // Counting edit-text changes: "Apple" on the first add, "typed", "Apricot", then the empty
    // text when index 7 fails. That is four, whatever clear() adds, hence the at-least-four check
    // at the end.
    QSignalSpy texts(&box, &InnerCombo::editTextChanged);
    box.addItem(QStringLiteral("Apple"));
    EXPECT_EQ(box.currentIndex(), 0) << "the first item of an empty list";
    EXPECT_EQ(box.currentText(), QStringLiteral("Apple"));
    box.addItem(QStringLiteral("Pear"));
    EXPECT_EQ(box.currentIndex(), 0);

    box.setEditText(QStringLiteral("typed"));
    box.setCurrentIndex(0);
    EXPECT_EQ(box.currentText(), QStringLiteral("typed")) << "the current item again leaves the text";
    box.setItemText(0, QStringLiteral("Apricot"));
    EXPECT_EQ(box.currentText(), QStringLiteral("Apricot")) << "the current item's new text shows";
    // Only two items exist, so index 7 is out of range: the box ends with no current item (-1) and
    // an empty text, as QComboBox does.
    box.setCurrentIndex(7);
    EXPECT_EQ(box.currentIndex(), -1);
    EXPECT_EQ(box.currentText(), QString());

    // A starts-with search ignores letter case here, so "pe" finds Pear at index 1. The default
    // exact search keeps case and so misses "pear".
    EXPECT_EQ(box.findText(QStringLiteral("pe"), Qt::MatchStartsWith), 1);
    EXPECT_EQ(box.findText(QStringLiteral("pear")), -1) << "exact matches keep letter case";
    EXPECT_EQ(box.findText(QStringLiteral("Pear")), 1);
    box.clear();
    EXPECT_EQ(box.count(), 0);
    EXPECT_EQ(box.currentText(), QString());
    EXPECT_GE(texts.count(), 4);
}

// Three Downs from Apple move to Pear and then Plum; the third finds no item past Plum and emits
// nothing. The Up back to Pear makes three activations in all, not four.
TEST(InnerCombo, ArrowKeysAndTheListPick)
{
    QWidget window;
    auto *box = new InnerCombo(&window);
    box->addItem(QStringLiteral("Apple"));
    box->addItem(QStringLiteral("Pear"));
    box->addItem(QStringLiteral("Plum"));
    window.show();
    QSignalSpy picks(box, &InnerCombo::activated);

    QTest::keyClick(box, Qt::Key_Down);
    QTest::keyClick(box, Qt::Key_Down);
    QTest::keyClick(box, Qt::Key_Down); // no item past the last
    EXPECT_EQ(box->currentText(), QStringLiteral("Plum"));
    QTest::keyClick(box, Qt::Key_Up);
    EXPECT_EQ(box->currentIndex(), 1);
    ASSERT_EQ(picks.count(), 3);

    // Typed keys reach the text.
    box->lineEdit()->end(false);
    // The cursor was put at the end of the edit line first, so the typed "s" is appended to
    // "Pear", giving "Pears".
    QTest::keyClicks(box, QStringLiteral("s"));
    EXPECT_EQ(box->currentText(), QStringLiteral("Pears"));

    // F4 opens the list. Clicking the centre of Plum's row picks it, closes the list and adds the
    // fourth activation.
    QTest::keyClick(box, Qt::Key_F4);
    QAbstractItemView *list = box->view();
    ASSERT_TRUE(list->isVisible());
    const QRect plum = list->visualRect(list->model()->index(2, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, plum.center());
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(box->currentText(), QStringLiteral("Plum"));
    EXPECT_EQ(picks.count(), 4);

    // Alt+Down also opens the list. Escape closes it without picking, so the activation count
    // stays at four.
    QTest::keyClick(box, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(list->isVisible());
    QTest::keyClick(list, Qt::Key_Escape);
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(picks.count(), 4);
}
