// The clip's text byte for byte: the escapes and every kind's record.

#include "ClipFixtures.h"

#include <gtest/gtest.h>

using namespace designer;
using namespace designer::clipboard;

TEST(ClipEscapes, CommaAndLineBreakTravelWithoutEscapesOfTheirOwn)
{
    // A comma travels as /~/ and a CR LF pair as &_&. Nothing escapes the escapes, so text that
    // already holds them comes back changed.
    struct Case {
        const char *plain, *escaped, *back;
    } cases[] = {
        {"a,b", "a/~/b", "a,b"},
        {"one\r\ntwo", "one&_&two", "one\r\ntwo"},
        // A lone CR or LF is no line break of the clip and travels as it is.
        {"x\ny\rz", "x\ny\rz", "x\ny\rz"},
        // No escape for the escapes: they come back as what they stand for.
        {"/~/ &_&", "/~/ &_&", ", \r\n"},
        {"", "", ""},
    };
    for (const Case &c : cases) {
        const QString plain = QString::fromLatin1(c.plain);
        EXPECT_EQ(EscapeClipText(plain), QString::fromLatin1(c.escaped)) << c.plain;
        // Escape followed by unescape returns the plain text, except where the text already held
        // an escape.
        EXPECT_EQ(UnescapeClipText(EscapeClipText(plain)), QString::fromLatin1(c.back)) << c.plain;
    }
}

TEST(ClipRecords, EveryKindWritesItsFieldsInOrder)
{
    const Design d = cliptest::SampleDesign();
    struct Case {
        int kind, index;
        const char *line;
    } cases[] = {
        {KindField, 1,
         "Field,37,57,150,26,255,1,16777215,40,60,144,20,1,0,16777215,0,Arial,9,True,False,False,Net/~/ gross,0,12,"
         "1,0,1,08:30:00,-3,5,1,F1*2,True"},
        {KindMemo, 2,
         "Notes,18,28,100,80,0,1,16777215,20,30,96,76,0,1,12632256,-2147483640,Arial,8.25,False,True,False,Tip,1,"
         "400,1,0,1"},
        {KindCombo, 1, "Combo,120,48,152,19,16777215,0,Arial,9,False,False,False,0,60,1,0,,1,0,0,2,,Red,Green,"},
        {KindCheck, 0, "Checkbox,40,200,1,1,CheckField3,,1,0,0"},
        {KindLabel, 6, "Title,Total/~/ net,1,12.5,30,2,Times New Roman,True,False,True,11,mailto:a@b.c,Help,255"},
        {KindLine, 1, "Line,40,60,300,60,0,1"},
        {KindSquare, 0, "Square,10,20,30,40,16777215,0,1,255,3,0,2"},
        {KindPicture, 0, "Picture,/pictures/a/~/b.png,5,6,70,80,1,True,http://x,Tip,1"},
        {KindButton, 1, "Button,100,40,94,34,Arial,9,True,False,False,65535,0,Next,>,,,4"},
        {KindScript, 1, "Script,100,50,51,35,<b>a/~/b</b>&_&x"},
    };
    // Each kind's fields appear in the order its record writes them, with the record ending in CR
    // LF; a field box's 8.5 / 24 default appears as 08:30:00.
    for (const Case &c : cases)
        EXPECT_EQ(ObjectRecord(d, c.kind, c.index), QString::fromLatin1(c.line) + QStringLiteral("\r\n")) << c.kind;
    // A kind with no record and an index beyond the field box table both give an empty string.
    EXPECT_EQ(ObjectRecord(d, KindToolbarStrip, 0), QString());
    EXPECT_EQ(ObjectRecord(d, KindField, 2001), QString());
}

TEST(ClipRecords, AFieldBoxTimeValueIsWrittenInOneFixedForm)
{
    Design d = cliptest::SampleDesign();
    struct Case {
        double serial;
        const char *text;
    } cases[] = {
        {0, "00:00:00"},
        {8.5 / 24, "08:30:00"},
        {46369, "2026-12-13"},
        {46369.75, "2026-12-13T18:00:00"},
    };
    // Column 27 holds the time value: a fraction alone gives a time, a whole number gives a date,
    // and 46369.75 gives the date with 0.75 × 24 = 18 hours.
    for (const Case &c : cases) {
        d.nameing[1].FieldDefault = c.serial;
        EXPECT_EQ(ObjectRecord(d, KindField, 1).split(QLatin1Char(','))[27], QString::fromLatin1(c.text));
    }
}

TEST(ClipRecords, AFontNameWithACommaCannotShiftTheFieldsAfterIt)
{
    Design d = cliptest::SampleDesign();
    d.Command1[1].Font.Name = QStringLiteral("Odd, Font");
    const QString line = ObjectRecord(d, KindButton, 1);
    // The escaped comma keeps the button record at its 17 fields, and the paste reads back the
    // name and the icon 4 after it.
    EXPECT_EQ(line.split(QLatin1Char(',')).size(), 17);
    DesignerState state;
    ClipScroll scroll;
    ClipCanvas canvas;
    PasteObjects(d, state, scroll, canvas, cliptest::Clip(line));
    EXPECT_EQ(d.Command1[2].Font.Name, QStringLiteral("Odd, Font"));
    EXPECT_EQ(d.Command1[2].ButtonIcon, 4);
}
