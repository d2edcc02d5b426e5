/*
 * Drives the design canvas Form2 with real Qt pointer and key events sent through its window, then
 * checks the design data, the widgets' geometry and the calls recorded by Bar, which stands in for
 * the property bar, the selection bar and the dialogs. Gestures builds one object of each kind on
 * page 0, creates the form over that design and a DesignerState, shows page 0 and activates the
 * window before each test. PageEvents also records the main window's PageCommands. Each test sets
 * the state it needs, such as snapping, a lock or an armed tool, before the gestures that depend
 * on it.
 */
#include "designer/canvas/Form2.h"
#include "designer/canvas/ObjectViews.h"
#include "designer/canvas/PageSurface.h"

#include "controls/ComboBorder.h"
#include "controls/MyFrame.h"
#include "controls/OptionBox.h"
#include "controls/UserSel.h"
#include "platform/Format.h"
#include "platform/WinColor.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace designer;

namespace {

// Records, in order, what the canvas asks of the main window and the
// dialogs.
struct Bar : PropertyBarPort, SelectionBarPort, CanvasDialogsPort {
    // Keeps the four strings as shown, in left, top, width, height order; after a snapped move the
    // first two read "50" and "50".
    void ShowPosition(const QString &l, const QString &t, const QString &w, const QString &h) override
    {
        position = {l, t, w, h};
    }
    void SetSizeBoxesEnabled(bool) override {}
    void HideToolShade() override {}
    void HideDeleteImage() override {}
    // The box number picks the slot: tests read slot 0 as the left box ("332", "119") and slot 1
    // as the top box ("36").
    void ShowPositionBox(int box, const QString &text) override { boxes[std::size_t(box)] = text; }

    void SetMainWindowRows(int r) override { rows = r; }
    void ShowSelectedItem(const QString &c, Colour colour) override
    {
        selitem = c;
        selitemColour = colour;
    }
    void ShowSelectedIcon(ToolImage image) override { icon = image; }
    // Calls that matter for ordering append to log, so tests can compare whole sequences such as
    // "menu", "delete", "properties".
    void ShowDeleteImage() override { log << "delete"; }
    void ShowProperties(const ObjectProperties &p) override
    {
        properties = p;
        log << "properties";
    }
    void RefreshProperties(const ObjectProperties &p) override
    {
        properties = p;
        log << "refresh";
    }
    void ShowNoSelection() override { log << "no selection"; }
    void ShowPixels(int l, int t, int w, int h) override { pixels = {l, t, w, h}; }
    void PopUpEditMenu(const QPoint &) override { log << "menu"; }

    void FillFieldDialog(int i) override { log << QStringLiteral("field dialog at %1").arg(i); }
    void ShowFieldDialog() override { log << "field dialog"; }
    void ShowQuickScript() override { log << "quick script"; }
    void FillButtonWindow(int i) override { log << QStringLiteral("fill button %1").arg(i); }
    void ShowButtonWindow() override { log << "button window"; }
    // Tests flip pictureDialogOpen to decide whether a plain click on a picture forwards it to the
    // picture dialog.
    bool PictureDialogVisible() const override { return pictureDialogOpen; }
    void ShowPictureDialog(int i) override { log << QStringLiteral("picture dialog %1").arg(i); }
    void PointShapeDialog(int i) override { log << QStringLiteral("shape dialog at %1").arg(i); }
    void ShowShapeDialog() override { log << "shape dialog"; }
    void ShowScriptEditor(int i) override { log << QStringLiteral("script editor %1").arg(i); }
    void FillLabelDialog(int i) override { log << QStringLiteral("label dialog at %1").arg(i); }
    void ShowLabelDialog() override { log << "label dialog"; }
    void TargetMemoDialog(int i) override { log << QStringLiteral("memo dialog at %1").arg(i); }
    void ShowMemoDialog() override { log << "memo dialog"; }

