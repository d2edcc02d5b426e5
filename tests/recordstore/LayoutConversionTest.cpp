/*
 * Checks converting a data set's records from one named layout to another. DescribeLayout turns a
 * design into a NamedLayout whose names are supplied by kind and index, PlanCarry pairs new items
 * with earlier ones by name, and DataSetConversion writes the converted records with Write,
 * renames the earlier files aside with Commit and can put them back with Undo. The tests trace
 * values between text, number, currency and date forms, the outcome counts kept for each item, the
 * locale used for number texts, and what a killed or undone conversion leaves on disk.
 */
#include "StoreFixture.h"

#include "recordstore/FlowPageArea.h"
#include "recordstore/LayoutConversion.h"
#include "recordstore/Scramble.h"

#include "platform/DateSerial.h"
#include "platform/FieldTypes.h"
#include "platform/Files.h"
#include "platform/LocaleDateForms.h"
#include "platform/RuntimeError.h"
#include "platform/TableAccess.h"

#include <QDir>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <optional>

using namespace recordstore;
using namespace storetest;

namespace {

// Object names by kind and index.
using Names = std::map<std::pair<int, int>, QString>;

// Items without an entry in names get an empty name.
NamedLayout Describe(const DesignFixture &d, const Names &names)
{
    return DescribeLayout(d.tables, d.page, [&names](const LayoutItem &item) {
        const auto at = names.find({int(item.kind), item.index});
        return at == names.end() ? QString() : at->second;
    });
}

// The earlier design: scrambled, with the Date Stamp and the flow page.
void BeforeDesign(DesignFixture &d)
{
    d.addField(TypeText, 12);   // Name
    d.addField(TypeNumber);     // Amount
    d.addField(TypeCurrency2);  // Price
    d.addField(TypeText, 8);    // Fax
    d.addCombo(6);              // Colour
    d.addCheck();               // Paid
    d.addPicture(true);         // Photo
    d.addMemo(20);              // Notes
    // Placing the Date Stamp makes it an item of the layout, one that the new design drops.
    d.placeDateStamp();
    d.tables.FlowPageEnabled = 1;
    // Records of this design are stored scrambled.
    d.tables.ScrambleOn = 1;
}
// Check and picture indices start at 0 and the others at 1, as the fixture adds them.
const Names BeforeNames = {{{LayoutItem::Field, 1}, "Name"},    {{LayoutItem::Field, 2}, "Amount"},
                           {{LayoutItem::Field, 3}, "Price"},   {{LayoutItem::Field, 4}, "Fax"},
                           {{LayoutItem::Combo, 1}, "Colour"},  {{LayoutItem::Check, 0}, "Paid"},
                           {{LayoutItem::Picture, 0}, "Photo"}, {{LayoutItem::Memo, 1}, "Notes"}};

// The new design: a field added before the others, Name shorter, the
// numbers of other types, Fax and the Date Stamp gone, the memo renamed,
// not scrambled.
void AfterDesign(DesignFixture &d)
{
    // Email comes first, so Name's values must follow its name to index 2 rather than keep their
    // index.
    d.addField(TypeText, 20);       // Email
    d.addField(TypeText, 5);        // name
    d.addField(TypeCurrency3);      // Amount
    d.addField(TypeWholeNumber);    // Price
    d.addCombo(10);                 // Colour
    d.addCheck();                   // Paid
    d.addPicture(true);             // Photo
    d.addMemo(20);                  // Remarks
    d.tables.FlowPageEnabled = 1;
}
const Names AfterNames = {{{LayoutItem::Field, 1}, "Email"},   {{LayoutItem::Field, 2}, "name"},
                          {{LayoutItem::Field, 3}, "Amount"},  {{LayoutItem::Field, 4}, "Price"},
                          {{LayoutItem::Combo, 1}, "Colour"},  {{LayoutItem::Check, 0}, "Paid"},
                          {{LayoutItem::Picture, 0}, "Photo"}, {{LayoutItem::Memo, 1}, "Remarks"}};

// One record as typed in the earlier design; paid takes 0, 1 or 2.
struct BeforeRecord {
    QString name, amount, price, fax, colour;
    int paid;
    QString photo, notes;
    double stamp;
    QString flowLabel; // "" for none
};

void Fill(StoreInstance &a, const BeforeRecord &r)
{
    MemoryRecordPage &p = a.page();
    p.setFieldText(1, r.name);
    p.setFieldText(2, r.amount);
    p.setFieldText(3, r.price);
    p.setFieldText(4, r.fax);
    p.setComboText(1, r.colour);
    p.setCheckValue(0, r.paid);
    a.pageState.PictureFile[0] = r.photo;
    p.setMemoText(1, r.notes);
    a.pageState.DateStampValue = r.stamp;
    // A record with no flow label text gets no flow labels.
    a.pageState.FlowLabelCount = r.flowLabel.isEmpty() ? 0 : 1;
    if (!r.flowLabel.isEmpty()) {
        FlowLabelItem label;
        label.caption = r.flowLabel;
        label.left = 300;
        label.top = 400;
        p.setFlowLabel(1, label);
        // The flow label sits on page 2.
        platform::Put(a.pageState.FlowLabelPage, 1, 2);
    }
}

// Exact, case-sensitive match on the name; -1 when no item has it.
int ItemNamed(const NamedLayout &layout, const QString &name)
{
    for (size_t j = 0; j < layout.Items.size(); ++j)
        if (layout.Items[j].name == name)
            return int(j);
    return -1;
}

class Conversion : public ::testing::Test {
protected:
    testsupport::TempDir dir;
    QString file = dir.file("set.dat");
    platform::ScriptedMessages messages;
    // English number forms for every test of the class, so number texts read the same wherever it
    // runs.
    testsupport::LocaleScope english{testsupport::English()};

