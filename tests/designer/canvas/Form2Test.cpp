/*
 * Drives the Form2 canvas window as real widgets, opened on a design that holds objects of every
 * kind spread over page 1, page 2 and all pages. A Recorder stands in for the property bar and the
 * settings dialog and keeps the last values and call counts the canvas sends it. The tests switch
 * pages with PGE_Click, push changes in with RefreshObject, RefreshDesign or RefreshMockup, and
 * send mouse and key events. They then check visibility, the pane holding each widget, stacking
 * order, grabbed pixels, and what the canvas writes back into the Design and DesignerState. Tests
 * that change the design before opening call Open after their changes; later changes reach the
 * widgets only through a refresh call.
 */
#include "designer/canvas/Form2.h"
#include "designer/canvas/ObjectViews.h"
#include "designer/canvas/PageSurface.h"

#include "controls/ComboBorder.h"
#include "controls/MyFrame.h"
#include "controls/RealhScroll.h"
#include "controls/RealvScroll.h"
#include "controls/TabButton.h"
#include "platform/DateSerial.h"
#include "platform/Format.h"
#include "platform/Units.h"
#include "platform/WindowFit.h"
#include "platform/WinColor.h"

#include <QAction>
#include <QComboBox>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace designer;

namespace {

// Records what the canvas asks of the property bar and the settings dialog.
struct Recorder : PropertyBarPort, SettingsPort {
    // Keeps only the last position sent, as left, top, width and height texts in that order.
    void ShowPosition(const QString &l, const QString &t, const QString &w, const QString &h) override
    {
        position = {l, t, w, h};
    }
    // Starts as true so a test can see the canvas turn the size boxes off.
    void SetSizeBoxesEnabled(bool enabled) override { sizeBoxesEnabled = enabled; }
    // Both hide calls are counted, so tests compare the counter before and after one action.
    void HideToolShade() override { ++shadeHidden; }
    void HideDeleteImage() override { ++deleteHidden; }
    void SetPageSwatchColour(Colour c) override { swatch = c; }

    QStringList position;
    bool sizeBoxesEnabled = true;
    int shadeHidden = 0;
    int deleteHidden = 0;
    // Stays at 0xFFFFFFFF until the canvas sets a page swatch colour.
    Colour swatch = 0xFFFFFFFF;
};

// Builds a Rect from left, top, width and height in that order.
Rect At(float l, float t, float w, float h) { return Rect{l, t, w, h}; }

// A small page with an object of every kind on page 1 (0), page 2 (1) and
// all pages (-1).
Design EveryKind()
{
    Design d;
    d.PageWidth = 400;
    d.PageHeight = 300;
    // Page 1 is a light grey and page 2 a light blue; the pixel checks later read these colours
    // where nothing else is drawn.
    d.PageBackColor[0] = 0xE0E0E0;
    d.PageBackColor[1] = platform::RGB(200, 230, 255);

    // Field i stands at top 10 + 30 * i, so fields 1, 2 and 3 are at 40, 70 and 100. Each frame
    // lies 3 pixels outside its field. Field 2 has border style 0, so its frame never shows. Field
    // 1 is on page 1, field 2 on page 2 and field 3 on all pages.
    d.nameing.ObjectCount = 3;
    const int fieldPages[] = {0, 0, 1, -1};
    for (int i = 1; i <= 3; ++i) {
        FieldBox &f = d.nameing[i];
        f = FieldTemplate();
        f.Place = At(20, float(10 + 30 * i), 144, 15);
        f.Frame.Place = At(17, float(7 + 30 * i), 150, 21);
        f.Frame.BorderStyle = i == 2 ? 0 : 1;
        f.Tables.Page = fieldPages[i];
        f.Tag = QStringLiteral("Field%1").arg(i);
    }
    d.notes.ObjectCount = 2;
    d.notes[2] = MemoTemplate();
    d.notes[2].Place = At(200, 10, 96, 60);
    d.notes[2].Frame.Place = At(197, 7, 102, 66);
    d.notes[2].Tables.Page = 0;
    d.cbedit.ObjectCount = 1;
    d.cbedit[1] = ComboTemplate();
    d.cbedit[1].Place = At(20, 150, 152, 19);
    d.cbedit[1].Frame.Place = At(19, 149, 154, 21);
    d.cbedit[1].Tables.Page = 1;
    // Counts of 0 for pictures, checkboxes and squares each give a single object at index 0. The
    // button count of 1 gives buttons 0 and 1.
    d.Pixbox.ObjectCount = 0;
    d.Pixbox[0].Place = At(200, 100, 65, 45);
    d.Pixbox[0].Tables.Page = 0;
    d.Checkbox.ObjectCount = 0;
    d.Checkbox[0].Place = At(200, 160, 13, 13);
    d.Checkbox[0].Tables.Page = 1;
    // Only labels 6 and 7 are filled in, and both get a zero size that the canvas later fills from
    // the caption.
    d.Title.ObjectCount = 7;
    d.Title[6] = LabelTemplate();
    d.Title[6].Caption = QStringLiteral("Name");
    d.Title[6].Place = At(250, 200, 0, 0);
    d.Title[6].Tables.Page = 0;
    d.Title[7] = LabelTemplate();
    d.Title[7].Caption = QStringLiteral("Everywhere");
    d.Title[7].Place = At(250, 220, 0, 0);
    d.Title[7].Tables.Page = -1;
    // A blue line across y = 280 on page 1 only; the pixel checks at (200, 280) depend on it.
    d.LineXY.ObjectCount = 1;
    d.LineXY[1] = LineTemplate();
    d.LineXY[1].X1 = 10;
    d.LineXY[1].Y1 = 280;
    d.LineXY[1].X2 = 390;
    d.LineXY[1].Y2 = 280;
    d.LineXY[1].BorderColor = platform::RGB(0, 0, 255);
    d.LineXY[1].Tables.Page = 0;
    // FillStyle 0 makes the square paint solidly in its fill colour, so (320, 120) reads green on
    // page 2.
    d.BOXes.ObjectCount = 0;
    d.BOXes[0].Place = At(300, 100, 40, 40);
    d.BOXes[0].FillStyle = 0;
    d.BOXes[0].FillColor = platform::RGB(0, 160, 0);
    d.BOXes[0].Tables.Page = 1;
    d.DivBox.ObjectCount = 1;
    d.DivBox[1] = ScriptTemplate();
    d.DivBox[1].Place = At(300, 160, 51, 35);
    d.DivBox[1].Tables.Page = 0;
    // Button 0 keeps its default caption, which the canvas replaces when it opens.
    d.Command1.ObjectCount = 1;
    d.Command1[0].Place = At(20, 200, 94, 34);
    d.Command1[0].Tables.Page = 0;
    d.Command1[1] = ButtonTemplate();
    d.Command1[1].Caption = QStringLiteral("Print");
    d.Command1[1].Place = At(120, 200, 94, 34);
    d.Command1[1].Tables.Page = 1;
    return d;
}

// Rounds each part separately with qRound, matching the integer geometry a widget takes from the
// float place.
QRect Whole(const Rect &r) { return QRect(qRound(r.Left), qRound(r.Top), qRound(r.Width), qRound(r.Height)); }

struct CanvasFixture : ::testing::Test {
    Design design = EveryKind();
    DesignerState state;
    Recorder recorder;
    std::unique_ptr<Form2> form;

