/*
 * Checks how text crosses the program's boundary. Imported files are read as UTF-8 or as the code
 * page and reduced to what the code page holds. Written files use the exchange encoding, which is
 * either forced by SetExchangeEncoding or chosen from the locale. EncodingScope sets that encoding
 * for one block. ExchangeBytes, ExchangeBytesFromCodePage and ExchangeDocument then write text,
 * stored code-page bytes and template documents in it, dropping NULs and fixing any declared
 * charset.
 */
#include "platform/ExchangeText.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

using namespace platform;

namespace {

// The exchange encoding for the life of the object.
struct EncodingScope {
    // An empty optional leaves the choice to the locale's character set.
    explicit EncodingScope(std::optional<TextEncoding> e) { SetExchangeEncoding(e); }
    // The destructor always returns to UTF-8, not to the encoding that was in force before.
    ~EncodingScope() { SetExchangeEncoding(TextEncoding::Utf8); }
};

} // namespace

// How an imported file is read, and what the data set keeps of it.
TEST(ExchangeText, ImportsReadUtf8ByMarkOrByItsBytesElseTheCodePage)
{
    // utf8 is the verdict of ImportEncodingCheck, text is what ImportedText returns, and replaced
    // is how many characters it turned into '?'.
    const struct {
        const char *name;
        QByteArray file;
        bool utf8;
        QString text;
        qint64 replaced;
    } cases[] = {
        {"UTF-8 with a mark", "\xEF\xBB\xBFN\xC3\xBCller", true, QStringLiteral("N\u00FCller"), 0},
        {"UTF-8 without a mark", "Anna M\xC3\xBCller \xE2\x82\xAC", true, QStringLiteral("Anna M\u00FCller \u20AC"), 0},
        {"Windows-1252", "Anna M\xFCller \x80", false, QStringLiteral("Anna M\u00FCller \u20AC"), 0},
        {"pure ASCII", "plain, text\r\n", false, QStringLiteral("plain, text\r\n"), 0},
        {"outside the code page", "\xE2\x82\xAC \xCE\xA9 \xE2\x9C\x93", true, QStringLiteral("\u20AC ? ?"), 2},
        {"a mark before bytes that are no UTF-8", "\xEF\xBB\xBF" "a\xFC", true, QStringLiteral("a?"), 1},
        {"a cut sequence at the end", "ab\xC3", false, QStringLiteral("ab\u00C3"), 0},
        {"an overlong form", "\xC0\xAF", false, QStringLiteral("\u00C0\u00AF"), 0},
        {"a surrogate's bytes", "\xED\xA0\x80", false, QStringLiteral("\u00ED\u00A0\u20AC"), 0},
    };
    // Files that are not well-formed UTF-8 (a cut sequence, an overlong form, a surrogate) and
    // carry no mark are read byte by byte in the code page, with nothing replaced. With a mark,
    // the file is still read as UTF-8, and each bad byte counts as replaced.
    for (const auto &c : cases) {
        // Given whole, and byte by byte as a reader in blocks would.
        ImportEncodingCheck whole, pieces;
        // When fed one byte per call, the check must keep its state across calls and reach the
        // same verdict as for the whole file.
        whole.look(c.file);
        for (const char b : c.file)
            pieces.look(QByteArrayView(&b, 1));
        EXPECT_EQ(whole.utf8(), c.utf8) << c.name;
        EXPECT_EQ(pieces.utf8(), c.utf8) << c.name;
        // Starts at -1, so a call that never writes the count fails the check.
        qint64 replaced = -1;
        EXPECT_EQ(ImportedText(c.file, &replaced), c.text) << c.name;
        EXPECT_EQ(replaced, c.replaced) << c.name;
    }
}

TEST(ExchangeText, WrittenInTheLocalesEncoding)
{
    const QString text = QStringLiteral("M\u00FCller \u20AC \u03A9");
    const QByteArray stored = "M\xFCller \x80 ?"; // as a record holds it
    {
        EncodingScope utf8(TextEncoding::Utf8);
        EXPECT_EQ(ExchangeBytes(text), "M\xC3\xBCller \xE2\x82\xAC \xCE\xA9");
        // In UTF-8 mode, text and stored code-page bytes come out as the same UTF-8, and a '?'
        // already stored stays a '?'.
        EXPECT_EQ(ExchangeBytesFromCodePage(stored), "M\xC3\xBCller \xE2\x82\xAC ?");
        EXPECT_EQ(ExchangeBytesFromCodePage("ascii"), "ascii");
        EXPECT_EQ(ExchangeCharsetName(), "UTF-8");
    }
    // In code-page mode the unmappable character becomes '?', and the stored bytes pass through
    // unchanged.
    EncodingScope single(TextEncoding::CodePage);
    EXPECT_EQ(ExchangeBytes(text), stored);
    EXPECT_EQ(ExchangeBytesFromCodePage(stored), stored);
    EXPECT_EQ(ExchangeCharsetName(), "windows-1252");
    EXPECT_EQ(ExchangeCharsetName(CodePage::Windows1251), "windows-1251");
}

