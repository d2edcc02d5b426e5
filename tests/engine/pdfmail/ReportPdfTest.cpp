/*
 * Drives the report PDF writer with a scripted page source and a recording box, then checks the
 * recorded call strings. The tests cover which pages are composed, the order items are drawn in
 * and how the document ends. Source hands out one preset page per offset and logs every offset it
 * is asked for, so each test can compare that walk with the expected one. SaveReportPdf takes the
 * box, the source, a path, a title and an optional per-offset callback. SaveReportPagePdf writes
 * one given page, DrawReportPage draws one page's items, and ReportPdfPath builds the saved file's
 * name.
 */
#include "engine/pdfmail/PdfBox.h"
#include "engine/pdfmail/ReportPdf.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class Source : public ReportPdfSource {
public:
    int perPage = 3;
    int last = 10;
    int closedAt = -1; // the offset whose composition the window's closing cuts short
    // Every offset asked for, in order, including one that returned nothing, so the tests can see
    // where a walk stopped.
    std::vector<int> composed;
    ReportPdfPage page;
    int RecordsPerPage() const override { return perPage; }
    int LastIndex() const override { return last; }
    // Returning nullopt at closedAt is how the tests close the window mid-save; SaveReportPdf is
    // then expected to return false and never call EndDocument.
    std::optional<ReportPdfPage> Compose(int offset) override
    {
        composed.push_back(offset);
        if (offset == closedAt)
            return std::nullopt;
        return page;
    }
};

} // namespace

TEST(ReportPdf, TypedNamesTakeThePdfExtension)
{
    // Whatever follows the last dot is dropped and the extension is added in capitals: "a.b.c"
    // gives "a.b.PDF", "x." gives "x.PDF", and even "Old.pdf" is rewritten as "Old.PDF".
    const struct {
        const char *typed, *file;
    } cases[] = {{"Sales", "Sales.PDF"}, {"Sales.txt", "Sales.PDF"}, {"a.b.c", "a.b.PDF"}, {"x.", "x.PDF"},
                 {"Old.pdf", "Old.PDF"}};
    for (const auto &c : cases)
        EXPECT_EQ(ReportPdfPath("/work/", c.typed), QString("/work/") + c.file) << c.typed;
}

TEST(ReportPdf, EveryPageOfTheScopeIsComposedAndDrawn)
{
    Source source;
    source.page.width = 595.4;
    source.page.height = 842;
    PdfBoxRecorder box;
    std::vector<int> told;
    // The callback returns true to let the save go on; with 3 records per page it is expected to
    // be called only at offset 0.
    ASSERT_TRUE(SaveReportPdf(box, source, "/x/r.PDF", "Shop", [&](int offset) {
        told.push_back(offset);
        return true;
    }));
    // With perPage 3 and last 10 the walk asks for 0, 3, 6 and 9, since 12 would pass the last
    // index.
    EXPECT_EQ(source.composed, (std::vector<int>{0, 3, 6, 9}));
    EXPECT_EQ(told, (std::vector<int>{0})) << "only offsets that are multiples of 10";
    // Four composed pages give three NewPage calls, so the first page is drawn without one, as the
    // single-page save below also shows.
    EXPECT_EQ(box.named("NewPage").size(), 3);
    // A width of 595.4 reaches the box as 595.
    EXPECT_TRUE(box.calls.contains("PageWidth(595)"));
    EXPECT_EQ(box.calls.last(), "EndDocument()");

    Source none;
    // A last index of -1 means no records: nothing is composed and no page is begun, yet the save
    // still succeeds.
    none.last = -1;
    PdfBoxRecorder empty;
    EXPECT_TRUE(SaveReportPdf(empty, none, "/x/r.PDF", "Shop"));
    EXPECT_TRUE(none.composed.empty());
    EXPECT_TRUE(empty.named("NewPage").empty());

    Source slotless;
    // With zero records per page the walk must still move on; for last index 2 it stops after
    // three compositions.
    slotless.perPage = 0;
    slotless.last = 2;
    PdfBoxRecorder once;
    SaveReportPdf(once, slotless, "/x/r.PDF", "Shop");
    EXPECT_EQ(slotless.composed.size(), 3u) << "a report without record slots still ends";
}

