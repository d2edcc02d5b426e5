/*
 * Checks the text helpers behind the formula editor, each working on a string or a Design alone.
 * NormaliseFormula upper-cases outside quotes and replaces a given decimal separator, and
 * MendComparisons turns reversed comparisons round. FormulaListEntries builds the insert list and
 * InsertionText reads an entry's insertion. ReferenceTip explains a selected field code, and
 * NamesForCodes finds object names written where their codes belong.
 */
#include "designer/dialogs/FormulaText.h"

#include <gtest/gtest.h>

using namespace designer;
using namespace designer::dialogs;

namespace {

TEST(FormulaText, UpperCaseOutsideQuotesAndThePointAsDecimalSeparator)
{
    struct Case {
        QString typed;
        QChar separator;
        QString shown;
    };
    // Quotes switch upper-casing off and on, so in "a"b"c"d only B and D are raised. The separator
    // passed is replaced by a point everywhere, inside quotes too; when the separator is already a
    // point, a comma stays.
    const Case cases[] = {
        {"if f1>2 then f3=cur(f2)", '.', "IF F1>2 THEN F3=CUR(F2)"},
        {"f1=\"Paid in full\"+f2", '.', "F1=\"Paid in full\"+F2"},
        // An unpaired quote keeps the rest as typed.
        {"msgbox=\"ok, done", '.', "MSGBOX=\"ok, done"},
        {"\"a\"b\"c\"d", '.', "\"a\"B\"c\"D"},
        {"f1*1,5", ',', "F1*1.5"},
        {"f1=\"1,5\"", ',', "F1=\"1.5\""},
        {"f1*1,5", '.', "F1*1,5"},
        {"", ',', ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(NormaliseFormula(c.typed, c.separator), c.shown) << c.typed.toStdString();
}

TEST(FormulaText, ComparisonsWrittenTheUsualWayRound)
{
    EXPECT_EQ(MendComparisons(QStringLiteral("IF F1=<2 AND F2=>3 THEN F3=1")),
              QStringLiteral("IF F1<=2 AND F2>=3 THEN F3=1"));
    // In "=<=>" the leading "=<" becomes "<=" and the following "=>" becomes ">=", giving "<=>=";
    // a "<=" already the right way round is unchanged.
    EXPECT_EQ(MendComparisons(QStringLiteral("F1=<=>")), QStringLiteral("F1<=>="));
    EXPECT_EQ(MendComparisons(QStringLiteral("F1<=2")), QStringLiteral("F1<=2"));
}

TEST(FormulaText, ListHoldsTheFixedEntriesThenEveryReference)
{
    Design d;
    // ObjectCount is the highest index: fields 1 and 2, combo 1 and checkbox 0 give four
    // references after the 42 fixed entries, with checkboxes counted from 0 and the others from 1.
    d.nameing.ObjectCount = 2;
    d.nameing[1].Tag = QStringLiteral("Price");
    d.nameing[2].Tag = QStringLiteral("Total");
    d.cbedit.ObjectCount = 1;
    d.cbedit[1].Tag = QStringLiteral("Colour");
    d.Checkbox.ObjectCount = 0;
    d.Checkbox[0].Tag = QStringLiteral("Paid");
    const QStringList entries = FormulaListEntries(d);
    ASSERT_EQ(entries.size(), 42 + 4);
    EXPECT_EQ(entries.first(), QStringLiteral("+ = Add"));
    EXPECT_EQ(entries[20], QStringLiteral("CUR0() = Currency 0 Decimals"));
    EXPECT_EQ(entries[41], QStringLiteral("DateVal$"));
    EXPECT_EQ(entries.mid(42), (QStringList{"F1 = Price", "F2 = Total", "C1 = Colour", "K0 = Paid"}));

    // A count of -1 leaves no checkbox, so K0 is dropped.
    d.Checkbox.ObjectCount = -1;
    EXPECT_EQ(FormulaListEntries(d).size(), 42 + 3);
}

TEST(FormulaText, InsertionIsTheEntryBeforeItsName)
{
    // The insertion is the text before " = ", and an entry without that part is inserted whole,
    // spaces included.
    EXPECT_EQ(InsertionText(QStringLiteral("<= = Less equal")), QStringLiteral("<="));
    EXPECT_EQ(InsertionText(QStringLiteral("SUM(F1:F4) = Add F1 to F4")), QStringLiteral("SUM(F1:F4)"));
    EXPECT_EQ(InsertionText(QStringLiteral("K0 = Paid")), QStringLiteral("K0"));
    EXPECT_EQ(InsertionText(QStringLiteral(" AND ")), QStringLiteral(" AND "));
    EXPECT_EQ(InsertionText(QStringLiteral(" ")), QStringLiteral(" "));
    EXPECT_EQ(InsertionText(QStringLiteral("MSGBOX=")), QStringLiteral("MSGBOX="));
}

TEST(FormulaText, SelectedReferenceExplainsItsFieldBox)
{
    Design d;
    d.nameing.ObjectCount = 12;
    d.nameing[3].Tag = QStringLiteral("Price");
    d.nameing[3].ToolTipText = QStringLiteral("Net price");
    d.nameing[12].Tag = QStringLiteral("Tax");
    // The tip is the code, the field's tag and its tool tip, and a field with no tool tip ends in
    // ", ". A code names a field only with an upper-case F and a number from 1 to ObjectCount
    // written without a leading zero.
    EXPECT_EQ(ReferenceTip(d, QStringLiteral("F3")), QStringLiteral("F3 = Price, Net price"));
    EXPECT_EQ(ReferenceTip(d, QStringLiteral("F12")), QStringLiteral("F12 = Tax, "));
    EXPECT_EQ(ReferenceTip(d, QStringLiteral("f3")), QString());
    EXPECT_EQ(ReferenceTip(d, QStringLiteral("F13")), QString());
    EXPECT_EQ(ReferenceTip(d, QStringLiteral("F03")), QString());
}

// Names written where codes belong are told with the code to use, once
// each and in the order they stand; quoted text, codes, words of the
// language and parts of longer words are no names.
TEST(FormulaText, NamesOfObjectsAreToldWithTheirCodes)
{
    Design d;
    d.nameing.ObjectCount = 6;
    d.nameing[2].Tag = QStringLiteral("Qty");
    d.nameing[5].Tag = QStringLiteral("Price");
    d.nameing[6].Tag = QStringLiteral("Net_price");
    d.nameing[4].Tag = QStringLiteral("ID");
    d.nameing[3].Tag = QStringLiteral("F2");
    d.cbedit.ObjectCount = 1;
    d.cbedit[1].Tag = QStringLiteral("Colour");
    d.Checkbox.ObjectCount = 0;
    d.Checkbox[0].Tag = QStringLiteral("Paid");
    // A name is matched regardless of case but is quoted as its tag is stored, so "PRICE" in the
    // formula gives the hint for "Price".
    const QString price = QStringLiteral("Price is not a field code: use F5 for Price");
    const QString qty = QStringLiteral("Qty is not a field code: use F2 for Qty");
    const struct {
        const char *formula;
        QStringList hints;
    } cases[] = {
        {"Price * 1.2", {price}},
        {"PRICE*1.2", {price}},
        {"F5 * 1.2", {}},
        {"IF QTY>0 THEN f3=PRICE*QTY", {qty, price}},
        {"NET_PRICE*2", {QStringLiteral("Net_price is not a field code: use F6 for Net_price")}},
        {"IF COLOUR=\"Red\" AND PAID=1 THEN F1=1",
         {QStringLiteral("Colour is not a field code: use C1 for Colour"),
          QStringLiteral("Paid is not a field code: use K0 for Paid")}},
        {"F1=\"Price list\"", {}},
        {"PRICES*2+ID+F2", {}},
        {"", {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(NamesForCodes(d, QString::fromLatin1(c.formula)), c.hints) << c.formula;
}

} // namespace
