// The shown record's pages printed on a recording surface, as the record
// page shows them.

#include "engine/recordpage/Form2.h"
#include "engine/reports/RecordPrinting.h"
#include "recordstore/AppTables.h"
#include "recordstore/PageState.h"
#include "tests/engine/reports/PrintFixture.h"

#include <QFontMetricsF>

using reports::PrintState;

namespace reportstest {

namespace {

// The print helper fills the page range and the single-page flag in state and calls PrintRecord on
// the engine's window. State lives for the whole test, so values PrintRecord leaves in it, such as
// PrinterTopOffset, can be read afterwards.
class RecordPrinting : public SampleOutput {
protected:
    // Prints pages from to to of the shown record.
    void print(engine::Engine &e, int from, int to, int single = 0)
    {
        state.PrintPageFrom = from;
        state.PrintPageTo = to;
        state.SinglePagePrint = single;
        reports::PrintRecord(e.window(), printer, state);
    }
    // Collects the text calls whose text matches exactly, so a test can check where a value was
    // placed and in which font.
    QList<platform::RecordingSurface::Call> textsOf(const QString &text) const
    {
        QList<platform::RecordingSurface::Call> found;
        for (const auto &c : printer.calls)
            if (c.what == QLatin1String("text") && c.text == text)
                found.append(c);
        return found;
    }
    PrintState state;
};

} // namespace

TEST_F(RecordPrinting, ZeroValuesPrintBlankUnlessTheApplicationShowsThem)
{
    auto e = open();
    ASSERT_TRUE(e);
    struct Case {
        const char *text;
        int showZero;
        char separator;
        bool printed;
    };
    // With ShowZeroValues 0, a zero written as "0", or with two decimals after the current
    // separator, prints blank. "0.0" has one decimal and still prints. "0.00" prints when the
    // separator is ',', since its '.' is not then the separator. With ShowZeroValues 1 every case
    // prints.
    const Case cases[] = {{"0", 0, '.', false}, {"0.00", 0, '.', false}, {"0.0", 0, '.', true},
                          {"0", 1, '.', true},  {"0.00", 1, '.', true},  {"0,00", 0, ',', false},
                          {"0.00", 0, ',', true}};
    for (const Case &c : cases) {
        printer.calls.clear();
        e->tables().ShowZeroValues = c.showZero;
        e->tables().DecimalSeparator = QChar::fromLatin1(c.separator);
        e->window().Nameing.at(Amount)->setText(QString::fromLatin1(c.text));
        e->window().Nameing.at(Twice)->setText(QStringLiteral("x"));
        // Arguments 0, 0, 1 print page 0 alone as a single-page print.
        print(*e, 0, 0, 1);
        EXPECT_EQ(printer.texts().contains(QString::fromLatin1(c.text)), c.printed) << c.text << " " << c.showZero;
    }
}

TEST_F(RecordPrinting, FieldTextIsCutAfterTheCharacterThatCrossesTheWidthLessAW)
{
    auto e = open();
    ASSERT_TRUE(e);
    engine::TextBoxControl *name = e->window().Nameing.at(Name);
    // Fifteen narrow letters followed by wide ones put the cut inside the run of W's.
    name->setText(QString(15, u'i') + QString(25, u'W'));
    const QString text = name->text();
    print(*e, 0, 0, 1);
    QString printed;
    for (const QString &t : printer.texts())
        if (t.startsWith(u'i'))
            printed = t;
    ASSERT_FALSE(printed.isEmpty());
    ASSERT_LT(printed.size(), text.size());
    EXPECT_TRUE(text.startsWith(printed));
    const QFontMetricsF shown(name->font());
    // The limit is 3400 twips less the width of one "W", with screen pixels times 15 giving twips.
    // The printed text's width must cross the limit and the same text one character shorter must
    // not, so the cut falls just after the crossing character.
    const double limit = 3400 - shown.horizontalAdvance(QStringLiteral("W")) * 15;
    EXPECT_GT(shown.horizontalAdvance(printed) * 15, limit);
    EXPECT_LE(shown.horizontalAdvance(printed.chopped(1)) * 15, limit);
    // Printed half a point smaller than shown.
    EXPECT_DOUBLE_EQ(textsOf(printed).value(0).font.size, name->font().pointSizeF() - 0.5);
}

TEST_F(RecordPrinting, FieldsAlignAndCombosStartThreePixelsIn)
{
    auto e = open();
    ASSERT_TRUE(e);
    e->window().Nameing.at(Amount)->setText(QStringLiteral("12.50"));
    e->window().Cb.at(1)->setText(QStringLiteral("France"));
    print(*e, 0, 0, 1);
    const qint32 off = state.PrinterTopOffset;
    // The top offset is half the gap between sheet height and printable height. Every printed y
    // below is shifted up by it.
    EXPECT_EQ(off, qint32((printer.SheetHeight() - printer.ScaleHeight()) / 2));

    const auto amount = textsOf(QStringLiteral("12.50"));
    ASSERT_EQ(amount.size(), 1);
    // The Amount text is right-aligned, so its right edge sits at left 1900 plus width 1800. Its
    // top is 30 twips below the field top of 2850.
    EXPECT_NEAR(amount[0].box.right(), 1900 + 1800, 1e-6); // right-aligned in the printer font
    EXPECT_EQ(amount[0].box.top(), 2850 + 30 - off);

    const auto country = textsOf(QStringLiteral("France"));
    ASSERT_EQ(country.size(), 1);
    // Combo text starts 45 twips (3 pixels × 15) in from both the left and the top of the combo at
    // 7000, 1050.
    EXPECT_EQ(country[0].box.topLeft(), QPointF(7000 + 45, 1050 + 45 - off));
}

TEST_F(RecordPrinting, ALineStartingBelowThePageIsLeftOut)
{
    auto e = open();
    ASSERT_TRUE(e);
    engine::Form2 &w = e->window();
    int rule = -1;
    // Finds the last line that exists and belongs to page 0. The page is expected to print exactly
    // that one line.
    for (int i = 0; i <= e->formState().LineCount; ++i)
        if (w.LineXY.at(i) && e->formState().LinePage[size_t(i)] == 0)
            rule = i;
    ASSERT_GE(rule, 0);
    print(*e, 0, 0, 1);
    int lines = 0;
    for (const auto &c : printer.calls)
        lines += c.what == QLatin1String("line");
    EXPECT_EQ(lines, 1);

    printer.calls.clear();
    const double off = state.PrinterTopOffset;
    // After subtracting the offset the start point lies at ScaleHeight, just below the page, while
    // the other end lies inside it. The whole line is still left out, so the start point alone
    // decides.
    w.LineXY.at(rule)->setPoints(100, printer.ScaleHeight() + off, 900, 100 + off); // ends inside the page
    print(*e, 0, 0, 1);
    for (const auto &c : printer.calls)
        EXPECT_NE(c.what, "line");
}

TEST_F(RecordPrinting, TheShownPagesFlowItemsGoOnEverySheet)
{
    auto e = open();
    ASSERT_TRUE(e);
    engine::Form2 &w = e->window();
    recordstore::PageState &P = e->pageState();
    engine::LabelControl *label = w.VFieldsLabs.Load(1);
    ASSERT_TRUE(label);
    label->setCaption(QStringLiteral("flow note"));
    engine::SetTwipsRect(label, QRectF(500, 600, 2000, 300));
    P.FlowLabelCount = 1;
    // Flow label 1 belongs to page 2, the shown page. Printing pages 0..3 gives four sheets, and
    // the note must appear once on each one.
    P.FlowLabelPage = {0, 2};
    P.PageShown = 2;
    state.PageBeingDrawn = 7;
    print(*e, 0, 3);
    EXPECT_EQ(printer.pages, 4);
    for (int sheet = 1; sheet <= 4; ++sheet) {
        int notes = 0;
        for (const auto &c : printer.on(sheet))
            notes += c.text == QLatin1String("flow note");
        EXPECT_EQ(notes, 1) << "sheet " << sheet;
    }
    // PrintRecord may change PageBeingDrawn while printing, but it leaves it at its earlier value
    // of 7 afterwards.
    EXPECT_EQ(state.PageBeingDrawn, 7);
    EXPECT_TRUE(printer.EndDoc());
    EXPECT_EQ(printer.pages, 4); // no blank sheet after the last new page
}

TEST_F(RecordPrinting, OnePagePrintsOfTheFirstTwoPagesStillEndTheirSheet)
{
    auto e = open();
    ASSERT_TRUE(e);
    // A single-page print of page 0 or 1 ends its own sheet, so the later Print lands on sheet 2,
    // and SinglePagePrint is cleared to 0. Page 2 leaves the sheet open and the flag at 1.
    for (int page : {0, 1, 2}) {
        platform::RecordingSurface fresh;
        PrintState s;
        s.PrintPageFrom = s.PrintPageTo = page;
        s.SinglePagePrint = 1;
        reports::PrintRecord(e->window(), fresh, s);
        fresh.Print(QStringLiteral("after"));
        EXPECT_EQ(fresh.pages, page < 2 ? 2 : 1) << page;
        EXPECT_EQ(s.SinglePagePrint, page < 2 ? 0 : 1) << page;
    }
}

TEST_F(RecordPrinting, AnEmptyPageRangePrintsNothing)
{
    auto e = open();
    ASSERT_TRUE(e);
    // A range whose start is after its end (2 to 1) draws nothing and opens no document.
    print(*e, 2, 1);
    EXPECT_TRUE(printer.calls.isEmpty());
    EXPECT_FALSE(printer.DocumentOpen());
}

TEST_F(RecordPrinting, APictureThatCannotBeDrawnLeavesTheRestOfThePage)
{
    auto e = open();
    ASSERT_TRUE(e);
    engine::Form2 &w = e->window();
    // Every picture is set to a null image. The page still prints its text on one sheet, and no
    // null picture is drawn.
    for (int i = 0; i <= e->tables().PictureCount; ++i)
        if (engine::ImageControl *picture = w.Pixbox.at(i))
            picture->setPicture(QImage());
    w.Nameing.at(Name)->setText(QStringLiteral("Still here"));
    print(*e, 0, 0, 1);
    EXPECT_TRUE(printer.texts().contains(QStringLiteral("Still here")));
    EXPECT_EQ(printer.pages, 1);
    for (const auto &c : printer.calls)
        EXPECT_FALSE(c.what == QLatin1String("picture") && c.picture.isNull());
}

} // namespace reportstest
