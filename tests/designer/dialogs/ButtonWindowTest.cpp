/*
 * Tests the button property dialog and its script helpers against a design with field boxes, one
 * combo box, two check boxes and two buttons. Script text is checked to have references and
 * keywords upper-cased and a comma separator turned into a point. The pick list and its insertion
 * text are checked to come from the design's objects. Edits in the dialog are checked to write
 * straight into the filled button and mark the design modified. Icon stepping is checked to stop
 * at both ends. The window is checked to keep a minimum size, lay out its controls from its size,
 * and store and reuse its position.
 */
#include "DialogFixtures.h"

#include "designer/dialogs/ButtonScript.h"
#include "controls/MyFrame.h"
#include "designer/dialogs/ButtonWindow.h"
#include "controls/WindowPictures.h"
#include "platform/Units.h"

#include "tests/support/TestSupport.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace designer;
using namespace designer::dialogs;
using dialogtest::DialogWorld;
using dialogtest::Stored;
using platform::Px;

namespace {

// Three field boxes (from the shared world), one combo box "Size", check
// boxes 0 and 1, buttons 1 and 2; the pictures shown on buttons are kept.
struct ButtonWorld : DialogWorld {
    // ObjectCount is set to the highest index used rather than to a size. That is why check boxes
    // 0 and 1 have a count of 1, and why the lists expect K0 and K1.
    ButtonWorld()
    {
        design.nameing[3].Tag = QStringLiteral("Price");
        design.cbedit.ObjectCount = 1;
        design.cbedit[1].Tag = QStringLiteral("Size");
        design.Checkbox.ObjectCount = 1;
        design.Checkbox[0].Tag = QStringLiteral("Paid");
        design.Checkbox[1].Tag = QStringLiteral("Sent");
        design.Command1.ObjectCount = 2;
        for (int i = 1; i <= 2; ++i)
            design.Command1[i] = ButtonTemplate();
    }

    // Pictures shown on buttons are captured into the map by button index. The lambda captures
    // this, so a context must not outlive its world.
    DialogContext ButtonContext()
    {
        DialogContext c = Context();
        c.ShowButtonPicture = [this](int i, const QImage &picture) { pictures[i] = picture; };
        return c;
    }

    // The dialogs are built once, with the picture-capturing context, and each later call returns
    // the button window from that same set.
    ButtonWindow &Window()
    {
        if (!dialogs)
            dialogs = std::make_unique<PropertyDialogs>(ButtonContext(), nullptr);
        return dialogs->ButtonDialog();
    }