    std::array<QString, 4> boxes;
    QStringList position, log;
    int rows = 0;
    // The default "-" differs from any caption the canvas sends, including the empty one a square
    // gets, so a test can tell that ShowSelectedItem was called.
    QString selitem = QStringLiteral("-");
    Colour selitemColour = 0;
    // Stays empty until ShowSelectedIcon is called.
    std::optional<ToolImage> icon;
    ObjectProperties properties;
    std::array<int, 4> pixels{};
    bool pictureDialogOpen = false;
};

// Arguments follow Rect's order: left, top, width, height.
Rect At(float l, float t, float w, float h) { return Rect{l, t, w, h}; }

// Each collection's ObjectCount is set to the highest index filled in, so [1] needs a count of 1
// and Title[6..7] needs 7. Every placed object gets Tables.Page 0 so that all of them show on the
// page the fixture opens.
Design Objects()
{
    Design d;
    d.PageWidth = 500;
    d.PageHeight = 400;
    d.nameing.ObjectCount = 1;
    d.nameing[1] = FieldTemplate();
    d.nameing[1].Place = At(40, 40, 100, 15);
    // The field's frame stands 3 pixels out on each side of its box: 40 - 3 = 37 and 100 + 6 =
    // 106. Later checks keep this relation, for example box left 53 with frame left 50.
    d.nameing[1].Frame.Place = At(37, 37, 106, 21);
    d.nameing[1].ForeColor = platform::RGB(0, 0, 200);
    d.notes.ObjectCount = 2;
    d.notes[2] = MemoTemplate();
    d.notes[2].Place = At(200, 20, 100, 60);
    d.notes[2].Frame.BorderStyle = 1;
    d.notes[2].ScrollBars = 0; // the whole box is its text area
    d.Pixbox.ObjectCount = 0;
    d.Pixbox[0].Place = At(40, 100, 60, 60);
    d.Pixbox[0].BorderStyle = 1;
    d.BOXes.ObjectCount = 0;
    d.BOXes[0].Place = At(200, 100, 40, 40);
    d.BOXes[0].Shape = 3;
    d.DivBox.ObjectCount = 1;
    d.DivBox[1] = ScriptTemplate();
    d.DivBox[1].Place = At(300, 160, 51, 35);
    d.Command1.ObjectCount = 1;
    // Button 0 stays off the page, so button 1 is the only button the tests meet.
    d.Command1[0].Tables.Page = NotPlaced;
    d.Command1[1] = ButtonTemplate();
    d.Command1[1].Caption = QStringLiteral("Print");
    d.Command1[1].Place = At(120, 200, 94, 34);
    d.Title.ObjectCount = 7;
    d.Title[6] = LabelTemplate();
    d.Title[6].Caption = QStringLiteral("Name");
    // The label gets zero width and height here; LabelIsEditedInPlace reads its width back from
    // the shown widget.
    d.Title[6].Place = At(250, 250, 0, 0);
    d.Title[7] = LabelTemplate();
    d.Title[7].Caption = QStringLiteral("Home page");
    d.Title[7].Tag = QStringLiteral("http://example.org");
    d.Title[7].ForeColor = platform::RGB(255, 0, 0);
    d.Title[7].Place = At(250, 300, 0, 0);
    d.LineXY.ObjectCount = 3;
    d.LineXY[3] = LineTemplate();
    d.LineXY[3].X1 = 20;
    d.LineXY[3].Y1 = 350;
    d.LineXY[3].X2 = 200;
    d.LineXY[3].Y2 = 352;
    d.cbedit.ObjectCount = 1;
    d.cbedit[1] = ComboTemplate();
    d.cbedit[1].Enabled = false;
    d.cbedit[1].Place = At(401, 41, 80, 20);
    d.cbedit[1].Frame.Place = At(400, 40, 82, 22);
    d.Checkbox.ObjectCount = 0;
    d.Checkbox[0] = CheckTemplate();
    d.Checkbox[0].Place = At(400, 120, 16, 16);
    // Puts each object on page 0. Command1[0] is deliberately not passed through it and keeps
    // NotPlaced.
    auto place = [](TableEntries &t) { t.Page = 0; };
    place(d.cbedit[1].Tables);
    place(d.Checkbox[0].Tables);
    place(d.nameing[1].Tables);
    place(d.notes[2].Tables);
    place(d.Pixbox[0].Tables);
    place(d.BOXes[0].Tables);
    place(d.DivBox[1].Tables);
    place(d.Command1[1].Tables);
    place(d.Title[6].Tables);
    place(d.Title[7].Tables);
    place(d.LineXY[3].Tables);
    return d;
}

struct Gestures : ::testing::Test {
    Design design = Objects();
    DesignerState state;
    Bar bar;
    std::unique_ptr<Form2> form;

    void SetUp() override
    {
        // The form works directly on the fixture's design and state, so tests read design and
        // state to see its effects.
        form = std::make_unique<Form2>(design, state, &bar, nullptr);
        form->SetSelectionBar(&bar, &bar);
        form->resize(700, 600);
        form->show();
        // Shows page 0, which holds every object placed by Objects.
        form->PGE_Click(0);
        // Makes the canvas the active window, so the later setFocus and hasFocus checks work on
        // it.
        QApplication::setActiveWindow(form.get());
        // Lets the show and the page switch finish before any test event is sent.
        QApplication::processEvents();
        // Starts every test with the pointer at a known spot in the window.
        QTest::mouseMove(form->windowHandle(), QPoint(1, 1));
    }
    QWidget *W(int kind, int i) const
    {
        // A square is reached through its handle widget, which takes the gestures, and not through
        // its view widget.
        return kind == KindSquare ? form->Views().Handle(i) : form->Views().Widget(kind, i);
    }
    // Real pointer events through the canvas window, at a point of a widget.
    QPoint InWindow(QWidget *w, QPoint at) const { return w->mapTo(form.get(), at); }
    // Sends the press to the window at the widget's point mapped into window coordinates, so the
    // canvas's own event routing decides which object receives it.
    void Press(QWidget *w, QPoint at, Qt::MouseButton b = Qt::LeftButton)
    {
        QTest::mousePress(form->windowHandle(), b, {}, InWindow(w, at));
    }
    void Move(QWidget *w, QPoint at) { QTest::mouseMove(form->windowHandle(), InWindow(w, at)); }
    void Release(QWidget *w, QPoint at, Qt::MouseButton b = Qt::LeftButton)
    {
        QTest::mouseRelease(form->windowHandle(), b, {}, InWindow(w, at));
    }
    // A drag from one point of a widget by (dx, dy), released there: the
    // pointer's places are fixed in the window before the widget moves.
    void Drag(QWidget *w, QPoint from, QPoint by)
    {
        const QPoint start = InWindow(w, from), end = InWindow(w, from + by);
        QTest::mouseMove(form->windowHandle(), start);
        QTest::mousePress(form->windowHandle(), Qt::LeftButton, {}, start);
        QTest::mouseMove(form->windowHandle(), end);
        QTest::mouseRelease(form->windowHandle(), Qt::LeftButton, {}, end);
    }
};

} // namespace

