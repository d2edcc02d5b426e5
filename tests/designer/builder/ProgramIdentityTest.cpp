// The author's version texts and icon in a generated program: the byte
// search that replaces the placeholders, the icon's bits, and both read
// back from built programs as the engine reads them.

#include "designer/builder/CompileApp.h"
#include "designer/builder/EngineImage.h"
#include "designer/builder/ProgramIdentity.h"
#include "engine/startup/Engine.h"
#include "engine/recordpage/Form2.h"
#include "platform/ImageResources.h"
#include "platform/MsgBox.h"
#include "platform/Shell.h"
#include "tests/designer/builder/BuilderFixtures.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QtEndian>

#include <gtest/gtest.h>

using namespace designer;
using platform::VersionText;

namespace {

// Copies the platform's default resource block into a byte array, so that tests can embed it
// anywhere in a made-up image.
QByteArray BlockBytes()
{
    const platform::ResourceBlock block = platform::DefaultResourceBlock();
    return QByteArray(reinterpret_cast<const char *>(block.data()), int(block.size()));
}

// A stand-in engine image: filler, the resource block, filler.
QByteArray SmallImage()
{
    // With 300 bytes in front of it, the block has to be found by searching. It cannot simply sit
    // at offset zero.
    return QByteArray(300, 'x') + BlockBytes() + QByteArray(300, 'y');
}

// A missing block comes back as a text no test expects, so the comparison fails instead of reading
// from a negative offset.
QString Read(const QByteArray &image, VersionText which)
{
    const qint64 at = platform::FindResourceBlock(image);
    return at < 0 ? QStringLiteral("<no block>") : platform::ReadVersionText(QByteArrayView(image).sliced(at), which);
}

FilePropWindow Texts(std::initializer_list<QString> comments)
{
    FilePropWindow p;
    int n = 0;
    for (const QString &c : comments)
        p.Comments[size_t(n++)] = c;
    return p;
}

// Returns IconBitsSize bytes taken at IconBitsOffset inside the resource block found in image.
QByteArrayView IconBits(QByteArrayView image)
{
    return image.sliced(platform::FindResourceBlock(image) + platform::IconBitsOffset,
                                        platform::IconBitsSize);
}

// An icon file of the accepted kind whose every pixel has colour.
QByteArray SolidIcon(int colour)
{
    QByteArray file = platform::DefaultIconFile();
    // At 4 bits a pixel, each of the 512 colour bytes holds two pixels. Putting colour in both
    // nibbles colours every one of the 1024 pixels.
    for (int i = 0; i < 512; ++i)
        file[platform::IconFileBitsOffset + i] = char(colour << 4 | colour);
    // The bytes from 512 up to IconBitsSize are the one-bit-a-pixel mask that follows the colour
    // bits.
    for (int i = 512; i < platform::IconBitsSize; ++i)
        file[platform::IconFileBitsOffset + i] = 0; // nothing transparent
    return file;
}

} // namespace

TEST(ReplaceBin, ReplacesEveryPlaceWhoseLowBytesMatchTheFirst15Characters)
{
    const QString placeholder = QStringLiteral("0123456789012345678901234567890123456789");
    // Each character goes in as UTF-16 little-endian, with the character at even indexes and a
    // zero high byte. The 40 characters take 80 bytes.
    QByteArray one(placeholder.size() * 2, '\0');
    for (int k = 0; k < placeholder.size(); ++k)
        one[2 * k] = placeholder[k].toLatin1();
    QByteArray loose = one;
    loose[1] = char(0x7F);  // a high byte differs
    loose[2 * 20] = 'Z';    // so does a character after the fifteenth
    // The exact copy starts at offset 10, and the loose copy at 100 (10 + 80 + 10).
    QByteArray image = QByteArray(10, 'a') + one + QByteArray(10, 'b') + loose + QByteArray(100, 'c');
    const QByteArray before = image;

    // None of this 17-character placeholder's first 15 characters appear in the image, so the
    // result is 0.
    EXPECT_EQ(ReplaceBin(image, QStringLiteral("ABCDEFGHIJKLMNOPQ"), QStringLiteral("x")), 0);
    EXPECT_EQ(image, before) << "a placeholder found nowhere changes nothing";

    // Both copies are replaced. The result is 100, the offset of the last place replaced, not a
    // count.
    EXPECT_EQ(ReplaceBin(image, placeholder, QStringLiteral("Ab\u00e9")), 10 + 80 + 10);
    // The replacement goes in as UTF-16 low bytes, with é as 0xE9, and the rest of the 80-byte
    // field is zeroed. That also clears the 0x7F high byte of the loose copy.
    QByteArray expected = QByteArray("A\0b\0\xe9\0", 6) + QByteArray(74, '\0');
    EXPECT_EQ(image.mid(10, 80), expected);
    EXPECT_EQ(image.mid(100, 80), expected);
    EXPECT_EQ(image.left(10), before.left(10));
    EXPECT_EQ(image.mid(180), before.mid(180));

    // The scan ends 80 bytes before the last one.
    QByteArray tail = QByteArray(1, 'a') + one;
    // With 81 bytes, offset 0 is the only start scanned, so the copy at offset 1 is missed. Adding
    // one byte brings offset 1 into the scan, and the result becomes 1.
    EXPECT_EQ(ReplaceBin(tail, placeholder, QString()), 0);
    tail += 'z';
    EXPECT_EQ(ReplaceBin(tail, placeholder, QString()), 1);
}

