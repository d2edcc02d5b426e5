/*
 * Tests the position boxes on the layout bar. PositionBoxTakes filters typed keys,
 * PositionBoxPixels turns a box's text in the scale unit into pixels held within the page, and
 * ApplyPositionBox writes that value to the selected object, or to each member of a selected area,
 * along with its frame or partner, reporting the result in a LayoutOutcome. Each case starts from
 * a fresh LayoutDesign with one object selected through Selecting.
 */
#include "LayoutFixtures.h"

#include "designer/propertybar/LayoutUnits.h"
#include "designer/propertybar/PositionBoxes.h"

#include "tests/support/TestSupport.h"

#include <functional>

#include <gtest/gtest.h>

using namespace designer;
using layouttest::LayoutDesign;
using layouttest::Selecting;

TEST(PositionBoxKeys, OnlyDigitsAndBackspace)
{
    // Only ASCII digits and backspace pass; every other character tried is refused.
    for (char16_t c : {u'0', u'9', u'\b'})
        EXPECT_TRUE(PositionBoxTakes(QChar(c))) << int(c);
    for (char16_t c : {u'a', u'-', u'.', u',', char16_t(22), char16_t(3), char16_t(0x0663)})
        EXPECT_FALSE(PositionBoxTakes(QChar(c))) << int(c);
}