    QStringList visibleFiles() const
    {
        QStringList names = QDir(dir.path()).entryList(QDir::Files);
        names.sort();
        return names;
    }
    // Files whose names start with a dot, where a conversion leaves its temporary output.
    QStringList hiddenFiles() const { return QDir(dir.path()).entryList({".*"}, QDir::Files | QDir::Hidden); }
};

// Records of an earlier design spanning part files, converted to a new
// design: every value stands under its name in the new layout, and the
// earlier files are kept byte for byte.
TEST_F(Conversion, ValuesFollowTheirNamesIntoTheNewLayout)
{
    const qint64 limit = 3 * 10100; // two records a part file
    const std::vector<BeforeRecord> records = {
        {"Ada Lovelace", "2.5", "12.50", "555-1", "Red", 1, "00000001", "first", 45000.5, "Hi"},
        {"Bob", "1.23456", "7", "", "Green", 0, "", "", 45001.25, ""},
        {"Cy", "-3", "2.5", "555-3", "Blue", 2, "00000003", "third", 45002.75, ""},
    };
    NamedLayout before;
    {
        StoreInstance a(file, BeforeDesign, limit);
        before = Describe(a.design, BeforeNames);
        a.open(1);
        for (size_t r = 0; r < records.size(); ++r) {
            if (r > 0) {
                ASSERT_TRUE(a.store->NewRecord());
            }
            Fill(a, records[r]);
            a.store->LockRecord();
            ASSERT_TRUE(a.store->SaveRecord());
        }
        // The third record went into part file set0001.
        ASSERT_EQ(a.S().PartCount, 1);
    }
    {
        // A picture counter is put in the header to see that the conversion keeps it.
        platform::SharedFile data;
        data.open(file, platform::SharedFile::Access::ReadWrite);
        header::WritePictureCounter(data, 3);
    }
    // Copies of the earlier files, compared after Write and after Commit.
    const QByteArray earlierData = testsupport::ReadAll(file);
    const QByteArray earlierPart = testsupport::ReadAll(dir.file("set0001"));
    ASSERT_FALSE(earlierData.contains("Ada")) << "the earlier records are scrambled";

    StoreInstance b(file, AfterDesign, limit);
    const NamedLayout after = Describe(b.design, AfterNames);
    // Both layouts and the part file limit go to the conversion; the paths come from the data
    // file, its extension and its folder.
    DataSetConversion c(ResolveDataSetPaths(file, "dat", dir.path()), before, after, limit);
    const CarryPlan &plan = c.Plan();
    EXPECT_FALSE(plan.Unchanged);
    // Email is new, so it takes no earlier value.
    EXPECT_EQ(plan.From[size_t(ItemNamed(after, "Email"))], -1);
    EXPECT_EQ(plan.From[size_t(ItemNamed(after, "name"))], ItemNamed(before, "Name")) << "letter case ignored";
    EXPECT_EQ(plan.From[size_t(ItemNamed(after, "Remarks"))], ItemNamed(before, "Notes")) << "renamed";
    // Removed lists the earlier items with no partner: Fax and the Date Stamp.
    ASSERT_EQ(plan.Removed.size(), 2u);
    EXPECT_EQ(before.Items[size_t(plan.Removed[0])].name, "Fax");
    EXPECT_EQ(before.Items[size_t(plan.Removed[1])].form, ItemForm::Stamp);

    // Write builds the new records but leaves the data file as it was and adds no visible file.
    c.Write();
    EXPECT_EQ(testsupport::ReadAll(file), earlierData) << "nothing in place before the commit";
    EXPECT_EQ(visibleFiles(), (QStringList{"set.dat", "set0001"}));
    EXPECT_EQ(c.Records(), 3);
    const std::vector<ItemOutcome> &o = c.Outcomes();
    // Only Ada Lovelace is cut, to Ada L.
    EXPECT_EQ(o[size_t(ItemNamed(after, "name"))].Cut, 1);
    EXPECT_EQ(o[size_t(ItemNamed(after, "Amount"))].Rounded, 1) << "1.23456 to four decimals";
    // 12.50 becomes 12 and 2.5 becomes 2, halves to even; 7 is exact.
    EXPECT_EQ(o[size_t(ItemNamed(after, "Price"))].Rounded, 2) << "12.50 and 2.5 to whole numbers";
    EXPECT_EQ(o[size_t(ItemNamed(after, "Colour"))].Cut, 0);

    // Commit renames the earlier data file and its part file with the suffix and returns the data
    // file's new name; the new files take their place.
    EXPECT_EQ(c.Commit(".before"), file + ".before");
    EXPECT_EQ(testsupport::ReadAll(file + ".before"), earlierData);
    EXPECT_EQ(testsupport::ReadAll(dir.file("set0001.before")), earlierPart);
    EXPECT_TRUE(hiddenFiles().isEmpty()) << hiddenFiles().join(' ').toStdString();
    QStringList stale = c.StaleIndexNames();
    stale.sort();
    // Both spellings, Name and name, appear among the names given.
    EXPECT_EQ(stale, (QStringList{"Amount", "Email", "Fax", "Name", "Price", "name"}));

    const header::Values h = header::ReadBytes(testsupport::ReadAll(file));
    // The header takes the new record length and keeps the counter written above.
    EXPECT_EQ(h.RecordLength, after.RecordLength);
    EXPECT_EQ(h.CreationDate, 45000);
    EXPECT_EQ(h.PictureCounter, 3);

    // The photos are given files under SetPics before the records are shown.
    QDir(dir.path()).mkpath("SetPics");
    for (const char *picture : {"00000001", "00000003"})
        testsupport::WriteAll(dir.file(QStringLiteral("SetPics/") + picture), "jpeg");
    b.open();
    ASSERT_EQ(b.S().RecordCount, 3);
    // No message containing "ends inside" may be shown while opening.
    EXPECT_TRUE(messages.texts().filter("ends inside").isEmpty()) << messages.texts().join('|').toStdString();
    struct Shown {
        QString email, name, amount, price, colour;
        int paid;
        QString photo, remarks;
    };
    // Amount now shows three decimals and Price none; Email stays empty.
    const Shown expected[] = {
        {"", "Ada L", "2.500", "12", "Red", 1, "00000001", "first"},
        {"", "Bob", "1.235", "7", "Green", 0, "", ""},
        {"", "Cy", "-3.000", "2", "Blue", 2, "00000003", "third"},
    };
    for (int r = 1; r <= 3; ++r) {
        b.show(r);
        const Shown &e = expected[r - 1];
        const MemoryRecordPage &p = b.page();
        EXPECT_EQ(p.fieldText(1), e.email) << r;
        EXPECT_EQ(p.fieldText(2), e.name) << r;
        EXPECT_EQ(p.fieldText(3), e.amount) << r;
        EXPECT_EQ(p.fieldText(4), e.price) << r;
        EXPECT_EQ(p.comboText(1), e.colour) << r;
        EXPECT_EQ(p.checkValue(0), e.paid) << r;
        EXPECT_EQ(b.pageState.PictureFile[0], e.photo) << r;
        EXPECT_EQ(p.memoText(1), e.remarks) << r;
        // Only the first record had a flow label.
        EXPECT_EQ(b.pageState.FlowLabelCount, r == 1 ? 1 : 0) << r;
    }
    b.show(1);
    EXPECT_EQ(b.page().flowLabel(1).caption, "Hi");
    // The label keeps its page 2.
    EXPECT_EQ(b.pageState.FlowLabelPage[1], 2);
    EXPECT_TRUE(testsupport::ReadAll(file).contains("Ada L")) << "the new layout is not scrambled";
}

// Numbers go between the three number forms where the new form holds the
// value; decimals it does not keep are rounded (halves to even), values
// beyond its range leave the item empty.
TEST_F(Conversion, NumbersBetweenTypes)
{
    // A single field from offset 1, four bytes for a whole number and eight otherwise, with one
    // more byte ending the record.
    const auto layoutOf = [](ItemForm form) {
        const int width = form == ItemForm::Long ? 4 : 8;
        return NamedLayout{width + 1, false, {{{LayoutItem::Field, 1, 1, width}, form, "N"}}};
    };
    struct Case {
        const char *what;
        ItemForm from;
        QByteArray stored;
        ItemForm to;
        QByteArray expected;
        int rounded, notConverted;
    };
    // Currency counts ten-thousandths: money(12346) is 1.2346, the value 1.23456 rounded to four
    // decimals.
    const auto money = [](qint64 units) { return BytesFromCurrency(Currency{units}); };
    // 1e12 is beyond a whole number, so the item stays 0 and counts as not converted; 125000 units
    // are 12.5, rounded half to even to 12.
    const Case cases[] = {
        {"double to whole, half to even", ItemForm::Double, BytesFromDouble(2.5), ItemForm::Long, BytesFromLong(2), 1, 0},
        {"double to whole, exact", ItemForm::Double, BytesFromDouble(-7), ItemForm::Long, BytesFromLong(-7), 0, 0},
        {"double beyond a whole number", ItemForm::Double, BytesFromDouble(1e12), ItemForm::Long, BytesFromLong(0), 0, 1},
        {"double to currency", ItemForm::Double, BytesFromDouble(1.23456), ItemForm::Currency, money(12346), 1, 0},
        {"no number to currency", ItemForm::Double, BytesFromDouble(std::nan("")), ItemForm::Currency, money(0), 0, 1},
        {"currency to whole, half to even", ItemForm::Currency, money(125000), ItemForm::Long, BytesFromLong(12), 1, 0},
        {"currency to double", ItemForm::Currency, money(32500), ItemForm::Double, BytesFromDouble(3.25), 0, 0},
        {"whole to currency", ItemForm::Long, BytesFromLong(-42), ItemForm::Currency, money(-420000), 0, 0},
        {"whole to double", ItemForm::Long, BytesFromLong(2147483647), ItemForm::Double, BytesFromDouble(2147483647.0), 0, 0},
    };
    for (const Case &c : cases) {
        const NamedLayout before = layoutOf(c.from);
        const NamedLayout after = layoutOf(c.to);
        // A data file of RecordLength - 1 zero header bytes and one record holding the stored
        // bytes.
        testsupport::WriteAll(file, QByteArray(before.RecordLength - 1, '\0') + c.stored + ' ');
        DataSetConversion conversion(ResolveDataSetPaths(file, "dat", dir.path()), before, after);
        conversion.Write();
        conversion.Commit(".before");
        EXPECT_EQ(HexOf(ReadSlot(file, 1, after.RecordLength)), HexOf(c.expected + ' ')) << c.what;
        EXPECT_EQ(conversion.Outcomes()[0].Rounded, c.rounded) << c.what;
        EXPECT_EQ(conversion.Outcomes()[0].NotConverted.Count, c.notConverted) << c.what;
        // Each case starts again with only the data file.
        QFile::remove(file + ".before");
    }
}

// A field made a text keeps its date as the field showed it and its number
// as an import writes one (no grouping, zero as "0"); a text made a number
// or date keeps what reads as one (a number also written
// the other way round), and the records whose text reads as none, or whose
// number shows longer than the new text, are named. Made back, the values
// are the same again.
TEST_F(Conversion, ValuesCrossBetweenTextsNumbersAndDates)
{
    // Minutes, Weight, Born, When, Price.
    const auto valuesDesign = [](DesignFixture &d) {
        // The earlier design: Minutes whole, Weight text, Born a date, When text, Price currency.
        d.addField(TypeWholeNumber);
        d.addField(TypeText, 10);
        d.addField(TypeShortDate);
        d.addField(TypeText, 30);
        d.addField(TypeCurrency2);
    };
    const auto textsDesign = [](DesignFixture &d) {
        // The reverse: each field's form swapped between a text and a number or date.
        d.addField(TypeText, 10);
        d.addField(TypeNumber);
        d.addField(TypeText, 12);
        d.addField(TypeShortDate);
        d.addField(TypeText, 5);
    };
    const Names names = {{{LayoutItem::Field, 1}, "Minutes"}, {{LayoutItem::Field, 2}, "Weight"},
                         {{LayoutItem::Field, 3}, "Born"},    {{LayoutItem::Field, 4}, "When"},
                         {{LayoutItem::Field, 5}, "Price"}};
    // Born's serial and short date text, with the next day's text for When.
    const double born = platform::ToDateSerial(QDate(2026, 12, 15));
    const QString bornText = platform::ShortDateText(QDate(2026, 12, 15));
    const QString nextDay = platform::ShortDateText(QDate(2026, 12, 16));
    // Typed: Minutes, Weight, Born's value, When, Price.
    struct Typed {
        QString minutes, weight;
        double born;
        QString when, price;
    };
    // Row two leaves Born empty and gives When an unreadable text; row three has an unreadable
    // weight; row four writes 8,75 with a comma.
    const Typed typed[] = {
        {"60", "60", born, nextDay + " 12:00:00 PM", "12.50"},
        {"180", "45.5", 0, "soon", ""},
        {"45", "abc", born, "", "3"},
        {"", "8,75", 0, bornText, ""},
        {"1234", " 1,234", born, "", "1234.5"},
    };
    const int count = int(std::size(typed));
    NamedLayout values;
    {
        StoreInstance a(file, valuesDesign);
        values = Describe(a.design, names);
        a.open(1);
        for (int r = 0; r < count; ++r) {
            if (r > 0) {
                ASSERT_TRUE(a.store->NewRecord());
            }
            MemoryRecordPage &p = a.page();
            p.setFieldText(1, typed[r].minutes);
            p.setFieldText(2, typed[r].weight);
            // A date field's shown text and its value are set apart; a value of 0 leaves it empty.
            p.setFieldText(3, typed[r].born == 0 ? QString() : bornText);
            a.pageState.FieldDateValue[3] = typed[r].born;
            p.setFieldText(4, typed[r].when);
            p.setFieldText(5, typed[r].price);
            a.store->LockRecord();
            ASSERT_TRUE(a.store->SaveRecord());
        }
    }

    // Converts the data set from one layout to the design's and reads every
    // record back as the program shows it: the five fields, then the dates'
    // values.
    const auto convertAndShow = [&](const NamedLayout &from, const std::function<void(DesignFixture &)> &design,
                                    NamedLayout &to, std::vector<ItemOutcome> &outcomes) {
        StoreInstance b(file, design);
        to = Describe(b.design, names);
        DataSetConversion c(ResolveDataSetPaths(file, "dat", dir.path()), from, to);
        // Each form change here carries its value, so no item is listed as changed type.
        EXPECT_TRUE(c.Plan().TypeChanged.empty());
        c.Write();
        c.Commit(".before");
        QFile::remove(file + ".before");
        // Outcomes are copied before the conversion object goes away.
        outcomes = c.Outcomes();
        b.open();
        EXPECT_EQ(b.S().RecordCount, count);
        std::vector<QStringList> shown;
        for (int r = 1; r <= count; ++r) {
            b.show(r);
            QStringList line;
            for (int f = 1; f <= 5; ++f)
                line << b.page().fieldText(f);
            // After the five texts comes each date field's value, as a number.
            for (int f = 1; f <= 5; ++f)
                if (platform::IsDateType(b.design.tables.FieldType[size_t(f)]))
                    line << QString::number(b.pageState.FieldDateValue[size_t(f)]);
            shown.push_back(line);
        }
        return shown;
    };

    NamedLayout texts;
    std::vector<ItemOutcome> o;
    const QString bornValue = QString::number(born);
    const QString noonValue = QString::number(born + 1.5);
    // Minutes: the empty box was stored as 0 and comes as "0". Price: 12.50 as 12.5 and 0 as "0",
    // while 1234.5 is too long. When: the text with noon reads as the next day with value born +
    // 1.5, and soon reads as nothing.
    const std::vector<QStringList> asTexts = {
        {"60", "60", bornText, nextDay, "12.5", noonValue},
        {"180", "45.5", "", "", "0", "0"},
        {"45", "", bornText, "", "3", "0"},
        {"0", "8.75", "", bornText, "0", bornValue},
        {"1234", "1234", bornText, "", "", "0"},
    };
    EXPECT_EQ(convertAndShow(values, textsDesign, texts, o), asTexts);
    // First holds 1-based record numbers: record 3 for Weight, record 2 for When, record 5 for
    // Price.
    EXPECT_EQ(o[1].NotRead.First, std::vector<int>{3}) << "abc";
    EXPECT_EQ(o[3].NotRead.First, std::vector<int>{2}) << "soon";
    EXPECT_EQ(o[4].TooLong.First, std::vector<int>{5}) << "1234.5 is longer than five";
    // Minutes and Born convert without a refusal.
    for (int j : {0, 2})
        EXPECT_EQ(o[size_t(j)].NotRead.Count + o[size_t(j)].TooLong.Count, 0) << j;

    NamedLayout again;
    // Made back: Minutes 0 shows empty and 1234 grouped; Weight's empty number comes as "0"; When
    // keeps only its date; Price 0 shows empty and 3 as 3.00.
    const std::vector<QStringList> madeBack = {
        {"60", "60", bornText, nextDay, "12.50", bornValue},
        {"180", "45.5", "", "", "", "0"},
        {"45", "0", bornText, "", "3.00", bornValue},
        {"", "8.75", "", bornText, "", "0"},
        {"1,234", "1234", bornText, "", "", bornValue},
    };
    EXPECT_EQ(convertAndShow(texts, valuesDesign, again, o), madeBack);
    // The way back reads, fits and keeps every value exactly.
    for (const ItemOutcome &outcome : o)
        EXPECT_EQ(outcome.NotRead.Count + outcome.TooLong.Count + outcome.NotConverted.Count + outcome.Rounded, 0);
}

// A text reads as a number the locale's way, or the other way round where
// only that way reads it; a number made a text has the locale's decimal
// sign and no grouping.
TEST_F(Conversion, TextsAndNumbersInTheLocalesWay)
{
    // Three one-field layouts: a ten-character text, an eight-byte number and a four-byte whole
    // number.
    const NamedLayout text{11, false, {{{LayoutItem::Field, 1, 1, 10}, ItemForm::Text, "N", TypeText}}};
    const NamedLayout number{9, false, {{{LayoutItem::Field, 1, 1, 8}, ItemForm::Double, "N", TypeNumber}}};
    const NamedLayout whole{5, false, {{{LayoutItem::Field, 1, 1, 4}, ItemForm::Long, "N", TypeWholeNumber}}};
    struct Case {
        QLocale locale;
        QByteArray stored;
        std::optional<double> read; // nothing: not read
        QByteArray decimalText;    // the number -1234.5 as a text
    };
    // English reads 8,75 and 1.234,5 only the other way round, while 1,2,3 and 12 kg read neither
    // way; German reads 45.5 the other way round and 1.234 as a grouped whole number.
    const Case cases[] = {
        {testsupport::English(), "45.5", 45.5, "-1234.5"},
        {testsupport::English(), "8,75", 8.75, "-1234.5"},
        {testsupport::English(), "1,234", 1234, "-1234.5"},
        {testsupport::English(), "1.234,5", 1234.5, "-1234.5"},
        {testsupport::English(), "-0.5", -0.5, "-1234.5"},
        {testsupport::English(), "12 kg", std::nullopt, "-1234.5"},
        {testsupport::English(), "1,2,3", std::nullopt, "-1234.5"},
        {testsupport::German(), "45.5", 45.5, "-1234,5"},
        {testsupport::German(), "45,5", 45.5, "-1234,5"},
        {testsupport::German(), "1.234", 1234, "-1234,5"},
        {testsupport::German(), "abc", std::nullopt, "-1234,5"},
    };
    // Converts one stored value into the text layout and returns the resulting record.
    const auto toText = [&](const NamedLayout &from, const QByteArray &stored) {
        testsupport::WriteAll(file, QByteArray(from.RecordLength - 1, '\0') + stored + ' ');
        DataSetConversion c(ResolveDataSetPaths(file, "dat", dir.path()), from, text);
        c.Write();
        c.Commit(".before");
        QFile::remove(file + ".before");
        return ReadSlot(file, 1, text.RecordLength);
    };
    for (const Case &c : cases) {
        testsupport::LocaleScope locale(c.locale);
        const std::string what = (c.locale.name() + ' ' + c.stored).toStdString();
        // The text layout's record: ten header bytes, then the text padded to ten and the ending
        // byte.
        testsupport::WriteAll(file, QByteArray(10, '\0') + c.stored.leftJustified(10, ' ') + ' ');
        DataSetConversion toNumber(ResolveDataSetPaths(file, "dat", dir.path()), text, number);
        toNumber.Write();
        toNumber.Commit(".before");
        QFile::remove(file + ".before");
        // A text not read leaves the number 0.
        EXPECT_EQ(HexOf(ReadSlot(file, 1, number.RecordLength)), HexOf(BytesFromDouble(c.read.value_or(0)) + ' '))
            << what;
        EXPECT_EQ(toNumber.Outcomes()[0].NotRead.Count, c.read ? 0 : 1) << what;

        // A whole number becomes a text without grouping, in either locale.
        EXPECT_EQ(toText(whole, BytesFromLong(1234567)), QByteArray("1234567").leftJustified(10, ' ') + ' ') << what;
        EXPECT_EQ(toText(number, BytesFromDouble(-1234.5)), c.decimalText.leftJustified(10, ' ') + ' ') << what;
    }
}

// A whole number made a text of four characters: each number as an import
// writes it, zero as "0"; an empty box was stored as zero and comes as "0"
// too. Only a number longer than four characters is left out, and named.
TEST_F(Conversion, AWholeNumberMadeAShortTextKeepsEveryNumberItHolds)
{
    const Names names = {{{LayoutItem::Field, 1}, "Qty"}};
    const auto wholeDesign = [](DesignFixture &d) {
        // A second field gives each record other content.
        d.addField(TypeWholeNumber);
        d.addField(TypeText, 30); // the record's other content
    };
    const auto textDesign = [](DesignFixture &d) {
        d.addField(TypeText, 4);
        d.addField(TypeText, 30);
    };
    // The empty box is stored as zero; 12345 is the only number longer than four characters.
    const QStringList typed = {"1234", "0", "60", "", "12345", "-5"};
    NamedLayout before;
    {
        StoreInstance a(file, wholeDesign);
        before = Describe(a.design, names);
        a.open(1);
        for (qsizetype r = 0; r < typed.size(); ++r) {
            if (r > 0) {
                ASSERT_TRUE(a.store->NewRecord());
            }
            a.page().setFieldText(1, typed[r]);
            a.page().setFieldText(2, QStringLiteral("note"));
            a.store->LockRecord();
            ASSERT_TRUE(a.store->SaveRecord());
        }
    }
    StoreInstance b(file, textDesign);
    const NamedLayout after = Describe(b.design, names);
    DataSetConversion c(ResolveDataSetPaths(file, "dat", dir.path()), before, after);
    c.Write();
    c.Commit(".before");
    const ItemOutcome &o = c.Outcomes()[size_t(ItemNamed(after, "Qty"))];
    // Record 5, holding 12345, is named as too long.
    EXPECT_EQ(o.TooLong.First, std::vector<int>{5}) << "12345";
    EXPECT_EQ(o.NotConverted.Count + o.NotRead.Count + o.Cut + o.Rounded, 0);

    b.open();
    QStringList shown;
    for (int r = 1; r <= int(typed.size()); ++r) {
        b.show(r);
        shown << b.page().fieldText(1);
    }
    // The empty box shows as 0 and the number too long as empty.
    EXPECT_EQ(shown, (QStringList{"1234", "0", "60", "0", "", "-5"}));
}

// The environment variable that carries the report file's path to the child.
constexpr char CommaReportVariable[] = "FORMACET_CONVERSION_COMMA_REPORT";

// The child's half: skipped unless the parent below starts it.
TEST_F(Conversion, ChildWritesNumbersAsTexts)
{
    const QString report = qEnvironmentVariable(CommaReportVariable);
    // Without the variable the test does not run.
    if (report.isEmpty())
        GTEST_SKIP() << "runs as the child of ConversionCommaLocale";
    // The system locale, which the parent sets to one with a decimal comma.
    testsupport::LocaleScope desktop(QLocale::system());
    const NamedLayout text{11, false, {{{LayoutItem::Field, 1, 1, 10}, ItemForm::Text, "N", TypeText}}};
    const NamedLayout values{21, false,
                             {{{LayoutItem::Field, 1, 1, 8}, ItemForm::Double, "N", TypeNumber},
                              {{LayoutItem::Field, 2, 9, 8}, ItemForm::Currency, "C", TypeCurrency2},
                              {{LayoutItem::Field, 3, 17, 4}, ItemForm::Long, "W", TypeWholeNumber}}};
    QStringList texts;
    for (const char *name : {"N", "C", "W"}) {
        NamedLayout one = text;
        one.Items[0].name = QString::fromLatin1(name);
        // The record holds 1234.5, a currency of 123456000 ten-thousandths (12345.6) and 1234;
        // naming the text N, C or W picks which one it takes.
        testsupport::WriteAll(file, QByteArray(20, '\0') + BytesFromDouble(1234.5) +
                                        BytesFromCurrency(Currency{123456000}) + BytesFromLong(1234) + ' ');
        DataSetConversion c(ResolveDataSetPaths(file, "dat", dir.path()), values, one);
        c.Write();
        c.Commit(".before");
        QFile::remove(file + ".before");
        texts << QString::fromLatin1(ReadSlot(file, 1, text.RecordLength).trimmed());
    }
    // The three texts, joined by |, go to the report file.
    testsupport::WriteAll(report, texts.join(u'|').toUtf8());
}

// The designer converts in the desktop's locale: a number made a text takes
// its decimal comma, and no grouping.
TEST(ConversionCommaLocale, NumbersMadeTextsTakeTheDecimalComma)
{
    // Runs the child test in a comma locale and gets back its report.
    const testsupport::ChildReport child =
        testsupport::RunInCommaLocale(CommaReportVariable, QStringLiteral("Conversion.ChildWritesNumbersAsTexts"));
    ASSERT_TRUE(child.finished) << child.output.constData();
    EXPECT_EQ(child.exitCode, 0) << child.output.constData();
    EXPECT_EQ(child.report.toStdString(), "1234,5|12345,6|1234") << child.output.constData();
}

TEST(CarryPlan, WhenTheRecordsNeedNoChange)
{
    // A text item with the given index, offset, width and name.
    const auto text = [](int index, int offset, int width, const QString &name) {
        return NamedItem{{LayoutItem::Field, index, offset, width}, ItemForm::Text, name};
    };
    const NamedLayout base{21, false, {text(1, 1, 10, "A"), text(2, 11, 10, "B")}};
    struct Case {
        const char *what;
        NamedLayout next;
        bool unchanged;
    };
    NamedLayout scrambled = base;
    scrambled.Scrambled = true;
    // Renaming both keeps each value under its index; swapping the names moves values across, so
    // records must change.
    const Case cases[] = {
        {"the same", base, true},
        {"both renamed", {21, false, {text(1, 1, 10, "C"), text(2, 11, 10, "D")}}, true},
        {"names swapped", {21, false, {text(1, 1, 10, "B"), text(2, 11, 10, "A")}}, false},
        {"a text made longer", {22, false, {text(1, 1, 11, "A"), text(2, 12, 10, "B")}}, false},
        {"one removed", {11, false, {text(1, 1, 10, "A")}}, false},
        {"scrambled now", scrambled, false},
        {"a text made a number", {21, false, {text(1, 1, 10, "A"), {{LayoutItem::Field, 2, 11, 8}, ItemForm::Double, "B"}}},
         false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PlanCarry(base, c.next).Unchanged, c.unchanged) << c.what;

    // Several of one name pair off in order; a renamed object takes the
    // values of its number only where neither name is found on the other
    // side.
    const NamedLayout twice{31, false, {text(1, 1, 10, "A"), text(2, 11, 10, "a "), text(3, 21, 10, "Old")}};
    const NamedLayout thrice{41, false,
                             {text(1, 1, 10, "A"), text(2, 11, 10, "A"), text(3, 21, 10, "New"), text(4, 31, 10, "A")}};
    // Both A's pair off in order, the second with "a " since case and the trailing space are
    // ignored; New takes Old's values by index because neither name exists on the other side; the
    // fourth A gets none.
    EXPECT_EQ(PlanCarry(twice, thrice).From, (std::vector<int>{0, 1, 2, -1}));
    const NamedLayout oldKept{41, false,
                              {text(1, 1, 10, "A"), text(2, 11, 10, "A"), text(3, 21, 10, "New"), text(4, 31, 10, "Old")}};
    // Old is found in the new layout, so it takes the old values and New gets none.
    EXPECT_EQ(PlanCarry(twice, oldKept).From, (std::vector<int>{0, 1, -1, 2})) << "Old is still there: no rename";

    // A currency field showing other decimals stores the same bytes.
    const NamedLayout money{9, false, {{{LayoutItem::Field, 1, 1, 8}, ItemForm::Currency, "Price"}}};
    EXPECT_TRUE(PlanCarry(money, money).Unchanged);
    // A currency field become a date keeps nothing: its value is dropped, the
    // date empty.
    const NamedLayout date{9, false, {{{LayoutItem::Field, 1, 1, 8}, ItemForm::Date, "Price"}}};
    const CarryPlan plan = PlanCarry(money, date);
    EXPECT_EQ(plan.From, std::vector<int>{-1});
    // The change of type is listed apart, not as a removal.
    EXPECT_EQ(plan.TypeChanged, std::vector<int>{0});
    EXPECT_TRUE(plan.Removed.empty());
}

// A conversion killed half-way leaves the earlier data file whole and in
// place, and the next conversion clears what the killed one left.
TEST_F(Conversion, AKillHalfWayLeavesTheEarlierFileWhole)
{
    const auto textLayout = [](int width) {
        return NamedLayout{width + 1, false, {{{LayoutItem::Field, 1, 1, width}, ItemForm::Text, "T"}}};
    };
    // 999-character texts widened to 1200.
    const NamedLayout before = textLayout(999);
    const NamedLayout after = textLayout(1200);
    // Header bytes, then 3000 records each holding its own number.
    QByteArray data(before.RecordLength - 1, '\0');
    for (int r = 1; r <= 3000; ++r)
        data += QByteArray::number(r).leftJustified(before.RecordLength, ' ');
    testsupport::WriteAll(file, data);
    const DataSetPaths paths = ResolveDataSetPaths(file, "dat", dir.path());

    // The conversion runs in a child process that kills itself from Write's callback.
    const pid_t child = RunInChild([&] {
        DataSetConversion c(paths, before, after);
        c.Write([] { ::raise(SIGKILL); });
        return 0;
    });
    // A kill by SIGKILL shows as 128 plus the signal number.
    ASSERT_EQ(ExitStatusOf(child), 128 + SIGKILL);
    EXPECT_EQ(testsupport::ReadAll(file), data);
    EXPECT_EQ(visibleFiles(), QStringList{"set.dat"});
    // The temporary output stays behind under a dot name.
    EXPECT_FALSE(hiddenFiles().isEmpty()) << "the killed conversion's file, under its temporary name";

    DataSetConversion c(paths, before, after);
    // A second run clears the leftover file.
    c.Write();
    c.Commit(".before");
    EXPECT_TRUE(hiddenFiles().isEmpty()) << hiddenFiles().join(' ').toStdString();
    EXPECT_EQ(testsupport::ReadAll(file + ".before"), data);
    // The last record reads back in the wider layout.
    EXPECT_EQ(ReadSlot(file, 3000, after.RecordLength).trimmed(), "3000");
}

// A build that fails after the records were put in place puts the earlier
// files back, part files included.
TEST_F(Conversion, UndoPutsTheEarlierFilesBack)
{
    const NamedLayout before{101, false, {{{LayoutItem::Field, 1, 1, 100}, ItemForm::Text, "T"}}};
    const NamedLayout after{51, false, {{{LayoutItem::Field, 1, 1, 50}, ItemForm::Text, "T"}}};
    // A part file of 404 bytes holds the 100 header bytes and three records of 101.
    const qint64 limit = 4 * 101; // three records a part
    QByteArray data(100, '\0');
    for (int r = 1; r <= 3; ++r)
        data += QByteArray::number(r).leftJustified(101, ' ');
    testsupport::WriteAll(file, data);
    // Record 4 lives in part file set0001.
    testsupport::WriteAll(dir.file("set0001"), QByteArray(100, '\0') + QByteArray("4").leftJustified(101, ' '));
    const QStringList earlier = visibleFiles();

    DataSetConversion c(ResolveDataSetPaths(file, "dat", dir.path()), before, after, limit);
    c.Write();
    EXPECT_EQ(c.Records(), 4);
    c.Commit(".before");
    // With 51-byte records, (404 - 50) / 51 gives six a part, so all four fit in the data file and
    // set0001 survives only as its renamed copy.
    EXPECT_EQ(visibleFiles(), (QStringList{"set.dat", "set.dat.before", "set0001.before"}))
        << "six records of 51 bytes a part: no part file";
    EXPECT_EQ(ReadSlot(file, 4, 51).trimmed(), "4");
    // Undo brings back the earlier names and contents.
    c.Undo();
    EXPECT_EQ(visibleFiles(), earlier);
    EXPECT_EQ(testsupport::ReadAll(file), data);
}

} // namespace
