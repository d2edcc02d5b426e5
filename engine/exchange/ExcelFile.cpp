/*
 * Writes a worksheet as a stream of length-prefixed binary records through an ExportFile.
 * CreateFile opens the target and writes the begin and code-page records. Each Set call and each
 * WriteValue appends one record, and CloseFile adds the end record and commits. Every record goes
 * through append, which puts the 16-bit record number and the data length first, low byte first,
 * and turns a thrown run-time error into its number. Each field value is checked against the byte
 * or 16-bit range its record gives it before anything is built, so a refused call writes nothing.
 */
#include "engine/exchange/ExcelFile.h"

#include "platform/Codec.h"
#include "platform/NumberReading.h"
#include "platform/Rounding.h"
#include "platform/RuntimeError.h"

#include <QtEndian>

#include <cmath>
#include <cstring>
#include <optional>

namespace engine {

namespace {

// Record numbers written as the first 16 bits of each record; margin records take theirs from
// ExcelFile::Margin instead.
enum Record : quint16 {
    RecInteger = 2,
    RecNumber = 3,
    RecLabel = 4,
    RecBof = 9,
    RecEof = 10,
    RecProtect = 18,
    RecHeader = 20,
    RecFooter = 21,
    RecColWidth = 36,
    RecPrintGridLines = 43,
    RecFont = 49,
    RecCodePage = 66,
};

// The code page of every text the file holds, told right after the begin
// record so that readers take the texts as they are written.
constexpr int TextCodePage = 1252;

// The number returned when an argument falls outside what its record field can hold; nothing is
// written then.
constexpr int Refused = platform::ErrOverflow;

// Appends the low 16 bits of v, low byte first; a negative v wraps, so -1 gives FF FF and 65536
// gives 00 00.
void Put16(QByteArray &b, int v)
{
    const quint16 u = quint16(v);
    b.append(char(u & 0xFF)).append(char(u >> 8));
}

// Appends the double's eight-byte bit pattern, least significant byte first, whatever the host's
// byte order: 1.0, bits 0x3FF0000000000000, goes out as 00 00 00 00 00 00 F0 3F.
void PutDouble(QByteArray &b, double v)
{
    quint64 bits;
    std::memcpy(&bits, &v, sizeof bits);
    for (int i = 0; i < 8; ++i)
        b.append(char((bits >> (8 * i)) & 0xFF));
}

// Whether v fits one unsigned attribute byte, 0 to 255.
bool IsByte(int v) { return v >= 0 && v <= 255; }

// A counted text: the length byte and one byte a character.
std::optional<QByteArray> CountedText(const QString &value)
{
    // A NUL that a record's text may hold goes, as in every file the
    // engine writes.
    QString text = value;
    // NULs are removed before the length check, so a 256-character text holding one NUL still
    // fits.
    text.remove(QChar(0));
    // The length byte counts characters; a longer text is refused as a whole rather than cut.
    if (text.size() > 255)
        return std::nullopt;
    QByteArray b;
    b.append(char(text.size()));
    b.append(platform::ToCodePage(text));
    return b;
}

// A cell value as a floating-point number: numbers as they are, texts read
// the way the locale writes numbers.
std::optional<double> CellNumber(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return value.toDouble();
    case QMetaType::Bool:
        // true becomes -1 and false 0.
        return value.toBool() ? -1.0 : 0.0;
    default:
        return platform::ReadNumber(value.toString());
    }
}

} // namespace

// An open file is closed first, so a worksheet left open still gets its end record; discard runs
// afterwards in every case.
ExcelFile::~ExcelFile()
{
    if (m_file.isOpen())
        CloseFile();
    m_file.discard();
}

// Builds the whole record in one buffer (number, data length, data) and writes it with one call.
// Returns ErrBadFileName when no file is open, the error number when the write throws, and 0
// otherwise.
int ExcelFile::append(quint16 record, const QByteArray &data)
{
    if (!m_file.isOpen())
        return platform::ErrBadFileName;
    QByteArray b;
    b.reserve(4 + data.size());
    Put16(b, record);
    Put16(b, int(data.size()));
    b.append(data);
    try {
        m_file.write(b);
    } catch (const platform::RuntimeError &e) {
        return e.number();
    }
    return 0;
}

// A failed open returns its error number with nothing written; the begin record must come before
// the code-page record.
int ExcelFile::CreateFile(const QString &FileName)
{
    try {
        m_file.open(FileName);
    } catch (const platform::RuntimeError &e) {
        return e.number();
    }
    QByteArray bof;
    Put16(bof, 2);
    Put16(bof, 16);
    // Stops at the first record that fails and returns its code.
    if (const int code = append(RecBof, bof))
        return code;
    QByteArray codePage;
    Put16(codePage, TextCodePage);
    return append(RecCodePage, codePage);
}