// In the 100-pixel-wide box, x 96 still shows the arrow and x 97 starts the right-edge resize zone
// with a horizontal size cursor.
TEST_F(Gestures, FieldBoxSelectsMovesResizesAndSnaps)
{
    QWidget *box = W(KindField, 1);
    Move(box, QPoint(96, 5));
    EXPECT_EQ(form->Gesture.Pointer(KindField, 1), PointerArrow);
    Move(box, QPoint(97, 5));
    EXPECT_EQ(form->Gesture.Pointer(KindField, 1), PointerWestEast);
    EXPECT_EQ(box->cursor().shape(), Qt::SizeHorCursor);
    // The right edge dragged past the left edge.
    Press(box, QPoint(97, 5));
    // The press alone selects the field. F1 is shown in the field's fore colour, the bar gets 3
    // rows and the field icon, and Names properties with Border 1 are sent.
    EXPECT_EQ(state.SelectedKind, KindField);
    EXPECT_EQ(bar.selitem, "F1");
    EXPECT_EQ(bar.selitemColour, platform::RGB(0, 0, 200));
    EXPECT_EQ(bar.rows, 3);
    EXPECT_EQ(bar.icon, ToolImage::Field);
    ASSERT_TRUE(bar.properties.Names);
    EXPECT_EQ(bar.properties.Names->Border, 1);
    // Dragging the edge 127 pixels left would give a width of -27. Instead the box stops at 20 and
    // the frame stays 6 wider, at 26.
    Move(box, QPoint(-30, 5));
    Release(box, QPoint(-30, 5));
    EXPECT_EQ(design.nameing[1].Place.Width, 20);
    EXPECT_EQ(design.nameing[1].Frame.Place.Width, 26);
    EXPECT_EQ(box->width(), 20);

    // A move keeps the press point under the pointer; the release snaps.
    state.SnapOn = -1;
    state.GridStep = 10;
    // Worked through: the frame's left 37 plus 14 gives 51, which snaps to 50; its top 37 plus 9
    // gives 46, which snaps to 50. The box then sits 3 pixels inside the frame, at 53.
    Drag(box, QPoint(5, 5), QPoint(14, 9));
    EXPECT_EQ(design.nameing[1].Frame.Place.Left, 50);
    EXPECT_EQ(design.nameing[1].Frame.Place.Top, 50);
    EXPECT_EQ(design.nameing[1].Place.Left, 53);
    EXPECT_EQ(box->pos(), QPoint(53, 53));
    EXPECT_EQ(bar.position, (QStringList{"50", "50", "30", "21"}));
    EXPECT_TRUE(state.DesignModified) << "a moved object is a changed design";
}

// A locked design still selects and snaps on release, but the drag itself moves nothing. The
// frame's left goes from 37 to 40 and the box's top from 40 to 43.
TEST_F(Gestures, LockedDesignSelectsAndSnapsButDoesNotDrag)
{
    state.ControlsLocked = true;
    state.SnapOn = -1;
    state.GridStep = 10;
    QWidget *box = W(KindField, 1);
    Drag(box, QPoint(5, 5), QPoint(30, 30));
    EXPECT_EQ(state.SelectedKind, KindField);
    EXPECT_EQ(bar.selitem, "F1");
    EXPECT_EQ(design.nameing[1].Frame.Place.Left, 40) << "the release still snaps";
    EXPECT_EQ(design.nameing[1].Place.Top, 43);
}

TEST_F(Gestures, RightPressOpensTheEditMenuFirstOnFieldsAndMidPressOnSquares)
{
    // On a field, the edit menu is requested before the delete image and the properties.
    Press(W(KindField, 1), QPoint(5, 5), Qt::RightButton);
    Release(W(KindField, 1), QPoint(5, 5), Qt::RightButton);
    EXPECT_EQ(bar.log, (QStringList{"menu", "delete", "properties"}));
    bar.log.clear();
    // On a square's handle the order differs: the shape dialog is pointed at square 0 first, and
    // the menu comes between delete and properties. The square shows an empty caption in the bar.
    Press(W(KindSquare, 0), QPoint(5, 5), Qt::RightButton);
    EXPECT_EQ(bar.log, (QStringList{"shape dialog at 0", "delete", "menu", "properties"}));
    EXPECT_EQ(bar.selitem, "");
    EXPECT_EQ(state.SelectedKind, KindSquare);
    Release(W(KindSquare, 0), QPoint(5, 5), Qt::RightButton);
}

TEST_F(Gestures, MemoResizesFromItsZonesWithinItsFrame)
{
    QWidget *memo = W(KindMemo, 2);
    // At (90, 55) in the 100 by 60 memo the pointer is in the corner zone, so the drag resizes it
    // in both directions.
    Move(memo, QPoint(90, 55));
    EXPECT_EQ(form->Gesture.Pointer(KindMemo, 2), PointerCorner);
    Press(memo, QPoint(90, 55));
    EXPECT_EQ(bar.selitem, "M2");
    EXPECT_EQ(bar.rows, 3);
    // Dragging the corner to (2, 2) shrinks the memo to its 20 by 20 minimum at the same left and
    // top. Its frame then stands 3 pixels out left and right and 1 pixel out top and bottom: 197,
    // 19, 24, 22.
    Move(memo, QPoint(2, 2));
    Release(memo, QPoint(2, 2));
    EXPECT_EQ(design.notes[2].Place, (Rect{200, 20, 20, 20}));
    EXPECT_EQ(design.notes[2].Frame.Place, (Rect{197, 19, 24, 22}));
    EXPECT_EQ(form->Views().Frame(KindMemo, 2)->geometry(), QRect(197, 19, 24, 22));
    EXPECT_TRUE(bar.log.contains("memo dialog at 2")) << "a click re-targets the memo dialog";
}

