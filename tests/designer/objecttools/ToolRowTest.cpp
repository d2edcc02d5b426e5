/*
 * Drives a full designer, started over temporary folders with a generated language file, through
 * its tool row. The tests cover each tool image adding and selecting its object, the hover and
 * pressed looks, the ending of an area selection, a refusal message, the delete image and table
 * creation. RunningDesigner owns the folders and the Designer, and tests reach the design, state,
 * canvas and named main-window controls through it. The dialog hooks set in its constructor run
 * the file choosers without waiting for a person.
 */
#include "controls/MyFrame.h"
#include "designer/canvas/Form2.h"
#include "designer/canvas/ObjectViews.h"
#include "designer/canvas/PageSurface.h"
#include "designer/objecttools/ObjectTools.h"
#include "designer/objecttools/ToolDialogs.h"
#include "designer/shell/Form18.h"
#include "designer/shell/Startup.h"
#include "platform/MsgBox.h"

#include "tests/support/TestSupport.h"

#include "controls/UserSel.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <map>

#include <gtest/gtest.h>

using namespace designer;
using namespace designer::shell;

namespace {

// The designer started in empty folders with one language whose text k is
// "T" and k.
struct RunningDesigner {
    // Declared before designer, so the designer is destroyed first and the folders still exist
    // while it shuts down.
    testsupport::TempDir program, data, temp;
    std::unique_ptr<Designer> designer;

    RunningDesigner()
    {
        QDir().mkpath(program.path() + QStringLiteral("/Languages"));
        QFile file(program.path() + QStringLiteral("/Languages/English.txt"));
        file.open(QIODevice::WriteOnly);
        // Writes lines T1 to T300, so text number k reads as "Tk", as in the refusal T68 and the
        // caption T27. Two further lines follow the texts.
        for (int n = 1; n <= 300; ++n)
            file.write("T" + QByteArray::number(n) + "\r\n");
        file.write(" 0 \r\nArial\r\n");
        file.close();
        designer = std::make_unique<Designer>(
            ShellFolders{program.path(), data.path() + QStringLiteral("/Formacet"), temp.path()}, QString());
        // A fixed clock makes anything the designer stamps with the current time repeatable.
        designer->Now = [] { return 46000.25; };
        // The chooser is answered at once by clicking each of its buttons in turn.
        designer->RunChooser = [](Form18 &chooser) {
            for (int i = 0; i < chooser.ButtonCount(); ++i)
                chooser.Command1(i)->click();
        };
        // Form_Load has to succeed before the tools and their dialogs can be looked up below.
        EXPECT_TRUE(designer->Form_Load());
        // The picture tool's chooser is closed without a file.
        if (auto *dialogs = dynamic_cast<DesignerToolDialogs *>(&designer->Tools()->Dialogs()))
            dialogs->RunChooser = [this](dialogs::Form10 &) { ++choosersShown; };
    }
    // Counted by the picture chooser hook set in the constructor, which captures this.
    int choosersShown = 0;
    Design &design() { return designer->Context().design; }
    DesignerState &state() { return designer->Context().state; }
    Form1 &form1() { return designer->MainWindow(); }
    Form2 &canvas() { return *designer->Canvas(); }
    QWidget *Control(const char *name) { return form1().Control(QString::fromLatin1(name)); }
    void Click(const char *image) { QTest::mouseClick(Control(image), Qt::LeftButton); }
    // Where a widget stands among the shown page's objects: higher is nearer
    // the front.
    int Depth(QWidget *w)
    {
        // Takes the pane of the page currently shown; a widget on any other parent fails the
        // check.
        QWidget *pane = canvas().Picture1()->Pane(state().CurrentPage);
        EXPECT_EQ(w->parentWidget(), pane);
        // Qt keeps a parent's children in stacking order, so a widget raised to the front moves to
        // the end of this list.
        return int(pane->children().indexOf(w));
    }
};

} // namespace