    // Now is fixed to one 14:07 instant so the clock text is known. PGE_Click(0) makes the first
    // page current before any test starts.
    void Open()
    {
        form = std::make_unique<Form2>(design, state, &recorder, &recorder);
        form->Now = [] { return platform::ToDateSerial(QDateTime(QDate(2026, 3, 5), QTime(14, 7))); };
        form->show();
        form->PGE_Click(0);
    }
    // Returns the widget ObjectViews made for this kind and index, or null; tests assert on it
    // before use.
    QWidget *W(int kind, int i) const { return form->Views().Widget(kind, i); }
};

void SendMouse(QWidget *w, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    // The global point is mapped from the same widget, so handlers that read either position see
    // one consistent point.
    QMouseEvent event(type, QPointF(at), w->mapToGlobal(QPointF(at)), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &event);
}

} // namespace

// For every object, checks its visibility, its parent pane and its place on both pages. Fields,
// memos, pictures, squares, scripts and buttons must match their whole rectangle. Labels and
// checkboxes need only match their top-left corner, and the combo its corner and a width of 152.
TEST_F(CanvasFixture, ShowsEveryObjectAtItsPlaceOnItsPages)
{
    Open();
    struct Expect {
        int kind, index;
        bool onFirst, onSecond;
    };
    const Expect objects[] = {
        {KindField, 1, true, false},  {KindField, 2, false, true},  {KindField, 3, true, true},
        {KindMemo, 2, true, false},   {KindCombo, 1, false, true},  {KindPicture, 0, true, false},
        {KindCheck, 0, false, true},  {KindLabel, 6, true, false},  {KindLabel, 7, true, true},
        {KindSquare, 0, false, true}, {KindScript, 1, true, false}, {KindButton, 0, true, false},
        {KindButton, 1, false, true},
    };
    auto check = [&](bool second) {
        for (const Expect &e : objects) {
            SCOPED_TRACE(testing::Message() << "kind " << e.kind << " index " << e.index << " page " << second);
            QWidget *w = W(e.kind, e.index);
            ASSERT_NE(w, nullptr);
            EXPECT_EQ(w->isVisible(), second ? e.onSecond : e.onFirst);
            const TableEntries *t = design.Tables(e.kind, e.index);
            ASSERT_NE(t, nullptr);
            // Each page's objects stand in its pane; those of every page in
            // the shown one.
            EXPECT_EQ(w->parentWidget(), form->Picture1()->Pane(t->Page == AllPages ? state.CurrentPage : t->Page));
            switch (e.kind) {
            case KindLabel:
                EXPECT_EQ(w->pos(), Whole(design.Title[e.index].Place).topLeft());
                break;
            case KindCheck:
                EXPECT_EQ(w->pos(), Whole(design.Checkbox[e.index].Place).topLeft());
                break;
            case KindCombo:
                EXPECT_EQ(w->pos(), Whole(design.cbedit[e.index].Place).topLeft());
                EXPECT_EQ(w->width(), 152);
                break;
            case KindField: EXPECT_EQ(w->geometry(), Whole(design.nameing[e.index].Place)); break;
            case KindMemo: EXPECT_EQ(w->geometry(), Whole(design.notes[e.index].Place)); break;
            case KindPicture: EXPECT_EQ(w->geometry(), Whole(design.Pixbox[e.index].Place)); break;
            case KindSquare: EXPECT_EQ(w->geometry(), Whole(design.BOXes[e.index].Place)); break;
            case KindScript: EXPECT_EQ(w->geometry(), Whole(design.DivBox[e.index].Place)); break;
            case KindButton: EXPECT_EQ(w->geometry(), Whole(design.Command1[e.index].Place)); break;
            }
        }
        // Frames only with a border style.
        EXPECT_EQ(form->Views().Frame(KindField, 1)->isVisible(), !second);
        EXPECT_FALSE(form->Views().Frame(KindField, 2)->isVisible());
        EXPECT_TRUE(form->Views().Frame(KindField, 3)->isVisible());
        EXPECT_EQ(form->Views().Frame(KindField, 1)->geometry(), Whole(design.nameing[1].Frame.Place));
        EXPECT_EQ(form->Views().Handle(0)->isVisible(), second);
        EXPECT_FALSE(W(KindField, 0)->isVisible()) << "the template never shows";
    };
    check(false);
    // The grab reads the pixels actually drawn: on page 1 the line is blue, and the square's place
    // shows the page colour.
    const QImage first = form->Picture1()->grab().toImage();
    // The line is drawn by the page; the square is not on page 1.
    EXPECT_EQ(first.pixelColor(200, 280), QColor(0, 0, 255));
    EXPECT_EQ(first.pixelColor(320, 120), QColor(0xE0, 0xE0, 0xE0));

    form->PGE_Click(1);
    EXPECT_EQ(state.CurrentPage, 1);
    check(true);
    const QImage second = form->Picture1()->grab().toImage();
    // On page 2 the line's row shows the page colour and the square's place shows green. The whole
    // image must also differ from page 1's.
    EXPECT_EQ(second.pixelColor(200, 280), QColor(200, 230, 255)) << "the page colour, no line";
    EXPECT_EQ(second.pixelColor(320, 120), QColor(0, 160, 0)) << "the filled square";
    EXPECT_NE(first, second);
}

