#pragma once

#include "platform/Codec.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <optional>

namespace platform {

// Text files exchanged with other programs: delimited and plain text,
// web pages and their scripts, template documents, mail drafts, and the
// XML record files and delimited text that imports read. Data sets, design
// files and definitions are no such files: they stay single-byte.
//
// Written: in the encoding of the user's locale (the character set of
// LC_CTYPE): UTF-8 on a UTF-8 desktop; any other character set gets the
// single-byte code page. A format that declares its encoding (the XML
// declaration, an HTML meta charset, a mail's charset) names it.
//
// Read: UTF-8 when the file begins with the UTF-8 byte-order mark (which is
// dropped), or when it is valid UTF-8 and holds bytes beyond ASCII; any
// other file is single-byte text of the code page.

enum class TextEncoding { Utf8, CodePage };

// The encoding that exchanged files are written in.
TextEncoding ExchangeEncoding();
// For tests: the encoding in force, or nothing for the locale's again.
void SetExchangeEncoding(std::optional<TextEncoding> encoding);

// The encoding's name as a file declares it: "UTF-8", or the code page's
// ("windows-1252").
QString ExchangeCharsetName(CodePage page = CodePage::Windows1252);

// Text files carry no NUL character: a record's text may hold one (a
// damaged or foreign record), and many programs take it for the end of the
// text. The functions below drop it, whatever else they keep.

// Text as an exchanged file's bytes; in the code page, a character it
// cannot hold becomes "?".
QByteArray ExchangeBytes(QStringView text, CodePage page = CodePage::Windows1252);
// Bytes of the code page (as records hold texts) as an exchanged file's
// bytes. Pure ASCII comes back as it is.
QByteArray ExchangeBytesFromCodePage(QByteArrayView bytes, CodePage page = CodePage::Windows1252);
// The same, appended to out.
void AppendExchangeBytes(QByteArray &out, QByteArrayView bytes, CodePage page = CodePage::Windows1252);

// A document written from a template: the text as ExchangeBytes writes it,
// and when the extension is an XML or HTML one, the text's own declaration
// made to name the encoding: an XML declaration's encoding (one is put
// first when the file would not be UTF-8 and has none), an HTML meta
// charset or Content-Type charset (a meta charset is put after <head> when
// the page declares none).
QByteArray ExchangeDocument(const QString &text, const QString &extension, CodePage page = CodePage::Windows1252);

// Decides how an imported file is read, from its bytes given in pieces of
// any size, in order; the pieces need not end on a character.
class ImportEncodingCheck {
public:
    void look(QByteArrayView piece);
    // Whether the file is read as UTF-8, once every piece has been seen.
    bool utf8() const;
    // The bytes of a leading byte-order mark to pass over (0 or 3).
    int markBytes() const { return m_mark ? 3 : 0; }

private:
    qint64 m_seen = 0;
    bool m_mark = false;
    bool m_valid = true;
    bool m_wide = false; // a byte beyond ASCII
    int m_pending = 0;   // continuation bytes still due
    unsigned char m_low = 0x80, m_high = 0xBF; // the next continuation byte's range
    unsigned char m_head[3] = {};
};

// An imported file's texts, read as the check decided, with every
// character the data set's code page cannot hold made "?"; replaced()
// counts those.
class ImportDecoder {
public:
    explicit ImportDecoder(bool utf8, CodePage page = CodePage::Windows1252) : m_utf8(utf8), m_page(page) {}
    QString text(QByteArrayView bytes);
    qint64 replaced() const { return m_replaced; }
    bool utf8() const { return m_utf8; }

private:
    bool m_utf8;
    CodePage m_page;
    qint64 m_replaced = 0;
};

// A whole imported file's text, its mark dropped, as ImportDecoder reads it.
QString ImportedText(QByteArrayView file, qint64 *replaced = nullptr, CodePage page = CodePage::Windows1252);

} // namespace platform
