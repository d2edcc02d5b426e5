/*
 * Tests opendata and Savefile. Fixture files of a given format come from WriteDesign. Each test
 * writes its bytes to a design.vmf in a temporary folder and opens them at 15 twips per pixel,
 * while every message the reader or writer shows is gathered in `shown`. Read expects the bytes to
 * open as a design, and Save writes with a fixed path and session date, so two saves can be
 * compared byte for byte. Most tests check three things: that values survive a read, that items
 * missing from an older format keep the current or fresh design's values, and that deleted objects
 * are dropped on save while the rest close up.
 */
#include "FileFixtures.h"

#include "designer/designfile/DesignFile.h"
#include "designer/model/Design.h"
#include "definition/DefinitionError.h"
#include "platform/Password.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace designer;
using namespace designer::designfile;
using namespace fixtures;

namespace {

// 15 twips per pixel is the 96 dots per inch case, since an inch has 1440 twips. Values a file
// holds in twips are read divided by it, so a window width of 10260 twips reads as 684 pixels.
constexpr double Tpp = 15;
// Every Save passes this one path, so two saves differ only where the designs do.
const QString SavedPath = QStringLiteral("/designs/Old.vmf");

class DesignFileTest : public ::testing::Test {
protected:
    // Embedded pictures are extracted under PicTemp, and the test at the pictures section checks
    // that every extracted path stays inside this folder.
    DesignFileTest() { QDir().mkpath(picTemp()); }

    QString picTemp() const { return dir.file(QStringLiteral("PicTemp")); }

    // Show appends each message, so a test can count what one open or save reported. The list is
    // never cleared between calls within a test.
    OpenParameters Params()
    {
        OpenParameters p;
        p.ProjectPath = dir.file(QStringLiteral("design.vmf"));
        p.TwipsPerPixel = Tpp;
        p.PicTemp = picTemp();
        p.DesignerFolder = dir.path();
        p.Show = [this](const DesignMessage &m) { shown.push_back(m); };
        return p;
    }

    // A default OpenParameters has an empty ProjectPath, which selects Params(). A caller passing
    // its own parameters must also name the path, because the bytes are written there before
    // opendata reads them.
    OpenResult Open(const QByteArray &bytes, const Design &current = Design(), OpenParameters p = {})
    {
        if (p.ProjectPath.isEmpty())
            p = Params();
        testsupport::WriteAll(p.ProjectPath, bytes);
        return opendata(current, p);
    }

    // Opens bytes that must be a design.
    Design Read(const QByteArray &bytes, const Design &current = Design(), OpenParameters p = {})
    {
        OpenResult r = Open(bytes, current, p);
        // On a refusal, this prints the message number and text and returns a fresh Design, so the
        // rest of the test still runs and fails on its own checks.
        EXPECT_TRUE(r.Opened) << r.Refusal.Number << " " << r.Refusal.Text.toStdString();
        return r.Opened ? std::move(*r.Opened) : Design();
    }

    QByteArray Save(Design &design)
    {
        SaveParameters p;
        p.ProjectPath = SavedPath;
        // A fixed session date keeps the bytes of repeated saves equal.
        p.SessionDate = 46000;
        p.TwipsPerPixel = Tpp;
        p.Show = [this](const DesignMessage &m) { shown.push_back(m); };
        return Savefile(design, p);
    }

    // This lies in DesignerFolder, and a test expects the reader to fall back on this file when a
    // design's own default image is missing.
    QString DefaultImage() const { return QDir(dir.path()).filePath(QStringLiteral("main.jpg")); }

    // Each test gets a new folder, so fixture files and extracted pictures never leak between
    // tests.
    testsupport::TempDir dir;
    std::vector<DesignMessage> shown;
};

// The special labels 1 to 5 and one user label, as a file holds them.
std::vector<LabelItems> SixLabels()
{
    // Label 1 stands on page 0 and labels 2 to 5 on page 5. Label 6, the user label, gets page 2
    // and non-default alignment, underline and tag, so a read that drops any of these shows up.
    std::vector<LabelItems> labels(6);
    for (int i = 0; i < 6; ++i) {
        labels[size_t(i)].Caption = QStringLiteral("Label %1").arg(i + 1);
        labels[size_t(i)].Page = i == 0 ? 0 : 5;
    }
    labels[5].Page = 2;
    labels[5].Alignment = 2;
    labels[5].Underline = true;
    labels[5].Tag = QStringLiteral("http://x");
    return labels;
}

// A design file of format 22 with an object of every kind these sections
// hold, with values that the reader keeps exactly.
DesignItems RichItems(const QString &defaultImage)
{
    DesignItems d;
    // The password is stored already hashed, as format 22 holds it. The round-trip test then
    // checks that "secret" still matches after reading.
    d.Settings.Password = platform::HashPassword(QStringLiteral("secret"), 10);
    SquareItems square;
    square.Page = 0;
    square.Border = 0xFF00;
    d.Squares = {square};
    LineItems templateLine, line;
    templateLine.Page = NotPlaced; // the template line is never placed
    line.Page = 2;
    d.Lines = {templateLine, line};
    d.DefaultImage = defaultImage;
    PictureItems picture;
    picture.FileName = QStringLiteral("Logo.jpg");
    // A 766-byte embedded file, with a link after it so the reader must pass over exactly that
    // many bytes to stay in step.
    picture.File = QByteArray(766, '\x42');
    picture.Link = QStringLiteral("page2");
    // A picture field has no file of its own, only the field it takes its picture from.
    PictureItems pictureField;
    pictureField.FieldName = QStringLiteral("Photo");
    pictureField.Stretch = true;
    pictureField.Page = 0;
    d.Pictures = {picture, pictureField};
    FieldItems field;
    field.Page = 0;
    field.Formula = QStringLiteral("F2+1");
    field.Text = QStringLiteral("default");
    field.FrameStyle = 3;
    field.FrameColour = 0xFF;
    FieldItems second;
    second.Name = QStringLiteral("Field2");
    second.Chart = 1;
    second.NA = true;
    d.Fields = {field, second};
    d.Labels = SixLabels();
    return d;
}

} // namespace

