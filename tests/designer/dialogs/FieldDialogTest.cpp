/*
 * Drives the field properties dialog Form5 through a DialogWorld fixture. It checks that Fill and
 * Form_Activate read a field box into the controls without touching the design, and that each
 * later edit is written back to the field the dialog was filled for. Such an edit also sets
 * DesignModified and adds an entry such as "1:3" for field 3 to w.refreshed. Most tests exercise
 * the formula editor Text7: upper-casing on key release, comparison mending on focus loss,
 * reference tooltips, list insertion, the code hint and the length cap. The last tests cover
 * quick-script mode and the window layout.
 */
#include "DialogFixtures.h"

#include "controls/ComboBorder.h"
#include "controls/MyFrame.h"
#include "designer/dialogs/Form5.h"
#include "designer/dialogs/FormulaText.h"
#include "platform/Units.h"

#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextCursor>

#include <gtest/gtest.h>

using namespace designer;
using namespace designer::dialogs;
using dialogtest::DialogWorld;
using platform::Px;

namespace {

// Field 3 as a date field with every property set.
void DateField(Design &d)
{
    // The values are chosen so that each control's state in the fill test can be traced back:
    // FieldNA -1 ticks DummyCheck, NoDefaultDate 1 ticks Check3 and FieldTextCase 2 selects
    // upperstuff[2].
    FieldBox &f = d.nameing[3];
    f.FieldType = 7;
    // The comma matters later: on a change to a number type the text is read only up to it, as 1,
    // which the type test expects as "1.00".
    f.Text = QStringLiteral("1,234.5");
    f.FieldDayOffset = 7;
    f.NoDefaultDate = 1;
    f.FieldNA = -1;
    f.FieldTextCase = 2;
    f.ToolTipText = QStringLiteral("Due date");
    f.FieldScript = QStringLiteral("F1+1");
}

// The event is sent straight to the widget, so the editor's focus-out handling runs without focus
// moving to another widget.
void LoseFocus(QWidget *w)
{
    QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
    QApplication::sendEvent(w, &out);
}

// Characters typed while a modifier key stays down.
void TypeHeld(QWidget *w, const QString &text, Qt::KeyboardModifier held)
{
    for (QChar c : text) {
        // The key code is the upper-case code point, which is Qt's key value for letters and
        // digits, while the event text keeps the character as typed, so the editor inserts "f" and
        // not "F".
        const int key = c.toUpper().unicode();
        QKeyEvent press(QEvent::KeyPress, key, held, QString(c));
        QKeyEvent release(QEvent::KeyRelease, key, held, QString(c));
        QApplication::sendEvent(w, &press);
        QApplication::sendEvent(w, &release);
    }
}

// The anchor goes to from and the caret to to, so from equal to to only places the caret, and from
// below to selects the characters between.
void Select(QPlainTextEdit *e, int from, int to)
{
    QTextCursor c = e->textCursor();
    c.setPosition(from);
    c.setPosition(to, QTextCursor::KeepAnchor);
    e->setTextCursor(c);
}

TEST(FieldDialog, FillShowsTheFieldAndWritesNothingBack)
{
    DialogWorld w;
    DateField(w.design);
    const Design before = w.design;
    Form5 &f = w.Dialogs().FieldDialog();
    // The copied design, the unset DesignModified flag and the empty refresh list together show
    // that setting the controls ran no handler that writes back.
    f.Fill(3);
    f.Form_Activate();
    EXPECT_EQ(w.design, before);
    EXPECT_FALSE(w.state.DesignModified);
    EXPECT_TRUE(w.refreshed.isEmpty());

    // The fixture's language texts read "T" plus a number, and type 7 is listed as text 248 by
    // FieldTypeEntry's numbering, in which type 5 is text 246; the 23 entries are types 0 to 22.
    EXPECT_EQ(f.Text5->Text(), QStringLiteral("T248"));
    EXPECT_EQ(f.Text5->ListCount(), 23);
    EXPECT_EQ(f.Text6->text(), QStringLiteral("7"));
    EXPECT_TRUE(f.Text6->isEnabled());
    EXPECT_FALSE(f.Check3->isHidden());
    EXPECT_TRUE(f.Check3->isChecked());
    EXPECT_TRUE(f.DummyCheck->isChecked());
    EXPECT_TRUE(f.upperstuff[2]->isChecked());
    EXPECT_EQ(f.Helptext->text(), QStringLiteral("Due date"));
    EXPECT_EQ(f.Text7->toPlainText(), QStringLiteral("F1+1"));

    // Another field of a type without days: the fill sets both boxes.
    f.Fill(1);
    EXPECT_FALSE(f.Text6->isEnabled());
    EXPECT_TRUE(f.Check3->isHidden());
    // Disabling Text6 and hiding Check3 during Fill still leaves the design unchanged.
    EXPECT_EQ(w.design, before);
}

TEST(FieldDialog, PickingATypeRewritesTheFieldBox)
{
    DialogWorld w;
    DateField(w.design);
    // Only the type goes back to 0, so picking index 0 matches the stored type and ApplyFieldType
    // returns false while the other date properties stay set.
    w.design.nameing[3].FieldType = 0;
    Form5 &f = w.Dialogs().FieldDialog();
    f.Fill(3);
    f.Form_Activate();

    // The stored type picked again changes nothing.
    f.Text5->setListIndex(0);
    EXPECT_TRUE(w.refreshed.isEmpty());
    EXPECT_FALSE(w.state.DesignModified);

    // Type 2 reads "1,234.5" up to the comma as 1 and shows it with two decimals; MaxLength 12 and
    // the cleared NoDefaultDate come from ApplyFieldType, and the unticked Check3 shows that the
    // dialog reloads its controls from the changed field.
    f.Text5->setListIndex(2);
    const FieldBox &field = w.design.nameing[3];
    EXPECT_EQ(field.FieldType, 2);
    EXPECT_EQ(field.Text, QStringLiteral("1.00"));
    EXPECT_EQ(field.MaxLength, 12);
    EXPECT_EQ(field.NoDefaultDate, 0);
    EXPECT_FALSE(f.Check3->isChecked());
    EXPECT_FALSE(f.Text6->isEnabled());
    EXPECT_EQ(w.refreshed, QStringList{QStringLiteral("1:3")});
    EXPECT_TRUE(w.state.DesignModified);

    // A date type a week ahead, "Days" open and "No default date" shown.
    f.Text5->setListIndex(7);
    // The text is the date a week after the fixture's fixed now, the seven days coming from the
    // FieldDayOffset that DateField set.
    EXPECT_EQ(field.Text, QStringLiteral("3/11/2026"));
    EXPECT_TRUE(f.Text6->isEnabled());
    EXPECT_FALSE(f.Check3->isHidden());

    // Typed text picks only list entries.
    f.Text5->setText(QStringLiteral("no such type"));
    // A text matching no entry leaves the type at 7, so only a change of list index reaches
    // ApplyFieldType.
    EXPECT_EQ(field.FieldType, 7);
}

TEST(FieldDialog, EachControlWritesToTheFieldItWasFilledFor)
{
    DialogWorld w;
    Form5 &f = w.Dialogs().FieldDialog();
    // The dialog is filled for field 2, and the canvas selection is then moved to 0, so the checks
    // show that the controls write to their own target and not to the current selection.
    f.Fill(2);
    // The canvas forgets its selected field when it loses the focus.
    w.state.SelectedIndex(KindField) = 0;

    // Text6 goes through ReadDayOffset, which rounds half to even: "2.5" stores 2 and later "3.5"
    // stores 4.
    f.Text6->setText(QStringLiteral("2.5"));
    f.Check3->setChecked(true);
    f.DummyCheck->setChecked(true);
    f.upperstuff[3]->setChecked(true);
    f.Helptext->setText(QStringLiteral("Customer's name"));

    const FieldBox &field = w.design.nameing[2];
    EXPECT_EQ(field.FieldDayOffset, 2);
    EXPECT_EQ(field.NoDefaultDate, 1);
    EXPECT_EQ(field.FieldNA, -1);
    EXPECT_EQ(field.FieldTextCase, 3);
    EXPECT_EQ(field.ToolTipText, QStringLiteral("Customer's name"));
    // Field 0 must still equal the template, so nothing was written at the selected index.
    EXPECT_EQ(w.design.nameing[0], FieldTemplate());

    f.Text6->setText(QStringLiteral("3.5"));
    EXPECT_EQ(field.FieldDayOffset, 4);
    // Out of the day offset's range the old value stays.
    f.Text6->setText(QStringLiteral("9e99"));
    EXPECT_EQ(field.FieldDayOffset, 4);
    // A ticked DummyCheck stores -1 and an unticked one stores 0.
    f.DummyCheck->setChecked(false);
    EXPECT_EQ(field.FieldNA, 0);
}

TEST(FieldDialog, EmailNameBoxOnlyForTheEmailField)
{
    DialogWorld w;
    // Field 2 is the email field and field 1 its name field, and the name box is shown only when
    // the filled field is the email field.
    w.design.Settings.EmailField = 2;
    w.design.Settings.EmailNameField = 1;
    Form5 &f = w.Dialogs().FieldDialog();
    f.Fill(1);
    f.Form_Activate();
    EXPECT_TRUE(f.EmailFieldName->isHidden());

    f.Fill(2);
    f.Form_Activate();
    ASSERT_FALSE(f.EmailFieldName->isHidden());
    EXPECT_EQ(f.EmailFieldName->ListCount(), 3);
    EXPECT_EQ(f.EmailFieldName->List(2), QStringLiteral("F3"));
    // The box shows "F1" because EmailNameField is 1.
    EXPECT_EQ(f.EmailFieldName->Text(), QStringLiteral("F1"));

    // ReadEmailNameField reads each text on focus loss: an optional F before the digits, 0 for
    // text with no number, and 999999, which does not fit in 16 bits, keeps the previous value,
    // here the 0 stored for "none".
    for (const auto &[typed, stored] : {std::pair{"F12", 12}, {"3", 3}, {"none", 0}, {"999999", 0}}) {
        f.EmailFieldName->setText(QString::fromLatin1(typed));
        f.EmailFieldName_LostFocus();
        EXPECT_EQ(w.design.Settings.EmailNameField, stored) << typed;
    }
}

TEST(FieldDialog, KeyReleaseStoresTheFormulaNormalised)
{
    // Under the German locale the comma is the decimal separator, so NormaliseFormula turns "1,5"
    // into "1.5", and inside quotes the letters keep their case while the comma still becomes a
    // point.
    testsupport::LocaleScope german(testsupport::German());
    DialogWorld w;
    Form5 &f = w.Dialogs().FieldDialog();
    f.Fill(3);
    QTest::keyClicks(f.Text7, QStringLiteral("if f1>1,5 then f2=\"Ab,c\""));
    const QString normalised = QStringLiteral("IF F1>1.5 THEN F2=\"Ab.c\"");
    EXPECT_EQ(f.Text7->toPlainText(), normalised);
    EXPECT_EQ(w.design.nameing[3].FieldScript, normalised);
    // After the rewrite the caret is put back where the last key left it, here at the end.
    EXPECT_EQ(f.Text7->textCursor().position(), normalised.size());

    // The caret stays where it was typed.
    f.Text7->clear();
    QTest::keyClicks(f.Text7, QStringLiteral("abc"));
    // A selection from 1 to 1 puts the caret after "A" with nothing selected; typing "d" there
    // gives "ADBC" with the caret at 2, after the D, so the rewrite keeps the caret's offset.
    Select(f.Text7, 1, 1);
    QTest::keyClicks(f.Text7, QStringLiteral("d"));
    EXPECT_EQ(f.Text7->toPlainText(), QStringLiteral("ADBC"));
    EXPECT_EQ(f.Text7->textCursor().position(), 2);
}

TEST(FieldDialog, NoNormalisingWithAModifierHeldOrSeveralCharactersSelected)
{
    DialogWorld w;
    Form5 &f = w.Dialogs().FieldDialog();
    f.Fill(3);
    // With Shift or Alt down the key releases do not normalise, so the text stays lower case and
    // FieldScript stays empty.
    TypeHeld(f.Text7, QStringLiteral("f1"), Qt::ShiftModifier);
    TypeHeld(f.Text7, QStringLiteral("x"), Qt::AltModifier);
    EXPECT_EQ(f.Text7->toPlainText(), QStringLiteral("f1x"));
    EXPECT_EQ(w.design.nameing[3].FieldScript, QString());

    // Several characters selected: a plain key release does nothing.
    Select(f.Text7, 0, 2);
    // With no modifier a Right-arrow release would normalise, but two selected characters stop it.
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier);
    QApplication::sendEvent(f.Text7, &release);
    EXPECT_EQ(w.design.nameing[3].FieldScript, QString());

