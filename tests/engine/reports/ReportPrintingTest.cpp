// A composed report page printed onto the recording surface.

#include "engine/reports/ReportPrinting.h"
#include "platform/RuntimeError.h"

#include <gtest/gtest.h>

using platform::RecordingSurface;
using reports::ReportLabelEntry;
using reports::ReportPage;

namespace {

ReportLabelEntry Label(const QString &caption, double width, int alignment = 0, qint16 source = 1)
{
    // The label sits at 1000, 2000 with height 600 in Arial 10. Source -1 gives an empty tag, the
    // form an unbound label has; any other source gives "F".
    ReportLabelEntry l;
    l.Font = platform::PrintFont{QStringLiteral("Arial"), 10};
    l.Left = 1000;
    l.Top = 2000;
    l.Width = width;
    l.Height = 600;
    l.Alignment = alignment;
    l.LabelSource = source;
    l.Tag = source == -1 ? QString() : QStringLiteral("F");
    l.Caption = caption;
    return l;
}

ReportPage PageOf(std::vector<ReportLabelEntry> labels)
{
    ReportPage page;
    // Element 0 fills the unused index, since page labels are numbered from 1.
    page.Labels.resize(1);
    for (ReportLabelEntry &l : labels)
        page.Labels.push_back(std::move(l));
    return page;
}

class ReportPrinting : public ::testing::Test {
protected:
    ReportPrinting()
    {
        context.ScreenMeasure = [](const platform::PrintFont &, const QString &) { return QSizeF(100, 225); };
    }
    QList<RecordingSurface::Call> all(const char *what) const
    {
        QList<RecordingSurface::Call> found;
        for (const RecordingSurface::Call &c : printer.calls)
            if (c.what == QLatin1String(what))
                found.append(c);
        return found;
    }
    double width(const QString &text)
    {
        // Sets the same Arial 10 font that Label gives, so the widths measured here match those
        // used when printing.
        printer.Font = platform::PrintFont{QStringLiteral("Arial"), 10};
        return printer.TextWidth(text);
    }

    RecordingSurface printer;
    reports::PrintState state;
    reports::ReportPrintContext context;
};

} // namespace

TEST_F(ReportPrinting, LinesKeepThePenOfTheLastSquare)
{
    ReportPage page = PageOf({});
    definition::ReportShape thick;
    thick.BorderWidth = 3;
    thick.BorderStyle = 1;
    thick.Width = thick.Height = 500;
    definition::ReportShape thin = thick;
    thin.BorderWidth = 1;
    // The thin shape comes first and the thick one last. The line has no pen of its own, so it
    // takes the thick pen left by the last box, which is wider than the first. Its colour 0xFF
    // passes through unchanged.
    page.Shapes = {thin, thick};
    page.Lines = {definition::ReportLine{0xFF, 0, 0, 1000, 0}};
    reports::Printreport(page, printer, state, context);
    const auto boxes = all("box");
    const auto lines = all("line");
    ASSERT_FALSE(boxes.isEmpty());
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].penWidth, boxes.last().penWidth);
    EXPECT_GT(lines[0].penWidth, boxes.first().penWidth);
    EXPECT_EQ(lines[0].color, 0xFFu);
}

TEST_F(ReportPrinting, ABorderedPictureGetsItsBlackFrameAndAnEmptyOneIsPassedOver)
{
    ReportPage page = PageOf({});
    reports::ReportPictureEntry framed;
    framed.Left = 1500;
    framed.Top = 3000;
    framed.Width = 600;
    framed.Height = 300;
    framed.Picture = QImage(4, 4, QImage::Format_RGB32);
    framed.Picture.fill(Qt::red);
    framed.BorderStyle = 1;
    reports::ReportPictureEntry bare = framed;
    bare.BorderStyle = 0;
    bare.Left = 5000;
    reports::ReportPictureEntry empty = framed;
    empty.Picture = QImage();
    // The framed picture gets a black filled box from 15 twips above and left of it to 30 past its
    // right and bottom, (1485, 2985) to (2130, 3330). The null picture draws nothing. The
    // unbordered one draws without a frame.
    page.Pictures = {framed, empty, bare};
    reports::Printreport(page, printer, state, context);
    const auto boxes = all("box");
    const auto pictures = all("picture");
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].filled);
    EXPECT_EQ(boxes[0].color, 0u);
    EXPECT_EQ(boxes[0].box, QRectF(QPointF(1485, 2985), QPointF(1500 + 600 + 30, 3000 + 300 + 30)));
    ASSERT_EQ(pictures.size(), 2);
    EXPECT_EQ(pictures[0].box, QRectF(1500, 3000, 600, 300));
    EXPECT_EQ(pictures[1].box.left(), 5000);
}

