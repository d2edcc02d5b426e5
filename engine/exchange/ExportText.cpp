/*
 * Turns loaded records into export text: delimited lines under a header row, and a plain listing
 * for each record. MakeDelimitedColumns fixes the column order once, and DelimitedHeader and
 * AppendDelimitedLine both walk those same columns, so names and values line up. A delimited value
 * is enclosed in double quotes when it holds a quote, the separator or CR LF. It also gets a
 * leading "'" when a spreadsheet would compute it. Where the caller offers a record's stored
 * bytes, a value is copied from them without first being made into a QString.
 */
#include "engine/exchange/ExportText.h"

#include "platform/Codec.h"
#include "platform/FieldTypes.h"
#include "recordstore/AppTables.h"
#include "recordstore/RecordPage.h"

#include <QRegularExpression>

#include <charconv>

namespace engine {

using namespace recordstore;

namespace {

const QString CrLf = QStringLiteral("\r\n");

// Whether an object's values are texts (not numbers, dates or check marks).
bool HoldsText(const ExportObject &o)
{
    // A combo of type 0 holds text; any other combo type counts as a number box when the formula
    // mark is decided.
    switch (o.kind) {
    case KindField:
        return !platform::IsNumberType(o.type);
    case KindCombo:
        return o.type == 0;
    case KindMemo:
        return true;
    default:
        return false;
    }
}

} // namespace

const char *const PlainNumberPattern =
    "^[+-][., \\x{00A0}%\\p{Sc}]*[0-9][0-9., \\x{00A0}%\\p{Sc}]*(?:[eE][+-]?[0-9]+)?$";

bool ComputedBySpreadsheet(QStringView text, bool numberBox)
{
    if (text.isEmpty() || !StartsLikeFormula(text[0].unicode()))
        return false;
    if (!numberBox)
        return true;
    // Built once, on the first call that reaches it. The pattern demands a leading sign, so a
    // number box's value led by "=", "@", TAB or CR never matches and counts as computed. "-12.5"
    // matches and goes out unmarked.
    static const QRegularExpression plainNumber(QString::fromLatin1(PlainNumberPattern));
    return !plainNumber.match(text).hasMatch();
}

bool TakesFormulaMark(QStringView text, bool numberBox)
{
    // A text already led by "'" is marked only where its apostrophes stand before a formula
    // character. "'abc" goes out as it is, since the import takes no "'" off it.
    if (text.startsWith(u'\''))
        return ApostrophesBeforeFormula(text) > 0;
    return ComputedBySpreadsheet(text, numberBox);
}

QString WithCrLf(const QString &text)
{
    if (!text.contains(QLatin1Char('\n')))
        return text;
    QString out = text;
    // Folding CR LF to LF first keeps existing pairs from turning into CR CR LF. "a\r\nb\nc"
    // becomes "a\r\nb\r\nc"; a lone CR stays as it is.
    out.replace(CrLf, QStringLiteral("\n"));
    out.replace(QLatin1Char('\n'), CrLf);
    return out;
}

// Appends text in the code page, one byte a character.
void AppendBytes(QByteArray &out, QStringView text)
{
    const qsizetype at = out.size();
    out.resize(at + text.size());
    char *d = out.data() + at;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        // Code points below 0x80 and from 0xA0 to 0xFF are written as that same byte. Others go
        // through CharToLatin1252, and "?" stands for any it gives no byte for.
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            d[i] = char(u);
        } else {
            const int b = platform::CharToLatin1252(text[i]);
            d[i] = b < 0 ? '?' : char(b);
        }
    }
}

// Appends a whole number's digits, "-" before a negative one.
void AppendWholeNumber(QByteArray &out, qint64 value)
{
    // 24 characters hold any qint64, whose longest text, with its "-", is 20.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end - digits);
}

void AppendDelimitedValue(QByteArray &out, QStringView text, QChar separator, bool isText)
{
    bool quote = false, enclose = false;
    // A quote sets both flags, because it must be doubled inside quotes. A lone CR or LF does not
    // enclose the value; only the CR LF pair does.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('"'))
            quote = enclose = true;
        else if (c == separator || (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')))
            enclose = true;
    }
    // A number box (isText false) lets a plain signed number such as "-3" through without the
    // mark.
    const bool mark = TakesFormulaMark(text, !isText);
    if (!enclose && !mark) {
        AppendBytes(out, text);
        return;
    }
    out.append('"');
    if (mark)
        out.append('\'');
    if (!quote) {
        AppendBytes(out, text);
    } else {
        qsizetype from = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text[i] != QLatin1Char('"'))
                continue;
            // Each slice ends with the quote itself and another quote follows it, so a"b goes out
            // as "a""b".
            AppendBytes(out, text.sliced(from, i + 1 - from));
            out.append('"');
            from = i + 1;
        }
        AppendBytes(out, text.sliced(from));
    }
    out.append('"');
}