    // The next plain key release catches up.
    QTest::keyClick(f.Text7, Qt::Key_End);
    // End clears the selection, and its plain release normalises and stores the whole text.
    EXPECT_EQ(f.Text7->toPlainText(), QStringLiteral("F1X"));
    EXPECT_EQ(w.design.nameing[3].FieldScript, QStringLiteral("F1X"));
}

TEST(FieldDialog, LeavingTheEditorMendsTheStoredComparisonsOnly)
{
    DialogWorld w;
    Form5 &f = w.Dialogs().FieldDialog();
    f.Fill(1);
    QTest::keyClicks(f.Text7, QStringLiteral("if f2=<2 then f1=>3"));
    LoseFocus(f.Text7);
    // MendComparisons turns "=<" into "<=" and "=>" into ">=" in the stored FieldScript only; the
    // editor keeps the upper-cased text as it was typed.
    EXPECT_EQ(w.design.nameing[1].FieldScript, QStringLiteral("IF F2<=2 THEN F1>=3"));
    EXPECT_EQ(f.Text7->toPlainText(), QStringLiteral("IF F2=<2 THEN F1=>3"));
}

TEST(FieldDialog, SelectingAReferenceExplainsItInTheTooltip)
{
    DialogWorld w;
    w.design.nameing[3].ToolTipText = QStringLiteral("Net price");
    Form5 &f = w.Dialogs().FieldDialog();
    f.Fill(1);
    f.Text7->setPlainText(QStringLiteral("F3*F12+1"));
    struct Case {
        int from, to;
        QString tip;
    };
    // A selection of one or eight characters keeps the tip from the case before, which is why the
    // last case expects the empty tip left by "3*".
    const Case cases[] = {
        {0, 2, "F3 = Field3, Net price"},
        {0, 1, "F3 = Field3, Net price"}, // one character: kept
        {3, 6, ""},                       // "F12": no such field box
        {1, 3, ""},
        {0, 8, ""}, // eight characters: kept
    };
    for (const Case &c : cases) {
        Select(f.Text7, c.from, c.to);
        // The tip is refreshed on a mouse release over the viewport, so each case sets the
        // selection first and then releases the button.
        QTest::mouseRelease(f.Text7->viewport(), Qt::LeftButton, {}, QPoint(1, 1));
        EXPECT_EQ(f.Text7->toolTip(), c.tip) << c.from << "-" << c.to;
    }
}

