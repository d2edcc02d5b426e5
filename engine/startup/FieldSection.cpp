// Field Boxes, with their frames and the calendar buttons of date fields.

#include "engine/startup/Sections.h"

#include "platform/FieldTypes.h"
#include "platform/Rounding.h"
#include "platform/WinInput.h"

namespace engine::sections {

namespace {

using platform::IsDateType;

// Records the field count and sizes every per-field table to n. ReadFieldBoxes then writes each of
// them at slots 1 to n, so all of them must be sized before that loop.
void SizeFieldTables(BuildContext &c, int n)
{
    c.T.FieldCount = n;
    SizeTable(c.T.FieldPage, n);
    SizeTable(c.T.FieldLock, n);
    SizeTable(c.T.FieldType, n);
    SizeTable(c.T.FieldScript, n);
    SizeTable(c.T.FieldTabOrder, n);
    SizeTable(c.P.FieldDateValue, n);
    SizeTable(c.T.FieldDayOffset, n);
    SizeTable(c.F.FieldTextCase, n);
    SizeTable(c.T.NoDefaultDate, n);
    SizeTable(c.T.FieldNA, n);
    c.F.Fields.sizeTo(n);
}

// The frame stands three pixels outside the box on every side.
double PlaceFrame(controls::MyFrame *frame, const definition::FieldBox &f, const QRectF &box)
{
    const double px = PixelTwips();
    frame->setBorderStyle(f.FrameStyle);
    frame->setBorderColor(platform::ColorNumber(f.FrameColor));
    SetTwipsRect(frame, QRectF(box.left() - 3 * px, box.top() - 3 * px, box.width() + 6 * px, box.height() + 6 * px));
    frame->setFillcolor(platform::ColorNumber(f.BackColor));
    frame->show();
    // Returns the three-pixel offset in twips, rounded half to even. With 15 twips a pixel this is
    // 45. The calendar button uses it as its margin.
    return platform::RoundHalfEven(3 * px);
}

// The calendar button takes the right-hand end of the box's design width.
void PlaceCalendarButton(BuildContext &c, int i, TextBoxControl *box, double margin)
{
    controls::DownButton *button = c.form.DownB.Load(i);
    const double w = TwipsRect(button).width();
    QRectF r = TwipsRect(box);
    // The box gives up the button's width, so box and button together keep the box's design width.
    r.setWidth(r.width() - w);
    SetTwipsRect(box, r);
    // The button starts right of the narrowed box, moved right and up by the margin (0 without a
    // frame). It is the margin plus two pixels taller than the box.
    SetTwipsRect(button, QRectF(r.left() + r.width() + margin, r.top() - margin, w,
                                r.height() + margin + 2 * PixelTwips()));
    button->show();
    BringToTop({button});
}

// Boxes mostly share their colours: the palette for a run of boxes alike
// is made once.
class SharedColors {
public:
    const QPalette &For(const QPalette &base, platform::ColorNumber fore, platform::ColorNumber back)
    {
        // The cached palette is made again when none has been made yet or any input differs. The
        // base palettes' resolve masks are compared as well as the palettes themselves.
        if (!m_made || fore != m_fore || back != m_back || base.resolveMask() != m_base.resolveMask() ||
            base != m_base) {
            m_palette = TextBoxControl::ColoredPalette(base, fore, back);
            m_base = base;
            m_fore = fore;
            m_back = back;
            m_made = true;
        }
        // The reference is to the cached member, so a later call with other colours changes what
        // it refers to. ReadFieldBoxes copies it into look.palette at once.
        return m_palette;
    }

private:
    bool m_made = false;
    QPalette m_base;
    platform::ColorNumber m_fore = 0;
    platform::ColorNumber m_back = 0;
    QPalette m_palette;
};

} // namespace

void ReadFieldBoxes(BuildContext &c)
{
    const auto &fields = c.def.FieldBoxes;
    const int n = int(fields.size());
    SizeFieldTables(c, n);
    SharedColors colors;
    // Boxes are numbered from 1: definition entry i-1 fills box i and slot i of every table.
    for (int i = 1; i <= n; ++i) {
        const definition::FieldBox &f = fields[size_t(i - 1)];
        const size_t k = size_t(i);
        // Flag tables store -1 for true and 0 for false. NoSearch is forced to 1 for N/A fields.
        c.F.Fields.ChartTable[k] = f.Chart ? -1 : 0;
        c.T.FieldNA[k] = f.FieldNA ? -1 : 0;
        c.T.NoDefaultDate[k] = f.NoDefaultDate;
        c.T.FieldLock[k] = f.Lock;
        c.T.FieldPage[k] = f.Page;
        c.F.Fields.PrintTable[k] = f.Print;
        c.F.Fields.NoSearchTable[k] = f.FieldNA ? 1 : f.NoSearch;

        // A frame is made before its box, so that it stands under it.
        controls::MyFrame *frame = f.FrameOn ? c.form.FieldShape.Load(i) : nullptr;
        // The box is made in its own font and colours, not the template's
        // first.
        const TextBoxControl &templ = *c.form.Nameing.templ();
        // The look starts from the template's font, then takes the field's family, size and style.
        // Its palette is the template's palette with the field's colours.
        TextBoxControl::Look look{templ.font(), {}, platform::ColorNumber(f.ForeColor),
                                  platform::ColorNumber(f.BackColor)};
        SetFontName(c, f.FontName, [&look](const QString &family) { look.font.setFamily(family); });
        SetFontStyle(look.font, f.FontSize, f.FontBold, f.FontItalic);
        look.palette = colors.For(templ.palette(), look.foreColor, look.backColor);
        TextBoxControl *box =
            c.form.Nameing.Load(i, [&look](const TextBoxControl &t) { return TextBoxControl::CloneWithLook(t, look); });
        RaiseLastPage(c.F, f.Page);
        platform::ApplyPointer(box, platform::vbArrow);
        box->setTextAlignment(f.Alignment);
        box->setMaxLength(f.MaxLength);
        // The table keeps the colour the loaded box reports, not the definition's value.
        c.F.Fields.BackColorTable[k] = box->BackColor();
        box->Tag = f.Tag;
        c.T.FieldTabOrder[k] = f.TabOrder;
        PutHelpText(c, c.F.Fields.HelpTextTable, i, box, f.HelpText);
        c.T.FieldDayOffset[k] = f.FieldDayOffset;
        c.F.FieldTextCase[k] = f.FieldTextCase;
        c.T.FieldType[k] = f.FieldType;
        c.T.FieldScript[k] = f.FieldScript;
        // The design rectangle is kept for the frame, so the frame is placed around the box's
        // design place rather than its later geometry.
        const QRectF rect(f.Left, f.Top, f.Width, f.Height);
        SetTwipsRect(box, rect);
        box->setBorder(f.BorderStyle, f.Appearance);
        c.F.Fields.FrameOnTable[k] = f.FrameOn ? -1 : 0;
        double margin = 0;
        // Without a frame the margin stays 0. With one, the frame is brought up first so the box
        // stays over it.
        if (frame) {
            margin = PlaceFrame(frame, f, rect);
            BringToTop({frame, box});
        } else {
            BringToTop({box});
        }
        // Only date-type fields get a calendar button, and only when CalendarOn is exactly 1.
        if (IsDateType(f.FieldType) && c.F.CalendarOn == 1)
            PlaceCalendarButton(c, i, box, margin);
        c.form.ConnectField(i);
    }
}

} // namespace engine::sections
