// The colour table and the menu captions; neither is counted, their
// length follows the format.
//
// colour table: old page colour (Long, only before format 16, never
// written); the palette, 96 Longs (20 before format 18).
//
// menu captions, each a DS unless named:
//    1-13  Open, Create, Print, Exit, Copy All, Clear Record, New Record,
//          Find, Sort A-Z, Calculator, Help, About, New View
//   14-17  the top menus File, Edit, Search, Help (also Form8's titles)
//   18     the document menu                              from format 16
//   19-25  Export, Copy, Paste, Cut, Sort Z-A, Sort Old-New, Import
//   26     the marker "E", read and dropped               from format 3
//   27     Statistics                                      from format 3
//   28-34  the seven statistics texts                      from format 3
//   35     the About box's address (Form8 Text6)
//   36     Int16: the date stamp's style

#include "designer/designfile/SectionIO.h"

namespace designer::designfile {

namespace {

constexpr int PaletteSize = 96;
constexpr int OldPaletteSize = 20;
const QString MenuMarker = QStringLiteral("E");

// Captions 1 to 13, 19 to 25, in their order.
std::array<MenuItem *, 13> FirstCaptions(MockMenus &m)
{
    return {&m.Mlist, &m.newin,    &m.Printingit, &m.Exitit, &m.copyadress, &m.Erasefile, &m.Deletemarkrec,
            &m.finden[0], &m.finden[3], &m.Cal, &m.infoo, &m.Aboutit, &m.newview};
}
std::array<MenuItem *, 4> TopMenus(MockMenus &m) { return {&m.Fmenu, &m.ops, &m.Finding, &m.helpit}; }
std::array<MenuItem *, 7> LaterCaptions(MockMenus &m)
{
    return {&m.expot, &m.copying, &m.pasting, &m.Cuting, &m.finden[4], &m.finden[5], &m.importmenu};
}

} // namespace

void WriteColourTable(SectionWriter &out, Design &design)
{
    std::vector<quint32> &table = design.Settings.ColorTable;
    table.resize(PaletteSize);
    for (Colour c : table)
        out.colour(c, "colour");
}

void ReadColourTable(SectionReader &in, Design &design)
{
    if (in.Version < 16) {
        Colour page = design.PageBackColor[0];
        in.colour(page, "page colour");
        design.PageBackColor.fill(page);
    }
    std::vector<quint32> &table = design.Settings.ColorTable;
    table.resize(PaletteSize);
    const int entries = in.Version < 18 ? OldPaletteSize : PaletteSize;
    for (int i = 0; i < entries; ++i)
        in.colour(table[std::size_t(i)], "colour");
}

void WriteMenuCaptions(SectionWriter &out, Design &design)
{
    MockMenus &m = design.Form.Menus;
    for (MenuItem *item : FirstCaptions(m))
        out.text(item->Caption, "caption");
    for (MenuItem *item : TopMenus(m))
        out.text(item->Caption, "menu title");
    out.text(m.ViewDoc.Caption, "document menu");
    for (MenuItem *item : LaterCaptions(m))
        out.text(item->Caption, "caption");
    out.text(MenuMarker, "marker");
    out.text(m.Statistics.Caption, "Statistics");
    QStringList &statistics = design.Settings.StatisticsTexts;
    statistics.resize(StatisticsTextCount);
    for (const QString &text : statistics)
        out.text(text, "statistics text");
    out.text(design.Form8.Text6, "About address");
    out.int16(design.Settings.DateStampStyle, "date stamp style");
}

void ReadMenuCaptions(SectionReader &in, Design &design)
{
    MockMenus &m = design.Form.Menus;
    for (MenuItem *item : FirstCaptions(m))
        item->Caption = in.text("caption");
    std::size_t title = 0;
    for (MenuItem *item : TopMenus(m)) {
        item->Caption = in.text("menu title");
        design.Form8.mtitle[title++] = item->Caption;
    }
    if (in.Version > 15) {
        m.ViewDoc.Caption = in.text("document menu");
        design.Form8.mtitle[4] = m.ViewDoc.Caption;
    }
    for (MenuItem *item : LaterCaptions(m))
        item->Caption = in.text("caption");
    if (in.Version > 2) {
        in.text("marker");
        m.Statistics.Caption = in.text("Statistics");
        QStringList &statistics = design.Settings.StatisticsTexts;
        statistics.resize(StatisticsTextCount);
        for (QString &text : statistics)
            text = in.text("statistics text");
    }
    design.Form8.Text6 = in.text("About address");
    in.int16(design.Settings.DateStampStyle, "date stamp style");
}

} // namespace designer::designfile