TEST(FieldDialog, ListInsertsAtTheCaretAndStoresAtOnce)
{
    DialogWorld w;
    // A Checkbox ObjectCount of 0 leaves one checkbox, at index 0, which adds the "K0" entry after
    // the field references.
    w.design.Checkbox.ObjectCount = 0;
    w.design.Checkbox[0].Tag = QStringLiteral("Paid");
    Form5 &f = w.Dialogs().FieldDialog();
    f.Fill(2);
    f.Form_Activate();
    // The count is 42 fixed entries, then three field references starting at index 42, then the
    // checkbox.
    ASSERT_EQ(f.Scp_Sel->count(), 42 + 3 + 1);
    EXPECT_EQ(f.Scp_Sel->item(42)->text(), QStringLiteral("F1 = Field1"));
    EXPECT_EQ(f.Scp_Sel->item(45)->text(), QStringLiteral("K0 = Paid"));

    f.Text7->setPlainText(QStringLiteral("F1xxF3"));
    // The selected "xx" is replaced, and InsertionText keeps the part before " = ", so entry 16
    // inserts "<=" and the result is stored without any key release.
    Select(f.Text7, 2, 4);
    f.Scp_Sel_Click(f.Scp_Sel->item(16)); // "<= = Less equal"
    EXPECT_EQ(f.Text7->toPlainText(), QStringLiteral("F1<=F3"));
    EXPECT_EQ(w.design.nameing[2].FieldScript, QStringLiteral("F1<=F3"));
    f.Text7->moveCursor(QTextCursor::End);
    f.Scp_Sel_Click(f.Scp_Sel->item(45));
    EXPECT_EQ(w.design.nameing[2].FieldScript, QStringLiteral("F1<=F3K0"));
    // A null item is ignored and leaves the script as it was.
    f.Scp_Sel_Click(nullptr);
    EXPECT_EQ(w.design.nameing[2].FieldScript, QStringLiteral("F1<=F3K0"));
}