// Lines stand as the application stacks them: over the squares, under the
// other objects, also after a page switch and a square's change.
TEST_F(CanvasFixture, LinesShowOverSquaresAndUnderTheOtherObjects)
{
    // The square now overlaps the line at y = 280 from 260 to 300, and button 0 covers the line
    // from x 150 to 210.
    design.BOXes[0].Place = At(300, 260, 40, 40);
    design.BOXes[0].Tables.Page = 0;
    design.Command1[0].Place = At(150, 265, 60, 30);
    Open();
    const QColor line(0, 0, 255), square(0, 160, 0);
    auto check = [&](const char *when) {
        const QImage page = form->Picture1()->grab().toImage();
        // At (320, 280) the line is drawn over the square; at (320, 270) the square shows; at
        // (180, 280) the button hides the line.
        EXPECT_EQ(page.pixelColor(320, 280), line) << when;
        EXPECT_EQ(page.pixelColor(320, 270), square) << when;
        EXPECT_NE(page.pixelColor(180, 280), line) << "the button hides the line " << when;
    };
    check("opened");
    // Switching away and back must restack the panes with the same order.
    form->PGE_Click(1);
    form->PGE_Click(0);
    check("after the page switch");
    design.BOXes[0].Place = At(290, 262, 40, 40);
    // Moving the square and refreshing it alone must not lift it above the line.
    form->RefreshObject(KindSquare, 0);
    check("after the square changed");
}

// The pointer as a user's reaches the page: the widget under the point
// (an object, or else the shown page's pane) is given the event.
void PointerAt(PageSurface *page, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    // childAt works in page coordinates. mapFrom turns the point into the target's own coordinates
    // so the event lands where a real pointer would.
    QWidget *under = page->childAt(at);
    QWidget *target = under ? under : page;
    SendMouse(target, type, target->mapFrom(page, at), button, buttons);
}

