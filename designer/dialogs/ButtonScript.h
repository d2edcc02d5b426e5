#pragma once

#include "designer/model/Design.h"

#include <QChar>
#include <QString>
#include <QStringList>

namespace designer::dialogs {

// A button script as it is kept after a key release in its editor:
// references to objects of the design in capitals ("f2" to "F2" while the
// design has two field boxes; memo, combo and check boxes alike, and the
// variables "v0" to "v99"), the keywords IF, OR, AND, SUM(, NOT(, ELSE and
// THEN in capitals where blanks or a parenthesis mark them, and the
// locale's decimal separator turned into ".". The length never changes.
QString NormaliseButtonScript(const QString &script, const Design &design, QChar decimalSeparator);

// The script list: eleven fixed entries, then "<name> / F<n>" for every
// field box, " / C<n>" for every combo box and " / K<n>" for every check
// box from K0. Memo boxes are not listed.
QStringList ButtonScriptEntries(const Design &design);
// What a click on an entry inserts: the piece after its first " / " and a
// blank; a fixed entry its own text; the blank entry nothing.
QString ButtonScriptInsertion(const QString &entry);

} // namespace designer::dialogs