// --- header and settings block ------------------------------------------

TEST_F(DesignFileTest, HeaderDecidesWhetherAFileIsADesign)
{
    // Only the first two headers are expected to open. Each refused one must give TextNotADesign
    // with no extra text.
    const std::pair<const char *, bool> cases[] = {
        {"Formacet V2.0 : x.vmf", true}, {"More V1.0", true}, {"for", false}, {"FOR", false}, {"", false},
    };
    for (const auto &[header, accepted] : cases) {
        DesignItems items;
        items.Settings.Header = QString::fromLatin1(header);
        const OpenResult r = Open(WriteDesign(22, items).bytes());
        EXPECT_EQ(bool(r.Opened), accepted) << header;
        if (!accepted) {
            EXPECT_EQ(r.Refusal, (DesignMessage{TextNotADesign, {}})) << header;
        }
    }

    // An empty file is refused the same way as a wrong header.
    EXPECT_EQ(Open(QByteArray()).Refusal.Number, TextNotADesign) << "an empty file";

    OpenParameters p = Params();
    p.ProjectPath = dir.file(QStringLiteral("missing.vmf"));
    // A path with no file behind it is refused too, and opening must not create it.
    const OpenResult missing = opendata(Design(), p);
    EXPECT_FALSE(missing.Opened);
    EXPECT_EQ(missing.Refusal.Number, TextNotADesign);
    EXPECT_FALSE(QFile::exists(p.ProjectPath)) << "reading makes no file";
}

TEST_F(DesignFileTest, CurrentFormatIsWrittenAsTheFileHoldsIt)
{
    // Saving what was read must give the fixture's bytes back exactly, so every item in RichItems
    // has to be kept without loss.
    const FixtureFile file = WriteDesign(22, RichItems(DefaultImage()));
    Design design = Read(file.bytes());
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(SameBytes(Save(design), file.bytes()));

    EXPECT_EQ(design.Form.Caption, "Old Title");
    EXPECT_EQ(design.Form8.Fonttext, "Tahoma");
    EXPECT_EQ(design.Settings.IconBytes, "ICON-BYTES");
    EXPECT_EQ(design.Form.Menus.IndexFeld.Caption, "Find By");
    // The window's size is held in twips, so 10260 reads as 684 pixels. StripWidth 9000 reads the
    // same way, as 600.
    EXPECT_FLOAT_EQ(design.Form.WindowWidth, 10260 / Tpp);
    EXPECT_FLOAT_EQ(design.Layout.StripWidth, 9000 / Tpp);
    EXPECT_EQ(design.Form.ScrollBackColor, 0x00FFFFu);
    EXPECT_TRUE(platform::PasswordMatches(QStringLiteral("secret"), design.Form8.Text5));
}

TEST_F(DesignFileTest, SettingsBlockOfEveryFormat)
{
    // These values stand in for the open settings window. Items absent from an older format must
    // leave them as they are, while items the format has must replace them.
    Design current;
    current.Form8.PlateExt[0] = QStringLiteral("doc");
    current.Form8.Text9 = QStringLiteral("tab");
    current.Form8.Check15 = 7;
    const Design fresh;
    // Every format is read over the same current design, so each check shows only what that
    // format's settings block carries.
    const auto read = [&](int version, SettingsItems settings = {}) {
        DesignItems items;
        items.Settings = settings;
        return Read(WriteDesign(version, items).bytes(), current);
    };

    const Design v15 = read(15);
    EXPECT_EQ(v15.Form8.PlateExt[0], "") << "format 15 has no document templates";
    EXPECT_EQ(v15.Settings.FilePlateText[0], "");
    EXPECT_EQ(v15.Form8.Text9, "tab") << "the settings window keeps what the file lacks";
    EXPECT_EQ(v15.PageBackColor[4], 0xC0C0C0u) << "format 15's one page colour stands after the memo boxes";

    const Design v16 = read(16);
    EXPECT_EQ(v16.Form8.PlateExt[0], "txt");
    EXPECT_EQ(v16.Settings.FilePlateText[0], "Dear [F1]");
    EXPECT_EQ(v16.Form.Menus.ViewDocName[0].Caption, "Letter");
    EXPECT_EQ(v16.Form8.Text9, "csv");
    EXPECT_EQ(v16.PageBackColor[1], 0xFFu);
    EXPECT_EQ(v16.Settings.IconBytes, fresh.Settings.IconBytes) << "no icon before format 17";
    EXPECT_EQ(read(17).Settings.IconBytes, "ICON-BYTES");
    EXPECT_EQ(read(18).Form.Menus.IndexFeld.Caption, "Index");
    EXPECT_EQ(read(19).Form.Menus.IndexFeld.Caption, "Find By");

    EXPECT_EQ(read(8).Form8.Check15, 7) << "no calendar item before format 9";
    EXPECT_EQ(read(9).Form8.Check15, 1);
    EXPECT_FALSE(read(11).Settings.Landscape) << "no orientation before format 12";
    EXPECT_TRUE(read(12).Settings.Landscape);

    SettingsItems pattern9;
    pattern9.Pattern = 9;
    // Pattern 9 in the file is expected to read as scroll pattern 5, and the fixture's default
    // pattern as 3.
    EXPECT_EQ(read(22, pattern9).Form.ScrollPattern, 5);
    EXPECT_EQ(read(22).Form.ScrollPattern, 3);

    // Format 21 holds the strip width in pixels, so 600 stays 600, while the window width is still
    // divided by 15.
    SettingsItems pixels;
    pixels.StripWidth = 600;
    const Design v21 = read(21, pixels);
    EXPECT_EQ(v21.Form.ScrollBackColor, fresh.Form.ScrollBackColor) << "read but not applied before format 22";
    EXPECT_FLOAT_EQ(v21.Layout.StripWidth, 600);
    EXPECT_FLOAT_EQ(v21.Form.WindowWidth, 10260 / Tpp) << "the window's size is in twips in every format";
}