// The square on all pages spans x 10 to 210 and y 90 to 140, so it lies under field 3 at (20,
// 100).
TEST_F(CanvasFixture, PanesPassThePointerToThePageAndKeepObjectsOfEveryPageInOrder)
{
    // A square on every page over the field box on every page.
    design.BOXes[0].Place = At(10, 90, 200, 50);
    design.BOXes[0].Tables.Page = AllPages;
    Open();
    PageSurface *page = form->Picture1();

    // An empty spot: the press and a move without a button reach the page.
    PointerAt(page, QEvent::MouseButtonPress, QPoint(380, 20), Qt::LeftButton, Qt::LeftButton);
    PointerAt(page, QEvent::MouseButtonRelease, QPoint(380, 20), Qt::LeftButton, Qt::NoButton);
    // A press at an empty spot reaches the page, which records it as the anchor.
    EXPECT_EQ(state.AnchorX, 380);
    EXPECT_EQ(state.AnchorY, 20);
    PointerAt(page, QEvent::MouseMove, QPoint(370, 25), Qt::NoButton, Qt::NoButton);
    // The pointer position read back may differ from the sent point by up to 2 pixels.
    EXPECT_NEAR(form->Page.PointerX, 370, 2);
    EXPECT_NEAR(form->Page.PointerY, 25, 2);

    for (int p : {1, 0, 1}) {
        SCOPED_TRACE(p);
        form->PGE_Click(p);
        QWidget *pane = page->Pane(p);
        // At (25, 45) page 1 shows field 1, while page 2 shows only its pane there.
        EXPECT_EQ(page->childAt(QPoint(25, 45)), p == 0 ? W(KindField, 1) : pane) << "page 1's field box";
        // Field 3 must take the point over the square even though both objects are on every page.
        EXPECT_EQ(page->childAt(QPoint(25, 105)), W(KindField, 3)) << "over the square on every page";
        const QObjectList &order = pane->children();
        // In each pane the order, bottom to top, is square 0, its handle, field 3's frame and
        // field 3.
        EXPECT_LT(order.indexOf(W(KindSquare, 0)), order.indexOf(form->Views().Handle(0)));
        EXPECT_LT(order.indexOf(form->Views().Handle(0)), order.indexOf(form->Views().Frame(KindField, 3)));
        EXPECT_LT(order.indexOf(form->Views().Frame(KindField, 3)), order.indexOf(W(KindField, 3)));
        // Shown with the page, each then repaints its places when it moves.
        for (QWidget *w : pane->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            EXPECT_FALSE(w->testAttribute(Qt::WA_DontShowOnScreen));
    }

    // A larger page: its panes follow, and an object at its far corner
    // shows and takes the pointer.
    design.PageWidth = 900;
    design.PageHeight = 700;
    design.nameing[2].Place = At(800, 650, 60, 15);
    form->RefreshDesign();
    EXPECT_EQ(page->Pane(1)->geometry(), page->rect());
    EXPECT_TRUE(W(KindField, 2)->isVisible());
    EXPECT_EQ(page->childAt(QPoint(805, 655)), W(KindField, 2));
}

// Objects stand in the order their widgets were made, whichever pane a
// widget is moved into: by a renumbering that gives it an object of
// another page, or by a page switch that takes an object of every page
// along.
TEST_F(CanvasFixture, AWidgetMovedIntoAnotherPaneKeepsItsPlaceInTheStack)
{
    Open();
    // inOrder asserts that every listed widget sits in the pane of the given page, and that their
    // child indices rise from bottom to top.
    const auto inOrder = [this](int page, const std::vector<QWidget *> &bottomToTop) {
        const QObjectList &order = form->Picture1()->Pane(page)->children();
        for (std::size_t k = 1; k < bottomToTop.size(); ++k) {
            SCOPED_TRACE(k);
            ASSERT_EQ(bottomToTop[k]->parentWidget(), form->Picture1()->Pane(page));
            EXPECT_LT(order.indexOf(bottomToTop[k - 1]), order.indexOf(bottomToTop[k]));
        }
    };
    const ObjectViews &views = form->Views();

    // Switching to page 2 and back makes the objects on all pages leave pane 0 and return to it.
    form->PGE_Click(1);
    form->PGE_Click(0);
    inOrder(0, {views.Frame(KindField, 3), W(KindField, 3), views.Frame(KindMemo, 2), W(KindMemo, 2), W(KindButton, 0),
                W(KindLabel, 6), W(KindLabel, 7), W(KindScript, 1)});

    // Field box 1 deleted: the next ones take its number, the first of
    // them from page 2.
    design.nameing[1] = design.nameing[2];
    design.nameing[2] = design.nameing[3];
    design.nameing.ObjectCount = 2;
    form->RefreshDesign();
    // Field 1's widget now belongs to page 2, and it stands under the combo and button 1 there.
    inOrder(1, {views.Frame(KindField, 1), W(KindField, 1), views.Frame(KindCombo, 1), W(KindCombo, 1),
                W(KindButton, 1)});
    form->PGE_Click(1);
    // On page 2, field 2 and label 7, both on all pages, join pane 1. Frames 1 and 2 stand under
    // widgets 1 and 2, and label 7 stands on top.
    inOrder(1, {views.Frame(KindField, 1), views.Frame(KindField, 2), W(KindField, 1), W(KindField, 2),
                views.Frame(KindCombo, 1), W(KindCombo, 1), W(KindButton, 1), W(KindLabel, 7)});
}

TEST_F(CanvasFixture, PageSwitchMarksTheTabAndKeepsTheSelection)
{
    // The help bar is put on page 1 so that switching to page 4 would hide it if it were not
    // exempt.
    Open();
    state.SelectedKind = KindField;
    state.SelectedIndex(KindField) = 1;
    form->Linend(0)->show();
    design.Title[HelpBarLabel].Visible = true;
    design.Title[HelpBarLabel].Tables.Page = 0;
    form->RefreshObject(KindLabel, HelpBarLabel);
    const int deletes = recorder.deleteHidden;
    // The switch hides the delete image once, hides Linend(0) and shows page 4's colour in the
    // swatch.
    form->PGE_Click(3);
    EXPECT_EQ(recorder.deleteHidden, deletes + 1);
    EXPECT_FALSE(form->Linend(0)->isVisible());
    EXPECT_EQ(recorder.swatch, design.PageBackColor[3]);
    EXPECT_EQ(state.SelectedKind, KindField);
    EXPECT_EQ(state.SelectedIndex(KindField), 1);
    EXPECT_TRUE(W(KindLabel, HelpBarLabel)->isVisible()) << "the help bar is untouched";
    // Only the current tab reports Enabled and takes the highlight colour; the others take the
    // button face colour.
    for (int i = 0; i < PageCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(form->PGE(i)->Enabled(), i == 3);
        EXPECT_EQ(form->PGE(i)->BackColor(), platform::SystemColor(i == 3 ? platform::HighlightTextColor
                                                                         : platform::ButtonFaceColor));
    }
    // The current tab stands in front of its neighbours.
    const QObjectList &children = form->ClientArea()->children();
    EXPECT_GT(children.indexOf(form->PGE(3)), children.indexOf(form->PGE(2)));
    EXPECT_GT(children.indexOf(form->PGE(3)), children.indexOf(form->PGE(4)));
    // A click on another tab switches to it.
    QTest::mouseClick(form->PGE(1), Qt::LeftButton, {}, QPoint(form->PGE(1)->width() / 2, 3));
    EXPECT_EQ(state.CurrentPage, 1);
}

TEST_F(CanvasFixture, PageColourClearsTheDrawingButKeepsTheTiles)
{
    // Mode 1 tiles a column down the left edge of the page.
    design.BackgroundMode = 1;
    Open();
    QImage tile(50, 40, QImage::Format_RGB32);
    tile.fill(QColor(255, 0, 0));
    form->SetTilePicture(tile);
    form->PicturePaint();
    PageSurface *page = form->Picture1();
    // The 50 by 40 tile fills the column at (10, 290), while (60, 10), right of it, shows page 1's
    // grey.
    EXPECT_EQ(QColor(page->Point(10, 290)), QColor(255, 0, 0)) << "a column down the left edge";
    EXPECT_EQ(QColor(page->Point(60, 10)), QColor(0xE0, 0xE0, 0xE0));
    // Pixels set on the drawing layer are what Point reads back.
    page->Layer().Pset(100, 100, qRgb(1, 2, 3));
    EXPECT_EQ(QColor(page->Point(100, 100)), QColor(1, 2, 3)) << "pixel reads see the drawing layer";

    // A page switch repaints the drawing layer in page 2's colour but keeps the tiles already
    // drawn.
    form->PGE_Click(1);
    EXPECT_EQ(QColor(page->Point(100, 100)), QColor(200, 230, 255)) << "the drawing is cleared";
    EXPECT_EQ(QColor(page->Point(10, 290)), QColor(255, 0, 0)) << "the tiles stay";

    // Mode 3 leaves whatever the page has.
    design.BackgroundMode = 3;
    form->PicturePaint();
    EXPECT_EQ(QColor(page->Point(10, 290)), QColor(255, 0, 0));
    // Mode 2: a row along the top edge, painted afresh.
    design.BackgroundMode = 2;
    form->PicturePaint();
    EXPECT_EQ(QColor(page->Point(10, 290)), QColor(200, 230, 255));
    EXPECT_EQ(QColor(page->Point(390, 10)), QColor(255, 0, 0));
}

TEST_F(CanvasFixture, SetUpPlacesTheWindowAndCaptionsTheFixedObjects)
{
    Open();
    // The window top is 2000 twips in pixels, about 133 at 96 dpi.
    EXPECT_EQ(form->pos().y(), qRound(platform::TwipsToPixels(2000)));
    EXPECT_TRUE(form->windowFlags().testFlag(Qt::Tool)) << "not in the task bar";
    EXPECT_FALSE(form->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    // close() is refused and the window stays visible.
    EXPECT_FALSE(form->close());
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->windowTitle(), "Blank");
    auto *newRecord = qobject_cast<QPushButton *>(W(KindButton, 0));
    ASSERT_NE(newRecord, nullptr);
    EXPECT_EQ(newRecord->text(), "&New Record");
    // The date label is set from the clock at opening, not from the fixed Now.
    EXPECT_EQ(design.Title[DateLabel].Caption,
              platform::FormatDate(platform::ToDateSerial(QDateTime::currentDateTime()),
                                   QStringLiteral("dddd dd-mmm-yyyy")));
    // Tab captions count from 1, so tab index 4 reads "Page 5".
    EXPECT_EQ(form->PGE(4)->Caption(), "Page 5");
}

TEST(CanvasSetUp, FixedControlsKeepTheirPixelsAtEveryResolution)
{
    // Controls sized in pixels keep their sizes at both resolutions. Positions given in twips
    // scale with dpi: 2000 twips are 2000 / 15, about 133, at 96 dpi and 2000 / 12, about 167, at
    // 120 dpi. The strip's left edge at 4410 twips is 294 and 368, and its top at 45 twips is 3
    // and 4.
    for (double dpi : {96.0, 120.0}) {
        SCOPED_TRACE(dpi);
        platform::SetLogicalDpiForTesting(dpi);
        Design design;
        DesignerState state;
        Form2 form(design, state);
        form.show();
        EXPECT_EQ(form.HScroll1()->width(), 19);
        EXPECT_EQ(form.HScroll2()->height(), 19);
        EXPECT_EQ(form.Shape1(0)->height(), 40);
        EXPECT_EQ(form.Shape1(1)->height(), 25);
        EXPECT_EQ(form.PGE(2)->x(), 144);
        EXPECT_EQ(form.PGE(2)->width(), 81);
        EXPECT_EQ(form.Frame3()->size(), QSize(257, 32));
        EXPECT_EQ(form.Command2(3)->geometry(), QRect(160, 0, 25, 32));
        EXPECT_EQ(form.pos().y(), qRound(2000 / (1440 / dpi)));
        EXPECT_EQ(form.Frame3()->pos(), QPoint(qRound(4410 / (1440 / dpi)), qRound(45 / (1440 / dpi))));
    }
    // The dpi is reset so later tests run at 96.
    platform::SetLogicalDpiForTesting(96);
}

// Opened, the window shows the page whole between the strips where the
// screen has room; a larger size the design keeps stays, and a small
// screen cuts the window to its free part.
TEST_F(CanvasFixture, OpeningShowsThePageWholeWithinTheFreeArea)
{
    design.PageWidth = 600;
    design.PageHeight = 450;
    Open();
    QWidget *client = form->ClientArea();
    const QRect roomy(0, 80, 1600, 1120);
    // OpenShowingPage takes a starting size and the free screen area. A roomy area lets the window
    // grow until the 600-pixel page shows whole, with no horizontal bar, between the toolbar strip
    // and the bottom strip.
    form->OpenShowingPage(QSize(684, 407), roomy);
    EXPECT_GT(client->width(), 600);
    const QRect page = form->Picture1()->geometry();
    EXPECT_GE(page.top(), form->Shape1(0)->height()) << "below the toolbar strip";
    EXPECT_LE(page.bottom(), form->Shape1(1)->y()) << "above the bottom strip";
    EXPECT_GE(page.left(), 0);
    EXPECT_FALSE(form->HScroll2()->isVisible());
    EXPECT_TRUE(roomy.contains(form->pos()));
    // The window width is written back into the design.
    EXPECT_EQ(design.Form.WindowWidth, float(form->width())) << "the application's window takes the size";

    // A start size larger than the page is kept as it is.
    form->OpenShowingPage(QSize(900, 700), roomy);
    EXPECT_EQ(form->size(), QSize(900, 700));

    const QRect small(0, 60, 640, 400);
    form->move(300, 300);
    // In a small area the window is cut to that area less the frame margins and moved to its
    // top-left corner.
    form->OpenShowingPage(QSize(684, 407), small);
    const QMargins frame = platform::FrameMargins(*form);
    EXPECT_EQ(form->size(), small.marginsRemoved(frame).size());
    EXPECT_EQ(form->pos(), small.topLeft());
}

TEST_F(CanvasFixture, LayoutFollowsTheWindowAndScrollingMovesThePage)
{
    design.PageWidth = 800;
    design.PageHeight = 600;
    Open();
    QWidget *client = form->ClientArea();
    // The window is resized so that its client area is exactly 600 by 400.
    form->resize(600, 400 + (form->height() - client->height()));
    ASSERT_EQ(client->size(), QSize(600, 400));
    EXPECT_TRUE(form->HScroll2()->isVisible());
    EXPECT_TRUE(form->HScroll1()->isVisible());
    EXPECT_TRUE(form->HScroll1()->isEnabled());
    // HScroll1 is the bar at the right edge, and its maximum is the page height less the client
    // height without a bar: 600 - (400 - 19) = 219. HScroll2 does the same for the width: 800 -
    // (600 - 19) = 219.
    EXPECT_EQ(form->HScroll1()->ValueMax(), 600 - (400 - 19));
    EXPECT_EQ(form->HScroll2()->ValueMax(), 800 - (600 - 19));
    EXPECT_EQ(form->Shape1(1)->y(), 400 - 25);
    EXPECT_EQ(form->HScroll1()->x(), 600 - 19);

    // A value of 50 on HScroll1 puts the page top at the toolbar height less 50, which is -10.
    form->HScroll1()->setValue(50);
    EXPECT_EQ(form->Picture1()->y(), 40 - 50);
    form->HScroll2()->setValue(30);
    EXPECT_EQ(form->Picture1()->x(), -30);
    // Enlarging lowers ValueMax; the page stays until a bar moves.
    form->resize(650, 450 + (form->height() - client->height()));
    EXPECT_EQ(form->HScroll1()->ValueMax(), 600 - (450 - 19));
    EXPECT_EQ(form->HScroll1()->Value(), 50);
    EXPECT_EQ(form->Picture1()->pos(), QPoint(-30, -10));

    // Without the toolbar strip the top position is 0 and the tabs go up.
    design.Form.ToolbarVisible = false;
    // RefreshMockup picks up the hidden toolbar, and Form_Resize lays the window out again so the
    // page top and the tabs move up to 0.
    form->RefreshMockup();
    form->Form_Resize();
    form->HScroll1()->setValue(0);
    EXPECT_EQ(form->Picture1()->y(), 0);
    EXPECT_EQ(form->PGE(0)->y(), 0);

    // A window larger than the page both ways: centred, no bars.
    form->resize(1000, 800 + (form->height() - client->height()));
    EXPECT_EQ(form->Picture1()->pos(), QPoint(100, 100));
    EXPECT_FALSE(form->HScroll1()->isVisible());
    EXPECT_FALSE(form->HScroll2()->isVisible());
    // Taller only: the vertical bar stays visible but disabled.
    form->resize(700, 800 + (form->height() - client->height()));
    EXPECT_TRUE(form->HScroll1()->isVisible());
    EXPECT_FALSE(form->HScroll1()->isEnabled());
}

TEST_F(CanvasFixture, TimerRunsTheClockAndSwitchesPicturesWithTheTool)
{
    Open();
    // Each tick writes the clock text from the fixed Now into both the design caption and the
    // label widget.
    form->Timer2_Timer();
    EXPECT_EQ(design.Title[ClockLabel].Caption, "2:07pm");
    EXPECT_EQ(qobject_cast<QLabel *>(W(KindLabel, ClockLabel))->text(), "2:07pm");
    QWidget *picture = W(KindPicture, 0);
    QWidget *handle = form->Views().Handle(0);
    EXPECT_TRUE(picture->isEnabled());
    // While any drawing tool is armed, picture 0 and square 0's handle are disabled and let mouse
    // events through to the page.
    for (auto [tool, enabled] : {std::pair{ToolField, false}, {ToolButton, false}, {ToolNone, true}}) {
        state.CurrentTool = tool;
        form->Timer2_Timer();
        EXPECT_EQ(picture->isEnabled(), enabled) << tool;
        EXPECT_EQ(handle->isEnabled(), enabled) << tool;
        EXPECT_EQ(picture->testAttribute(Qt::WA_TransparentForMouseEvents), !enabled) << tool;
    }
}

TEST_F(CanvasFixture, MenuItemsOpenTheLabelEditorAndOkRenames)
{
    Open();
    // Triggering a menu action opens the label editor with the item's caption, records which item
    // it targets and leaves the design unmodified.
    QAction *open = form->MenuAction(LabelOpen);
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->text(), "&Open..");
    open->trigger();
    EXPECT_TRUE(form->Frame1()->isVisible());
    EXPECT_EQ(form->Text1()->text(), "&Open..");
    EXPECT_EQ(state.MenuLabelTarget, LabelOpen);
    EXPECT_FALSE(state.DesignModified) << "opening the editor changes nothing";

    // Another item re-targets the open editor.
    form->MenuAction(LabelNewRecord)->trigger();
    EXPECT_EQ(form->Text1()->text(), "&New Record");
    form->Text1()->setText(QStringLiteral("&Add Record"));
    QTest::mouseClick(form->cl1(), Qt::LeftButton);
    EXPECT_FALSE(form->Frame1()->isVisible());
    EXPECT_EQ(design.Form.Menus.Deletemarkrec.Caption, "&Add Record");
    EXPECT_EQ(form->MenuAction(LabelNewRecord)->text(), "&Add Record");
    EXPECT_EQ(qobject_cast<QPushButton *>(W(KindButton, 0))->text(), "&Add Record");
    EXPECT_TRUE(state.DesignModified);

    // Optional item 3 gets an action only after it is made visible and the mockup is refreshed.
    // cl_Click then renames that item alone.
    design.Form.Menus.Opt[3].Visible = true;
    form->RefreshMockup();
    form->MenuAction(LabelOptionalProgram, 3)->trigger();
    EXPECT_EQ(form->MenuLabelIndex(), 3);
    form->Text1()->setText(QStringLiteral("Mail"));
    form->cl_Click();
    EXPECT_EQ(form->MenuAction(LabelOptionalProgram, 3)->text(), "Mail");
    EXPECT_EQ(form->MenuAction(LabelOptionalProgram, 2)->text(), "Optional Program");
    EXPECT_EQ(qobject_cast<QPushButton *>(W(KindButton, 0))->text(), "&Add Record");

    // The report items follow the design's reports.
    design.Form.Menus.PrintReport = {MenuItem{QStringLiteral("Report 1"), true}, MenuItem{QStringLiteral("Report 2"), true}};
    form->RefreshMockup();
    ASSERT_NE(form->MenuAction(LabelReport, 1), nullptr);
    form->MenuAction(LabelReport, 1)->trigger();
    EXPECT_EQ(form->Text1()->text(), "Report 2");
    EXPECT_EQ(form->MenuLabelIndex(), 1);
}