TEST(VersionPatch, EachTextReplacesItsOwnValueAlone)
{
    const QString forty = QStringLiteral("Forty Characters Company Name Exactly!!!");
    ASSERT_EQ(forty.size(), 40);
    const struct {
        FilePropWindow texts;
        QString name;
        QString expected[platform::VersionTextCount];
    } cases[] = {
        {Texts({"Acme", "Stock keeping", "(c) Acme", "Marks", "Stock"}), "Stock",
         {"Acme", "Stock keeping", "(c) Acme", "Stock", "Marks", "Stock.exe"}},
        // Empty texts empty their values; 11 characters name the file.
        {Texts({forty, "", "", "", ""}), "ElevenChars",
         {forty, "", "", "", "", "ElevenChars.exe"}},
        {Texts({forty + "cut", "d", "c", "TM only", ""}), "TwelveCharsX",
         {forty, "d", "c", "", "TM only", "Application.exe"}},
    };
    // Each case patches a fresh image, so no value from an earlier case can show through.
    for (const auto &c : cases) {
        QByteArray image = SmallImage();
        PatchVersionTexts(image, c.texts, c.name);
        for (int t = 0; t < platform::VersionTextCount; ++t)
            EXPECT_EQ(Read(image, VersionText(t)), c.expected[t]) << c.name.toStdString() << " text " << t;
    }

    // An empty company name leaves 80 zero bytes; the texts around stay.
    QByteArray image = SmallImage();
    PatchVersionTexts(image, Texts({"", "Desc"}), "App");
    const qint64 block = platform::FindResourceBlock(image);
    // Forty UTF-16 characters fill 80 bytes, so an empty company name zeroes the whole field at
    // the company offset.
    EXPECT_EQ(image.mid(block + platform::VersionTextOffsets[platform::CompanyName], 80), QByteArray(80, '\0'));
    EXPECT_EQ(Read(image, platform::FileDescription), "Desc");
    // Texts was given only two entries here, so trademarks stays empty.
    EXPECT_EQ(Read(image, platform::LegalTrademarks), "");
}

// The engine's own constant data keeps its bytes: a table of digit pairs
// ("000102...99") holds the product name's placeholder at every other
// byte, before and after the resource block.
TEST(VersionPatch, OnlyTheResourceBlockChanges)
{
    // Builds the 200-byte string "0001...9899".
    QByteArray pairs;
    for (int n = 0; n < 100; ++n)
        pairs += QByteArray::number(n).rightJustified(2, '0');
    const QByteArray before = pairs + QByteArray(300, 'x');
    const QByteArray after = QByteArray(300, 'y') + pairs + QByteArray(100, 'z');
    QByteArray image = before + BlockBytes() + after;
    PatchVersionTexts(image, Texts({"Acme", "Desc", "(c)", "Marks", "Stock"}), "Stock");
    // Bytes before and after the block compare equal, so the patch touched only the block.
    EXPECT_EQ(image.left(before.size()), before);
    EXPECT_EQ(image.right(after.size()), after);
    EXPECT_EQ(Read(image, platform::ProductName), "Stock");
    EXPECT_EQ(Read(image, platform::OriginalFilename), "Stock.exe");
}

