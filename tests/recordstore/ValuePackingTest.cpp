/*
 * Tests the byte forms the record store packs values into and reads them back from: little-endian
 * longs, doubles and currency, text items with trailing blanks, number text under English and
 * German separators, and record number captions. Each packer is checked against exact bytes and
 * against its reader, so a change to either side shows up as a mismatch.
 */
#include "recordstore/ValuePacking.h"
#include "recordstore/FieldText.h"

#include "platform/RuntimeError.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <utility>

using namespace recordstore;
// Compares as hex strings so a failing expectation prints the bytes readably instead of raw
// characters.
static std::string HexOf(const QByteArray &b) { return testsupport::Hex(b).toStdString(); }

namespace {

// Each int is cut to one byte, so 255 gives 0xFF; callers write the bytes as they should lie in
// the item, lowest first.
QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(char(v));
    return out;
}

TEST(ValuePacking, PackedFormsAreLittleEndianAndExact)
{
    struct Case {
        const char *what;
        QByteArray packed;
        QByteArray expected;
    };
    // Currency holds ten-thousandths in eight bytes: 1 becomes 10000 units, 0x2710, stored as 16
    // then 39, and -0.0001 is -1 unit, every bit set. The date case checks only that a day serial
    // goes through the currency form, 36526.5 becoming 365265000 units.
    const Case cases[] = {
        {"long 1", BytesFromLong(1), Bytes({1, 0, 0, 0})},
        {"long -1", BytesFromLong(-1), Bytes({255, 255, 255, 255})},
        {"long 0x12345678", BytesFromLong(0x12345678), Bytes({0x78, 0x56, 0x34, 0x12})},
        {"currency 1", BytesFromCurrency(Currency::FromDouble(1)), Bytes({16, 39, 0, 0, 0, 0, 0, 0})},
        {"currency -0.0001", BytesFromCurrency(Currency::FromDouble(-0.0001)), QByteArray(8, char(0xFF))},
        {"currency 0", BytesFromCurrency(Currency{}), QByteArray(8, '\0')},
        {"double 0", BytesFromDouble(0), QByteArray(8, '\0')},
        {"double 1.5", BytesFromDouble(1.5), Bytes({0, 0, 0, 0, 0, 0, 0xF8, 0x3F})},
        // 1 January 2000, noon: serial 36526.5, held as currency
        {"date", BytesFromCurrency(Currency::FromDouble(36526.5)), BytesFromCurrency(Currency{365265000})},
    };
    for (const Case &c : cases)
        EXPECT_EQ(HexOf(c.packed), HexOf(c.expected)) << c.what;
}

TEST(ValuePacking, ReadersUndoThePackers)
{
    // The qint32 extremes check that no sign or high byte is lost on the way through four bytes.
    for (qint32 v : {0, 1, -1, 123456789, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()})
        EXPECT_EQ(LongFromBytes(BytesFromLong(v)), v);
    // Doubles are compared as bytes so that -0.0 must keep its sign bit, which a comparison of
    // values would not notice.
    for (double v : {0.0, -1.25, 1e300, 3.141592653589793, -0.0})
        EXPECT_EQ(HexOf(BytesFromDouble(DoubleFromBytes(BytesFromDouble(v)))), HexOf(BytesFromDouble(v)));
    // -922337203685477 is the lowest whole amount whose count of units, times 10000, still fits a
    // signed 64-bit number.
    for (double v : {0.0, 1234.5678, -922337203685477.0, 36526.75})
        EXPECT_DOUBLE_EQ(CurrencyFromBytes(BytesFromCurrency(Currency::FromDouble(v))).toDouble(), v);

    // An item cleared to spaces reads as the value of eight bytes of 32.
    const QByteArray spaces(8, ' ');
    // Nothing checks for blanks: each byte 0x20 simply lands in its place of the little-endian
    // count.
    EXPECT_EQ(CurrencyFromBytes(spaces).units, 0x2020202020202020LL);
    EXPECT_EQ(LongFromBytes(spaces), 0x20202020);
    // Readers take only the first bytes of a longer text.
    EXPECT_EQ(LongFromBytes(BytesFromLong(7) + "rest"), 7);
}

