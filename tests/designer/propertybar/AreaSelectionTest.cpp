/*
 * Checks EnableDesignObjects on the shared layout design. Turning it off clears the enabled flag
 * of each listed kind up to its count, element 0 templates included. Combo boxes do this through
 * Enabled2 and squares through their handle flag. Turning it back on restores those flags, and a
 * check box count of -1 leaves check boxes untouched.
 */
#include "LayoutFixtures.h"

#include "designer/propertybar/AreaSelection.h"

#include <gtest/gtest.h>

using namespace designer;

TEST(EnableDesignObjects, EveryKindTemplatesIncludedButLinesShapesAndFrames)
{
    Design d = layouttest::LayoutDesign();
    EnableDesignObjects(d, false);
    struct Case {
        const char *what;
        bool enabled;
    };
    const Case off[] = {
        {"field template", d.nameing[0].Enabled}, {"field", d.nameing[1].Enabled},
        {"memo", d.notes[2].Enabled},             {"combo control", d.cbedit[3].Enabled2},
        {"picture", d.Pixbox[0].Enabled},         {"label template", d.Title[0].Enabled},
        {"label", d.Title[6].Enabled},            {"square handle", d.BOXes[1].HandleEnabled},
        {"check box", d.Checkbox[0].Enabled},     {"button", d.Command1[1].Enabled},
        {"script", d.DivBox[1].Enabled},
    };
    for (const Case &c : off)
        EXPECT_FALSE(c.enabled) << c.what;
    EXPECT_TRUE(d.cbedit[3].Enabled) << "the list inside keeps its own state";
    EXPECT_TRUE(d.nameing[2].Enabled) << "beyond the count";

    // A copy, so the switched-off design stays as it was while the copy is turned back on.
    Design back = d;
    EnableDesignObjects(back, true);
    EXPECT_TRUE(back.nameing[0].Enabled);
    EXPECT_TRUE(back.cbedit[3].Enabled2);
    EXPECT_TRUE(back.BOXes[0].HandleEnabled);

    Design none = layouttest::LayoutDesign();
    // A count of -1 means there are no check boxes at all.
    none.Checkbox.ObjectCount = -1;
    EnableDesignObjects(none, false);
    EXPECT_TRUE(none.Checkbox[0].Enabled) << "no check boxes, nothing done";
}
