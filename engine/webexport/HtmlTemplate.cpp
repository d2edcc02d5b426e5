#include "engine/webexport/HtmlTemplate.h"

#include <QRegularExpression>

#include <vector>

namespace engine {

namespace {

// A value stands in the expanded text as MarkStart, its number, MarkEnd
// until the text around it is known. Both are noncharacters, which no
// document holds; the template's own are dropped first.
constexpr char16_t MarkStart = 0xFDD0;
constexpr char16_t MarkEnd = 0xFDD1;

struct Inserted {
    QString value;
    PlaceholderSource source;
};

bool IsHtml(const QString &pattern)
{
    const QString extension = pattern.mid(pattern.lastIndexOf(u'.') + 1);
    return extension.compare(QLatin1String("htm"), Qt::CaseInsensitive) == 0 ||
           extension.compare(QLatin1String("html"), Qt::CaseInsensitive) == 0;
}

bool IsSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

// The contents of a JavaScript string: a value can end neither the string
// nor the script element, nor start a comment.
QString ScriptText(const QString &value)
{
    QString out;
    out.reserve(value.size());
    for (const QChar c : value) {
        const char16_t u = c.unicode();
        if ((u < 128 && c.isLetterOrNumber()) || u == u' ' || u == u'.' || u == u',' || u == u'_' || u == u'-')
            out += c;
        else
            out += QStringLiteral("\\u%1").arg(uint(u), 4, 16, QLatin1Char('0'));
    }
    return out;
}

// A value where a tag's or an attribute's name stands: name characters only.
QString NameText(const QString &value)
{
    QString out;
    for (const QChar c : value)
        if ((c.unicode() < 128 && c.isLetterOrNumber()) || c == u'-' || c == u'_')
            out += c;
    return out;
}

// A value in an unquoted attribute: no blank, quote or "=" ends it or
// starts another attribute.
QString UnquotedText(const QString &value)
{
    QString out = MarkupText(value);
    static const std::pair<char16_t, const char *> more[] = {
        {u' ', "&#32;"}, {u'\t', "&#9;"}, {u'\n', "&#10;"}, {u'\r', "&#13;"}, {u'=', "&#61;"}, {u'`', "&#96;"}};
    for (const auto &[c, entity] : more)
        out.replace(QChar(c), QLatin1String(entity));
    return out;
}

bool TakesLink(const QString &attribute)
{
    static const QStringList names{
        QStringLiteral("href"),     QStringLiteral("src"),      QStringLiteral("action"),  QStringLiteral("formaction"),
        QStringLiteral("background"), QStringLiteral("cite"),   QStringLiteral("data"),    QStringLiteral("poster"),
        QStringLiteral("codebase"), QStringLiteral("longdesc"), QStringLiteral("usemap"),  QStringLiteral("lowsrc"),
        QStringLiteral("dynsrc"),   QStringLiteral("xlink:href"), QStringLiteral("manifest"), QStringLiteral("ping"),
        QStringLiteral("icon"),     QStringLiteral("profile"),  QStringLiteral("classid"), QStringLiteral("archive"),
        QStringLiteral("srcset"),
    };
    return names.contains(attribute, Qt::CaseInsensitive);
}

bool TakesScript(const QString &attribute)
{
    return attribute.size() > 2 && attribute.startsWith(QLatin1String("on"), Qt::CaseInsensitive);
}

// Character references as a browser reads them in an attribute, as far as
// a scheme could hide behind them.
QString DecodedReferences(const QString &text)
{
    static const QRegularExpression reference(QStringLiteral("&(#[0-9]+|#[xX][0-9a-fA-F]+|colon|tab|newline);?"),
                                              QRegularExpression::CaseInsensitiveOption);
    QString out;
    qsizetype from = 0;
    for (const QRegularExpressionMatch &m : reference.globalMatch(text)) {
        out += QStringView(text).mid(from, m.capturedStart() - from);
        const QString name = m.captured(1).toLower();
        uint code = 0;
        if (name == QLatin1String("colon"))
            code = ':';
        else if (name == QLatin1String("tab"))
            code = '\t';
        else if (name == QLatin1String("newline"))
            code = '\n';
        else if (name.startsWith(QLatin1String("#x")))
            code = name.mid(2).toUInt(nullptr, 16);
        else
            code = name.mid(1).toUInt();
        out += code > 0 && code < 0x10000 ? QString(QChar(char16_t(code))) : QStringLiteral("?");
        from = m.capturedEnd();
    }
    out += QStringView(text).mid(from);
    return out;
}

// Whether a link is one a page may carry: http, https, mailto or relative.
bool LinkAllowed(const QString &link)
{
    QString text = DecodedReferences(link);
    text.removeIf([](QChar c) { return c.unicode() < 0x20; });
    text = text.trimmed();
    static const QRegularExpression scheme(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]*):"));
    const QRegularExpressionMatch m = scheme.match(text);
    if (!m.hasMatch())
        return true;
    const QString name = m.captured(1).toLower();
    return name == QLatin1String("http") || name == QLatin1String("https") || name == QLatin1String("mailto");
}

// Walks the expanded html text and puts each value in by its context.
class HtmlWriter {
public:
    HtmlWriter(const QString &text, const std::vector<Inserted> &values) : m_in(text), m_values(values)
    {
        m_out.reserve(text.size());
    }