// A record's text may hold a NUL; no exchanged file does, and the text
// after it stays.
TEST(ExchangeText, NoNulReachesAFile)
{
    const QString text = QStringLiteral("nul") + QChar(0) + QStringLiteral("byte \u00FC") + QChar(0);
    const QByteArray stored("nul\0byte \xFC\0", 11);
    const QByteArray ascii("a\0b", 3);
    // Each NUL is dropped from plain text, stored bytes and documents alike, in both encodings,
    // and the text after it is kept.
    for (const TextEncoding encoding : {TextEncoding::Utf8, TextEncoding::CodePage}) {
        EncodingScope scope(encoding);
        const QByteArray expected = encoding == TextEncoding::Utf8 ? "nulbyte \xC3\xBC" : "nulbyte \xFC";
        EXPECT_EQ(ExchangeBytes(text), expected);
        EXPECT_EQ(ExchangeBytesFromCodePage(stored), expected);
        EXPECT_EQ(ExchangeBytesFromCodePage(ascii), "ab");
        EXPECT_EQ(ExchangeDocument(QStringLiteral("<p>") + text, "*.txt"), "<p>" + expected);
    }
}

// The locale's character set decides when no test forces it.
TEST(ExchangeText, TheLocalesCharacterSetDecides)
{
    EncodingScope locale(std::nullopt);
    // The locale name is copied into a string because setlocale may overwrite the buffer it
    // returned on a later call.
    const std::string before = std::setlocale(LC_CTYPE, nullptr);
    // If C.UTF-8 is missing, setlocale fails and leaves the locale as it was, so skipping here
    // needs no restore.
    if (!std::setlocale(LC_CTYPE, "C.UTF-8"))
        GTEST_SKIP() << "no C.UTF-8 locale";
    EXPECT_EQ(ExchangeEncoding(), TextEncoding::Utf8);
    std::setlocale(LC_CTYPE, "C");
    EXPECT_EQ(ExchangeEncoding(), TextEncoding::CodePage);
    std::setlocale(LC_CTYPE, before.c_str());
}

// Template documents name their encoding where their format declares one.
TEST(ExchangeText, DocumentsDeclareTheirEncoding)
{
    const struct {
        const char *extension, *text, *utf8, *single;
    } cases[] = {
        {".xml", "<?xml version=\"1.0\" ?><a/>", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a/>",
         "<?xml version=\"1.0\" encoding=\"windows-1252\"?><a/>"},
        {"*.xml", "<?xml version='1.0' encoding='ISO-8859-1'?><a/>", "<?xml version='1.0' encoding=\"UTF-8\"?><a/>",
         "<?xml version='1.0' encoding=\"windows-1252\"?><a/>"},
        {".xml", "<a/>", "<a/>", "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n<a/>"},
        {".htm", "<html><HEAD><title>t</title></HEAD></html>",
         "<html><HEAD><meta charset=\"UTF-8\"><title>t</title></HEAD></html>",
         "<html><HEAD><meta charset=\"windows-1252\"><title>t</title></HEAD></html>"},
        {".html", "<head><META http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\"></head>",
         "<head><META http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\"></head>",
         "<head><META http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\"></head>"},
        {".html", "<p>no head</p>", "<p>no head</p>", "<p>no head</p>"},
        {".txt", "<?xml version=\"1.0\"?>", "<?xml version=\"1.0\"?>", "<?xml version=\"1.0\"?>"},
    };
    // An XML declaration gains an encoding, or has its old one replaced, always written with a
    // double-quoted value. XML without a declaration gets one, followed by CRLF, only in code-page
    // mode. An HTML head gets a meta charset after its opening tag in either letter case, or has
    // its existing charset rewritten. Text with no head, and any .txt file, pass through
    // unchanged. The extension works with or without a leading asterisk.
    for (const auto &c : cases) {
        {
            EncodingScope utf8(TextEncoding::Utf8);
            EXPECT_EQ(ExchangeDocument(c.text, c.extension), QByteArray(c.utf8)) << c.extension << " " << c.text;
        }
        EncodingScope single(TextEncoding::CodePage);
        EXPECT_EQ(ExchangeDocument(c.text, c.extension), QByteArray(c.single)) << c.extension << " " << c.text;
    }
    EncodingScope utf8(TextEncoding::Utf8);
    // Besides the declaration, the body itself is written in the chosen encoding.
    EXPECT_EQ(ExchangeDocument(QStringLiteral("<a>\u00FC</a>"), ".xml"), "<a>\xC3\xBC</a>");
}
