#include "engine/webexport/HtmlTemplate.h"

#include "engine/recordpage/ActionText.h"

#include <QRegularExpression>

#include <algorithm>
#include <optional>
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

// A link that the page follows by itself, without the reader's click: a
// frame's document, an embedded object, a script, the page's base or
// style sheet.
bool LoadsLink(const QString &tag, const QString &attribute)
{
    static const std::pair<const char *, const char *> loaded[] = {
        {"iframe", "src"}, {"frame", "src"},  {"embed", "src"}, {"object", "data"},
        {"script", "src"}, {"base", "href"}, {"link", "href"},
    };
    for (const auto &[t, a] : loaded)
        if (tag.compare(QLatin1String(t), Qt::CaseInsensitive) == 0 &&
            attribute.compare(QLatin1String(a), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool TakesScript(const QString &attribute)
{
    return attribute.size() > 2 && attribute.startsWith(QLatin1String("on"), Qt::CaseInsensitive);
}

// Character references as a browser reads them in an attribute, as far as
// a scheme, a link's parts or an inner document's markup could hide behind
// them. Others stay as written.
QString DecodedReferences(const QString &text)
{
    static const QRegularExpression reference(
        QStringLiteral("&(#[0-9]+|#[xX][0-9a-fA-F]+|colon|tab|newline|amp|lt|gt|quot|apos);?"),
        QRegularExpression::CaseInsensitiveOption);
    static const std::pair<const char *, char32_t> named[] = {
        {"colon", U':'}, {"tab", U'\t'}, {"newline", U'\n'}, {"amp", U'&'},
        {"lt", U'<'},    {"gt", U'>'},   {"quot", U'"'},     {"apos", U'\''},
    };
    QString out;
    qsizetype from = 0;
    for (const QRegularExpressionMatch &m : reference.globalMatch(text)) {
        out += QStringView(text).mid(from, m.capturedStart() - from);
        const QString name = m.captured(1).toLower();
        char32_t code = 0;
        if (name.startsWith(QLatin1String("#x")))
            code = name.mid(2).toUInt(nullptr, 16);
        else if (name.startsWith(u'#'))
            code = name.mid(1).toUInt();
        for (const auto &[n, c] : named)
            if (name == QLatin1String(n))
                code = c;
        // As a browser reads them: no character 0, no half of a pair, and
        // never one of the marks that stand for values here.
        const bool usable = code > 0 && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF) && code != MarkStart &&
                            code != MarkEnd;
        out += usable ? QString::fromUcs4(&code, 1) : QString(QChar(QChar::ReplacementCharacter));
        from = m.capturedEnd();
    }
    out += QStringView(text).mid(from);
    return out;
}

// A link as the URL parser reads it, its character references decoded:
// every C0 control gone (the parser skips tabs and line breaks anywhere,
// older browsers skipped the others too), and the blanks at either end.
QString LinkAsRead(const QString &decoded)
{
    QString text = decoded;
    text.removeIf([](QChar c) { return c.unicode() < 0x20; });
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first] == u' ')
        ++first;
    while (last > first && text[last - 1] == u' ')
        --last;
    return text.mid(first, last - first);
}

// Whether a link, as it is written into the page, is one a page may carry:
// http, https, mailto or relative. Told from the written text, so nothing
// the writing drops (DEL, C1 controls, noncharacters) can hide a scheme.
// A list (an animation's values) is read as the browser splits it, after
// its references are decoded: every entry must be such a link.
bool LinkAllowed(const QString &written, bool list = false)
{
    static const QRegularExpression scheme(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]*):"));
    const QString decoded = DecodedReferences(written);
    const QStringList links = list ? decoded.split(u';') : QStringList{decoded};
    for (const QString &link : links) {
        const QRegularExpressionMatch m = scheme.match(LinkAsRead(link));
        if (!m.hasMatch())
            continue;
        const QString name = m.captured(1).toLower();
        if (name != QLatin1String("http") && name != QLatin1String("https") && name != QLatin1String("mailto"))
            return false;
    }
    return true;
}

