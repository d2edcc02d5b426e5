#pragma once

#include "designer/model/Design.h"

#include <QString>
#include <QStringList>

namespace designer::dialogs {

// The most entries a combo box's list keeps; further lines are left out.
constexpr int MaxComboEntries = 2000;

// The lines of the combo box dialog's contents as list entries: carriage
// returns dropped, each line feed ending an entry, so an empty line gives
// an empty entry and a closing line break no further one; each entry cut
// to maxLength characters (0: not cut) and at most MaxComboEntries of them.
QStringList ComboEntries(const QString &text, int maxLength);

// The contents shown for a box: its entries cut to its length, each
// followed by a line break.
QString ComboContents(const ComboBox &box);

// A value type chosen for a box: the type, the length of the type and the
// shown text as a number of the type (the number its text begins with,
// read with "." as the point; 0 when none), cut to the new length. False,
// with nothing changed, when the type is the stored one or no type code.
bool ApplyComboType(ComboBox &box, int type);

} // namespace designer::dialogs
