/*
 * Tests WriteDefinition and ReadDefinition, which append an application definition to a program
 * image and read it back. The appended bytes are the items followed by a little-endian 32-bit
 * count of those items, and the reader takes that count from the file's last four bytes. An
 * optional TextScramble is applied to five kinds of text only. Reading turns truncated or badly
 * framed input into a DefinitionError and brings outlandish values inside the ValueBounds limits.
 * Writing refuses data that cannot be encoded, such as an empty image, overlong tables, NaN or
 * records past MaxRecordLength.
 */
#include "Fixtures.h"

#include "definition/DefinitionCodec.h"
#include "definition/DefinitionError.h"
#include "definition/DefinitionSections.h"
#include "definition/LengthKey.h"
#include "definition/ValueBounds.h"

#include <QtEndian>

#include <gtest/gtest.h>

#include <functional>
#include <limits>

using namespace definition;
using fixtures::SampleDefinition;
using fixtures::TestImage;

namespace {

// Built once on first use and shared by every test through a reference.
const QByteArray &Image()
{
    static const QByteArray image = TestImage();
    return image;
}

// Builds the same 4-byte little-endian trailer the writer ends with; for example, 5 gives the
// bytes 05 00 00 00. Tests use it to attach forged lengths.
QByteArray ClosingLength(qint32 length)
{
    char bytes[4];
    qToLittleEndian(length, bytes);
    return QByteArray(bytes, 4);
}

// Flips bit 5 of every byte: a substitution that keeps the length.
QByteArray Flip(const QByteArray &text)
{
    // XOR with 0x20 applied twice restores each byte, so one function serves as both Scramble and
    // Unscramble.
    QByteArray out = text;
    for (char &c : out)
        c = char(c ^ 0x20);
    return out;
}

} // namespace

TEST(DefinitionCodec, WrittenDefinitionReadsBackEqual)
{
    const AppDefinition sample = SampleDefinition();
    const QByteArray appended = WriteDefinition(sample, Image());
    const QByteArray program = Image() + appended;

    // The definition starts right after the image and ends with its length.
    EXPECT_EQ(qFromLittleEndian<qint32>(program.constData() + program.size() - 4), appended.size() - 4);
    EXPECT_EQ(appended.left(2), QByteArray::fromHex("0200")) << "the first item is the scroll pattern's Integer";
    EXPECT_EQ(program.left(Image().size()), Image()) << "the image is left whole";

    EXPECT_TRUE(ReadDefinition(program) == sample);
    // Writing the same definition twice gives identical bytes.
    EXPECT_EQ(WriteDefinition(sample, Image()), appended) << "the same design gives the same bytes";
}

TEST(DefinitionCodec, OnlyTheFiveTextsPassThroughTheScramble)
{
    const AppDefinition sample = SampleDefinition();
    TextScramble flip;
    flip.Scramble = Flip;
    flip.Unscramble = Flip;
    const QByteArray program = Image() + WriteDefinition(sample, Image(), flip);
    EXPECT_TRUE(ReadDefinition(program, flip) == sample);

    // Read without undoing it, exactly the label captions, field formulas,
    // About text, main password and web address come back changed.
    const AppDefinition raw = ReadDefinition(program);
    AppDefinition expected = sample;
    const auto flipped = [](const QString &text) { return platform::FromCodePage(Flip(platform::ToCodePage(text))); };
    for (Label &label : expected.Labels)
        label.Caption = flipped(label.Caption);
    for (FieldBox &field : expected.FieldBoxes)
        field.FieldScript = flipped(field.FieldScript);
    expected.Menus.AboutText = flipped(expected.Menus.AboutText);
    expected.Menus.MainPassword = flipped(expected.Menus.MainPassword);
    expected.Menus.LinkText = flipped(expected.Menus.LinkText);
    EXPECT_TRUE(raw == expected);
}

// A smaller definition over an 8 KiB image. Each cut from 0 to items.size() - 1 is tried in two
// forms, and both must throw rather than crash or return.
TEST(DefinitionCodec, EveryTruncationIsReportedNeverACrash)
{
    AppDefinition small = SampleDefinition();
    small.Labels.resize(6);
    small.Tail.Reports.resize(1);
    const QByteArray image = TestImage(8 * 1024);
    const QByteArray full = WriteDefinition(small, image);
    // chopped(4) strips the trailer, leaving only the item bytes.
    const QByteArray items = full.chopped(4);
    const QByteArray program = image + full;

    for (qsizetype cut = 0; cut < items.size(); ++cut) {
        // Items cut short but with a consistent closing length ...
        const QByteArray shortened = image + items.left(cut) + ClosingLength(qint32(cut));
        EXPECT_THROW(ReadDefinition(shortened), DefinitionError) << "items cut at " << cut;
        // ... and the program file itself cut off.
        EXPECT_THROW(ReadDefinition(QByteArrayView(program).first(image.size() + cut)), DefinitionError)
            << "file cut at " << cut;
    }
    // The uncut program still reads back equal, so each throw above comes from its cut.
    EXPECT_TRUE(ReadDefinition(program) == small);
}

