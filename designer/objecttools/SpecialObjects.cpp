/*
 * Places the Add menu's fixed objects in their reserved slots of the design. Each one is selected,
 * put on the current page and shown. The clock, date, stamp and record-number labels also arm the
 * label tool, while the Document Box arms the memo tool.
 */
#include "designer/objecttools/SpecialObjects.h"

#include "designer/objecttools/TabOrder.h"

namespace designer {

namespace {

constexpr float RecordNumberFontSize = 12;

// Shared by the four label entries. It arms the label tool and selects the slot, so the next
// placing click acts on this label.
Label &PlaceLabel(Design &d, DesignerState &s, int slot)
{
    s.CurrentTool = ToolLabel;
    s.SelectedIndex(KindLabel) = slot;
    Label &l = d.Title[slot];
    l.Tables.Page = s.CurrentPage;
    l.Visible = true;
    return l;
}

} // namespace

void PlaceClock(Design &d, DesignerState &s) { PlaceLabel(d, s, ClockLabel); }

void PlaceDate(Design &d, DesignerState &s, int index, const QString &caption)
{
    PlaceLabel(d, s, DateLabel).Caption = caption;
    d.Settings.DateObjectStyle = index;
}

void PlaceDateStamp(Design &d, DesignerState &s, int index, const QString &caption)
{
    PlaceLabel(d, s, DateStampLabel).Caption = caption;
    d.Settings.DateStampStyle = index;
}

void PlaceRecordNumber(Design &d, DesignerState &s)
{
    Label &l = PlaceLabel(d, s, RecordNumberLabel);
    // The caption shows record 1, padded to ten digits.
    l.Caption = QStringLiteral("0000000001");
    l.Font.Size = RecordNumberFontSize;
}

bool ToggleHelpBar(Design &d, DesignerState &s, bool ticked, const QString &caption)
{
    Label &bar = d.Title[HelpBarLabel];
    // Ticked means the bar is shown now, so the entry hides it and unplaces it. Returning false
    // clears the tick.
    if (ticked) {
        bar.Visible = false;
        bar.Tables.Page = NotPlaced;
        return false;
    }
    // The help bar stands in the window's bottom strip, shown on page 0.
    bar.Tables.Page = 0;
    s.SelectedIndex(KindLabel) = HelpBarLabel;
    bar.Visible = true;
    bar.Caption = caption;
    return true;
}

void PlaceDocumentBox(Design &d, DesignerState &s)
{
    MemoBox &box = d.notes[DocumentBoxMemo];
    box.Tables.Page = s.CurrentPage;
    s.CurrentTool = ToolMemo;
    s.SelectedKind = KindMemo;
    box.Place.Height = 200;
    box.Place.Width = 300;
    // The frame is 4 wider and 2 taller than the box, so it rims the 300 x 200 box.
    box.Frame.Place.Height = 202;
    box.Frame.Place.Width = 304;
    // AssignTab numbers only indexes up to the count, so raising the count to this slot gives the
    // box a tab number. A larger count is kept as it is.
    if (d.notes.ObjectCount < DocumentBoxMemo)
        d.notes.ObjectCount = DocumentBoxMemo;
    s.SelectedIndex(KindMemo) = DocumentBoxMemo;
    AssignTab(d);
    box.Tag = QStringLiteral("MemoField") + QString::number(DocumentBoxMemo);
    box.MaxLength = DocumentBoxLength;
    box.Visible = true;
}

} // namespace designer