// One piece of an attribute's value as the template has it: its own
// markup, or a value.
struct Part {
    QString text;
    const Inserted *value = nullptr;

    bool fromRecord() const { return value && value->source == PlaceholderSource::Record; }
    // As a browser reads it out of the attribute.
    QString read() const { return value ? value->value : DecodedReferences(text); }
};

// One piece of an attribute's value as it is written: the template's own
// markup as it stands, or a text escaped for the attribute.
struct Piece {
    QString text;
    bool markup = false;
    bool fromRecord = false;

    QString read() const { return markup ? DecodedReferences(text) : text; }
    // As it goes into the page, its character references still in it.
    QString written() const { return markup ? text : MarkupText(text); }
};

// The record's values left out of an attribute's pieces when the link (or
// the list of links) they make, as written, is one no page may carry.
void LeaveOutValuesOfForbiddenLink(std::vector<Piece> &pieces, bool list = false)
{
    QString written;
    for (const Piece &p : pieces)
        written += p.written();
    if (!LinkAllowed(written, list))
        pieces.erase(std::remove_if(pieces.begin(), pieces.end(), [](const Piece &p) { return p.fromRecord; }),
                     pieces.end());
}

Piece PieceOf(const Part &p)
{
    return p.value ? Piece{p.value->value, false, p.fromRecord()} : Piece{p.text, true, false};
}

// The pieces of a link. The template's own text says what the link is,
// and a record value goes in as its place in it needs:
// - in a web or mail address that the own text makes, and after the "?"
//   or "#" of any link: as one percent-encoded component, among a mail
//   link's recipients as one address (AddressValue, as every mail link);
// - in a link the page follows by itself (loaded): percent-encoded wherever
//   it stands, so that no value chooses where the page goes;
// - anywhere else as it stands, deciding the link; a mail link so made
//   gets one address (MailToLink, as every mail link).
// When the link that results is no http, https, mailto or relative link,
// the record's values are left out of it.
std::vector<Piece> LinkPieces(const std::vector<Part> &parts, bool loaded)
{
    QString frame;
    for (const Part &p : parts)
        if (!p.fromRecord())
            frame += p.read();
    const bool address = IsWebAddress(frame);
    const bool mail = StartsWithScheme(frame.trimmed(), {"mailto:"});
    // Where the own text ends the link's head: its recipients in an
    // address, its target in any other link.
    const QString headEnds = address ? QStringLiteral("?") : QStringLiteral("?#");

    std::vector<Piece> pieces;
    qsizetype query = -1; // the first piece past the head; -1 while in it
    bool recordDecides = false;
    for (const Part &p : parts) {
        if (p.fromRecord()) {
            const bool component = loaded || address || query >= 0;
            recordDecides = recordDecides || !component;
            pieces.push_back(PieceOf(p));
            if (component)
                pieces.back().text = AddressValue(p.value->value, mail && query < 0);
            continue;
        }
        pieces.push_back(PieceOf(p));
        if (query >= 0)
            continue;
        const QString &text = pieces.back().text;
        const auto end = std::find_if(text.begin(), text.end(), [&headEnds](QChar c) { return headEnds.contains(c); });
        if (end == text.end())
            continue;
        if (pieces.back().markup && end != text.begin()) {
            const qsizetype at = end - text.begin();
            Piece rest{text.mid(at), true, false};
            pieces.back().text.truncate(at);
            pieces.push_back(std::move(rest));
        }
        query = qsizetype(pieces.size()) - (pieces.back().markup ? 1 : 0);
    }
    if (recordDecides) {
        const qsizetype headSize = query >= 0 ? query : qsizetype(pieces.size());
        QString head;
        for (qsizetype i = 0; i < headSize; ++i)
            head += pieces[size_t(i)].read();
        if (StartsWithScheme(head.trimmed(), {"mailto:"})) {
            pieces.erase(pieces.begin(), pieces.begin() + headSize);
            pieces.insert(pieces.begin(), Piece{MailToLink(head), false, true});
        }
    }
    LeaveOutValuesOfForbiddenLink(pieces);
    return pieces;
}

