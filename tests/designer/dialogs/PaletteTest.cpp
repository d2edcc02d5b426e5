/*
 * Tests the colour palette and the colour picker. ApplySwatch from PaletteRules is checked on its
 * own: for each selected object kind and palette column, it shows which properties take a swatch
 * colour. ColorForm and Config then run in a PaletteWorld with a canvas. There a swatch click sets
 * the current colours, and a double click opens a table entry in the picker. Slider moves rewrite
 * that entry, or preview the page and scroll bar colours until Ok or Cancel. MixColour and
 * SplitColour pack red, green and blue into a Colour with red in the low byte.
 */
#include "DialogFixtures.h"

#include "controls/DepthScroll.h"
#include "controls/RealhScroll.h"
#include "controls/RealvScroll.h"
#include "designer/canvas/Form2.h"
#include "designer/canvas/PageSurface.h"
#include "designer/dialogs/ColorForm.h"
#include "designer/dialogs/Config.h"
#include "designer/dialogs/PaletteRules.h"

#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

using namespace designer;
using namespace designer::dialogs;
using dialogtest::DialogWorld;

namespace {

// Red sits in the low byte, as MixColour(r, g, b) puts r lowest.
constexpr Colour Red = 0x0000FF;

// A design with a field box, a combo box, a label, a line, a square and a
// button to colour, and a canvas that shows it.
struct PaletteWorld : DialogWorld {
    PaletteWorld()
    {
        design.cbedit.ObjectCount = 1;
        design.cbedit[1] = ComboTemplate();
        design.LineXY.ObjectCount = 1;
        design.LineXY[1] = LineTemplate();
        design.BOXes.ObjectCount = 0;
        design.BOXes[0] = SquareTemplate();
        design.Command1.ObjectCount = 1;
        design.Command1[1] = ButtonTemplate();
    }
    // dialogs belongs to DialogWorld and would otherwise outlive canvas, which as a member of the
    // derived struct is destroyed first while the dialogs still point at it.
    ~PaletteWorld() { dialogs.reset(); }
    PropertyDialogs &WithCanvas()
    {
        // The callbacks record what the dialogs report, the selected item's colour in selItem and
        // the palette's shown state in indicator.
        canvas = std::make_unique<Form2>(design, state);
        auto c = Context();
        c.Canvas = canvas.get();
        c.SelectedItemColour = [this](Colour colour) { selItem = colour; };
        c.PaletteIndicator = [this](bool shown) { indicator = shown; };
        dialogs = std::make_unique<PropertyDialogs>(c, nullptr);
        return *dialogs;
    }
    std::unique_ptr<Form2> canvas;
    // The start value differs from any colour used in the tests, so a change shows the callback
    // ran.
    Colour selItem = 0x12345678;
    bool indicator = false;
};

using Reader = Colour (*)(const Design &);

struct SwatchCase {
    int kind;
    PaletteColumn column;
    std::vector<Reader> take; // the properties that take the colour; none: nothing changes
};

TEST(PaletteRules, EachKindTakesTheSwatchColourByItsColumn)
{
    const Reader fieldFore = [](const Design &d) { return d.nameing[1].ForeColor; };
    const Reader fieldBack = [](const Design &d) { return d.nameing[1].BackColor; };
    const Reader fieldFill = [](const Design &d) { return d.nameing[1].Frame.Fillcolor; };
    const Reader fieldFrame = [](const Design &d) { return d.nameing[1].Frame.BorderColor; };
    const Reader comboBack = [](const Design &d) { return d.cbedit[1].BackColor; };
    const Reader comboFill = [](const Design &d) { return d.cbedit[1].Frame.Fillcolor; };
    const Reader labelFore = [](const Design &d) { return d.Title[6].ForeColor; };
    const Reader line = [](const Design &d) { return d.LineXY[1].BorderColor; };
    const Reader squareFill = [](const Design &d) { return d.BOXes[0].FillColor; };
    const Reader squareBack = [](const Design &d) { return d.BOXes[0].BackColor; };
    const Reader squareBorder = [](const Design &d) { return d.BOXes[0].BorderColor; };
    const Reader buttonBack = [](const Design &d) { return d.Command1[1].BackColor; };
    // A field's or combo's background also sets its frame fill, a line takes either the text or
    // the border column into its one border colour, and a square's text column sets its fill.
    const SwatchCase cases[] = {
        {KindField, PaletteColumn::Text, {fieldFore}},
        {KindField, PaletteColumn::Background, {fieldBack, fieldFill}},
        {KindField, PaletteColumn::Border, {fieldFrame}},
        {KindCombo, PaletteColumn::Background, {comboBack, comboFill}},
        {KindLabel, PaletteColumn::Text, {labelFore}},
        {KindLabel, PaletteColumn::Background, {}},
        {KindLine, PaletteColumn::Text, {line}},
        {KindLine, PaletteColumn::Border, {line}},
        {KindLine, PaletteColumn::Background, {}},
        {KindSquare, PaletteColumn::Text, {squareFill}},
        {KindSquare, PaletteColumn::Background, {squareBack}},
        {KindSquare, PaletteColumn::Border, {squareBorder}},
        // A button's background leaves its text colour.
        {KindButton, PaletteColumn::Background, {buttonBack}},
        {KindButton, PaletteColumn::Border, {}},
        {KindPicture, PaletteColumn::Text, {}},
        {KindNone, PaletteColumn::Background, {}},
    };
    int n = 0;
    for (const SwatchCase &c : cases) {
        SCOPED_TRACE(n++);
        PaletteWorld w;
        w.state.SelectedKind = c.kind;
        // The index matches what PaletteWorld built: 0 for the square, 6 for the label and 1 for
        // every other kind.
        w.state.SelectedIndex(c.kind) = c.kind == KindSquare ? 0 : c.kind == KindLabel ? 6 : 1;
        const Design expected = w.design;
        const auto changed = ApplySwatch(w.design, w.state, c.column, Red);
        // A non-empty return means a property changed, and it must agree with whether the case
        // expects any to.
        EXPECT_EQ(changed.empty(), c.take.empty());
        for (Reader read : c.take)
            EXPECT_EQ(read(w.design), Red);
        if (c.take.empty()) {
            EXPECT_EQ(w.design, expected);
        }
        EXPECT_EQ(w.design.Command1[1].ForeColor, expected.Command1[1].ForeColor);
        // The column's current colour is set whatever is selected.
        const Colour current = c.column == PaletteColumn::Text         ? w.state.PaletteText
                               : c.column == PaletteColumn::Background ? w.state.PaletteFill
                                                                       : w.state.PaletteBorder;
        EXPECT_EQ(current, Red);
    }
}

TEST(PaletteRules, AnAreaSelectionTakesTheColourByMemberArray)
{
    PaletteWorld w;
    w.state.SelectedKind = KindArea;
    w.state.SelectionGroup = {{GroupArray::nameing, 1}, {GroupArray::FieldShape, 1}, {GroupArray::nameing, 2},
                              {GroupArray::FieldShape, 2}, {GroupArray::Title, 6}, {GroupArray::LineXY, 1}};
    // In an area selection each member follows its array's rule: text colours field and label text
    // but not the line, border colours field frames and the line but not the label, and background
    // sets both colours of each field.
    ApplySwatch(w.design, w.state, PaletteColumn::Text, Red);
    EXPECT_EQ(w.design.nameing[1].ForeColor, Red);
    EXPECT_EQ(w.design.nameing[2].ForeColor, Red);
    EXPECT_EQ(w.design.Title[6].ForeColor, Red);
    EXPECT_NE(w.design.LineXY[1].BorderColor, Red);

    const Colour green = 0x00FF00, blue = 0xFF0000;
    ApplySwatch(w.design, w.state, PaletteColumn::Border, green);
    EXPECT_EQ(w.design.nameing[1].Frame.BorderColor, green);
    EXPECT_EQ(w.design.nameing[2].Frame.BorderColor, green);
    EXPECT_EQ(w.design.LineXY[1].BorderColor, green);
    EXPECT_NE(w.design.Title[6].ForeColor, green);

    ApplySwatch(w.design, w.state, PaletteColumn::Background, blue);
    for (int i : {1, 2}) {
        EXPECT_EQ(w.design.nameing[i].BackColor, blue);
        EXPECT_EQ(w.design.nameing[i].Frame.Fillcolor, blue);
    }
    EXPECT_EQ(w.design.LineXY[1].BorderColor, green);
}

TEST(PaletteRules, ColourPartsAndTheCubePicture)
{
    // MixColour puts blue in the high byte, and SplitColour gives all zeros for a value with the
    // top bit set.
    EXPECT_EQ(MixColour(1, 2, 3), Colour(0x030201));
    EXPECT_EQ(SplitColour(0x030201), (RedGreenBlue{1, 2, 3}));
    EXPECT_EQ(SplitColour(0x8000000F), RedGreenBlue{});
    const QImage cube = ColourCube();
    // The picture is 127 by 126 pixels, black at the centre and mid grey at the corner, and the
    // six corners of the hexagon match the pure colours within 12 per channel.
    ASSERT_EQ(cube.size(), QSize(127, 126));
    EXPECT_EQ(QColor(cube.pixel(63, 63)), QColor(0, 0, 0));
    EXPECT_EQ(QColor(cube.pixel(0, 0)), QColor(128, 128, 128));
    // The corners, clockwise from the top.
    const auto near = [&](int x, int y, int r, int g, int b) {
        const QColor c(cube.pixel(x, y));
        return std::abs(c.red() - r) < 12 && std::abs(c.green() - g) < 12 && std::abs(c.blue() - b) < 12;
    };
    EXPECT_TRUE(near(63, 6, 255, 0, 0));      // red at the top
    EXPECT_TRUE(near(113, 34, 255, 0, 255));  // magenta
    EXPECT_TRUE(near(113, 92, 0, 0, 255));    // blue
    EXPECT_TRUE(near(63, 120, 0, 255, 255));  // cyan at the bottom
    EXPECT_TRUE(near(13, 92, 0, 255, 0));     // green
    EXPECT_TRUE(near(13, 34, 255, 255, 0));   // yellow
    // The pick is kept inside the picture.
    EXPECT_EQ(CubePixel(-40, 0), QPoint(0, 0));
    EXPECT_EQ(CubePixel(5000, 5000), QPoint(125, 124));
}

TEST(ColourPalette, ClicksSetTheCurrentColoursAndTheNextObjectTakesThem)
{
    PaletteWorld w;
    PropertyDialogs &d = w.WithCanvas();
    ColorForm &palette = d.Palette();
    palette.show();
    EXPECT_TRUE(w.indicator);
    // 17 swatches per column over entries 0 to 76 + 16.
    palette.Scroll(PaletteColumn::Background)->setValue(76);
    // At scroll value 76, swatch 16 shows entry 76 + 16 = 92, and 76 is the scroll's maximum, so
    // entry 92 is the last one shown.
    EXPECT_EQ(palette.Colort(PaletteColumn::Background, 16)->ColourShown(), w.design.Settings.ColorTable[92]);
    EXPECT_EQ(palette.Scroll(PaletteColumn::Background)->maximum(), 76);

    const Colour swatch = palette.Colort(PaletteColumn::Background, 3)->ColourShown();
    // With nothing selected, a swatch click only sets the column's current colour and leaves the
    // design as it was.
    w.state.SelectedKind = KindNone;
    const Design before = w.design;
    QTest::mouseClick(palette.Colort(PaletteColumn::Background, 3), Qt::LeftButton);
    EXPECT_EQ(w.design, before);
    EXPECT_EQ(w.state.PaletteFill, swatch);

    const Colour text = palette.Colort(PaletteColumn::Text, 5)->ColourShown();
    // A text swatch click reports its colour through the SelectedItemColour callback.
    QTest::mouseClick(palette.Colort(PaletteColumn::Text, 5), Qt::LeftButton);
    EXPECT_EQ(w.selItem, text);

    // Closed and made anew: the colours and scroll places start again.
    palette.close();
    // The palette is deleted later, so the deferred deletions are run before checking that it is
    // no longer loaded.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(d.PaletteLoaded());
    EXPECT_FALSE(w.indicator);
    ColorForm &again = d.Palette();
    EXPECT_EQ(w.state.PaletteFill, White);
    EXPECT_EQ(again.Scroll(PaletteColumn::Background)->value(), 0);
}

TEST(ColourPicker, ADoubleClickOpensTheEntryAndSlidersRewriteItLive)
{
    PaletteWorld w;
    PropertyDialogs &d = w.WithCanvas();
    ColorForm &palette = d.Palette();
    palette.Scroll(PaletteColumn::Border)->setValue(10);
    const Colour entry12 = w.design.Settings.ColorTable[12];
    // With the border scroll at 10, swatch 2 shows entry 12; its double click sets ColorPickTarget
    // to 12 and loads that colour into the picker without changing the table.
    QTest::mouseDClick(palette.Colort(PaletteColumn::Border, 2), Qt::LeftButton);
    ASSERT_TRUE(d.ColourPickerLoaded());
    Config &picker = d.ColourPicker();
    EXPECT_EQ(w.state.ColorPickTarget, 12);
    EXPECT_EQ(picker.Mixed(), entry12);
    EXPECT_EQ(w.design.Settings.ColorTable[12], entry12);

    // vs1[1] is the green slider, and moving it rewrites entry 12 at once with the entry's red and
    // blue and a green of 200, which the swatch then shows.
    picker.vs1[1]->setValue(200);
    const Colour mixed = MixColour(SplitColour(entry12).Red, 200, SplitColour(entry12).Blue);
    EXPECT_EQ(w.design.Settings.ColorTable[12], mixed);
    EXPECT_EQ(palette.Colort(PaletteColumn::Border, 2)->ColourShown(), mixed);

    // A pick in the black middle sets every slider to 0; Cancel keeps the
    // table edit.
    QTest::mouseClick(picker.Picture1, Qt::LeftButton, {}, QPoint(63, 63));
    EXPECT_EQ(w.design.Settings.ColorTable[12], Black);
    // A pick at (2, 2) lands in the grey corner, giving 128 for each part.
    QTest::mouseClick(picker.Picture1, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(picker.Mixed(), MixColour(128, 128, 128));
    picker.Command1_Click();
    EXPECT_EQ(w.design.Settings.ColorTable[12], MixColour(128, 128, 128));
}

TEST(ColourPicker, PageAndScrollBarColoursArePreviewedAndKeptByOkOnly)
{
    PaletteWorld w;
    PropertyDialogs &d = w.WithCanvas();
    w.state.CurrentPage = 2;
    w.design.PageBackColor[2] = 0x111111;
    w.design.Form.ScrollBackColor = 0x222222;
    Config &picker = d.ColourPicker();

    // Target -1 is the current page's background and -2 the scroll bars': slider moves only
    // recolour the canvas, and Command1_Click puts the stored colour back.
    w.state.ColorPickTarget = -1;
    picker.vs1[1]->setValue(90);
    EXPECT_EQ(w.canvas->Picture1()->BackColor(), picker.Mixed());
    EXPECT_EQ(w.design.PageBackColor[2], Colour(0x111111));
    picker.Command1_Click();
    EXPECT_EQ(w.canvas->Picture1()->BackColor(), Colour(0x111111));

    // Opened again for the page, it shows the last mixed colour; Ok keeps
    // it for the current page only.
    picker.Command2_Click();
    EXPECT_EQ(w.design.PageBackColor[2], MixColour(0, 90, 0));
    EXPECT_EQ(w.design.PageBackColor[1], DefaultPageColour);

    w.state.ColorPickTarget = -2;
    picker.show();
    // Both horizontal scroll bars preview red 40 mixed with the remaining green 90.
    picker.vs1[0]->setValue(40);
    EXPECT_EQ(w.canvas->HScroll1()->BackColor(), MixColour(40, 90, 0));
    EXPECT_EQ(w.canvas->HScroll2()->BackColor(), MixColour(40, 90, 0));
    // The close box acts as Cancel.
    picker.close();
    EXPECT_EQ(w.canvas->HScroll1()->BackColor(), Colour(0x222222));
    EXPECT_EQ(w.design.Form.ScrollBackColor, Colour(0x222222));
    // After the deferred deletions the picker is unloaded, and a fresh one starts with every
    // slider at 0, so a blue of 255 alone gives MixColour(0, 0, 255).
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(d.ColourPickerLoaded());

    Config &fresh = d.ColourPicker();
    w.state.ColorPickTarget = -2;
    fresh.vs1[2]->setValue(255);
    fresh.Command2_Click();
    EXPECT_EQ(w.design.Form.ScrollBackColor, MixColour(0, 0, 255));
    EXPECT_EQ(w.canvas->HScroll1()->BackColor(), MixColour(0, 0, 255));
}

TEST(ColourPicker, TheMenuBeforeAnythingElseEditsEntryZero)
{
    PaletteWorld w;
    PropertyDialogs &d = w.Dialogs();
    // With no pick before it, ShowColourTable targets entry 0, so the red slider rewrites
    // ColorTable[0].
    d.ShowColourTable();
    d.ColourPicker().vs1[0]->setValue(77);
    EXPECT_EQ(w.design.Settings.ColorTable[0], MixColour(77, 0, 0));
    EXPECT_EQ(dialogtest::Stored("ConfigLeft"), QString());
    d.ColourPicker().close();
    // "ConfigLeft" is stored when the picker closes and not when it opens.
    EXPECT_EQ(dialogtest::Stored("ConfigLeft"), QStringLiteral("1000"));
}

} // namespace
