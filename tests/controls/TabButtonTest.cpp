// The page tab: defaults, clicks through a disabled caption, the caption
// edited in place, the font that cannot be set, stored settings, scale.

#include "controls/TabButton.h"

#include "platform/MsgBox.h"
#include "platform/Units.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace controls;
using Variant = TabButton::Variant;

namespace {
// Fixes the screen's dots per inch for one test.
struct DpiScope {
    // Sets the logical DPI the platform reports, and the destructor puts back 96, where DpiScale
    // is 1. Because the reset runs at scope exit, a test's screen scale cannot leak into later
    // tests, even after a failed EXPECT.
    explicit DpiScope(double dpi) { platform::SetLogicalDpiForTesting(dpi); }
    ~DpiScope() { platform::SetLogicalDpiForTesting(96); }
};
} // namespace

// Both variants must agree on caption, font, back colour, disabled state and an empty settings
// map. Only their default heights differ: 16 pixels for the designer and 17 for the engine.
TEST(TabButton, NewTabShowsPageOneInArialEight)
{
    for (Variant v : {Variant::Designer, Variant::Engine}) {
        TabButton tab(v);
        EXPECT_EQ(tab.Caption(), "Page 1");
        EXPECT_EQ(tab.FontName(), "Arial");
        EXPECT_EQ(tab.FontSize(), 8.0f);
        EXPECT_EQ(tab.BackColor(), platform::SystemColor(platform::ButtonFaceColor));
        // The tab and its caption widget both start disabled, which is the state the first click
        // in the next test relies on.
        EXPECT_FALSE(tab.Enabled());
        EXPECT_FALSE(tab.Label1()->isEnabled());
        EXPECT_EQ(tab.Label1()->font().family(), "Arial");
        EXPECT_EQ(tab.Label1()->font().pointSizeF(), 8.0);
        // An empty map means every default is left out of storage. Each setter used later in this
        // file adds exactly the key it changed.
        EXPECT_TRUE(tab.WriteSettings().isEmpty());
    }
    EXPECT_EQ(TabButton(Variant::Designer).size(), QSize(81, 16));
    EXPECT_EQ(TabButton(Variant::Engine).size(), QSize(81, 17));
}

// Counting Click signals: a click on the disabled caption reaches the tab (1), a click on the
// enabled caption is taken by the caption (still 1), and a click beside it reaches the tab (2).
TEST(TabButton, ClickOnADisabledCaptionReachesTheTab)
{
    TabButton tab(Variant::Designer);
    QSignalSpy clicks(&tab, &TabButton::Click);
    QWidget *caption = tab.Label1();
    QTest::mouseClick(caption, Qt::LeftButton, {}, caption->rect().center());
    EXPECT_EQ(clicks.count(), 1);

    tab.setEnabled(true); // the caption now takes the click and the caret
    QTest::mouseClick(caption, Qt::LeftButton, {}, caption->rect().center());
    EXPECT_EQ(clicks.count(), 1);

    // The point (3, 8) lies left of the caption, which starts at x 10 in the designer layout
    // checked in the last test.
    QTest::mouseClick(&tab, Qt::LeftButton, {}, {3, 8}); // beside the caption
    EXPECT_EQ(clicks.count(), 2);

    // The engine's tab behaves the same: one click while disabled is counted, the one after
    // enabling is not, for a total of 1.
    TabButton engine(Variant::Engine); // the same for the engine's label
    QSignalSpy engineClicks(&engine, &TabButton::Click);
    QTest::mouseClick(engine.Label1(), Qt::LeftButton, {}, engine.Label1()->rect().center());
    engine.setEnabled(true);
    QTest::mouseClick(engine.Label1(), Qt::LeftButton, {}, engine.Label1()->rect().center());
    EXPECT_EQ(engineClicks.count(), 1);
}

// Each of the six typed keys emits PropertyChanged("Caption"), so "Orders" marks the key six
// times. selectAll first makes the typing replace "Page 1" instead of adding to it.
TEST(TabButton, TypingInTheCaptionWritesCaption)
{
    TabButton tab(Variant::Designer);
    QStringList marked;
    QObject::connect(&tab, &TabButton::PropertyChanged, [&](const QString &key) { marked << key; });
    tab.setEnabled(true);
    // The cast relies on the designer's caption widget being a QLineEdit.
    auto *edit = static_cast<QLineEdit *>(tab.Label1());
    edit->selectAll();
    QTest::keyClicks(edit, "Orders");
    EXPECT_EQ(tab.Caption(), "Orders");
    EXPECT_EQ(marked.count("Caption"), 6);
    EXPECT_EQ(tab.WriteSettings().value("Caption"), "Orders");
}