// As AppendDelimitedValue, for a text in code-page bytes; a memo's lone
// line feeds become CR LF.
void AppendDelimitedBytes(QByteArray &out, QByteArrayView text, char separator, bool isText, bool memo)
{
    const auto lineFeedAt = [&](qsizetype i) {
        // In a memo every LF counts, since a lone one becomes CR LF below. Elsewhere only an LF
        // that follows a CR counts.
        return text[i] == '\n' && (memo || (i > 0 && text[i - 1] == '\r'));
    };
    bool enclose = false;
    for (qsizetype i = 0; i < text.size() && !enclose; ++i)
        enclose = text[i] == '"' || text[i] == separator || lineFeedAt(i);
    // The marks and the characters they guard are ASCII, one byte each.
    const bool mark = text.startsWith('\'') ? ApostrophesBeforeFormula(text) > 0
                                            : !text.isEmpty() && StartsLikeFormula(char16_t(uchar(text[0]))) &&
                                                  ComputedBySpreadsheet(platform::FromCodePage(text), !isText);
    if (!enclose && !mark) {
        out.append(text);
        return;
    }
    out.append('"');
    if (mark)
        out.append('\'');
    // The bytes between the ones that change go over in runs.
    qsizetype from = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool quote = text[i] == '"';
        // Only quotes and a memo's lone LFs change: a quote is doubled and such an LF becomes CR
        // LF. An LF already after a CR is copied as it is.
        if (!quote && !(memo && text[i] == '\n' && !(i > 0 && text[i - 1] == '\r')))
            continue;
        out.append(text.sliced(from, i - from));
        out.append(quote ? "\"\"" : "\r\n", 2);
        from = i + 1;
    }
    out.append(text.sliced(from));
    out.append('"');
}

QString DelimitedValue(const QString &text, QChar separator, bool isText)
{
    QByteArray out;
    AppendDelimitedValue(out, text, separator, isText);
    return platform::FromCodePage(out);
}

QString ObjectText(const ExportObject &o, const RecordPage &values)
{
    switch (o.kind) {
    case KindField:
        return values.fieldText(o.index);
    case KindCombo:
        return values.comboText(o.index);
    case KindMemo:
        return WithCrLf(values.memoText(o.index));
    case KindCheck:
        return QString::number(values.checkValue(o.index));
    default:
        return {};
    }
}

DelimitedColumns MakeDelimitedColumns(const ExportDesign &design, const std::array<int, 5> &pages, QChar separator)
{
    DelimitedColumns c;
    c.separator = separator;
    // The separator's first byte in the code page is what stored-byte values are compared with and
    // separated by.
    c.separatorByte = platform::ToCodePage(QStringView(&separator, 1)).at(0);
    c.objects = ExportOrder(design, &pages);
    c.pictures = ExportedPictures(design, pages);
    const std::vector<QString> names = ColumnNames(design);
    // A name is found by the object's position in design.objects, taken by pointer difference.
    // This holds only while ExportOrder and ExportedPictures return pointers into that same
    // vector.
    const auto nameOf = [&](const ExportObject *o) { return names[size_t(o - design.objects.data())]; };
    for (const ExportObject *o : c.objects)
        c.names.push_back(nameOf(o));
    for (const ExportObject *o : c.pictures)
        c.names.push_back(nameOf(o));
    return c;
}

QByteArray DelimitedHeader(const DelimitedColumns &columns)
{
    QString line = QStringLiteral("No.");
    for (const QString &name : columns.names)
        line += columns.separator + name;
    return platform::ToCodePage(line + CrLf);
}

void AppendDelimitedLine(QByteArray &out, const DelimitedColumns &columns, int record, const RecordPage &values,
                         const std::function<QString(const ExportObject &)> &pictureName, const StoredText &storedText)
{
    const char separator = columns.separatorByte;
    AppendWholeNumber(out, record);
    QByteArrayView stored;
    for (const ExportObject *o : columns.objects) {
        out.append(separator);
        // Check boxes never take stored bytes; they always go out as the whole number values()
        // gives.
        if (o->kind != KindCheck && storedText && storedText(o->kind, o->index, stored))
            AppendDelimitedBytes(out, stored, separator, HoldsText(*o), o->kind == KindMemo);
        else if (o->kind == KindCheck)
            AppendWholeNumber(out, values.checkValue(o->index));
        else if (o->kind == KindMemo)
            AppendDelimitedValue(out, WithCrLf(values.memoText(o->index)), columns.separator, true);
        else
            AppendDelimitedValue(out, o->kind == KindField ? values.fieldText(o->index) : values.comboText(o->index),
                                 columns.separator, HoldsText(*o));
    }
    for (const ExportObject *o : columns.pictures) {
        out.append(separator);
        // Picture names are written without quotes or the formula mark.
        AppendBytes(out, pictureName(*o));
    }
    out.append("\r\n", 2);
}

QByteArray PlainRecordText(const std::vector<const ExportObject *> &objects, int record, const RecordPage &values)
{
    QString text = CrLf + QStringLiteral("Record No.") + QString::number(record) + CrLf + CrLf;
    for (const ExportObject *o : objects) {
        const QString value = ObjectText(*o, values);
        // A check box is listed even when its text is empty; any other empty value is left out.
        if (o->kind == KindCheck)
            text += QLatin1Char(' ') + value + QLatin1Char(' ') + CrLf;
        else if (value.isEmpty())
            continue;
        else if (o->kind == KindMemo)
            text += CrLf + value + CrLf + CrLf;
        else
            text += value + CrLf;
    }
    return platform::ToCodePage(text);
}

} // namespace engine
