#include "engine/recordpage/Placeholders.h"

#include "engine/exchange/XmlRecordText.h"

namespace engine {

namespace {

// Replaces every occurrence of form (ignoring case), left to right without
// overlap; the inserted value is not searched again. The value is read only
// when the form occurs.
template <typename Value> void ReplaceAll(QString &text, const QString &form, Value valueOf)
{
    qsizetype at = text.indexOf(form, 0, Qt::CaseInsensitive);
    if (at < 0)
        return;
    const QString value = valueOf();
    QString out;
    out.reserve(text.size());
    qsizetype from = 0;
    while (at >= 0) {
        out += QStringView(text).mid(from, at - from);
        out += value;
        from = at + form.size();
        at = text.indexOf(form, from, Qt::CaseInsensitive);
    }
    out += QStringView(text).mid(from);
    text = out;
}

// Runs one numbered step: for n = first to count, "<letter><n><end>".
template <typename Value> void ReplaceNumbered(QString &text, QChar letter, QChar end, int first, int count, Value value)
{
    // A step with nothing of its letter in the text has nothing to do.
    if (!text.contains(letter, Qt::CaseInsensitive))
        return;
    for (int n = first; n <= count; ++n)
        ReplaceAll(text, letter + QString::number(n) + end, [&value, n] { return value(n); });
}

// A character that markup documents cannot hold: the control characters
// but TAB, LF and CR, and the two non-characters at the plane's end.
bool OutsideMarkup(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x20)
        return u != u'\t' && u != u'\n' && u != u'\r';
    return (u >= 0x7F && u <= 0x9F) || u == 0xFFFE || u == 0xFFFF;
}

} // namespace

QString MarkupText(const QString &value)
{
    QString text = value;
    text.removeIf(OutsideMarkup);
    return XmlEscape(text).replace(u'\'', QStringLiteral("&#39;"));
}

PlaceholderFilter TemplateValueFilter(const QString &pattern)
{
    const QString extension = pattern.mid(pattern.lastIndexOf(u'.') + 1);
    for (const char *markup : {"xml", "htm", "html"})
        if (extension.compare(QLatin1String(markup), Qt::CaseInsensitive) == 0)
            return [](const QString &value, PlaceholderSource) { return MarkupText(value); };
    return [](const QString &value, PlaceholderSource) { return value; };
}

QString ExpandPlaceholders(const QString &text, const PlaceholderValues &v)
{
    return ExpandPlaceholders(text, v, [](const QString &value, PlaceholderSource) { return value; });
}

QString ExpandPlaceholders(const QString &text, const PlaceholderValues &v, const PlaceholderFilter &filter)
{
    const auto app = [&filter](const QString &value) { return filter(value, PlaceholderSource::Application); };
    const auto record = [&filter](const QString &value) { return filter(value, PlaceholderSource::Record); };
    QString out = text;
    ReplaceAll(out, QStringLiteral("ID:"), [&] { return app(QString::number(v.currentRecord())); });
    ReplaceAll(out, QStringLiteral("APATH:"), [&] { return app(v.programFolder()); });
    ReplaceNumbered(out, 'F', ':', 1, v.fieldCount(), [&](int n) { return record(v.fieldText(n)); });
    ReplaceNumbered(out, 'C', ':', 1, v.comboCount(), [&](int n) { return record(v.comboText(n)); });
    ReplaceNumbered(out, 'M', ':', 1, v.memoCount(), [&](int n) { return record(v.memoText(n)); });
    if (out.contains('L', Qt::CaseInsensitive)) {
        for (int n = 1; n <= v.labelCount(); ++n) {
            ReplaceAll(out, QStringLiteral("L%1:").arg(n), [&] { return app(v.labelTag(n)); });
            ReplaceAll(out, QStringLiteral("L%1$").arg(n), [&] { return record(v.labelCaption(n)); });
        }
    }
    ReplaceAll(out, QStringLiteral("LF$"), [] { return QStringLiteral("\r\n"); });
    ReplaceNumbered(out, 'K', ':', 0, v.checkCount(), [&](int n) { return app(QString::number(v.checkValue(n))); });
    return out;
}

QString ChosenFolderPrefix(const QString &folder)
{
    return folder.endsWith('/') ? folder : folder + '/';
}

} // namespace engine
