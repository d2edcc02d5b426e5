/*
 * Converts text between the program's strings or code-page bytes and the bytes of files exchanged
 * with other programs. Writing follows ExchangeEncoding, which the test override sets or else the
 * locale's character set decides. ExchangeBytes, AppendExchangeBytes and ExchangeDocument drop NUL
 * characters first, then write UTF-8 or code-page bytes; ExchangeDocument also makes a template's
 * XML or HTML declaration name that encoding. Reading takes two steps: ImportEncodingCheck sees
 * the bytes in order and decides whether they are UTF-8, then ImportDecoder turns them into
 * strings, counting the characters it made "?".
 */
#include "platform/ExchangeText.h"

#include <QRegularExpression>

#include <array>
#include <cstring>
#include <langinfo.h>

namespace platform {

namespace {

// The override SetExchangeEncoding sets; empty means the locale decides. Being function-local, it
// is built at its first use.
std::optional<TextEncoding> &Forced()
{
    static std::optional<TextEncoding> forced;
    return forced;
}

// The UTF-8 form of each Windows-1252 byte: up to three bytes and their count.
struct Utf8Of1252 {
    std::array<std::array<char, 3>, 256> bytes{};
    std::array<unsigned char, 256> size{};
    Utf8Of1252()
    {
        for (int b = 0; b < 256; ++b) {
            const char16_t u = Latin1252ToChar(static_cast<unsigned char>(b)).unicode();
            // Each character is encoded by the UTF-8 rules for code points below 0x10000. For
            // U+00E9 the bytes are 0xC0|(0xE9>>6) = C3 and 0x80|(0xE9&0x3F) = A9.
            if (u < 0x80) {
                bytes[size_t(b)] = {char(u), 0, 0};
                size[size_t(b)] = 1;
            } else if (u < 0x800) {
                bytes[size_t(b)] = {char(0xC0 | (u >> 6)), char(0x80 | (u & 0x3F)), 0};
                size[size_t(b)] = 2;
            } else {
                bytes[size_t(b)] = {char(0xE0 | (u >> 12)), char(0x80 | ((u >> 6) & 0x3F)), char(0x80 | (u & 0x3F))};
                size[size_t(b)] = 3;
            }
        }
    }
};

// Tests eight bytes at once against each byte's high bit, then the last 0 to 7 bytes one by one.
bool AllAscii(QByteArrayView bytes)
{
    const char *p = bytes.data();
    const char *end = p + bytes.size();
    for (; end - p >= 8; p += 8) {
        quint64 word;
        std::memcpy(&word, p, 8);
        if (word & 0x8080808080808080ULL)
            return false;
    }
    for (; p < end; ++p)
        if (static_cast<unsigned char>(*p) >= 0x80)
            return false;
    return true;
}

// Makes every character of text that the page cannot hold "?"; returns how
// many were.
qint64 KeepToCodePage(QString &text, CodePage page)
{
    qint64 count = 0;
    // For Windows-1252 each character is checked on its own; ASCII never needs the look-up.
    if (page == CodePage::Windows1252) {
        for (QChar &c : text)
            if (c.unicode() >= 0x80 && CharToLatin1252(c) < 0) {
                c = QLatin1Char('?');
                ++count;
            }
        return count;
    }
    // Other pages: the text is converted once and compared by index, the byte at i taken for
    // character i. A "?" byte where the text has another character is counted; a "?" the text
    // already held is not.
    const QByteArray held = ToCodePage(text, page);
    for (qsizetype i = 0; i < text.size() && i < held.size(); ++i)
        if (held[i] == '?' && text[i] != QLatin1Char('?')) {
            text[i] = QLatin1Char('?');
            ++count;
        }
    return count;
}

} // namespace

TextEncoding ExchangeEncoding()
{
    if (Forced())
        return *Forced();
    // nl_langinfo names LC_CTYPE's character set; upper-casing and dropping hyphens lets "utf-8",
    // "UTF-8" and "UTF8" all match.
    QByteArray set = QByteArray(nl_langinfo(CODESET)).toUpper();
    set.replace('-', "");
    return set == "UTF8" ? TextEncoding::Utf8 : TextEncoding::CodePage;
}

void SetExchangeEncoding(std::optional<TextEncoding> encoding)
{
    Forced() = encoding;
}

QString ExchangeCharsetName(CodePage page)
{
    // With UTF-8 in force the page plays no part in the name.
    if (ExchangeEncoding() == TextEncoding::Utf8)
        return QStringLiteral("UTF-8");
    switch (page) {
    case CodePage::Windows1250: return QStringLiteral("windows-1250");
    case CodePage::Windows1251: return QStringLiteral("windows-1251");
    case CodePage::Windows1253: return QStringLiteral("windows-1253");
    case CodePage::Windows1254: return QStringLiteral("windows-1254");
    case CodePage::Windows1255: return QStringLiteral("windows-1255");
    case CodePage::Windows1256: return QStringLiteral("windows-1256");
    case CodePage::Windows1257: return QStringLiteral("windows-1257");
    case CodePage::Windows1258: return QStringLiteral("windows-1258");
    case CodePage::Windows874: return QStringLiteral("windows-874");
    // Windows-1252 falls out of the switch to the name below.
    case CodePage::Windows1252: break;
    }
    return QStringLiteral("windows-1252");
}

QByteArray ExchangeBytes(QStringView text, CodePage page)
{
    // The NULs are removed from a copy, and the copy then takes the same path as any other text.
    if (text.contains(QChar(0))) {
        QString kept = text.toString();
        kept.remove(QChar(0));
        return ExchangeBytes(kept, page);
    }
    return ExchangeEncoding() == TextEncoding::Utf8 ? text.toUtf8() : ToCodePage(text, page);
}

QByteArray ExchangeBytesFromCodePage(QByteArrayView bytes, CodePage page)
{
    QByteArray out;
    AppendExchangeBytes(out, bytes, page);
    return out;
}

void AppendExchangeBytes(QByteArray &out, QByteArrayView bytes, CodePage page)
{
    if (std::memchr(bytes.data(), 0, size_t(bytes.size())) != nullptr) {
        QByteArray kept = bytes.toByteArray();
        kept.removeIf([](char c) { return c == 0; });
        AppendExchangeBytes(out, kept, page);
        return;
    }
    // In code-page mode the bytes already are what the file holds, and pure ASCII is the same in
    // UTF-8.
    if (ExchangeEncoding() != TextEncoding::Utf8 || AllAscii(bytes)) {
        out.append(bytes);
        return;
    }
    // Other pages are decoded and encoded as UTF-8; Windows-1252 uses the table below, with no
    // string in between.
    if (page != CodePage::Windows1252) {
        out.append(FromCodePage(bytes, page).toUtf8());
        return;
    }
    static const Utf8Of1252 table;
    // A byte takes at most three UTF-8 bytes, so the room made is three times the input: four
    // bytes make room for twelve, and the truncate keeps only those written.
    const qsizetype at = out.size();
    out.resize(at + bytes.size() * 3);
    char *d = out.data() + at;
    for (const char c : bytes) {
        const auto b = size_t(static_cast<unsigned char>(c));
        const unsigned char n = table.size[b];
        std::memcpy(d, table.bytes[b].data(), n);
        d += n;
    }
    out.truncate(d - out.constData());
}

QByteArray ExchangeDocument(const QString &text, const QString &extension, CodePage page)
{
    // "*.XML" becomes "xml" and ".htm" becomes "htm", so a filter pattern and a dotted extension
    // both match.
    QString kind = extension.toLower();
    kind.remove(QLatin1Char('*'));
    if (kind.startsWith(QLatin1Char('.')))
        kind.remove(0, 1);
    const QString name = ExchangeCharsetName(page);
    QString out = text;
    if (kind == QLatin1String("xml")) {
        // Only a declaration at the start, after white space, is changed; an encoding attribute in
        // it is replaced whichever quotes it uses.
        static const QRegularExpression declaration(QStringLiteral(R"(^\s*<\?xml\b[^>]*?\?>)"));
        static const QRegularExpression encoding(QStringLiteral(R"(\bencoding\s*=\s*(["'])[^"']*\1)"));
        const QRegularExpressionMatch d = declaration.match(out);
        if (d.hasMatch()) {
            // Without an encoding attribute the closing "?>" is cut off and the attribute
            // appended: <?xml version="1.0"?> becomes <?xml version="1.0" encoding="UTF-8"?> when
            // UTF-8 is in force.
            QString head = d.captured();
            const QRegularExpressionMatch e = encoding.match(head);
            if (e.hasMatch())
                head.replace(e.capturedStart(), e.capturedLength(), QStringLiteral("encoding=\"%1\"").arg(name));
            else // after the other attributes
                head = head.left(head.size() - 2).trimmed() + QStringLiteral(" encoding=\"%1\"?>").arg(name);
            out.replace(d.capturedStart(), d.capturedLength(), head);
        } else if (ExchangeEncoding() != TextEncoding::Utf8) {
            out.prepend(QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"?>\r\n").arg(name));
        }
    } else if (kind == QLatin1String("htm") || kind == QLatin1String("html")) {
        static const QRegularExpression declared(
            QStringLiteral(R"(<meta\b[^>]*?\bcharset\s*=\s*["']?([^"'\s;/>]+))"),
            QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression head(QStringLiteral(R"(<head\b[^>]*>)"),
                                             QRegularExpression::CaseInsensitiveOption);
        // The first meta holding a charset, as <meta charset> or in a Content-Type's "charset=",
        // has only its value (capture 1) replaced.
        const QRegularExpressionMatch m = declared.match(out);
        if (m.hasMatch()) {
            out.replace(m.capturedStart(1), m.capturedLength(1), name);
        } else if (const QRegularExpressionMatch h = head.match(out); h.hasMatch()) {
            out.insert(h.capturedEnd(), QStringLiteral("<meta charset=\"%1\">").arg(name));
        }
    }
    return ExchangeBytes(out, page);
}