TEST(IconFiles, TheFirstImagesBitsAreTakenWhenTheFileHoldsThemAll)
{
    const QByteArray standard = platform::DefaultIconFile();
    ASSERT_EQ(standard.size(), platform::IconFileSize);
    // In the standard file, a 6-byte header and one 16-byte entry come first, then a 40-byte
    // bitmap header at offset 22 and a 64-byte, 16-colour palette. The bits therefore start at 22
    // + 40 + 64 = 126 and run for 640 bytes.
    EXPECT_EQ(platform::IconFileBits(standard), QByteArrayView(standard).sliced(126, 640));

    // Two images: the first one's bits, not bytes of the second.
    QByteArray two = standard.left(6) + standard.mid(6, 16) + standard.mid(6, 16) + standard.mid(22) +
                     SolidIcon(9).mid(22);
    // Offset 4 of the icon header holds the image count.
    two[4] = 2;
    // The first entry's image offset, at 6 + 12 = 18, becomes 38, just past the two 16-byte
    // entries.
    qToLittleEndian<quint32>(6 + 32, two.data() + 18);
    // The second entry's offset field sits at 22 + 12 = 34. It points 744 bytes past the first
    // image's start, 744 being that image's length (766 - 22).
    qToLittleEndian<quint32>(6 + 32 + 744, two.data() + 22 + 12);
    EXPECT_EQ(platform::IconFileBits(two), QByteArrayView(standard).sliced(126, 640));

    QByteArray wide = standard;
    // Byte 6 is the first entry's width.
    wide[6] = 48;
    QByteArray colours256 = standard;
    // Byte 8 is the first entry's colour count.
    colours256[8] = 0;
    QByteArray packed = standard;
    packed[22 + 14] = 8; // the image's own header says 8 bits a pixel
    QByteArray past = standard;
    // With the image starting at 30 instead of 22, its 744 bytes would end 8 bytes past the file's
    // end.
    past[18] = 30; // the image would run past the file's end
    // Rejected too are a file cut by one byte, one made 32767 bytes longer, and an empty one.
    const QByteArray cases[] = {standard.left(765), wide, colours256, packed, past, standard + QByteArray(32767, '\0'),
                                QByteArray()};
    for (const QByteArray &bad : cases)
        EXPECT_TRUE(platform::IconFileBits(bad).isEmpty()) << bad.size();
    // IconFileUsable agrees with IconFileBits about the cut file.
    EXPECT_FALSE(IconFileUsable(standard.left(765)));
    EXPECT_TRUE(IconFileUsable(standard));
}

TEST(IconFiles, LoadIconFileTakesTheFileOrTheDefault)
{
    testsupport::TempDir dir;
    QByteArray bytes = "old";
    // The missing file replaces "old" with the default icon file.
    LoadIconFile(bytes, dir.file("missing.ico"));
    EXPECT_EQ(bytes, platform::DefaultIconFile());

    testsupport::WriteAll(dir.file("empty.ico"), QByteArray());
    LoadIconFile(bytes, dir.file("empty.ico"));
    EXPECT_EQ(bytes, platform::DefaultIconFile()) << "an empty file changes nothing";

    testsupport::WriteAll(dir.file("red.ico"), SolidIcon(9));
    LoadIconFile(bytes, dir.file("red.ico"));
    // A usable file is taken whole, header and palette included.
    EXPECT_EQ(bytes, SolidIcon(9));
}

TEST(IconPatch, CopiesTheBitsAndKeepsTheEnginesPalette)
{
    QByteArray image = SmallImage();
    const QByteArray before = image;
    // Empty icon bytes are accepted.
    ASSERT_TRUE(PatchIcon(image, QByteArray()));
    EXPECT_EQ(image, before) << "the default icon is the engine's own";

    QByteArray other = SolidIcon(9);
    // Bytes 62 to 125 are the file's palette, which sits between the bitmap header and the bits.
    for (int i = 22 + 40; i < 126; ++i)
        other[i] = char(0x55); // a palette of its own, not taken
    ASSERT_TRUE(PatchIcon(image, other));
    EXPECT_EQ(IconBits(image), QByteArrayView(other).sliced(126, 640));
    const qint64 block = platform::FindResourceBlock(image);
    // Everything before the bits, and everything after the resource block, stays as it was.
    EXPECT_EQ(image.left(block + platform::IconBitsOffset), before.left(block + platform::IconBitsOffset));
    EXPECT_EQ(image.mid(block + platform::ResourceBlockSize), before.mid(block + platform::ResourceBlockSize));

    QByteArray noBlock(2000, 'x');
    EXPECT_FALSE(PatchIcon(noBlock, other));
    // 700 bytes cannot hold the 126 + 640 that are needed, so the file is refused.
    EXPECT_FALSE(PatchIcon(image, other.left(700)));
    EXPECT_EQ(IconBits(image), QByteArrayView(other).sliced(126, 640)) << "a refused file changes nothing";
}

