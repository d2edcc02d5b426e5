#pragma once

namespace designer {

// The fixed controls' sizes that the layout works with, in pixels of the
// window's inner area.
struct LayoutInput {
    int WindowWidth = 0;  // inner width
    int WindowHeight = 0; // inner height
    double PageWidth = 0;
    double PageHeight = 0;
    double PageLeft = 0; // where the page stands now
    double PageTop = 0;
    bool ToolbarVisible = true;
    double ToolbarHeight = 0;
    double VScrollWidth = 0; // also stands for the horizontal bar's height
    double VScrollTop = 0;
    double HScrollHeight = 0;
    double BottomStripHeight = 0;
    double ResizeGripWidth = 0;
};

// Where the layout puts things.
struct LayoutResult {
    double PageLeft = 0;
    double PageTop = 0;
    bool HScrollVisible = true;
    bool VScrollVisible = true;
    bool VScrollEnabled = true;
    bool HScrollEnabled = true;
    int HValueMax = 0;
    int VValueMax = 0;
    double StripWidth = 0; // both strips
    double ResizeGripLeft = 0;
    double LineEndX = 0; // X2 of the strips' lines
    double VScrollLeft = 0;
    double VScrollHeight = 0;
    double TabsTop = 0;
    double BottomStripTop = 0;
    double HScrollTop = 0;
    double HScrollWidth = 0;
};

// The window's layout: the page centred along each direction in which the
// window is larger, the horizontal bar only while the page is wider, the
// vertical bar hidden only while the page fits both ways and disabled
// while its height fits; the bars' ValueMax from the page and window.
// The page otherwise keeps its place: only a moved bar moves it.
LayoutResult LayOut(const LayoutInput &in);

// The page's top for a vertical scroll value, and its left for a
// horizontal one.
double PageTopForScroll(int value, bool toolbarVisible, double toolbarHeight);
double PageLeftForScroll(int value);

} // namespace designer