void ImportEncodingCheck::look(QByteArrayView piece)
{
    // The first three bytes are kept across pieces, so a mark split over two pieces is still
    // found; m_mark is settled again with each piece.
    static constexpr unsigned char Mark[3] = {0xEF, 0xBB, 0xBF};
    for (qsizetype i = 0; i < piece.size() && m_seen + i < 3; ++i)
        m_head[m_seen + i] = static_cast<unsigned char>(piece[i]);
    m_seen += piece.size();
    m_mark = m_seen >= 3 && std::memcmp(m_head, Mark, 3) == 0;
    // After an invalid byte only the mark is still tracked.
    if (!m_valid)
        return;
    const char *p = piece.data();
    const char *end = p + piece.size();
    while (p < end) {
        // The eight-byte skip runs only between characters; inside a sequence each byte must be
        // checked against its range.
        if (m_pending == 0) {
            // Runs of ASCII eight bytes at a time.
            while (end - p >= 8) {
                quint64 word;
                std::memcpy(&word, p, 8);
                if (word & 0x8080808080808080ULL)
                    break;
                p += 8;
            }
            if (p == end)
                break;
        }
        const unsigned char b = static_cast<unsigned char>(*p++);
        // The range is narrowed only for the first continuation after E0, ED, F0 or F4, and set
        // back to 80..BF once that byte is seen. E2 82 AC passes: E2 asks for two, 82 and AC are
        // in range, and m_pending is 0 again.
        if (m_pending > 0) {
            if (b < m_low || b > m_high) {
                m_valid = false;
                return;
            }
            m_low = 0x80;
            m_high = 0xBF;
            --m_pending;
            continue;
        }
        if (b < 0x80)
            continue;
        m_wide = true;
        if (b >= 0xC2 && b <= 0xDF) {
            m_pending = 1;
        } else if (b == 0xE0) {
            m_pending = 2, m_low = 0xA0;
        } else if ((b >= 0xE1 && b <= 0xEC) || b == 0xEE || b == 0xEF) {
            m_pending = 2;
        } else if (b == 0xED) {
            m_pending = 2, m_high = 0x9F; // no surrogates
        } else if (b == 0xF0) {
            m_pending = 3, m_low = 0x90;
        } else if (b >= 0xF1 && b <= 0xF3) {
            m_pending = 3;
        } else if (b == 0xF4) {
            m_pending = 3, m_high = 0x8F;
        } else {
            m_valid = false;
            return;
        }
    }
}

bool ImportEncodingCheck::utf8() const
{
    // A mark decides alone, even over invalid bytes. Otherwise the bytes must be valid, hold one
    // beyond ASCII and not end inside a character; pure ASCII goes to the code page, which reads
    // it alike.
    return m_mark || (m_valid && m_wide && m_pending == 0);
}

QString ImportDecoder::text(QByteArrayView bytes)
{
    if (!m_utf8)
        return FromCodePage(bytes, m_page);
    // ASCII reads the same as Latin-1, which spares the UTF-8 decoding.
    if (AllAscii(bytes))
        return QString::fromLatin1(bytes);
    QString out = QString::fromUtf8(bytes);
    // The count runs over every call to text().
    m_replaced += KeepToCodePage(out, m_page);
    return out;
}

QString ImportedText(QByteArrayView file, qint64 *replaced, CodePage page)
{
    ImportEncodingCheck check;
    // The whole file is one piece; markBytes() then keeps a mark out of what is decoded.
    check.look(file);
    ImportDecoder decoder(check.utf8(), page);
    const QString text = decoder.text(file.sliced(check.markBytes()));
    if (replaced)
        *replaced = decoder.replaced();
    return text;
}

} // namespace platform