// A formula that names a field where its code belongs shows a hint under
// the editor with the code to use; the list opens at the objects' codes.
TEST(FieldDialog, AFieldNameInTheFormulaShowsTheCodeToUse)
{
    DialogWorld w;
    w.design.nameing[1].Tag = QStringLiteral("Price");
    Form5 &f = w.Dialogs().FieldDialog();
    f.resize(Px(9390), Px(3120));
    f.show();
    f.Fill(2);
    f.Form_Activate();
    EXPECT_FALSE(f.CodeHint->isVisible());
    const int editorHeight = f.Text7->height();
    // The item's rectangle must lie inside the viewport, which shows that Form_Activate scrolled
    // the list to the first reference entry.
    const QListWidgetItem *firstCode = f.Scp_Sel->item(FirstReferenceEntry());
    ASSERT_NE(firstCode, nullptr);
    EXPECT_EQ(firstCode->text(), QStringLiteral("F1 = Price"));
    const QRect shown = f.Scp_Sel->visualItemRect(firstCode);
    EXPECT_TRUE(shown.top() >= 0 && shown.bottom() < f.Scp_Sel->viewport()->height()) << "the list opens at the codes";

    f.Text7->setFocus();
    QTest::keyClicks(f.Text7, QStringLiteral("price * 1.2"));
    // The script is only upper-cased and not rewritten to the code, and NamesForCodes matches
    // "PRICE" against field 1's tag "Price" regardless of case.
    EXPECT_EQ(w.design.nameing[2].FieldScript, QStringLiteral("PRICE * 1.2")) << "stored as typed";
    EXPECT_TRUE(f.CodeHint->isVisible());
    EXPECT_EQ(f.CodeHint->text(), QStringLiteral("Price is not a field code: use F1 for Price"));
    // While the hint shows, the editor is shorter so that the label fits below it; it gets its
    // full height back once the hint goes.
    EXPECT_LT(f.Text7->height(), editorHeight);
    EXPECT_GE(f.CodeHint->y(), f.Text7->geometry().bottom());

    f.Text7->selectAll();
    QTest::keyClicks(f.Text7, QStringLiteral("f1 * 1.2"));
    EXPECT_FALSE(f.CodeHint->isVisible());
    EXPECT_EQ(f.Text7->height(), editorHeight);

    // Filled for a field whose formula names one, the hint shows at once.
    w.design.nameing[3].FieldScript = QStringLiteral("PRICE+1");
    // Fill checks the stored formula too, so the hint shows without any typing.
    f.Fill(3);
    EXPECT_TRUE(f.CodeHint->isVisible());
}

