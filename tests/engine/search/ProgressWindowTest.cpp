#include "engine/search/ProgressWindow.h"
#include "engine/search/SearchState.h"
#include "platform/Units.h"
#include "tests/support/TestSupport.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using engine::Form4;
using engine::ProgressWindow;

class ProgressTest : public ::testing::Test {
protected:
    ProgressTest() { owner.resize(400, 300); }
    search::SearchState state;
    QWidget owner;
    ProgressWindow progress{state};
    void SetUp() override { progress.setOwner(&owner); }
};

// Indexing 1000 records takes 2000 steps and updates every 600: the user
// reads 30%, 60% and 90%, never 100%, and the bar grows by the scale.
TEST_F(ProgressTest, UpdatesEverySixHundredOfTwoThousandSteps)
{
    const double scale = progress.Begin(QStringLiteral("Indexing City"), 2000);
    EXPECT_DOUBLE_EQ(scale, 3015.0 / 2000);
    Form4 *f = progress.loaded();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Indexing City"));
    EXPECT_EQ(f->parentWidget(), &owner) << "owned by the main window";
    EXPECT_EQ(f->barWidth(), 0);

    QStringList shown;
    for (int k = 1; k <= 2000; ++k)
        if (k % 600 == 0) {
            ASSERT_TRUE(progress.Step(k, scale, engine::PercentFourDecimals(k, 2000)));
            shown << f->Label1[0]->text();
            EXPECT_EQ(f->Label1[1]->text(), f->Label1[0]->text()) << "the percentage over the bar follows";
        }
    EXPECT_EQ(shown, (QStringList{"30%", "60%", "90%"}));
    EXPECT_NEAR(f->barWidth(), 1800 * scale, 0.01);
    EXPECT_EQ(f->Shape2->width(), platform::Px(1800 * scale));
    progress.End(true);
    EXPECT_EQ(progress.loaded(), nullptr);
}

// Cancel only sets StopFlag and unloads the window: the operation ends at
// its next step, which loads the window again, hidden.
TEST_F(ProgressTest, CancelStopsAtTheNextStep)
{
    const double scale = progress.Begin(QStringLiteral("Sorting"), 100);
    progress.loaded()->Command1->click();
    EXPECT_EQ(state.StopFlag, 1);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(progress.isVisible());
    EXPECT_FALSE(progress.Step(50, scale, QStringLiteral("50")));
    ASSERT_NE(progress.loaded(), nullptr);
    EXPECT_FALSE(progress.loaded()->isVisible()) << "touched after Cancel: loaded again, hidden";

    progress.Begin(QStringLiteral("again"), 100);
    EXPECT_EQ(state.StopFlag, 0) << "every user clears the flag when it starts";
}

// A window only hidden keeps its last percentage until the next user's
// first update; the bar starts empty again.
TEST_F(ProgressTest, HiddenWindowKeepsItsPercentage)
{
    double scale = progress.Begin(QStringLiteral("Export"), 10);
    progress.Step(7, scale, engine::PercentWhole(7, 10));
    progress.End();
    ASSERT_NE(progress.loaded(), nullptr);
    EXPECT_FALSE(progress.loaded()->isVisible());
    scale = progress.Begin(QStringLiteral("Replace"), 10);
    EXPECT_EQ(progress.loaded()->percent(), QStringLiteral("70%"));
    EXPECT_EQ(progress.loaded()->barWidth(), 0);
}

// The main window's activation brings a visible progress window back in
// front, and leaves a hidden one hidden.
TEST_F(ProgressTest, MainWindowActivationShowsItAgain)
{
    progress.MainWindowActivated();
    EXPECT_EQ(progress.loaded(), nullptr) << "no window is loaded by an activation";
    progress.Begin(QStringLiteral("Export"), 10);
    progress.loaded()->hide(); // as a window system may do behind the owner
    progress.MainWindowActivated();
    EXPECT_FALSE(progress.isVisible());
    progress.loaded()->show();
    progress.MainWindowActivated();
    EXPECT_TRUE(progress.isVisible());
}

TEST(ProgressPercent, Forms)
{
    testsupport::LocaleScope german(testsupport::German());
    EXPECT_EQ(engine::PercentFourDecimals(600, 1050), QStringLiteral("57,1429"));
    EXPECT_EQ(engine::PercentFourDecimals(600, 1500), QStringLiteral("40"));
    EXPECT_EQ(engine::PercentWhole(2, 3), QStringLiteral("66"));
    EXPECT_EQ(engine::PercentWhole(1, 0), QStringLiteral("0"));
}

} // namespace
