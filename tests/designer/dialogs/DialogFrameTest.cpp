/*
 * Tests the frame behaviour the property dialogs share. Places are read from the
 * "Formacet/Settings" keys named after each dialog class plus "Left" and "Top", with 1000 used
 * when a key is missing or unreadable. A dialog never placed opens beside its owner through
 * PlaceBeside. The tests also cover when a place is stored (close box, unload, and Ok in the field
 * dialog only), when a dialog is hidden or destroyed, and which captions, fonts and help lengths
 * come from the language and the design.
 */
#include "DialogFixtures.h"

#include "controls/MyFrame.h"
#include "designer/dialogs/Form5.h"
#include "designer/dialogs/Form6.h"
#include "designer/dialogs/Form7.h"
#include "designer/dialogs/ButtonWindow.h"
#include "designer/dialogs/PropertyDialogs.h"
#include "platform/Units.h"

#include <QLineEdit>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

#include <gtest/gtest.h>

using namespace designer;
using namespace designer::dialogs;
using dialogtest::DialogWorld;
using dialogtest::Stored;
using platform::Px;

namespace {

// Writes to the same section and keys that Stored reads back.
void Store(const char *key, const QString &value)
{
    platform::SaveSetting(QStringLiteral("Formacet"), QStringLiteral("Settings"), QString::fromLatin1(key), value);
}

// The label dialog (Form6) takes its stored place; the field dialog has none and the memo dialog's
// text cannot be read as a number, so both fall back to 1000.
TEST(DialogFrame, PlacesComeFromTheSettingsWithThousandTwipsByDefault)
{
    DialogWorld w;
    Store("Form6Left", QStringLiteral("1500"));
    Store("Form6Top", QStringLiteral("300"));
    Store("Form7Left", QStringLiteral("left of centre"));
    PropertyDialogs &d = w.Dialogs();
    d.LoadAtStart();
    EXPECT_EQ(d.FieldDialog().pos(), QPoint(Px(1000), Px(1000)));
    EXPECT_EQ(d.LabelDialog().pos(), QPoint(Px(1500), Px(300)));
    EXPECT_EQ(d.MemoDialog().pos(), QPoint(Px(1000), Px(1000)));
}

TEST(DialogFrame, ADialogNeverPlacedOpensBesideTheWindowItEdits)
{
    const QRect screen(0, 0, 1280, 1024);
    struct Case {
        const char *what;
        QRect owner;
        QPoint place;
    };
    const Case cases[] = {
        {"right of it", QRect(80, 130, 660, 420), QPoint(748, 130)},
        {"left of it", QRect(700, 130, 500, 400), QPoint(292, 130)},
        {"below it", QRect(80, 130, 1000, 420), QPoint(80, 558)},
        {"at the screen's right edge", QRect(0, 0, 1280, 1024), QPoint(880, 0)},
        {"on the screen, low owner", QRect(80, 900, 300, 100), QPoint(388, 724)},
    };
    // PlaceBeside tries right of the owner with an 8-pixel gap (740+8=748), then left
    // (700-8-400=292), then below (130+420+8=558), and keeps the result on screen; e.g. the low
    // owner's y of 900 is pulled up to 1024-300=724.
    for (const Case &c : cases)
        EXPECT_EQ(PlaceBeside(c.owner, QSize(400, 300), screen), c.place) << c.what;

    // The button window opened by a click on a button: beside the design
    // surface, not over it; a place the author chose is kept.
    DialogWorld w;
    // A real shown widget is used so that frame geometry and screen are those of a live window.
    QWidget surface;
    surface.setGeometry(10, 10, 200, 150);
    surface.show();
    DialogContext context = w.Context();
    context.Owner = &surface;
    PropertyDialogs dialogs(context, nullptr);
    dialogs.ShowButtonWindow();
    QWidget &window = dialogs.ButtonDialog();
    EXPECT_FALSE(window.frameGeometry().intersects(surface.frameGeometry()));
    EXPECT_TRUE(surface.screen()->availableGeometry().contains(window.frameGeometry()));
    // A place the user picks is kept through close and unload and reused when the window is shown
    // next.
    window.move(Px(3000), Px(1200));
    window.close();
    dialogs.UnloadRequests();
    dialogs.ShowButtonWindow();
    EXPECT_EQ(dialogs.ButtonDialog().pos(), QPoint(Px(3000), Px(1200)));
}

TEST(DialogFrame, UnloadRequestsHideAShownDialogAndDestroyAHiddenOne)
{
    DialogWorld w;
    PropertyDialogs &d = w.Dialogs();
    d.LoadAtStart();
    d.ShowMemoDialog();
    d.MemoDialog().move(Px(2400), Px(1200));
    d.LabelDialog().move(Px(3000), Px(1500));

    // As before a design is opened.
    d.UnloadRequests();
    ASSERT_TRUE(d.MemoDialogLoaded());
    EXPECT_TRUE(d.MemoDialog().isHidden());
    EXPECT_FALSE(d.LabelDialogLoaded());
    EXPECT_FALSE(d.FieldDialogLoaded());
    EXPECT_EQ(Stored("Form7Left"), QStringLiteral("2400"));
    EXPECT_EQ(Stored("Form7Top"), QStringLiteral("1200"));
    // A dialog never moved keeps its stored value exactly.
    EXPECT_EQ(Stored("Form5Left"), QStringLiteral("1000"));

    // Made again at its stored place when next used.
    EXPECT_EQ(d.LabelDialog().pos(), QPoint(Px(3000), Px(1500)));
    // The memo dialog is hidden now, so this second request destroys it.
    d.UnloadRequests();
    EXPECT_FALSE(d.MemoDialogLoaded());
}

TEST(DialogFrame, OkHidesWithoutStoringExceptInTheFieldDialog)
{
    DialogWorld w;
    PropertyDialogs &d = w.Dialogs();
    for (QWidget *dialog : {static_cast<QWidget *>(&d.LabelDialog()), static_cast<QWidget *>(&d.MemoDialog()),
                            static_cast<QWidget *>(&d.FieldDialog())}) {
        dialog->show();
        dialog->move(Px(2400), Px(2100));
    }
    // The label dialog's Ok button is Command1; the other two name theirs Ok.
    d.LabelDialog().Command1->click();
    d.MemoDialog().Ok->click();
    d.FieldDialog().Ok->click();
    EXPECT_TRUE(d.LabelDialog().isHidden());
    EXPECT_TRUE(d.MemoDialog().isHidden());
    EXPECT_TRUE(d.FieldDialog().isHidden());
    EXPECT_EQ(Stored("Form6Left"), QString());
    EXPECT_EQ(Stored("Form7Left"), QString());
    EXPECT_EQ(Stored("Form5Left"), QStringLiteral("2400"));
    EXPECT_EQ(Stored("Form5Top"), QStringLiteral("2100"));
}

// The close box stores the place but, unlike the checkbox dialog's, keeps the dialog loaded and
// only hides it.
TEST(DialogFrame, CloseBoxStoresThePlaceAndHides)
{
    DialogWorld w;
    PropertyDialogs &d = w.Dialogs();
    d.ShowLabelDialog();
    d.LabelDialog().move(Px(4500), Px(600));
    d.LabelDialog().close();
    ASSERT_TRUE(d.LabelDialogLoaded());
    EXPECT_TRUE(d.LabelDialog().isHidden());
    EXPECT_EQ(Stored("Form6Left"), QStringLiteral("4500"));
    EXPECT_EQ(Stored("Form6Top"), QStringLiteral("600"));
}

// Titles and captions are language texts "T<n>" plus the object letter and number, and the
// design's Form8 font is applied to captions and help text.
TEST(DialogFrame, CaptionsAndTextsFromTheLanguage)
{
    DialogWorld w;
    w.design.Form8.Fonttext = QStringLiteral("Times New Roman");
    PropertyDialogs &d = w.Dialogs();
    EXPECT_EQ(d.LabelDialog().windowTitle(), QStringLiteral("Label..."));
    EXPECT_EQ(d.MemoDialog().windowTitle(), QStringLiteral("Text Box..."));

    d.FillFieldDialog(3);
    d.FillLabelDialog(6);
    d.TargetMemoDialog(2);
    EXPECT_EQ(d.FieldDialog().windowTitle(), QStringLiteral("T121 F3"));
    EXPECT_EQ(d.MemoDialog().windowTitle(), QStringLiteral("T123 2"));
    // The label dialog letters itself when it is activated.
    EXPECT_EQ(d.LabelDialog().windowTitle(), QStringLiteral("Label..."));
    for (ObjectDialog *dialog : {static_cast<ObjectDialog *>(&d.FieldDialog()),
                                 static_cast<ObjectDialog *>(&d.LabelDialog()),
                                 static_cast<ObjectDialog *>(&d.MemoDialog())})
        dialog->Form_Activate();
    EXPECT_EQ(d.LabelDialog().windowTitle(), QStringLiteral("T27 L6"));

    Form5 &f = d.FieldDialog();
    EXPECT_EQ(f.F2->Caption(), QStringLiteral("T25 "));
    EXPECT_EQ(f.F4->Caption(), QStringLiteral("T1 "));
    EXPECT_EQ(f.F9->Caption(), QStringLiteral("T265 "));
    EXPECT_EQ(f.F9->FontName(), QStringLiteral("Times New Roman"));
    EXPECT_EQ(f.Helptext->font().family(), QStringLiteral("Times New Roman"));
    // The editor keeps its own font.
    EXPECT_EQ(f.Text7->font().family(), QStringLiteral("Courier New"));
    EXPECT_EQ(d.LabelDialog().F1->Caption(), QStringLiteral("T1 "));
    EXPECT_EQ(d.LabelDialog().Text1->font().family(), QStringLiteral("Times New Roman"));
    EXPECT_EQ(d.MemoDialog().F3->Caption(), QStringLiteral("T1 "));

    // All three help fields accept 100 characters.
    for (QLineEdit *help : {f.Helptext, d.LabelDialog().Helptext, d.MemoDialog().Helptext})
        EXPECT_EQ(help->maxLength(), 100);
}

// Filling the label dialog must not retarget the field dialog, and refilling a shown field dialog
// keeps it visible.
TEST(DialogFrame, EachDialogFollowsTheLastObjectOfItsOwnKind)
{
    DialogWorld w;
    PropertyDialogs &d = w.Dialogs();
    d.FillFieldDialog(2);
    d.ShowFieldDialog();
    d.FillLabelDialog(6);
    EXPECT_EQ(d.FieldDialog().FilledField(), 2);
    EXPECT_EQ(d.FieldDialog().windowTitle(), QStringLiteral("T121 F2"));
    d.FillFieldDialog(3);
    EXPECT_EQ(d.FieldDialog().windowTitle(), QStringLiteral("T121 F3"));
    EXPECT_TRUE(d.FieldDialog().isVisible());
}

} // namespace
