// The end of the definition: function keys, search results, the
// navigation strip, the data files, templates, page colours, reports and
// the tile background; then the window is tidied and page 0 shown.

#include "engine/startup/Sections.h"

#include "engine/startup/CommandLine.h"
#include "engine/startup/EmbeddedFiles.h"
#include "engine/startup/WindowFrame.h"
#include "platform/Units.h"
#include "platform/WinInput.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>

namespace engine::sections {

namespace {

using platform::WithoutAmpersands;

// Also records the results font name with the error handler, so that a later refused-font error in
// StartupErrors::Handle can name it in its message.
void ReadResultsSettings(BuildContext &c, const definition::DefinitionTail &t)
{
    c.F.FunctionKeyTexts = t.FunctionKeyTexts;
    c.F.SearchColumns = t.SearchColumns;
    c.F.ResultsFontName = t.ResultsFontName;
    c.errors.FontNameRead(t.ResultsFontName);
    c.F.ResultsFontItalic = t.ResultsFontItalic;
    c.F.ResultsPrintOn = t.ResultsPrintOn;
    c.F.ResultsExportOn = t.ResultsExportOn;
    c.F.SearchDirection = t.SearchDirection;
    c.F.ResultsMultiSelect = t.ResultsMultiSelect;
}

void PlaceNavigationAndButtons(BuildContext &c, const definition::DefinitionTail &t)
{
    Form2 &f = c.form;
    f.Frame3->setVisible(t.NavigationVisible);
    f.Frame3->move(int(t.NavigationLeft), int(t.NavigationTop));
    // Only a flag of exactly 1 removes a button, and the maximise button stays while BorderStyle
    // is 1.
    if (t.NoMinButton == 1)
        EnableMinButton(&f, false);
    if (t.NoMaxButton == 1 && c.F.BorderStyle != 1)
        EnableMaxButton(&f, false);
}

void PlaceToolbar(BuildContext &c, bool toolbarOn)
{
    Form2 &f = c.form;
    f.Frame1->setVisible(toolbarOn);
    // Without the toolbar, the tabs, the scroll bar and the page move to the top edge. With it,
    // they sit just below its height, with the page one pixel higher than the scroll bar.
    if (!toolbarOn) {
        for (auto *tab : f.Pge)
            tab->move(tab->x(), 0);
        f.HScroll1->move(f.HScroll1->x(), 0);
        f.Picture1->move(f.Picture1->x(), 0);
    } else {
        f.HScroll1->move(f.HScroll1->x(), f.Frame1->height());
        f.Picture1->move(f.Picture1->x(), f.Frame1->height() - 1);
    }
    // finden[1] is hidden only when finden[2], finden[3] and OldNew are all hidden.
    if (!f.finden[2]->isVisible() && !f.finden[3]->isVisible() && !f.OldNew->isVisible())
        f.finden[1]->setVisible(false);
}

void ReadScriptBlocks(BuildContext &c, const definition::DefinitionTail &t)
{
    const int n = int(t.ScriptBlocks.size());
    c.F.ScriptBlockCount = n;
    // With no blocks, only the count is set to 0 and the tables are left as they were.
    if (n <= 0)
        return;
    SizeTable(c.F.ScriptBlocks, n);
    SizeTable(c.F.ScriptBlockPage, n);
    // The tables are used from index 1 and the definition's list from 0, so with two blocks,
    // entries 1 and 2 take list items 0 and 1.
    for (int i = 1; i <= n; ++i) {
        c.F.ScriptBlocks[size_t(i)] = t.ScriptBlocks[size_t(i - 1)].Html;
        c.F.ScriptBlockPage[size_t(i)] = t.ScriptBlocks[size_t(i - 1)].Page;
    }
}

void ReadTemplates(BuildContext &c, const definition::DefinitionTail &t)
{
    Form2 &f = c.form;
    f.PDFA->setText(t.PdfCaption);
    f.FViewDoc->setTitle(f.Mlist->text());
    for (int i = 0; i < definition::TemplateCount; ++i) {
        const definition::DocumentTemplate &d = t.Templates[size_t(i)];
        // An empty extension gives an empty pattern, and "pdf" gives "*.pdf".
        c.F.TemplatePatterns[size_t(i)] = d.Extension.isEmpty() ? QString() : QStringLiteral("*.") + d.Extension;
        c.F.FilePlateText[size_t(i)] = d.FilePlateText;
        // A template with a menu caption makes both its own item and the whole view-document menu
        // visible.
        if (!d.MenuCaption.isEmpty()) {
            QAction *item = f.ViewDocNameItem(i);
            f.FViewDoc->menuAction()->setVisible(true);
            item->setText(d.MenuCaption);
            item->setVisible(true);
        }
    }
    // The PDF command is hidden only when it has no caption and the first view-document item is
    // shown.
    if (t.PdfCaption.isEmpty() && f.ViewDocName[0]->isVisible())
        f.PDFA->setVisible(false);
}


// One report command per report; a report with a name keeps its layout for
// its report window.
void ReadReports(BuildContext &c, const definition::DefinitionTail &t)
{
    Form2 &f = c.form;
    c.F.ReportCount = int(t.Reports.size());
    c.F.Reports = t.Reports;
    // With no reports, the print-report command and toolbar image 6 are hidden, and no report
    // command is touched.
    if (t.Reports.empty()) {
        f.Printreport[0]->setVisible(false);
        f.Image[6]->hide();
        return;
    }
    for (int i = 0; i < int(t.Reports.size()); ++i) {
        const QString &name = t.Reports[size_t(i)].Name;
        if (name.isEmpty()) {
            f.Printreport[0]->setVisible(false);
            f.Image[6]->hide();
        }
        QAction *command = f.PrintreportItem(i);
        command->setText(name);
        // The first report's name, with its ampersands removed, becomes image 6's tool tip.
        if (i == 0)
            f.Image[6]->setToolTip(WithoutAmpersands(name));
        if (name.isEmpty())
            command->setVisible(false);
    }
}

// The tile picture painted over the page: everywhere, down the left edge
// or along the top edge.
QImage TiledBackground(const QImage &tile, QSize page, int mode)
{
    QImage background(page, QImage::Format_ARGB32_Premultiplied);
    background.fill(Qt::transparent);
    // A null tile or a mode outside 0..2 leaves the whole page transparent.
    if (tile.isNull() || mode < 0 || mode > 2)
        return background;
    QPainter p(&background);
    const int w = qMax(1, tile.width()), h = qMax(1, tile.height());
    // A zero limit keeps the loop at x 0 or y 0, so mode 1 paints one column and mode 2 one row. A
    // 100x50 page with a 40x30 tile in mode 0 gets tiles at x 0, 40, 80 and y 0, 30: six in all,
    // the last ones cut at the edge.
    const int columns = mode == 1 ? 0 : page.width();
    const int rows = mode == 2 ? 0 : page.height();
    for (int y = 0; y <= rows; y += h)
        for (int x = 0; x <= columns; x += w)
            p.drawImage(x, y, tile);
    return background;
}

void ReadTileBackground(BuildContext &c, const definition::DefinitionTail &t)
{
    if (t.TileFileName.isEmpty())
        return;
    const EmbeddedPicture tile = PlaceEmbeddedPicture(c.T.AppFolder, t.TileFileName, t.TileBytes);
    // The background is set even when no picture could be made, since TiledBackground then returns
    // a transparent image.
    if (!tile.Picture.isNull()) {
        c.form.picTile->setPixmap(QPixmap::fromImage(tile.Picture));
        c.form.picTile->resize(tile.Picture.size());
    }
    c.form.Picture1->setBackgroundPicture(TiledBackground(tile.Picture, c.form.Picture1->size(), c.F.BackgroundMode));
}

void TidyMenusAndToolbar(BuildContext &c)
{
    Form2 &f = c.form;
    // fgdfsdsfg and uuiu are hidden when neither print command is visible, and uuiu is also hidden
    // when Exitit is not visible.
    if (!f.Printingit->isVisible() && !f.Printreport[0]->isVisible()) {
        f.fgdfsdsfg->setVisible(false);
        f.uuiu->setVisible(false);
    }
    if (!f.Exitit->isVisible())
        f.uuiu->setVisible(false);
    if (!f.copyadress->isVisible() && !f.Erasefile->isVisible())
        f.BankMenuSapacer->setVisible(false);
    // Line4 entries 2, 3, 5 and 6 are hidden only when images 4, 5 and 6 are all hidden.
    if (f.Image[6]->isHidden() && f.Image[4]->isHidden() && f.Image[5]->isHidden())
        for (int i : {2, 3, 5, 6})
            f.Line4[size_t(i)]->hide();
}

} // namespace

void ReadTail(BuildContext &c, const QString &commandLine, QString &dataFilePath)
{
    const definition::DefinitionTail &t = c.def.Tail;
    Form2 &f = c.form;
    f.Image[7]->setToolTip(c.F.AppCaptions[19]);
    f.ChartMenu->setText(f.Image[7]->toolTip());

    ReadResultsSettings(c, t);
    PlaceNavigationAndButtons(c, t);
    // Only the separator's first character counts; an empty separator gives a space.
    c.T.FieldSeparator = t.FieldSeparator.isEmpty() ? QChar(u' ') : t.FieldSeparator.at(0);
    c.T.DataExtension = t.DataExtension;
    // StartDataFilePath works the path out from the command line, the application name and the
    // extension just stored.
    dataFilePath = StartDataFilePath(commandLine, c.F.AppName, t.DataExtension);
    PlaceToolbar(c, t.ToolbarOn);
    c.T.OpenAtLastRecord = t.StartAtLastRecord;
    c.F.EmailField = t.EmailField;
    c.F.EmailNameField = t.EmailNameField;
    c.T.ShowZeroValues = t.ShowZeroValues;
    ReadScriptBlocks(c, t);
    ReadTemplates(c, t);
    ReadReports(c, t);
    ReadTileBackground(c, t);

    // The pair is height first, then width: each pixel size plus a fixed margin, converted to
    // twips.
    c.F.RestoreSize = {int(platform::PixelsToTwips(f.height() + 31)), int(platform::PixelsToTwips(f.width() + 8))};
    TidyMenusAndToolbar(c);
    // Page 0 is shown only after the menus and toolbar are final, and the calendar is unloaded
    // after it when CalendarOn is 1.
    f.PGE_Click(0);
    if (c.F.CalendarOn == 1)
        f.unloadCalendar();
}

// Before the page objects are made: a later colour change of the page
// would travel through every one of them.
void ApplyPageColours(BuildContext &c)
{
    const definition::DefinitionTail &t = c.def.Tail;
    // Each page's colour number is converted in place. Page 0's colour then goes to the client
    // area and to the page picture.
    for (size_t i = 0; i < c.F.PageBackColor.size(); ++i)
        c.F.PageBackColor[i] = platform::ColorNumber(t.PageBackColor[i]);
    ApplyBackColor(c.form.Client, c.F.PageBackColor[0]);
    c.form.Picture1->setBackColor(c.F.PageBackColor[0]);
}

} // namespace engine::sections
