// The definition's header, squares, lines, pictures and labels on the
// started window.

#include "tests/engine/startup/StartupFixture.h"

#include "platform/Files.h"
#include "platform/Units.h"
#include "recordstore/AppTables.h"

#include <QAction>
#include <QFileInfo>
#include <QSizeGrip>

using namespace startuptest;
using definition::AppDefinition;

namespace {

// start() hands back an engine, checked for truth, whose window(), tables() and formState() the
// tests read; path(), dir and messages also come from StartupTest.
class HeaderAndShapes : public StartupTest {};

// Places the picture at 150,300 sized 600 by 450 units, which at the 15 units per pixel the square
// test shows is 10,20 with 40 by 30 pixels. An empty file name and byte array leave it with
// nothing embedded, as the unplaced and linked pictures below use.
definition::Picture PlacedPicture(int page, const QString &file = {}, const QByteArray &bytes = {})
{
    definition::Picture p;
    p.PictureFieldName = QStringLiteral("Pic");
    p.Page = qint16(page);
    p.ImageFile = file;
    p.ImageBytes = bytes;
    p.Left = 150;
    p.Top = 300;
    p.Width = 600;
    p.Height = 450;
    return p;
}

// Only the top-left pixel is compared with the colour each sample file was made with.
QRgb CornerOf(const QImage &image)
{
    return image.pixel(0, 0);
}

} // namespace

// Page size 12000 by 4500 units comes out as an 800 by 300 picture area, 15 units to a pixel. An
// empty index caption hides both IndexFLD and Dmy3, and message 21 set in the definition must
// reach the tables unchanged.
TEST_F(HeaderAndShapes, HeaderSetsThePageTheScrollBarsTheTitleAndTheMessages)
{
    AppDefinition d = samples::MinimalDefinition();
    d.Header.PageWidth = 12000;
    d.Header.PageHeight = 4500;
    d.Header.ScrollPattern = 3;
    d.Header.ScrollColor = 0x00FF00;
    d.Header.IndexCaption = QString();
    d.Header.AppTitle = QStringLiteral("Shop");
    d.AppMessages[21] = QStringLiteral("Twenty-one");
    auto e = start(d);
    ASSERT_TRUE(e);
    engine::Form2 &w = e->window();
    EXPECT_EQ(w.Picture1->size(), QSize(800, 300));
    EXPECT_EQ(w.HScroll2->Pattern(), 3);
    EXPECT_EQ(w.HScroll2->BackColor(), 0x00FF00u);
    EXPECT_FALSE(w.IndexFLD->isVisible());
    EXPECT_FALSE(w.Dmy3->isVisible());
    EXPECT_EQ(w.windowTitle(), "Shop");
    EXPECT_EQ(e->tables().AppMessages[21], "Twenty-one");
}

