/*
 * Checks OptionBox, which shows a check box or a row of option circles according to its appearance
 * and raises MouseDown, MouseUp and Click with X in twips. EventLog records each event together
 * with the box's Value at that moment. The record shows whether the value changed before or after
 * each event. The tests drive setValue, the appearance and simulated clicks, then compare the
 * drawn Image, Picture, mask and dot position.
 */
#include "controls/OptionBox.h"

#include "ControlTestHelpers.h"

#include <QAbstractButton>

#include <gtest/gtest.h>

using namespace controls;
using namespace controltest;

namespace {

const QRgb Magenta = Rgb(255, 0, 255);

// The events an option box raises, with the Value seen at each.
struct EventLog {
    explicit EventLog(OptionBox &box)
    {
        // Both mouse events share one logger, which records the event name, the button number and
        // Value and keeps the X it was given.
        auto mouse = [&](const char *name) {
            return [this, &box, name](qint16 &button, qint16 &, float &x, float &) {
                events.push_back(QStringLiteral("%1 %2 %3").arg(name).arg(button).arg(box.Value()));
                lastX = x;
            };
        };
        QObject::connect(&box, &OptionBox::MouseDown, mouse("down"));
        QObject::connect(&box, &OptionBox::MouseUp, mouse("up"));
        QObject::connect(&box, &OptionBox::Click, [this, &box] { events.push_back(QStringLiteral("click %1").arg(box.Value())); });
    }
    // Returns the events so far and leaves the log empty for the next step.
    QStringList take() { return std::exchange(events, {}); }

    QStringList events;
    float lastX = -1;
};

// The middle of option k (from 1), in pixels.
QPoint optionCentre(int k)
{
    // Options are 16 pixels apart with each centre 7 pixels in, at row 10: option 2 is at (23,
    // 10).
    return QPoint((k - 1) * 16 + 7, 10);
}

} // namespace

TEST(OptionBox, AppearanceChoosesCheckBoxOrOptionRow)
{
    // From appearance 2 up, the row holds appearance − 1 options: 100 gives 99 × 16 = 1584 pixels,
    // or 99 × 240 = 23,760 twips, and 315 twips high is 21 pixels at 15 twips a pixel.
    struct Case {
        int appearance;
        bool checkShown;
        QSize size; // pixels at 96 dpi: 240 twips an option, 315 high
    } cases[] = {
        {0, true, {14, 14}},
        {1, true, {14, 14}},
        {2, false, {16, 21}},
        {4, false, {48, 21}},
        {100, false, {99 * 16, 21}}, // 23,760 twips
    };
    for (const Case &c : cases) {
        OptionBox box;
        box.setValue(3);
        // Setting the appearance resets the value written before it to 0.
        box.setAppearance(quint8(c.appearance));
        EXPECT_EQ(box.Value(), 0) << c.appearance;
        EXPECT_EQ(box.Check1()->isVisibleTo(&box), c.checkShown) << c.appearance;
        EXPECT_EQ(box.size(), c.size) << c.appearance;
    }
}

TEST(OptionBox, OptionCirclesAreSunkenOnMagenta)
{
    OptionBox box;
    box.setAppearance(4);
    const QImage &row = box.Image();
    for (int k = 0; k < 3; ++k) {
        const int left = k * 16 + 1; // circle columns 1 to 12, rows 4 to 15 of each option
        // The alpha byte is forced to opaque, so only the colour is compared.
        EXPECT_EQ(row.pixel(left + 6, 10) | 0xFF000000u, Rgb(255, 255, 255)) << "white inside";
        EXPECT_EQ(row.pixel(left + 4, 4), Rgb(160, 160, 160)) << "outer rim, upper left";
        EXPECT_EQ(row.pixel(left + 5, 5), Rgb(105, 105, 105)) << "inner rim, upper left";
        EXPECT_EQ(row.pixel(left + 6, 14), Rgb(227, 227, 227)) << "inner rim, lower right";
        EXPECT_EQ(row.pixel(left + 7, 15), Rgb(255, 255, 255)) << "outer rim, lower right";
        EXPECT_EQ(row.pixel(left, 4), Magenta) << "outside the circle";
        EXPECT_EQ(row.pixel(k * 16 + 15, 10), Magenta) << "between options";
        EXPECT_TRUE(box.mask().contains(QPoint(left + 6, 10)));
        EXPECT_FALSE(box.mask().contains(QPoint(left, 4))) << "the host shows through";
    }
    EXPECT_EQ(box.BackGroundColor(), platform::RGB(255, 0, 255));
}

TEST(OptionBox, WrittenValuesPlaceTheDot)
{
    OptionBox box;
    box.setAppearance(4);
    // DotLeft in twips is 80 + 240 × (value − 1): 2 gives 320 and 7 gives 1520. A 0 hides the dot.
    struct Case {
        int value;
        bool shown;
        int left; // twips
    } cases[] = {{2, true, 320}, {0, false, 0}, {150, true, 80}, {1, true, 80}, {7, true, 1520}};
    for (const Case &c : cases) {
        box.setValue(quint8(c.value));
        EXPECT_EQ(box.Value(), c.value);
        EXPECT_EQ(box.DotShown(), c.shown) << c.value;
        if (c.shown) {
            EXPECT_EQ(box.DotLeft(), c.left) << c.value;
        }
    }
}