TEST(DefinitionCodec, DamagedFramingIsReported)
{
    const QByteArray items = WriteDefinition(SampleDefinition(), Image()).chopped(4);
    // "abc" is shorter than the four trailer bytes. The other cases claim one byte more than the
    // whole file, a negative count, an extra byte counted as an item, or items with no image
    // before them.
    const struct {
        const char *name;
        QByteArray program;
    } cases[] = {
        {"no room for a length", "abc"},
        {"length past the file", Image() + items + ClosingLength(qint32(Image().size() + items.size() + 1))},
        {"negative length", Image() + items + ClosingLength(-5)},
        {"bytes after the last item", Image() + items + "x" + ClosingLength(qint32(items.size() + 1))},
        {"no image for the keys", items + ClosingLength(qint32(items.size()))},
    };
    // Every case must throw a DefinitionError whose message starts with the damaged-definition
    // text. A read that returns normally fails with the case's name.
    for (const auto &c : cases) {
        try {
            ReadDefinition(c.program);
            ADD_FAILURE() << c.name << ": no error";
        } catch (const DefinitionError &e) {
            EXPECT_TRUE(e.message().startsWith("The application definition is damaged")) << c.name << ": " << e.what();
        }
    }
}

TEST(DefinitionCodec, PlainDataThatCannotTravelIsRefused)
{
    const auto refused = [](const AppDefinition &d, const QByteArray &image, const char *name) {
        EXPECT_THROW(WriteDefinition(d, image), DefinitionError) << name;
    };
    AppDefinition d = SampleDefinition();
    // An empty image is refused at write time.
    refused(d, QByteArray(), "no image for the keys");

    d = SampleDefinition();
    // One field box more than MaxFieldIndex allows.
    d.FieldBoxes.resize(MaxFieldIndex + 1);
    refused(d, Image(), "a field box past the table");

    d = SampleDefinition();
    d.Tail.Reports.resize(MaxReports + 1);
    // One report more than MaxReports.
    refused(d, Image(), "a report past 21");

    d = SampleDefinition();
    // 256 is one past the 0 to 255 range of a Byte slot.
    d.CheckBoxes[0].Lock = 256;
    refused(d, Image(), "a flag that does not fit its Byte slot");

    d = SampleDefinition();
    d.Pictures[2].ImageBytes = "lost";
    refused(d, Image(), "image bytes without a file name");
}