TEST(ToolRow, EachToolImageAddsItsObjectOnTheCanvasSelected)
{
    RunningDesigner r;
    platform::ScriptedMessages messages;
    struct Case {
        const char *image;
        int kind, index;
    };
    const Case cases[] = {
        {"Image2", KindField, 1},    {"Image1", KindLabel, 6},  {"Image3", KindMemo, 2},
        {"Image4", KindCombo, 1},    {"Image5", KindPicture, -1}, {"Image6", KindLine, 1},
        {"Image7", KindField, 2},    {"Image8", KindCheck, -1},  {"Image12", KindPicture, -1},
        {"Image14", KindButton, 1},  {"FrameBt", KindScript, 1}, {"Image9", KindSquare, -1},
    };
    std::map<QString, int> added;
    // The height before any tool is used, when only two rows show; a named kind makes the window
    // taller than this.
    const int twoRows = r.form1().height(); // as started
    for (const Case &c : cases) {
        SCOPED_TRACE(c.image);
        // Pictures, check boxes and squares follow the count the design
        // was read with: element 0 while it is -1.
        const int index = c.index >= 0 ? c.index : *r.design().ObjectCount(c.kind) + 1;
        added[QString::fromLatin1(c.image)] = index;
        r.Click(c.image);
        EXPECT_EQ(r.state().SelectedKind, c.kind);
        EXPECT_EQ(r.state().SelectedIndex(c.kind), index);
        // The count equals the new index, so each tool appends its object rather than reusing an
        // element.
        EXPECT_EQ(*r.design().ObjectCount(c.kind), index);
        // The name row shows for the kinds it names, and only for them.
        const bool named = c.kind == KindField || c.kind == KindMemo || c.kind == KindCombo || c.kind == KindCheck;
        EXPECT_EQ(r.form1().height() > twoRows, named);
        if (c.kind == KindCheck || c.kind == KindLabel) {
            // The name box reads, for example, "L6" for label 6 or "K0" for the first check box.
            EXPECT_EQ(static_cast<QLabel *>(r.Control("Selitem"))->text(),
                      QStringLiteral("%1%2").arg(QLatin1Char(c.kind == KindCheck ? 'K' : 'L')).arg(index));
        }
        // Only lines are left out of the widget and delete-image checks.
        if (c.kind != KindLine) {
            QWidget *w = r.canvas().Views().Widget(c.kind, index);
            ASSERT_NE(w, nullptr);
            EXPECT_FALSE(w->isHidden());
            EXPECT_FALSE(r.Control("Command2")->isHidden()) << "the delete image shows";
        }
    }
    EXPECT_TRUE(messages.shown.isEmpty());
    // The case list has two picture tools, yet only one of them reaches the file chooser.
    EXPECT_EQ(r.choosersShown, 1) << "the picture tool asks for its file";
    EXPECT_EQ(r.state().PictureArtMode, 1);
    EXPECT_EQ(r.design().nameing[1].ForeColor, r.state().PaletteText) << "the palette's colours";
    EXPECT_EQ(r.design().nameing[2].Tag, QStringLiteral("Email"));
    // Label 6 takes text 27 of the language file as its caption.
    EXPECT_EQ(r.design().Title[6].Caption, QStringLiteral("T27"));

    // The square tool brought every kind to the front in its order: squares
    // lowest, then pictures, labels, field frames and boxes, combo boxes,
    // memo boxes, check boxes, buttons on top.
    const ObjectViews &v = r.canvas().Views();
    // The depths are gathered in the expected back-to-front order, so each must be lower than the
    // next.
    const int order[] = {
        r.Depth(v.Widget(KindSquare, added["Image9"])), r.Depth(v.Handle(added["Image9"])),
        r.Depth(v.Widget(KindPicture, added["Image12"])),
        r.Depth(v.Widget(KindLabel, 6)),  r.Depth(v.Frame(KindField, 1)), r.Depth(v.Widget(KindField, 1)),
        r.Depth(v.Frame(KindCombo, 1)),   r.Depth(v.Widget(KindCombo, 1)), r.Depth(v.Frame(KindMemo, 2)),
        r.Depth(v.Widget(KindMemo, 2)),   r.Depth(v.Widget(KindCheck, added["Image8"])), r.Depth(v.Widget(KindButton, 1)),
    };
    for (std::size_t i = 1; i < std::size(order); ++i)
        EXPECT_LT(order[i - 1], order[i]) << i;
}

TEST(ToolRow, ASecondToolBeforeTheDropHidesTheFirstObjectButNotItsFrame)
{
    RunningDesigner r;
    r.Click("Image2");
    // A ToolPreviewShown of 1 means the new field follows the pointer and has not been dropped
    // yet.
    EXPECT_EQ(r.state().ToolPreviewShown, 1);
    QTest::mousePress(r.Control("Image3"), Qt::LeftButton);
    EXPECT_FALSE(r.Control("BuShade")->isHidden());
    // While the second image is held down, the pressed look sits over it.
    EXPECT_EQ(r.Control("BuShade")->x(), r.Control("Image3")->x());
    QTest::mouseRelease(r.Control("Image3"), Qt::LeftButton);
    const ObjectViews &v = r.canvas().Views();
    // Only the undropped field's widget hides; its frame stays, and the count shows the field
    // still exists.
    EXPECT_TRUE(v.Widget(KindField, 1)->isHidden());
    EXPECT_FALSE(v.Frame(KindField, 1)->isHidden());
    EXPECT_TRUE(r.Control("BuShade")->isHidden());
    EXPECT_EQ(r.design().nameing.ObjectCount, 1) << "hidden, not removed";
    EXPECT_FALSE(v.Widget(KindMemo, 2)->isHidden());
}

