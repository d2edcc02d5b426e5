#include "engine/exchange/ExportText.h"

#include "platform/Codec.h"
#include "platform/FieldTypes.h"
#include "recordstore/AppTables.h"
#include "recordstore/RecordPage.h"

namespace engine {

using namespace recordstore;

namespace {

const QString CrLf = QStringLiteral("\r\n");

bool ComputedBySpreadsheet(const QString &text)
{
    if (text.isEmpty())
        return false;
    const QChar c = text[0];
    return c == QLatin1Char('=') || c == QLatin1Char('+') || c == QLatin1Char('-') || c == QLatin1Char('@');
}

// Whether an object's values are texts (not numbers, dates or check marks).
bool HoldsText(const ExportObject &o)
{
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

QString WithCrLf(const QString &text)
{
    if (!text.contains(QLatin1Char('\n')))
        return text;
    QString out = text;
    out.replace(CrLf, QStringLiteral("\n"));
    out.replace(QLatin1Char('\n'), CrLf);
    return out;
}

QString DelimitedValue(const QString &text, QChar separator, bool isText)
{
    QString out = text;
    bool enclose = false;
    if (out.contains(QLatin1Char('"'))) {
        out.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        enclose = true;
    }
    if (out.contains(separator) || out.contains(CrLf))
        enclose = true;
    if (isText && ComputedBySpreadsheet(out)) {
        out.prepend(QLatin1Char('\''));
        enclose = true;
    }
    return enclose ? QLatin1Char('"') + out + QLatin1Char('"') : out;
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
    c.objects = ExportOrder(design, &pages);
    c.pictures = ExportedPictures(design, pages);
    const std::vector<QString> names = ColumnNames(design);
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

QByteArray DelimitedLine(const DelimitedColumns &columns, int record, const RecordPage &values,
                         const std::function<QString(const ExportObject &)> &pictureName)
{
    QString line = QString::number(record);
    for (const ExportObject *o : columns.objects) {
        line += columns.separator;
        if (o->kind == KindCheck)
            line += QString::number(values.checkValue(o->index));
        else
            line += DelimitedValue(ObjectText(*o, values), columns.separator, HoldsText(*o));
    }
    for (const ExportObject *o : columns.pictures) {
        line += columns.separator;
        line += pictureName(*o);
    }
    line += CrLf;
    return platform::ToCodePage(line);
}

QByteArray PlainRecordText(const std::vector<const ExportObject *> &objects, int record, const RecordPage &values)
{
    QString text = CrLf + QStringLiteral("Record No.") + QString::number(record) + CrLf + CrLf;
    for (const ExportObject *o : objects) {
        const QString value = ObjectText(*o, values);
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
