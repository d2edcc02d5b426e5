/*
 * Checks the flow page area of a record: how WriteFlowPageArea lays label and picture entries out
 * byte by byte from a given 1-based position, which entries it leaves out when the record is too
 * short, how ReadFlowPageArea refuses damaged counts, and how style flags pack into digits. The
 * FlowPageRecords tests then go through a StoreInstance: SaveRecord writes the page's present flow
 * items, and showing the record in another instance replaces whatever flow items its page held
 * before.
 */
#include "StoreFixture.h"

#include "recordstore/FlowPageArea.h"

#include "platform/RuntimeError.h"

#include <gtest/gtest.h>

using namespace recordstore;
using namespace storetest;

namespace {

// Four-byte long encoding used to build the expected bytes; the 24-byte label size in the next
// test counts on that width.
QByteArray L(qint32 v) { return BytesFromLong(v); }

TEST(FlowPageArea, EntriesByteForByte)
{
    FlowPageArea area;
    // The label is written as the label count, four single bytes, the caption's length and text,
    // then three longs; the picture as its count, its first member as the digit character '3',
    // then six longs. From position 3 this ends at byte 57, leaving three spaces of the 60.
    area.labels.push_back({2, 101, 12, 1, "Hi", 0x0000FF, 1440, 720});
    area.pictures.push_back({3, 10, 20, 300, 400, 17, 5});
    QByteArray record(60, ' ');
    const FlowWriteCount n = WriteFlowPageArea(record, 3, area);
    EXPECT_EQ(n.labels, 1);
    EXPECT_EQ(n.pictures, 1);
    const QByteArray expected = QByteArray("  ") + L(1) + char(2) + char(101) + char(12) + char(1) + L(2) + "Hi" +
                                L(0xFF) + L(1440) + L(720) + L(1) + '3' + L(10) + L(20) + L(300) + L(400) + L(17) +
                                L(5) + QByteArray(3, ' ');
    // Hex strings make a mismatch show which byte differs.
    EXPECT_EQ(HexOf(record), HexOf(expected));

    // Reading from the same position must give back equal entries.
    const FlowPageArea back = ReadFlowPageArea(record, 3);
    EXPECT_EQ(back.labels, area.labels);
    EXPECT_EQ(back.pictures, area.pictures);
}

TEST(FlowPageArea, EntriesThatDoNotFitAreLeftOut)
{
    // Labels of 24 bytes from position 5: the third would end at 76 and
    // its picture count at 80, past a record of 79.
    FlowPageArea area;
    area.labels.assign(3, FlowLabelEntry{0, 0, 8, 0, "abcd", 0, 0, 0});
    area.pictures.assign(3, FlowPictureEntry{});
    QByteArray record(79, ' ');
    FlowWriteCount n = WriteFlowPageArea(record, 1, area);
    EXPECT_EQ(n.labels, 2);
    // With no room for the picture count at bytes 77 to 80, no picture is written either.
    EXPECT_EQ(n.pictures, 0);
    EXPECT_EQ(ReadFlowPageArea(record, 1).labels.size(), 2u);

    // Two labels, the picture count at 53, a picture from 57 to 81.
    area.labels.resize(2);
    QByteArray room(82, ' ');
    // The picture ends at byte 81, which fits in a record of 82.
    EXPECT_EQ(WriteFlowPageArea(room, 1, area).pictures, 1);
    QByteArray tight(81, ' ');
    EXPECT_EQ(WriteFlowPageArea(tight, 1, area).pictures, 0) << "a picture never takes the last byte";
}

TEST(FlowPageArea, DamagedCountsAreRefused)
{
    QByteArray record(100, ' ');
    // An empty area, so the first four bytes hold a label count of zero.
    WriteFlowPageArea(record, 1, {});
    // Too large a count, a negative one, and one label whose caption length of 500 runs past the
    // 100-byte record; the four zero bytes stand for that label's single-byte members.
    for (const QByteArray &damage : {L(1000000), L(-1), L(1) + "\0\0\0\0" + L(500)}) {
        QByteArray bad = record;
        bad.replace(0, damage.size(), damage);
        try {
            ReadFlowPageArea(bad, 1);
            // Reached only if the read did not throw.
            ADD_FAILURE() << HexOf(damage);
        } catch (const platform::RuntimeError &e) {
            EXPECT_EQ(e.number(), 62);
        }
    }
}

TEST(FlowPageArea, StyleDigits)
{
    // Every mix of three flags as decimal 0/1 digits; the save test below shows bold in the ones
    // digit and underline in the hundreds.
    for (int style : {0, 1, 10, 11, 100, 101, 110, 111}) {
        bool b, i, u;
        // Decoding and then encoding must give back the same number.
        DecodeFlowStyle(style, &b, &i, &u);
        EXPECT_EQ(FlowStyle(b, i, u), style);
    }
}

class FlowPageRecords : public ::testing::Test {
protected:
    testsupport::TempDir dir;
    QString file = dir.file("set.dat");
    platform::ScriptedMessages messages;
    static void Design(DesignFixture &d)
    {
        StandardDesign(d);
        d.tables.FlowPageEnabled = 1;
    }
};

TEST_F(FlowPageRecords, SaveStoresPresentItemsOfEveryPageAndLoadShowsThoseOfTheShownPage)
{
    StoreInstance a(file, Design);
    a.design.tables.AppFolder = dir.path() + "/";
    a.open(1);
    ASSERT_TRUE(a.store->NewRecord());
    MemoryRecordPage &p = a.page();
    auto label = [](QString caption, bool bold, bool underline) {
        FlowLabelItem l;
        l.caption = caption;
        l.bold = bold;
        l.underline = underline;
        l.fontSize = 10;
        l.left = 100;
        l.top = 200;
        return l;
    };
    p.setFlowLabel(1, label("First", true, false));
    p.setFlowLabel(2, label("   ", false, false));   // blank: not stored
    p.setFlowLabel(3, label("Under", false, true));
    p.setFlowLabel(4, label("Deleted", false, false));
    // The arrays are 1-based: labels 1 and 2 sit on page 0, label 3 on page 2 and label 4 on page
    // 10.
    a.pageState.FlowLabelPage = {0, 0, 0, 2, 10};
    a.pageState.FlowLabelCount = 4;
    FlowPictureItem pic;
    pic.left = 5;
    pic.width = 50;
    p.setFlowPicture(1, pic);
    a.pageState.FlowPicturePage = {0, 1};
    a.pageState.FlowPictureNumber = {0, 0};
    a.pageState.FlowItemRecordRef = {0, 1};
    a.pageState.FlowPictureCount = 1;
    ASSERT_TRUE(a.store->SaveRecord());

    const int area = a.S().Layout.FlowAreaOffset;
    const QByteArray record = ReadSlot(file, 2, a.S().RecordLength());
    // Only labels 1 and 3 are stored: label 2's caption is blank and label 4 is left out. Each
    // label begins with its page byte, then its style (1 for bold, 100 for underline) and size 10;
    // the picture entry begins with its page as the digit '1'.
    const QByteArray expected = L(2) + char(0) + char(1) + char(10) + char(0) + L(5) + "First" + L(0) + L(100) +
                                L(200) + char(2) + char(100) + char(10) + char(0) + L(5) + "Under" + L(0) + L(100) +
                                L(200) + L(1) + '1' + L(5) + L(0) + L(50) + L(0) + L(0) + L(1);
    EXPECT_EQ(HexOf(record.mid(area - 1, expected.size())), HexOf(expected));
    // From the area on, the record holds 10001 bytes, all spaces after the entries.
    EXPECT_EQ(record.mid(area - 1 + expected.size()), QByteArray(10000 - expected.size() + 1, ' '));
    EXPECT_GT(p.flowEditorsHidden, 0);

    // Another copy whose page has more elements loaded, showing page 2.
    StoreInstance b(file, Design);
    b.open();
    // Stale items with every style and an image file, so the load must reset each of them.
    for (int k = 1; k <= 5; ++k) {
        FlowLabelItem l;
        l.visible = true;
        l.bold = l.italic = l.underline = true;
        b.page().setFlowLabel(k, l);
        FlowPictureItem pi;
        pi.visible = true;
        pi.pictureFile = "old.gif";
        b.page().setFlowPicture(k, pi);
    }
    // Page 2 is the one shown, so only items of page 2 become visible.
    b.pageState.PageShown = 2;
    b.show(2);
    EXPECT_EQ(b.pageState.FlowLabelCount, 2);
    EXPECT_EQ(b.pageState.FlowPictureCount, 1);
    const FlowLabelItem first = b.page().flowLabel(1);
    EXPECT_EQ(first.caption, "First");
    EXPECT_TRUE(first.bold);
    EXPECT_FALSE(first.italic) << "style 1 after style 111 loses italic and underline";
    EXPECT_FALSE(first.underline);
    EXPECT_FALSE(first.visible) << "page 0 while page 2 is shown";
    const FlowLabelItem second = b.page().flowLabel(2);
    EXPECT_TRUE(second.underline && !second.bold && !second.italic);
    EXPECT_TRUE(second.visible);
    for (int k = 3; k <= 5; ++k)
        EXPECT_FALSE(b.page().flowLabel(k).visible) << k;
    for (int k = 2; k <= 5; ++k) {
        EXPECT_FALSE(b.page().flowPicture(k).visible) << k;
        EXPECT_EQ(b.page().flowPicture(k).pictureFile, "") << k;
    }
    // The record reference saved for the picture comes back with it.
    EXPECT_EQ(b.pageState.FlowItemRecordRef[1], 1);
    EXPECT_EQ(b.page().flowPicture(1).width, 50);
    EXPECT_GT(b.page().flowItemsStacked, 0);
    EXPECT_TRUE(messages.shown.isEmpty());

    // A new record shows no flow items at all.
    b.store->NewRecord();
    EXPECT_EQ(b.pageState.FlowLabelCount, 0);
    EXPECT_FALSE(b.page().flowLabel(2).visible);
}

TEST_F(FlowPageRecords, FlowPicturesShowTheirImageFiles)
{
    StoreInstance a(file, Design);
    a.open(1);
    a.store->NewRecord();
    a.page().setFlowPicture(1, {});
    a.page().setFlowPicture(2, {});
    a.pageState.FlowPicturePage = {0, 0, 0};
    // Picture numbers 3 and 4; the load looks for Images/<number>.gif under AppFolder.
    a.pageState.FlowPictureNumber = {0, 3, 4};
    a.pageState.FlowItemRecordRef = {0, 0, 0};
    a.pageState.FlowPictureCount = 2;
    ASSERT_TRUE(a.store->SaveRecord());
    QDir(dir.path()).mkpath("Images");
    // Only 3.gif exists.
    testsupport::WriteAll(dir.file("Images/3.gif"), "GIF89a");

    StoreInstance b(file, Design);
    b.design.tables.AppFolder = dir.path() + "/";
    b.open();
    b.show(2);
    EXPECT_EQ(b.page().flowPicture(1).pictureFile, dir.file("Images/3.gif"));
    EXPECT_EQ(b.page().flowPicture(2).pictureFile, "") << "4.gif is missing";
    // Exactly one message is shown, for the missing picture.
    EXPECT_EQ(messages.texts(), QStringList{"entry 11 *"});
    EXPECT_EQ(b.pageState.FlowPictureNumber[2], 4) << "the number stays in the record";
}

// A label's characters that the record has no byte for are told of as a
// field's are.
TEST_F(FlowPageRecords, ALabelCharacterTheRecordCannotHoldIsToldOf)
{
    StoreInstance a(file, Design);
    a.open(1);
    ASSERT_TRUE(a.store->NewRecord());
    FlowLabelItem label;
    // Ω has no byte in the record's encoding; € does.
    label.caption = QStringLiteral("Ωmega €");
    a.page().setFlowLabel(1, label);
    a.pageState.FlowLabelPage = {0, 1};
    a.pageState.FlowLabelCount = 1;
    ASSERT_TRUE(a.store->SaveRecord());
    EXPECT_EQ(messages.texts(), QStringList{"Characters that the data set cannot hold were stored as \"?\"."});
    const QByteArray record = ReadSlot(file, 2, a.S().RecordLength());
    // The lost character was stored as '?' and € as the byte 0x80.
    EXPECT_TRUE(record.contains("?mega \x80"));
}

} // namespace
