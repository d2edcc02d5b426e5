#pragma once

#include "designer/model/Design.h"
#include "designer/reportdesigner/ReportEditing.h"

#include <QString>

namespace designer::reportdesigner {

// Removing object s of a kind: the later objects move down by one index
// with their table entries, and the count shrinks; the last object of a
// kind leaves element 0 hidden. The only label of a report stays: false.
bool RemoveLabel(Report &report, int s);
void RemoveShape(Report &report, int s);
void RemovePicture(Report &report, int s);
void RemoveLine(Report &report, int s);

// Remove without an area: the object the edit mode names. Gives false when
// the report's only label was kept (the mode then stays as it was).
bool RemoveSelected(Report &report, int mode);

// Remove with an area: its members are hidden and then removed kind by
// kind; an element 0 is only hidden. The group is emptied.
void RemoveArea(Report &report, ReportGroup &group);

// Moves every member by (dx, dy): lines at both ends, the others by their
// place (a shape's handle lies over its shape). Nothing is held at 0.
void MoveGroup(Report &report, const ReportGroup &group, double dx, double dy);

// "Remove Report": the report is marked removed and its menu entry of the
// generated application goes (entry 0 is only blanked).
void RemoveReport(Design &design, int index);
inline const QString SaveAndReloadText = QStringLiteral("Please Save and Reload this Project Before Compiling");

// Copy by the edit mode: a label, shape or placeholder is kept; a line or
// nothing leaves the buffer as it was. Gives whether something was kept.
bool CopySelected(const Report &report, int mode, ReportCopyBuffer &buffer);

struct PasteOutcome {
    bool Made = false;
    QString Refusal;
};

// Paste of a single object (edit mode 1, 2 or 3): a new object of the
// buffer's kind at the top of the visible page (115 - vscroll); a label at
// left 20, a shape and a placeholder at element 0's left. A placeholder
// shows the design's default picture.
PasteOutcome PasteSingle(Report &report, const ReportCopyBuffer &buffer, int mode, int vscroll,
                         const QString &defaultPicture);

// Paste of an area: each member is copied in place (labels 5 pixels
// right and down) and the group then holds the copies.
PasteOutcome PasteArea(Report &report, ReportGroup &group);

} // namespace designer::reportdesigner
