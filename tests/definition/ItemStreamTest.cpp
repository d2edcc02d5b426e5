/*
 * Tests the item stream at its lowest level. StreamWriter encodes value slots, keyed definition
 * texts, unkeyed design texts and embedded files, and StreamReader decodes them. Most tests write
 * items, compare the bytes with hex spelled out by hand, and read them back over the same image,
 * since the writer and reader must walk the image's key cursor in step. Other cases check that
 * damaged input throws a DefinitionError naming where it happened, that the key cursor wraps on a
 * short image, and that the writer refuses values it cannot store whole.
 */
#include "Fixtures.h"

#include "definition/DefinitionError.h"
#include "definition/ItemStream.h"
#include "definition/LengthKey.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <functional>

using namespace definition;
using fixtures::TestImage;
using testsupport::Hex;

namespace {

// Long hex is split into adjacent string literals, which the compiler joins before this call.
QByteArray FromHex(const char *hex) { return QByteArray::fromHex(hex); }

// An image whose first two key bytes are known.
QByteArray KeyedImage(char firstKey, char secondKey)
{
    // Key n is taken from KeyCursorStart + n * KeyStep - 1. The two writes below therefore set the
    // keys of the first and second definition texts.
    QByteArray image = TestImage(2048);
    image[KeyCursorStart + KeyStep - 1] = firstKey;
    image[KeyCursorStart + 2 * KeyStep - 1] = secondKey;
    return image;
}

} // namespace

// Each slot starts with a 2-byte little-endian type word, then the value's bytes, then zeros up to
// ValueSlotSize. For example, Integer -2 is "0200" then "feff".
TEST(ValueSlot, EveryTypeTakesSixteenBytesAndReadsBack)
{
    struct Case {
        SlotType type;
        double value;
        const char *head; // type word and value bytes; zeros follow to 16
    };
    const Case cases[] = {
        {SlotType::Integer, -2, "0200feff"},
        {SlotType::Long, 0x12345678, "030078563412"},
        {SlotType::Single, 1.5, "04000000c03f"},
        {SlotType::Boolean, -1, "0b00ffff"},
        {SlotType::Boolean, 0, "0b000000"},
        {SlotType::Byte, 200, "1100c8"},
    };
    for (const Case &c : cases) {
        StreamWriter w;
        w.valueSlot(c.type, c.value, "item");
        QByteArray expected = FromHex(c.head);
        expected.append(QByteArray(ValueSlotSize - expected.size(), '\0'));
        EXPECT_EQ(Hex(w.bytes()), Hex(expected)) << c.head;

        StreamReader r(w.bytes());
        EXPECT_EQ(r.valueSlot("item"), (ValueSlot{c.type, c.value})) << c.head;
        EXPECT_TRUE(r.atEnd());
    }
}

// Each read asks for a width other than the one written, and the reader converts. Single 2.5 and
// 3.5 round half to even, giving 2 and 4. Long 70 reads as a byte, Byte 1 as a boolean, and
// Integer -7 as a float.
TEST(ValueSlot, ReaderConvertsToTheWidthItNeeds)
{
    StreamWriter w;
    w.valueSlot(SlotType::Single, 2.5, "");
    w.valueSlot(SlotType::Single, 3.5, "");
    w.valueSlot(SlotType::Long, 70, "");
    w.valueSlot(SlotType::Byte, 1, "");
    w.valueSlot(SlotType::Integer, -7, "");
    StreamReader r(w.bytes());
    EXPECT_EQ(r.int16(""), 2) << "halves go to the even neighbour";
    EXPECT_EQ(r.int32(""), 4);
    EXPECT_EQ(r.byte(""), 70);
    EXPECT_TRUE(r.boolean("")) << "a Byte flag of 1 is true";
    EXPECT_FLOAT_EQ(r.single(""), -7.0f);
}

TEST(DefinitionString, StoredLengthIsTheTextLengthPlusItsKey)
{
    // With keys 0x20 and 0xF0, the stored words are 0 + 0x20 and 3 + 0xF0 = 0xF3.
    const QByteArray image = KeyedImage(char(0x20), char(0xF0));
    StreamWriter w(image);
    w.definitionString("", "first");
    w.definitionString("abc", "second");
    // The empty text is its key alone; "abc" stores 3 + 0xF0.
    EXPECT_EQ(Hex(w.bytes()), Hex(FromHex("2000" "f300616263")));

    StreamReader r(w.bytes(), image);
    EXPECT_EQ(r.definitionString("first"), "");
    // Position 2 shows the empty text used only its length word.
    EXPECT_EQ(r.position(), 2);
    EXPECT_EQ(r.definitionString("second"), "abc");
    EXPECT_TRUE(r.atEnd());
}

// A design text has a 16-bit length word, while an embedded file has a 32-bit last index. Neither
// adds a key, so this writer needs no image.
TEST(DesignStringAndEmbeddedFile, AreStoredWithoutKey)
{
    StreamWriter w;
    w.designString("ab", "");
    w.embeddedFile("xyz", "");
    w.embeddedFile({}, "");
    // An embedded file stores its last index: length - 1, so -1 when empty.
    EXPECT_EQ(Hex(w.bytes()), Hex(FromHex("02006162" "0200000078797a" "ffffffff")));

    StreamReader r(w.bytes());
    EXPECT_EQ(r.designString(""), "ab");
    EXPECT_EQ(r.embeddedFile(""), "xyz");
    EXPECT_EQ(r.embeddedFile(""), "");
    EXPECT_TRUE(r.atEnd());
}