TEST_F(DesignFileTest, KeepFontReadsPastTheFontAndCharacterSet)
{
    Design current;
    current.Form8.Fonttext = QStringLiteral("Verdana");
    current.Settings.UiCharset = 238;
    DesignItems items;
    items.Settings.Charset = 161;
    const QByteArray bytes = WriteDesign(22, items).bytes();

    // With KeepFont the font name and character set are read but not applied. The check on text3
    // shows the reader still moved past them.
    OpenParameters keep = Params();
    keep.KeepFont = true;
    const Design kept = Read(bytes, current, keep);
    EXPECT_EQ(kept.Form8.Fonttext, "Verdana");
    EXPECT_EQ(kept.Settings.UiCharset, 238);
    EXPECT_EQ(kept.Form.Caption, "Old Title");
    EXPECT_EQ(kept.Form8.text3, "About this") << "the items after them are read in step";
    EXPECT_EQ(kept.nameing[0].Font.Name, "Verdana") << "new field boxes take the font in force";

    // Without KeepFont the file's font and character set 161 apply, and they reach the labels'
    // fonts as well.
    const Design taken = Read(bytes, current);
    EXPECT_EQ(taken.Form8.Fonttext, "Tahoma");
    EXPECT_EQ(taken.Settings.UiCharset, 161);
    EXPECT_EQ(taken.Title[0].Font.CharSet, 161);
}

TEST_F(DesignFileTest, MissingTilePictureIsReportedAndSavedEmpty)
{
    DesignItems items = RichItems(DefaultImage());
    const QString gone = dir.file(QStringLiteral("tile.bmp"));
    items.Settings.Tile = gone;
    // A tile picture whose file is gone gives exactly one TextTileMissing naming the path, and the
    // design keeps no path.
    Design design = Read(WriteDesign(22, items).bytes());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], (DesignMessage{TextTileMissing, gone}));
    EXPECT_EQ(design.TilePicturePath, "");

    // The save of that design is expected to match a file written with an empty tile item.
    items.Settings.Tile.clear();
    EXPECT_TRUE(SameBytes(Save(design), WriteDesign(22, items).bytes()));

    // Once the file exists, the same bytes keep the tile path.
    testsupport::WriteAll(gone, "BM");
    items.Settings.Tile = gone;
    EXPECT_EQ(Read(WriteDesign(22, items).bytes()).TilePicturePath, gone);
}

TEST_F(DesignFileTest, HelpFileAndPassword)
{
    const QString chm = dir.file(QStringLiteral("Guide.CHM"));
    testsupport::WriteAll(chm, "help");
    // Only the existing .CHM is expected back as the help file. A missing file and an existing
    // file that is no help file both give an empty path.
    const std::pair<QString, QString> cases[] = {
        {chm, chm},
        {dir.file(QStringLiteral("none.chm")), ""},
        {dir.file(QStringLiteral("design.vmf")), ""}, // exists, but is no help file
    };
    for (const auto &[item, helpFile] : cases) {
        DesignItems items;
        items.Settings.HelpPath = item;
        EXPECT_EQ(Open(WriteDesign(22, items).bytes()).HelpFile, helpFile) << item.toStdString();
    }

    DesignItems plain;
    plain.Settings.Password = QStringLiteral("secret");
    // Format 20 holds the password in plain text, and the reader stores its hash in its place.
    Design design = Read(WriteDesign(20, plain).bytes());
    EXPECT_TRUE(platform::IsPasswordHash(design.Form8.Text5)) << "an older plain password is kept as its hash";
    EXPECT_TRUE(platform::PasswordMatches(QStringLiteral("secret"), design.Form8.Text5));
    // Two saves of one design, hash included, must give equal bytes.
    EXPECT_EQ(Save(design), Save(design)) << "saves of one design repeat";
}

// --- squares and lines ----------------------------------------------------

namespace {

// Only a square on page 0 is visible. The size test relies on this, since a page 0 square takes
// one slot more.
Square SquareOn(int page, Colour fill)
{
    Square s;
    s.Tables.Page = page;
    s.Tables.Print = 1;
    s.Visible = page == 0;
    s.FillColor = fill;
    s.Place = Rect{10, 20, 30, 40};
    return s;
}

} // namespace

TEST_F(DesignFileTest, DeletedSquaresAndLinesAreDroppedAndTheRestCloseUp)
{
    Design design;
    // Squares are filled from index 1 up to ObjectCount. The deleted square 2 must vanish, and
    // square 3 must come back as square 2 with all its values.
    design.BOXes.ObjectCount = 3;
    design.BOXes[1] = SquareOn(1, 0x11);
    design.BOXes[2] = SquareOn(DeletedPage, 0x22);
    design.BOXes[3] = SquareOn(2, 0x33);
    design.LineXY.ObjectCount = 2;
    design.LineXY[1].Tables.Page = DeletedPage;
    design.LineXY[2].Tables.Page = 3;
    design.LineXY[2].X2 = 77;
    const Design opened = Read(Save(design));
    EXPECT_EQ(opened.BOXes.ObjectCount, 2);
    EXPECT_EQ(opened.BOXes[1].FillColor, 0x11u);
    EXPECT_EQ(opened.BOXes[2].FillColor, 0x33u) << "the former square 3";
    EXPECT_EQ(opened.BOXes[2].Place, (Rect{10, 20, 30, 40}));
    EXPECT_EQ(opened.LineXY.ObjectCount, 1);
    EXPECT_FLOAT_EQ(opened.LineXY[1].X2, 77);
    EXPECT_EQ(opened.LineXY[0].Tables.Page, NotPlaced);

    Design allGone;
    allGone.BOXes.ObjectCount = 1;
    allGone.BOXes[1] = SquareOn(DeletedPage, 0);
    // With every square deleted, only element 0 is left, so the count reads 0.
    EXPECT_EQ(Read(Save(allGone)).BOXes.ObjectCount, 0) << "element 0 alone";
}

