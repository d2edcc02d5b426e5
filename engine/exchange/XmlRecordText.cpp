/*
 * Builds and reads the text form of one record. XmlRecordTextOf writes the declaration, then a
 * root tag made from the application name and record number. It then writes one line per value
 * element and, when the record has a flow page, a section of comma-joined label and picture lines.
 * Reading works piece by piece: XmlRecordReader::take pulls out one element value at a time and
 * blanks it, flowSection cuts out the flow-page lines, and ReadFlowLine turns each line back into
 * a label or a picture. The whole-number helpers share one rule: round half to even, and keep the
 * result only within the 32-bit range.
 */
#include "engine/exchange/XmlRecordText.h"

#include "platform/NumberReading.h"
#include "platform/Rounding.h"
#include "platform/RuntimeError.h"

#include <cmath>

namespace engine {

namespace {

// CR LF ends every written line and is also the separator flowSection splits on.
const QString CrLf = QStringLiteral("\r\n");
const QString FlowStart = QStringLiteral("<FLOWPage>");
const QString FlowEnd = QStringLiteral("</FLOWPage>");

// Field counts include the leading kind word: 11 for a label line, 8 for a picture line.
constexpr int LabelFields = 11;
constexpr int PictureFields = 8;
constexpr int HighestPage = 255;

// The reader treats any nonzero value as true, so "1" reads back as true as well as "-1".
QString Flag(bool on) { return on ? QStringLiteral("-1") : QStringLiteral("0"); }

QString LabelLine(const XmlFlowLabel &l)
{
    // The order must match the f[1] to f[10] reads in ReadFlowLine. Only the caption is escaped,
    // and QString::number and SingleText write "." as the point whatever the locale.
    const QStringList fields{QStringLiteral("Label"),
                             XmlEscape(l.caption),
                             QString::number(l.alignment),
                             SingleText(l.fontSize),
                             Flag(l.bold),
                             Flag(l.italic),
                             Flag(l.underline),
                             QString::number(l.foreColor),
                             SingleText(l.left),
                             SingleText(l.top),
                             QString::number(l.page)};
    return QStringLiteral("  ") + fields.join(u',') + CrLf;
}

QString PictureLine(const XmlFlowPicture &p)
{
    const QStringList fields{QStringLiteral("Image"),   QString::number(p.number), QString::number(p.recordRef),
                             QString::number(p.page),   SingleText(p.left),        SingleText(p.top),
                             SingleText(p.width),       SingleText(p.height)};
    return QStringLiteral("  ") + fields.join(u',') + CrLf;
}

// Rounded to the nearest whole number, halves to the even one; nothing
// beyond the 32-bit range.
std::optional<int> Whole(double value)
{
    try {
        // For example, 2.5 gives 2 and 3.5 gives 4. A result past the int range ends in the
        // RuntimeError caught below, which gives nothing instead of a clipped value.
        return platform::ToInt32(platform::RoundHalfEven(value));
    } catch (const platform::RuntimeError &) {
        return std::nullopt;
    }
}

// A whole number written in the user's locale.
std::optional<int> LocaleWhole(const QString &text)
{
    // Text that ReadNumber cannot read gives nothing rather than zero.
    const std::optional<double> value = platform::ReadNumber(text);
    if (!value)
        return std::nullopt;
    return Whole(*value);
}

// A page field: the number read as Val reads it, 0 to 255.
std::optional<int> PageValue(const QString &text)
{
    // Val returns a number for any text, so only the range decides here: 255 passes, while 256 and
    // -1 give nothing.
    const std::optional<int> page = Whole(platform::Val(text));
    if (!page || *page < 0 || *page > HighestPage)
        return std::nullopt;
    return page;
}

} // namespace

QString XmlEscape(const QString &text)
{
    QString out;
    // An eighth extra is room for entity growth; appends past it still grow the string.
    out.reserve(text.size() + text.size() / 8);
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'&':
            out += QLatin1String("&amp;");
            break;
        case u'"':
            out += QLatin1String("&quot;");
            break;
        case u'<':
            out += QLatin1String("&lt;");
            break;
        case u'>':
            out += QLatin1String("&gt;");
            break;
        default:
            out += c;
        }
    }
    return out;
}