    QString write()
    {
        while (m_at < m_in.size()) {
            const QChar c = m_in[m_at];
            if (c == u'<' && startsTag())
                tag();
            else if (c == u'<' && m_in.mid(m_at, 4) == QLatin1String("<!--"))
                comment();
            else if (c == MarkStart)
                m_out += MarkupText(marker().value);
            else {
                m_out += c;
                ++m_at;
            }
        }
        return m_out;
    }

private:
    // A value's number after MarkStart; m_at moves past MarkEnd.
    const Inserted &marker()
    {
        const qsizetype end = m_in.indexOf(QChar(MarkEnd), m_at);
        const int n = m_in.mid(m_at + 1, end - m_at - 1).toInt();
        m_at = end + 1;
        return m_values[size_t(n)];
    }

    bool isMarker(qsizetype at) const { return at < m_in.size() && m_in[at] == MarkStart; }

    bool startsTag() const
    {
        qsizetype next = m_at + 1;
        if (next < m_in.size() && m_in[next] == u'/')
            ++next;
        return next < m_in.size() && ((m_in[next].unicode() < 128 && m_in[next].isLetter()) || isMarker(next));
    }

    void comment()
    {
        const qsizetype end = m_in.indexOf(QLatin1String("-->"), m_at + 4);
        const qsizetype stop = end < 0 ? m_in.size() : end + 3;
        while (m_at < stop) {
            if (m_in[m_at] == MarkStart)
                m_out += MarkupText(marker().value);
            else
                m_out += m_in[m_at++];
        }
    }

    // A name up to a blank, "/", ">" or (for an attribute) "=".
    QString name(bool attribute)
    {
        QString text;
        while (m_at < m_in.size()) {
            const QChar c = m_in[m_at];
            if (IsSpace(c) || c == u'/' || c == u'>' || (attribute && c == u'='))
                break;
            if (c == MarkStart) {
                const QString part = NameText(marker().value);
                text += part;
                m_out += part;
            } else {
                text += c;
                m_out += c;
                ++m_at;
            }
        }
        return text;
    }

    void spaces()
    {
        while (m_at < m_in.size() && IsSpace(m_in[m_at]))
            m_out += m_in[m_at++];
    }