TEST_F(DesignFileTest, EachSquareAndLineTakesItsSlots)
{
    // This measures the bytes a design adds over an empty one, so each case shows the file size of
    // a single object.
    const auto sizeWith = [this](auto add) {
        Design design;
        add(design);
        return Save(design).size();
    };
    const qsizetype none = sizeWith([](Design &) {});
    // A square not on page 0 takes 13 slots of 16 bytes, 208 bytes. A square on page 0 takes 14,
    // 224 bytes, and AllPages counts like any other page. Lines take 7 slots, or 8 on page 0.
    EXPECT_EQ(sizeWith([](Design &d) { d.BOXes.ObjectCount = 1; d.BOXes[1] = SquareOn(2, 0); }) - none, 13 * 16);
    EXPECT_EQ(sizeWith([](Design &d) { d.BOXes.ObjectCount = 1; d.BOXes[1] = SquareOn(0, 0); }) - none, 14 * 16);
    EXPECT_EQ(sizeWith([](Design &d) { d.BOXes.ObjectCount = 1; d.BOXes[1] = SquareOn(AllPages, 0); }) - none, 13 * 16);
    EXPECT_EQ(sizeWith([](Design &d) { d.LineXY.ObjectCount = 1; d.LineXY[1].Tables.Page = 2; }) - none, 7 * 16);
    EXPECT_EQ(sizeWith([](Design &d) { d.LineXY.ObjectCount = 1; d.LineXY[1].Tables.Page = 0; }) - none, 8 * 16);
}

TEST_F(DesignFileTest, WindowTextBorderBecomesBlackForSquaresOnly)
{
    DesignItems items;
    SquareItems square;
    // 0x80000008 is expected to read as Black for a square's border, while a line keeps the same
    // value unchanged.
    square.Border = 0x80000008;
    items.Squares = {square};
    LineItems line;
    line.Colour = 0x80000008;
    items.Lines = {line};
    const Design design = Read(WriteDesign(21, items).bytes());
    EXPECT_EQ(design.BOXes[1].BorderColor, Black);
    EXPECT_EQ(design.LineXY[0].BorderColor, 0x80000008u);
    // Format 21 holds positions in pixels, so the fixture's left edge is not divided by 15.
    EXPECT_FLOAT_EQ(design.BOXes[1].Place.Left, 1500) << "format 21 holds pixels";
}

// --- pictures -------------------------------------------------------------

TEST_F(DesignFileTest, EmbeddedPicturesAreExtractedEachIntoAFolderOfItsOwn)
{
    DesignItems items;
    PictureItems first;
    // Two pictures share the leaf name Logo.jpg. The reader gives each its own folder, so the
    // second extraction cannot overwrite the first.
    first.FileName = QStringLiteral("C:\\Pics\\Logo.jpg");
    first.File = "first";
    PictureItems second = first;
    second.FileName = QStringLiteral("Logo.jpg");
    second.File = "second";
    // A name that climbs out with "../" still lands inside PicTemp under its leaf name,
    // escape.jpg.
    PictureItems climbing = first;
    climbing.FileName = QStringLiteral("../../escape.jpg");
    climbing.File = "up";
    // ".." leaves no file name, so no file is written and a TextPictureMissing message carries
    // "..." before the name.
    PictureItems dots = first;
    dots.FileName = QStringLiteral("..");
    dots.File = "dots";
    // A picture after the bad ones must still read its link, showing that the skipped files did
    // not throw the reader out of step.
    PictureItems after;
    after.Link = QStringLiteral("still in step");
    items.Pictures = {first, second, climbing, dots, after};

    const Design design = Read(WriteDesign(22, items).bytes());
    const QString one = design.Pixbox[0].PicturePath, two = design.Pixbox[1].PicturePath;
    EXPECT_EQ(QFileInfo(one).fileName(), "Logo.jpg");
    EXPECT_NE(one, two) << "one file name, two files";
    EXPECT_EQ(testsupport::ReadAll(one), "first");
    EXPECT_EQ(testsupport::ReadAll(two), "second");
    // The trailing "/" makes sure a sibling folder that merely begins with the same name does not
    // pass.
    for (const QString &path : {one, two, design.Pixbox[2].PicturePath})
        EXPECT_TRUE(QFileInfo(path).canonicalFilePath().startsWith(QFileInfo(picTemp()).canonicalFilePath() + "/"))
            << path.toStdString();
    EXPECT_EQ(QFileInfo(design.Pixbox[2].PicturePath).fileName(), "escape.jpg");
    EXPECT_EQ(design.Pixbox[3].PicturePath, "") << "\"..\" is no file name";
    EXPECT_EQ(design.Pixbox[4].Tag, "still in step");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], (DesignMessage{TextPictureMissing, QStringLiteral("...") + ".."}));
}