TEST(FieldDialog, QuickScriptEditsTheTargetUntilTheDialogIsUnloaded)
{
    DialogWorld w;
    w.design.nameing[3].FieldScript = QStringLiteral("F1");
    PropertyDialogs &d = w.Dialogs();
    Form5 &f = d.FieldDialog();
    d.FillFieldDialog(3);
    d.ShowFieldDialog();
    // Clicking Vc turns quick-script mode on with field 3 as the target.
    f.Vc->click();
    EXPECT_TRUE(w.state.QuickScriptOn);
    EXPECT_EQ(w.state.QuickScriptTarget, 3);

    // The canvas appends references and shows the formula.
    w.design.nameing[3].FieldScript += QStringLiteral("+F2+C1");
    // The canvas is imitated by appending to FieldScript directly; ShowQuickScript copies the
    // stored formula into the editor, and typing still stores to field 3.
    d.ShowQuickScript();
    EXPECT_EQ(f.Text7->toPlainText(), QStringLiteral("F1+F2+C1"));
    f.Text7->moveCursor(QTextCursor::End);
    QTest::keyClicks(f.Text7, QStringLiteral("+k0"));
    EXPECT_EQ(w.design.nameing[3].FieldScript, QStringLiteral("F1+F2+C1+K0"));

    // Ok ends the mode, unticks Vc and hides the dialog.
    f.Ok->click();
    EXPECT_FALSE(w.state.QuickScriptOn);
    EXPECT_FALSE(f.Vc->isChecked());
    EXPECT_TRUE(f.isHidden());
}