    std::map<int, QImage> pictures;
};

TEST(ButtonScriptText, ReferencesKeywordsAndSeparatorAfterAKeyRelease)
{
    ButtonWorld w;
    // Each case pairs typed text and the decimal separator with the stored result. References and
    // keywords are upper-cased even inside words, so "gif" gives "gIF" and "abc1" gives "abC1",
    // while f4 stays lower case. A function name followed by a space, and "or" before a line
    // break, are left as typed.
    const struct {
        const char *typed;
        QChar separator;
        const char *kept;
    } cases[] = {
        {"if f1 > 2 then v1 = 3 else v1 = f4", u'.', "IF F1 > 2 THEN V1 = 3 ELSE V1 = f4"},
        {"sum(f1:f3)", u'.', "SUM(F1:F3)"},
        {"sum (f1)", u'.', "sum (F1)"},
        {"not(k0) and k1", u'.', "NOT(K0) AND K1"},
        {"x or y", u'.', "x OR y"},
        {"x or\nelse y", u'.', "x or\nelse y"},
        {"gif x", u'.', "gIF x"},
        {"abc1", u'.', "abC1"},
        {"m3 k2 c2 v99 m2", u'.', "m3 k2 c2 V99 M2"},
        {"F1 = 2,5", u',', "F1 = 2.5"},
        {"F1 = 2,5", u'.', "F1 = 2,5"},
    };
    // Printing the typed text on failure identifies the case that failed.
    for (const auto &c : cases)
        EXPECT_EQ(NormaliseButtonScript(QString::fromLatin1(c.typed), w.design, c.separator),
                  QString::fromLatin1(c.kept))
            << c.typed;
}

TEST(ButtonScriptText, ListOffersTheFixedEntriesThenTheObjectsButNoMemoBoxes)
{
    ButtonWorld w;
    w.design.notes.ObjectCount = 2;
    // The 11 fixed entries come first, then one "Tag / reference" entry per field box, combo and
    // check box. The two memo boxes get no entries.
    const QStringList entries = ButtonScriptEntries(w.design);
    EXPECT_EQ(entries.mid(0, 11), (QStringList{"Select   Where ", "SUM", "Replace", "Count", "SumTotal$", "SumAdv$",
                                               "CountTotal$", " ", "ID", "Date$", "DateVal$"}));
    EXPECT_EQ(entries.mid(11), (QStringList{"Field1 / F1", "Field2 / F2", "Price / F3", "Size / C1", "Paid / K0",
                                            "Sent / K1"}));
    EXPECT_EQ(ButtonScriptInsertion(QStringLiteral("Price / F3")), QStringLiteral("F3 "));
    // The insertion is the second part of " / " split text plus a space. Text without a separator
    // is returned unchanged, and a lone space inserts nothing.
    EXPECT_EQ(ButtonScriptInsertion(QStringLiteral("a / b / F2")), QStringLiteral("b "));
    EXPECT_EQ(ButtonScriptInsertion(QStringLiteral("Count")), QStringLiteral("Count"));
    EXPECT_EQ(ButtonScriptInsertion(QStringLiteral(" ")), QString());
}

TEST(ButtonWindow, ScriptBoxNormalisesOnAPlainKeyReleaseAndKeepsTheCaret)
{
    ButtonWorld w;
    ButtonWindow &b = w.Window();
    w.design.Command1[2].ButtonScript = QStringLiteral("old");
    b.Fill(2);
    // Filling and activating the dialog must not count as an edit, so DesignModified stays false
    // until text is typed.
    b.Form_Activate();
    EXPECT_FALSE(w.state.DesignModified);
    b.Text7->clear();
    QTest::keyClicks(b.Text7, QStringLiteral("if f1 then v1 = f2"));
    EXPECT_EQ(w.design.Command1[2].ButtonScript, QStringLiteral("IF F1 THEN V1 = F2"));
    EXPECT_TRUE(w.state.DesignModified);

    // The caret stays where it was when letters before it change.
    b.Text7->setPlainText(QStringLiteral("sum(f1) + f2"));
    // With the caret at 7, just after "sum(f1)", the space goes in before " + f2". Normalising
    // keeps the length, so the caret ends at 8.
    QTextCursor cursor = b.Text7->textCursor();
    cursor.setPosition(7);
    b.Text7->setTextCursor(cursor);
    QTest::keyClick(b.Text7, Qt::Key_Space);
    EXPECT_EQ(b.Text7->toPlainText(), QStringLiteral("SUM(F1)  + F2"));
    EXPECT_EQ(b.Text7->textCursor().position(), 8);

    // A letter released with Shift held, or two characters selected:
    // nothing; releasing Shift itself normalises.
    const auto release = [&](Qt::Key key, Qt::KeyboardModifiers modifiers) {
        QKeyEvent event(QEvent::KeyRelease, key, modifiers);
        QCoreApplication::sendEvent(b.Text7, &event);
    };
    // setPlainText writes the text into the button unchanged; only a qualifying key release
    // normalises it.
    b.Text7->setPlainText(QStringLiteral("f1A"));
    b.Text7->moveCursor(QTextCursor::End);
    release(Qt::Key_A, Qt::ShiftModifier);
    EXPECT_EQ(b.Text7->toPlainText(), QStringLiteral("f1A"));
    cursor = b.Text7->textCursor();
    cursor.setPosition(0);
    cursor.setPosition(2, QTextCursor::KeepAnchor);
    b.Text7->setTextCursor(cursor);
    release(Qt::Key_A, Qt::NoModifier);
    EXPECT_EQ(w.design.Command1[2].ButtonScript, QStringLiteral("f1A"));
    b.Text7->moveCursor(QTextCursor::End);
    // Shift is released with the Shift modifier still set, and this release does normalise.
    release(Qt::Key_Shift, Qt::ShiftModifier); // as the system reports it
    EXPECT_EQ(w.design.Command1[2].ButtonScript, QStringLiteral("F1A"));

    // A list click inserts the reference at the caret.
    b.Text7->setPlainText(QStringLiteral("x = "));
    b.Text7->moveCursor(QTextCursor::End);
    // Clicking the list inserts "F3 " at the caret into button 2 only; button 1's script stays
    // empty.
    const QList<QListWidgetItem *> price = b.Scp_Sel->findItems(QStringLiteral("Price / F3"), Qt::MatchExactly);
    ASSERT_EQ(price.size(), 1);
    b.Scp_Sel_Click(price[0]);
    EXPECT_EQ(w.design.Command1[2].ButtonScript, QStringLiteral("x = F3 "));
    EXPECT_EQ(w.design.Command1[1].ButtonScript, QString());
}

TEST(ButtonWindow, CaptionActionAndHelpTextWriteThrough)
{
    ButtonWorld w;
    ButtonWindow &b = w.Window();
    b.Fill(1);
    QTest::keyClicks(b.ButtonTL, QStringLiteral("Save"));
    // "Save\n" plus 120 characters makes 125, and the caption is cut to 100.
    b.ButtonTL->setPlainText(b.ButtonTL->toPlainText() + u'\n' + QString(120, u'x'));
    EXPECT_EQ(w.design.Command1[1].Caption.size(), 100);
    EXPECT_TRUE(w.design.Command1[1].Caption.startsWith(QStringLiteral("Save\n")));
    b.Text1->setEditText(QString());
    QTest::keyClicks(b.Text1->lineEdit(), QStringLiteral("<>"));
    EXPECT_EQ(w.design.Command1[1].Tag, QStringLiteral("<>"));
    ASSERT_EQ(b.Text1->count(), 14);
    // The tag box offers 14 preset entries, and choosing one through activated writes it into the
    // button's Tag.
    EXPECT_EQ(b.Text1->itemText(6), QStringLiteral("ID:"));
    b.Text1->setCurrentIndex(6);
    emit b.Text1->activated(6);
    EXPECT_EQ(w.design.Command1[1].Tag, QStringLiteral("ID:"));
    b.Helptext->setText(QStringLiteral("Keeps the record"));
    EXPECT_EQ(w.design.Command1[1].ToolTipText, QStringLiteral("Keeps the record"));
    EXPECT_EQ(w.design.Command1[2], ButtonTemplate());
}

TEST(ButtonWindow, IconStepsStopAtBothEndsAndButtonIconsMendsAnyNumber)
{
    ButtonWorld w;
    ButtonWindow &b = w.Window();
    Button &button = w.design.Command1[1];
    b.Fill(1);
    // Stepping down from icon 0 changes nothing and leaves the design unmodified.
    b.C1[0]->click();
    EXPECT_EQ(button.ButtonIcon, 0);
    EXPECT_FALSE(w.state.DesignModified);
    b.C1[1]->click();
    EXPECT_EQ(button.ButtonIcon, 1);
    EXPECT_EQ(w.pictures[1], controls::pictures::ButtonIconImage(1));
    EXPECT_FALSE(w.pictures[1].isNull());
    // Stepping up from 13 shows set image 0 and stepping down from 81 shows set image 66. At 81 a
    // step up changes neither the icon nor the picture.
    button.ButtonIcon = 13;
    b.C1[1]->click();
    EXPECT_EQ(w.pictures[1], controls::pictures::IconSetImage(0));
    button.ButtonIcon = 81;
    b.C1[1]->click();
    EXPECT_EQ(button.ButtonIcon, 81);
    EXPECT_EQ(w.pictures[1], controls::pictures::IconSetImage(0)); // unchanged
    b.C1[0]->click();
    EXPECT_EQ(w.pictures[1], controls::pictures::IconSetImage(66));

    // As a design file or a paste leave it.
    w.design.Command1[2].ButtonIcon = 90;
    // ButtonIcons brings the number into range, 90 to 81 and -4 to 0. After the change from 90 no
    // picture is shown, and icon 0 shows a null picture.
    ButtonIcons(w.design, w.ButtonContext(), 2);
    EXPECT_EQ(w.design.Command1[2].ButtonIcon, 81);
    EXPECT_EQ(w.pictures.count(2), 0u);
    w.design.Command1[2].ButtonIcon = -4;
    ButtonIcons(w.design, w.ButtonContext(), 2);
    EXPECT_EQ(w.design.Command1[2].ButtonIcon, 0);
    w.design.Command1[2].ButtonIcon = 0;
    ButtonIcons(w.design, w.ButtonContext(), 2);
    EXPECT_TRUE(w.pictures[2].isNull());
}

TEST(ButtonWindow, MinimumSizeLayoutAndItsOwnPlace)
{
    {
        ButtonWorld w;
        ButtonWindow &b = w.Window();
        EXPECT_EQ(b.pos(), QPoint(0, 0));
        // A size below the minimum snaps back to the minimum, whose constants are in twips and
        // converted with Px.
        b.resize(10, 10);
        const QSize least(Px(ButtonWindow::MinimumWidth), Px(ButtonWindow::MinimumHeight));
        EXPECT_EQ(b.size(), least);
        b.resize(least.width() + 100, least.height() + 50);
        // After the resize, the script box is W - 140 by H - 170 and the list sits 2 pixels to its
        // right. The frame is H - 145 high, the icon buttons start at W - 59 side by side, and the
        // tag box is W - 20 wide.
        b.Form_Resize();
        const int W = b.width(), H = b.height();
        EXPECT_EQ(b.Text7->width(), W - 140);
        EXPECT_EQ(b.Text7->height(), H - 170);
        EXPECT_EQ(b.Scp_Sel->x(), b.Text7->x() + W - 140 + 2);
        EXPECT_EQ(b.F9->height(), H - 145);
        EXPECT_EQ(b.C1[0]->x(), W - 69 + 10);
        EXPECT_EQ(b.C1[1]->x(), b.C1[0]->x() + b.C1[0]->width());
        EXPECT_EQ(b.Text1->width(), W - 20);

        w.Dialogs().ShowButtonWindow();
        b.move(Px(3000), Px(1200));
        b.close();
        EXPECT_TRUE(b.isHidden());
        // The left edge is stored in twips, converted from pixels and rounded to the nearest whole
        // number.
        EXPECT_EQ(Stored("ButtonWindowLeft"), QString::number(int(platform::PixelsToTwips(Px(3000)) + 0.5)));
        // Unloading drops the dialog, and asking for the window again builds it at the stored
        // position.
        w.Dialogs().UnloadRequests();
        EXPECT_FALSE(w.Dialogs().ButtonDialogLoaded());
        // Made again at the stored place (the world clears the settings
        // only when it starts).
        EXPECT_EQ(w.Window().pos(), QPoint(Px(3000), Px(1200)));
    }
}

// This variable carries the report file path from the parent test to the child process.
constexpr char ReportVariable[] = "FORMACET_BUTTON_COMMA_REPORT";

// The child's half: skipped unless the parent below starts it.
TEST(ButtonScriptCommaLocale, ChildReportsTheStoredScript)
{
    const QString report = qEnvironmentVariable(ReportVariable);
    if (report.isEmpty())
        GTEST_SKIP() << "runs as the child of ButtonScriptCommaLocaleProcess";
    // The child applies the system locale, which the parent runner sets to use a comma as the
    // decimal separator.
    testsupport::LocaleScope desktop(QLocale::system());
    ButtonWorld w;
    ButtonWindow &b = w.Window();
    b.Fill(1);
    QTest::keyClicks(b.Text7, QStringLiteral("f1 = 2,5"));
    testsupport::WriteAll(report, w.design.Command1[1].ButtonScript.toUtf8());
}

TEST(ButtonScriptCommaLocaleProcess, TheCommaBecomesThePoint)
{
    // RunInCommaLocale runs the named child test under a comma locale and returns the bytes the
    // child wrote to its report file.
    const QByteArray report =
        dialogtest::RunInCommaLocale("ButtonScriptCommaLocale.ChildReportsTheStoredScript", ReportVariable);
    EXPECT_EQ(report.toStdString(), "F1 = 2.5");
}

} // namespace