// A damaged or hostile definition may hold any value its slots can: places,
// sizes, font sizes and box lengths arrive inside the bounds the engine can
// turn into pixels, fonts and records.
TEST(DefinitionCodec, OutlandishValuesArriveInsideTheirBounds)
{
    // set writes a value into a fresh sample and get reads it back; stored is what is written, and
    // arrives is what must come out after writing and reading.
    struct Case {
        const char *name;
        std::function<void(AppDefinition &, double)> set;
        std::function<double(const AppDefinition &)> get;
        double stored;
        double arrives;
    };
    const double big = MaxGeometryTwips;
    // Sizes clamp to 0 below and MaxGeometryTwips above, and places clamp to ±MaxGeometryTwips.
    // -big arrives unchanged, so the bound itself is allowed. Lengths clamp to 0 through
    // MaxTextLength, and font sizes to 0 through MaxFontPoints.
    const Case cases[] = {
        {"page width", [](auto &d, double v) { d.Header.PageWidth = float(v); },
         [](auto &d) { return d.Header.PageWidth; }, 1e9, big},
        {"negative page height", [](auto &d, double v) { d.Header.PageHeight = float(v); },
         [](auto &d) { return d.Header.PageHeight; }, -1e9, 0},
        {"square width", [](auto &d, double v) { d.Squares[0].Width = float(v); },
         [](auto &d) { return d.Squares[0].Width; }, 3e38, big},
        {"line end far left", [](auto &d, double v) { d.Lines[1].X1 = float(v); },
         [](auto &d) { return d.Lines[1].X1; }, -1e9, -big},
        {"a place just inside", [](auto &d, double v) { d.Lines[1].Y2 = float(v); },
         [](auto &d) { return d.Lines[1].Y2; }, -big, -big},
        {"label font size", [](auto &d, double v) { d.Labels[0].FontSize = float(v); },
         [](auto &d) { return d.Labels[0].FontSize; }, 1e9, MaxFontPoints},
        {"negative font size", [](auto &d, double v) { d.Buttons[0].FontSize = float(v); },
         [](auto &d) { return d.Buttons[0].FontSize; }, -12, 0},
        {"button height", [](auto &d, double v) { d.Buttons[0].Height = float(v); },
         [](auto &d) { return d.Buttons[0].Height; }, 1e9, big},
        {"window width", [](auto &d, double v) { d.Menus.WindowWidth = float(v); },
         [](auto &d) { return d.Menus.WindowWidth; }, 1e9, big},
        {"navigation strip", [](auto &d, double v) { d.Tail.NavigationLeft = float(v); },
         [](auto &d) { return d.Tail.NavigationLeft; }, -1e9, -big},
        {"report page width", [](auto &d, double v) { d.Tail.Reports[0].Layout.PageWidth = float(v); },
         [](auto &d) { return d.Tail.Reports[0].Layout.PageWidth; }, 1e9, big},
        {"report label font", [](auto &d, double v) { d.Tail.Reports[0].Layout.Labels[0].FontSize = float(v); },
         [](auto &d) { return d.Tail.Reports[0].Layout.Labels[0].FontSize; }, 1e9, MaxFontPoints},
        {"field box length", [](auto &d, double v) { d.FieldBoxes[0].MaxLength = qint32(v); },
         [](auto &d) { return d.FieldBoxes[0].MaxLength; }, 2147483647, MaxTextLength},
        {"negative field box length", [](auto &d, double v) { d.FieldBoxes[0].MaxLength = qint32(v); },
         [](auto &d) { return d.FieldBoxes[0].MaxLength; }, -5, 0},
        {"memo box length", [](auto &d, double v) { d.MemoBoxes[1].MaxLength = qint32(v); },
         [](auto &d) { return d.MemoBoxes[1].MaxLength; }, 1328050000, MaxTextLength},
    };
    for (const Case &c : cases) {
        AppDefinition d = SampleDefinition();
        c.set(d, c.stored);
        const AppDefinition read = ReadDefinition(Image() + WriteDefinition(d, Image()));
        EXPECT_EQ(c.get(read), c.arrives) << c.name;
        // After the expected clamped value is put into d, the whole read definition must equal d,
        // which proves that only this one field changed.
        c.set(d, c.arrives);
        EXPECT_TRUE(read == d) << c.name << ": nothing else changed";
    }
}

TEST(DefinitionCodec, ValuesNoDefinitionMayHoldAreNotWritten)
{
    AppDefinition d = SampleDefinition();
    // NaN and infinite geometry are refused at write time rather than clamped.
    d.Squares[0].Width = std::numeric_limits<float>::quiet_NaN();
    EXPECT_THROW(WriteDefinition(d, Image()), DefinitionError) << "a size that is no number";

    d = SampleDefinition();
    d.Tail.Reports[0].Layout.Lines[0].X2 = std::numeric_limits<float>::infinity();
    EXPECT_THROW(WriteDefinition(d, Image()), DefinitionError) << "an infinite line end";

    // Field Boxes whose stored widths add up past the longest record.
    d = SampleDefinition();
    // room is how far the longest record may still grow. room / MaxTextLength new boxes of full
    // length are added and the remainder goes onto box 0, so the total lands exactly on
    // MaxRecordLength. For example, with room equal to 2.5 × MaxTextLength, two boxes are added
    // and 0.5 × MaxTextLength goes to box 0.
    const qint64 room = MaxRecordLength - io::LongestRecord(d);
    d.FieldBoxes.resize(d.FieldBoxes.size() + size_t(room / MaxTextLength), FieldBox{.MaxLength = MaxTextLength});
    d.FieldBoxes[0].MaxLength += qint32(room % MaxTextLength);
    ASSERT_EQ(io::LongestRecord(d), MaxRecordLength);
    EXPECT_NO_THROW(WriteDefinition(d, Image())) << "records exactly as long as they may be";
    // One more byte on a memo box is refused with a "record length" message, so memo box lengths
    // count toward the record too.
    d.MemoBoxes[0].MaxLength += 1;
    try {
        WriteDefinition(d, Image());
        ADD_FAILURE() << "a record one byte too long";
    } catch (const DefinitionError &e) {
        EXPECT_TRUE(e.message().contains("record length")) << e.what();
    }
}