// The pieces of a refresh's content: its delay, then the link the page
// goes to by itself. The delay and its separator are the template's own: a
// record value that stands before the link begins is left out; in the link
// the values go in as in any link the page follows by itself.
std::vector<Piece> RefreshPieces(const std::vector<Part> &parts)
{
    static const QRegularExpression start(QStringLiteral(R"(^\s*[0-9.]*\s*[;,]\s*(?:url\s*=\s*)?['"]?)"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = parts.empty() || parts[0].value ? QRegularExpressionMatch()
                                                                       : start.match(parts[0].text);
    std::vector<Piece> pieces;
    if (!m.hasMatch()) {
        for (const Part &p : parts)
            if (!p.fromRecord())
                pieces.push_back(PieceOf(p));
        return pieces;
    }
    pieces.push_back({m.captured(), true, false});
    std::vector<Part> link(parts.begin() + 1, parts.end());
    if (m.capturedEnd() < parts[0].text.size())
        link.insert(link.begin(), Part{parts[0].text.mid(m.capturedEnd())});
    for (Piece &p : LinkPieces(link, true))
        pieces.push_back(std::move(p));
    return pieces;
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
    // An attribute's value, read and waiting to be written where its
    // text goes, once the whole tag is known.
    struct Value {
        QString attribute;
        QChar quote;
        std::vector<Part> parts;
        qsizetype at = 0;
    };

    // A value's number after MarkStart; m_at moves past MarkEnd.
    const Inserted &marker()
    {
        const qsizetype end = m_in.indexOf(QChar(MarkEnd), m_at);
        const int n = m_in.mid(m_at + 1, end - m_at - 1).toInt();
        m_at = end + 1;
        return m_values[size_t(n)];
    }

    QString markerOf(const Inserted &value) const
    {
        return QChar(MarkStart) + QString::number(&value - m_values.data()) + QChar(MarkEnd);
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

    // A tag is read whole before its values are written, as one value's
    // context may hang on another attribute (a refresh's link on its
    // http-equiv).
    void tag()
    {
        QString before;
        std::swap(before, m_out);
        m_out += m_in[m_at++];
        const bool endTag = m_in[m_at] == u'/';
        if (endTag)
            m_out += m_in[m_at++];
        const QString tagName = name(false);
        std::vector<Value> values;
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
                values.push_back(value(attribute));
            }
        }
        const bool refresh = IsRefresh(tagName, values);
        const bool animatesLink = AnimatesLink(values);
        for (auto v = values.rbegin(); v != values.rend(); ++v)
            m_out.insert(v->at, written(tagName, *v, refresh, animatesLink));
        before += m_out;
        m_out = std::move(before);
        if (!endTag && tagName.compare(QLatin1String("script"), Qt::CaseInsensitive) == 0)
            script();
    }

    // An attribute's value, quoted or not, read; its quotes are written.
    Value value(const QString &attribute)
    {
        Value v;
        v.attribute = attribute;
        if (m_at < m_in.size() && (m_in[m_at] == u'"' || m_in[m_at] == u'\'')) {
            v.quote = m_in[m_at++];
            m_out += v.quote;
        }
        v.at = m_out.size();
        while (m_at < m_in.size()) {
            const QChar c = m_in[m_at];
            if (v.quote.isNull() ? (IsSpace(c) || c == u'>') : c == v.quote)
                break;
            if (c == MarkStart) {
                v.parts.push_back({{}, &marker()});
            } else {
                if (v.parts.empty() || v.parts.back().value)
                    v.parts.push_back({});
                v.parts.back().text += c;
                ++m_at;
            }
        }
        if (!v.quote.isNull() && m_at < m_in.size()) {
            m_out += v.quote;
            ++m_at;
        }
        return v;
    }

    // The template's own text of a tag's attribute, or nothing where no
    // such attribute stands or the record fills it.
    static std::optional<QString> OwnText(const std::vector<Value> &values, const char *attribute, bool &filled)
    {
        filled = false;
        for (const Value &v : values) {
            if (v.attribute.compare(QLatin1String(attribute), Qt::CaseInsensitive) != 0)
                continue;
            QString text;
            for (const Part &p : v.parts) {
                if (p.fromRecord()) {
                    filled = true;
                    return std::nullopt;
                }
                text += p.read();
            }
            return text.trimmed();
        }
        return std::nullopt;
    }

    // Whether a meta tag makes the page go to another by itself. One whose
    // http-equiv the record fills may.
    static bool IsRefresh(const QString &tagName, const std::vector<Value> &values)
    {
        if (tagName.compare(QLatin1String("meta"), Qt::CaseInsensitive) != 0)
            return false;
        bool filled = false;
        const std::optional<QString> text = OwnText(values, "http-equiv", filled);
        return filled || (text && text->compare(QLatin1String("refresh"), Qt::CaseInsensitive) == 0);
    }

    // Whether a tag animates a link: an animation (SVG's animate, set...)
    // whose attributeName names one (href, xlink:href...), or whose
    // attributeName the record fills. Its to, from, by and values are
    // links then.
    static bool AnimatesLink(const std::vector<Value> &values)
    {
        bool filled = false;
        const std::optional<QString> text = OwnText(values, "attributeName", filled);
        return filled || (text && (TakesLink(*text) || TakesLink(text->mid(text->indexOf(u':') + 1))));
    }

    static bool IsOneOf(const QString &attribute, std::initializer_list<const char *> names)
    {
        return std::any_of(names.begin(), names.end(), [&attribute](const char *name) {
            return attribute.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
        });
    }

    // An attribute's value as it is written, each value escaped for where
    // it stands. A value the template leaves unquoted is quoted, so that
    // no value, not even an empty one, lets the next attribute be read as
    // this one's value.
    QString written(const QString &tagName, const Value &v, bool refresh, bool animatesLink) const
    {
        const bool srcdoc = v.attribute.compare(QLatin1String("srcdoc"), Qt::CaseInsensitive) == 0;
        const bool quoted = !v.quote.isNull() || (!srcdoc && std::none_of(v.parts.begin(), v.parts.end(),
                                                                          [](const Part &p) { return p.value; }));
        const auto inQuotes = [quoted](const QString &text) {
            return quoted ? text : QLatin1Char('"') + text + QLatin1Char('"');
        };
        if (srcdoc)
            return inQuotes(MarkupText(innerDocument(v.parts)));
        std::vector<Piece> pieces;
        if (refresh && v.attribute.compare(QLatin1String("content"), Qt::CaseInsensitive) == 0) {
            pieces = RefreshPieces(v.parts);
        } else if (TakesLink(v.attribute) || (animatesLink && IsOneOf(v.attribute, {"to", "from", "by"}))) {
            pieces = LinkPieces(v.parts, LoadsLink(tagName, v.attribute));
        } else {
            for (const Part &p : v.parts) {
                pieces.push_back(PieceOf(p));
                if (p.value && TakesScript(v.attribute))
                    pieces.back().text = ScriptText(p.value->value);
            }
            if (animatesLink && v.attribute.compare(QLatin1String("values"), Qt::CaseInsensitive) == 0)
                LeaveOutValuesOfForbiddenLink(pieces, true);
        }
        QString out;
        for (const Piece &p : pieces)
            out += p.markup && !quoted ? QString(p.text).replace(u'"', QStringLiteral("&quot;")) : p.written();
        return inQuotes(out);
    }

    // A frame's own document (srcdoc): its markup as the browser reads it
    // out of the attribute, written as any page is, each value by where it
    // stands in it; the whole is then escaped once more for the attribute.
    QString innerDocument(const std::vector<Part> &parts) const
    {
        QString inner;
        for (const Part &p : parts)
            inner += p.value ? markerOf(*p.value) : DecodedReferences(p.text);
        return HtmlWriter(inner, m_values).write();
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