// Every case expects the error to name the section, the object and the item's caption. For
// example, "0400" stores 4 under key 5, a negative length, and "0f00" claims 15 - 5 = 10 bytes
// where only 3 follow.
TEST(StreamReader, DamagedItemsThrowAndNameWhereTheyAre)
{
    const QByteArray image = KeyedImage(5, 5);
    using Read = std::function<void(StreamReader &)>;
    struct Case {
        const char *name;
        QByteArray bytes;
        Read read;
    };
    const Read slot = [](StreamReader &r) { r.valueSlot("caption"); };
    const Read text = [](StreamReader &r) { r.definitionString("caption"); };
    const Read design = [](StreamReader &r) { r.designString("caption"); };
    const Read file = [](StreamReader &r) { r.embeddedFile("caption"); };
    const Read single = [](StreamReader &r) { r.single("caption"); };
    const Case cases[] = {
        {"value slot cut short", FromHex("0200010000000000000000000000"), slot},
        {"unknown value type", FromHex("08000100000000000000000000000000"), slot},
        {"byte value out of range", FromHex("02002c01000000000000000000000000"), [](StreamReader &r) { r.byte("caption"); }},
        {"integer value out of range", FromHex("0300a0860100000000000000"
                                               "00000000"), [](StreamReader &r) { r.int16("caption"); }},
        {"text length word cut short", FromHex("05"), text},
        {"text past the end", FromHex("0f00616263"), text},
        {"text length below its key", FromHex("0400"), text},
        {"design text past the end", FromHex("0500616263"), design},
        {"design text of negative length", FromHex("ffff"), design},
        {"file length cut short", FromHex("0100"), file},
        {"file past the end", FromHex("0900000061"), file},
        {"file of negative length", FromHex("feffffff"), file},
        {"a Single that is no number", FromHex("04000000c07f000000000000""00000000"), single},
        {"an infinite Single", FromHex("04000000807f000000000000""00000000"), single},
        {"a negative infinite Single", FromHex("0400000080ff000000000000""00000000"), single},
    };
    for (const Case &c : cases) {
        StreamReader r(c.bytes, image);
        // The place is set before reading so the thrown message can say where the damage was.
        r.place().setSection(QStringLiteral("labels"));
        r.place().setObject("label", 7);
        try {
            c.read(r);
            // ADD_FAILURE records the miss but lets the loop go on to the next case.
            ADD_FAILURE() << c.name << ": no error";
        } catch (const DefinitionError &e) {
            EXPECT_TRUE(e.message().contains("labels, label 7, caption")) << c.name << ": " << e.what();
        }
    }
}

// The image has room for exactly one key. The second key's position is taken modulo the size, and
// the writer and reader must wrap the same way. The stored words are 1 + 0 for "a" and 2 + 3 = 5
// for "bc".
TEST(StreamReader, KeyCursorWrapsInsideAShortImage)
{
    // Room for exactly one key before the end: the second key is taken
    // again from the image's start, as the writer takes it.
    QByteArray image = TestImage(KeyCursorStart + KeyStep);
    image[KeyCursorStart + KeyStep - 1] = 0;
    const qint64 wrapped = (KeyCursorStart + 2 * KeyStep - 1) % image.size();
    image[wrapped] = 3;
    StreamWriter w(image);
    w.definitionString("a", "first");
    w.definitionString("bc", "second");
    EXPECT_EQ(w.bytes(), FromHex("0100" "61" "0500" "6263"));
    StreamReader r(w.bytes(), image);
    EXPECT_EQ(r.definitionString("first"), "a");
    EXPECT_EQ(r.definitionString("second"), "bc");

    // Every key here is 'x', so each "t" is stored as 1 + 0x78. A thousand texts wrap the cursor
    // many times and must all read back.
    const QByteArray tinyImage(100, 'x');
    StreamWriter many(tinyImage);
    for (int i = 0; i < 1000; ++i)
        many.definitionString("t", "text");
    StreamReader back(many.bytes(), tinyImage);
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(back.definitionString("text"), "t") << i;

    // An empty image gives no key, so even the first text cannot be read.
    StreamReader none(FromHex("0000"), QByteArray());
    EXPECT_THROW(none.definitionString("first"), DefinitionError);
}

TEST(StreamWriter, RefusesWhatItCannotWriteWhole)
{
    const QByteArray image = KeyedImage(1, 1);
    const QByteArray longest(32766, 'a'); // 32766 + key 1 fills the length word
    StreamWriter w(image);
    EXPECT_NO_THROW(w.definitionString(longest, "fits"));
    // One more byte makes 32767 + 1, which no longer fits the signed 16-bit word.
    EXPECT_THROW(w.definitionString(longest + 'a', "too long"), DefinitionError);
    // A design text has no key, so 32768 bytes alone is already too long.
    EXPECT_THROW(w.designString(QByteArray(32768, 'a'), "too long"), DefinitionError);
    // 40000 is above 32767, -1 is below a Byte's range, 1.5 is not a whole Long, and 1e39 is above
    // the largest float.
    EXPECT_THROW(w.valueSlot(SlotType::Integer, 40000, "too big"), DefinitionError);
    EXPECT_THROW(w.valueSlot(SlotType::Byte, -1, "negative"), DefinitionError);
    EXPECT_THROW(w.valueSlot(SlotType::Long, 1.5, "fraction"), DefinitionError);
    EXPECT_THROW(w.valueSlot(SlotType::Single, 1e39, "past a float"), DefinitionError);

    // Without an image there is no key, so even an empty definition text is refused.
    StreamWriter noImage{QByteArray()};
    EXPECT_THROW(noImage.definitionString("", "no key"), DefinitionError);
}
