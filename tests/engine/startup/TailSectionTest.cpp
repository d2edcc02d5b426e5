// The definition's tail on the started window.

#include "tests/engine/startup/StartupFixture.h"

#include "recordstore/AppTables.h"
#include "recordstore/RecordStore.h"

#include <QAction>
#include <QApplication>
#include <QMenu>

using namespace startuptest;
using definition::AppDefinition;

namespace {

// An empty subclass gives these tests their own suite name while keeping StartupTest's folder and
// message recording.
class TailSection : public StartupTest {};

// A pixel counts as painted when its alpha is non-zero, so unpainted parts of the background must
// stay transparent.
bool Painted(const QImage &image, int x, int y)
{
    return qAlpha(image.pixel(x, y)) != 0;
}

} // namespace

// With the toolbar on, the page picture starts one pixel above the toolbar's bottom edge and the
// scroll bar at that edge; with it off, the page and the first tab start at the top.
TEST_F(TailSection, ToolbarSwitchPlacesThePageAndTheTabs)
{
    AppDefinition d = samples::MinimalDefinition();
    d.Tail.ToolbarOn = true;
    auto with = start(d);
    ASSERT_TRUE(with);
    engine::Form2 &w = with->window();
    EXPECT_FALSE(w.Frame1->isHidden());
    EXPECT_EQ(w.Picture1->y(), w.Frame1->height() - 1);
    EXPECT_EQ(w.HScroll1->y(), w.Frame1->height());

    d.Tail.ToolbarOn = false;
    // A second name writes a separate program beside the first one.
    auto without = start(d, {}, QStringLiteral("NoToolbar.exe"));
    ASSERT_TRUE(without);
    engine::Form2 &v = without->window();
    EXPECT_TRUE(v.Frame1->isHidden());
    EXPECT_EQ(v.Picture1->y(), 0);
    EXPECT_EQ(v.Pge[0]->y(), 0);
}

TEST_F(TailSection, NavigationStripLiesOverTheToolbarAndTheStatusStrip)
{
    // A new design puts the strip in the toolbar row, right of the images;
    // another may put it on the status strip. Its buttons take the clicks.
    AppDefinition d = samples::MinimalDefinition();
    d.Tail.ToolbarOn = true;
    d.Tail.NavigationVisible = true;
    d.Tail.NavigationLeft = 294;
    d.Tail.NavigationTop = 3;
    auto e = start(d);
    ASSERT_TRUE(e);
    engine::Form2 &w = e->window();
    // Showing, resizing and processing events lets the layout settle before positions are
    // hit-tested.
    w.show();
    w.resize(800, 500);
    QApplication::processEvents();
    ASSERT_FALSE(w.Frame1->isHidden());
    ASSERT_FALSE(w.Frame2->isHidden());
    // The strip is tried at the toolbar row (top 3) and at the status strip's top.
    for (const int top : {3, w.Frame2->y()}) {
        w.Frame3->move(294, top);
        QWidget *parent = w.Frame3->parentWidget();
        for (int i = 0; i < 6; ++i) {
            QWidget *button = w.Command2[size_t(i)];
            // childAt returns the topmost widget at the button's centre, so the check fails when
            // the toolbar or status strip covers the button.
            QWidget *hit = parent->childAt(button->mapTo(parent, button->rect().center()));
            EXPECT_TRUE(hit == button || button->isAncestorOf(hit))
                << "button " << i << " with the strip at " << top << " is covered by "
                << (hit ? hit->objectName().toStdString() : "nothing");
        }
    }
}

TEST_F(TailSection, NavigationStripResultsAndDataFileSettings)
{
    AppDefinition d = samples::MinimalDefinition();
    d.Tail.NavigationLeft = 120;
    d.Tail.NavigationTop = 200;
    // An empty field separator is turned into a blank.
    d.Tail.FieldSeparator.clear();
    d.Tail.DataExtension = QStringLiteral("cst");
    d.Tail.SearchColumns[0] = 2003;
    d.Tail.FunctionKeyTexts[11] = QStringLiteral("F12 text");
    d.Tail.StartAtLastRecord = 1;
    d.Tail.ShowZeroValues = 1;
    // The first page colour goes to the page picture and the second is kept in the form state.
    d.Tail.PageBackColor = {0x102030, 0x405060, 0, 0, 0};
    auto e = start(d);
    ASSERT_TRUE(e);
    engine::Form2 &w = e->window();
    EXPECT_EQ(w.Frame3->pos(), QPoint(120, 200));
    EXPECT_EQ(e->tables().FieldSeparator, QChar(u' ')) << "an empty separator is a blank";
    EXPECT_EQ(e->tables().DataExtension, "cst");
    // The data file takes the program's name "App" with the "cst" extension and no folder, so it
    // lands in the current folder.
    EXPECT_EQ(e->store().state().DataFilePath, "App.cst");
    EXPECT_EQ(e->formState().SearchColumns[0], 2003);
    EXPECT_EQ(e->formState().FunctionKeyTexts[11], "F12 text");
    EXPECT_EQ(e->tables().OpenAtLastRecord, 1);
    EXPECT_EQ(e->tables().ShowZeroValues, 1);
    EXPECT_EQ(w.Picture1->BackColor(), 0x102030u);
    EXPECT_EQ(e->formState().PageBackColor[1], 0x405060u);
}

