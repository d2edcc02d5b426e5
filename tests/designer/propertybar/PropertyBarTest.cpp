/*
 * Drives a PropertyBar through real Qt widgets and checks what it writes into the design, the
 * designer state and the canvas views. The Bar fixture builds a design, a state, a Form2 canvas, a
 * window of controls named as the main window names them, and a recording palette, and hands all
 * of them to the PropertyBar. Each test selects an object by setting the state directly, then
 * clicks, types, pastes or triggers menu actions with QTest. It then checks the stored object, the
 * boxes' own text, DesignModified, and the visibility or geometry of the canvas widgets.
 */
#include "LayoutFixtures.h"

#include "controls/MyFrame.h"
#include "designer/canvas/Form2.h"
#include "designer/canvas/ObjectViews.h"
#include "designer/canvas/PageSurface.h"
#include "designer/propertybar/PropertyBar.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

using namespace designer;

namespace {

// The palette as the palette window will answer: it shows the second
// picture while it is open.
struct PaletteRecorder : PaletteWindow {
    // Must be set before Open or Close runs, because both dereference it. Bar points it at
    // ColPal_1, which starts hidden, so an open shows up as that label becoming visible.
    QWidget *openPicture = nullptr;
    // Calls are recorded in order, so the palette test can compare the whole sequence against
    // "open form2" followed by "close".
    std::vector<QString> calls;
    void Open(QWidget *owner) override
    {
        calls.push_back(QStringLiteral("open ") + owner->objectName());
        openPicture->show();
    }
    void Close() override
    {
        calls.push_back(QStringLiteral("close"));
        openPicture->hide();
    }
};

// The main window's object controls, as real widgets of their kinds.
struct BarWindow {
    QWidget window;
    QMenu edit;
    std::map<QString, QWidget *> controls;

    // Every control is a child of window, so the window owns and deletes it. The map only points
    // at them. ColPal_0 is sized 20x20 so that Bar::Click's point (3,3) falls inside it.
    BarWindow()
    {
        for (const char *name : {"FDLabel", "FieldGTH", "Text4"})
            Make<QLineEdit>(name);
        for (const char *name : {"LockEnabled", "NOsearch", "NoChart", "Printon", "Check4", "Check1", "Check2", "Check3"})
            Make<QCheckBox>(name)->setCheckable(true);
        for (const char *name : {"Option1_0", "Option1_1", "Option1_2"})
            Make<QRadioButton>(name);
        auto *fonts = Make<QComboBox>("text3");
        fonts->setEditable(true);
        fonts->addItems({QStringLiteral("Arial"), QStringLiteral("Courier")});
        auto *sizes = Make<QComboBox>("FontSizing");
        sizes->setEditable(true);
        sizes->addItems({QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("12")});
        Make<QScrollBar>("BF")->setOrientation(Qt::Horizontal);
        Make<QLabel>("ColPal_0")->resize(20, 20);
        Make<QLabel>("ColPal_1")->hide();
        // Action p is named MtPage_p and captioned p+1. Its index in the menu is therefore the
        // page number, which the page test relies on when it triggers actions()[2] and expects
        // page 2.
        for (int p = 0; p < PageCount; ++p)
            edit.addAction(QString::number(p + 1))->setObjectName(QStringLiteral("MtPage_%1").arg(p));
        window.show();
    }
    // A second control with the same name would replace the earlier one in the map but stay alive
    // under the window.
    template <typename W> W *Make(const char *name)
    {
        auto *w = new W(&window);
        w->setObjectName(QString::fromLatin1(name));
        controls[QString::fromLatin1(name)] = w;
        return w;
    }
    LayoutControls Controls() { return layouttest::NamedControls(controls, {&edit}); }
    // The cast is unchecked, so the caller must ask for the type the control was made as. An
    // unknown name makes std::map::operator[] insert and return a null entry.
    template <typename W = QWidget> W *At(const char *name) { return static_cast<W *>(controls[QString::fromLatin1(name)]); }
};

// Members are built in declaration order. The canvas needs design and state, and bar needs the
// canvas and main.Controls(), so main must stay declared before bar.
struct Bar {
    Design design = layouttest::LayoutDesign();
    DesignerState state;
    Form2 canvas{design, state};
    BarWindow main;
    PaletteRecorder palette;
    PropertyBar bar{design, state, canvas, main.Controls()};

