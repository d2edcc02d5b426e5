/*
 * Checks the design-file flavour of StreamWriter and StreamReader byte by byte, along with FCname,
 * SBinary and LBinary built on them. Writers are compared with hand-written hex, and readers with
 * what a writer produced. position() is followed after each read, so every item must advance the
 * stream by its full stored size. Reading at or past the end yields empty values unless
 * setEndReadsEmpty(false) is set, and damaged counts or types throw DefinitionError naming the
 * place set through place().
 */
#include "designer/designfile/DesignStream.h"

#include "definition/DefinitionError.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <QFile>

using namespace designer::designfile;
using definition::DefinitionError;
using definition::SlotType;
using definition::StreamReader;
using definition::StreamWriter;
using definition::ValueSlot;
using testsupport::Hex;

namespace {

// Turns hex text into bytes, so expected layouts can be written as they appear in the file.
QByteArray FromHex(const char *hex) { return QByteArray::fromHex(hex); }

// Builds one whole value slot: the given head, then zeros up to definition::ValueSlotSize, because
// a slot always takes its full size however short its value is.
QByteArray Padded(const char *head)
{
    QByteArray slot = FromHex(head);
    slot.append(QByteArray(definition::ValueSlotSize - slot.size(), '\0'));
    return slot;
}

} // namespace

TEST(DesignStream, ItemsAreStoredAsTheTableSays)
{
    // Each case pairs one write with the exact bytes it must produce. The writer is fresh for each
    // case, so its bytes hold that item alone.
    struct Case {
        const char *name;
        std::function<void(StreamWriter &)> write;
        QByteArray bytes;
    };
    // Texts store a two-byte little-endian length, then their bytes, so "ab" gives 02 00 61 62.
    // Slots start with their type number in two little-endian bytes. The Byte slot is 11 00
    // followed by the value 07. Boolean true is -1, stored as ff ff. Single 1.5 is the float 00 00
    // c0 3f. Embedded files carry a four-byte count.
    const Case cases[] = {
        {"empty text", [](StreamWriter &w) { w.designString("", ""); }, FromHex("0000")},
        {"text", [](StreamWriter &w) { w.designString("ab", ""); }, FromHex("02006162")},
        {"Byte slot", [](StreamWriter &w) { w.valueSlot(SlotType::Byte, 7, ""); }, Padded("110007")},
        {"Boolean true", [](StreamWriter &w) { w.valueSlot(SlotType::Boolean, -1, ""); }, Padded("0b00ffff")},
        {"Single slot", [](StreamWriter &w) { w.valueSlot(SlotType::Single, 1.5, ""); }, Padded("04000000c03f")},
        // A design file's embedded file counts its bytes, not its last index.
        {"embedded file", [](StreamWriter &w) { w.embeddedFile("xyz", ""); }, FromHex("03000000" "78797a")},
        {"empty embedded file", [](StreamWriter &w) { w.embeddedFile({}, ""); }, FromHex("00000000")},
        {"raw bytes", [](StreamWriter &w) { w.rawBytes("\x01\xff"); }, FromHex("01ff")},
    };
    for (const Case &c : cases) {
        StreamWriter w = StreamWriter::Design();
        c.write(w);
        EXPECT_EQ(Hex(w.bytes()), Hex(c.bytes)) << c.name;
    }
}

TEST(DesignStream, EveryItemReadsBackAndMovesByItsSize)
{
    // Reading back must return each value and move by the item's full stored size.
    StreamWriter w = StreamWriter::Design();
    w.valueSlot(SlotType::Byte, 200, "");
    w.valueSlot(SlotType::Boolean, -1, "");
    w.valueSlot(SlotType::Single, -2.25, "");
    w.designString(QByteArray(32767, 'x'), "");
    w.embeddedFile(QByteArray(766, 'p'), "");
    w.embeddedFile({}, "");
    w.rawBytes("ab");

    StreamReader r = StreamReader::Design(w.bytes());
    EXPECT_EQ(r.valueSlot(""), (ValueSlot{SlotType::Byte, 200}));
    // Each value slot takes 16 bytes, so three of them end at 16, 32 and 48.
    EXPECT_EQ(r.position(), 16);
    EXPECT_EQ(r.valueSlot(""), (ValueSlot{SlotType::Boolean, -1}));
    EXPECT_EQ(r.position(), 32);
    EXPECT_EQ(r.valueSlot(""), (ValueSlot{SlotType::Single, -2.25}));
    EXPECT_EQ(r.position(), 48);
    // 32767, the largest length a signed two-byte count holds, reads back whole.
    EXPECT_EQ(r.designString(""), QByteArray(32767, 'x'));
    const qsizetype beforeFile = r.position();
    EXPECT_EQ(r.embeddedFile(""), QByteArray(766, 'p'));
    // The file's four-byte count plus its 766 bytes gives 770. The empty file then adds its count
    // alone, reaching 774.
    EXPECT_EQ(r.position() - beforeFile, 770);
    EXPECT_EQ(r.embeddedFile(""), QByteArray());
    EXPECT_EQ(r.position() - beforeFile, 774);
    EXPECT_EQ(r.rawBytes(2, ""), "ab");
    // Raw bytes carry no count, so reading exactly 2 leaves the reader at its end.
    EXPECT_TRUE(r.atEnd());
}

