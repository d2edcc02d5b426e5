// Memo Boxes of a running engine: typing, the control keys' characters,
// the Search menu, Ctrl+click selections and help texts.

#include "tests/engine/recordpage/RunningEngine.h"

#include "platform/WinColor.h"
#include "recordstore/AppTables.h"
#include "recordstore/PageState.h"
#include "recordstore/RecordStore.h"

#include <QAction>
#include <QMenu>
#include <QTest>

using namespace recordpagetest;

namespace {

class MemoBoxes : public RunningEngine {
protected:
    // Notes is memo 1; Secret is memo 2, left out of searches and with its own colour 0xC0FFFF,
    // which the selection test expects back; the Link label gives the pointer test a label that
    // lights up.
    MemoBoxes()
    {
        definition::AppDefinition d = Definition();
        d.MemoBoxes.push_back(Memo(300, QStringLiteral("Notes"), 12));
        definition::MemoBox secret = Memo(1100, QStringLiteral("Secret"), 13);
        secret.NoSearch = 1;
        secret.BackColor = 0xC0FFFF;
        d.MemoBoxes.push_back(secret);
        d.Labels.push_back(ActionLabel(300, QStringLiteral("Link"), QStringLiteral("http://example.com/")));
        e = start(d);
    }

    engine::Form2 &w() { return e->window(); }
    engine::MemoControl *memo(int i) { return w().Notes[i]; }
    void click(int i, Qt::KeyboardModifiers modifiers = {})
    {
        // The click goes to the memo's viewport at (5, 5) rather than to the memo itself.
        QTest::mouseClick(memo(i)->viewport(), Qt::LeftButton, modifiers, QPoint(5, 5));
    }

    std::unique_ptr<engine::Engine> e;
};

} // namespace

TEST_F(MemoBoxes, ControlKeysTypeSpecialCharacters)
{
    ASSERT_TRUE(e);
    // Ctrl+Q to Ctrl+P type, in order, the ten characters from "¢" to "¾", Escape types "÷", and
    // plain A types "a".
    const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {
        {Qt::Key_Q, Qt::ControlModifier}, {Qt::Key_W, Qt::ControlModifier}, {Qt::Key_E, Qt::ControlModifier},
        {Qt::Key_R, Qt::ControlModifier}, {Qt::Key_T, Qt::ControlModifier}, {Qt::Key_Y, Qt::ControlModifier},
        {Qt::Key_U, Qt::ControlModifier}, {Qt::Key_I, Qt::ControlModifier}, {Qt::Key_O, Qt::ControlModifier},
        {Qt::Key_P, Qt::ControlModifier}, {Qt::Key_Escape, Qt::NoModifier}, {Qt::Key_A, Qt::NoModifier},
    };
    for (const auto &[key, modifiers] : keys)
        QTest::keyClick(memo(1), key, modifiers);
    EXPECT_EQ(memo(1)->toPlainText(), QString::fromUtf8("¢£©®¹²³¼½¾÷a"));
    EXPECT_EQ(e->store().state().RecordDirty, -1) << "typing locks the record";

    // Shift+F2 turns to page 2, counted from 0, and leaves the memo's text untouched.
    QTest::keyClick(memo(1), Qt::Key_F2, Qt::ShiftModifier);
    EXPECT_EQ(e->pageState().PageShown, 1) << "Shift+F2 shows page 2";
    EXPECT_EQ(memo(1)->toPlainText(), QString::fromUtf8("¢£©®¹²³¼½¾÷a"));
}

TEST_F(MemoBoxes, AReadOnlyUserTypesNothing)
{
    ASSERT_TRUE(e);
    // A read-only user is blocked from plain letters, control characters and Escape alike, and the
    // record stays unlocked.
    e->tables().UserReadOnly = 1;
    QTest::keyClicks(memo(1), QStringLiteral("ab"));
    QTest::keyClick(memo(1), Qt::Key_Q, Qt::ControlModifier);
    QTest::keyClick(memo(1), Qt::Key_Escape);
    EXPECT_EQ(memo(1)->toPlainText(), "");
    EXPECT_EQ(e->store().state().RecordDirty, 0);
}

TEST_F(MemoBoxes, FocusNamesTheSearchAndHidesWhatMemosCannotDo)
{
    ASSERT_TRUE(e);
    // Image[7] is shown first so that focusing a memo visibly hides it.
    w().Image[7]->show();
    memo(2)->setFocus();
    // FocusKind 4 marks a memo, and the Search menu takes the focused memo's name.
    EXPECT_EQ(e->formState().FocusKind, 4);
    EXPECT_EQ(e->formState().FocusIndex, 2);
    EXPECT_EQ(w().Findings->title(), "Secret");
    EXPECT_FALSE(w().Findings->menuAction()->isVisible()) << "a memo left out of searches offers none";
    EXPECT_TRUE(w().Image[3]->isHidden());
    EXPECT_TRUE(w().Image[7]->isHidden()) << "memos are never charted";
    memo(1)->setFocus();
    EXPECT_EQ(w().Findings->title(), "Notes");
    EXPECT_TRUE(w().Findings->menuAction()->isVisible());
    EXPECT_FALSE(w().Image[3]->isHidden());
}

TEST_F(MemoBoxes, CtrlClickGathersMemosForOneSearch)
{
    ASSERT_TRUE(e);
    engine::FormState &f = e->formState();
    using Selected = engine::FormState::SelectedObject;
    click(1, Qt::ControlModifier);
    click(1, Qt::ControlModifier);
    // A second Ctrl+click on the same memo adds no duplicate; FocusKind 80 marks the gathered
    // selection, and each chosen memo is shaded in the system's light 3D colour.
    EXPECT_EQ(f.MultiSelection, (std::vector<Selected>{{4, 1}})) << "a memo is chosen once";
    EXPECT_EQ(f.FocusKind, 80);
    EXPECT_EQ(memo(1)->BackColor(), platform::SystemColor(platform::Light3DColor));
    click(2, Qt::ControlModifier);
    EXPECT_EQ(f.MultiSelection, (std::vector<Selected>{{4, 1}, {4, 2}}));
    EXPECT_EQ(w().Findings->title(), "Notes+Secret");

    // A plain click empties the selection and gives each memo its own colour back, but FocusKind
    // stays 80.
    click(2);
    EXPECT_TRUE(f.MultiSelection.empty());
    EXPECT_EQ(memo(1)->BackColor(), 0xFFFFFFu);
    EXPECT_EQ(memo(2)->BackColor(), 0xC0FFFFu) << "each memo gets its own colour back";
    EXPECT_EQ(w().Findings->title(), "Secret");
    EXPECT_EQ(f.FocusKind, 80) << "until the focus moves";
}

TEST_F(MemoBoxes, PointerShowsTheMemosHelpAndPutsALitLabelBack)
{
    ASSERT_TRUE(e);
    MoveOver(w().Title[6]);
    ASSERT_NE(w().Title[6]->ForeColor(), 0u);
    // Moving onto a memo shows that memo's help and returns the lit Link label to its unlit colour
    // 0.
    MoveOver(memo(2)->viewport());
    EXPECT_EQ(w().Title[1]->text(), "Secret help");
    EXPECT_EQ(w().Title[6]->ForeColor(), 0u);
}
