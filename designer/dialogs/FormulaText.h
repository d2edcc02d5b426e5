#pragma once

#include "designer/model/Design.h"

#include <QChar>
#include <QString>
#include <QStringList>

namespace designer::dialogs {

// The formula as the editor shows it after a key release: upper case
// outside double-quoted text (an unpaired quote keeps the rest as it is),
// and the locale's decimal separator turned into "." everywhere. The length
// never changes, so the caret can go back where it was.
QString NormaliseFormula(const QString &text, QChar decimalSeparator);

// "=<" and "=>" written the usual way round, as the formula is stored when
// the editor is left.
QString MendComparisons(QString text);

// The operator list: the fixed entries, then "F<n> = <name>" for every
// field box, "C<n> = <name>" for every combo box and "K<n> = <name>" for
// every check box from K0.
QStringList FormulaListEntries(const Design &design);
// The position in the operator list of the first object reference, the
// entry after the fixed ones.
int FirstReferenceEntry();
// What a click on an entry inserts: the part before the first " = ", or
// the whole entry.
QString InsertionText(const QString &entry);

// The names of field, combo and check boxes that a formula writes outside
// quoted text where their codes belong: the language knows no names, so
// "Price * 1.2" reads as a row of one-letter functions. One hint for each
// name, in the order the names first stand ("Price is not a field code:
// use F5 for Price"); none when the formula names no object. Words that
// are codes or words of the language themselves are no names here.
QStringList NamesForCodes(const Design &design, const QString &formula);

// The editor's tooltip for a selected text of two to four characters: the
// field box it names exactly ("F3"), with its name and help text; empty
// when it names none.
QString ReferenceTip(const Design &design, const QString &selected);

} // namespace designer::dialogs