TEST_F(ReportPrinting, BoundLabelsAreCutAtTheirWidthAndFreeTextPrintsWhole)
{
    const QString value = QStringLiteral("A rather long customer name");
    const double full = width(value);
    const double limit = full / 2;
    // Each label is half the value's width. The first is bound and left-aligned, the second is
    // free (source -1), and the third is bound and right-aligned.
    ReportPage page = PageOf({Label(value, limit), Label(value, limit, 0, -1), Label(value, limit, 1)});
    reports::Printreport(page, printer, state, context);
    const auto texts = all("text");
    ASSERT_EQ(texts.size(), 3);
    // The bound label ends with the character that reaches its width.
    const QString cut = texts[0].text;
    EXPECT_LT(cut.size(), value.size());
    EXPECT_TRUE(value.startsWith(cut));
    EXPECT_GE(width(cut), limit);
    EXPECT_LT(width(cut.chopped(1)), limit);
    EXPECT_EQ(texts[1].text, value);
    // Right-aligned and cut: placed by the whole value's width.
    EXPECT_EQ(texts[2].text, cut);
    // The right-aligned label is placed by the whole value's width, so its left edge falls at 1000
    // + limit − full. That lies half the value's width left of the label's own left edge, even
    // though only the cut text is printed.
    EXPECT_NEAR(texts[2].box.left(), 1000 + limit - full, 1);
}

TEST_F(ReportPrinting, ALabelWithLineBreaksPrintsEachLineAlignedByItself)
{
    // A right-aligned label at 1000 with width 3000 puts each line's right edge at 4000, measured
    // line by line. The second line is printed below the first.
    ReportPage page = PageOf({Label(QStringLiteral("Name\r\nStreet"), 3000, 1)});
    reports::Printreport(page, printer, state, context);
    const auto texts = all("text");
    ASSERT_EQ(texts.size(), 2);
    EXPECT_EQ(texts[0].text, "Name");
    EXPECT_EQ(texts[1].text, "Street");
    EXPECT_NEAR(texts[0].box.right(), 4000, 1);
    EXPECT_NEAR(texts[1].box.right(), 4000, 1);
    EXPECT_GT(texts[1].box.top(), texts[0].box.top());
}

TEST_F(ReportPrinting, ACheckLabelPrintsItsBoxAndNoText)
{
    ReportLabelEntry check = Label(QString(), 300);
    check.Tag = QStringLiteral("x");
    check.HasCheck = true;
    ReportPage page = PageOf({check});
    QImage box(12, 12, QImage::Format_ARGB32);
    box.fill(Qt::black);
    // CheckPicture is asked for label 1, and its image is drawn at the label's top-left corner,
    // 1000, 2000.
    context.CheckPicture = [&](int label) { return label == 1 ? box : QImage(); };
    reports::Printreport(page, printer, state, context);
    EXPECT_TRUE(all("text").isEmpty() || all("text").first().text.isEmpty());
    const auto pictures = all("picture");
    ASSERT_EQ(pictures.size(), 1);
    EXPECT_EQ(pictures[0].box.topLeft(), QPointF(1000, 2000));
}

TEST_F(ReportPrinting, OnlyAPageOfItsOwnEndsWithANewPage)
{
    ReportPage page = PageOf({Label(QStringLiteral("x"), 1000)});
    // With the flag set, two prints stay on sheet 1. With it cleared, two more prints bring the
    // count to 2, and EndDoc adds no further sheet.
    state.SinglePagePrint = 1;
    reports::Printreport(page, printer, state, context);
    reports::Printreport(page, printer, state, context);
    EXPECT_EQ(printer.pages, 1);
    state.SinglePagePrint = 0;
    reports::Printreport(page, printer, state, context);
    reports::Printreport(page, printer, state, context);
    EXPECT_EQ(printer.pages, 2) << "the second of them began the second sheet";
    EXPECT_TRUE(printer.EndDoc());
    EXPECT_EQ(printer.pages, 2) << "no blank sheet after the last new page";
}

TEST_F(ReportPrinting, APrinterFailurePassesToTheCaller)
{
    ReportPage page = PageOf({Label(QStringLiteral("x"), 1000)});
    // With failAt set, the surface's failure reaches the caller as a RuntimeError thrown out of
    // Printreport.
    printer.failAt = 1;
    EXPECT_THROW(reports::Printreport(page, printer, state, context), platform::RuntimeError);
}