TEST_F(DesignFileTest, OlderFormatsNameThePictureFileWhereItWas)
{
    const QString there = dir.file(QStringLiteral("pic.bmp"));
    testsupport::WriteAll(there, "BM");
    const QString gone = dir.file(QStringLiteral("gone.bmp"));
    DesignItems items;
    PictureItems found, missing, field;
    // Before embedded pictures, the file names a path. It is kept only if a file is there, and a
    // missing one is reported with "..." before it.
    found.FileName = there;
    missing.FileName = gone;
    field.Stretch = true;
    field.FieldName = QStringLiteral("not read before 17");
    items.Pictures = {found, missing, field};
    // The named default image does not exist, so the designer folder's main.jpg is expected in its
    // place.
    items.DefaultImage = dir.file(QStringLiteral("nothing.jpg"));

    const Design v14 = Read(WriteDesign(14, items).bytes());
    EXPECT_EQ(v14.Pixbox[0].PicturePath, there);
    EXPECT_EQ(v14.Pixbox[1].PicturePath, "");
    EXPECT_EQ(v14.Pixbox[2].PictureFieldName, "");
    EXPECT_EQ(v14.DefaultFieldImagePath, DefaultImage()) << "the designer's own image stands in";
    ASSERT_EQ(shown.size(), 1u) << "a picture field without a file is no loss";
    EXPECT_EQ(shown[0], (DesignMessage{TextPictureMissing, "..." + gone}));

    const Design fresh;
    // Format 9 has no head items, so the default image stays fresh. Pictures count from 0, so
    // three pictures give ObjectCount 2.
    const Design v9 = Read(WriteDesign(9, items).bytes());
    EXPECT_EQ(v9.DefaultFieldImagePath, fresh.DefaultFieldImagePath) << "no head items before format 10";
    EXPECT_EQ(v9.Pixbox.ObjectCount, 2);
    EXPECT_EQ(v9.Pixbox[0].PicturePath, there);
}

TEST_F(DesignFileTest, PicturesWrittenWithTheirFilesOrWithoutWhenGone)
{
    const QString logo = dir.file(QStringLiteral("Logo.jpg"));
    testsupport::WriteAll(logo, QByteArray(766, 'L'));
    const QString gone = dir.file(QStringLiteral("Gone.jpg"));
    Design design;
    design.DefaultFieldImagePath = logo;
    design.Pixbox.ObjectCount = 1;
    design.Pixbox[0].PicturePath = logo;
    // Picture 1 names a file that does not exist. Saving clears its path on the design passed in
    // and shows no message.
    design.Pixbox[1].PicturePath = gone;
    design.Pixbox[1].Tables.Page = 1;
    const QByteArray bytes = Save(design);
    EXPECT_EQ(design.Pixbox[1].PicturePath, "") << "a picture whose file has gone loses its path";
    EXPECT_TRUE(shown.empty());

    const Design opened = Read(bytes);
    EXPECT_EQ(testsupport::ReadAll(opened.Pixbox[0].PicturePath), QByteArray(766, 'L'));
    EXPECT_EQ(opened.Pixbox[1].PicturePath, "");
    EXPECT_EQ(opened.DefaultFieldImagePath, logo);

    // A negative page selects ObjectCount -1, which means no pictures at all. Any other page saves
    // one picture on that page.
    const auto sizeWith = [this](int page) {
        Design d;
        d.Pixbox.ObjectCount = page < 0 ? -1 : 0;
        d.Pixbox[0].Tables.Page = page;
        return Save(d).size();
    };
    // One picture on page 1 adds 9 slots of 16 bytes plus four empty texts of 2 bytes each, 152
    // bytes. A picture on page 0 adds one more slot.
    EXPECT_EQ(sizeWith(1) - sizeWith(-2), 9 * 16 + 4 * 2) << "nine slots and four empty texts";
    EXPECT_EQ(sizeWith(0) - sizeWith(1), 16);
}

TEST_F(DesignFileTest, AnUnplacedLonePictureZeroIsNoPicture)
{
    // Earlier designs without pictures stored count 0 and the unplaced
    // picture 0: the design has none, so its first picture is P0.
    PictureItems unplaced, placed;
    unplaced.Page = NotPlaced;
    unplaced.Visible = false;
    struct Case {
        std::vector<PictureItems> pictures;
        int count;
    } cases[] = {{{unplaced}, -1}, {{placed}, 0}, {{unplaced, placed}, 1}, {{}, -1}};
    for (const Case &c : cases) {
        DesignItems items;
        items.Pictures = c.pictures;
        EXPECT_EQ(Read(WriteDesign(22, items).bytes()).Pixbox.ObjectCount, c.count) << c.pictures.size();
    }
}

// --- field boxes ----------------------------------------------------------

namespace {

// This turns a place read in pixels back into twips, so it can be compared with the twips in the
// file.
Rect Twips(const Rect &pixels, double tpp = Tpp)
{
    return Rect{float(pixels.Left * tpp), float(pixels.Top * tpp), float(pixels.Width * tpp), float(pixels.Height * tpp)};
}

} // namespace

TEST_F(DesignFileTest, FieldFramesAreDerivedAroundTheBox)
{
    DesignItems items;
    items.Fields = {FieldItems{}};
    const Design design = Read(WriteDesign(22, items).bytes());
    // The frame is expected 45 twips outside each side of the box, 3 pixels at 15. So 6120 becomes
    // 6075, and width 2160 becomes 2250.
    EXPECT_EQ(Twips(design.nameing[1].Place), (Rect{6120, 1350, 2160, 225}));
    EXPECT_EQ(Twips(design.nameing[1].Frame.Place), (Rect{6075, 1305, 2250, 315}));

    // At 120 dots per inch a screen pixel is 12 twips.
    OpenParameters p = Params();
    p.TwipsPerPixel = 12;
    const Design at120 = Read(WriteDesign(22, items).bytes(), Design(), p);
    // At 12 twips per pixel the 3-pixel margin is 36 twips, so the left edge is 6120 − 36 = 6084
    // and the width is 2160 + 72 = 2232.
    EXPECT_EQ(Twips(at120.nameing[1].Frame.Place, 12), (Rect{6084, 1314, 2232, 297}));

    const Design v21 = Read(WriteDesign(21, items).bytes());
    // Format 21 holds pixels, so the 3-pixel margin applies to the raw values: 6120 − 3 = 6117,
    // and the width is 2160 + 6.
    EXPECT_EQ(v21.nameing[1].Frame.Place, (Rect{6117, 1347, 2166, 231})) << "three pixels in a pixel file";
}