TEST_F(CanvasFixture, CtrlAAndCtrlLOpenTheEditorInTheCanvasOnly)
{
    Open();
    // The shortcuts act only in the active canvas, so the test waits for activation before sending
    // the keys.
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QTest::keyClick(form->Picture1(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(form->Frame1()->isVisible());
    EXPECT_EQ(form->Text1()->text(), "&Copy All...");
    QTest::keyClick(form->Picture1(), Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(form->Text1()->text(), "C&lear Record");

    // In another window the keys do nothing to the canvas.
    form->cl_Click();
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    QTest::keyClick(&other, Qt::Key_A, Qt::ControlModifier);
    EXPECT_FALSE(form->Frame1()->isVisible());
}

TEST_F(CanvasFixture, NavigationStripFollowsThePointerAndComesBack)
{
    Open();
    NavButton *button = form->Command2(0);
    const QPointF start(design.Form.Strip.Left, design.Form.Strip.Top);
    // Pressing a navigation button selects the strip, disables the size boxes and records the
    // press point.
    SendMouse(button, QEvent::MouseButtonPress, QPoint(5, 6), Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(state.SelectedKind, KindToolbarStrip);
    EXPECT_FALSE(recorder.sizeBoxesEnabled);
    EXPECT_EQ(form->Gesture.PressX, 5);
    // A move with the button held shifts the strip by the pointer's offset from the press point,
    // here (20, 10). The frame follows at rounded positions, the property bar shows the
    // whole-pixel place with size 257 by 32, and the design is marked modified.
    SendMouse(button, QEvent::MouseMove, QPoint(25, 16), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(design.Form.Strip.Left, start.x() + 20);
    EXPECT_EQ(design.Form.Strip.Top, start.y() + 10);
    EXPECT_EQ(form->Frame3()->pos(), QPoint(qRound(start.x()) + 20, qRound(start.y()) + 10));
    EXPECT_EQ(recorder.position,
              (QStringList{QString::number(qRound(start.x()) + 20), QString::number(qRound(start.y()) + 10),
                           "257", "32"}));
    EXPECT_TRUE(state.DesignModified);
    // The press point is under the pointer again: a move there moves nothing.
    SendMouse(button, QEvent::MouseMove, QPoint(5, 6), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(design.Form.Strip.Left, start.x() + 20);
    // Without the button held nothing moves.
    SendMouse(button, QEvent::MouseMove, QPoint(50, 6), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(design.Form.Strip.Left, start.x() + 20);

    // Dropped wholly off the left edge it comes back to 1.
    SendMouse(button, QEvent::MouseMove, QPoint(5 - 600, 6), Qt::NoButton, Qt::LeftButton);
    SendMouse(button, QEvent::MouseButtonRelease, QPoint(5, 6), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(design.Form.Strip.Left, 1);
    EXPECT_EQ(form->Frame3()->x(), 1);
    // Past the right edge it stays.
    SendMouse(button, QEvent::MouseButtonPress, QPoint(5, 6), Qt::LeftButton, Qt::LeftButton);
    // Pressing again from 1 and moving by 2000 leaves the strip at 2001 after release, because the
    // right edge has no limit.
    SendMouse(button, QEvent::MouseMove, QPoint(5 + 2000, 6), Qt::NoButton, Qt::LeftButton);
    SendMouse(button, QEvent::MouseButtonRelease, QPoint(5, 6), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(design.Form.Strip.Left, 2001);
}

TEST_F(CanvasFixture, RightPlaceShowsTheScaleUnit)
{
    Open();
    // In unit 5, inches, 120, 96, 48 and 9.6 pixels show as 1.25, 1, 0.5 and 0.1. Each call also
    // hides the tool shade once.
    state.ScaleUnit = 5;
    const int shades = recorder.shadeHidden;
    form->RightPlace(At(120, 96, 48, 9.6f));
    EXPECT_EQ(recorder.position, (QStringList{"1.25", "1", "0.5", "0.1"}));
    EXPECT_EQ(recorder.shadeHidden, shades + 1);
    state.ScaleUnit = 3;
    form->RightPlace(At(120, 96, 48, 10));
    EXPECT_EQ(recorder.position, (QStringList{"120", "96", "48", "10"}));
}

TEST_F(CanvasFixture, LabelsSizeThemselvesToTheirCaption)
{
    Open();
    // The label started with zero width, so a positive width shows the canvas measured the caption
    // at opening.
    const float shortWidth = design.Title[6].Place.Width;
    EXPECT_GT(shortWidth, 0);
    EXPECT_EQ(W(KindLabel, 6)->width(), qRound(shortWidth));
    design.Title[6].Caption = QStringLiteral("A much longer caption than before");
    // RefreshObject measures again and writes the new width back into the design's Place.
    form->RefreshObject(KindLabel, 6);
    EXPECT_GT(design.Title[6].Place.Width, shortWidth);
    EXPECT_EQ(W(KindLabel, 6)->width(), qRound(design.Title[6].Place.Width));
}

TEST_F(CanvasFixture, ObjectsPaintInTheirColoursEnabledOrNot)
{
    design.Title[6].ForeColor = platform::RGB(0, 0, 0);
    design.Title[6].Enabled = false;
    design.Title[7].ForeColor = platform::RGB(0, 0, 0);
    design.nameing[1].Enabled = false;
    design.nameing[1].BackColor = platform::RGB(255, 255, 255);
    design.nameing[1].ForeColor = platform::RGB(0, 0, 0);
    Open();
    // A label or field keeps its own colours in every palette group, so a disabled object does not
    // paint greyed.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        SCOPED_TRACE(int(group));
        EXPECT_EQ(W(KindLabel, 6)->palette().color(group, QPalette::WindowText), QColor(0, 0, 0));
        EXPECT_EQ(W(KindField, 1)->palette().color(group, QPalette::Base), QColor(255, 255, 255));
        EXPECT_EQ(W(KindField, 1)->palette().color(group, QPalette::Text), QColor(0, 0, 0));
    }
    EXPECT_EQ(W(KindLabel, 7)->palette().color(QPalette::Active, QPalette::WindowText), QColor(0, 0, 0));
    // Enabled again, and in another colour.
    design.Title[6].Enabled = true;
    design.Title[6].ForeColor = platform::RGB(0, 128, 0);
    form->RefreshObject(KindLabel, 6);
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        EXPECT_EQ(W(KindLabel, 6)->palette().color(group, QPalette::WindowText), QColor(0, 128, 0));
}

TEST(CaptionSize, IsTheSizeTheLabelTakesForItsCaption)
{
    // The size stored in the design: the label's own adjusted size for
    // every caption, font and alignment.
    QWidget page;
    QFont bold(QStringLiteral("Times"), 14);
    bold.setBold(true);
    bold.setItalic(true);
    bold.setUnderline(true);
    QFont small(QStringLiteral("Arial"));
    small.setPointSizeF(8.25);
    // The captions cover empty text, ampersands, a tab, a line break, surrounding spaces and a
    // 300-character run, each tried with two fonts and three alignments.
    const QString captions[] = {QString(), QStringLiteral("Name"), QStringLiteral("A && B &x"),
                                QStringLiteral("tab\there"), QStringLiteral("two\nlines"), QStringLiteral("  wide  "),
                                QStringLiteral("W").repeated(300)};
    for (const QFont &font : {small, bold})
        for (const Qt::Alignment align : {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter})
            for (const QString &caption : captions) {
                SCOPED_TRACE(testing::Message() << caption.left(20).toStdString() << " " << int(align));
                QLabel label(&page), reference(&page);
                for (QLabel *l : {&label, &reference}) {
                    l->setTextFormat(Qt::PlainText);
                    l->setText(caption);
                    l->setFont(font);
                    l->setAlignment(align);
                }
                // The reference label's adjustSize gives the size CaptionSize must match exactly.
                reference.adjustSize();
                EXPECT_EQ(ObjectViews::CaptionSize(label), reference.size());
            }
}

// The property bar lives in another window: going there keeps the field
// the author selected.
TEST_F(CanvasFixture, ActivationFocusesThePageAndLeavingKeepsTheSelection)
{
    Open();
    state.SelectedKind = KindField;
    state.SelectedIndex(KindField) = 2;
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    // Activating the canvas gives the page focus.
    EXPECT_TRUE(form->Picture1()->hasFocus());
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    // Leaving for another window must not clear the selected kind or index.
    EXPECT_EQ(state.SelectedKind, KindField);
    EXPECT_EQ(state.SelectedIndex(KindField), 2);
}

// A combo object is as high as its whole font makes the box inside, less
// what its border hides; the clipboard measures pasted combos the same way.
TEST_F(CanvasFixture, ComboObjectsTakeTheirHeightFromTheirWholeFontAndBorder)
{
    struct Case {
        const char *family;
        float points;
        bool bold, italic;
        int border, heightLess;
    };
    // Each case pairs a border width with the pixels it hides: border 2 hides 4, border 1 hides 3
    // and border 0 hides none.
    const Case cases[] = {
        {"Arial", 9, false, false, 2, 4},
        {"Times New Roman", 14, true, false, 1, 3},
        {"Courier New", 20, false, true, 0, 0},
    };
    for (const Case &c : cases) {
        ComboBox &combo = design.cbedit[1];
        combo.Font.Name = QString::fromLatin1(c.family);
        combo.Font.Size = c.points;
        combo.Font.Bold = c.bold;
        combo.Font.Italic = c.italic;
        combo.Border = c.border;
        // Open is called again for each case, so the form is rebuilt with the new font and border.
        Open();
        form->PGE_Click(1);
        // The measure uses the whole font, bold and italic included, in an editable QComboBox.
        QFont whole(combo.Font.Name);
        whole.setPointSizeF(c.points);
        whole.setBold(c.bold);
        whole.setItalic(c.italic);
        QComboBox measure;
        measure.setEditable(true);
        measure.setFont(whole);
        const QWidget *shown = W(KindCombo, 1);
        EXPECT_EQ(shown->height(), measure.sizeHint().height() - c.heightLess) << c.family;
        EXPECT_EQ(shown->geometry().topLeft(), Whole(combo.Place).topLeft()) << c.family;
        EXPECT_EQ(shown->width(), 152) << c.family;
        // ApplyComboLook on a bare ComboBorder must give the same height as the widget shown on
        // the canvas.
        controls::ComboBorder probe;
        ObjectViews::ApplyComboLook(probe, combo.Font, combo.Border);
        EXPECT_EQ(probe.height(), shown->height()) << c.family;
    }
}