TEST(ValuePacking, TextItemsLoseOnlyTheirTrailingBlanks)
{
    // Padding of every length around the eight- and 32-byte steps, after
    // texts of every length around them, with blanks inside kept.
    for (const QByteArray &text : {QByteArray(), QByteArray("a"), QByteArray("a b"), QByteArray("1234567 "),
                                  QByteArray(" 2345678"), QByteArray("ab      c"), QByteArray("x\tx"),
                                  QByteArray("y") + QByteArray(40, ' ') + "z"})
        for (int pad = 0; pad <= 70; ++pad) {
            // Only one blank is chopped because every listed text ends in at most one;
            // TextFromItem must drop that one and all the padding but keep inner blanks and the
            // tab.
            const QByteArray trimmed = text.endsWith(' ') ? text.chopped(1) : text;
            EXPECT_EQ(TextFromItem(text + QByteArray(pad, ' ')), QString::fromLatin1(trimmed))
                << text.toStdString() << " + " << pad;
        }
    // Byte 0x80 comes back as the euro sign, so items are not decoded as plain Latin-1.
    EXPECT_EQ(TextFromItem(QByteArray("\x80 ") + QByteArray(9, ' ')), QString(QChar(0x20AC)));
}

TEST(ValuePacking, CurrencyKeepsFourDecimalsAndRefusesOverflow)
{
    // Rounds to the nearest unit: 1.23456 is 12345.6 units, giving 12346, and -1.23454 is
    // -12345.4, giving -12345.
    EXPECT_EQ(Currency::FromDouble(1.23456).units, 12346);
    EXPECT_EQ(Currency::FromDouble(-1.23454).units, -12345);
    EXPECT_EQ(Currency::FromDouble(0.1).units, 1000);
    // 1e15 times 10000 is 1e19, past the largest signed 64-bit count of about 9.22e18, so it and
    // the non-finite values must throw ErrOverflow rather than return.
    for (double bad : {1e15, -1e15, std::numeric_limits<double>::infinity(), std::nan("")}) {
        try {
            Currency::FromDouble(bad);
            ADD_FAILURE() << bad << " was accepted";
        } catch (const platform::RuntimeError &e) {
            EXPECT_EQ(e.number(), platform::ErrOverflow);
        }
    }
}

TEST(NormalizeNumber, EnglishAndGermanSeparators)
{
    const QChar english = testsupport::English().decimalPoint().at(0);
    const QChar german = testsupport::German().decimalPoint().at(0);
    // The asserts pin the separators that the cases below assume, so a changed test locale fails
    // here and not in every case.
    ASSERT_EQ(english, QLatin1Char('.'));
    ASSERT_EQ(german, QLatin1Char(','));
    struct Case {
        QChar separator;
        QString in;
        QString out;
    };
    // Grouping marks are removed and the given decimal separator becomes a dot; under German
    // "1,234.5" loses its dot first, then its comma turns into the dot, giving 1.2345.
    const Case cases[] = {
        {english, "1,234.5", "1234.5"},
        {english, "1'234.5", "1234.5"},
        {english, QString::fromUtf8("1\u00A0234\u00A0567.25"), "1234567.25"},
        {english, QString::fromUtf8("1\u202F234.5"), "1234.5"},
        {english, "-$1,000.00 DM", "-$1000.00 DM"}, // anything else stays
        {english, "", ""},
        {german, "1.234,5", "1234.5"},
        {german, "1,5", "1.5"},
        {german, "1,234.5", "1.2345"}, // written for another locale: the "." goes first
        {german, QString::fromUtf8("1\uFF0C5"), "1.5"}, // a full-width comma counts as a comma
        {german, QString::fromUtf8("1\uFF0E234,5"), "1234.5"},
        {german, "", ""},
    };
    for (const Case &c : cases) {
        QString text = c.in;
        // NormalizeNumber both returns its result and rewrites the string it is given, so both are
        // checked.
        const QString result = NormalizeNumber(text, c.separator);
        EXPECT_EQ(result, c.out) << c.in.toStdString() << " with " << QString(c.separator).toStdString();
        EXPECT_EQ(text, c.out) << "the argument itself changes";
    }
}

TEST(NormalizeNumber, ExactMatchKeepsFullWidthCharacters)
{
    // With NumberMatch::Exact only the real comma counts as the separator, so the full-width comma
    // stays in place and only the later comma becomes the dot.
    QString text = QString::fromUtf8("1\uFF0C5,0");
    EXPECT_EQ(NormalizeNumber(text, QLatin1Char(','), NumberMatch::Exact), QString::fromUtf8("1\uFF0C5.0"));
}

} // namespace

TEST(RecordNumberCaption, EightDigitsWithLeadingZerosOrTheLastEight)
{
    // Numbers are padded with zeros to eight characters or cut to their last eight: 123456789
    // keeps 23456789, and -5 pads its text "-5" with six zeros in front of the sign.
    const std::pair<int, const char *> cases[] = {
        {0, "00000000"}, {42, "00000042"}, {12345678, "12345678"}, {123456789, "23456789"}, {-5, "000000-5"}};
    for (const auto &[number, caption] : cases)
        EXPECT_EQ(recordstore::RecordNumberCaption(number), QString::fromLatin1(caption)) << number;
}