TEST_F(DesignFileTest, FieldBoxesOfEveryFormat)
{
    const auto read = [&](int version, std::vector<FieldItems> fields) {
        DesignItems items;
        items.Fields = std::move(fields);
        return Read(WriteDesign(version, items).bytes());
    };

    FieldItems raised;
    raised.Appearance = 1;
    raised.Border = 1;
    FieldItems next;
    next.Name = QStringLiteral("Next");
    next.Fore = 0x80000008;
    next.Back = 0x80000005;
    next.FrameColour = 0x80000008;
    next.Formula = QStringLiteral("F1~2");
    next.Print = 2;
    // The raised box is expected to read flat with no border and no frame border. The Tag of the
    // next box shows the reader read no frame items after it.
    const Design v22 = read(22, {raised, next});
    const FieldBox &flat = v22.nameing[1];
    EXPECT_EQ(flat.Appearance, 0) << "a 3-D box reads flat";
    EXPECT_EQ(flat.BorderStyle, 0);
    EXPECT_EQ(flat.Frame.BorderStyle, 0) << "with a frame that draws nothing";
    const FieldBox &f = v22.nameing[2];
    EXPECT_EQ(f.Tag, "Next") << "no frame items after a 3-D box";
    EXPECT_EQ(f.ForeColor, Black);
    EXPECT_EQ(f.BackColor, White);
    EXPECT_EQ(f.Frame.BorderColor, Black);
    EXPECT_EQ(f.Frame.Fillcolor, White);
    // The next box's "~" is expected to read as "-", and Print 2 as 1. Its system colour values
    // read as plain Black and White.
    EXPECT_EQ(f.FieldScript, "F1-2");
    EXPECT_EQ(f.Tables.Print, 1);

    FieldItems pixelFont;
    pixelFont.Size = 12;
    // Format 21 holds font sizes in pixels: 12 × 0.75 gives 9 points. Format 22 keeps 12 as it is.
    EXPECT_FLOAT_EQ(read(21, {pixelFont}).nameing[1].Font.Size, 9);
    EXPECT_FLOAT_EQ(read(22, {pixelFont}).nameing[1].Font.Size, 12);

    FieldItems page3;
    page3.Page = 3;
    page3.Formula = QStringLiteral("IF F1:2");
    // In format 15 page 3 reads as NotPlaced and the ":" is dropped from the formula. The next
    // box's tag shows no default text was read.
    const Design v15 = read(15, {page3, next});
    EXPECT_EQ(v15.nameing[1].Tables.Page, NotPlaced);
    EXPECT_EQ(v15.nameing[1].FieldScript, "IF F12");
    EXPECT_EQ(v15.nameing[2].Tag, "Next") << "no default text before format 16";
    EXPECT_EQ(read(16, {page3}).nameing[1].Tables.Page, 3);

    FieldItems flagged;
    flagged.NA = true;
    flagged.Chart = 1;
    // Before format 19 the chart flag is not read. NA reads as -1, and the box after it must still
    // read its own tag.
    const Design v18 = read(18, {flagged, next});
    EXPECT_EQ(v18.nameing[1].FieldNA, -1);
    EXPECT_EQ(v18.nameing[1].Tables.Chart, 0) << "no chart flag before format 19";
    EXPECT_EQ(v18.nameing[2].Tag, "Next") << "the old text is passed over";

    FieldItems bordered;
    bordered.Border = 1;
    bordered.Size = 11; // pixels: 8.25 points
    // In format 7 the box's border moves to its frame, and 11 pixels read as 8.25 points.
    const FieldBox old = read(7, {bordered}).nameing[1];
    EXPECT_EQ(old.Frame.BorderStyle, 1) << "the box's own border moves to its frame";
    EXPECT_EQ(old.BorderStyle, 0);
    EXPECT_FLOAT_EQ(old.Font.Size, 8.25f);
    EXPECT_FLOAT_EQ(old.Place.Height, 165);

    FieldItems tabbed;
    tabbed.Tab = 9;
    // Format 3 has no tab order item, so the box after must still read in step.
    EXPECT_EQ(read(3, {tabbed, next}).nameing[1].Tables.TabOrder, 0) << "no tab order before format 4";
}

// --- labels ---------------------------------------------------------------

TEST_F(DesignFileTest, DeletedLabelsAreDroppedAndTheRestCloseUp)
{
    Design design;
    // Labels 1 to 5 are special. User labels start at FirstUserLabel, and only user labels on
    // DeletedPage are dropped.
    design.Title.ObjectCount = 8;
    for (int i = FirstUserLabel; i <= 8; ++i) {
        design.Title[i].Caption = QStringLiteral("L%1").arg(i);
        design.Title[i].Tables.Page = 1;
    }
    // With label 7 deleted, label 8 must reopen as label 7, and the count falls from 8 to 7.
    design.Title[7].Tables.Page = DeletedPage;
    const Design opened = Read(Save(design));
    EXPECT_EQ(opened.Title.ObjectCount, 7);
    EXPECT_EQ(opened.Title[7].Caption, "L8");
    EXPECT_EQ(opened.Title[1].Caption, design.Title[1].Caption) << "special labels keep their slots";

    for (int i = FirstUserLabel; i <= 8; ++i)
        design.Title[i].Tables.Page = DeletedPage;
    // With every user label deleted, the special labels still fill slots 1 to 5.
    EXPECT_EQ(Read(Save(design)).Title.ObjectCount, 5);
}

