#include "platform/Codec.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <array>

namespace platform {

namespace {

// Windows-1252 bytes 0x80 to 0x9F. The five bytes that 1252 leaves undefined
// map to the C1 control of the same number, as the system's own conversion
// does, so every byte survives a round trip.
constexpr std::array<char16_t, 32> kHigh1252 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

const char *codecName(CodePage page)
{
    switch (page) {
    case CodePage::Windows1250: return "windows-1250";
    case CodePage::Windows1251: return "windows-1251";
    case CodePage::Windows1253: return "windows-1253";
    case CodePage::Windows1254: return "windows-1254";
    case CodePage::Windows1255: return "windows-1255";
    case CodePage::Windows1256: return "windows-1256";
    case CodePage::Windows1257: return "windows-1257";
    case CodePage::Windows1258: return "windows-1258";
    case CodePage::Windows874: return "windows-874";
    case CodePage::Windows1252: break;
    }
    return "windows-1252";
}

} // namespace

CodePage CodePageForCharset(int charset)
{
    switch (charset) {
    case 238: return CodePage::Windows1250;
    case 204: return CodePage::Windows1251;
    case 161: return CodePage::Windows1253;
    case 162: return CodePage::Windows1254;
    case 177: return CodePage::Windows1255;
    case 178: return CodePage::Windows1256;
    case 186: return CodePage::Windows1257;
    case 163: return CodePage::Windows1258;
    case 222: return CodePage::Windows874;
    default: return CodePage::Windows1252;
    }
}

QChar Latin1252ToChar(unsigned char byte)
{
    if (byte >= 0x80 && byte < 0xA0)
        return QChar(kHigh1252[byte - 0x80]);
    return QChar(char16_t(byte));
}

int CharToLatin1252(QChar ch)
{
    const char16_t u = ch.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    for (int i = 0; i < 32; ++i)
        if (kHigh1252[i] == u)
            return 0x80 + i;
    return -1;
}

QString FromCodePage(QByteArrayView bytes, CodePage page)
{
    if (page == CodePage::Windows1252) {
        QString out(bytes.size(), Qt::Uninitialized);
        QChar *d = out.data();
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            const auto byte = static_cast<unsigned char>(bytes[i]);
            d[i] = byte < 0x80 ? QChar(char16_t(byte)) : Latin1252ToChar(byte); // ASCII as it stands
        }
        return out;
    }
    QStringDecoder decoder(codecName(page));
    if (!decoder.isValid())
        return FromCodePage(bytes, CodePage::Windows1252);
    return decoder.decode(bytes);
}

int ToCodePageInto(QStringView text, char *out)
{
    int unheld = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        const int b = u < 0x80 ? int(u) : CharToLatin1252(text[i]); // ASCII as it stands
        out[i] = b < 0 ? '?' : char(b);
        unheld += b < 0;
    }
    return unheld;
}

int UnheldCharacters(QStringView text)
{
    int unheld = 0;
    for (QChar ch : text)
        unheld += ch.unicode() >= 0x80 && CharToLatin1252(ch) < 0;
    return unheld;
}

QByteArray ToCodePage(QStringView text, CodePage page)
{
    if (page == CodePage::Windows1252) {
        QByteArray out(text.size(), Qt::Uninitialized);
        ToCodePageInto(text, out.data());
        return out;
    }
    QStringEncoder encoder(codecName(page), QStringConverter::Flag::Stateless);
    if (!encoder.isValid())
        return ToCodePage(text, CodePage::Windows1252);
    // Encode one character at a time so that a character the page cannot
    // hold becomes one "?" and the text keeps one byte a character.
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QByteArray b = encoder.encode(text.mid(i, 1));
        if (encoder.hasError() || b.size() != 1) {
            out.append('?');
            // A failed encoder keeps its error through resetState(): the
            // characters after it need a fresh one.
            encoder = QStringEncoder(codecName(page), QStringConverter::Flag::Stateless);
        } else {
            out.append(b);
        }
    }
    return out;
}

} // namespace platform