TEST(ToolRow, HoverLookFollowsThePointerOnlyWhileNoToolLooksPressed)
{
    RunningDesigner r;
    QWidget *hover = r.Control("BuDown");
    QWidget *shade = r.Control("BuShade");
    // Moving over an image shows the hover look there while no tool looks pressed.
    r.designer->Tools()->Tool_MouseMove(QStringLiteral("Image4"));
    EXPECT_FALSE(hover->isHidden());
    EXPECT_EQ(hover->x(), r.Control("Image4")->x());
    // A press hides the hover look and moves the pressed look onto the pressed image.
    r.designer->Tools()->Tool_MouseDown(QStringLiteral("Image1"));
    EXPECT_TRUE(hover->isHidden());
    EXPECT_EQ(shade->x(), r.Control("Image1")->x());
    r.designer->Tools()->Tool_MouseMove(QStringLiteral("Image8"));
    EXPECT_TRUE(hover->isHidden()) << "a tool looks pressed";
    // The hover look keeps following the pointer while hidden.
    EXPECT_EQ(hover->x(), r.Control("Image8")->x());
    // buttonR takes the pressed look away, and the hover look shows again on the next move.
    r.designer->Tools()->buttonR();
    EXPECT_TRUE(shade->isHidden());
    r.designer->Tools()->Tool_MouseMove(QStringLiteral("Image9"));
    EXPECT_FALSE(hover->isHidden());
}

TEST(ToolRow, EveryToolEndsARunningAreaSelectionAndARefusalShowsItsMessage)
{
    RunningDesigner r;
    platform::ScriptedMessages messages;
    r.designer->Layout()->SelAll_Click();
    ASSERT_TRUE(r.designer->Layout()->AreaSelectionRuns());
    // A field count this high makes the field tool refuse, which shows message T68.
    r.design().nameing.ObjectCount = 2000;
    r.Click("Image2");
    EXPECT_FALSE(r.designer->Layout()->AreaSelectionRuns());
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("T68")});
    EXPECT_EQ(r.state().CurrentTool, ToolNone);
    // The selection kind still switches to field even though nothing is added and the design stays
    // unmodified.
    EXPECT_EQ(r.state().SelectedKind, KindField);
    EXPECT_FALSE(r.state().DesignModified);
}

TEST(ToolRow, DeleteImageRemovesTheSelectedObjectAndEndsClean)
{
    RunningDesigner r;
    r.Click("Image2");
    r.Click("Image2");
    r.state().CurrentTool = ToolNone;
    r.state().ToolPreviewShown = 0;
    r.state().DesignModified = false;
    // Field 2's script mentions F1. Once field 1 is deleted and field 2 moves up, the text is
    // expected to read F1:*2.
    r.design().nameing[2].FieldScript = QStringLiteral("F1*2");
    // Selects field 1 the way a click on the canvas would, which shows the delete image.
    r.canvas().ObjectMouseDown(KindField, 1, 1, 0, 0, 0);
    ASSERT_FALSE(r.Control("Command2")->isHidden());
    r.Click("Command2");
    EXPECT_EQ(r.design().nameing.ObjectCount, 1);
    EXPECT_EQ(r.design().nameing[1].FieldScript, QStringLiteral("F1:*2"));
    // The rest of the fields move down one place, so the widget at the old last index is gone.
    EXPECT_EQ(r.canvas().Views().Widget(KindField, 2), nullptr) << "the last element is gone";
    EXPECT_EQ(r.state().SelectedKind, KindNone);
    EXPECT_TRUE(r.Control("Command2")->isHidden());
    EXPECT_FALSE(r.state().DesignModified) << "deleting keeps the modified flag";
    // No override cursor is left pushed after the delete.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(ToolRow, DeleteOverAnAreaAndATableOfFieldBoxes)
{
    RunningDesigner r;
    platform::ScriptedMessages messages;
    r.Click("Image2");
    r.Click("Image1");
    r.state().CurrentTool = ToolNone;
    LayoutBar &layout = *r.designer->Layout();
    layout.SelAll_Click();
    // The canvas collects the members; here the group is given.
    r.state().SelectionGroup = {{GroupArray::nameing, 1}, {GroupArray::Title, 6}};
    r.Click("Command2");
    EXPECT_EQ(r.design().nameing.ObjectCount, 0);
    // The field count drops to 0, while the label keeps its slot and is marked DeletedPage.
    EXPECT_EQ(r.design().Title[6].Tables.Page, DeletedPage);
    EXPECT_FALSE(layout.AreaSelectionRuns());
    EXPECT_TRUE(r.state().SelectionGroup.empty());

    // A second area selection is started, and its frame is laid over the page by hand at 40, 30,
    // 100 wide and 60 high.
    layout.Select_Button_Click();
    r.canvas().UserSelFrame()->setGeometry(40, 30, 100, 60);
    r.canvas().UserSelFrame()->show();
    // Table_Rows(2) builds a table of field boxes inside that frame and ends the area selection.
    r.designer->Tools()->Table_Rows(2)->trigger();
    EXPECT_FALSE(layout.AreaSelectionRuns());
    EXPECT_GE(r.design().nameing.ObjectCount, 2);
    EXPECT_EQ(r.design().nameing[1].Tag, QStringLiteral("Cell_1"));
    // The first cell, named Cell_1, starts at the frame's left edge of 40.
    EXPECT_EQ(r.design().nameing[1].Frame.Place.Left, 40);
    EXPECT_FALSE(r.canvas().Views().Widget(KindField, 1)->isHidden());
    EXPECT_EQ(r.state().SelectedKind, KindNone);
    EXPECT_TRUE(messages.shown.isEmpty());
}