TEST_F(Gestures, PictureDoubleClickFillsTheDialogAndAClickFollowsAnOpenOne)
{
    QWidget *picture = W(KindPicture, 0);
    // Moving 60 pixels left from left 40 would reach -20, so the picture stops at 0. A picture
    // selection gives the bar 2 rows, where a field or memo gives 3.
    Drag(picture, QPoint(10, 10), QPoint(-60, 5));
    EXPECT_EQ(design.Pixbox[0].Place.Left, 0) << "clamped at the page's edge";
    EXPECT_EQ(bar.selitem, "P0");
    EXPECT_EQ(bar.rows, 2);
    EXPECT_FALSE(bar.log.contains("picture dialog 0")) << "a click with the dialog closed does nothing";
    bar.pictureDialogOpen = true;
    Press(picture, QPoint(10, 10));
    Release(picture, QPoint(10, 10));
    EXPECT_TRUE(bar.log.contains("picture dialog 0"));
    // Objects gave this picture BorderStyle 1; the click that reaches the open dialog sets it to
    // 0.
    EXPECT_EQ(design.Pixbox[0].BorderStyle, 0) << "a plain picture without a file loses its border";
    bar.log.clear();
    bar.pictureDialogOpen = false;
    // A double click fills the picture dialog even while it is closed.
    QTest::mouseDClick(form->windowHandle(), Qt::LeftButton, {}, InWindow(picture, QPoint(10, 10)));
    EXPECT_TRUE(bar.log.contains("picture dialog 0"));
}

TEST_F(Gestures, CircleKeepsWidthEqualToHeight)
{
    QWidget *handle = W(KindSquare, 0);
    // Pressing at (38, 38) of the 40 by 40 handle and moving by (22, -3) changes width and height
    // unequally, yet both the design and the widget end at 35 by 35.
    Move(handle, QPoint(38, 38));
    Press(handle, QPoint(38, 38));
    Move(handle, QPoint(60, 35));
    Release(handle, QPoint(60, 35));
    EXPECT_EQ(design.BOXes[0].Place, (Rect{200, 100, 35, 35}));
    EXPECT_EQ(form->Views().Widget(KindSquare, 0)->geometry(), QRect(200, 100, 35, 35));
    QTest::mouseDClick(form->windowHandle(), Qt::LeftButton, {}, InWindow(handle, QPoint(5, 5)));
    EXPECT_TRUE(bar.log.contains("shape dialog"));
}

TEST_F(Gestures, ButtonClickOpensItsPropertiesAndStaysUp)
{
    auto *button = static_cast<QPushButton *>(W(KindButton, 1));
    state.SnapOn = -1;
    state.GridStep = 10;
    // Moves the button off the grid and refreshes its widget from the design, so that the
    // zero-length drag below only shows the release's snap.
    design.Command1[1].Place = At(117, 202, 94, 34);
    form->RefreshObject(KindButton, 1);
    Drag(button, QPoint(20, 10), QPoint(0, 0));
    EXPECT_EQ(state.SelectedKind, KindButton);
    EXPECT_EQ(bar.rows, 2);
    // The release snaps the size as well as the place: 117, 202, 94, 34 becomes 120, 200, 90, 30.
    EXPECT_EQ(design.Command1[1].Place, (Rect{120, 200, 90, 30}));
    // A click on a button fills the button window for button 1 before the properties are shown,
    // and opens it last. The button does not stay checked and its Value stays 0.
    EXPECT_EQ(bar.log, (QStringList{"delete", "fill button 1", "properties", "button window"}));
    EXPECT_FALSE(button->isChecked());
    EXPECT_EQ(design.Command1[1].Value, 0);
}

TEST_F(Gestures, ScriptDragKeepsItsModeAndDoubleClickOpensTheEditor)
{
    QWidget *script = W(KindScript, 1);
    // (49, 33) lies in the corner zone of the 51 by 35 script box; dragging to (5, 5) stops at the
    // 20 by 20 minimum, and the script icon stays selected.
    Move(script, QPoint(49, 33));
    EXPECT_EQ(form->Gesture.Pointer(KindScript, 1), PointerCorner);
    Press(script, QPoint(49, 33));
    Move(script, QPoint(5, 5));
    Release(script, QPoint(5, 5));
    EXPECT_EQ(design.DivBox[1].Place, (Rect{300, 160, 20, 20}));
    EXPECT_EQ(bar.icon, ToolImage::Script);
    QTest::mouseDClick(form->windowHandle(), Qt::LeftButton, {}, InWindow(script, QPoint(5, 5)));
    EXPECT_TRUE(bar.log.contains("script editor 1"));
}

