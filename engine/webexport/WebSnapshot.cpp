/*
 * Reads the main window's record page into the plain structures that the web pages and page
 * backgrounds are written from, converting each widget's place from twips to pixels. WebFormOf
 * takes the design once, together with the values shown now. ReadRecordValues then refreshes only
 * what changes per record in that same form. It finds each entry by walking the widget arrays in
 * the same order, and with the same skips, that WebFormOf used. BackgroundOf gathers what is drawn
 * behind the inputs: squares, lines, pictures, and the boxes' fills and frames.
 */
#include "engine/webexport/WebSnapshot.h"

#include "engine/recordpage/Form2.h"
#include "platform/TableAccess.h"
#include "platform/Units.h"
#include "recordstore/AppTables.h"
#include "recordstore/PageState.h"
#include "recordstore/RecordPage.h"
#include "recordstore/RecordStore.h"
#include "recordstore/StoreState.h"

namespace webexport {

using platform::At;

namespace {

// Example: a box 1440 twips wide, at 15 twips per pixel, comes out 96 pixels wide.
QRectF Pixels(const QWidget *w)
{
    const QRectF t = engine::TwipsRect(w);
    const double k = platform::TwipsPerPixel();
    return QRectF(t.left() / k, t.top() / k, t.width() / k, t.height() / k);
}

WebFont FontOf(const QFont &f, int charset)
{
    // A font sized in pixels has no point size (Qt answers -1), so it falls back to 8.25 points,
    // the WebFont default.
    return {f.family(), f.pointSizeF() > 0 ? f.pointSizeF() : 8.25, f.bold(), f.italic(), f.underline(),
            f.strikeOut(), charset};
}

int AlignmentOf(Qt::Alignment a)
{
    // Right is tested first, so an alignment holding both the right and the centre bits counts as
    // right.
    return a & Qt::AlignRight ? 1 : a & Qt::AlignHCenter ? 2 : 0;
}

WebLabel LabelOf(const engine::LabelControl &l, int page, int charset)
{
    return {page, Pixels(&l), l.Caption(), l.Alignment(), FontOf(l.font(), charset), l.ForeColor(), l.Tag};
}

// The flow page's labels and pictures as the window shows them.
void ReadFlowItems(WebForm &f, engine::Form2 &w)
{
    // Both lists are cleared first, so each read replaces the flow items of the record before
    // instead of adding to them. Indices whose widget is missing are skipped, so entry j of a list
    // need not be item j.
    const recordstore::PageState &P = w.pageState();
    f.flowPictures.clear();
    f.flowLabels.clear();
    for (int j = 1; j <= P.FlowPictureCount; ++j)
        if (const engine::ImageControl *p = w.VFieldsPics.at(j))
            f.flowPictures.push_back(
                {At(P.FlowPicturePage, j), Pixels(p), At(P.FlowItemRecordRef, j), At(P.FlowPictureNumber, j), p->Picture()});
    for (int j = 1; j <= P.FlowLabelCount; ++j)
        if (const engine::LabelControl *l = w.VFieldsLabs.at(j))
            f.flowLabels.push_back(LabelOf(*l, At(P.FlowLabelPage, j), w.state().UiCharset));
}

} // namespace

void ReadRecordValues(WebForm &f, engine::Form2 &w)
{
    const recordstore::AppTables &T = w.tables();
    const recordstore::PageState &P = w.pageState();
    recordstore::RecordStore *store = w.recordStore();
    // Without a record store there are no held page tables to read, so the whole form is taken
    // again from the widgets, expanders included.
    if (!store) {
        f = WebFormOf(w);
        return;
    }
    const recordstore::RecordPage &page = store->page();
    f.RecordCount = store->state().RecordCount;
    f.recordNumber = page.recordNumberText();
    // k counts only the widgets that are present, which are the ones WebFormOf pushed in this
    // order, so f.pictures[k] is widget i's entry. The size check stops the walk if the form holds
    // fewer entries than the window has widgets.
    size_t k = 0;
    for (int i = 0; i <= T.PictureCount && k < f.pictures.size(); ++i)
        if (w.Pixbox.at(i)) {
            WebPicture &picture = f.pictures[k++];
            QString file = At(P.PictureFile, i);
            // The same file as the record before shows the same image.
            if (file != picture.file || file.isEmpty() || picture.picture.isNull())
                picture.picture = page.pictureImage(i);
            // The file is stored after the comparison, so the next record is compared against this
            // one's file.
            picture.file = std::move(file);
        }
    k = 0;
    // Labels start at index 2, as they do in WebFormOf, and the same counting keeps the captions
    // in step with the entries.
    for (int i = 2; i <= T.LabelCount && k < f.labels.size(); ++i)
        if (w.Title.at(i))
            f.labels[k++].caption = page.labelCaption(i);
    // Boxes and check boxes carry the index they were read with, so their values are fetched by
    // that index rather than by position.
    for (WebInput &field : f.fields)
        field.text = page.fieldText(field.index);
    for (WebInput &combo : f.combos)
        combo.text = page.comboText(combo.index);
    for (WebInput &memo : f.memos)
        memo.text = page.memoText(memo.index);
    for (WebCheck &check : f.checks)
        check.value = page.checkValue(check.index);
    // Flow items are read from the widgets even when the other values come from the record page's
    // tables.
    ReadFlowItems(f, w);
}

WebForm WebFormOf(engine::Form2 &w)
{
    const engine::FormState &F = w.state();
    const recordstore::AppTables &T = w.tables();
    const recordstore::PageState &P = w.pageState();
    WebForm f;
    f.LastPage = F.LastPage;
    f.PageBackColor = F.PageBackColor;
    // Exactly five tab captions are read, one for each of pages 0 to 4, whatever LastPage is.
    for (size_t i = 0; i < 5; ++i)
        f.tabCaptions[i] = w.Pge[i]->Caption();
    f.title = w.windowTitle();
    f.UiCharset = F.UiCharset;
    // The page width is the page widget's own width, taken without a twips conversion.
    f.pageWidth = w.Picture1->width();
    f.EmailField = F.EmailField;
    // Without a record store, RecordCount stays 0 and PicturesFolder stays empty.
    if (const recordstore::RecordStore *store = w.recordStore()) {
        f.RecordCount = store->state().RecordCount;
        f.PicturesFolder = store->state().Paths.PicturesFolder;
    }
    const int charset = F.UiCharset;
    f.recordNumber = w.Text1->text();
    // A picture counts as printed only where its print-table entry is exactly 1.
    for (int i = 0; i <= T.PictureCount; ++i)
        if (const engine::ImageControl *p = w.Pixbox.at(i))
            f.pictures.push_back({At(T.PicturePage, i), Pixels(p), p->Stretch, At(P.PictureFile, i),
                                  At(F.Pictures.PrintTable, i) == 1, At(F.PictureLink, i), p->Picture()});
    for (int i = 2; i <= T.LabelCount; ++i)
        if (const engine::LabelControl *l = w.Title.at(i))
            f.labels.push_back(LabelOf(*l, At(T.LabelPage, i), charset));
    // Fields keep their own alignment and always get border 1. Combos and memos are given
    // alignment 0, and combos take their font and border from their own properties rather than
    // from a QFont.
    for (int i = 1; i <= T.FieldCount; ++i)
        if (const engine::TextBoxControl *b = w.Nameing.at(i))
            f.fields.push_back({i, At(T.FieldPage, i), Pixels(b), b->text(), b->Tag, b->toolTip(), b->MaxLength(),
                                b->ForeColor(), b->BackColor(), AlignmentOf(b->alignment()), FontOf(b->font(), charset), 1, {}});
    for (int i = 1; i <= T.ComboCount; ++i)
        if (const controls::ComboBorder *c = w.Cb.at(i)) {
            WebInput in{i, At(T.ComboPage, i), Pixels(c), c->Text(), engine::ObjectTag(c), c->ToolTipText(),
                        c->MaxLength(), c->ForeColor(), c->BackColor(), 0,
                        {c->FontName(), c->FontSize(), c->FontBold(), c->FontItalic(), c->FontUnderline(),
                         c->FontStrikethru(), c->FontCharSet()},
                        c->Border(), {}};
            // The combo's list entries are copied in list order.
            for (int j = 0; j < c->ListCount(); ++j)
                in.list << c->List(j);
            f.combos.push_back(std::move(in));
        }
    for (int i = 1; i <= T.MemoCount; ++i)
        if (const engine::MemoControl *m = w.Notes.at(i))
            f.memos.push_back({i, At(T.MemoPage, i), Pixels(m), m->toPlainText(), m->Tag, m->toolTip(), m->MaxLength,
                               m->ForeColor(), m->BackColor(), 0, FontOf(m->font(), charset), 1, {}});
    // Check boxes start at index 0, while fields, combos and memos start at 1.
    for (int i = 0; i <= T.CheckCount; ++i)
        if (const controls::OptionBox *c = w.CheckBox.at(i))
            f.checks.push_back({At(T.CheckPage, i), Pixels(c), c->Tag(), c->Appearance(), c->Value(), i, c->Tip()});
    ReadFlowItems(f, w);
    for (int j = 1; j <= F.ScriptBlockCount; ++j)
        f.scripts.push_back({At(F.ScriptBlockPage, j), At(F.ScriptBlocks, j)});
    // The expanders hold a raw pointer to the window, so the form's expand and expandLink may be
    // called only while the window exists.
    engine::Form2 *window = &w;
    f.expand = [window](const QString &text) { return window->ExpandForOpening(text); };
    f.expandLink = [window](const QString &text) { return window->ExpandForAddress(text); };
    return f;
}

BackgroundSource BackgroundOf(engine::Form2 &w)
{
    const engine::FormState &F = w.state();
    const recordstore::AppTables &T = w.tables();
    BackgroundSource b;
    b.pageSize = QSizeF(w.Picture1->width(), w.Picture1->height());
    b.PageBackColor = F.PageBackColor;
    // The scale mode counts only when the flow snap step is above 0, and the page widget is
    // grabbed as an image only when that mode is above 0.
    b.PageScaleMode = F.Flow.FlowSnapStep > 0 ? F.PageScaleMode : 0;
    if (b.PageScaleMode > 0)
        b.pageImage = w.Picture1->grab().toImage();
    // Line end points are divided by the same twips-per-pixel factor that Pixels uses.
    const double k = platform::TwipsPerPixel();
    for (int i = 0; i <= F.SquareCount; ++i)
        if (const engine::ShapeControl *s = w.BOXes.at(i))
            b.squares.push_back({At(F.SquarePage, i), At(F.Squares.PrintTable, i) == 1, Pixels(s), s->Shape,
                                 s->BorderWidth, s->BorderStyle, s->BorderColor, s->BackColor, s->FillStyle,
                                 s->FillColor});
    for (int i = 0; i <= F.LineCount; ++i)
        if (const engine::LineControl *l = w.LineXY.at(i))
            b.lines.push_back({At(F.LinePage, i), At(F.Lines.PrintTable, i) == 1,
                               QLineF(l->X1() / k, l->Y1() / k, l->X2() / k, l->Y2() / k), l->BorderColor()});
    for (int i = 0; i <= T.PictureCount; ++i)
        if (const engine::ImageControl *p = w.Pixbox.at(i))
            b.pictures.push_back(
                {At(T.PicturePage, i), At(F.Pictures.PrintTable, i) == 1, p->Stretch, Pixels(p), p->Picture()});
    // The frame helper marks a box as framed and records its frame widget's position, as pos()
    // gives it with no conversion, and its image. A null frame leaves the box unframed.
    const auto frame = [](BackgroundBox &box, controls::MyFrame *shape) {
        if (!shape)
            return;
        box.framed = true;
        box.frameAt = shape->pos();
        box.frameImage = shape->Image();
    };
    for (int i = 1; i <= T.FieldCount; ++i)
        if (const engine::TextBoxControl *f = w.Nameing.at(i)) {
            BackgroundBox box{At(T.FieldPage, i), Pixels(f), f->BackColor(), false, {}, {}};
            // A field is framed only when its frame-on table entry is -1. Combos and memos below
            // need a frame widget with a border style of 1 or more instead.
            if (At(F.Fields.FrameOnTable, i) == -1)
                frame(box, w.FieldShape.at(i));
            b.boxes.push_back(std::move(box));
        }
    for (int i = 1; i <= T.ComboCount; ++i)
        if (const controls::ComboBorder *c = w.Cb.at(i)) {
            BackgroundBox box{At(T.ComboPage, i), Pixels(c), c->BackColor(), false, {}, {}};
            controls::MyFrame *shape = w.ComboShape.at(i);
            if (shape && shape->BorderStyle() >= 1)
                frame(box, shape);
            b.boxes.push_back(std::move(box));
        }
    for (int i = 1; i <= T.MemoCount; ++i)
        if (const engine::MemoControl *m = w.Notes.at(i)) {
            BackgroundBox box{At(T.MemoPage, i), Pixels(m), m->BackColor(), false, {}, {}};
            controls::MyFrame *shape = w.noteShape.at(i);
            if (shape && shape->BorderStyle() >= 1)
                frame(box, shape);
            b.boxes.push_back(std::move(box));
        }
    return b;
}

} // namespace webexport