    Bar()
    {
        canvas.setObjectName(QStringLiteral("form2"));
        // The four objects the tests use are put on page 0 before the canvas is refreshed and page
        // 0 is clicked.
        for (auto *t : {&design.nameing[1].Tables, &design.notes[2].Tables, &design.cbedit[3].Tables,
                        &design.Title[6].Tables})
            t->Page = 0;
        canvas.RefreshDesign();
        canvas.PGE_Click(0);
        canvas.show();
        palette.openPicture = main.At("ColPal_1");
        // The palette is attached after construction, so it does not take part in building the
        // PropertyBar.
        bar.Palette = &palette;
    }
    // Selection is set in the state without a canvas click. SelectedIndex(kind) is written through
    // as a reference.
    void Select(int kind, int i)
    {
        state.SelectedKind = kind;
        state.SelectedIndex(kind) = i;
    }
    void Click(const char *control) { QTest::mouseClick(main.At(control), Qt::LeftButton, {}, QPoint(3, 3)); }
    // Focus is given first, as a user's typing would have it, before the keys are sent.
    void Type(const char *box, const QString &keys)
    {
        auto *w = main.At(box);
        w->setFocus();
        QTest::keyClicks(w, keys);
    }
};

} // namespace

TEST(PropertyBarBoxes, TypedAndPastedNamesPassOneFilter)
{
    Bar b;
    b.Select(KindField, 1);
    // Typing goes through the name filter: the space becomes an underscore and the comma is
    // dropped.
    b.Type("FDLabel", QStringLiteral("Last name, first"));
    EXPECT_EQ(b.main.At<QLineEdit>("FDLabel")->text(), QStringLiteral("Last_name_first"));
    EXPECT_EQ(b.design.nameing[1].Tag, QStringLiteral("Last_name_first"));
    EXPECT_TRUE(b.state.DesignModified);

    // The pasted " a~b,c" becomes "_a_bc", since the space and the tilde turn into underscores and
    // the comma is dropped. It is appended at the cursor, giving "Last_name_first_a_bc".
    QApplication::clipboard()->setText(QStringLiteral(" a~b,c"));
    QTest::keyClick(b.main.At("FDLabel"), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(b.design.nameing[1].Tag, QStringLiteral("Last_name_first_a_bc"));

    // Pasted over a selection, the text takes the selection's place, as in
    // any line edit, and the length counts without the selection.
    auto *name = b.main.At<QLineEdit>("FDLabel");
    // Characters 5 to 8 are "name". Replacing them with "Given" gives "Last_Given_first_a_bc".
    name->setSelection(5, 4);
    QApplication::clipboard()->setText(QStringLiteral("Given"));
    QTest::keyClick(name, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(name->text(), QStringLiteral("Last_Given_first_a_bc"));
    EXPECT_EQ(b.design.nameing[1].Tag, name->text());
    // Fifty characters with three selected leave 47, so there is room for three more. Only "Giv"
    // of "Given" goes in: 10+3+37 = 50.
    name->setText(QString(50, QLatin1Char('x')));
    name->setSelection(10, 3);
    QTest::keyClick(name, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(name->text(), QString(10, QLatin1Char('x')) + QStringLiteral("Giv") + QString(37, QLatin1Char('x')));

    b.main.At<QLineEdit>("FDLabel")->clear();
    // Sixty typed characters stop at the fifty-character limit.
    b.Type("FDLabel", QString(60, QLatin1Char('x')));
    EXPECT_EQ(b.design.nameing[1].Tag, QString(50, QLatin1Char('x'))) << "fifty characters";
}

TEST(PropertyBarBoxes, LengthShowsTheLimitAndTheViewTakesIt)
{
    Bar b;
    b.Select(KindField, 1);
    b.main.At<QLineEdit>("FieldGTH")->clear();
    // "5x0-0" keeps its digits as "500". A field box allows at most 300, so the box is rewritten
    // to 300 and the canvas line edit takes 300 as its maxLength.
    b.Type("FieldGTH", QStringLiteral("5x0-0"));
    EXPECT_EQ(b.main.At<QLineEdit>("FieldGTH")->text(), QStringLiteral("300"));
    EXPECT_EQ(b.design.nameing[1].MaxLength, 300);
    EXPECT_EQ(static_cast<QLineEdit *>(b.canvas.Views().Widget(KindField, 1))->maxLength(), 300);

    // The tab box keeps four digits, so "1234567" becomes "1234" and is stored as the TabOrder.
    QApplication::clipboard()->setText(QStringLiteral("1234567"));
    b.main.At<QLineEdit>("Text4")->clear();
    QTest::keyClick(b.main.At("Text4"), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(b.main.At<QLineEdit>("Text4")->text(), QStringLiteral("1234")) << "four digits at most";
    EXPECT_EQ(b.design.nameing[1].Tables.TabOrder, 1234);
}

TEST(PropertyBarFill, TheLengthIsBroughtWithinTheLimitWhenShown)
{
    Bar b;
    // 70000 is above the memo limit. Filled has to bring it to 60000 in both the box and the
    // design.
    b.design.notes[2].MaxLength = 70000;
    b.Select(KindMemo, 2);
    ObjectProperties p = PropertiesFor(b.design, KindMemo, 2);
    // As the main window writes the boxes for the canvas.
    b.main.At<QLineEdit>("FieldGTH")->setText(p.Names->Length);
    b.main.At<QComboBox>("text3")->setCurrentText(QStringLiteral("Courier"));
    b.design.Settings.UiCharset = 2;
    b.canvas.MainText()->show();
    b.bar.Filled(p);
    EXPECT_EQ(b.main.At<QLineEdit>("FieldGTH")->text(), QStringLiteral("60000"));
    EXPECT_EQ(b.design.notes[2].MaxLength, 60000);
    EXPECT_EQ(b.design.notes[2].Font.Name, QStringLiteral("Courier"));
    EXPECT_EQ(b.design.notes[2].Font.CharSet, 2);
    EXPECT_TRUE(b.canvas.MainText()->isHidden());
}

TEST(PropertyBarFont, SizesApplyOnKeyReleaseFromTwoOn)
{
    Bar b;
    b.Select(KindField, 1);
    auto *sizes = b.main.At<QComboBox>("FontSizing");
    // The box starts empty so the typed "1" stands alone. A size below 2 is not applied.
    sizes->setCurrentText(QString());
    b.Type("FontSizing", QStringLiteral("1"));
    EXPECT_NE(b.design.nameing[1].Font.Size, 1) << "below 2 nothing happens";
    // The "a" is filtered out, leaving "14". The field takes height 14, and its canvas frame is 6
    // higher, 20.
    b.Type("FontSizing", QStringLiteral("a4"));
    EXPECT_EQ(sizes->currentText(), QStringLiteral("14"));
    EXPECT_EQ(b.design.nameing[1].Font.Size, 14);
    EXPECT_EQ(b.design.nameing[1].Place.Height, 14);
    EXPECT_EQ(b.canvas.Views().Frame(KindField, 1)->height(), 20);
    // "1400" is cut to the largest size, 200, which the box then shows.
    b.Type("FontSizing", QStringLiteral("00"));
    EXPECT_EQ(sizes->currentText(), QStringLiteral("200"));
    EXPECT_EQ(b.design.nameing[1].Font.Size, 200);

    // A pick from the list applies too; a combo box's frame follows it.
    b.Select(KindCombo, 3);
    // setCurrentIndex does not emit activated, so the test emits it itself as a user's pick would.
    // Index 2 is "12".
    sizes->setCurrentIndex(2);
    emit sizes->activated(2);
    const ComboBox &c = b.design.cbedit[3];
    EXPECT_EQ(c.Font.Size, 12);
    EXPECT_EQ(c.Place.Height, b.canvas.Views().Widget(KindCombo, 3)->height());
    EXPECT_EQ(c.Frame.Place.Height, c.Place.Height + 2);
}

TEST(PropertyBarFont, StylesAndAlignmentCloseTheCaptionEditor)
{
    Bar b;
    b.Select(KindLabel, 6);
    b.canvas.MainText()->show();
    // Check1 toggles bold. Each click flips the stored style, and the first one also hides the
    // caption editor shown above.
    b.Click("Check1");
    EXPECT_TRUE(b.design.Title[6].Font.Bold);
    EXPECT_TRUE(b.canvas.Views().Widget(KindLabel, 6)->font().bold());
    EXPECT_TRUE(b.canvas.MainText()->isHidden());
    b.Click("Check1");
    EXPECT_FALSE(b.design.Title[6].Font.Bold);
    b.Click("Option1_2");
    EXPECT_EQ(b.design.Title[6].Alignment, 2);
}

TEST(PropertyBarFlags, ButtonsStoreTheirStateAndAllPagesSwapsTheEntry)
{
    Bar b;
    b.Select(KindCombo, 3);
    b.Click("LockEnabled");
    EXPECT_EQ(b.design.cbedit[3].Tables.Lock, 1);
    b.Click("LockEnabled");
    EXPECT_EQ(b.design.cbedit[3].Tables.Lock, 0);
    b.state.CurrentPage = 2;
    b.design.cbedit[3].Tables.Page = AllPages;
    // The box is unchecked first so that the click checks it. The AllPages entry is then swapped
    // for the current page, 2.
    b.main.At<QCheckBox>("Check4")->setChecked(false); // left over from another object
    b.Click("Check4");
    EXPECT_EQ(b.design.cbedit[3].Tables.Page, 2);
    EXPECT_TRUE(b.state.DesignModified);
}

TEST(PropertyBarBorder, TheBarPlacesTheFrameOnTheCanvas)
{
    Bar b;
    b.Select(KindMemo, 2);
    auto *bar = b.main.At<QScrollBar>("BF");
    // Value 9 gives the same frame rectangle that ApplyBorder with style 9 gives this memo box in
    // the write tests.
    EXPECT_EQ(bar->maximum(), 12);
    bar->setValue(9);
    EXPECT_EQ(b.canvas.Views().Frame(KindMemo, 2)->geometry(), QRect(50, 98, 106, 66));
    // Value 0 hides the frame and leaves the memo box itself visible.
    bar->setValue(0);
    EXPECT_TRUE(b.canvas.Views().Frame(KindMemo, 2)->isHidden());
    EXPECT_TRUE(b.canvas.Views().Widget(KindMemo, 2)->isVisible());
}

TEST(PropertyBarPalette, TheButtonOpensAndClosesThePalette)
{
    Bar b;
    b.Click("ColPal_0");
    b.Click("ColPal_0");
    // Successive clicks alternate between open and close. Open receives the canvas, recorded by
    // its object name.
    EXPECT_EQ(b.palette.calls, (std::vector<QString>{QStringLiteral("open form2"), QStringLiteral("close")}));
}

TEST(PropertyBarPages, MoveToPageShowsThePage)
{
    Bar b;
    b.Select(KindField, 1);
    // The field moves to page 2 and the canvas switches to page 2, so the memo left on page 0 is
    // hidden.
    b.main.edit.actions()[2]->trigger();
    EXPECT_EQ(b.design.nameing[1].Tables.Page, 2);
    EXPECT_EQ(b.state.CurrentPage, 2);
    EXPECT_TRUE(b.canvas.Views().Widget(KindField, 1)->isVisible());
    EXPECT_FALSE(b.canvas.Views().Widget(KindMemo, 2)->isVisible());

    // With nothing selected, a page action only switches the page and leaves the design
    // unmodified.
    b.Select(KindNone, 0);
    b.state.DesignModified = false;
    b.main.edit.actions()[0]->trigger();
    EXPECT_EQ(b.state.CurrentPage, 0);
    EXPECT_FALSE(b.state.DesignModified);
}