QString XmlUnescape(const QString &text)
{
    QString out = text;
    out.replace(QStringLiteral("&quot;"), QStringLiteral("\""), Qt::CaseInsensitive);
    out.replace(QStringLiteral("&lt;"), QStringLiteral("<"), Qt::CaseInsensitive);
    out.replace(QStringLiteral("&gt;"), QStringLiteral(">"), Qt::CaseInsensitive);
    out.replace(QStringLiteral("&amp;"), QStringLiteral("&"), Qt::CaseInsensitive);
    return out;
}

QString SingleText(double value)
{
    // Going through float keeps single-precision digits. For example, 0.1 becomes 0.1000000015 as
    // a float, and 'g' with 7 significant digits prints "0.1". A value of 1e8 prints as "1e+08"
    // and is then raised to "1E+08".
    return QString::number(double(float(value)), 'g', 7).replace(QStringLiteral("e+"), QStringLiteral("E+"))
        .replace(QStringLiteral("e-"), QStringLiteral("E-"));
}

QString XmlElementLine(const XmlElement &element)
{
    return QStringLiteral("  <") + element.name + u'>' + element.value + QStringLiteral("</") + element.name +
           u'>' + CrLf;
}

QString XmlRecordTextOf(const XmlRecord &record)
{
    // For example, appName "Notes" and record 12 give the root "Notes_Record_12"; the name is used
    // as it is, without escaping.
    const QString root = record.appName + QStringLiteral("_Record_") + QString::number(record.recordNumber);
    QString text = QStringLiteral("<?xml version=\"1.0\" ?>") + CrLf;
    text += u'<' + root + u'>' + CrLf;
    for (const XmlElement &element : record.elements)
        text += XmlElementLine(element);
    // All labels are written before all pictures; the reader tells each line apart by its kind
    // word, so this order is not needed to read them back.
    if (record.flowPage) {
        text += FlowStart + CrLf;
        for (const XmlFlowLabel &label : record.labels)
            text += LabelLine(label);
        for (const XmlFlowPicture &picture : record.pictures)
            text += PictureLine(picture);
        text += FlowEnd + CrLf;
    }
    text += QStringLiteral("</") + root + u'>' + CrLf;
    return text;
}

XmlRecordReader::Found XmlRecordReader::take(const QString &name, QString &value)
{
    const QString startTag = u'<' + name + u'>';
    const QString endTag = QStringLiteral("</") + name + u'>';
    // The search starts at the beginning of the whole text; elements already taken are now blanks
    // and no longer match.
    const qsizetype start = m_text.indexOf(startTag);
    if (start < 0)
        return Found::Missing;
    const qsizetype end = m_text.indexOf(endTag);
    const qsizetype valueStart = start + startTag.size();
    // This catches both a missing end tag (end is -1) and an end tag standing before the start
    // tag. For "<A>x</A>": start is 0, valueStart is 3 and end is 4, so the value is "x".
    if (end < valueStart)
        return Found::Broken;
    value = m_text.mid(valueStart, end - valueStart);
    // Blanked, so the next object of this name finds the next element.
    const qsizetype blankEnd = end + endTag.size();
    // Blanking with spaces keeps the text's length, so the positions of later elements and of the
    // flow section do not shift.
    for (qsizetype k = start; k < blankEnd; ++k)
        m_text[k] = u' ';
    return Found::Taken;
}

std::optional<QStringList> XmlRecordReader::flowSection(bool &ok)
{
    // Set first so that "no section" reports ok with nothing.
    ok = true;
    const qsizetype start = m_text.indexOf(FlowStart);
    if (start < 0)
        return std::nullopt;
    const qsizetype end = m_text.indexOf(FlowEnd, start);
    if (end < 0) {
        ok = false;
        return QStringList();
    }
    const qsizetype from = start + FlowStart.size();
    // The text after "<FLOWPage>" starts with CR LF and its last line ends with one, so the list
    // starts and ends with an empty entry; ReadFlowLine gives those kind None.
    return m_text.mid(from, end - from).split(CrLf);
}

