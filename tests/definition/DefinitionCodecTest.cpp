#include "Fixtures.h"

#include "definition/DefinitionCodec.h"
#include "definition/DefinitionError.h"
#include "definition/LengthKey.h"

#include <QtEndian>

#include <gtest/gtest.h>

using namespace definition;
using fixtures::SampleDefinition;
using fixtures::TestImage;

namespace {

const QByteArray &Image()
{
    static const QByteArray image = TestImage();
    return image;
}

QByteArray ClosingLength(qint32 length)
{
    char bytes[4];
    qToLittleEndian(length, bytes);
    return QByteArray(bytes, 4);
}

// Flips bit 5 of every byte: a substitution that keeps the length.
QByteArray Flip(const QByteArray &text)
{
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

TEST(DefinitionCodec, EveryTruncationIsReportedNeverACrash)
{
    AppDefinition small = SampleDefinition();
    small.Labels.resize(6);
    small.Tail.Reports.resize(1);
    const QByteArray image = TestImage(8 * 1024);
    const QByteArray full = WriteDefinition(small, image);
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
    EXPECT_TRUE(ReadDefinition(program) == small);
}

TEST(DefinitionCodec, DamagedFramingIsReported)
{
    const QByteArray items = WriteDefinition(SampleDefinition(), Image()).chopped(4);
    const struct {
        const char *name;
        QByteArray program;
    } cases[] = {
        {"no room for a length", "abc"},
        {"length past the file", Image() + items + ClosingLength(qint32(Image().size() + items.size() + 1))},
        {"negative length", Image() + items + ClosingLength(-5)},
        {"bytes after the last item", Image() + items + "x" + ClosingLength(qint32(items.size() + 1))},
        {"keys past the image", Image().left(KeyCursorStart + 10 * KeyStep) + items + ClosingLength(qint32(items.size()))},
    };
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
    refused(d, Image().left(KeyCursorStart + 100 * KeyStep), "more texts than the image holds keys for");

    d = SampleDefinition();
    d.FieldBoxes.resize(MaxFieldIndex + 1);
    refused(d, Image(), "a field box past the table");

    d = SampleDefinition();
    d.Tail.Reports.resize(MaxReports + 1);
    refused(d, Image(), "a report past 21");

    d = SampleDefinition();
    d.CheckBoxes[0].Lock = 256;
    refused(d, Image(), "a flag that does not fit its Byte slot");

    d = SampleDefinition();
    d.Pictures[2].ImageBytes = "lost";
    refused(d, Image(), "image bytes without a file name");
}