TEST_F(TailSection, DocumentTemplatesGetPatternsAndMenuItems)
{
    AppDefinition d = samples::MinimalDefinition();
    // Template 0 has an extension and text but no menu caption, so it gets the pattern "*.xml" and
    // a hidden item; template 3 has only a caption, so an empty pattern and a visible "Letter"
    // item.
    d.Tail.Templates[0] = {QStringLiteral("xml"), QStringLiteral("<r>F1:</r>"), QString()};
    d.Tail.Templates[3] = {QString(), QString(), QStringLiteral("Letter")};
    d.Tail.PdfCaption.clear();
    auto e = start(d);
    ASSERT_TRUE(e);
    engine::Form2 &w = e->window();
    EXPECT_EQ(e->formState().TemplatePatterns[0], "*.xml");
    EXPECT_EQ(e->formState().TemplatePatterns[3], "");
    EXPECT_EQ(e->formState().FilePlateText[0], "<r>F1:</r>");
    ASSERT_TRUE(w.ViewDocName[3]);
    EXPECT_TRUE(w.ViewDocName[3]->isVisible());
    EXPECT_EQ(w.ViewDocName[3]->text(), "Letter");
    EXPECT_FALSE(w.ViewDocName[0]->isVisible());
    EXPECT_TRUE(w.FViewDoc->menuAction()->isVisible());
    EXPECT_EQ(w.FViewDoc->title(), w.Mlist->text());
    EXPECT_TRUE(w.PDFA->isVisible()) << "the first template has no item";

    // Giving template 0 a menu caption hides the PDFA item, which stayed visible while the first
    // template had no item.
    d.Tail.Templates[0].MenuCaption = QStringLiteral("Record sheet");
    auto first = start(d, {}, QStringLiteral("First.exe"));
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->window().PDFA->isVisible());
}

TEST_F(TailSection, ReportsGetCommandsAndKeepTheirLayouts)
{
    AppDefinition d = samples::MinimalDefinition();
    definition::Report named;
    named.Name = QStringLiteral("&Customers");
    named.Layout.PageWidth = 11906;
    // The second report is unnamed, which hides both print commands; the first still carries its
    // name, and its toolbar image keeps a tooltip with the ampersand removed.
    d.Tail.Reports = {named, definition::Report{}};
    auto e = start(d);
    ASSERT_TRUE(e);
    engine::Form2 &w = e->window();
    ASSERT_EQ(w.Printreport.size(), 2u);
    EXPECT_EQ(w.Printreport[0]->text(), "&Customers");
    EXPECT_FALSE(w.Printreport[0]->isVisible()) << "an unnamed report hides the first command";
    EXPECT_FALSE(w.Printreport[1]->isVisible());
    EXPECT_TRUE(w.Image[6]->isHidden());
    EXPECT_EQ(w.Image[6]->toolTip(), "Customers");
    EXPECT_EQ(e->formState().ReportCount, 2);
    EXPECT_EQ(e->formState().Reports[0].Layout.PageWidth, 11906);

    d.Tail.Reports.clear();
    // With no reports and the printing menu emptied, the separators around the print commands are
    // hidden too.
    d.Menus.Menus.Printingit.clear();
    auto none = start(d, {}, QStringLiteral("None.exe"));
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->window().Printreport[0]->isVisible());
    EXPECT_FALSE(none->window().fgdfsdsfg->isVisible()) << "no print command leaves no separator";
    EXPECT_FALSE(none->window().uuiu->isVisible());
}

TEST_F(TailSection, TileBackgroundIsPaintedByItsMode)
{
    // The tile is 100 by 50, so (150,10) lies in the second column and (10,120) in the third row
    // of tiles.
    const QByteArray tile = samples::PictureFile(100, 50, 0x336699);
    struct Case {
        int mode;
        bool right;  // a tile beyond the first column
        bool below;  // a tile beyond the first row
    };
    // Mode 0 tiles across and down, 1 only down, 2 only across, and 3 paints nothing, not even at
    // (10,10).
    const Case cases[] = {{0, true, true}, {1, false, true}, {2, true, false}, {3, false, false}};
    for (const Case &c : cases) {
        AppDefinition d = samples::MinimalDefinition();
        d.Menus.BackgroundMode = qint16(c.mode);
        d.Tail.TileFileName = QStringLiteral("tile.png");
        d.Tail.TileBytes = tile;
        auto e = start(d, {}, QStringLiteral("Tile%1.exe").arg(c.mode));
        ASSERT_TRUE(e);
        const QImage &background = e->window().Picture1->BackgroundPicture();
        ASSERT_EQ(background.size(), e->window().Picture1->size());
        EXPECT_EQ(Painted(background, 10, 10), c.mode <= 2) << c.mode;
        EXPECT_EQ(Painted(background, 150, 10), c.right) << c.mode;
        EXPECT_EQ(Painted(background, 10, 120), c.below) << c.mode;
        // The tile's bytes are written to the current folder under its file name, and the tile
        // picture itself stays hidden.
        EXPECT_EQ(testsupport::ReadAll(path(QStringLiteral("tile.png"))), tile);
        EXPECT_TRUE(e->window().picTile->isHidden());
    }
}