TEST(DesignStream, WriterRefusesATextTooLongForItsCount)
{
    StreamWriter w = StreamWriter::Design();
    // 32768 does not fit a signed two-byte count, so the writer throws before writing anything.
    EXPECT_THROW(w.designString(QByteArray(32768, 'x'), "caption"), DefinitionError);
    EXPECT_TRUE(w.bytes().isEmpty()) << "nothing of the refused text is written";
    // An Empty slot cannot be written, even though a reader returns one at the end.
    EXPECT_THROW(w.valueSlot(SlotType::Empty, 0, "empty"), DefinitionError);
}

TEST(DesignStream, ASlotIsWrittenAgainInPlace)
{
    StreamWriter w = StreamWriter::Design();
    w.valueSlot(SlotType::Byte, 3, "count");
    w.designString("after", "");
    // rewriteSlot overwrites the 16 bytes at offset 0 with a new type and value and leaves later
    // bytes as they were. Integer 2 becomes 02 00 02 00 plus padding, and the text "after" keeps
    // its bytes 05 00 61 66 74 65 72.
    w.rewriteSlot(0, SlotType::Integer, 2, "count");
    EXPECT_EQ(Hex(w.bytes()), Hex(Padded("02000200") + FromHex("05006166746572")));
    // Eight bytes before the end leave room for only half a slot, so the rewrite throws rather
    // than growing the stream.
    EXPECT_THROW(w.rewriteSlot(w.position() - 8, SlotType::Integer, 2, "count"), DefinitionError)
        << "a slot reaching past the end was never written";
}

TEST(DesignStream, AtOrPastTheEndReadsTheEmptyValue)
{
    // With nothing to read, each item returns its empty value yet moves by its usual size: the
    // text count by 2, the slot by 16 to 18, int16 and boolean by 16 each to 50, and the file
    // count by 4 to 54.
    StreamReader r = StreamReader::Design({});
    EXPECT_EQ(r.designString(""), "");
    EXPECT_EQ(r.position(), 2) << "the next item would start at byte 3";
    EXPECT_EQ(r.valueSlot(""), (ValueSlot{SlotType::Empty, 0}));
    EXPECT_EQ(r.position(), 18);
    EXPECT_EQ(r.int16(""), 0);
    EXPECT_FALSE(r.boolean(""));
    EXPECT_EQ(r.embeddedFile(""), QByteArray());
    EXPECT_EQ(r.position(), 54);

    // A file's last slot may end after its value.
    const QByteArray lastSlot = FromHex("02002a00");
    // These four bytes are only part of a 16-byte slot, but they hold the type and the value, so
    // the Int16 42 (2a 00) is still read.
    StreamReader tail = StreamReader::Design(lastSlot);
    EXPECT_EQ(tail.int16(""), 42);

    // A reader that holds the file to its items calls the end damage.
    StreamReader strict = StreamReader::Design({});
    // With end-reads-empty turned off, the same read of an empty stream throws.
    strict.setEndReadsEmpty(false);
    EXPECT_THROW(strict.designString("caption"), DefinitionError);

    // An item that must be there, met after the end: none of it is left,
    // and the place named lies in the file.
    StreamReader past = StreamReader::Design(lastSlot);
    // The first read consumes the short slot and the second runs past the end. rawBytes has no
    // empty value to fall back on, so it throws, and its message reports 0 bytes left at byte 4 of
    // 4.
    past.int16("");
    past.valueSlot("");
    try {
        past.rawBytes(2, "picture");
        ADD_FAILURE() << "no error";
    } catch (const DefinitionError &e) {
        EXPECT_TRUE(e.message().contains("where 0 bytes are left (at byte 4 of 4)")) << e.what();
    }
}