// The first start, with the default border, shows the size grip as a baseline; border style 1 must
// hide it, drop the maximise hint and pin minimum and maximum size to one value so the window
// cannot be resized.
TEST_F(HeaderAndShapes, FixedBorderTakesTheSizeGripAndTheMaximiseButton)
{
    AppDefinition d = samples::MinimalDefinition();
    auto sizable = start(d);
    ASSERT_TRUE(sizable);
    EXPECT_FALSE(sizable->window().ReSizePic->isHidden());

    d.Header.BorderStyle = 1;
    // The second start gets its own program name, Fixed.exe, while the first engine is still held
    // in sizable.
    auto fixed = start(d, {}, QStringLiteral("Fixed.exe"));
    ASSERT_TRUE(fixed);
    EXPECT_TRUE(fixed->window().ReSizePic->isHidden());
    EXPECT_FALSE(fixed->window().windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(fixed->window().minimumSize(), fixed->window().maximumSize());
}

// Both squares start from one copy; the second moves to page 3 with border width 4. SquareCount
// ends at 1 with two squares, matching the upper bound of BOXes. The units 150,300,1500,750 divide
// by 15 into the pixels 10,20,100,50.
TEST_F(HeaderAndShapes, SquaresAndLinesFillTheirElementsAndRaiseTheLastPage)
{
    AppDefinition d = samples::MinimalDefinition();
    definition::Square sq;
    sq.BorderWidth = 0;
    sq.Left = 150;
    sq.Top = 300;
    sq.Width = 1500;
    sq.Height = 750;
    d.Squares = {sq, sq};
    d.Squares[1].Page = 3;
    d.Squares[1].BorderWidth = 4;
    definition::Line line;
    line.Page = 4;
    line.X1 = 0;
    line.Y1 = 150;
    line.X2 = 1500;
    line.Y2 = 150;
    d.Lines = {line};
    auto e = start(d);
    ASSERT_TRUE(e);
    engine::Form2 &w = e->window();
    EXPECT_EQ(e->formState().SquareCount, 1);
    EXPECT_EQ(w.BOXes.UBound(), 1) << "square 0 is the template element itself";
    EXPECT_EQ(w.BOXes[0]->BorderWidth, 1) << "a border width of 0 draws one pixel";
    EXPECT_EQ(w.BOXes[1]->BorderWidth, 4);
    EXPECT_EQ(w.BOXes[0]->geometry(), QRect(10, 20, 100, 50));
    // Square 1 on page 3 sets LastPage to 3 while the line on page 4 is left out; only page 0
    // elements end visible, so BOXes[1] and the line stay hidden.
    EXPECT_EQ(e->formState().LastPage, 3) << "lines never raise the last page";
    EXPECT_FALSE(w.BOXes[0]->isHidden()) << "page 0 is shown at the end of start-up";
    EXPECT_TRUE(w.BOXes[1]->isHidden());
    EXPECT_TRUE(w.LineXY[0]->isHidden());
}

// kept.png is written blue before start so it already exists, while new.png does not and gets the
// red embedded bytes. Picture 2 is on page 5, which places no element but keeps its name in
// formState. Picture 3 on page 1 has a link, so it takes clicks with the what's-this cursor and
// raises LastPage to 1.
TEST_F(HeaderAndShapes, EmbeddedPicturesAreWrittenOnlyWhenMissing)
{
    const QByteArray red = samples::PictureFile(8, 8, 0xFF0000);
    const QByteArray blue = samples::PictureFile(8, 8, 0x0000FF);
    testsupport::WriteAll(path(QStringLiteral("kept.png")), blue);

    AppDefinition d = samples::MinimalDefinition();
    d.Pictures = {PlacedPicture(0, QStringLiteral("new.png"), red), PlacedPicture(0, QStringLiteral("kept.png"), red),
                  PlacedPicture(5), PlacedPicture(1)};
    d.Pictures[2].PictureFieldName = QStringLiteral("Unplaced");
    d.Pictures[3].Stretch = true;
    d.Pictures[3].Link = QStringLiteral("http://example.com");
    auto e = start(d);
    ASSERT_TRUE(e);
    engine::Form2 &w = e->window();

    EXPECT_EQ(testsupport::ReadAll(path(QStringLiteral("new.png"))), red);
    EXPECT_EQ(testsupport::ReadAll(path(QStringLiteral("kept.png"))), blue) << "an existing file is not rewritten";
    EXPECT_EQ(CornerOf(w.Pixbox[0]->Picture()), qRgb(255, 0, 0));
    EXPECT_EQ(CornerOf(w.Pixbox[1]->Picture()), qRgb(0, 0, 255)) << "the file on disk is shown";

    EXPECT_FALSE(w.Pixbox.exists(2)) << "a picture on no page has no element";
    EXPECT_EQ(e->formState().PictureFieldName[2], "Unplaced");
    EXPECT_TRUE(e->formState().PictureImageFile[2].isEmpty());

    EXPECT_FALSE(w.Pixbox[0]->isEnabled()) << "a picture without a link takes no clicks";
    EXPECT_TRUE(w.Pixbox[3]->isEnabled());
    EXPECT_EQ(w.Pixbox[3]->cursor().shape(), Qt::WhatsThisCursor);
    // PicturesInFolder is expected at 1, and PictureStretched keeps picture 3's stretch flag as 1.
    EXPECT_EQ(e->tables().PicturesInFolder, 1);
    EXPECT_EQ(e->tables().PictureStretched[3], 1);
    EXPECT_EQ(e->formState().LastPage, 1);
}

// A folder the picture cannot be written into (here: a name the file
// system refuses) leaves the program running and the picture shown.
TEST_F(HeaderAndShapes, PictureThatCannotBeWrittenIsShownFromTheDefinition)
{
    // The first name is 300 characters plus ".png", the second points one folder up. No shown
    // message may start with message 21's text, no escape.png may appear beside the program's
    // folder, and picture 0 still shows its red embedded bytes.
    AppDefinition d = samples::MinimalDefinition();
    d.Pictures = {PlacedPicture(0, QString(300, u'p') + QStringLiteral(".png"), samples::PictureFile(8, 8, 0xFF0000)),
                  PlacedPicture(0, QStringLiteral("../escape.png"), samples::PictureFile(8, 8, 0x00FF00))};
    auto e = start(d);
    ASSERT_TRUE(e);
    for (const QString &text : messages.texts())
        EXPECT_FALSE(text.startsWith(d.AppMessages[21])) << qPrintable(text);
    EXPECT_EQ(CornerOf(e->window().Pixbox[0]->Picture()), qRgb(255, 0, 0));
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(dir.path()).dir().filePath(QStringLiteral("escape.png"))))
        << "a picture's name never leaves the program's folder";
}

