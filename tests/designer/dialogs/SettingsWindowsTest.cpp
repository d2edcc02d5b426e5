/*
 * Tests for the settings windows and the rules behind them. The ConfigRules and column-code tests
 * call free functions directly. The window tests reach each window through PropertyDialogs and
 * check that a change in a box is written straight into the design, the state and the canvas
 * mock-up. Modal steps are replaced by hooks: RunModalWindow stands in for the colour picker and
 * RunModal for the template editor, and SettingsWorld gives the dialogs an XmlTemplate hook with
 * fixed text. Message boxes, beeps and the shell are captured through the platform layer so that
 * tests can check them.
 */
#include "DialogFixtures.h"

#include "controls/ComboBorder.h"
#include "controls/ListPlus.h"
#include "controls/RealvScroll.h"
#include "controls/TabButton.h"
#include "designer/canvas/Form2.h"
#include "designer/canvas/PageSurface.h"
#include "designer/dialogs/Config.h"
#include "designer/dialogs/ConfigRules.h"
#include "designer/dialogs/Form13.h"
#include "designer/dialogs/Form15.h"
#include "designer/dialogs/Form3.h"
#include "designer/dialogs/Form8.h"
#include "designer/dialogs/ScriptEditor.h"
#include "controls/DepthScroll.h"
#include "platform/Beep.h"
#include "platform/MsgBox.h"
#include "platform/Password.h"
#include "platform/Settings.h"
#include "platform/Shell.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QLabel>
#include <QMenu>
#include "controls/TabButton.h"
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