TEST(PositionBoxPixels, UnitsRoundingAndPageLimits)
{
    struct Case {
        PositionBox box;
        const char *text;
        int unit;
        int pixels;
    };
    // On an 800 x 600 page Left may reach 800 but 801 becomes 790, Top and Height of 700 become
    // 570, and a wide Width becomes 790. Units: 2 in is 192, 25 mm is 94.49 so 94, 1 cm is 37.8 so
    // 38. Empty or negative Left reads 0, Height 0 becomes 5, 12.5 and 13.5 round half to even
    // (12, 14), and text led by a letter gives 0.
    const Case cases[] = {
        {PositionBox::LeftP, "799", UnitPixels, 799},   {PositionBox::LeftP, "800", UnitPixels, 800},
        {PositionBox::LeftP, "801", UnitPixels, 790},   {PositionBox::TopP, "700", UnitPixels, 570},
        {PositionBox::HeightP, "700", UnitPixels, 570}, {PositionBox::WidthP, "9999", UnitPixels, 790},
        {PositionBox::LeftP, "2", UnitInches, 192},     {PositionBox::LeftP, "25", UnitMillimetres, 94},
        {PositionBox::TopP, "1", UnitCentimetres, 38},  {PositionBox::LeftP, "", UnitPixels, 0},
        {PositionBox::LeftP, "-12", UnitPixels, 0},     {PositionBox::HeightP, "0", UnitPixels, 5},
        {PositionBox::WidthP, "-12", UnitPixels, -12},  {PositionBox::LeftP, "12.5", UnitPixels, 12},
        {PositionBox::LeftP, "13.5", UnitPixels, 14},   {PositionBox::LeftP, "x5", UnitPixels, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PositionBoxPixels(c.box, QString::fromLatin1(c.text), c.unit, 800, 600), c.pixels)
            << c.text << " in unit " << c.unit;
}

TEST(PositionBoxPixels, ReadsTheDecimalsTheDesignerWroteInTheLocale)
{
    testsupport::LocaleScope german(testsupport::German());
    // In German 1,25 in is 1.25 * 96 = 120 pixels, and ReadBoxNumber takes a comma decimal with a
    // sign; the English case writes the same value with a point.
    EXPECT_EQ(PositionBoxPixels(PositionBox::LeftP, QStringLiteral("1,25"), UnitInches, 800, 600), 120);
    EXPECT_EQ(ReadBoxNumber(QStringLiteral("-3,5")), -3.5);
    testsupport::LocaleScope english(testsupport::English());
    EXPECT_EQ(PositionBoxPixels(PositionBox::LeftP, QStringLiteral("1.25"), UnitInches, 800, 600), 120);
}

namespace {

// One scenario: what names it in failure traces, kind and index pick the object, box and text are
// what is typed, and check inspects the design and outcome.
struct BoxCase {
    const char *what;
    int kind, index;
    PositionBox box;
    const char *text;
    std::function<void(const Design &, const LayoutOutcome &)> check;
};

} // namespace

TEST(PositionBoxes, EachKindTakesTheValueWithWhatTravelsWithIt)
{
    const BoxCase cases[] = {
        {"label X", KindLabel, 6, PositionBox::LeftP, "120",
         [](const Design &d, const LayoutOutcome &) { EXPECT_EQ(d.Title[6].Place.Left, 120); }},
        {"label X emptied", KindLabel, 6, PositionBox::LeftP, "",
         [](const Design &d, const LayoutOutcome &) { EXPECT_EQ(d.Title[6].Place.Left, 0); }},
        {"label width changes nothing", KindLabel, 6, PositionBox::WidthP, "300",
         [](const Design &d, const LayoutOutcome &o) {
             // A label's width box is ignored: the width stays 40 and no change is reported.
             EXPECT_EQ(d.Title[6].Place.Width, 40);
             EXPECT_FALSE(o.Changed);
         }},
        {"field X", KindField, 1, PositionBox::LeftP, "40",
         [](const Design &d, const LayoutOutcome &) {
             // The frame takes the typed Left and the field keeps its 3-pixel inset, 40 to 43.
             EXPECT_EQ(d.nameing[1].Frame.Place.Left, 40);
             EXPECT_EQ(d.nameing[1].Place.Left, 43);
         }},
        {"field width 5", KindField, 1, PositionBox::WidthP, "5",
         [](const Design &d, const LayoutOutcome &) {
             // Width 5 gives the field 10 and its frame 16, keeping the frame 6 wider; the height
             // is untouched.
             EXPECT_EQ(d.nameing[1].Frame.Place.Width, 16);
             EXPECT_EQ(d.nameing[1].Place.Width, 10);
             EXPECT_EQ(d.nameing[1].Place.Height, 20);
         }},
        {"memo width 19", KindMemo, 2, PositionBox::WidthP, "19",
         [](const Design &d, const LayoutOutcome &) {
             // Width 19 ends with frame 30 and memo 26, while 20 is taken for the frame as typed;
             // the memo stays 4 narrower than its frame.
             EXPECT_EQ(d.notes[2].Frame.Place.Width, 30);
             EXPECT_EQ(d.notes[2].Place.Width, 26);
         }},
        {"memo width 20", KindMemo, 2, PositionBox::WidthP, "20",
         [](const Design &d, const LayoutOutcome &) { EXPECT_EQ(d.notes[2].Frame.Place.Width, 20); }},
        {"memo height emptied", KindMemo, 2, PositionBox::HeightP, "",
         [](const Design &d, const LayoutOutcome &) {
             // An emptied height ends with a frame of 24 and a memo of 22.
             EXPECT_EQ(d.notes[2].Frame.Place.Height, 24);
             EXPECT_EQ(d.notes[2].Place.Height, 22);
         }},
        {"memo Y", KindMemo, 2, PositionBox::TopP, "200",
         [](const Design &d, const LayoutOutcome &) { EXPECT_EQ(d.notes[2].Place.Top, 201); }},
        {"combo X", KindCombo, 3, PositionBox::LeftP, "70",
         [](const Design &d, const LayoutOutcome &) {
             // The combo box sits 1 inside its frame's left edge and 2 narrower, so a frame of 120
             // holds a box of 118.
             EXPECT_EQ(d.cbedit[3].Frame.Place.Left, 70);
             EXPECT_EQ(d.cbedit[3].Place.Left, 71);
         }},
        {"combo width", KindCombo, 3, PositionBox::WidthP, "120",
         [](const Design &d, const LayoutOutcome &) {
             EXPECT_EQ(d.cbedit[3].Frame.Place.Width, 120);
             EXPECT_EQ(d.cbedit[3].Place.Width, 118);
         }},
        {"picture height 0", KindPicture, 0, PositionBox::HeightP, "0",
         [](const Design &d, const LayoutOutcome &) { EXPECT_EQ(d.Pixbox[0].Place.Height, 5); }},
        {"button Y", KindButton, 1, PositionBox::TopP, "300",
         [](const Design &d, const LayoutOutcome &) {
             // Top changes alone; Left stays 600.
             EXPECT_EQ(d.Command1[1].Place.Top, 300);
             EXPECT_EQ(d.Command1[1].Place.Left, 600);
         }},
        {"line X", KindLine, 1, PositionBox::LeftP, "40",
         [](const Design &d, const LayoutOutcome &o) {
             EXPECT_EQ(d.LineXY[1], (layouttest::Ends(40, 20, 110, 120)));
             EXPECT_TRUE(o.ClearDrawing);
             EXPECT_EQ(o.LineEnds, 1);
         }},
        {"line width is the second end", KindLine, 1, PositionBox::WidthP, "300",
         [](const Design &d, const LayoutOutcome &) { EXPECT_EQ(d.LineXY[1].X2, 300); }},
        {"circle width", KindSquare, 0, PositionBox::WidthP, "50",
         [](const Design &d, const LayoutOutcome &o) {
             // BOXes[0] is the fixture's circle, so its height follows the width to 50 and
             // HeightText carries the new height box text.
             EXPECT_EQ(d.BOXes[0].Place, (Rect{500, 50, 50, 50}));
             EXPECT_EQ(o.HeightText, QStringLiteral("50"));
         }},
        {"rectangle width", KindSquare, 1, PositionBox::WidthP, "120",
         [](const Design &d, const LayoutOutcome &o) {
             // A rectangle keeps its 30 height, and HeightText stays unset.
             EXPECT_EQ(d.BOXes[1].Place, (Rect{500, 150, 120, 30}));
             EXPECT_FALSE(o.HeightText) << "the height box keeps the height";
         }},
        {"strip X", KindToolbarStrip, 0, PositionBox::LeftP, "25",
         [](const Design &d, const LayoutOutcome &o) {
             // The toolbar strip's place lives in Form.Strip, and StripMoved reports its move.
             EXPECT_EQ(d.Form.Strip.Left, 25);
             EXPECT_TRUE(o.StripMoved);
         }},
        {"nothing selected", KindNone, 0, PositionBox::LeftP, "25",
         [](const Design &d, const LayoutOutcome &o) {
             EXPECT_EQ(d, LayoutDesign());
             EXPECT_FALSE(o.Changed);
         }},
    };
    // SCOPED_TRACE labels failures with the case name, and each case gets its own design so no
    // case sees another's changes.
    for (const BoxCase &c : cases) {
        SCOPED_TRACE(c.what);
        Design d = LayoutDesign();
        const DesignerState s = Selecting(c.kind, c.index);
        const LayoutOutcome out = ApplyPositionBox(d, s, c.box, QString::fromLatin1(c.text));
        c.check(d, out);
    }
}

TEST(PositionBoxes, OnlyARealChangeMarksTheDesign)
{
    Design d = LayoutDesign();
    const DesignerState s = Selecting(KindPicture, 0);
    // The picture already sits at 300, so typing 300 is no change; 301 is.
    EXPECT_FALSE(ApplyPositionBox(d, s, PositionBox::LeftP, QStringLiteral("300")).Changed);
    EXPECT_TRUE(ApplyPositionBox(d, s, PositionBox::LeftP, QStringLiteral("301")).Changed);
}

TEST(PositionBoxes, AnAreaAlignsAndSizesItsMembers)
{
    Design d = LayoutDesign();
    d.Title.ObjectCount = 7;
    d.Title[7].Place = Rect{420, 80, 30, 15};
    DesignerState s = Selecting(KindArea, 0);
    // The group holds two labels, a field with its FieldShape entry, a combo with its ComboShape
    // entry, a picture, a square with its Boxedit entry and a button.
    s.SelectionGroup = {{GroupArray::Title, 6},      {GroupArray::Title, 7},   {GroupArray::FieldShape, 1},
                        {GroupArray::nameing, 1},    {GroupArray::ComboShape, 3}, {GroupArray::cbedit, 3},
                        {GroupArray::Pixbox, 0},     {GroupArray::BOXes, 1},   {GroupArray::Boxedit, 1},
                        {GroupArray::Command1, 1}};
    // Left 40 aligns the labels, the field and combo frames (field at 43, box at 41) and the
    // button, while the picture and square keep their places.
    ApplyPositionBox(d, s, PositionBox::LeftP, QStringLiteral("40"));
    EXPECT_EQ(d.Title[6].Place.Left, 40);
    EXPECT_EQ(d.Title[7].Place.Left, 40);
    EXPECT_EQ(d.nameing[1].Frame.Place.Left, 40);
    EXPECT_EQ(d.nameing[1].Place.Left, 43);
    EXPECT_EQ(d.cbedit[3].Frame.Place.Left, 40) << "the combo box moves with its frame";
    EXPECT_EQ(d.cbedit[3].Place.Left, 41);
    EXPECT_EQ(d.Command1[1].Place.Left, 40);
    EXPECT_EQ(d.Pixbox[0].Place.Left, 300) << "pictures keep their place";
    EXPECT_EQ(d.BOXes[1].Place.Left, 500);

    ApplyPositionBox(d, s, PositionBox::TopP, QStringLiteral("70"));
    EXPECT_EQ(d.Title[7].Place.Top, 70);
    EXPECT_EQ(d.nameing[1].Place.Top, 73);

    // Width reaches the square and button but not the field frame, still 106; Height 2 is raised
    // to 5 for the button.
    ApplyPositionBox(d, s, PositionBox::WidthP, QStringLiteral("33"));
    EXPECT_EQ(d.BOXes[1].Place.Width, 33) << "the square drawn and its handle";
    EXPECT_EQ(d.Command1[1].Place.Width, 33);
    EXPECT_EQ(d.nameing[1].Frame.Place.Width, 106);
    ApplyPositionBox(d, s, PositionBox::HeightP, QStringLiteral("2"));
    EXPECT_EQ(d.Command1[1].Place.Height, 5);

    // With an empty group nothing is written and no change is reported.
    s.SelectionGroup.clear();
    const Design before = d;
    EXPECT_FALSE(ApplyPositionBox(d, s, PositionBox::LeftP, QStringLiteral("9")).Changed);
    EXPECT_EQ(d, before);
}
