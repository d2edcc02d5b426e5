/*
 * Turns what was typed into a field or combo box into the text the box keeps, according to the
 * box's type. FieldDefaultText also reports whether formulas should run and whether a date entry
 * was refused. For types 10 and 12 it writes the time into box.FieldDefault.
 */
#include "designer/canvas/TypedDefaults.h"

#include "formula/FieldEntry.h"
#include "platform/DateReading.h"

#include <cmath>

namespace designer {

TypedDefault FieldDefaultText(FieldBox &box, const QString &focusText, double today)
{
    TypedDefault out;
    out.Text = box.Text;
    // Empty text returns at once with RunFormulas left false.
    if (box.Text.isEmpty())
        return out;
    out.RunFormulas = true;
    const int type = box.FieldType;
    if (type >= 6 && type <= 8) {
        // An unchanged box keeps its date: the offset goes in once.
        if (box.Text == focusText)
            return out;
        double serial = 0;
        // The typed date is shifted by FieldDayOffset. An unreadable date, or one AddDays cannot
        // give, clears the text and marks the entry refused.
        const std::optional<double> date =
            platform::ReadDate(box.Text, &serial) ? formula::AddDays(serial, box.FieldDayOffset) : std::nullopt;
        if (!date) {
            out.Text.clear();
            out.Refused = true;
            return out;
        }
        out.Text = formula::DateFieldText(type, *date);
    } else if (type == 9) {
        // Type 9 ignores the typed text and takes today's whole day plus the offset. If AddDays
        // gives nothing, the typed text stays.
        if (const std::optional<double> date = formula::AddDays(std::floor(today), box.FieldDayOffset))
            out.Text = formula::DateFieldText(type, *date);
    } else if (type == 10 || type == 12) {
        box.FieldDefault = formula::TimeByPosition(box.Text);
        out.Text = formula::DateFieldText(type, box.FieldDefault);
    } else if (type >= 1 && type <= 5) {
        if (const std::optional<formula::NumberEntry> n = formula::ReadNumberEntry(type, box.Text))
            out.Text = n->isZero ? QString() : n->text;
    }
    return out;
}

QString ComboDefaultText(const ComboBox &combo)
{
    if (combo.Text.isEmpty() || combo.ComboType < 1 || combo.ComboType > 5)
        return combo.Text;
    if (const std::optional<formula::NumberEntry> n = formula::ReadNumberEntry(combo.ComboType, combo.Text))
        return n->isZero ? QString() : n->text;
    return combo.Text;
}

bool AddComboItem(ComboBox &combo)
{
    // A full item list refuses the add, and the typed text stays in the box.
    if (combo.ComboItemCount() >= MaxComboItems)
        return false;
    combo.Items.append(combo.Text);
    combo.Text.clear();
    return true;
}

} // namespace designer
