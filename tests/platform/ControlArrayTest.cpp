/*
 * Checks ControlArray, which holds numbered widgets built from a template at index 0. Load makes
 * an element with the template's parent, geometry and visibility, Unload removes one, and UBound
 * reports the highest index present.
 */
#include "platform/ControlArray.h"

#include <QLabel>

#include <gtest/gtest.h>

using platform::ControlArray;

TEST(ControlArray, LoadCopiesTheTemplateAndUnloadRemoves)
{
    QWidget window;
    auto *templ = new QLabel(&window);
    templ->setGeometry(10, 20, 30, 40);
    templ->hide();
    ControlArray<QLabel> Title(templ);

    QLabel *one = Title.Load(1);
    QLabel *three = Title.Load(3);
    EXPECT_EQ(one->parentWidget(), &window);
    EXPECT_EQ(three->geometry(), QRect(10, 20, 30, 40));
    EXPECT_FALSE(three->isVisible());
    EXPECT_EQ(Title.UBound(), 3);
    // Indexes may skip: 2 was never loaded, so it is absent. Loading 3 again throws logic_error,
    // and reading 2 throws out_of_range.
    EXPECT_FALSE(Title.exists(2));
    EXPECT_THROW(Title.Load(3), std::logic_error);
    EXPECT_THROW(Title[2], std::out_of_range);

    Title.Unload(3);
    EXPECT_EQ(Title.UBound(), 1);
    // Unloading index 0 leaves the template in place.
    Title.Unload(0); // the template stays
    EXPECT_EQ(Title[0], templ);
}

TEST(ControlArray, ClonerSetsKindSpecificProperties)
{
    QWidget window;
    auto *templ = new QLabel("Go to", &window);
    // The cloner builds each element from the template itself; here it copies the label's text.
    ControlArray<QLabel> labels(templ, [](const QLabel &t) {
        auto *l = new QLabel(t.text(), t.parentWidget());
        return l;
    });
    EXPECT_EQ(labels.Load(1)->text(), "Go to");
}

TEST(ControlArray, ElementsDeletedWithTheirWindowAreGone)
{
    auto *window = new QWidget;
    ControlArray<QLabel> labels(new QLabel(window));
    labels.Load(1);
    // Deleting the window destroys the loaded label with it; the array then reports that element
    // missing, and UBound drops to 0.
    delete window;
    EXPECT_FALSE(labels.exists(1));
    EXPECT_EQ(labels.UBound(), 0);
}
