/*
 * Checks the label dialog Form6 and the memo dialog Form7. Filling either one for an object
 * changes nothing in the design. Each edit of the link box or the help text is written straight to
 * that object's Tag or ToolTipText, marks the design modified and records a refresh. The last test
 * shows both dialogs at once and checks which of them Return closes.
 */
#include "DialogFixtures.h"

#include "designer/dialogs/Form6.h"
#include "designer/dialogs/Form7.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace designer;
using namespace designer::dialogs;
using dialogtest::DialogWorld;

namespace {

TEST(LabelDialog, LinkAndHelpTextWriteThroughToTheLabel)
{
    DialogWorld w;
    w.design.Title[6].Tag = QStringLiteral("http://example.org");
    w.design.Title[6].ToolTipText = QStringLiteral("Our site");
    const Design before = w.design;
    Form6 &l = w.Dialogs().LabelDialog();
    l.Fill(6);
    EXPECT_EQ(w.design, before);
    EXPECT_EQ(l.Text1->currentText(), QStringLiteral("http://example.org"));
    EXPECT_EQ(l.Helptext->text(), QStringLiteral("Our site"));

    // The link combo offers eight fixed prefixes in this order, so index 4 is the mail link with a
    // subject.
    QStringList links;
    for (int i = 0; i < l.Text1->count(); ++i)
        links << l.Text1->itemText(i);
    EXPECT_EQ(links, (QStringList{"http://", "https://", "APath:/", "mailto:", "mailto:F1:?Subject=F2:",
                                  "mailto:F1:?Subject=F2:&body=M2:", "ID:", "/path/to/Your_FMCT_App.exe -Paste"}));

    // A pick from the list is written at once.
    l.Text1->setCurrentIndex(4);
    EXPECT_EQ(w.design.Title[6].Tag, QStringLiteral("mailto:F1:?Subject=F2:"));
    // Each edit text is written as it changes, clearing to empty included, without waiting for
    // focus loss.
    l.Text1->setEditText(QStringLiteral("APath:/manual.pdf"));
    EXPECT_EQ(w.design.Title[6].Tag, QStringLiteral("APath:/manual.pdf"));
    l.Text1->setEditText(QString());
    EXPECT_EQ(w.design.Title[6].Tag, QString());
    l.Helptext->setText(QStringLiteral("Opens the manual"));
    EXPECT_EQ(w.design.Title[6].ToolTipText, QStringLiteral("Opens the manual"));
    EXPECT_TRUE(w.state.DesignModified);
    EXPECT_EQ(w.refreshed.last(), QStringLiteral("6:6"));
}

TEST(MemoDialog, HelpTextWritesThroughToTheMemoBox)
{
    DialogWorld w;
    w.design.notes[2].ToolTipText = QStringLiteral("Notes");
    Form7 &m = w.Dialogs().MemoDialog();
    m.Fill(2);
    EXPECT_EQ(m.Helptext->text(), QStringLiteral("Notes"));
    EXPECT_FALSE(w.state.DesignModified);
    m.Helptext->setText(QStringLiteral("Anything about the order"));
    EXPECT_EQ(w.design.notes[2].ToolTipText, QStringLiteral("Anything about the order"));
    EXPECT_EQ(w.refreshed, QStringList{QStringLiteral("2:2")});
}

TEST(LabelAndMemoDialogs, EnterClosesTheMemoDialogOnly)
{
    DialogWorld w;
    PropertyDialogs &d = w.Dialogs();
    d.FillLabelDialog(6);
    d.ShowLabelDialog();
    d.TargetMemoDialog(2);
    d.ShowMemoDialog();
    // Return in either of the label dialog's boxes leaves it open, while Return in the memo's help
    // text hides the memo dialog.
    QTest::keyClick(d.LabelDialog().Helptext, Qt::Key_Return);
    QTest::keyClick(d.LabelDialog().Text1, Qt::Key_Return);
    EXPECT_TRUE(d.LabelDialog().isVisible());
    QTest::keyClick(d.MemoDialog().Helptext, Qt::Key_Return);
    EXPECT_TRUE(d.MemoDialog().isHidden());
}

} // namespace