TEST(ReportPdf, AStoppedSaveKeepsItsPagesAndAnAbandonedOneWritesNothing)
{
    Source source;
    source.perPage = 1;
    source.last = 25;
    PdfBoxRecorder stopped;
    // The callback refuses from offset 10 on, yet that page is still composed and kept as the last
    // one, so eleven pages give ten NewPage calls and the document still ends.
    ASSERT_TRUE(SaveReportPdf(stopped, source, "/x/r.PDF", "Shop", [](int offset) { return offset < 10; }));
    EXPECT_EQ(source.composed.size(), 11u) << "the page at offset 10 is the last";
    EXPECT_EQ(stopped.named("NewPage").size(), 10);
    EXPECT_EQ(stopped.calls.last(), "EndDocument()");

    // A close at the very first page or at a later one both make the save fail without
    // EndDocument, and the walk stops at that offset.
    for (const int closedAt : {0, 6}) {
        Source closing;
        closing.closedAt = closedAt;
        PdfBoxRecorder box;
        EXPECT_FALSE(SaveReportPdf(box, closing, "/x/r.PDF", "Shop")) << closedAt;
        EXPECT_TRUE(box.named("EndDocument").isEmpty()) << "the document is never finished";
        EXPECT_EQ(closing.composed.back(), closedAt);
    }

    ReportPdfPage shown;
    shown.width = 300;
    shown.height = 200;
    shown.labels = {{true, {10, 10, 50, 10}, "Shown", 0}};
    PdfBoxRecorder one;
    EXPECT_TRUE(SaveReportPagePdf(one, shown, "/t/SalesReport.PDF", "Shop"));
    // Output option, file, title and page size are all set before BeginDocument, and a single page
    // gets no NewPage.
    EXPECT_EQ(one.calls.mid(0, 6), QStringList({"OutputOption(1)", "FileName(/t/SalesReport.PDF)", "DocTitle(Shop)",
                                                "PageWidth(300)", "PageHeight(200)", "BeginDocument()"}));
    EXPECT_TRUE(one.named("NewPage").isEmpty());
    EXPECT_EQ(one.named("DrawTextBox"), QStringList({"DrawTextBox(10,10,110,20,0,2,Shown)"}));
    // With endResult false the recording box reports a failed finish, and the single-page save
    // returns false.
    one.endResult = false;
    EXPECT_FALSE(SaveReportPagePdf(one, shown, "/t/SalesReport.PDF", "Shop")) << "a failed write is told";
}

TEST(ReportPdf, APageDrawsShapesLinesPicturesThenLabels)
{
    ReportPdfPage page;
    // For the rectangle 100,20,200,15 the box spans 100..300 by 20..35, widened by 50 towards
    // where the text runs: alignment 0 gives 100..350, 1 gives 50..300, 2 gives 50..350. The empty
    // caption is still drawn, the hidden one is not, and sizes 8.25, 9.75 and 10 become 8, 10 and
    // 10.
    page.labels = {{true, {100, 20, 200, 15}, "left", 0, 0, "Arial", 8.25},
                   {true, {100, 20, 200, 15}, "right", 1, 0, "Arial", 9.75},
                   {true, {100, 20, 200, 15}, "", 2, 0, "Arial", 10},
                   {false, {100, 20, 200, 15}, "hidden", 0, 0, "Arial", 10}};
    page.pictures = {{true, {10, 10.5, 20, 20}, QImage(4, 4, QImage::Format_RGB32)}};
    page.lines = {{true, QLineF(0, 0, 50, 50), 255}};
    page.shapes = {{true, {5, 5, 10, 10}, 1, 2}, {false, {5, 5, 10, 10}, 1, 2}};
    PdfBoxRecorder box;
    DrawReportPage(box, page);
    QStringList order;
    // Keeps only the four drawing calls, so the check is their order (shapes, lines, pictures,
    // labels) and not the set-up calls between them; the hidden shape adds nothing.
    for (const QString &c : box.calls)
        for (const char *kind : {"DrawRectangle", "LineTo", "DrawPicture", "DrawTextBox"})
            if (c.startsWith(kind))
                order << kind;
    EXPECT_EQ(order, QStringList({"DrawRectangle", "LineTo", "DrawPicture", "DrawTextBox", "DrawTextBox", "DrawTextBox"}));
    EXPECT_EQ(box.named("DrawTextBox"), QStringList({"DrawTextBox(100,20,350,35,0,2,left)",
                                                     "DrawTextBox(50,20,300,35,1,2,right)",
                                                     "DrawTextBox(50,20,350,35,2,2,)"}));
    EXPECT_EQ(box.named("FontSize"), QStringList({"FontSize(8)", "FontSize(10)", "FontSize(10)"}));
    EXPECT_TRUE(box.calls.contains("DrawPicture(10,10,30,30,4x4)")) << "10.5 goes as 10";
}
