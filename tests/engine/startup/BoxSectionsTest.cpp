// Field, Combo and Memo Boxes on the started window.

#include "tests/engine/startup/StartupFixture.h"

#include "recordstore/AppTables.h"

#include <QComboBox>
#include <QCoreApplication>

using namespace startuptest;
using definition::AppDefinition;

namespace {

// Empty fixture; every test here builds a definition, runs start() from StartupTest on it and
// inspects the resulting window, tables and form state.
class BoxSections : public StartupTest {};

// Builds a 3000 by 300 twip field of type 7, the type the first test shows gets a calendar button;
// frame turns on a style-1 frame around it.
definition::FieldBox DateField(bool frame)
{
    definition::FieldBox f;
    f.FieldType = 7;
    f.Left = 1500;
    f.Top = 600;
    f.Width = 3000;
    f.Height = 300;
    f.FontName = QStringLiteral("Arial");
    f.FontSize = 9;
    f.BackColor = 0xFFFFFF;
    f.Tag = QStringLiteral("When");
    f.FrameOn = frame;
    f.FrameStyle = 1;
    return f;
}

// No Height is set here because a combo's height comes from its font, as
// ComboHeightFollowsItsWholeFont checks; only the frame style varies between callers.
definition::ComboBox ComboWithFrame(int style)
{
    definition::ComboBox c;
    c.Left = 1500;
    c.Top = 1500;
    c.Width = 2250;
    c.FontName = QStringLiteral("Arial");
    c.FontSize = 9;
    c.BackColor = 0xFFFFFF;
    c.Tag = QStringLiteral("Combo");
    c.FrameStyle = style;
    return c;
}

// Page is narrowed to qint16, so callers can pass -1 for the all-pages case used in the memo test.
definition::MemoBox Memo(int page, bool frame, int style)
{
    definition::MemoBox m;
    m.Page = qint16(page);
    m.Left = 1500;
    m.Top = 600;
    m.Width = 3000;
    m.Height = 900;
    m.FontName = QStringLiteral("Arial");
    m.BackColor = 0xFFFFFF;
    m.Tag = QStringLiteral("Memo");
    m.FrameOn = frame;
    m.FrameStyle = style;
    return m;
}

} // namespace

// The calendar button takes the right-hand end of a date field: on the
// box's own right edge, or, with a frame, on the frame's.
TEST_F(BoxSections, DateFieldsGetTheCalendarButtonInsideTheirDesignWidth)
{
    AppDefinition d = samples::MinimalDefinition();
    // Only a calendar switch of exactly 1 adds the buttons; the second start below sets 2 and gets
    // none.
    d.Header.CalendarOn = 1;
    definition::FieldBox whole = DateField(false);
    whole.FieldType = 5;
    d.FieldBoxes = {DateField(false), DateField(true), whole};
    auto e = start(d);
    ASSERT_TRUE(e);
    engine::Form2 &w = e->window();

    // The 255-twip button comes off the box's own width: 3000 - 255 = 2745 for the text box, so
    // the button starts at 1500 + 2745 = 4245 and is 330 tall against the box's 300.
    EXPECT_EQ(engine::TwipsRect(w.Nameing[1]), QRectF(1500, 600, 2745, 300));
    EXPECT_EQ(engine::TwipsRect(w.DownB[1]), QRectF(4245, 600, 255, 330));
    EXPECT_FALSE(w.FieldShape.exists(1));

    // The frame stands 45 twips out on every side (1500 - 45 = 1455, 3000 + 90 = 3090), and the
    // button sits at the frame's right end: 1455 + 3090 - 255 = 4290.
    EXPECT_EQ(engine::TwipsRect(w.FieldShape[2]), QRectF(1455, 555, 3090, 390));
    EXPECT_EQ(engine::TwipsRect(w.DownB[2]), QRectF(4290, 555, 255, 375));
    EXPECT_EQ(w.FieldShape[2]->Fillcolor(), 0xFFFFFFu);

    EXPECT_FALSE(w.DownB.exists(3)) << "a whole-number field has no calendar";

    d.Header.CalendarOn = 2;
    auto noCalendar = start(d, {}, QStringLiteral("NoCalendar.exe"));
    ASSERT_TRUE(noCalendar);
    // A separate start under its own executable name, with the same definition apart from the
    // calendar switch.
    EXPECT_FALSE(noCalendar->window().DownB.exists(1)) << "only a calendar switch of exactly 1 counts";
    EXPECT_EQ(engine::TwipsRect(noCalendar->window().Nameing[1]).width(), 3000);
}