TEST_F(Gestures, LabelIsEditedInPlace)
{
    QLabel *label = static_cast<QLabel *>(W(KindLabel, 6));
    // Kept a little narrower than its caption on this screen, as a design
    // made where the font is narrower.
    design.Title[6].Place.Width = float(label->width() - 3);
    Press(label, QPoint(2, 2));
    EXPECT_EQ(bar.selitem, "L6");
    EXPECT_EQ(bar.rows, 2);
    // A label's selection turns the size boxes off in the properties it sends.
    EXPECT_FALSE(bar.properties.SizeBoxesEnabled);
    Release(label, QPoint(2, 2));
    // Releasing the press on a label opens the form's text editor over it with the caption, ready
    // to type.
    QPlainTextEdit *editor = form->MainText();
    ASSERT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->toPlainText(), "Name");
    // The editor lies over the label, the whole caption in view from its
    // first character, with room for the text cursor after the last.
    auto firstCharacterShows = [editor] {
        QTextCursor start(editor->document());
        return editor->cursorRect(start).left() >= 0 && editor->cursorRect(start).top() >= 0 &&
               editor->cursorRect().right() < editor->viewport()->width();
    };
    EXPECT_EQ(editor->geometry().topLeft(), label->geometry().topLeft());
    EXPECT_EQ(editor->height(), label->height());
    EXPECT_TRUE(firstCharacterShows());
    EXPECT_TRUE(editor->hasFocus());
    EXPECT_FALSE(state.DesignModified) << "selecting a label changes nothing";
    const float before = design.Title[6].Place.Width;
    // Each key changes the design's caption and the label at once. The label widens to the right
    // from left 250, and the editor becomes wider than the label.
    QTest::keyClicks(editor, "s and address");
    EXPECT_EQ(design.Title[6].Caption, "Names and address");
    EXPECT_EQ(label->text(), "Names and address");
    EXPECT_GT(design.Title[6].Place.Width, before);
    EXPECT_EQ(design.Title[6].Place.Left, 250) << "the label grows to the right";
    EXPECT_GT(editor->width(), label->width());
    EXPECT_TRUE(firstCharacterShows());
    EXPECT_TRUE(state.DesignModified) << "an edited caption is asked about before it is left";

    // A 1030-character text is cut to 1020 in the design's caption.
    editor->setPlainText(QString(1030, QLatin1Char('x')));
    EXPECT_EQ(design.Title[6].Caption.size(), 1020);

    // A double click inside the editor opens the label dialog; moving the focus to the page hides
    // the editor.
    QTest::mouseDClick(editor->viewport(), Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_TRUE(bar.log.contains("label dialog"));
    form->Picture1()->setFocus();
    EXPECT_FALSE(editor->isVisible()) << "focus loss hides the editor";
}