TEST_F(DesignFileTest, LabelsOfEveryFormat)
{
    // The label under test replaces label 6, and a label "after" follows it. The reader has to
    // take exactly that label's items, or label 7 would not read back as "after".
    const auto read = [&](int version, LabelItems label) {
        DesignItems items;
        items.Labels = SixLabels();
        items.Labels[5] = label;
        items.Labels.push_back(LabelItems{}); // read in step after it
        items.Labels.back().Caption = QStringLiteral("after");
        const Design d = Read(WriteDesign(version, items).bytes());
        EXPECT_EQ(d.Title[7].Caption, "after") << version;
        return d.Title[6];
    };
    LabelItems blank;
    // A caption of spaces is expected to read as the fixed delete-me caption. The test expects its
    // 600 position to come back as 20 file units: 20/15 pixels in format 22, and 20 in format 21.
    blank.Caption = QStringLiteral("   ");
    blank.Left = blank.Top = 600;
    const Label b22 = read(22, blank);
    EXPECT_EQ(b22.Caption, "This Blank Label Was Found, Just Delete Me");
    EXPECT_FLOAT_EQ(b22.Place.Left, 20 / Tpp);
    EXPECT_FLOAT_EQ(b22.Place.Top, 20 / Tpp);
    EXPECT_FLOAT_EQ(read(21, blank).Place.Left, 20);

    LabelItems styled;
    styled.Alignment = 2;
    styled.Underline = true;
    styled.Size = 16;
    // Alignment is read from format 5 on and underline from format 2 on. A size of 16 pixels reads
    // as 12 points in format 21.
    EXPECT_EQ(read(5, styled).Alignment, 2);
    EXPECT_EQ(read(4, styled).Alignment, 0) << "no alignment before format 5";
    EXPECT_TRUE(read(2, styled).Font.Underline);
    EXPECT_FALSE(read(1, styled).Font.Underline) << "no underline before format 2";
    EXPECT_FLOAT_EQ(read(21, styled).Font.Size, 12);
    EXPECT_FLOAT_EQ(read(22, styled).Font.Size, 16);
}

// --- the whole file -------------------------------------------------------

namespace {

// A design made in code with objects of the kinds written so far.
Design MadeInCode(const QString &folder)
{
    Design d;
    d.Form.Caption = QStringLiteral("Orders");
    d.Form8.Fonttext = QStringLiteral("Verdana");
    d.Form8.Text5 = QStringLiteral("plain password");
    d.Form8.PlateExt[3] = QStringLiteral("rtf");
    d.Settings.FilePlateText[3] = QStringLiteral("{\\rtf1 [F1]}");
    d.Settings.IconBytes = QByteArray(766, '\x01');
    d.Settings.EmailNameField = 2;
    d.Layout = SurfaceLayout{600, 620, 360, 300};
    d.PageBackColor[2] = 0x123456;
    d.DefaultFieldImagePath = QDir(folder).filePath(QStringLiteral("main.jpg"));
    // The default image is written to disk, so the save finds a file and the round trip keeps the
    // path.
    testsupport::WriteAll(d.DefaultFieldImagePath, "JPEG");

    d.BOXes.ObjectCount = 2;
    d.BOXes[1] = SquareOn(0, 0x0000FF);
    // This deleted square is dropped on save, so the reopened design holds one square.
    d.BOXes[2] = SquareOn(DeletedPage, 0);
    d.LineXY.ObjectCount = 1;
    d.LineXY[1].Tables.Page = AllPages;
    d.LineXY[1].X1 = 5;
    d.LineXY[1].Y2 = 99;

    // A non-ASCII file name checks that the embedded picture's path and extraction survive the
    // round trip.
    const QString logo = QDir(folder).filePath(QStringLiteral("Logo Ä.jpg"));
    testsupport::WriteAll(logo, "LOGO");
    d.Pixbox.ObjectCount = 1;
    d.Pixbox[0].PicturePath = logo;
    d.Pixbox[0].Tables.Page = 0;
    d.Pixbox[0].Visible = true;
    d.Pixbox[0].Place = Rect{30, 40, 65, 45};
    d.Pixbox[1].Stretch = true;
    d.Pixbox[1].PictureFieldName = QStringLiteral("Photo");
    d.Pixbox[1].Tables.Page = 1;

    d.nameing.ObjectCount = 2;
    for (int i = 1; i <= 2; ++i) {
        FieldBox &f = d.nameing[i];
        // Each field box starts as a copy of the template at index 0, so only the values set here
        // differ.
        f = d.nameing[0];
        f.Tag = QStringLiteral("Field%1").arg(i);
        f.Place = Rect{float(100 * i), 50, 144, 15};
        f.Tables.Page = i == 1 ? 0 : 3;
        f.Visible = i == 1;
        f.Frame.BorderStyle = 3;
        f.FieldScript = QStringLiteral("F1*2");
        // "café" fits the file's code page, so the text round-trips unchanged.
        f.Text = QStringLiteral("café");
        f.FieldType = 4;
    }
    d.Title.ObjectCount = 7;
    d.Title[ClockLabel].Caption = QStringLiteral("10:15am");
    d.Title[DateLabel].Caption = QStringLiteral("Sunday 13-Dec-2026");
    d.Title[1].Tables.Page = 0;
    d.Title[1].Visible = true;
    d.Title[6].Caption = QStringLiteral("Name:");
    d.Title[6].Tables.Page = 0;
    // Label 7 is deleted, so the reopened design has 6 labels.
    d.Title[7].Tables.Page = DeletedPage;
    return d;
}

} // namespace

TEST_F(DesignFileTest, ADesignSavedOpenedAndSavedAgainGivesTheSameBytes)
{
    Design design = MadeInCode(dir.path());
    const QByteArray first = Save(design);
    const Design opened = Read(first);
    EXPECT_TRUE(shown.empty());
    // The reopened design is saved through a copy, because Save takes a non-const Design.
    Design again = opened;
    EXPECT_TRUE(SameBytes(Save(again), first));

    EXPECT_EQ(opened.Form.Caption, "Orders");
    EXPECT_EQ(opened.nameing[1].Text, "café");
    EXPECT_EQ(opened.nameing[2].Place, design.nameing[2].Place);
    EXPECT_EQ(opened.Pixbox[1], design.Pixbox[1]);
    EXPECT_EQ(opened.Settings, design.Settings);
    EXPECT_EQ(opened.Layout, design.Layout);
    EXPECT_EQ(opened.Title.ObjectCount, 6);
    EXPECT_EQ(testsupport::ReadAll(opened.Pixbox[0].PicturePath), "LOGO");
}