TEST_F(BoxSections, FieldBoxesFillTheirTables)
{
    AppDefinition d = samples::MinimalDefinition();
    d.Header.HelpBarOn = true;
    definition::FieldBox f = DateField(false);
    f.FieldType = 1;
    // FieldNA is true while NoSearch is 0; the table below still marks the field as not searched,
    // so N/A overrides the search flag.
    f.FieldNA = true;
    f.NoSearch = 0;
    f.Page = 4;
    f.MaxLength = 12;
    f.TabOrder = 11;
    f.FieldDayOffset = -3;
    f.FieldScript = QStringLiteral("F2*2");
    f.HelpText = QStringLiteral("Help for the box");
    f.BackColor = 0x00FFFF;
    definition::FieldBox g = DateField(false);
    g.FieldType = 0;
    g.Page = 2;
    g.TabOrder = 12;
    d.FieldBoxes = {f, g};
    auto e = start(d);
    ASSERT_TRUE(e);
    const recordstore::AppTables &t = e->tables();
    const engine::FormState &s = e->formState();
    engine::Form2 &w = e->window();

    EXPECT_EQ(t.FieldCount, 2);
    // A true flag is stored as -1 in the tables, not 1.
    EXPECT_EQ(t.FieldNA[1], -1);
    EXPECT_EQ(s.Fields.NoSearchTable[1], 1) << "an N/A field is never searched";
    EXPECT_EQ(t.FieldType[1], 1);
    EXPECT_EQ(t.FieldScript[1], "F2*2");
    EXPECT_EQ(t.FieldDayOffset[1], -3);
    EXPECT_EQ(t.FieldTabOrder[2], 12);
    EXPECT_EQ(s.Fields.HelpTextTable[1], "Help for the box");
    // Even with the help bar on and help text set, the text stays in the form-state table and the
    // box gets no tooltip.
    EXPECT_TRUE(w.Nameing[1]->toolTip().isEmpty());
    EXPECT_EQ(s.Fields.BackColorTable[1], 0x00FFFFu);
    EXPECT_EQ(w.Nameing[1]->MaxLength(), 12);
    EXPECT_EQ(w.Nameing[1]->Tag, "When");
    // LastPage is the highest page among the fields, here max(4, 2) = 4; the field on page 4
    // starts hidden.
    EXPECT_EQ(s.LastPage, 4);
    EXPECT_TRUE(w.Nameing[1]->isHidden());
}

// Boxes of the same colours share one palette; a box between them in other
// colours, or in another font, keeps its own.
TEST_F(BoxSections, FieldBoxesKeepTheirOwnColoursAndFont)
{
    struct Look {
        qint32 fore, back;
        float size;
        bool bold;
    };
    // Rows 0 and 2 share colours but differ in size and boldness, and row 1 lies between them, so
    // a palette wrongly shared between neighbours would show up.
    const std::vector<Look> looks = {
        {0x000000, 0xFFFFFF, 9, false},
        {0x0000FF, 0x00FFFF, 12, true},
        {0x000000, 0xFFFFFF, 10, true},
        {0x000000, 0x00FF00, 9, false},
    };
    AppDefinition d = samples::MinimalDefinition();
    d.FieldBoxes.clear();
    for (const Look &l : looks) {
        definition::FieldBox f = DateField(false);
        f.FieldType = 0;
        f.ForeColor = l.fore;
        f.BackColor = l.back;
        f.FontSize = l.size;
        f.FontBold = l.bold;
        d.FieldBoxes.push_back(f);
    }
    auto e = start(d);
    ASSERT_TRUE(e);
    engine::Form2 &w = e->window();
    for (size_t i = 0; i < looks.size(); ++i) {
        SCOPED_TRACE(i);
        const engine::TextBoxControl *box = w.Nameing[int(i) + 1];
        const QPalette p = box->palette();
        // Text is checked in the Inactive group and Base in the Active group, so the colour must
        // hold across palette groups, not only in the current one.
        EXPECT_EQ(p.color(QPalette::Inactive, QPalette::Text), platform::ColorFromNumber(looks[i].fore));
        EXPECT_EQ(p.color(QPalette::Active, QPalette::Base), platform::ColorFromNumber(looks[i].back));
        // BackColor() and ForeColor() must return the colour number after its round trip through
        // ColorNumber.
        EXPECT_EQ(box->BackColor(), platform::ColorNumber(looks[i].back));
        EXPECT_EQ(box->ForeColor(), platform::ColorNumber(looks[i].fore));
        EXPECT_EQ(box->font().pointSizeF(), looks[i].size);
        EXPECT_EQ(box->font().bold(), looks[i].bold);
        EXPECT_EQ(box->font().family(), "Arial");
    }
}

