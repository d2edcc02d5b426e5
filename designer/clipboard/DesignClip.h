#pragma once

#include "designer/model/Design.h"
#include "designer/model/DesignerState.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace designer::clipboard {

// Design objects as clipboard text: the marker line, then one record a
// line, every line ended by CR LF. Copy and paste run on the design alone;
// the windows hand over the clipboard's text and apply what changed.

inline const QString ClipMarker = QStringLiteral("~FMCET2.0");
inline const QString ClipLineEnd = QStringLiteral("\r\n");

// "," becomes "/~/" and CR LF "&_&"; unescaping undoes both in that order.
// There is no escape for the escapes: a text that holds "/~/" comes back
// with "," in its place.
QString EscapeClipText(const QString &text);
QString UnescapeClipText(const QString &text);

// The record line of object i of a kind, ended by CR LF; empty for a kind
// that has no record or a slot the design does not have.
QString ObjectRecord(const Design &design, int kind, int i);

// The scroll positions (page pixels) of the last copy or paste in this
// designer; a paste moves its objects by the scrolling since.
struct ClipScroll {
    qint32 X = 0;
    qint32 Y = 0;
};

// What the commands read and set of the canvas: the scroll bars' values
// and the area frame.
struct ClipCanvas {
    double ScrollX = 0; // the horizontal bar's value
    double ScrollY = 0; // the vertical bar's value
    Rect AreaFrame;
    bool AreaFrameVisible = false;
};

// Edit > Copy: the area copy when the frame shows and an area selection is
// in force (the frame is widened to 10 pixels where narrower, and the
// selection rebuilt from the objects inside it when there are any), else
// the record of the selected object. Returns the clipboard text; the design
// does not change.
QString CopyObjects(const Design &design, DesignerState &state, ClipScroll &scroll, ClipCanvas &canvas);

// The area copy alone.
QString CopyArea(const Design &design, DesignerState &state, ClipCanvas &canvas);

// The neighbours a paste calls; each may be empty.
struct PasteHooks {
    // Every design object enabled or disabled (a paste into a running area
    // selection disables them).
    std::function<void(bool enabled)> EnableDesignObjects;
    // Renumbers the tab order of field, memo, combo and check boxes.
    std::function<void()> AssignTab;
    // Shows button i's icon.
    std::function<void(int i)> ButtonIcons;
    // Shows the designer's language text n in a message box.
    std::function<void(int n)> ShowMessage;
    // Whether a file is an image that can be shown; the default asks the
    // image readers.
    std::function<bool(const QString &path)> ReadableImage;
    // The height a combo box takes for its font; the default keeps the
    // height the box had from its template.
    std::function<float(const ComboBox &box)> ComboHeight;
    // Runs before the frame is drawn around a group: the views bring the
    // sizes that follow the objects' texts (labels) up to date.
    std::function<void()> BeforeFraming;
};

struct PasteOutcome {
    // The text was a clip with records to paste.
    bool Accepted = false;
    // Two or more records (four or more lines): the objects are disabled
    // and framed.
    bool Group = false;
    // The field boxes' limit ended the paste.
    bool Stopped = false;
    // The objects made, in order, as kind and index.
    std::vector<std::pair<int, int>> Made;
};

// Edit > Paste: turns the clip into new objects on the current page. A
// text that is not a clip changes nothing.
PasteOutcome PasteObjects(Design &design, DesignerState &state, ClipScroll &scroll, ClipCanvas &canvas,
                          const QString &text, const PasteHooks &hooks = {});

// The field references in the formulas of the pasted field boxes
// oldCount + 1 to the count move up by the number pasted: "F" with its
// whole run of digits, for numbers 1 to oldCount.
QString RenumberFieldReferences(const QString &formula, int oldCount, int pasted);

// The language texts of the add tools at their kinds' limits, which the
// paste shows for the records beyond a table.
enum ClipText : int {
    TextLabelLimit = 67,
    TextFieldLimit = 68,
    TextMemoLimit = 69,
    TextComboLimit = 70,
    TextPictureLimit = 71,
    TextLineLimit = 72,
    TextCheckLimit = 73,
    TextSquareLimit = 74,
};

// The most list items a pasted combo box keeps.
constexpr int MaxClipComboItems = 2000;

} // namespace designer::clipboard
