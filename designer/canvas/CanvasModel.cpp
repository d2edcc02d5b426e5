/*
 * Holds the canvas's steps that change the design and the shared designer state without touching
 * widgets. Page switching sets each object's Visible flag, and the tool switch turns picture and
 * square-handle input on or off. The other functions rename menu items, format date and position
 * texts, and pull the navigation strip back into reach. Only ShowPage and RenameMenuItem write the
 * DesignerState, and only RenameMenuItem marks the design modified.
 */
#include "designer/canvas/CanvasModel.h"

#include "platform/Format.h"
#include "platform/Units.h"

#include <algorithm>

namespace designer {

namespace {

// Shows the objects of one kind from index first to its count.
template <typename T>
void ShowKind(KindTable<T> &table, int first, int p)
{
    const int last = std::min(table.ObjectCount, table.HighestIndex());
    for (int i = std::max(first, 0); i <= last; ++i)
        table[i].Visible = StandsOnPage(table[i].Tables.Page, p);
}

} // namespace

void ShowPage(Design &d, DesignerState &state, int p)
{
    state.CurrentPage = p;
    ShowKind(d.BOXes, FirstShownByPage(KindSquare), p);
    ShowKind(d.LineXY, FirstShownByPage(KindLine), p);
    ShowKind(d.Pixbox, FirstShownByPage(KindPicture), p);
    ShowKind(d.nameing, FirstShownByPage(KindField), p);
    ShowKind(d.cbedit, FirstShownByPage(KindCombo), p);
    ShowKind(d.notes, FirstShownByPage(KindMemo), p);
    ShowKind(d.Checkbox, FirstShownByPage(KindCheck), p);
    ShowKind(d.Command1, FirstShownByPage(KindButton), p);
    ShowKind(d.Title, FirstShownByPage(KindLabel), p);
    ShowKind(d.DivBox, FirstShownByPage(KindScript), p);
}

bool SwitchHandlesForTool(Design &d, int currentTool, int &lastTool)
{
    if (currentTool == lastTool)
        return false;
    // lastTool is recorded before anything else, so a tool of 16 or above is also remembered and
    // returns true without changing any object.
    lastTool = currentTool;
    bool enabled;
    if (currentTool == ToolNone)
        enabled = true;
    else if (currentTool < 16)
        enabled = false;
    else
        return true;
    for (int i = 0; i <= std::min(d.Pixbox.ObjectCount, d.Pixbox.HighestIndex()); ++i)
        d.Pixbox[i].Enabled = enabled;
    for (int i = 0; i <= std::min(d.BOXes.ObjectCount, d.BOXes.HighestIndex()); ++i)
        d.BOXes[i].HandleEnabled = enabled;
    return true;
}

QString ClockText(double serial) { return platform::FormatDate(serial, QStringLiteral("h:mmam/pm")); }

QString DateLabelText(double serial) { return platform::FormatDate(serial, QStringLiteral("dddd dd-mmm-yyyy")); }

bool RenameMenuItem(Design &d, DesignerState &state, int target, int index, const QString &text)
{
    MenuItem *item = MenuLabelItem(d.Form.Menus, target, index);
    if (!item)
        return false;
    item->Caption = text;
    if (target == LabelNewRecord)
        d.Command1[0].Caption = text;
    state.DesignModified = true;
    return true;
}

double PixelsInUnit(double pixels, int scaleUnit)
{
    // There are 1440 twips to an inch. For example, if TwipsPerPixel is 15, then 96 pixels are 1
    // inch, which gives 25.4 in unit 6 and 2.54 in unit 7.
    const double inches = pixels * platform::TwipsPerPixel() / 1440.0;
    switch (scaleUnit) {
    case 5: return inches;
    case 6: return inches * 25.4;
    case 7: return inches * 2.54;
    default: return pixels;
    }
}

QString PositionText(double pixels, int scaleUnit)
{
    const double value = PixelsInUnit(pixels, scaleUnit);
    // A single-precision number: its nearest float, read back at seven
    // significant digits, then written in the locale's form.
    const double single = QString::number(double(float(value)), 'g', 7).toDouble();
    return platform::GeneralNumber(single);
}

void KeepStripReachable(NavigationStrip &strip)
{
    // A strip is moved back only when its far edge lies left of or above 1; for example, Left -50
    // with Width 40 ends at -10, so Left becomes 1.
    if (strip.Left + strip.Width < 1)
        strip.Left = 1;
    if (strip.Top + strip.Height < 1)
        strip.Top = 1;
}

} // namespace designer
