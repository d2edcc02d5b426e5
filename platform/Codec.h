#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// The single-byte code pages that texts in files, records and streams are
// kept in. Every text outside memory is one byte a character.
enum class CodePage {
    Windows1252, // the default
    Windows1250,
    Windows1251,
    Windows1253,
    Windows1254,
    Windows1255,
    Windows1256,
    Windows1257,
    Windows1258,
    Windows874,
};

// The code page a font character set number stands for (0 western, 238
// central European, 204 Cyrillic, 161 Greek, 162 Turkish, 177 Hebrew,
// 178 Arabic, 186 Baltic, 163 Vietnamese, 222 Thai); others give 1252.
CodePage CodePageForCharset(int charset);

// Bytes to text; every byte gives one character.
QString FromCodePage(QByteArrayView bytes, CodePage page = CodePage::Windows1252);
// Text to bytes, one byte a character; a character the page cannot hold
// becomes "?".
QByteArray ToCodePage(QStringView text, CodePage page = CodePage::Windows1252);
// The same bytes in the Windows-1252 page, written to out, which has room
// for text.size() of them; returns how many characters became "?".
int ToCodePageInto(QStringView text, char *out);
// How many characters of text the Windows-1252 page cannot hold.
int UnheldCharacters(QStringView text);

// The Windows-1252 character of one byte, and the byte of one character
// (-1 when 1252 has no byte for it).
QChar Latin1252ToChar(unsigned char byte);
int CharToLatin1252(QChar ch);

} // namespace platform