TEST_F(Gestures, LinkedLabelShowsItsHoverColourUntilAMoveElsewhere)
{
    QLabel *linked = static_cast<QLabel *>(W(KindLabel, 7));
    // Hovering over the label that has a Tag turns its text to (252, 125, 125). A move onto
    // another object brings back its red, and the design's ForeColor never changes.
    QTest::mouseMove(linked, QPoint(3, 3));
    EXPECT_EQ(linked->palette().color(QPalette::WindowText), QColor(252, 125, 125));
    QTest::mouseMove(W(KindField, 1), QPoint(3, 3));
    EXPECT_EQ(linked->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(design.Title[7].ForeColor, platform::RGB(255, 0, 0));
}

TEST_F(Gestures, LineEndHandleMovesItsEndAndTheReleaseSnapsBoth)
{
    form->ShowLineEnds(3);
    QWidget *end1 = form->Linend(1);
    ASSERT_TRUE(end1->isVisible());
    // The handles are 7 by 7. The first end's handle stands 8 pixels up and left of (20, 350), at
    // (12, 342); the second stands 1 pixel down and right of (200, 352), at (201, 353).
    EXPECT_EQ(form->Linend(0)->geometry(), QRect(12, 342, 7, 7));
    EXPECT_EQ(end1->pos(), QPoint(201, 353));
    state.ControlsLocked = true; // handles work while locked
    Press(end1, QPoint(3, 3));
    EXPECT_EQ(bar.icon, ToolImage::Line);
    EXPECT_EQ(bar.rows, 2);
    // Moving the handle by (10, 5) moves only the second end, to (210, 357); the first end stays
    // at (20, 350). The bar shows the line's ends in pixels.
    Move(end1, QPoint(13, 8));
    EXPECT_EQ(design.LineXY[3].X2, 210);
    EXPECT_EQ(design.LineXY[3].Y2, 357);
    EXPECT_EQ(design.LineXY[3].X1, 20);
    EXPECT_EQ(bar.selitem, "Line 3");
    EXPECT_EQ(bar.pixels, (std::array<int, 4>{20, 350, 210, 357}));
    EXPECT_EQ(form->Picture1()->Point(100, 351), form->Picture1()->Point(5, 5)) << "no red copies while moving";
    state.SnapOn = -1;
    state.GridStep = 10;
    // The release snaps both ends: Y2 357 becomes 360, while X2 210 and the first end already lie
    // on the grid. The handle keeps its place from the move, (211, 358).
    Release(end1, QPoint(3, 3));
    EXPECT_EQ(design.LineXY[3].X2, 210);
    EXPECT_EQ(design.LineXY[3].Y2, 360);
    EXPECT_EQ(design.LineXY[3].Y1, 350);
    EXPECT_EQ(end1->pos(), QPoint(211, 358)) << "the handles stay";
    EXPECT_EQ(QColor(form->Picture1()->Point(20, 350)), QColor(255, 0, 0)) << "red copies drawn again";
}

namespace {

// The page's own events, with the main window's commands recorded.
struct PageEvents : Gestures {
    // The main window's commands in the order the canvas asked for them.
    QStringList commands;
    bool hover = false;

    void SetUp() override
    {
        Gestures::SetUp();
        PageCommands &c = form->Commands;
        // Lets a test decide whether the tool row's hover highlight counts as shown.
        c.ToolHoverShown = [this] { return hover; };
        c.HideToolHover = [this] { commands << "hide hover"; };
        c.ShowAreaShade = [this](bool shown) { commands << (shown ? "shade" : "no shade"); };
        c.ShowAreaIcon = [this] { commands << "area icon"; };
        c.ToggleLock = [this] { commands << "lock"; };
        c.EnableDesignObjects = [this](bool on) { commands << (on ? "enable" : "disable"); };
        c.Copy = [this] { commands << "copy"; };
        c.Paste = [this] { commands << "paste"; };
        c.AddFieldBox = [this] { commands << "add field"; };
    }
    QWidget *PageWidget() const { return form->Picture1(); }
};

} // namespace

TEST_F(PageEvents, ArmedFieldFollowsThePointerAndTheClickDropsIt)
{
    state.CurrentTool = ToolField;
    state.SelectedIndex(KindField) = 1;
    // With the field tool armed, a move places field 1 with its frame's corner 2 pixels right and
    // below the pointer. From (330, 230) the frame goes to (332, 232) and the box 3 pixels further
    // in, at (335, 235); the left box shows "332".
    Move(PageWidget(), QPoint(330, 230));
    EXPECT_EQ(design.nameing[1].Frame.Place.Left, 332);
    EXPECT_EQ(design.nameing[1].Place.Top, 235);
    EXPECT_EQ(W(KindField, 1)->pos(), QPoint(335, 235));
    EXPECT_EQ(bar.boxes[0], "332");
    // Sizing by a drag: the width only.
    Press(PageWidget(), QPoint(330, 230));
    Move(PageWidget(), QPoint(430, 300));
    EXPECT_EQ(design.nameing[1].Frame.Place.Width, 98);
    EXPECT_EQ(design.nameing[1].Place.Width, 92);
    Release(PageWidget(), QPoint(430, 300));
    EXPECT_EQ(state.CurrentTool, ToolNone) << "the click drops the tool";
    EXPECT_TRUE(commands.contains("hide hover"));
}

TEST_F(PageEvents, ADragThatEndsOffThePageDropsTheToolAtTheNextMove)
{
    state.CurrentTool = ToolPicture;
    state.SelectedIndex(KindPicture) = 0;
    Press(PageWidget(), QPoint(330, 230));
    Move(PageWidget(), QPoint(380, 270));
    // A release outside the page is not a click, so the tool stays armed until the next move on
    // the page.
    Release(PageWidget(), QPoint(-20, 270)); // outside: no click
    EXPECT_EQ(state.CurrentTool, ToolPicture);
    Move(PageWidget(), QPoint(390, 270));
    EXPECT_EQ(state.CurrentTool, ToolNone);
}

TEST_F(PageEvents, AreaIsDrawnCollectedAndMovedWithItsGroup)
{
    state.SelectedKind = KindArea;
    // With KindArea selected, a drag from (30, 30) to (160, 180) draws the selection frame 130 by
    // 150. It collects picture 0 at (40, 100), field shape 1 and field 1, in that order.
    Press(PageWidget(), QPoint(30, 30));
    Move(PageWidget(), QPoint(160, 180));
    Release(PageWidget(), QPoint(160, 180));
    auto *frame = form->UserSelFrame();
    ASSERT_TRUE(frame->isVisible());
    EXPECT_EQ(frame->geometry(), QRect(30, 30, 130, 150));
    EXPECT_EQ(state.SelectionGroup,
              (std::vector<GroupMember>{{GroupArray::Pixbox, 0}, {GroupArray::FieldShape, 1}, {GroupArray::nameing, 1}}));
    EXPECT_EQ(bar.rows, 3);
    EXPECT_TRUE(commands.contains("area icon"));
    // A drag from inside moves the frame and the group by the pointer's
    // displacement; the group stays as it was.
    Press(PageWidget(), QPoint(80, 80));
    Move(PageWidget(), QPoint(95, 70));
    Release(PageWidget(), QPoint(95, 70));
    EXPECT_EQ(frame->geometry(), QRect(45, 20, 130, 150));
    EXPECT_EQ(design.Pixbox[0].Place.Left, 55);
    EXPECT_EQ(design.nameing[1].Place.Top, 30);
    EXPECT_EQ(design.nameing[1].Frame.Place.Top, 27);
    EXPECT_EQ(W(KindPicture, 0)->pos(), QPoint(55, 90));
    EXPECT_EQ(state.SelectionGroup.size(), 3u);
    // A right press toggles the lock and keeps frame and group.
    Press(PageWidget(), QPoint(330, 230), Qt::RightButton);
    EXPECT_EQ(commands.count("lock"), 1);
    EXPECT_FALSE(bar.log.contains("menu"));
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(state.SelectionGroup.size(), 3u);
    Release(PageWidget(), QPoint(330, 230), Qt::RightButton);
}

TEST_F(PageEvents, WhileLockedPageMovesAreIgnored)
{
    state.SelectedKind = KindArea;
    state.ControlsLocked = true;
    // While locked, the frame moves to the press point, but the drag does not size it to 130 by
    // 150.
    Press(PageWidget(), QPoint(30, 30));
    Move(PageWidget(), QPoint(160, 180));
    Release(PageWidget(), QPoint(160, 180));
    EXPECT_EQ(form->UserSelFrame()->pos(), QPoint(30, 30)) << "re-anchored without a rubber band";
    EXPECT_NE(form->UserSelFrame()->size(), QSize(130, 150));
}

TEST_F(PageEvents, APressOnALineGrabsTheNearerEndAndTheReleaseShowsItsHandles)
{
    // The line runs from (20, 350) to (200, 352), so at x 100 it passes y 350.9, which falls on
    // the copy at row 351 and not at 352. Over the copy the page shows the up-arrow cursor.
    form->Picture1_MouseUp(1, 0, 0, 0); // a release draws the red copies
    EXPECT_TRUE(form->OverLineCopy(100, 351));
    EXPECT_FALSE(form->OverLineCopy(100, 352));
    Move(PageWidget(), QPoint(100, 351));
    EXPECT_EQ(PageWidget()->cursor().shape(), Qt::UpArrowCursor);
    Move(PageWidget(), QPoint(100, 340));
    EXPECT_EQ(PageWidget()->cursor().shape(), Qt::ArrowCursor);

    design.LineXY[3].Tables.Print = 1;
    Press(PageWidget(), QPoint(195, 352));
    EXPECT_EQ(state.SelectedKind, KindLine);
    EXPECT_EQ(state.SelectedIndex(KindLine), 3);
    EXPECT_EQ(state.CurrentTool, ToolLine);
    EXPECT_EQ(bar.properties.Print, 1);
    EXPECT_EQ(form->Page.LineEndFirst, 0) << "right of the middle: the second end";
    // The grabbed end goes to (5, 300). The ends then swap so that (5, 300) is X1, Y1 and (20,
    // 350) is X2, Y2. The handles keep their offsets: (5 - 8, 300 - 8) = (-3, 292) and (20 + 1,
    // 350 + 1) = (21, 351).
    Move(PageWidget(), QPoint(5, 300));
    Release(PageWidget(), QPoint(5, 300));
    const Line &l = design.LineXY[3];
    EXPECT_EQ((QList<float>{l.X1, l.Y1, l.X2, l.Y2}), (QList<float>{5, 300, 20, 350})) << "the ends change places";
    EXPECT_TRUE(form->Linend(0)->isVisible());
    EXPECT_EQ(form->Linend(0)->pos(), QPoint(-3, 292));
    EXPECT_EQ(form->Linend(1)->pos(), QPoint(21, 351));
    EXPECT_TRUE(form->OverLineCopy(5, 300));

    // While the tool row's hover highlight shows, no line is tested.
    state.CurrentTool = ToolNone;
    state.SelectedKind = KindNone;
    hover = true;
    Press(PageWidget(), QPoint(5, 300));
    EXPECT_EQ(state.SelectedKind, KindNone);
    Release(PageWidget(), QPoint(5, 300));
}

TEST_F(PageEvents, ArrowKeysNudgeTheSelectionAndCtrlShortcutsActOnTheLetter)
{
    state.SelectedKind = KindButton;
    state.SelectedIndex(KindButton) = 1;
    PageWidget()->setFocus();
    // Shift+Left moves the selected button one pixel left, from 120 to 119, in the design, the
    // widget and the left box.
    QTest::keyClick(PageWidget(), Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(design.Command1[1].Place.Left, 119);
    EXPECT_EQ(W(KindButton, 1)->x(), 119);
    EXPECT_EQ(bar.boxes[0], "119");
    QTest::keyClick(PageWidget(), Qt::Key_Control, Qt::ControlModifier);
    EXPECT_TRUE(commands.isEmpty()) << "the Ctrl key alone does nothing";
    QTest::keyClick(PageWidget(), Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(PageWidget(), Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(PageWidget(), Qt::Key_F, Qt::ControlModifier);
    // F without Ctrl sends no command, so the list holds only the three Ctrl shortcuts, in order.
    QTest::keyClick(PageWidget(), Qt::Key_F);
    EXPECT_EQ(commands, (QStringList{"copy", "paste", "add field"}));
}

TEST_F(PageEvents, QuickScriptPressesAddReferencesAndDragNothing)
{
    state.QuickScriptOn = true;
    state.QuickScriptTarget = 1;
    design.nameing[1].FieldScript = QStringLiteral("F1");
    state.SelectedKind = KindField;
    state.SelectedIndex(KindField) = 1;
    // In quick-script mode, each press appends "+" and the object's reference to the target
    // field's script and shows the quick script. None of these drags moves its object.
    Drag(W(KindField, 1), QPoint(5, 5), QPoint(30, 30));
    Drag(W(KindCombo, 1), QPoint(5, 5), QPoint(30, 30));
    Drag(W(KindCheck, 0), QPoint(5, 5), QPoint(30, 30));
    EXPECT_EQ(design.nameing[1].FieldScript, QStringLiteral("F1+F1+C1+K0"));
    EXPECT_EQ(bar.log.count("quick script"), 3);
    EXPECT_EQ(design.nameing[1].Place.Left, 40);
    EXPECT_EQ(design.cbedit[1].Place.Left, 401);
    EXPECT_EQ(design.Checkbox[0].Place.Left, 400);
    EXPECT_EQ(state.SelectedKind, KindCombo) << "the combo is selected before its reference goes in";
}

TEST_F(PageEvents, FieldDefaultIsReadWhenTheFocusLeavesAndTheFormulasRun)
{
    design.nameing.ObjectCount = 2;
    design.nameing[2] = FieldTemplate();
    design.nameing[2].Place = At(40, 70, 100, 15);
    design.nameing[2].Tables.Page = 0;
    design.nameing[2].FieldType = 1;
    // Field 2's formula reads field 1, so a new value in field 1 should change field 2.
    design.nameing[2].FieldScript = QStringLiteral("F1*2");
    design.nameing[1].FieldType = 1;
    form->RefreshDesign();
    form->PGE_Click(0);
    auto *box = qobject_cast<QLineEdit *>(W(KindField, 1));
    ASSERT_TRUE(box);
    box->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(bar.selitem, "F1");
    box->setText(QStringLiteral("10-4"));
    // Leaving the focus reads "10-4" as 6 and writes it back to the box. The formulas then run, so
    // field 2 becomes 12 and the design is marked changed.
    PageWidget()->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(design.nameing[1].Text, QStringLiteral("6"));
    EXPECT_EQ(box->text(), QStringLiteral("6"));
    EXPECT_EQ(design.nameing[2].Text, QStringLiteral("12"));
    EXPECT_TRUE(state.DesignModified) << "a typed default is part of the design";

    // Up moves box and frame and shows the frame's top in pixels; Ctrl+V
    // leaves the default and asks for a paste.
    box->setFocus(Qt::MouseFocusReason);
    // Up moves the box from 40 to 39 and the frame from 37 to 36; the top box shows the frame's
    // "36".
    QTest::keyClick(box, Qt::Key_Up);
    EXPECT_EQ(design.nameing[1].Place.Top, 39);
    EXPECT_EQ(design.nameing[1].Frame.Place.Top, 36);
    EXPECT_EQ(bar.boxes[1], "36");
    // Ctrl+V leaves the box's text as it was and sends the paste command.
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box->text(), QStringLiteral("6"));
    EXPECT_EQ(commands, QStringList{"paste"});
}

TEST_F(PageEvents, CheckBoxFocusShowsTheRectangleThatFollowsADrag)
{
    auto *check = W(KindCheck, 0);
    QWidget *square = static_cast<controls::OptionBox *>(check)->Check1();
    square->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(state.SelectedKind, KindCheck);
    EXPECT_EQ(bar.selitem, "K0");
    ASSERT_TRUE(form->Shape2()->isVisible());
    // Focus on the check's square selects the check box and shows Shape2, 2 pixels wider on each
    // side than the check widget.
    EXPECT_EQ(form->Shape2()->geometry(), check->geometry().adjusted(-2, -2, 2, 2));
    state.SnapOn = -1;
    state.GridStep = 10;
    // Worked through: left 400 - 17 = 383 snaps to 380, and top 120 + 24 = 144 snaps to 140.
    // Shape2 follows the moved widget.
    Drag(square, QPoint(3, 3), QPoint(-17, 24));
    EXPECT_EQ(design.Checkbox[0].Place.Left, 380);
    EXPECT_EQ(design.Checkbox[0].Place.Top, 140);
    EXPECT_EQ(form->Shape2()->geometry(), check->geometry().adjusted(-2, -2, 2, 2));
    PageWidget()->setFocus(Qt::MouseFocusReason);
    EXPECT_FALSE(form->Shape2()->isVisible());
}

// A click selects a check box and leaves its default value as set.
TEST_F(PageEvents, ACheckBoxClickKeepsItsDefaultValue)
{
    auto *check = static_cast<controls::OptionBox *>(W(KindCheck, 0));
    // The values 0, 1, 0 check both changes, so a click that toggled the value would fail at one
    // of them.
    for (int value : {0, 1, 0}) {
        design.Checkbox[0].Value = value;
        form->RefreshObject(KindCheck, 0);
        QTest::mouseClick(check->Check1(), Qt::LeftButton, {}, QPoint(4, 4));
        EXPECT_EQ(state.SelectedKind, KindCheck);
        EXPECT_EQ(design.Checkbox[0].Value, value);
        EXPECT_EQ(check->Value(), value);
        PageWidget()->setFocus(Qt::MouseFocusReason);
        EXPECT_EQ(design.Checkbox[0].Value, value) << "losing the focus keeps it too";
    }
}

TEST_F(PageEvents, ComboEnterAddsTheTextAsItsNextItem)
{
    auto *combo = static_cast<controls::ComboBorder *>(W(KindCombo, 1));
    design.cbedit[1].Enabled = true;
    form->RefreshObject(KindCombo, 1);
    combo->setText(QStringLiteral("red"));
    // Key code 13 adds the typed text as the combo's next item and clears the text.
    form->cbedit_KeyPress(1, 13);
    EXPECT_EQ(design.cbedit[1].Items, QStringList{QStringLiteral("red")});
    EXPECT_TRUE(design.cbedit[1].Text.isEmpty());
    // With ComboType 5, the text 3000000000 lies past the int range; on losing the focus it is
    // stored as FixedNumber(2147483640, 0), and the combo ends disabled.
    design.cbedit[1].ComboType = 5;
    combo->setText(QStringLiteral("3000000000"));
    form->cbedit_LostFocus(1);
    EXPECT_EQ(design.cbedit[1].Text, platform::FixedNumber(2147483640, 0));
    EXPECT_FALSE(design.cbedit[1].Enabled);
}