TEST(OptionBox, CheckBoxClickTakesTheStateOnRelease)
{
    QWidget host;
    OptionBox box(&host);
    box.setAppearance(1);
    host.show();
    EventLog log(box);

    // Writing 5 to an unchecked box checks it and raises Click; writing 1 to a checked box changes
    // no state, so no Click, though Value becomes 1.
    box.setValue(5);
    EXPECT_EQ(log.take(), QStringList{"click 5"}) << "a written value that changes the state is a click";
    box.setValue(1);
    EXPECT_TRUE(log.take().isEmpty()) << "still checked: no click";
    EXPECT_EQ(box.Value(), 1);

    box.setValue(5);
    // MouseDown sees the old value and Click fires with it; the toggle to 0 is done by the time of
    // MouseUp.
    Click(box.Check1(), QPoint(5, 5));
    // The click comes before the value is taken; the release sees it.
    EXPECT_EQ(log.take(), (QStringList{"down 1 5", "click 5", "up 1 0"}));
    EXPECT_EQ(log.lastX, 75.0f) << "five pixels are 75 twips";
    Click(box.Check1(), QPoint(5, 5), Qt::RightButton);
    EXPECT_EQ(log.take(), (QStringList{"down 2 0", "up 2 0"})) << "only the left button toggles";

    box.setEnabled(false);
    EXPECT_FALSE(box.Enabled());
    // When the box is disabled, only MouseDown arrives and the value stays 0.
    Click(&box, QPoint(5, 5)); // the mouse reaches the surface through a disabled check box
    EXPECT_EQ(log.take(), QStringList{"down 1 0"}) << "disabled: no release, no change";
}

TEST(OptionBox, OptionClicksChooseMoveAndClear)
{
    QWidget host;
    OptionBox box(&host);
    box.setAppearance(4);
    host.show();
    EventLog log(box);

    Click(&box, optionCentre(2));
    // In the option row, MouseUp already sees the new value 2 and Click follows it.
    EXPECT_EQ(log.take(), (QStringList{"down 1 0", "up 1 2", "click 2"}));
    EXPECT_EQ(log.lastX, 23 * 15.0f) << "X in twips";
    EXPECT_EQ(box.DotLeft(), 320);

    Click(&box, optionCentre(3));
    EXPECT_EQ(box.Value(), 3);
    // Option 3's dot is at 80 + 2 × 240 = 560 twips.
    EXPECT_EQ(box.DotLeft(), 560);
    Click(&box, optionCentre(3));
    EXPECT_EQ(box.Value(), 0) << "clicking the chosen option clears it";
    EXPECT_FALSE(box.DotShown());
    log.take();

    // A release beyond the row leaves the choice.
    box.setValue(1);
    Press(&box, optionCentre(3));
    // x = 200 is past the 48-pixel row, so the release chooses nothing and Value stays 1.
    Release(&box, QPoint(200, 10));
    EXPECT_EQ(box.Value(), 1);

    box.setEnabled(false);
    log.take();
    Click(&box, optionCentre(2));
    EXPECT_EQ(log.take(), QStringList{"down 1 1"}) << "disabled: no release, no click, no change";
    EXPECT_EQ(box.Value(), 1);
}

TEST(OptionBox, PictureFillsTheChosenOption)
{
    OptionBox box;
    box.setAppearance(3);
    // Appearance 3 gives two options; with no choice, Picture adds nothing to Image.
    EXPECT_EQ(box.Picture(), box.Image()) << "no choice: the circles only";

    box.setValue(2);
    const QImage picture = box.Picture();
    // A filled circle of radius 25 twips round (dot left + 20, dot top + 20).
    EXPECT_EQ(picture.pixel(22, 9) | 0xFF000000u, Rgb(0, 0, 0));
    EXPECT_EQ(picture.pixel(4 + 1 + 2, 9) | 0xFF000000u, Rgb(255, 255, 255)) << "option 1 stays empty";
    EXPECT_EQ(box.Image().pixel(22, 9) | 0xFF000000u, Rgb(255, 255, 255)) << "the row itself is unchanged";
}

TEST(OptionBox, TipReachesTheScreenWithTheAppearance)
{
    OptionBox box;
    box.setTip("Paid");
    // setTip only stores the tip, which reaches the box or its check box once an appearance is
    // set.
    EXPECT_TRUE(box.toolTip().isEmpty());
    box.setAppearance(3);
    EXPECT_EQ(box.toolTip(), "Paid");
    box.setAppearance(0);
    EXPECT_EQ(box.Check1()->toolTip(), "Paid");
}
