/*
 * Tests the paper menu. PaperPixels and PaperCaption give each listed size in pixels and its menu
 * text, and ChoosePaper applies a chosen entry to the page, storing orientation and index in
 * Settings and asking for a custom size through a callback. The Page helper bundles a fixture
 * design, a state and a scripted answer, and records each width and height text the callback was
 * offered.
 */
#include "LayoutFixtures.h"

#include "designer/propertybar/LayoutUnits.h"
#include "designer/propertybar/PaperSizes.h"
#include "platform/Rounding.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

using namespace designer;

namespace {

// Choose returns the page after the call as whole pixels so it can be compared with PaperPixels
// pairs.
struct Page {
    Design d = layouttest::LayoutDesign();
    DesignerState s;
    QStringList asked;
    std::pair<QString, QString> answer;

    std::pair<int, int> Choose(int index)
    {
        // The callback appends the offered width and height texts to asked and returns whatever
        // answer the test set.
        ChoosePaper(d, s, index, [this](const QString &w, const QString &h) {
            asked << w << h;
            return answer;
        });
        return {int(d.PageWidth), int(d.PageHeight)};
    }
};

std::pair<int, int> Mm(double w, double h)
{
    // Millimetres are turned into pixels and rounded half to even; 210 mm is 210 * 96 / 25.4 ≈
    // 793.7, so 794.
    return {int(platform::RoundHalfEven(UnitsToPixels(w, UnitMillimetres))),
            int(platform::RoundHalfEven(UnitsToPixels(h, UnitMillimetres)))};
}

} // namespace

TEST(PaperSizes, EighteenSizesAtTheScreensResolution)
{
    // Letter is 8.5 x 11 in at 96 pixels per inch, 816 x 1056; indices 0 to 17 have sizes, while
    // 18 and -1 give none.
    EXPECT_EQ(PaperPixels(0), std::make_pair(816, 1056));
    EXPECT_EQ(PaperPixels(2), std::make_pair(1632, 1056)) << "Ledger is wide as listed";
    EXPECT_EQ(PaperPixels(8), std::make_pair(1428, 1056));
    EXPECT_EQ(PaperPixels(12), Mm(210, 297));
    EXPECT_EQ(PaperPixels(17), Mm(215, 275));
    EXPECT_FALSE(PaperPixels(18));
    EXPECT_FALSE(PaperPixels(-1));
    EXPECT_EQ(PaperCaption(0), QStringLiteral("Letter, 8\u00BD x 11 in."));
    EXPECT_EQ(PaperCaption(4), QStringLiteral("Statement, 5\u00BD x 8\u00BD in. "));
    EXPECT_EQ(PaperCaption(21), QStringLiteral("-"));
    EXPECT_EQ(PaperCaption(22), QStringLiteral("Custom..."));
}

TEST(PaperSizes, OrientationFollowsThroughLaterSizes)
{
    Page p;
    EXPECT_EQ(p.Choose(12), Mm(210, 297));
    EXPECT_EQ(p.d.Settings.PaperSizeIndex, 12);
    EXPECT_FALSE(p.d.Settings.Landscape);
    EXPECT_TRUE(p.s.DesignModified);

    // Landscape swaps the current size and keeps PaperSizeIndex; choosing it again changes
    // nothing, and later sizes take the stored orientation.
    EXPECT_EQ(p.Choose(LandscapeEntry), Mm(297, 210));
    EXPECT_TRUE(p.d.Settings.Landscape);
    EXPECT_EQ(p.d.Settings.PaperSizeIndex, 12);
    EXPECT_EQ(p.Choose(LandscapeEntry), Mm(297, 210)) << "Landscape again leaves the page";

    EXPECT_EQ(p.Choose(0), std::make_pair(1056, 816)) << "Letter, still landscape";
    EXPECT_EQ(p.Choose(PortraitEntry), std::make_pair(816, 1056));
    EXPECT_FALSE(p.d.Settings.Landscape);
    EXPECT_EQ(p.d.Settings.PaperSizeIndex, 0);
    EXPECT_EQ(p.Choose(2), std::make_pair(1632, 1056));
    p.Choose(LandscapeEntry);
    // Ledger is listed wide, so in landscape it becomes tall.
    EXPECT_EQ(p.Choose(2), std::make_pair(1056, 1632));
    // No listed size or orientation entry calls the custom callback.
    EXPECT_TRUE(p.asked.isEmpty());
}

TEST(PaperSizes, CustomAsksInTheUnitAndIsNeverExchanged)
{
    Page p;
    p.s.ScaleUnit = UnitCentimetres;
    p.d.Settings.Landscape = true;
    p.answer = {QStringLiteral("30"), QStringLiteral("20")};
    // The 800 x 600 page is offered in centimetres (800 / 96 * 2.54 = 21.16667), and 30 x 20 cm
    // comes back as 1134 x 756 unswapped despite Landscape.
    EXPECT_EQ(p.Choose(CustomPaperEntry), std::make_pair(1134, 756));
    EXPECT_EQ(p.asked, (QStringList{QStringLiteral("21.16667"), QStringLiteral("15.875")}));
    EXPECT_EQ(p.d.Settings.PaperSizeIndex, CustomPaperEntry);
    EXPECT_TRUE(p.d.Settings.Landscape);

    // Portrait after a custom size asks again, filled with the page.
    p.asked.clear();
    p.answer = {QStringLiteral("10"), QStringLiteral("12")};
    // Portrait from a custom size asks again, offering the 30 cm width; 10 x 12 cm gives 377.95
    // and 453.54, rounded to 378 x 454.
    EXPECT_EQ(p.Choose(PortraitEntry), std::make_pair(378, 454));
    EXPECT_TRUE(p.asked.value(0).startsWith(QStringLiteral("30.00"))) << p.asked.value(0).toStdString();
}

TEST(PaperSizes, ACustomSizeThePageCannotTakeKeepsThePage)
{
    // Each pair is zero, unreadable, empty, negative, too large or too small, and every one leaves
    // the page at 800 x 600.
    const std::pair<const char *, const char *> bad[] = {
        {"0", "500"}, {"abc", "500"}, {"500", ""}, {"-20", "500"}, {"40000", "500"}, {"500", "0.2"}};
    for (const auto &[w, h] : bad) {
        Page p;
        p.answer = {QString::fromLatin1(w), QString::fromLatin1(h)};
        EXPECT_EQ(p.Choose(CustomPaperEntry), std::make_pair(800, 600)) << w << " x " << h;
    }
}

TEST(PaperSizes, CustomReadsTheLocalesDecimals)
{
    testsupport::LocaleScope german(testsupport::German());
    Page p;
    p.s.ScaleUnit = UnitInches;
    p.answer = {QStringLiteral("8,5"), QStringLiteral("11")};
    // In a German locale 8,5 reads as 8.5 inches, 816 pixels, and the offered width 800 / 96 is
    // written with a comma.
    EXPECT_EQ(p.Choose(CustomPaperEntry), std::make_pair(816, 1056));
    EXPECT_EQ(p.asked.value(0), QStringLiteral("8,333333"));
}