// The frame of a combo stands three pixels outside it for border styles
// above 5 and one pixel outside for the others, the horizontal pixel
// serving for every side.
TEST_F(BoxSections, ComboBoxesGetTheirListAndAFrameByItsStyle)
{
    AppDefinition d = samples::MinimalDefinition();
    d.ComboBoxes = {ComboWithFrame(6), ComboWithFrame(1), ComboWithFrame(0)};
    // Items are listed out of alphabetical order; the checks below show the list keeps the given
    // order ("Zeta" at 0, "Mu" at 2).
    d.ComboBoxes[0].Items = {QStringLiteral("Zeta"), QStringLiteral("Alpha"), QStringLiteral("Mu")};
    d.ComboBoxes[0].TextCase = 1;
    d.ComboBoxes[0].MaxLength = 8;
    d.ComboBoxes[0].HelpText = QStringLiteral("Pick one");
    auto e = start(d);
    ASSERT_TRUE(e);
    engine::Form2 &w = e->window();

    controls::ComboBorder *combo = w.Cb[1];
    ASSERT_EQ(combo->ListCount(), 3) << "the template's own entry is gone";
    EXPECT_EQ(combo->List(0), "Zeta");
    EXPECT_EQ(combo->List(2), "Mu");
    EXPECT_EQ(combo->TextCase(), 1);
    EXPECT_EQ(combo->MaxLength(), 8);
    EXPECT_EQ(combo->ToolTipText(), "Pick one");
    EXPECT_EQ(engine::ObjectTag(combo), "Combo");
    // A combo with no items has no entries at all, so the template's entry is removed for every
    // combo.
    EXPECT_EQ(w.Cb[2]->ListCount(), 0);

    const QRectF box = engine::TwipsRect(combo);
    EXPECT_EQ(box.topLeft(), QPointF(1500, 1500));
    EXPECT_EQ(box.width(), 2250);
    // Style 6 puts the frame 45 twips (3 px) out on each side, and style 1 below puts it 15 twips
    // (1 px) out; 2250 twips wide equals the 150 px checked in the next test, so 15 twips make a
    // pixel.
    EXPECT_EQ(engine::TwipsRect(w.ComboShape[1]), box.adjusted(-45, -45, 45, 45));
    EXPECT_EQ(engine::TwipsRect(w.ComboShape[2]), engine::TwipsRect(w.Cb[2]).adjusted(-15, -15, 15, 15));
    EXPECT_FALSE(w.ComboShape[1]->isHidden());
    // The style-0 frame is still created, so ComboShape[3] exists, but it stays hidden while its
    // combo shows.
    EXPECT_TRUE(w.ComboShape[3]->isHidden()) << "a frame of style 0 is never shown";
    EXPECT_FALSE(w.Cb[3]->isHidden());
}

// A combo takes its height from its whole font, so no text is cut off; the
// box inside reaches 2 pixels past the top and left and 5 past the right.
// A name the system cannot give keeps the template's face, laid out alike.
TEST_F(BoxSections, ComboHeightFollowsItsWholeFont)
{
    struct Case {
        const char *family;
        float points;
        bool bold, italic;
        const char *heightFamily; // the family the height is measured in
    };
    const Case cases[] = {
        {"Arial", 8, false, false, "Arial"},
        {"Times New Roman", 14, true, false, "Times New Roman"},
        {"Courier New", 20, false, true, "Courier New"},
        {"No Such Family Here", 16, true, false, "Arial"},
    };
    AppDefinition d = samples::MinimalDefinition();
    for (const Case &c : cases) {
        definition::ComboBox combo = ComboWithFrame(6);
        combo.FontName = QString::fromLatin1(c.family);
        combo.FontSize = c.points;
        combo.FontBold = c.bold;
        combo.FontItalic = c.italic;
        d.ComboBoxes.push_back(combo);
    }
    auto e = start(d);
    ASSERT_TRUE(e);
    engine::Form2 &w = e->window();
    // Heights are read after the window is shown and events are processed, since the combos lay
    // out only when first shown.
    e->show(); // as the user sees it: the combos lay out when first shown
    QCoreApplication::processEvents();
    // Measures the preferred height of a throwaway editable QComboBox in the same font, the
    // reference both height checks use.
    auto fitting = [](const QString &family, float points, bool bold, bool italic) {
        QFont f(family);
        f.setPointSizeF(points);
        f.setBold(bold);
        f.setItalic(italic);
        QComboBox measure;
        measure.setEditable(true);
        measure.setFont(f);
        return measure.sizeHint().height();
    };
    for (int i = 1; i <= int(std::size(cases)); ++i) {
        const Case &c = cases[i - 1];
        const controls::ComboBorder *combo = w.Cb[i];
        const QString family = QString::fromLatin1(c.heightFamily);
        // The outer combo is 4 px shorter than the measured height, and the inner box keeps the
        // full height from y = -2, so it overhangs the combo by 2 px at the top and bottom.
        EXPECT_EQ(combo->height(), fitting(family, c.points, c.bold, c.italic) - 4) << c.family;
        EXPECT_EQ(combo->width(), 150) << c.family;
        const QRect box = combo->ComboBx()->geometry();
        EXPECT_EQ(box.height(), fitting(family, c.points, c.bold, c.italic)) << c.family;
        // The outer width is 2250 / 15 = 150 px; the inner box is 155 px wide and starts at x =
        // -2.
        EXPECT_EQ(box.width(), 155) << c.family;
        EXPECT_EQ(box.topLeft(), QPoint(-2, -2)) << c.family;
        EXPECT_EQ(combo->FontSize(), c.points) << c.family;
        EXPECT_EQ(combo->FontBold(), c.bold) << c.family;
        EXPECT_EQ(engine::TwipsRect(w.ComboShape[i]), engine::TwipsRect(combo).adjusted(-45, -45, 45, 45)) << c.family;
    }
}

