/*
 * Computes the canvas window's layout from one LayoutInput in a single pass, keeping no state of
 * its own. The caller fills in the window, page and control sizes, and the result says where the
 * page, the scroll bars, the strips and the resize grip go. The two scroll helpers turn a bar
 * value into the page's top or left.
 */
#include "designer/canvas/CanvasLayout.h"

#include "platform/Rounding.h"

namespace designer {

LayoutResult LayOut(const LayoutInput &in)
{
    LayoutResult r;
    r.PageLeft = in.PageLeft;
    r.PageTop = in.PageTop;
    const bool widthFits = in.WindowWidth > in.PageWidth;
    const bool heightFits = in.WindowHeight > in.PageHeight;
    if (widthFits) {
        r.PageLeft = (in.WindowWidth - in.PageWidth) / 2;
        r.HScrollVisible = false;
    }
    if (heightFits) {
        r.PageTop = (in.WindowHeight - in.PageHeight) / 2;
        r.VScrollEnabled = false;
    }
    r.VScrollVisible = !(widthFits && heightFits);
    // For example, a page 1000 wide in a window 800 wide with a 17-pixel bar gives 1000 - 783 =
    // 217. A page that fits gives a negative maximum.
    r.HValueMax = int(platform::RoundHalfEven(in.PageWidth - (in.WindowWidth - in.VScrollWidth)));
    r.VValueMax = int(platform::RoundHalfEven(in.PageHeight - (in.WindowHeight - in.VScrollWidth)));
    r.StripWidth = in.WindowWidth;
    r.ResizeGripLeft = in.WindowWidth - in.ResizeGripWidth;
    r.LineEndX = in.WindowWidth + 8;
    r.VScrollLeft = in.WindowWidth - in.VScrollWidth;
    r.TabsTop = in.ToolbarVisible ? in.ToolbarHeight : 0;
    r.BottomStripTop = in.WindowHeight - in.BottomStripHeight;
    r.VScrollHeight = r.BottomStripTop - in.VScrollTop;
    r.HScrollTop = r.BottomStripTop - in.HScrollHeight;
    r.HScrollWidth = r.VScrollLeft;
    return r;
}

double PageTopForScroll(int value, bool toolbarVisible, double toolbarHeight)
{
    // A larger scroll value moves the page up; with the toolbar shown, value 0 puts the page right
    // under it.
    return (toolbarVisible ? toolbarHeight : 0) - value;
}

double PageLeftForScroll(int value) { return -value; }

} // namespace designer
