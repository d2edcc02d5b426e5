/*
 * Writes the sections that come after the labels into a FixtureFile field by field, without going
 * through the design file writer. WriteLaterSections fixes the order: combo boxes, memo boxes, the
 * colour table and captions, check boxes, buttons, the settings tail, scripts, reports, then two
 * closing settings. Each writer reads f.Version and adds or drops fields by format, so the same
 * items give different bytes per version. The offsets of the combo item counts and of the report
 * count are pushed onto f.Counts before those counts are written.
 */
#include "SectionFixtures.h"

#include "FileFixtures.h"

#include "definition/ReportLayout.h"

namespace fixtures {

// Fields depend on the format. Chart, Type and FrameStyle appear only above format 18, FrameColour
// above 21, NoSearch above 13 and Tab above 3, so a format 14 combo carries NoSearch but none of
// the chart or frame fields.
void WriteCombo(FixtureFile &f, const ComboItems &c)
{
    const int v = f.Version;
    if (v > 18)
        f.int32(c.Chart);
    f.int16(c.TextCase);
    f.int16(c.Length);
    f.int32(c.Page);
    // Visible is stored only for page 0; a combo on any other page has no flag at all.
    if (c.Page == 0)
        f.boolean(c.Visible);
    f.int32(c.Lock);
    f.int32(c.Print);
    if (v > 13)
        f.int32(c.NoSearch);
    if (v > 18)
        f.int32(c.Type);
    f.single(c.Width);
    f.single(c.Top);
    f.single(c.Left);
    f.int32(c.Fore);
    f.boolean(c.Bold);
    f.boolean(c.Italic);
    f.int32(c.Back);
    f.single(c.Size);
    f.text(c.Font);
    f.text(c.Name);
    if (v > 3)
        f.int32(c.Tab);
    f.text(c.Help);
    if (v > 18)
        f.int32(c.FrameStyle);
    if (v > 21)
        f.int32(c.FrameColour);
    // This records one offset per combo, taken just before that combo's item count.
    f.Counts.push_back(f.size());
    f.int32(qint64(c.Items.size()));
    for (const QString &item : c.Items)
        f.text(item);
}

// Unlike a combo, a memo writes Page and Tab as Int16 and Lock, Print and NoSearch as single
// bytes.
void WriteMemo(FixtureFile &f, const MemoItems &m)
{
    const int v = f.Version;
    f.int16(m.Page);
    if (m.Page == 0)
        f.boolean(m.Visible);
    f.byte(m.Lock);
    f.byte(m.Print);
    if (v > 13)
        f.byte(m.NoSearch);
    f.single(m.Width);
    f.single(m.Height);
    f.int32(m.Length);
    f.single(m.Top);
    f.single(m.Left);
    f.int32(m.Fore);
    f.text(m.Font);
    f.boolean(m.Bold);
    f.boolean(m.Italic);
    f.int32(m.Back);
    f.single(m.Size);
    f.text(m.Name);
    if (v > 3)
        f.int16(m.Tab);
    f.int16(m.Appearance);
    f.int16(m.Border);
    // Frame style and colour follow only when Appearance is 0 and the format is above 7; otherwise
    // Help comes straight after Border.
    if (m.Appearance == 0 && v > 7) {
        f.int32(m.FrameStyle);
        f.int32(m.FrameColour);
    }
    f.text(m.Help);
}

// n counts from 1. A null entry, or an n past the end of Captions, falls back to "Caption n": with
// three captions, n = 5 gives "Caption 5". An empty but non-null string is kept as it is.
QString MenuCaption(const MenuSectionItems &m, int n)
{
    if (n >= 1 && n <= int(m.Captions.size()) && !m.Captions[std::size_t(n - 1)].isNull())
        return m.Captions[std::size_t(n - 1)];
    return QStringLiteral("Caption %1").arg(n);
}

void WriteMenuSections(FixtureFile &f, const MenuSectionItems &m)
{
    const int v = f.Version;
    if (v < 16)
        f.int32(m.OldPageColour);
    // The table has 20 colours before format 18 and 96 after, and colour i is FirstColour + i.
    // With the default 0x000100, colour 2 is 0x000102.
    for (int i = 0; i < (v < 18 ? 20 : 96); ++i)
        f.int32(m.FirstColour + i);
    // There are 25 captions, but caption 18 is left out before format 16, so older files hold 24.
    for (int n = 1; n <= 25; ++n)
        if (n != 18 || v > 15)
            f.text(MenuCaption(m, n));
    if (v > 2) {
        f.text(m.Marker);
        f.text(m.Statistics);
        for (int i = 0; i < 7; ++i)
            f.text(m.StatisticsText + QString::number(i));
    }
    f.text(m.AboutAddress);
    f.int16(m.DateStampStyle);
}

void WriteCheck(FixtureFile &f, const CheckItems &c)
{
    const int v = f.Version;
    if (v > 18)
        f.byte(c.Chart);
    f.int16(c.Page);
    if (c.Page == 0)
        f.boolean(c.Visible);
    f.byte(c.Lock);
    f.byte(c.Print);
    if (v > 13)
        f.byte(c.NoSearch);
    f.byte(c.Value);
    f.single(c.Top);
    f.single(c.Left);
    f.text(c.Name);
    if (v > 3)
        f.int16(c.Tab);
    f.text(c.Help);
    f.byte(c.Appearance);
}

void WriteButton(FixtureFile &f, const ButtonItems &b)
{
    f.int16(b.Page);
    f.text(b.Caption);
    f.text(b.Tag);
    f.text(b.Font);
    f.text(b.Tooltip);
    f.single(b.Size);
    f.boolean(b.Bold);
    f.boolean(b.Italic);
    f.boolean(b.Underline);
    f.single(b.Top);
    f.single(b.Left);
    f.single(b.Width);
    f.single(b.Height);
    f.int32(b.Back);
    f.int32(b.Fore);
    f.int16(b.Icon);
    f.text(b.Script);
}

void WriteTail(FixtureFile &f, const TailItems &t)
{
    const int v = f.Version;
    // The ten help menu entries have only the first one enabled. It is named "Notes" and runs
    // t.Command; the other nine are written empty.
    for (int i = 0; i < 10; ++i) {
        f.boolean(i == 0);
        f.text(i == 0 ? QStringLiteral("Notes") : QString());
        f.text(i == 0 ? t.Command : QString());
    }
    f.text(t.Extension);
    f.int16(t.TileMode);
    f.int16(t.Export);
    // The caption count depends on the format: 151 from format 17 on, 81 at format 16 and 53 below
    // it.
    const int captions = v >= 17 ? 151 : v == 16 ? 81 : 53;
    for (int i = 0; i < captions; ++i)
        f.text(t.Caption + QString::number(i));
    for (int i = 0; i < 12; ++i)
        f.text(QStringLiteral("Key%1").arg(i));
    if (v >= 22)
        f.int16(t.DeskIcon);
    // Setup texts number 9 from format 22, 5 for formats 19 to 21, and none earlier.
    const int setupTexts = v >= 22 ? 9 : v >= 19 ? 5 : 0;
    for (int i = 0; i < setupTexts; ++i)
        f.text(t.SetupText + QString::number(i));
    if (v >= 19) {
        for (int i = 0; i < 11; ++i)
            f.text(QStringLiteral("C%1").arg(i));
    } else {
        // Before format 19 there are five texts, and each of the first four is followed by an
        // Int16 of 1.
        for (int i = 0; i < 5; ++i) {
            f.text(QStringLiteral("C%1").arg(i));
            if (i < 4)
                f.int16(1);
        }
    }
    f.int16(t.MultiSelect);
    f.text(t.ResultFont);
    f.int16(t.Italic);
    f.int16(t.SpareNumber);
    f.int16(t.Option);
    f.int16(t.ResultExport);
    f.int16(t.Direction);
    f.int16(t.Strip);
    f.single(t.StripTop);
    f.single(t.StripLeft);
    f.int16(t.SpareSetting);
    f.text(t.Delimiter);
    for (int i = 0; i < 60; ++i)
        f.text(t.Message + QString::number(i));
    f.int16(t.Encryption);
    f.int16(t.Sizable);
    if (v > 6) {
        f.int16(t.Option13);
        f.int16(t.Option14);
    }
    f.int16(t.ImageToolbar);
    for (int i = 0; i < 7; ++i)
        f.int16(t.SpareZero);
    f.text(t.SpareText);
    f.int16(t.Charting);
    f.text(t.DeleteCaption);
    f.int16(t.Option12);
    f.int16(t.TwoDecimals);
    f.int16(t.EmailField);
    f.int16(t.PaperSize);
    // Page width and height are stored only when PaperSize is 22; any other value writes neither.
    if (t.PaperSize == 22) {
        f.single(t.PageWidth);
        f.single(t.PageHeight);
    }
    f.text(t.ReplaceCaption);
    // Formats above 15 hold five tab names and older ones three. Numbering starts at 1, giving
    // "Page 1" onwards.
    for (int i = 0; i < (v > 15 ? 5 : 3); ++i)
        f.text(t.PageTab + QString::number(i + 1));
}

// Check and button counts are written as size minus one, so an empty vector writes -1, while
// combo, memo and script counts are plain sizes. Buttons appear only above format 20 and scripts
// from format 15.
void WriteLaterSections(FixtureFile &f, const LaterItems &items)
{
    f.count(int(items.Combos.size()));
    for (const ComboItems &c : items.Combos)
        WriteCombo(f, c);
    f.count(int(items.Memos.size()));
    for (const MemoItems &m : items.Memos)
        WriteMemo(f, m);
    WriteMenuSections(f, items.Menus);
    f.count(int(items.Checks.size()) - 1);
    for (const CheckItems &c : items.Checks)
        WriteCheck(f, c);
    if (f.Version > 20) {
        f.count(int(items.Buttons.size()) - 1);
        for (const ButtonItems &b : items.Buttons)
            WriteButton(f, b);
    }
    WriteTail(f, items.Tail);
    if (f.Version >= 15) {
        f.count(int(items.Scripts.size()));
        for (const ScriptItems &s : items.Scripts) {
            f.single(s.Width);
            f.single(s.Height);
            f.single(s.Left);
            f.single(s.Top);
            f.text(s.Text);
            f.int16(s.Page);
        }
    }
    f.Counts.push_back(f.size());
    // The width of the report count follows CountAsInt16. A report with an empty name writes its
    // name but no block.
    if (items.CountAsInt16)
        f.int16(int(items.Reports.size()));
    else
        f.byte(int(items.Reports.size()));
    for (const ReportItems &r : items.Reports) {
        f.text(r.Name);
        if (!r.Name.isEmpty())
            f.raw(r.Block);
    }
    f.int16(items.FieldToolBox);
    f.int16(items.WindowMax);
}

// Labels are stacked 300 twips apart starting at 150, so the third label's top is 750. Each
// caption reads "F1,slot", and the slot is narrowed to quint8. The layout is then serialised with
// the designer's stream writer.
QByteArray ReportBlock(const std::vector<int> &labelSlots)
{
    definition::ReportLayout layout;
    layout.WindowWidth = 9000;
    layout.WindowHeight = 4000;
    layout.PageWidth = 11625;
    layout.PageHeight = 15000;
    int n = 0;
    for (int slot : labelSlots) {
        definition::ReportLabel l;
        l.FontName = QStringLiteral("Arial");
        l.FontSize = 9;
        l.Top = 150 + 300 * n++;
        l.Left = 150;
        l.Width = 1500;
        l.Height = 225;
        l.Source = 1;
        l.Caption = QStringLiteral("F1,%1").arg(slot);
        l.Slot = quint8(slot);
        layout.Labels.push_back(l);
    }
    definition::StreamWriter w = definition::StreamWriter::Design();
    definition::WriteReportLayout(w, layout);
    return w.bytes();
}

} // namespace fixtures