TEST(TabButton, AFontTheSystemLacksLeavesTheFontAndTellsTheDesigner)
{
    platform::ScriptedMessages messages;
    for (Variant v : {Variant::Designer, Variant::Engine}) {
        // The list is cleared for each variant, so the designer's message is not counted against
        // the engine.
        messages.shown.clear();
        TabButton tab(v);
        QString fonttext = "untouched";
        tab.setFonttextHook([&](const QString &name) { fonttext = name; });
        QStringList marked;
        QObject::connect(&tab, &TabButton::PropertyChanged, [&](const QString &key) { marked << key; });

        // An unknown family leaves the font as Arial, yet PropertyChanged("FontName") still fires
        // exactly once. Only the designer shows a message and passes the kept family name to the
        // fonttext hook.
        tab.setFontName("No Such Family Anywhere");
        EXPECT_EQ(tab.FontName(), "Arial");
        EXPECT_EQ(tab.Label1()->font().family(), "Arial");
        EXPECT_EQ(marked, QStringList{"FontName"});
        if (v == Variant::Designer) {
            EXPECT_EQ(messages.texts(), QStringList{"Default Font-Type 'No Such Family Anywhere' not found."});
            EXPECT_EQ(fonttext, "Arial");
        } else {
            EXPECT_TRUE(messages.shown.isEmpty());
            EXPECT_EQ(fonttext, "untouched");
        }

        // A family the system substitutes for is accepted and stored under the name that was asked
        // for.
        tab.setFontName("Times New Roman"); // a family the system stands in for
        EXPECT_EQ(tab.FontName(), "Times New Roman");
    }
}

TEST(TabButton, StoredSettingsPerVariant)
{
    // The designer's tab keeps its bold flag under "FontChar"; the engine's
    // keeps the character set there and the bold flag under "FontBold".
    TabButton designer(Variant::Designer);
    // The designer stores only what changed: the caption, the size, and the bold flag under
    // "FontChar". The character set 238 gets no entry of its own.
    designer.setCaption("Customer");
    designer.setFontSize(8.25f);
    designer.setFontBold(true);
    designer.setFontChar(238);
    EXPECT_EQ(designer.WriteSettings(),
              (QVariantMap{{"Caption", "Customer"}, {"FontSize", 8.25f}, {"FontChar", true}}));

    // The engine stores the character set as a qint16 under "FontChar", with FontBold, Enabled and
    // BackColor beside it. The caption is unchanged, so it is absent.
    TabButton engine(Variant::Engine);
    engine.setFontChar(238);
    engine.setFontBold(true);
    engine.setEnabled(true);
    engine.setBackColor(platform::SystemColor(platform::HighlightTextColor));
    const QVariantMap stored = engine.WriteSettings();
    EXPECT_EQ(stored, (QVariantMap{{"FontChar", qint16(238)}, {"FontBold", true}, {"Enabled", true},
                                   {"BackColor", platform::SystemColor(platform::HighlightTextColor)}}));

    // Round trip: reading the stored map and writing it again gives the same map, and the caption
    // widget takes the bold font and enabled state.
    TabButton loaded(Variant::Engine);
    loaded.ReadSettings(stored);
    EXPECT_EQ(loaded.WriteSettings(), stored);
    EXPECT_TRUE(loaded.Label1()->font().bold());
    EXPECT_TRUE(loaded.Label1()->isEnabled());
}

TEST(TabButton, DesignerTabKeepsItsLayoutAtOtherScreenScales)
{
    {
        QWidget page;
        TabButton tab(Variant::Designer, &page);
        page.show();
        // At 96 DPI the size is kept as given. The caption is 59 wide at x 10, which leaves 12
        // pixels on the right of 81.
        tab.resize(81, 16); // DpiScale 1: nothing changes
        EXPECT_EQ(tab.size(), QSize(81, 16));
        EXPECT_EQ(tab.Label1()->geometry(), QRect(10, 0, 59, 16));
    }
    // 96 / 120 gives the 0.8 scale.
    DpiScope dpi(120); // DpiScale 0.8
    QWidget page;
    TabButton tab(Variant::Designer, &page);
    page.show();
    // 101 × 0.8 = 80.8, which rounds to 81, and 20 × 0.8 = 16. If the tab's own resize were scaled
    // again, the width would shrink to about 65.
    tab.resize(101, 20); // 1215 x 240 twips on this screen; scaled once only,
    EXPECT_EQ(tab.size(), QSize(81, 16)); // not again by the resize it makes
    EXPECT_EQ(tab.Label1()->geometry(), QRect(10, 0, 59, 16));

    // The engine's tab keeps exactly the size it is given.
    TabButton engine(Variant::Engine, &page); // the engine's tab is not scaled
    engine.resize(101, 21);
    EXPECT_EQ(engine.size(), QSize(101, 21));
}