namespace {

// The settings windows over a design with a canvas.
struct SettingsWorld : DialogWorld {
    // The 800x600 canvas goes into the Context before the dialogs are built.
    SettingsWorld()
    {
        canvas = std::make_unique<Form2>(design, state);
        canvas->resize(800, 600);
        auto c = Context();
        c.Canvas = canvas.get();
        // Fixed text, so DocumentTemplates can check what an empty xml template is filled with.
        c.XmlTemplate = [](const Design &) { return QStringLiteral("<made/>\r\n"); };
        dialogs = std::make_unique<PropertyDialogs>(c, nullptr);
    }
    // Resets the dialogs before the derived canvas member is destroyed, since the dialogs hold its
    // pointer.
    ~SettingsWorld() { dialogs.reset(); }
    std::unique_ptr<Form2> canvas;
};

TEST(ConfigRules, TypedValuesAsKept)
{
    // An empty title becomes a single space.
    EXPECT_EQ(WindowTitleFor(QString()), QStringLiteral(" "));
    EXPECT_EQ(WindowTitleFor(QStringLiteral("Orders")), QStringLiteral("Orders"));
    // '[' and '`' lie between 'Z' and 'a' and are taken, and so is backspace (8). '{', just past
    // 'z', beeps, as do digits, '.' and space, and '/' beeps twice.
    const std::pair<int, KeyVerdict> keys[] = {
        {'A', KeyVerdict::Take},  {'z', KeyVerdict::Take},      {'[', KeyVerdict::Take},
        {'`', KeyVerdict::Take},  {8, KeyVerdict::Take},        {'1', KeyVerdict::Beep},
        {'.', KeyVerdict::Beep},  {' ', KeyVerdict::Beep},      {'{', KeyVerdict::Beep},
        {'/', KeyVerdict::BeepTwice},
    };
    for (const auto &[key, verdict] : keys)
        EXPECT_EQ(ExtensionKey(key), verdict) << key;
    // Only the first character of a typed separator is kept, except "Tab", which becomes a tab
    // character.
    EXPECT_EQ(SeparatorFor(QStringLiteral("ab")), QStringLiteral("a"));
    EXPECT_EQ(SeparatorFor(QStringLiteral("Tab")), QStringLiteral("\t"));
    // The dot and the slash are dropped, and lower case comes only when the box is left.
    EXPECT_EQ(PlateExtensionFor(QStringLiteral("x.m/l")), QStringLiteral("xml"));
    EXPECT_EQ(PlateExtensionOnLeaving(QStringLiteral("XML")), QStringLiteral("xml"));
    EXPECT_EQ(CharsetNumberOf(QStringLiteral("Baltic")), 186);
    EXPECT_EQ(CharsetNameOf(186), QStringLiteral("Baltic"));
    // 7 has no name, and the lookup accepts the spelling "Aribic" as it stands; an unknown name
    // gives 0.
    EXPECT_EQ(CharsetNameOf(7), QString());
    EXPECT_EQ(CharsetNumberOf(QStringLiteral("Aribic")), 178);
    EXPECT_FALSE(CharsetNumberOf(QStringLiteral("Klingon")));
    // An unknown family yields no character sets.
    EXPECT_TRUE(CharsetsOfFont(QStringLiteral("No Such Font Family")).isEmpty());

    // Turning Sizable off forces Check14 to 1, SetNoMaximise(false) cannot clear it while the
    // window is not sizable, and turning Sizable on clears it.
    ConfigWindow c;
    SetSizable(c, false);
    EXPECT_EQ(c.Check14, 1);
    SetNoMaximise(c, false);
    EXPECT_EQ(c.Check14, 1);
    SetSizable(c, true);
    EXPECT_EQ(c.Check14, 0);
    SetNoMaximise(c, true);
    EXPECT_EQ(c.Check14, 1);

    // The password: a hash is kept, the box shows a mask.
    const QString kept = KeptPasswordFor(QStringLiteral("secret"), QString());
    EXPECT_TRUE(platform::IsPasswordHash(kept));
    EXPECT_TRUE(platform::PasswordMatches(QStringLiteral("secret"), kept));
    EXPECT_EQ(PasswordBoxText(kept), PasswordMask);
    EXPECT_EQ(PasswordBoxText(QString()), QString());
    EXPECT_EQ(KeptPasswordFor(PasswordMask, kept), kept);
    EXPECT_EQ(KeptPasswordFor(QString(), kept), QString());
}

TEST(ConfigurationWindow, BoxesWriteTheDesignAndTheMockUp)
{
    SettingsWorld w;
    Form8 &f = w.dialogs->SettingsDialog();
    f.show();
    f.Form_Activate();

    f.Text1->setText(QString());
    // The empty caption comes back as one space, both in the box and in the canvas title.
    EXPECT_EQ(f.Text1->text(), QStringLiteral(" "));
    EXPECT_EQ(w.canvas->windowTitle(), QStringLiteral(" "));
    f.Text1->setText(QStringLiteral("Orders"));
    EXPECT_EQ(w.design.Form.Caption, QStringLiteral("Orders"));

    const int beeps = platform::BeepCount();
    f.Text4->clear();
    // In "a1. /bcd", '1', '.' and ' ' beep once each and '/' twice, which makes the 5 beeps, and
    // only the letters stay.
    QTest::keyClicks(f.Text4, QStringLiteral("a1. /bcd"));
    EXPECT_EQ(f.Text4->text(), QStringLiteral("abc"));
    EXPECT_EQ(w.design.Form8.Text4, QStringLiteral("abc"));
    EXPECT_EQ(platform::BeepCount() - beeps, 5);

    // Only the first character, "a", survives.
    f.Text2->setEditText(QStringLiteral("ab"));
    EXPECT_EQ(f.Text2->currentText(), QStringLiteral("a"));
    EXPECT_EQ(w.design.Form8.Text2, QStringLiteral("a"));
    // Picking index 2 stores a tab character.
    f.Text2->setCurrentIndex(2);
    EXPECT_EQ(w.design.Form8.Text2, QStringLiteral("\t"));

    // mtitle 0 to 3 name the mock-up's menus and the canvas's top menu; mtitle 4 is only stored in
    // Form8 and leaves the menus unchanged.
    for (int i = 0; i < 4; ++i)
        f.mtitle[std::size_t(i)]->setText(QStringLiteral("M%1").arg(i));
    const MockMenus &m = w.design.Form.Menus;
    EXPECT_EQ(m.Fmenu.Caption, QStringLiteral("M0"));
    EXPECT_EQ(m.helpit.Caption, QStringLiteral("M3"));
    EXPECT_EQ(w.canvas->TopMenu(0)->title(), QStringLiteral("M0"));
    const MockMenus before = w.design.Form.Menus;
    f.mtitle[4]->setText(QStringLiteral("PDF"));
    EXPECT_EQ(w.design.Form.Menus, before);
    EXPECT_EQ(w.design.Form8.mtitle[4], QStringLiteral("PDF"));

    w.design.Form.Menus.Opt[3].Caption = QStringLiteral("Notepad");
    // The caption is set first to show that the program box only toggles visibility and never
    // rewrites the caption.
    f.Text7[3]->setText(QStringLiteral("notepad"));
    EXPECT_TRUE(m.Opt[3].Visible);
    f.Text7[3]->clear();
    EXPECT_FALSE(m.Opt[3].Visible);
    EXPECT_EQ(m.Opt[3].Caption, QStringLiteral("Notepad"));
    // Clearing the box hides the item and empties the stored program.
    EXPECT_EQ(w.design.Settings.OptionalPrograms[3], QString());

    // About Box off and on again: the caption from the language text.
    f.Check2[1]->setChecked(true);
    // setChecked first puts the box in a known state, so each click turns it the intended way;
    // this one turns the About Box off.
    f.Check2[1]->click();
    EXPECT_FALSE(m.Aboutit.Visible);
    EXPECT_EQ(m.Aboutit.Caption, QString());
    f.Check2[1]->click();
    EXPECT_TRUE(m.Aboutit.Visible);
    // Language text 136 with an ampersand in front.
    EXPECT_EQ(m.Aboutit.Caption, QStringLiteral("&T136"));
    f.Check2[0]->setChecked(true);
    f.Check2[0]->click();
    EXPECT_FALSE(m.Cal.Visible);
    // Check1 is set off and then clicked on, which gives infoo the caption "Help".
    f.Check1->setChecked(false);
    f.Check1->click();
    EXPECT_EQ(m.infoo.Caption, QStringLiteral("Help"));
    f.Check11->click();
    EXPECT_EQ(w.design.Form.ChartImageVisible, f.Check11->isChecked());
    f.Check5->click();
    EXPECT_EQ(w.design.Form.Strip.Visible, f.Check5->isChecked());

    // Sizable off ticks no-maximise, which then stays ticked.
    f.Check8->setChecked(true);
    // Sizable starts on and this click turns it off.
    f.Check8->click();
    EXPECT_TRUE(f.Check14->isChecked());
    f.Check14->click();
    // While the window is not sizable, clicking no-maximise cannot clear it, and the stored value
    // stays 1.
    EXPECT_TRUE(f.Check14->isChecked());
    EXPECT_EQ(w.design.Form8.Check14, 1);
    f.Check8->click();
    // Turning Sizable back on clears no-maximise.
    EXPECT_FALSE(f.Check14->isChecked());

    // The toolbar off and on: the scroll bar gets its old place back.
    const QRect bar = w.canvas->HScroll1()->geometry();
    f.Check9->setChecked(true);
    f.Check9->click();
    EXPECT_FALSE(w.design.Form.ToolbarVisible);
    // With the toolbar hidden, the scroll bar moves to the top, at y 0.
    EXPECT_EQ(w.canvas->HScroll1()->y(), 0);
    f.Check9->click();
    EXPECT_EQ(w.canvas->HScroll1()->geometry(), bar);

    // The scroll bar value goes straight into ScrollPattern.
    f.RealhScroll1->setValue(4);
    EXPECT_EQ(w.design.Form.ScrollPattern, 4);
    f.Option1[1]->click();
    EXPECT_EQ(w.design.BackgroundMode, 1);
    // The option buttons exclude one another, and the change marks the design modified.
    EXPECT_FALSE(f.Option1[0]->isChecked());
    EXPECT_TRUE(w.state.DesignModified);
}

TEST(ConfigurationWindow, PageAndScrollColoursGoThroughThePicker)
{
    SettingsWorld w;
    // Page 1 is current, so the checks can show that only that page's colour changes.
    w.state.CurrentPage = 1;
    PropertyDialogs &d = w.Dialogs();
    int runs = 0;
    // Instead of a modal run, the hook sets the picker's third slider to 200 and presses Command2,
    // which the checks show ends the pick with that colour.
    d.RunModalWindow = [&](QWidget &window) {
        ++runs;
        auto &picker = static_cast<Config &>(window);
        picker.vs1[2]->setValue(200);
        picker.Command2_Click();
    };
    Form8 &f = d.SettingsDialog();
    f.Picture1_Click();
    // ColorPickTarget is back at -1 once the pick is done.
    EXPECT_EQ(w.state.ColorPickTarget, -1);
    // 200 is 0xC8, which shows up as the top byte of 0xC80000; page 0 keeps the default colour.
    EXPECT_EQ(w.design.PageBackColor[1], Colour(0xC80000));
    EXPECT_EQ(w.canvas->Picture1()->BackColor(), Colour(0xC80000));
    EXPECT_EQ(w.design.PageBackColor[0], DefaultPageColour);
    f.Command3_Click();
    EXPECT_EQ(w.design.Form.ScrollBackColor, Colour(0xC80000));
    EXPECT_EQ(w.canvas->HScroll1()->BackColor(), Colour(0xC80000));
    // One picker run for each of the two buttons.
    EXPECT_EQ(runs, 2);
}

TEST(ConfigurationWindow, FontAndCharacterSet)
{
    SettingsWorld w;
    Form8 &f = w.dialogs->SettingsDialog();
    w.design.nameing[1].Font.Name = QStringLiteral("Kept");
    const QStringList families = QFontDatabase::families();
    ASSERT_FALSE(families.isEmpty());
    const QString family = families.first();
    // The first installed family is used, so the test does not depend on a particular font.
    f.Fonttext->setCurrentText(family);
    f.Fonttext_Click();
    EXPECT_EQ(w.design.Form8.Fonttext, family);
    // The family reaches nameing[0], Command1[0], Title[3] and the canvas pages, while nameing[1],
    // given its own font above, keeps "Kept".
    EXPECT_EQ(w.design.nameing[0].Font.Name, family);
    EXPECT_EQ(w.design.Command1[0].Font.Name, family);
    EXPECT_EQ(w.design.Title[3].Font.Name, family);
    EXPECT_EQ(w.design.nameing[1].Font.Name, QStringLiteral("Kept"));
    EXPECT_EQ(w.canvas->PGE(2)->FontName(), family);
    QStringList listed;
    for (int i = 0; i < f.Combo1->count(); ++i)
        listed << f.Combo1->itemText(i);
    // Combo1 lists exactly the character sets of the chosen family.
    EXPECT_EQ(listed, CharsetsOfFont(family));

    // A font the machine lacks is shown by its own name, once.
    w.design.Form8.Fonttext = QStringLiteral("Absent Family");
    // Two activations still add the absent family to the font box only once.
    f.Form_Activate();
    f.Form_Activate();
    EXPECT_EQ(f.Fonttext->currentText(), QStringLiteral("Absent Family"));
    int shown = 0;
    for (int i = 0; i < f.Fonttext->count(); ++i)
        shown += f.Fonttext->itemText(i) == QStringLiteral("Absent Family");
    EXPECT_EQ(shown, 1);

    // Picked, it cannot be set: the tabs say so once and the font box,
    // the templates and the tabs keep the font they had.
    {
        platform::ScriptedMessages messages;
        f.Fonttext->setCurrentText(QStringLiteral("Absent Family"));
        f.Fonttext_Click();
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Default Font-Type 'Absent Family' not found.")});
    }
    // After the failed pick, the stored font, the box, the templates and the canvas stay at the
    // family from before.
    EXPECT_EQ(w.design.Form8.Fonttext, family);
    EXPECT_EQ(f.Fonttext->currentText(), family);
    EXPECT_EQ(w.design.nameing[0].Font.Name, family);
    EXPECT_EQ(w.canvas->PGE(4)->FontName(), family);

    // "Baltic" gives 186, and 186 shows "Baltic".
    f.Combo1->clear();
    // Baltic is appended by hand, since the first family may not offer it.
    f.Combo1->addItems(CharsetsOfFont(family) << QStringLiteral("Baltic"));
    f.Combo1->setCurrentText(QStringLiteral("Baltic"));
    f.Combo1_Click();
    EXPECT_EQ(w.design.Settings.UiCharset, 186);
    f.Combo1->setCurrentText(QStringLiteral("Western"));
    // UiCharset is set after the box shows "Western", so the activation below must read it back as
    // "Baltic".
    w.design.Settings.UiCharset = 186;
    f.Form_Activate();
    EXPECT_EQ(f.Combo1->currentText(), QStringLiteral("Baltic"));
}

TEST(ConfigurationWindow, PasswordBoxIsMaskedAndKeepsAHash)
{
    SettingsWorld w;
    Form8 &f = w.dialogs->SettingsDialog();
    // Password echo mode, so typed characters are not shown.
    EXPECT_EQ(f.Text5->echoMode(), QLineEdit::Password);
    QTest::keyClicks(f.Text5, QStringLiteral("pw"));
    // The design keeps a hash that matches "pw", not the typed text.
    EXPECT_TRUE(platform::PasswordMatches(QStringLiteral("pw"), w.design.Form8.Text5));
    f.Form_Activate();
    // After activation the box shows the mask, not the hash.
    EXPECT_EQ(f.Text5->text(), PasswordMask);
    // Typing replaces the mask.
    f.Text5->end(false);
    // With the cursor after the mask, typing replaces the whole mask, so the box holds "new"
    // alone.
    QTest::keyClicks(f.Text5, QStringLiteral("new"));
    EXPECT_EQ(f.Text5->text(), QStringLiteral("new"));
    EXPECT_TRUE(platform::PasswordMatches(QStringLiteral("new"), w.design.Form8.Text5));
    f.Text5->selectAll();
    // Deleting all the text clears the stored hash.
    QTest::keyClick(f.Text5, Qt::Key_Backspace);
    EXPECT_EQ(w.design.Form8.Text5, QString());
}

TEST(DocumentTemplates, ExtensionsAndTheXmlTemplate)
{
    SettingsWorld w;
    w.design.Form.Menus.Mlist.Caption = QStringLiteral("&Open");
    PropertyDialogs &d = w.Dialogs();
    QStringList edited;
    // Records the text each editor opens with and cancels, so nothing the editor holds is written
    // back.
    d.RunModal = [&](Dialog &editor) {
        edited << editor.Text1->toPlainText();
        editor.CancelButton_Click();
    };
    Form8 &f = d.SettingsDialog();
    f.show();
    QLineEdit *ext = f.PlateExt[2];
    ext->setFocus();
    // The dot is refused while typing, which leaves "XML".
    QTest::keyClicks(ext, QStringLiteral("X.ML"));
    EXPECT_EQ(ext->text(), QStringLiteral("XML"));
    // Called by hand to stand for leaving the box, which lowercases the text to "xml".
    f.PlateExt_LostFocus(2);
    EXPECT_EQ(ext->text(), QStringLiteral("xml"));
    EXPECT_EQ(w.design.Form8.PlateExt[2], QStringLiteral("xml"));
    const MockMenus &m = w.design.Form.Menus;
    EXPECT_TRUE(m.ViewDoc.Visible);
    // ViewDoc takes its caption from Mlist, set to "&Open" above.
    EXPECT_EQ(m.ViewDoc.Caption, QStringLiteral("&Open"));
    EXPECT_TRUE(m.ViewDocName[2].Visible);
    // The extension followed by language text 37.
    EXPECT_EQ(m.ViewDocName[2].Caption, QStringLiteral("xml T37"));

    // An empty xml template is made first and kept after Cancel.
    f.PlateEdit[2]->click();
    ASSERT_EQ(edited.size(), 1);
    EXPECT_TRUE(edited[0].startsWith(QStringLiteral("<made/>")));
    // The empty plate was filled from XmlTemplate before the editor opened, so the text stays even
    // though the editor cancelled.
    EXPECT_EQ(w.design.Settings.FilePlateText[2], QStringLiteral("<made/>\r\n"));
    // A plate that already has text is opened as it is, without the template.
    w.design.Settings.FilePlateText[2] = QStringLiteral("mine");
    f.PlateEdit[2]->click();
    EXPECT_EQ(edited.last(), QStringLiteral("mine"));

    // Clearing the extension leaves the menu item as it was.
    ext->selectAll();
    QTest::keyClick(ext, Qt::Key_Backspace);
    // Clearing the extension empties only the stored value.
    EXPECT_EQ(w.design.Form8.PlateExt[2], QString());
    EXPECT_TRUE(m.ViewDocName[2].Visible);
}

TEST(FunctionKeys, BoxesWriteEntriesOneToElevenAndShowTheCurrentDesign)
{
    // A plain DialogWorld, since the function keys need no canvas.
    DialogWorld w;
    w.design.Settings.FunctionKeyTexts[0] = QStringLiteral("zero");
    w.design.Settings.FunctionKeyTexts[11] = QStringLiteral("F12 text");
    PropertyDialogs &d = w.Dialogs();
    d.ShowFunctionKeys();
    Form13 &f = d.FunctionKeys();
    // Box i holds entry i + 1, so box 10 shows entry 11, and entry 0 has no box.
    EXPECT_EQ(f.Fkeys[10]->text(), QStringLiteral("F12 text"));
    // Each box takes at most 100 characters.
    EXPECT_EQ(f.Fkeys[0]->maxLength(), 100);
    f.Fkeys[0]->setText(QStringLiteral("Best regards"));
    EXPECT_EQ(w.design.Settings.FunctionKeyTexts[1], QStringLiteral("Best regards"));
    f.Fkeys[10]->clear();
    EXPECT_EQ(w.design.Settings.FunctionKeyTexts[11], QString());
    EXPECT_EQ(w.design.Settings.FunctionKeyTexts[0], QStringLiteral("zero"));
    // Closing only hides the window; the next ShowFunctionKeys reuses it and refills its boxes
    // from the design.
    f.close();
    EXPECT_TRUE(f.isHidden());
    // Another design's texts show at the next opening.
    w.design.Settings.FunctionKeyTexts[2] = QStringLiteral("other");
    d.ShowFunctionKeys();
    EXPECT_EQ(d.FunctionKeys().Fkeys[1]->text(), QStringLiteral("other"));
    EXPECT_EQ(&d.FunctionKeys(), &f);
}

// 3 field boxes, 1 combo box, check boxes 0 and 1, 2 memo boxes.
struct ColumnWorld : DialogWorld {
    ColumnWorld()
    {
        // One combo box and check box 1 add C1, K0 and K1 to the codes; the "Paid" Tag becomes a
        // column heading in the window test.
        design.cbedit.ObjectCount = 1;
        design.cbedit[1].Tag = QStringLiteral("Town");
        design.Checkbox.ObjectCount = 1;
        design.Checkbox[1].Tag = QStringLiteral("Paid");
        design.nameing[2].Place.Width = 120;
    }
};

TEST(SearchColumns, CodesKeysAndShownColumns)
{
    ColumnWorld w;
    // An empty code first, then fields F1 to F3, combo C1, check boxes K0 and K1, and memos M1 and
    // M2.
    EXPECT_EQ(ColumnCodes(w.design), (QStringList{"", "F1", "F2", "F3", "C1", "K0", "K1", "M1", "M2"}));
    const struct {
        int key;
        const char *text;
        ColumnKey expect;
    } keys[] = {
        {'k', "", {'K', false}}, {'1', "K", {'1', false}},  {'c', "F1", {0, false}}, {'x', "F1", {0, true}},
        {0, "F1234", {0, true}}, {8, "F1", {8, false}},      {'(', "", {'(', false}}, {' ', "", {0, true}},
    };
    // The result is the character to insert and whether to beep. 'k' is upper-cased, a digit after
    // a letter passes, 'c' after "F1" is dropped silently and 'x' with a beep, key 0 on "F1234"
    // beeps, backspace and '(' pass, and space beeps.
    for (const auto &k : keys)
        EXPECT_EQ(FilterColumnKey(k.key, QString::fromLatin1(k.text)), k.expect) << k.key << k.text;
    // "F01" fails for its leading zero, "F7" lies beyond the three fields and "C0" below the first
    // combo, while check boxes count from K0.
    EXPECT_TRUE(IsColumnCode(w.design, QStringLiteral("K0")));
    EXPECT_FALSE(IsColumnCode(w.design, QStringLiteral("F7")));
    EXPECT_FALSE(IsColumnCode(w.design, QStringLiteral("F01")));
    EXPECT_FALSE(IsColumnCode(w.design, QStringLiteral("C0")));
    // With only entry 10 set the count is 1. With entries 0 to 2 set and entry 3 set to "0" it is
    // 3, so neither entry 10 nor the "0" entry adds to it.
    std::array<QString, 11> codes;
    codes[10] = QStringLiteral("F1");
    EXPECT_EQ(ShownColumns(codes), 1);
    codes[0] = codes[1] = codes[2] = QStringLiteral("F1");
    codes[3] = QStringLiteral("0");
    EXPECT_EQ(ShownColumns(codes), 3);
}

TEST(SearchColumns, TheWindowThroughItsBoxes)
{
    ColumnWorld w;
    PropertyDialogs &d = w.Dialogs();
    d.ShowSearchColumns();
    Form15 &f = d.SearchColumns();
    f.Form_Activate();
    // The first code box, a ComboBorder; the box itself is reached through hwnd().
    controls::ComboBorder *box = f.Text1[0];
    QStringList listed;
    for (int i = 0; i < box->ListCount(); ++i)
        listed << box->List(i);
    EXPECT_EQ(listed, (QStringList{"", "F1", "F2", "F3", "C1", "K0", "K1", "M1", "M2"}));

    // The results font is shown by its name even where the machine lacks it.
    w.design.Form15.text3 = QStringLiteral("Absent Family");
    f.Fill();
    EXPECT_EQ(f.text3->currentText(), QStringLiteral("Absent Family"));
    EXPECT_EQ(f.ListPlus1->FontName(), QStringLiteral("Absent Family")) << "the sample rows in that font";
    EXPECT_EQ(w.design.Form15.text3, QStringLiteral("Absent Family"));

    box->hwnd()->setFocus();
    // 'k' is upper-cased and completed to the first match, "K0".
    QTest::keyClick(box->hwnd(), Qt::Key_K);
    EXPECT_EQ(box->Text(), QStringLiteral("K0"));
    box->hwnd()->hidePopup();
    // The completed part stands selected, as the completion left it.
    box->hwnd()->lineEdit()->setSelection(1, 1);
    // With the "0" selected, '1' replaces it, which gives "K1".
    QTest::keyClick(box->hwnd(), Qt::Key_1);
    EXPECT_EQ(box->Text(), QStringLiteral("K1"));
    box->hwnd()->hidePopup();

    f.Text1[1]->setText(QStringLiteral("F1"));
    const int beeps = platform::BeepCount();
    // Puts the cursor at the end of "F1", so the keys below are typed after it.
    f.Text1[1]->hwnd()->lineEdit()->end(false);
    // 'c' is dropped without a beep, 'x' with one, and the text stays "F1".
    QTest::keyClick(f.Text1[1]->hwnd(), Qt::Key_C);
    EXPECT_EQ(platform::BeepCount(), beeps);
    QTest::keyClick(f.Text1[1]->hwnd(), Qt::Key_X);
    EXPECT_EQ(platform::BeepCount(), beeps + 1);
    EXPECT_EQ(f.Text1[1]->Text(), QStringLiteral("F1"));
    f.Text1[1]->hwnd()->hidePopup();

    f.Text1[2]->setText(QStringLiteral("F2"));
    // The boxes now hold K1, F1 and F2, so three columns show: check box 1's Tag "Paid", then
    // Field1 and Field2.
    EXPECT_EQ(f.ListPlus1->Rows().cSelect, 3);
    EXPECT_EQ(f.ListPlus1->SortButton(1)->text(), QStringLiteral("Paid"));
    EXPECT_EQ(f.ListPlus1->SortButton(2)->text(), QStringLiteral("Field1"));
    EXPECT_EQ(f.ListPlus1->SortButton(3)->text(), QStringLiteral("Field2"));
    EXPECT_EQ(w.design.Form15.Text1[2], QStringLiteral("F2"));

    // A code beyond the counts is emptied on leaving; its heading stays.
    f.Text1[3]->setText(QStringLiteral("F7"));
    // Called by hand to stand for leaving the box; F7 names a field beyond the three, so it is
    // emptied.
    f.Text1_LostFocus(3);
    EXPECT_EQ(f.Text1[3]->Text(), QString());
    f.Text1[2]->setText(QString());
    // Emptying box 2 drops the column count to 2.
    EXPECT_EQ(f.ListPlus1->Rows().cSelect, 2);
    EXPECT_EQ(f.ListPlus1->SortButton(3)->text(), QStringLiteral("Field2"));

    // Font, italic and multi-select act on the preview; an empty font
    // shows "Courier New".
    f.Check2->click();
    // Italic and multi-select go to the preview, and multi-select is stored as 1.
    EXPECT_TRUE(f.ListPlus1->FontItalic());
    f.Check6->click();
    EXPECT_EQ(f.ListPlus1->Rows().mSelect, 1);
    EXPECT_EQ(w.design.Form15.Check6, 1);
    // Index -1 empties the font box before activation.
    f.text3->setCurrentIndex(-1);
    f.Form_Activate();
    EXPECT_EQ(f.text3->currentText(), QStringLiteral("Courier New"));
    EXPECT_EQ(f.ListPlus1->FontName().isEmpty(), false);
    f.close();
    EXPECT_TRUE(f.isHidden());
    EXPECT_EQ(&d.SearchColumns(), &f);
}

// Records each open request and reports success, while start and runAndWait report failure, so the
// about box is expected only to open addresses.
class RecordingShell : public platform::ShellService {
public:
    bool open(const QString &target) override
    {
        opened << target;
        return true;
    }
    bool start(const QString &, const QStringList &, const QString &) override { return false; }
    int runAndWait(const QString &, const QStringList &, const QString &) override { return -1; }
    QStringList opened;
};

TEST(AboutBox, DrawnBackgroundAndTheLinkLabels)
{
    const QImage small = AboutBackground(130, 20);
    // Lines from (i, -10) to (j + 99, i): the last one drawn is
    // (20, -10)-(229, 20) in (130, 180, 170).
    EXPECT_EQ(QColor(small.pixel(0, 19)), QColor(150, 200, 190));
    // (0, 19) is the plain background. A top-row pixel crossed by a line differs from it by the
    // line colour's offsets, green 50 and blue 40 above red, from 180 − 130 and 170 − 130.
    const QColor drawn(small.pixel(85, 0));
    EXPECT_NE(drawn, QColor(150, 200, 190));
    EXPECT_EQ(drawn.green() - drawn.red(), 50);
    EXPECT_EQ(drawn.blue() - drawn.red(), 40);
    // In the 400-wide image at least one top-row pixel must be pure white, which the check takes
    // as the colour being capped at 255.
    const QImage wide = AboutBackground(400, 30);
    bool capped = false;
    for (int x = 0; x < wide.width(); ++x)
        capped = capped || QColor(wide.pixel(x, 0)) == QColor(255, 255, 255);
    EXPECT_TRUE(capped);

    RecordingShell shell;
    // InstallShell returns the service it replaces, which is put back at the end.
    platform::ShellService *previous = platform::InstallShell(&shell);
    const QString app = QStringLiteral("Formacet"), section = QStringLiteral("Settings");
    const QString key = QStringLiteral("WebAddress");
    // The stored address has spaces around it, and the clicks below open it trimmed.
    platform::SaveSetting(app, section, key, QStringLiteral(" https://formacet.test/help "));
    {
        Form3 box;
        box.show();
        // Label 5 shows the name with a trailing space, coloured (0, 128, 128).
        EXPECT_EQ(box.Label1(5)->text(), QStringLiteral("Formacet "));
        EXPECT_EQ(box.Label1(5)->palette().color(QPalette::WindowText), QColor(0, 128, 128));
        EXPECT_TRUE(box.Label1(1)->isVisible());
        // Label 1 and label 3 both open the stored address, and the box stays open.
        QTest::mouseClick(box.Label1(1), Qt::LeftButton);
        QTest::mouseClick(box.Label1(3), Qt::LeftButton);
        const QString address = QStringLiteral("https://formacet.test/help");
        EXPECT_EQ(shell.opened, (QStringList{address, address}));
        EXPECT_TRUE(box.isVisible());
    }

    // No address, or one that is no web page: no link line, nothing opened.
    for (const char *stored : {"", "file:///etc/passwd", "javascript:alert(1)", "/usr/bin/xterm", "https://"}) {
        // Cleared each round so that each stored value is checked alone.
        shell.opened.clear();
        // An empty entry deletes the setting instead of saving an empty one.
        if (*stored)
            platform::SaveSetting(app, section, key, QString::fromLatin1(stored));
        else
            platform::DeleteSetting(app, section, key);
        Form3 box;
        box.show();
        EXPECT_FALSE(box.Label1(1)->isVisible()) << stored;
        QTest::mouseClick(box.Label1(3), Qt::LeftButton);
        EXPECT_TRUE(shell.opened.isEmpty()) << stored;
        EXPECT_TRUE(box.isVisible());
    }
    // Removes the test address and puts back the shell that was installed before.
    platform::DeleteSetting(app, section, key);
    platform::InstallShell(previous);
}

} // namespace