TEST(FieldDialog, WindowKeepsItsMinimumAndLaysOutTheEditor)
{
    DialogWorld w;
    Form5 &f = w.Dialogs().FieldDialog();
    // A request below the minimum is raised to it, so 100 by 100 ends at the minimum size.
    f.resize(100, 100);
    EXPECT_EQ(f.size(), QSize(Px(9700), Px(4260)));

    f.resize(800, 400);
    // In an 800 by 400 window, frame F9 is 12 narrower and 82 shorter than the window, and the
    // 643-wide editor is overlapped by the list for its last 12 pixels, the list matching its
    // height of 293.
    f.Form_Resize();
    EXPECT_EQ(f.F9->size(), QSize(788, 318));
    EXPECT_EQ(f.Text7->size(), QSize(643, 293));
    EXPECT_EQ(f.Scp_Sel->x(), f.Text7->x() + 643 - 12);
    EXPECT_EQ(f.Scp_Sel->height(), 293);
    EXPECT_EQ(f.F4->width(), 474);
    EXPECT_EQ(f.Helptext->width(), 454);
    EXPECT_EQ(f.upperstuff[0]->y(), 380);
    f.show();
    for (QRadioButton *option : f.upperstuff)
        EXPECT_LE(option->sizeHint().width(), option->width()) << "the whole caption shows: " << option->text().toStdString();
    f.Form_Activate(); // the design's font
    // A longer caption must still fit inside Label3 and end left of F4.
    f.Label3->setText(QStringLiteral("Days added to today"));
    EXPECT_LE(f.Label3->sizeHint().width(), f.Label3->width());
    EXPECT_LE(f.Label3->geometry().right(), f.F4->x());
    // Ok and EmailFieldName share a top of 375, 25 above the bottom of the 400-high window.
    EXPECT_EQ(f.Ok->pos(), QPoint(726, 375));
    EXPECT_EQ(f.EmailFieldName->y(), 375);
}

} // namespace

namespace {

TEST(FieldDialog, EditorHoldsAtMost32000Characters)
{
    DialogWorld w;
    Form5 &f = w.Dialogs().FieldDialog();
    f.Fill(1);
    // Of 32010 characters only 32000 are kept, and the next key release stores exactly those
    // 32000.
    f.Text7->setPlainText(QString(32010, QLatin1Char('1')));
    EXPECT_EQ(f.Text7->toPlainText().size(), 32000);
    QTest::keyClick(f.Text7, Qt::Key_End);
    EXPECT_EQ(w.design.nameing[1].FieldScript.size(), 32000);
}

} // namespace