TEST(DesignStream, DamagedItemsAreRefusedWithTheirPlace)
{
    using Read = std::function<void(StreamReader &)>;
    struct Case {
        const char *name;
        QByteArray bytes;
        Read read;
    };
    // Reads shared by the cases. Each names its item "caption", so the error text can be checked
    // for that name.
    const Read slot = [](StreamReader &r) { r.valueSlot("caption"); };
    const Read text = [](StreamReader &r) { r.designString("caption"); };
    const Read file = [](StreamReader &r) { r.embeddedFile("caption"); };
    // Each input is broken in one way. Type 9 is no known slot type. A Long slot (type 3) has only
    // two value bytes. A text count is ff ff, that is -1. A text claims 5 bytes with one present.
    // A file count is -1. A file count has a single byte after it. Two raw bytes are asked of one.
    const Case cases[] = {
        {"unknown slot type", Padded("0900"), slot},
        {"slot cut inside its value", FromHex("0300aabb"), slot},
        {"negative text length", FromHex("ffff"), text},
        {"text past the end", FromHex("050061"), text},
        {"negative file length", FromHex("ffffffff"), file},
        {"file past the end", FromHex("0000008061"), file},
        {"raw bytes past the end", FromHex("61"), [](StreamReader &r) { r.rawBytes(2, "caption"); }},
    };
    for (const Case &c : cases) {
        StreamReader r = StreamReader::Design(c.bytes);
        // The section, object and index set here must appear in every message, joined with the
        // item name as "pictures, picture 3, caption".
        r.place().setSection(QStringLiteral("pictures"));
        r.place().setObject("picture", 3);
        try {
            c.read(r);
            ADD_FAILURE() << c.name << ": no error";
        } catch (const DefinitionError &e) {
            EXPECT_TRUE(e.message().contains("design file")) << c.name << ": " << e.what();
            EXPECT_TRUE(e.message().contains("pictures, picture 3, caption")) << c.name << ": " << e.what();
        }
    }
}

TEST(DesignStream, FCnameTakesTheLastName)
{
    // FCname keeps what follows the last backslash or slash, accepting either kind; a path ending
    // in a separator gives an empty name.
    const std::pair<QString, QString> cases[] = {
        {"C:\\Pics\\Logo.jpg", "Logo.jpg"},
        {"Pics/Logo.jpg", "Logo.jpg"},
        {"Logo.jpg", "Logo.jpg"},
        {"C:\\Pics\\", ""},
        {"Pics/", ""},
        {"", ""},
    };
    for (const auto &[path, name] : cases)
        EXPECT_EQ(FCname(path), name) << path.toStdString();
}

TEST(DesignStream, EmbeddedFilesTravelWhole)
{
    testsupport::TempDir dir;
    const QByteArray picture(766, '\x5a');
    testsupport::WriteAll(dir.file("in.jpg"), picture);
    testsupport::WriteAll(dir.file("empty.jpg"), {});
    // The output file starts longer than what will be written, so the check shows it is replaced
    // rather than overwritten in place.
    testsupport::WriteAll(dir.file("out.jpg"), QByteArray(2000, 'o')); // longer: is replaced whole

    std::vector<DesignMessage> shown;
    const ShowMessage show = [&](const DesignMessage &m) { shown.push_back(m); };
    StreamWriter w = StreamWriter::Design();
    // SBinary stores the file as an embedded file: a four-byte count plus 766 bytes gives 770.
    SBinary(w, dir.file("in.jpg"), show);
    EXPECT_EQ(w.bytes().size(), 770);
    SBinary(w, dir.file("empty.jpg"), show);
    // The empty file and the missing one each add only a four-byte count, 770 + 4 + 4 = 778. Each
    // also shows one message, the empty file's coming first with Number 0.
    SBinary(w, dir.file("gone.jpg"), show);
    EXPECT_EQ(w.bytes().size(), 778) << "an unreadable file is stored with count 0";
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].Text, "Correct Picture File " + dir.file("empty.jpg") + " Before Saving");
    EXPECT_EQ(shown[0].Number, 0);

    StreamReader r = StreamReader::Design(w.bytes());
    // Each LBinary reads one embedded file, writes it to the path and leaves the reader just after
    // it.
    LBinary(r, dir.file("out.jpg"));
    EXPECT_EQ(r.position(), 770);
    EXPECT_EQ(testsupport::ReadAll(dir.file("out.jpg")), picture);
    // A stored count of 0 still creates the file, empty.
    LBinary(r, dir.file("none.jpg"));
    EXPECT_EQ(r.position(), 774);
    EXPECT_TRUE(QFile::exists(dir.file("none.jpg")));
    EXPECT_EQ(QFile(dir.file("none.jpg")).size(), 0);

    // The stream moves on even when the file cannot be written.
    StreamReader again = StreamReader::Design(w.bytes());
    // LBinary throws for a path in a missing folder, but only after the stream has passed the
    // item, so the position is already 770.
    EXPECT_ANY_THROW(LBinary(again, dir.file("no/such/folder/x.jpg")));
    EXPECT_EQ(again.position(), 770);
}
