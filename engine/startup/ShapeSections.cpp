// Squares, lines, pictures and labels. Every object is brought to the front
// after its items, so objects read later lie above those read earlier.

#include "engine/startup/Sections.h"

#include "engine/startup/EmbeddedFiles.h"
#include "platform/Rounding.h"
#include "platform/WinInput.h"

namespace engine::sections {

namespace {

// Page value used for objects on no page: pictures at or above it get no control, and label entry
// 0 is marked with it.
constexpr int NotPlaced = 5;

} // namespace

void ReadSquares(BuildContext &c)
{
    const auto &squares = c.def.Squares;
    // Squares are zero-based: the stored count is the highest index, -1 for none. An empty list
    // returns before any table is sized.
    const int n = int(squares.size()) - 1;
    c.F.SquareCount = n;
    if (n < 0)
        return;
    SizeTable(c.F.SquarePage, n);
    c.F.Squares.sizeTo(n);
    for (int i = 0; i <= n; ++i) {
        const definition::Square &sq = squares[size_t(i)];
        c.F.SquarePage[size_t(i)] = sq.Page;
        c.F.Squares.PrintTable[size_t(i)] = sq.Print;
        // Square 0 already exists on the form; the others are loaded.
        ShapeControl *box = i == 0 ? c.form.BOXes[0] : c.form.BOXes.Load(i);
        RaiseLastPage(c.F, sq.Page);
        box->BackColor = platform::ColorNumber(sq.BackColor);
        box->BorderColor = platform::ColorNumber(sq.BorderColor);
        box->FillColor = platform::ColorNumber(sq.FillColor);
        box->Shape = sq.Shape;
        // A border width of 0 is drawn as 1.
        box->BorderWidth = sq.BorderWidth == 0 ? 1 : sq.BorderWidth;
        box->FillStyle = sq.FillStyle;
        box->BorderStyle = sq.BorderStyle;
        SetTwipsRect(box, QRectF(sq.Left, sq.Top, sq.Width, sq.Height));
        box->update();
        BringToTop({box});
    }
}

void ReadLines(BuildContext &c)
{
    const auto &lines = c.def.Lines;
    const int n = int(lines.size()) - 1;
    c.F.LineCount = n;
    if (n < 0)
        return;
    SizeTable(c.F.LinePage, n);
    c.F.Lines.sizeTo(n);
    for (int i = 0; i <= n; ++i) {
        const definition::Line &l = lines[size_t(i)];
        c.F.LinePage[size_t(i)] = l.Page;
        LineControl *line = i == 0 ? c.form.LineXY[0] : c.form.LineXY.Load(i);
        // Unlike the other objects, a line's page does not raise LastPage, and it is placed by its
        // end points rather than a rectangle.
        line->setPoints(l.X1, l.Y1, l.X2, l.Y2);
        line->setBorderColor(platform::ColorNumber(l.Color));
        c.F.Lines.PrintTable[size_t(i)] = l.Print;
        BringToTop({line});
    }
}

void ReadPictures(BuildContext &c)
{
    const auto &pictures = c.def.Pictures;
    const int n = int(pictures.size()) - 1;
    c.T.PictureCount = n;
    if (n < 0)
        return;
    SizeTable(c.F.PictureLink, n);
    SizeTable(c.T.PicturePage, n);
    SizeTable(c.T.PictureStretched, n);
    SizeTable(c.P.PictureFile, n);
    SizeTable(c.F.PictureFieldName, n);
    SizeTable(c.F.PictureImageFile, n);
    c.F.Pictures.sizeTo(n);
    for (int i = 0; i <= n; ++i) {
        const definition::Picture &pic = pictures[size_t(i)];
        c.F.PictureFieldName[size_t(i)] = pic.PictureFieldName;
        c.T.PicturePage[size_t(i)] = pic.Page;
        // A picture on page NotPlaced or above keeps its field name and page, but no control is
        // loaded for it, and its other table entries stay as sized.
        if (pic.Page >= NotPlaced)
            continue;
        ImageControl *image = i == 0 ? c.form.Pixbox[0] : c.form.Pixbox.Load(i);
        RaiseLastPage(c.F, pic.Page);
        c.F.Pictures.PrintTable[size_t(i)] = pic.Print;
        c.F.PictureImageFile[size_t(i)] = pic.ImageFile;
        if (!pic.ImageFile.isEmpty())
            image->setPicture(PlaceEmbeddedPicture(c.T.AppFolder, pic.ImageFile, pic.ImageBytes).Picture);
        PutHelpText(c, c.F.Pictures.HelpTextTable, i, image, pic.HelpText);
        image->Appearance = pic.Appearance;
        image->Stretch = pic.Stretch;
        // PicturesInFolder is set once any picture is stretched and is never cleared here.
        if (pic.Stretch) {
            c.T.PictureStretched[size_t(i)] = 1;
            c.T.PicturesInFolder = 1;
        }
        SetTwipsRect(image, QRectF(pic.Left, pic.Top, pic.Width, pic.Height));
        image->BorderStyle = pic.BorderStyle;
        c.F.PictureLink[size_t(i)] = pic.Link;
        // A picture without a link is disabled and gets the default pointer. A linked one keeps
        // its enabled state and gets the arrow-question pointer.
        if (pic.Link.isEmpty()) {
            platform::ApplyPointer(image, platform::vbDefault);
            image->setEnabled(false);
        } else {
            platform::ApplyPointer(image, platform::vbArrowQuestion);
        }
        c.form.ConnectPicture(i);
        BringToTop({image});
    }
}

void ReadLabels(BuildContext &c)
{
    const auto &labels = c.def.Labels;
    const int n = int(labels.size());
    c.F.LabelCount = n;
    // The label tables are sized to at least 5 so that the form's Title controls 1 to 5 have
    // entries. T.LabelCount gets this figure, while F.LabelCount keeps the real count.
    const int highest = qMax(n, 5);
    c.T.LabelCount = highest;
    SizeTable(c.T.LabelPage, highest);
    c.F.Labels.sizeTo(highest);
    c.T.LabelPage[0] = NotPlaced;
    for (int i = 1; i <= n; ++i) {
        const definition::Label &l = labels[size_t(i - 1)];
        // Titles 1 to 5 exist on the form; only labels above 5 are loaded.
        LabelControl *label = i > 5 ? c.form.Title.Load(i) : c.form.Title[i];
        c.T.LabelPage[size_t(i)] = l.Page;
        c.F.Labels.PrintTable[size_t(i)] = l.Print;
        RaiseLastPage(c.F, l.Page);
        SetFont(c, label, l.FontName, l.FontSize, l.FontBold, l.FontItalic, l.FontUnderline);
        label->setForeColor(platform::ColorNumber(l.ForeColor));
        // The half-even rounding gives, for example, 12.5 -> 12 and 13.5 -> 14.
        if (i == 1)
            // The help bar lies in the status strip, placed in its pixels.
            label->move(int(platform::RoundHalfEven(l.Left)), int(platform::RoundHalfEven(l.Top)));
        else
            SetTwipsPos(label, l.Left, l.Top);
        label->setCaption(l.Caption);
        label->setAlignment(l.Alignment);
        label->Tag = l.Tag;
        if (!l.Tag.isEmpty())
            platform::ApplyPointer(label, platform::vbArrow);
        PutHelpText(c, c.F.Labels.HelpTextTable, i, label, l.HelpText);
        c.form.ConnectLabel(i);
        BringToTop({label});
    }
    // When label 1's page is NotPlaced, both Frame2 and Title[1] are hidden.
    if (c.T.LabelPage[1] == NotPlaced) {
        c.form.Frame2->hide();
        c.form.Title[1]->hide();
    }
}

} // namespace engine::sections
