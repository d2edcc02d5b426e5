/*
 * Tests that the layout fingerprint depends only on what a record's bytes mean, and that a
 * conversion writes it into a data file's header. Each helper builds a DesignFixture from a design
 * function. EngineFingerprint takes the engine's path through ComputeRecordLayout, and Described
 * takes the builder's path through DescribeLayout, naming fields from an optional list. The first
 * test checks that both paths agree across design variations and pins two fixed values. The second
 * converts a saved data set and opens both the converted file and the earlier file with each
 * design.
 */
#include "StoreFixture.h"

#include "recordstore/LayoutConversion.h"
#include "recordstore/LayoutFingerprint.h"

#include <gtest/gtest.h>

using namespace recordstore;
using namespace storetest;

namespace {

using Design = std::function<void(DesignFixture &)>;

// The engine's path lays out the record from the fixture's tables and page, then fingerprints that
// layout together with the tables.
quint32 EngineFingerprint(const Design &design)
{
    DesignFixture d;
    design(d);
    RecordLayout layout;
    ComputeRecordLayout(layout, d.tables, d.page);
    return LayoutFingerprint(layout, d.tables);
}

NamedLayout Described(const Design &design, const std::vector<QString> &fieldNames = {})
{
    DesignFixture d;
    design(d);
    // A field gets the name at its index when the list reaches that far, and an empty name
    // otherwise, so the default empty list leaves every item unnamed.
    return DescribeLayout(d.tables, d.page, [&](const LayoutItem &item) {
        return item.kind == LayoutItem::Field && size_t(item.index) < fieldNames.size() ? fieldNames[size_t(item.index)]
                                                                                       : QString();
    });
}

// The fingerprint follows what the bytes of a record mean: the kinds of
// its items (a field's by the form its value is stored in), their places
// and widths. The engine and the builder compute the same one, and a
// fixed layout has the same fingerprint in every build.
TEST(LayoutFingerprint, NamesTheKindsPlacesAndWidthsOfTheItems)
{
    const quint32 standard = EngineFingerprint(StandardDesign);
    EXPECT_EQ(LayoutFingerprint(Described(StandardDesign)), standard) << "the builder's and the engine's agree";
    EXPECT_EQ(LayoutFingerprint(Described(SameLengthOtherDesign)), EngineFingerprint(SameLengthOtherDesign));

    // what labels any failing expectation; same says whether this variation must keep the standard
    // fingerprint.
    struct Case {
        const char *what;
        Design design;
        bool same;
    };
    const Case cases[] = {
        {"the items reordered, a whole number a text", SameLengthOtherDesign, false},
        {"a whole number a text of four characters",
         [](DesignFixture &d) {
             StandardDesign(d);
             d.tables.FieldType[FWhole] = TypeText;
             d.page.fields[FWhole].maxLength = 4;
         },
         false},
        {"a number a date",
         [](DesignFixture &d) {
             StandardDesign(d);
             d.tables.FieldType[FNumber] = 7;
         },
         false},
        {"a text a combo box's",
         [](DesignFixture &d) {
             StandardDesign(d);
             d.page.combos[1].maxLength = 7;
             d.page.memos[1].maxLength = 31;
         },
         false},
        {"two decimals four", [](DesignFixture &d) {
             StandardDesign(d);
             // This case is expected to keep the standard fingerprint, so changing two decimals to
             // four does not enter it.
             d.tables.FieldType[FCurrency] = TypeCurrency4;
         },
         true},
        {"a field outside the record added", [](DesignFixture &d) {
             StandardDesign(d);
             // These additions are expected to leave the fingerprint unchanged because they lie
             // outside the record.
             d.addField(TypeNumber, 0, 0, true);
             d.addField(TypeText, 0);
             d.addCombo(5, 5);
         },
         true},
    };
    for (const Case &c : cases) {
        // Each case is checked twice: against the standard fingerprint, and for agreement between
        // the builder's path and the engine's path.
        EXPECT_EQ(EngineFingerprint(c.design) == standard, c.same) << c.what;
        EXPECT_EQ(LayoutFingerprint(Described(c.design)), EngineFingerprint(c.design)) << c.what;
    }
    // Index 0 gets an empty name and fields 1 and 2 get names, yet the result still equals the
    // unnamed standard fingerprint.
    EXPECT_EQ(LayoutFingerprint(Described(StandardDesign, {"", "A", "B"})), standard) << "names are not in it";

    // Fixed: data files written by one build are read by the next.
    EXPECT_EQ(LayoutFingerprint(NamedLayout{9, false, {{{LayoutItem::Field, 1, 1, 8}, ItemForm::Double, "N"}}}),
              0x3fbbb9cfu);
    // This pinned value for a two-field layout must never change, or files written earlier would
    // be refused.
    EXPECT_EQ(LayoutFingerprint(NamedLayout{13,
                                            false,
                                            {{{LayoutItem::Field, 2, 1, 4}, ItemForm::Long, "W"},
                                             {{LayoutItem::Field, 3, 5, 8}, ItemForm::Date, "D"}}}),
              0x754b8b49u);
}

// A rebuild that keeps the record length and changes the layout converts
// the records and marks the new file with the new layout: the new design
// opens it, while the earlier file, kept beside, is refused by the new
// design and stays byte for byte.
TEST(LayoutFingerprint, AConvertedDataSetCarriesTheNewLayout)
{
    testsupport::TempDir dir;
    const QString file = dir.file("set.dat");
    platform::ScriptedMessages messages;
    {
        StoreInstance maker(file);
        maker.open(1);
        // In the standard design this text field comes first; the other design's names list puts
        // the same field at index 4, which is where the new design reads "Ada" later.
        maker.page().setFieldText(FText, "Ada");
        maker.page().setFieldText(FWhole, "1234");
        maker.store->LockRecord();
        ASSERT_TRUE(maker.store->SaveRecord());
    }
    const std::vector<QString> standardNames = {"", "Name", "Amount", "Price", "Count", "Day", "Rate"};
    const std::vector<QString> otherNames = {"", "Amount", "Price", "Count", "Name", "Day", "Rate"};
    const NamedLayout before = Described(StandardDesign, standardNames);
    const NamedLayout after = Described(SameLengthOtherDesign, otherNames);
    // The conversion under test keeps the record length, so both designs must share it.
    ASSERT_EQ(before.RecordLength, after.RecordLength);
    DataSetConversion c(ResolveDataSetPaths(file, "dat", dir.path()), before, after);
    // Reordering the items must make the plan report a change.
    ASSERT_FALSE(c.Plan().Unchanged);
    c.Write();
    // Commit keeps the earlier file beside the converted one under the ".before" suffix, which the
    // reads that follow rely on.
    c.Commit(".before");
    const QByteArray earlier = testsupport::ReadAll(file + ".before");
    const QByteArray converted = testsupport::ReadAll(file);
    const header::Values h = header::ReadBytes(converted);
    EXPECT_TRUE(h.HasLayoutMark);
    EXPECT_EQ(h.LayoutFingerprint, LayoutFingerprint(after));

    // Clearing the messages means only those raised by opening with the new design are checked.
    messages.shown.clear();
    {
        StoreInstance next(file, SameLengthOtherDesign);
        next.open();
        EXPECT_TRUE(messages.shown.isEmpty()) << messages.texts().join('|').toStdString();
        ASSERT_EQ(next.S().RecordCount, 1);
        next.show(1);
        EXPECT_EQ(next.page().fieldText(4), "Ada");
    }
    // Each file is opened with the design it does not match: the earlier file with the new design,
    // and the converted file with the standard one. Each must be refused with one message, show no
    // records, and keep its bytes.
    for (const auto &[name, design] : {std::pair{file + ".before", Design(SameLengthOtherDesign)},
                                       std::pair{file, Design(StandardDesign)}}) {
        const QByteArray bytes = testsupport::ReadAll(name);
        messages.shown.clear();
        StoreInstance a(name, design);
        a.open();
        ASSERT_EQ(messages.shown.size(), 1) << name.toStdString();
        EXPECT_TRUE(messages.shown[0].text.contains("as this application's are")) << messages.shown[0].text.toStdString();
        EXPECT_EQ(a.S().RecordCount, 0);
        EXPECT_EQ(testsupport::ReadAll(name), bytes);
    }
    // The earlier file is still byte for byte what it was right after Commit, despite the open
    // with the new design.
    EXPECT_EQ(testsupport::ReadAll(file + ".before"), earlier);
}

} // namespace