TEST_F(DesignFileTest, ADesignThatCannotBeWrittenWholeIsRefusedNamingWhere)
{
    Design design;
    // One user label, label 6, carries a caption of 40000 characters.
    design.Title.ObjectCount = FirstUserLabel;
    design.Title[FirstUserLabel].Tables.Page = 1;
    design.Title[FirstUserLabel].Caption = QString(40000, QLatin1Char('x'));
    try {
        // Save must throw DefinitionError, and the message must name the section, the label and
        // the item where writing stopped.
        Save(design);
        ADD_FAILURE() << "a caption of 40000 characters was written";
    } catch (const definition::DefinitionError &e) {
        EXPECT_TRUE(e.message().contains(QLatin1String("labels, label 6, caption"))) << e.what();
    }
}

TEST_F(DesignFileTest, TextsTheCodePageCannotHoldAreNamedByTheirObjects)
{
    Design design;
    QStringList changed;
    SaveParameters p;
    p.ProjectPath = QStringLiteral("/Проекты/Kunde.vmf"); // the file's own path is not asked about
    // Savefile fills this list with one entry per object and item whose text lost characters to
    // the code page.
    p.ChangedTexts = &changed;
    design.nameing.ObjectCount = 3;
    for (int i = 1; i <= 3; ++i) {
        design.nameing[i] = FieldTemplate();
        design.nameing[i].Tables.Page = 0;
        design.nameing[i].Tag = QStringLiteral("Field%1").arg(i);
    }
    // The name keeps only the characters the code page holds, so it is listed with "(name)".
    design.nameing[1].Tag = QStringLiteral("Kunde_Привет_漢字_Łódź");
    design.nameing[3].ToolTipText = QStringLiteral("Größe in €"); // all of it in the code page
    design.nameing[3].FieldScript = QStringLiteral("F1 & \"→\"");
    design.Title.ObjectCount = FirstUserLabel;
    design.Title[FirstUserLabel].Tables.Page = 1;
    design.Title[FirstUserLabel].Caption = QStringLiteral("Łódź");
    design.Form.Menus.Statistics.Caption = QStringLiteral("Статистика");

    const QByteArray bytes = Savefile(design, p);
    // A field is named by its tag and a label by its caption. The menu captions are grouped into
    // one entry that lists the menus.
    EXPECT_EQ(changed, (QStringList{"Kunde_Привет_漢字_Łódź (name)", "Field3 (formula)", "label \"Łódź\" (caption)",
                                    "menu captions (Statistics)"}));
    // The file holds them as it always did: one byte a character, "?" where
    // the code page has none.
    EXPECT_TRUE(bytes.contains("Kunde_??????_??_?\xF3" "d?"));
    EXPECT_TRUE(bytes.contains("Gr\xF6\xDF" "e in \x80"));
    const Design opened = Read(bytes);
    // Reading gives back the "?" characters, while the characters the code page held survive.
    EXPECT_EQ(opened.nameing[1].Tag, QStringLiteral("Kunde_??????_??_?ód?"));

    // A design whose texts all fit has none to tell.
    design.nameing[1].Tag = QStringLiteral("Kunde");
    design.nameing[3].FieldScript.clear();
    design.Title[FirstUserLabel].Caption = QStringLiteral("Lodz");
    design.Form.Menus.Statistics.Caption = QStringLiteral("Statistik");
    // The same list is passed again, and the test expects it emptied rather than added to.
    Savefile(design, p);
    EXPECT_TRUE(changed.isEmpty());
}

TEST_F(DesignFileTest, ADamagedFileIsRefusedNamingWhereItIsDamaged)
{
    const FixtureFile good = WriteDesign(22, RichItems(DefaultImage()));
    const QByteArray bytes = good.bytes();
    // This copies the good bytes and overwrites them in place at a given offset, so the file keeps
    // its length.
    const auto patched = [&](qsizetype at, const QByteArray &with) {
        QByteArray b = bytes;
        b.replace(at, with.size(), with);
        return b;
    };
    struct Case {
        const char *name;
        QByteArray file;
        const char *place;
    };
    // Counts stand in order: squares, lines, pictures, field boxes, labels
    // (the icon's comes first).
    const qsizetype fields = good.Counts[4], labels = good.Counts[5], pictures = good.Counts[3];
    // A file holding only the later sections tells how many texts follow the tooltip. That many
    // are counted back from the end of the good file's text offsets to reach it.
    FixtureFile later(22);
    WriteLaterSections(later, RichItems(DefaultImage()).Later);
    const qsizetype tooltip = good.Texts[good.Texts.size() - later.Texts.size() - 1];
    // The count patches go 2 bytes past the offset recorded for the count. The slot-type patch
    // overwrites the bytes at the offset itself.
    const Case cases[] = {
        {"too many field boxes", patched(fields + 2, QByteArray::fromHex("d107")), "field boxes, count"},
        {"negative label count", patched(labels + 2, QByteArray::fromHex("ffff")), "labels, count"},
        {"unknown slot type", patched(pictures, QByteArray::fromHex("0800")), "pictures, count"},
        {"negative text length", patched(tooltip, QByteArray::fromHex("fbff")), "labels, label 6, tooltip"},
        {"text past the end", patched(tooltip, QByteArray::fromHex("ff7f")), "labels, label 6, tooltip"},
        {"picture file past the end", patched(good.Files[0], QByteArray::fromHex("ffffff7f")),
         "pictures, picture 0, picture file"},
        {"file cut short", bytes.first(good.Counts[4]), "field boxes, count"},
    };
    for (const Case &c : cases) {
        const OpenResult r = Open(c.file);
        EXPECT_FALSE(r.Opened) << c.name;
        // A damaged file is refused with number 0, and its text names the section and item where
        // reading failed.
        EXPECT_EQ(r.Refusal.Number, 0) << c.name;
        EXPECT_TRUE(r.Refusal.Text.contains(QLatin1String(c.place))) << c.name << ": " << r.Refusal.Text.toStdString();
    }
}
