/*
 * Tests the about box: how a link line becomes the target handed to the shell, how the background
 * is tinted halfway towards a colour, and how the title and version lines fill the dialog.
 */
#include "engine/recordpage/aboutm.h"
#include "platform/Shell.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

using namespace engine;

TEST(AboutBox, LinkLineOpensWebOrMail)
{
    struct Case { const char *text, *target; };
    const Case cases[] = {
        {"www.example.com", "http://www.example.com"},
        {"sales@example.com", "mailto:sales@example.com"},
        {"@handle", "http://@handle"},
        {"https://example.com/a b", "https://example.com/a%20b"},
        {"mailto:x@example.com", "mailto:x@example.com"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(AboutLinkTarget(c.text), c.target) << c.text;

    AboutContent content;
    content.LinkText = "info@example.com";
    aboutm box(content);
    platform::ShellRecorder shell;
    // The recorder created just before keeps the target instead of opening it, so an address is
    // expected to become a mailto target.
    QTest::mouseClick(box.Label1, Qt::LeftButton);
    EXPECT_EQ(shell.opened, QStringList({"mailto:info@example.com"}));
}

TEST(AboutBox, BackgroundMovesHalfwayTowardsTheTint)
{
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(qRgb(100, 0, 255));
    TintHalfway(image, Qt::white);
    EXPECT_EQ(image.pixel(0, 0), qRgb(100, 0, 255)) << "row and column 0 keep their colour";
    // Each channel moves halfway to white and rounds to even: red 100 gives 177.5, which becomes
    // 178, green 0 gives 127.5, which becomes 128, and blue 255 stays 255.
    EXPECT_EQ(image.pixel(1, 1), qRgb(178, 128, 255)) << "177.5 and 127.5 go to the even neighbour";
    EXPECT_EQ(image.pixel(2, 0), qRgb(100, 0, 255));

    AboutContent content;
    content.Title = "About";
    content.VersionTexts = {"Product Name : Stock Keeper", "Company Name : Acme Ltd"};
    aboutm box(content);
    EXPECT_EQ(box.windowTitle(), "About");
    // Only the part after " : " of the first line is shown, and the full lines, joined by
    // newlines, become the tooltip.
    EXPECT_EQ(box.Version->text(), "Stock Keeper");
    EXPECT_EQ(box.Version->toolTip(), "Product Name : Stock Keeper\nCompany Name : Acme Ltd");
    box.show();
    box.close();
    EXPECT_FALSE(box.isVisible()) << "closing only hides";
}