    void tag()
    {
        m_out += m_in[m_at++];
        const bool endTag = m_in[m_at] == u'/';
        if (endTag)
            m_out += m_in[m_at++];
        const QString tagName = name(false);
        while (m_at < m_in.size()) {
            const QChar c = m_in[m_at];
            if (c == u'>') {
                m_out += c;
                ++m_at;
                break;
            }
            if (IsSpace(c) || c == u'/') {
                m_out += c;
                ++m_at;
                continue;
            }
            const QString attribute = name(true);
            spaces();
            if (m_at < m_in.size() && m_in[m_at] == u'=') {
                m_out += m_in[m_at++];
                spaces();
                value(attribute);
            }
        }
        if (!endTag && tagName.compare(QLatin1String("script"), Qt::CaseInsensitive) == 0)
            script();
    }

    // An attribute's value, quoted or not.
    void value(const QString &attribute)
    {
        QChar quote;
        if (m_at < m_in.size() && (m_in[m_at] == u'"' || m_in[m_at] == u'\'')) {
            quote = m_in[m_at++];
            m_out += quote;
        }
        struct Part {
            QString text;
            const Inserted *value = nullptr;
        };
        std::vector<Part> parts;
        while (m_at < m_in.size()) {
            const QChar c = m_in[m_at];
            if (quote.isNull() ? (IsSpace(c) || c == u'>') : c == quote)
                break;
            if (c == MarkStart) {
                parts.push_back({{}, &marker()});
            } else {
                if (parts.empty() || parts.back().value)
                    parts.push_back({});
                parts.back().text += c;
                ++m_at;
            }
        }
        bool leaveRecordOut = false;
        if (TakesLink(attribute)) {
            QString link;
            bool recordText = false;
            for (const Part &p : parts) {
                link += p.value ? p.value->value : p.text;
                recordText = recordText || (p.value && p.value->source == PlaceholderSource::Record);
            }
            leaveRecordOut = recordText && !LinkAllowed(link);
        }
        for (const Part &p : parts) {
            if (!p.value) {
                m_out += p.text;
                continue;
            }
            if (leaveRecordOut && p.value->source == PlaceholderSource::Record)
                continue;
            const QString text = TakesScript(attribute) ? ScriptText(p.value->value) : p.value->value;
            m_out += quote.isNull() ? UnquotedText(text) : MarkupText(text);
        }
        if (!quote.isNull() && m_at < m_in.size()) {
            m_out += quote;
            ++m_at;
        }
    }

    // A script element's contents, up to its end tag: values as JavaScript
    // string contents, nothing else touched.
    void script()
    {
        static const QRegularExpression endTag(QStringLiteral("</script"), QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch m = endTag.match(m_in, m_at);
        const qsizetype stop = m.hasMatch() ? m.capturedStart() : m_in.size();
        while (m_at < stop) {
            if (m_in[m_at] == MarkStart)
                m_out += ScriptText(marker().value);
            else
                m_out += m_in[m_at++];
        }
    }

    const QString &m_in;
    const std::vector<Inserted> &m_values;
    QString m_out;
    qsizetype m_at = 0;
};

class ValuesExpander {
public:
    explicit ValuesExpander(const PlaceholderValues &values) : m_values(values) {}
    QString operator()(const QString &text, const PlaceholderFilter &filter) const
    {
        return ExpandPlaceholders(text, m_values, filter);
    }

private:
    const PlaceholderValues &m_values;
};

} // namespace

QString ExpandTemplate(const QString &text, const QString &pattern, const TemplateExpander &expand)
{
    if (!IsHtml(pattern))
        return expand(text, TemplateValueFilter(pattern));
    std::vector<Inserted> values;
    QString frame = text;
    frame.removeIf([](QChar c) { return c == MarkStart || c == MarkEnd; });
    const QString marked = expand(frame, [&values](const QString &value, PlaceholderSource source) {
        values.push_back({value, source});
        return QChar(MarkStart) + QString::number(values.size() - 1) + QChar(MarkEnd);
    });
    return HtmlWriter(marked, values).write();
}

QString ExpandTemplate(const QString &text, const QString &pattern, const PlaceholderValues &values)
{
    return ExpandTemplate(text, pattern, ValuesExpander(values));
}

} // namespace engine