// The end record has to precede the commit; if it fails, the commit is not tried and the file
// stays uncommitted.
int ExcelFile::CloseFile()
{
    if (const int code = append(RecEof, {}))
        return code;
    try {
        m_file.commit();
    } catch (const platform::RuntimeError &e) {
        return e.number();
    }
    return 0;
}

void ExcelFile::Discard()
{
    m_file.discard();
}

// A ValueType outside the three kinds writes nothing and still reports 0.
int ExcelFile::WriteValue(int ValueType, int CellFontUsed, int Alignment, int HiddenLocked, qint64 lrow, qint64 lcol,
                          const QVariant &Value)
{
    if (ValueType < WholeNumber || ValueType > Text)
        return 0;
    // Rows and columns are 1-based up to 65536 and stored 0-based in 16 bits, so row 65536 goes
    // out as FF FF.
    if (lrow < 1 || lrow > 65536 || lcol < 1 || lcol > 65536 || !IsByte(CellFontUsed) || !IsByte(Alignment) ||
        !IsByte(HiddenLocked))
        return Refused;
    QByteArray b;
    Put16(b, int(lrow - 1));
    Put16(b, int(lcol - 1));
    // The three attribute bytes come before the value.
    b.append(char(HiddenLocked)).append(char(CellFontUsed)).append(char(Alignment));
    switch (ValueType) {
    case WholeNumber: {
        const std::optional<double> v = CellNumber(Value);
        if (!v)
            return platform::ErrTypeMismatch;
        // Rounding half to even comes before the range check: 2.5 gives 2, and 32767.5 gives
        // 32768, which is refused.
        const double whole = platform::RoundHalfEven(*v);
        if (!(whole >= -32768 && whole <= 32767))
            return Refused;
        Put16(b, int(whole));
        return append(RecInteger, b);
    }
    case FloatNumber: {
        const std::optional<double> v = CellNumber(Value);
        if (!v)
            return platform::ErrTypeMismatch;
        PutDouble(b, *v);
        return append(RecNumber, b);
    }
    default: {
        // Any variant becomes a label through toString.
        const std::optional<QByteArray> text = CountedText(Value.toString());
        if (!text)
            return Refused;
        b.append(*text);
        return append(RecLabel, b);
    }
    }
}

// The Margin argument is used as the record number itself, so any 16-bit number passes this check;
// the value is stored as an eight-byte double.
int ExcelFile::SetMargin(int Margin, double MarginValue)
{
    if (Margin < 0 || Margin > 0xFFFF)
        return Refused;
    QByteArray b;
    PutDouble(b, MarginValue);
    return append(quint16(Margin), b);
}

// Columns 1 to 255 are stored 0-based, one byte each; the width is stored in 256ths, so 29 becomes
// 7424.
int ExcelFile::SetColumnWidth(int FirstColumn, int LastColumn, int WidthValue)
{
    if (FirstColumn < 1 || FirstColumn > 255 || LastColumn < 1 || LastColumn > 255 || WidthValue < 0 ||
        WidthValue > 127)
        return Refused;
    QByteArray b;
    b.append(char(FirstColumn - 1)).append(char(LastColumn - 1));
    Put16(b, WidthValue * 256);
    return append(RecColWidth, b);
}

// The height is stored times 20, and the bound of 1638 keeps 1638 × 20 = 32760 inside signed 16
// bits. A zero byte follows the format byte, then the counted name.
int ExcelFile::SetFont(const QString &FontName, int FontHeight, int FontFormat)
{
    const std::optional<QByteArray> name = CountedText(FontName);
    if (!name || FontHeight < -1638 || FontHeight > 1638 || !IsByte(FontFormat))
        return Refused;
    QByteArray b;
    Put16(b, FontHeight * 20);
    b.append(char(FontFormat)).append('\0');
    b.append(*name);
    return append(RecFont, b);
}

int ExcelFile::SetHeader(const QString &HeaderText)
{
    const std::optional<QByteArray> text = CountedText(HeaderText);
    // A text over 255 characters is refused without writing.
    return text ? append(RecHeader, *text) : Refused;
}

int ExcelFile::SetFooter(const QString &FooterText)
{
    const std::optional<QByteArray> text = CountedText(FooterText);
    return text ? append(RecFooter, *text) : Refused;
}

// append's result is dropped, so a failed write goes unreported here and in ProtectSpreadsheet.
void ExcelFile::PrintGridLines(bool newvalue)
{
    QByteArray b;
    Put16(b, newvalue ? 1 : 0);
    append(RecPrintGridLines, b);
}

void ExcelFile::ProtectSpreadsheet(bool newvalue)
{
    QByteArray b;
    Put16(b, newvalue ? 1 : 0);
    append(RecProtect, b);
}

} // namespace engine