// The three labels for i 6 to 8 land at Labels[5..7] and Title[6..8], one Title index above their
// Labels index, as the tag set on Labels[7] appearing on Title[8] shows. Their pages are 0, 1 and
// 2, so LastPage becomes 2, and the "&" in a caption stays in the text as typed.
TEST_F(HeaderAndShapes, LabelsConfigureTheSpecialOnesAndCreateTheRest)
{
    AppDefinition d = samples::MinimalDefinition();
    d.Header.HelpBarOn = false;
    for (int i = 6; i <= 8; ++i) {
        definition::Label l;
        l.Page = qint16(i - 6);
        l.FontName = QStringLiteral("Arial");
        l.FontSize = 10;
        l.Left = 150 * i;
        l.Top = 300;
        l.Caption = QStringLiteral("Label %1 & more").arg(i);
        l.HelpText = QStringLiteral("help %1").arg(i);
        d.Labels.push_back(l);
    }
    d.Labels[7].Tag = QStringLiteral("<");
    // Left 300 units is 20 pixels, which is the x checked on Title[2].
    d.Labels[1].Page = 0;
    d.Labels[1].Left = 300;
    auto e = start(d);
    ASSERT_TRUE(e);
    engine::Form2 &w = e->window();
    EXPECT_EQ(w.Title.UBound(), 8);
    EXPECT_EQ(w.Title[6]->text(), "Label 6 & more");
    EXPECT_EQ(w.Title[6]->toolTip(), "help 6") << "without a help bar the help text is the tool tip";
    // With the help bar off, the help text goes to the tool tip and the help table entry stays
    // empty.
    EXPECT_TRUE(e->formState().Labels.HelpTextTable[6].isEmpty());
    EXPECT_EQ(w.Title[8]->Tag, "<");
    EXPECT_EQ(w.Title[8]->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(w.Title[2]->geometry().topLeft(), QPoint(20, 0)) << "the clock is a label like the others";
    EXPECT_EQ(e->formState().LastPage, 2);
    EXPECT_FALSE(w.Frame2->isHidden());

    // Labels[0] is the help bar; page 5 puts it on no page. With the help bar on, help text fills
    // HelpTextTable instead of the tool tip, and this start gets its own program name.
    d.Labels[0].Page = 5;
    d.Header.HelpBarOn = true;
    auto noHelpBar = start(d, {}, QStringLiteral("NoHelpBar.exe"));
    ASSERT_TRUE(noHelpBar);
    EXPECT_TRUE(noHelpBar->window().Frame2->isHidden()) << "a help bar on no page takes the status strip away";
    EXPECT_EQ(noHelpBar->formState().Labels.HelpTextTable[7], "help 7");
    EXPECT_TRUE(noHelpBar->window().Title[7]->toolTip().isEmpty());
}

// A font the system cannot give is reported once for a run of objects
// that ask for it; the objects keep the font they had.
TEST_F(HeaderAndShapes, MissingFontIsReportedOncePerRun)
{
    // Two copies of Labels[1] with a missing family, plus field box 0 asking for the same family,
    // make three requests for it; exactly one message, message 17 with its "*" replaced by the
    // quoted family, must appear, and Title[6], the first copy, keeps Arial.
    AppDefinition d = samples::MinimalDefinition();
    definition::Label l = d.Labels[1];
    l.FontName = QStringLiteral("No Such Family Here");
    d.Labels.push_back(l);
    d.Labels.push_back(l);
    d.FieldBoxes[0].FontName = l.FontName;
    auto e = start(d);
    ASSERT_TRUE(e);
    QStringList fontMessages;
    for (const QString &text : messages.texts())
        if (text.contains(QLatin1String("'No Such Family Here'")))
            fontMessages << text;
    EXPECT_EQ(fontMessages, QStringList{d.AppMessages[17].replace(u'*', QStringLiteral("'No Such Family Here'"))});
    EXPECT_EQ(e->window().Title[6]->font().family(), "Arial");
}