// Each box stands over its frame, a date field's calendar button over the
// box, and every object over the objects before it, the template elements
// (label 1, check box 0) included.
TEST_F(BoxSections, ObjectsStackInTheOrderOfTheDefinition)
{
    AppDefinition d = samples::MinimalDefinition();
    // Field 2 has no frame, so there is no FieldShape[2], and field 3 is given type 0, so there is
    // no DownB[3]; the list below skips both.
    d.FieldBoxes = {DateField(true), DateField(false), DateField(true)};
    d.FieldBoxes[2].FieldType = 0;
    d.ComboBoxes = {ComboWithFrame(1), ComboWithFrame(0)};
    d.CheckBoxes.resize(2);
    d.Header.CalendarOn = 1;
    auto e = start(d);
    ASSERT_TRUE(e);
    engine::Form2 &w = e->window();

    // A parent's children() order is its stacking order from the bottom up, so comparing indexes
    // checks which widget lies over which.
    const QObjectList &stack = w.Nameing[1]->parentWidget()->children();
    const std::vector<QWidget *> bottomUp = {
        w.Title[1],       w.FieldShape[1], w.Nameing[1], w.DownB[1], w.Nameing[2], w.DownB[2],
        w.FieldShape[3],  w.Nameing[3],    w.ComboShape[1], w.Cb[1],  w.ComboShape[2], w.Cb[2],
        w.CheckBox[0],    w.CheckBox[1]};
    // Only neighbours are compared, which is enough to fix the whole order from bottom to top.
    for (size_t i = 1; i < bottomUp.size(); ++i)
        EXPECT_LT(stack.indexOf(bottomUp[i - 1]), stack.indexOf(bottomUp[i])) << "object " << i;
}

TEST_F(BoxSections, MemoBoxesUseTheirElementsAndFrameStyles)
{
    AppDefinition d = samples::MinimalDefinition();
    // Memo 1 has no frame, memo 2 is on every page (-1) with a style-6 frame, and memo 3 is on
    // page 7 with a style-3 frame.
    d.MemoBoxes = {Memo(2, false, 0), Memo(-1, true, 6), Memo(7, true, 3)};
    auto e = start(d);
    ASSERT_TRUE(e);
    engine::Form2 &w = e->window();

    EXPECT_TRUE(w.Notes[1]->BothScrollBars()) << "memo 1 is the Document Box with both scroll bars";
    EXPECT_FALSE(w.Notes[2]->BothScrollBars());
    EXPECT_FALSE(w.Notes[3]->BothScrollBars());
    EXPECT_FALSE(w.noteShape.exists(1));
    // Style 6 puts the frame 30 twips (2 px) out on every side: 1500 - 30 = 1470 and 3000 + 60 =
    // 3060.
    EXPECT_EQ(engine::TwipsRect(w.noteShape[2]), QRectF(1470, 570, 3060, 960));
    // Style 3 puts the frame 45 twips out on the left and 15 out on the top, right and bottom:
    // 1455 + 3060 = 4515 and 585 + 930 = 1515.
    EXPECT_EQ(engine::TwipsRect(w.noteShape[3]), QRectF(1455, 585, 3060, 930));
    EXPECT_EQ(e->formState().LastPage, 2) << "pages -1 and 7 do not count";
    EXPECT_FALSE(w.Notes[2]->isHidden()) << "an all-pages memo shows on page 0";
    EXPECT_FALSE(w.noteShape[2]->isHidden());
    // Memo 3 and its frame on page 7 start hidden, although page 7 does not raise LastPage.
    EXPECT_TRUE(w.Notes[3]->isHidden());
    EXPECT_TRUE(w.noteShape[3]->isHidden());
}
