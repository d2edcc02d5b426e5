/*
 * Builds a grid of new field boxes inside an area frame for the Create Table menu. Each cell is
 * copied from the template through LoadElement, coloured from the palette, placed in its column
 * and row, and given a tab number, until the grid is full or the field-box limit is reached.
 */
#include "designer/objecttools/FieldTable.h"

#include "designer/objecttools/TabOrder.h"
#include "platform/Rounding.h"

namespace designer {

namespace {

constexpr int RowPitch = 19;
constexpr int FiveColumnEntry = 6;

// Rounds half to even, so 2.5 gives 2 and 3.5 gives 4.
int Whole(double v) { return int(platform::RoundHalfEven(v)); }

// The number the tab order gives a new object whose entry is 0 when the
// numbers were dense before: the last one.
int NumberedObjects(const Design &d)
{
    return d.nameing.ObjectCount + d.notes.ObjectCount + d.cbedit.ObjectCount + d.Checkbox.ObjectCount + 1;
}

} // namespace

// Entry 6 builds five columns; every other index is its own column count.
int TableColumns(int index) { return index == FiveColumnEntry ? 5 : index; }

FieldTableOutcome CreateFieldTable(Design &d, DesignerState &s, Rect frame, int columns,
                                   const PaletteColours &colours, const std::function<void()> &yield)
{
    FieldTableOutcome out;
    if (columns < 1)
        return out;
    // A frame narrower than 7 pixels per column is widened to 12 per column: 4 columns and width
    // 20 give 48.
    if (frame.Width < 7 * columns)
        frame.Width = float(12 * columns);
    out.Frame = frame;
    const float h0 = d.nameing[0].Place.Height;
    // The inclusive row loop puts rows + 1 boxes in each column: height 100 and template height 19
    // give Whole(100 / 25) = 4, so rows 0 to 4 at tops 0, 19, 38, 57 and 76.
    const int rows = Whole(frame.Height / (h0 + 6));
    const int width = Whole(frame.Width / columns);
    if (yield)
        yield();
    bool dense = false;
    float x = frame.Left;
    for (int c = 1; c <= columns && !out.LimitReached; ++c) {
        for (int row = 0; row <= rows; ++row) {
            // Checked before each cell so that no box is made past MaxFieldIndex; the check after
            // the cell reports the limit on the box that reaches it.
            if (d.nameing.ObjectCount >= MaxFieldIndex) {
                out.LimitReached = true;
                break;
            }
            const int f = ++d.nameing.ObjectCount;
            LoadElement(d, KindField, f);
            FieldBox &box = d.nameing[f];
            box.Frame.Fillcolor = colours.Back;
            box.Frame.BorderColor = colours.Border;
            box.ForeColor = colours.Text;
            box.BackColor = colours.Back;
            box.Frame.Place.Left = x;
            box.Frame.Place.Top = frame.Top + float(RowPitch * row);
            box.Frame.Place.Width = float(width);
            box.Frame.Place.Height = box.Place.Height + 6;
            box.Place.Left = box.Frame.Place.Left + 3;
            box.Place.Top = box.Frame.Place.Top + 3;
            box.Place.Width = float(width - 6);
            // After the first cell the numbers are dense, so a cell whose
            // slot holds no number simply comes last.
            if (dense && box.Tables.TabOrder == 0)
                box.Tables.TabOrder = NumberedObjects(d);
            else
                AssignTab(d);
            dense = true;
            box.Tag = QStringLiteral("Cell_") + QString::number(f);
            box.Tables.NoSearch = 0;
            box.Tables.Print = 1;
            box.Tables.Page = s.CurrentPage;
            box.Visible = true;
            ++out.Cells;
            if (d.nameing.ObjectCount > MaxFieldIndex - 1) {
                out.LimitReached = true;
                break;
            }
        }
        x += float(width);
    }
    s.SelectedKind = KindNone;
    return out;
}

} // namespace designer