XmlFlowLine ReadFlowLine(const QString &line)
{
    XmlFlowLine out;
    // split always returns at least one entry, even for an empty line, so f[0] exists. trimmed
    // drops the two leading blanks.
    const QStringList f = line.split(u',');
    const QString kind = f[0].trimmed();
    if (kind == QLatin1String("Label")) {
        out.kind = XmlFlowLine::Label;
        XmlFlowLabel &l = out.label;
        // ok stays false until the last field is read. Each early return keeps the fields read so
        // far and the defaults for the rest.
        out.ok = false;
        if (f.size() < 2)
            return out;
        l.caption = XmlUnescape(f[1]);
        if (f.size() < 3)
            return out;
        // An alignment outside the int range falls back to 0 instead of failing the line, unlike
        // the colour below.
        l.alignment = Whole(platform::Val(f[2])).value_or(0);
        if (f.size() < 4)
            return out;
        l.fontSize = platform::Val(f[3]);
        if (f.size() < 5)
            return out;
        l.bold = platform::Val(f[4]) != 0;
        if (f.size() < 6)
            return out;
        l.italic = platform::Val(f[5]) != 0;
        if (f.size() < 7)
            return out;
        l.underline = platform::Val(f[6]) != 0;
        if (f.size() < 8)
            return out;
        if (const std::optional<int> colour = Whole(platform::Val(f[7])))
            l.foreColor = *colour;
        else
            return out;
        if (f.size() < 9)
            return out;
        l.left = platform::Val(f[8]);
        if (f.size() < 10)
            return out;
        l.top = platform::Val(f[9]);
        if (f.size() < LabelFields)
            return out;
        // A label line with more than 11 fields still succeeds; the extra fields are ignored.
        const std::optional<int> page = PageValue(f[10]);
        if (!page)
            return out;
        l.page = *page;
        out.ok = true;
    } else if (kind == QLatin1String("Image")) {
        out.kind = XmlFlowLine::Picture;
        XmlFlowPicture &p = out.picture;
        out.ok = false;
        if (f.size() < 2)
            return out;
        // Picture number and link are read in the user's locale through ReadNumber; unreadable
        // text fails the line.
        const std::optional<int> number = LocaleWhole(f[1]);
        if (!number)
            return out;
        p.number = *number;
        if (f.size() < 3)
            return out;
        const std::optional<int> link = LocaleWhole(f[2]);
        if (!link)
            return out;
        p.recordRef = *link;
        if (f.size() < 4)
            return out;
        const std::optional<int> page = PageValue(f[3]);
        if (!page)
            return out;
        p.page = *page;
        // Fills left, top, width and height from f[4] to f[7] and stops at the first missing
        // field. With 6 fields, left and top are read, width and height stay 0, and ok stays
        // false.
        double *sizes[] = {&p.left, &p.top, &p.width, &p.height};
        for (int k = 0; k < 4; ++k) {
            if (f.size() < 5 + k)
                return out;
            *sizes[k] = platform::Val(f[4 + k]);
        }
        out.ok = f.size() >= PictureFields;
    }
    return out;
}

std::optional<int> CheckValueFromXml(const QString &value)
{
    // A value such as "2,5", in a locale with the comma as decimal point, reads as 2.5 and rounds
    // to 2.
    const std::optional<int> v = LocaleWhole(value);
    if (!v || *v < 0 || *v > 255)
        return std::nullopt;
    return v;
}

bool IsStoredPictureName(const QString &name)
{
    // Exactly eight characters, each one '0' to '9': "00001234" passes, while "1234.gif" or any
    // name with a folder part fails.
    if (name.size() != 8)
        return false;
    for (const QChar c : name)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

} // namespace engine
