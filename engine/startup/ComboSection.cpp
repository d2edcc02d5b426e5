// Combo Boxes and their frames.

#include "engine/startup/Sections.h"

namespace engine::sections {

namespace {

void SizeComboTables(BuildContext &c, int n)
{
    c.T.ComboCount = n;
    SizeTable(c.T.ComboPage, n);
    SizeTable(c.T.ComboLock, n);
    SizeTable(c.T.ComboTabOrder, n);
    SizeTable(c.T.ComboType, n);
    c.F.Combos.sizeTo(n);
}

// The frame stands three pixels outside a combo for border styles above 5
// and one pixel outside for the others; the pixel is the horizontal one,
// also for the vertical measures.
void PlaceFrame(controls::MyFrame *frame, const QRectF &combo)
{
    const double px = PixelTwips();
    const double m = frame->BorderStyle() > 5 ? 3 * px : px;
    SetTwipsRect(frame, combo.adjusted(-m, -m, m, m));
}

} // namespace

void ReadComboBoxes(BuildContext &c)
{
    const auto &combos = c.def.ComboBoxes;
    const int n = int(combos.size());
    SizeComboTables(c, n);
    for (int i = 1; i <= n; ++i) {
        const definition::ComboBox &d = combos[size_t(i - 1)];
        const size_t k = size_t(i);
        controls::MyFrame *frame = c.form.ComboShape.Load(i);
        controls::ComboBorder *combo = c.form.Cb.Load(i);
        c.F.Combos.ChartTable[k] = d.Chart ? -1 : 0;
        combo->setTextCase(d.TextCase);
        combo->setMaxLength(d.MaxLength);
        c.T.ComboPage[k] = d.Page;
        RaiseLastPage(c.F, d.Page);
        c.T.ComboLock[k] = d.Lock;
        c.F.Combos.PrintTable[k] = d.Print;
        c.F.Combos.NoSearchTable[k] = d.NoSearch;
        c.T.ComboType[k] = d.ComboType;
        // The font is written at once: the name (unless refused), bold,
        // italic and size. The combo's height follows the whole font.
        controls::ComboBorder::BoxFont font;
        SetFontName(c, d.FontName, [&font](const QString &family) { font.name = family; });
        font.bold = d.FontBold;
        font.italic = d.FontItalic;
        font.points = d.FontSize;
        combo->setBoxFont(font);
        combo->setForeColor(platform::ColorNumber(d.ForeColor));
        combo->setBackColor(platform::ColorNumber(d.BackColor));
        c.F.Combos.BackColorTable[k] = combo->BackColor();
        combo->setFontCharSet(qint16(c.F.UiCharset));
        SetObjectTag(combo, d.Tag);
        c.T.ComboTabOrder[k] = d.TabOrder;
        if (c.F.HelpBarOn)
            c.F.Combos.HelpTextTable[k] = d.HelpText;
        else
            combo->setTipText(d.HelpText);
        combo->Clear();
        for (const QString &item : d.Items)
            combo->AddItem(item);
        // The combo keeps the height it gave itself.
        SetTwipsRect(combo, QRectF(d.Left, d.Top, d.Width, TwipsRect(combo).height()));
        frame->setBorderStyle(d.FrameStyle);
        frame->setBorderColor(platform::ColorNumber(d.FrameColor));
        PlaceFrame(frame, TwipsRect(combo));
        frame->setFillcolor(combo->BackColor());
        BringToTop({frame, combo});
        c.form.ConnectCombo(i);
    }
}

} // namespace engine::sections