// Built programs carry the texts and the icon where the engine reads them.
class IdentityBuild : public ::testing::Test {
protected:
    // The engine keeps its data set in the working folder.
    IdentityBuild() : design(buildertest::EveryKindDesign(dir.file(""))), m_previousFolder(QDir::currentPath())
    {
        QDir::setCurrent(dir.path());
    }
    // Restores the working folder, so later tests run from where they started.
    ~IdentityBuild() override { QDir::setCurrent(m_previousFolder); }

    QByteArray Build(const QString &name)
    {
        BuildRequest request;
        request.Folder = dir.path();
        request.Name = name;
        // The build needs a progress callback, and this one does nothing.
        request.ProgressStep = [] {};
        const BuildResult r = CompileApp(design, request);
        EXPECT_EQ(r.Outcome, BuildOutcome::Built) << r.Message.toStdString();
        // Keeps the built program's path, which the engine start needs.
        program = r.Program;
        return testsupport::ReadAll(r.Program);
    }

    // dir is declared before design, so it exists when design is built from dir.file("").
    // m_previousFolder is read in the initializer list, before the constructor body changes the
    // folder.
    testsupport::TempDir dir;
    Design design;
    platform::ScriptedMessages messages;
    platform::ShellRecorder shell;
    QString program;

private:
    QString m_previousFolder;
};

TEST_F(IdentityBuild, TheProgramCarriesTheAuthorsTextsAndTheEngineShowsItsIcon)
{
    // The sixth text, "2.1", is at index 5 and is not one of the version texts Read checks.
    design.FileProp = Texts({"Acme Ltd", "Stock keeping", "(c) 2026 Acme", "Acme is a mark", "Stock Keeper", "2.1"});
    const QByteArray built = Build("Stock");
    EXPECT_EQ(Read(built, platform::CompanyName), "Acme Ltd");
    EXPECT_EQ(Read(built, platform::FileDescription), "Stock keeping");
    EXPECT_EQ(Read(built, platform::LegalCopyright), "(c) 2026 Acme");
    EXPECT_EQ(Read(built, platform::ProductName), "Stock Keeper");
    EXPECT_EQ(Read(built, platform::LegalTrademarks), "Acme is a mark");
    EXPECT_EQ(Read(built, platform::OriginalFilename), "Stock.exe");
    // With no icon bytes set, the built program's bits match the engine's own, which match the
    // default icon file's.
    EXPECT_EQ(IconBits(built), IconBits(EngineImage())) << "the default icon leaves the engine's bits";
    EXPECT_EQ(IconBits(built), QByteArrayView(platform::DefaultIconFile()).sliced(126, 640));

    // 12 is a palette index. The engine keeps its own palette, and the test expects it to show
    // this index as pure blue.
    design.Settings.IconBytes = SolidIcon(12); // blue
    // The rebuild under the same name writes the new icon into the same program.
    Build("Stock");
    std::unique_ptr<engine::Engine> e = engine::Engine::Start(program, {});
    ASSERT_TRUE(e);
    // Reads the centre pixel of the icon.
    EXPECT_EQ(e->formState().AppIcon.pixel(16, 16), qRgb(0, 0, 255));
    EXPECT_EQ(e->formState().VersionTexts,
              (QStringList{"Product Name : Stock Keeper", "File Description : Stock keeping", "Company Name : Acme Ltd",
                           "Legal Copyright : (c) 2026 Acme", "Legal Trademarks : Acme is a mark"}));
}

TEST(IconFiles, TheDesignerShipsTheEnginesOwnIconAsTheDefault)
{
    // The default icon file sits in an Icons folder beside the designer program.
    const QString shipped = QFileInfo(QStringLiteral(DESIGNER_PROGRAM)).absolutePath() + "/Icons/Default.ico";
    const QByteArray bytes = testsupport::ReadAll(shipped);
    ASSERT_EQ(bytes.size(), platform::IconFileSize);
    EXPECT_EQ(QByteArrayView(bytes).sliced(126, 640), IconBits(EngineImage()));
    EXPECT_TRUE(IconFileUsable(bytes));
}
