// The area-selection rectangle: its outline, the see-through interior and
// the grip codes.

#include "controls/UserSel.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace controls;

namespace {
const QRgb White = qRgb(255, 255, 255);
const QRgb LightGrey = qRgb(192, 192, 192);
const QRgb Black = qRgb(0, 0, 0);

// A pointer move with no button held, as the window system sends it.
void hover(QWidget *w, QPoint at)
{
    QMouseEvent move(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &move);
}
} // namespace

TEST(UserSel, GripCodeByThePointersPlace)
{
    UserSel sel;
    sel.resize(100, 60);
    struct Case {
        QPoint at;
        qint16 grip;
    };
    const Case cases[] = {
        {{97, 57}, UserSel::ResizeBoth},   // 3 from the right, 3 from the bottom
        {{99, 50}, UserSel::ResizeWidth},  // 1 from the right, 10 above the bottom
        {{90, 59}, UserSel::ResizeHeight}, // 10 left of the right, 1 above the bottom
        {{50, 0}, UserSel::Move},
        {{0, 59}, UserSel::ResizeHeight},
        {{98, 0}, UserSel::Move},
    };
    for (const Case &c : cases) {
        hover(&sel, c.at);
        EXPECT_EQ(sel.MousePointer(), c.grip) << c.at.x() << "," << c.at.y();
    }
}

TEST(UserSel, GripStaysWhileAButtonIsHeld)
{
    UserSel sel;
    sel.resize(100, 60);
    int moves = 0;
    qint16 held = 0;
    QObject::connect(&sel, &UserSel::MouseMove, [&](qint16 &button, qint16 &, float &, float &) {
        ++moves;
        held = button;
    });
    hover(&sel, {99, 30});
    ASSERT_EQ(sel.MousePointer(), UserSel::ResizeWidth);
    moves = 0;
    QTest::mousePress(&sel, Qt::LeftButton, {}, {99, 30});
    QTest::mouseMove(&sel, {50, 0});
    QTest::mouseMove(&sel, {97, 57});
    EXPECT_EQ(sel.MousePointer(), UserSel::ResizeWidth);
    EXPECT_EQ(moves, 2); // still raised, with the button held
    EXPECT_EQ(held, 1);
    QTest::mouseRelease(&sel, Qt::LeftButton, {}, {97, 57});
}

TEST(UserSel, OutlineIsRedrawnForEachSize)
{
    QWidget page;
    UserSel sel(&page);
    sel.resize(40, 30);
    page.show();
    const QImage small = sel.Picture();
    EXPECT_EQ(small.pixel(0, 0), Black); // dots of black on light grey
    EXPECT_EQ(small.pixel(1, 0), LightGrey);
    EXPECT_EQ(small.pixel(2, 0), Black);
    EXPECT_NE(small.pixel(39, 15), White);
    EXPECT_NE(small.pixel(20, 29), White);
    EXPECT_EQ(small.pixel(20, 15), White);

    sel.resize(60, 50);
    const QImage large = sel.Picture();
    EXPECT_NE(large.pixel(59, 25), White);
    EXPECT_EQ(large.pixel(39, 25), White); // the old edge is interior now
}

TEST(UserSel, InteriorIsSeeThroughForTheMouse)
{
    QWidget page;
    page.resize(300, 200);
    QWidget below(&page);
    below.setGeometry(0, 0, 300, 200);
    UserSel sel(&page);
    sel.setGeometry(50, 40, 100, 80);
    page.show();
    EXPECT_EQ(page.childAt(100, 80), &below); // inside: the object under it
    EXPECT_EQ(page.childAt(50, 80), &sel);    // its left edge
    EXPECT_EQ(page.childAt(149, 119), &sel);  // its bottom-right corner

    sel.setBorderStyle(1); // a single-line border is solid too
    EXPECT_EQ(page.childAt(100, 40), &sel);
    EXPECT_EQ(page.childAt(100, 80), &below);
}

TEST(UserSel, SettingsKeepOnlyWhatDiffers)
{
    UserSel sel;
    EXPECT_TRUE(sel.WriteSettings().isEmpty());
    QStringList marked;
    QObject::connect(&sel, &UserSel::PropertyChanged, [&](const QString &key) { marked << key; });
    sel.setBorderStyle(1);
    sel.setEnabled(false);
    EXPECT_EQ(marked, (QStringList{"BorderStyle", "Enabled"}));
    const QVariantMap stored = sel.WriteSettings();
    EXPECT_EQ(stored, (QVariantMap{{"BorderStyle", 1}, {"Enabled", false}}));
    UserSel loaded;
    loaded.ReadSettings(stored);
    EXPECT_EQ(loaded.BorderStyle(), 1);
    EXPECT_FALSE(loaded.isEnabled());
    EXPECT_EQ(loaded.innerWidth(), loaded.width() - 2);
}
