// Edit > Copy... and Paste... in a started designer, through the system
// clipboard.

#include "StartedDesigner.h"

#include "controls/UserSel.h"
#include "designer/canvas/Form2.h"
#include "designer/canvas/ObjectViews.h"
#include "designer/canvas/PageSurface.h"
#include "designer/shell/ClipboardCommands.h"
#include "designer/shell/Form18.h"
#include "designer/shell/Startup.h"
#include "platform/MsgBox.h"

#include "tests/support/TestSupport.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace designer;
using namespace designer::shell;

namespace {

using shelltest::StartedDesigner;

} // namespace

// One script box at 100,50, with a comma in its tag, is selected and copied. The clipboard gets a
// header line and one line per object, and the tag's comma is written as /~/ so that it does not
// split the fields.
TEST(ClipboardCommands, CopyAndPasteGoThroughTheSystemClipboard)
{
    StartedDesigner s;
    Design &d = s.design();
    Script &script = d.DivBox[1];
    script = d.DivBox[0];
    script.Place = Rect{100, 50, 51, 35};
    script.Tag = QStringLiteral("a,b");
    script.Visible = true;
    script.Tables.Page = 0;
    d.DivBox.ObjectCount = 1;
    s.canvas().RefreshDesign();
    s.state().SelectedKind = KindScript;
    s.state().SelectedIndex(KindScript) = 1;

    s.Trigger("CopyOb");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("~FMCET2.0\r\nScript,100,50,51,35,a/~/b\r\n"));
    // Pasting adds the object at the next index, 10 pixels right and down, shown and enabled, with
    // the selection frame hidden.
    s.Trigger("PasteOb");
    ASSERT_EQ(d.DivBox.ObjectCount, 2);
    EXPECT_EQ(d.DivBox[2].Place, (Rect{110, 60, 51, 35}));
    QWidget *pasted = s.canvas().Views().Widget(KindScript, 2);
    ASSERT_NE(pasted, nullptr);
    EXPECT_TRUE(pasted->isVisibleTo(s.canvas().Picture1()));
    EXPECT_TRUE(pasted->isEnabled());
    EXPECT_TRUE(s.canvas().UserSelFrame()->isHidden());

    // Text of another program changes nothing.
    QGuiApplication::clipboard()->setText(QStringLiteral("hello"));
    // Text without the header is ignored, and no message is shown.
    s.Trigger("PasteOb");
    EXPECT_EQ(d.DivBox.ObjectCount, 2);
    EXPECT_TRUE(s.messages.shown.isEmpty());
}

// A button and a line are pasted together, both moved by 10, so the group spans 50,50 to 310,84.
// The frame sits one pixel outside that span, at 49,49, with a size of 262 by 36.
TEST(ClipboardCommands, AGroupIsFramedAndAPastedButtonShowsItsIcon)
{
    StartedDesigner s;
    QGuiApplication::clipboard()->setText(QStringLiteral(
        "~FMCET2.0\r\nButton,100,40,94,34,Arial,9,True,False,False,65535,0,Next,>,,,4\r\nLine,40,60,300,60,0,1\r\n"));
    s.Trigger("PasteOb");
    const Design &d = s.design();
    ASSERT_EQ(d.Command1.ObjectCount, 1);
    auto *button = qobject_cast<QPushButton *>(s.canvas().Views().Widget(KindButton, 1));
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->icon().isNull());
    EXPECT_FALSE(button->isEnabled());
    controls::UserSel *frame = s.canvas().UserSelFrame();
    EXPECT_FALSE(frame->isHidden());
    EXPECT_EQ(frame->geometry(), QRect(49, 49, 262, 36));
    // BuShade is shown after the group paste.
    EXPECT_FALSE(s.designer->MainWindow().Control(QStringLiteral("BuShade"))->isHidden());
}

// With an area selected, Copy grows a 4 by 4 frame to 10 by 10, shows Command2 and puts only the
// header on the clipboard.
TEST(ClipboardCommands, TheAreaCopyWidensTheFrameAndShowsTheDeleteImage)
{
    StartedDesigner s;
    controls::UserSel *frame = s.canvas().UserSelFrame();
    frame->setGeometry(300, 300, 4, 4);
    frame->show();
    s.state().SelectedKind = KindArea;
    s.Trigger("CopyOb");
    EXPECT_EQ(frame->geometry(), QRect(300, 300, 10, 10));
    EXPECT_FALSE(s.designer->MainWindow().Control(QStringLiteral("Command2"))->isHidden());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("~FMCET2.0\r\n"));
}
