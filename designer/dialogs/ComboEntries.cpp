/*
 * Turns the combo box dialog's text into list entries and back, and switches a combo box's value
 * type, resetting its length and recasting its text as a number. ComboContents writes each item
 * followed by CR LF, which ComboEntries reads back as the same items, since it drops carriage
 * returns and ends an entry at each line feed.
 */
#include "designer/dialogs/ComboEntries.h"

#include "platform/NumberFormat.h"
#include "platform/NumberReading.h"
#include "platform/Rounding.h"

#include <cmath>

namespace designer::dialogs {

namespace {

constexpr int ComboTypeCount = 6;

QString Cut(const QString &text, int maxLength)
{
    return maxLength > 0 ? text.left(maxLength) : text;
}

// A value as the currency type keeps it: four decimals.
double AsCurrency(double value)
{
    if (!std::isfinite(value))
        return 0;
    return platform::RoundHalfEven(value * 10000) / 10000;
}

} // namespace

QStringList ComboEntries(const QString &text, int maxLength)
{
    QStringList entries;
    QString current;
    // open marks text after the last line feed: a, CR LF, LF, b gives "a", "" and "b", while a
    // followed by one LF gives just "a".
    bool open = false;
    for (const QChar c : text) {
        if (c == u'\r')
            continue;
        if (c == u'\n') {
            entries << Cut(current, maxLength);
            current.clear();
            open = false;
            if (entries.size() == MaxComboEntries)
                return entries;
            continue;
        }
        current += c;
        open = true;
    }
    if (open && entries.size() < MaxComboEntries)
        entries << Cut(current, maxLength);
    return entries;
}

QString ComboContents(const ComboBox &box)
{
    QString text;
    for (const QString &item : box.Items)
        text += Cut(item, box.MaxLength) + QStringLiteral("\r\n");
    return text;
}

bool ApplyComboType(ComboBox &box, int type)
{
    if (type < 0 || type >= ComboTypeCount || type == box.ComboType)
        return false;
    box.ComboType = type;
    const double x = platform::Val(box.Text);
    switch (type) {
    case 0: box.MaxLength = 30; break;
    case 1:
        box.MaxLength = 10;
        box.Text = platform::GeneralNumber(std::isfinite(x) ? x : 0);
        break;
    case 5:
        box.MaxLength = 10;
        // Type 5 shows the currency-rounded value with no decimals; types 2 to 4 use the type
        // itself as the decimal count, so type 3 gives three.
        box.Text = platform::FixedNumber(AsCurrency(x), 0);
        break;
    default:
        box.MaxLength = 12;
        box.Text = platform::FixedNumber(AsCurrency(x), type);
        break;
    }
    box.Text = Cut(box.Text, box.MaxLength);
    return true;
}

} // namespace designer::dialogs
