#pragma once

#include "platform/WinColor.h"

#include <QImage>
#include <QLineF>
#include <QRectF>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace engine {

class PdfBox;

// One composed report page as its window shows it, in points from the
// page's top-left corner.
struct ReportPdfPage {
    double width = 0;
    double height = 0;
    struct Shape {
        bool visible = true;
        QRectF box;
        platform::ColorNumber borderColor = 0;
        platform::ColorNumber fillColor = 0xFFFFFF;
    };
    struct Line {
        bool visible = true;
        QLineF line;
        platform::ColorNumber colour = 0;
    };
    struct Picture {
        bool visible = true;
        QRectF box;
        QImage picture;
    };
    struct Label {
        bool visible = true;
        QRectF box;
        QString caption;
        int alignment = 0; // 0 left, 1 right, 2 centred
        platform::ColorNumber foreColor = 0;
        QString fontName = QStringLiteral("Arial");
        double fontSize = 8.25;
        bool bold = false, italic = false, underline = false, strikeOut = false;
        int charset = 0;
    };
    std::vector<Shape> shapes;
    std::vector<Line> lines;
    std::vector<Picture> pictures;
    std::vector<Label> labels;
};

// The report window as its PDF save reaches it.
class ReportPdfSource {
public:
    virtual ~ReportPdfSource() = default;
    virtual int RecordsPerPage() const = 0;
    virtual int LastIndex() const = 0; // the scope's last position from 0, -1 for none
    // Composes and shows the page whose first record is at offset; nothing
    // when the save is to be abandoned (the window was closed meanwhile).
    virtual std::optional<ReportPdfPage> Compose(int offset) = 0;
};

// The file a typed name saves to: its extension (from the last dot) made
// "PDF", or ".PDF" added; in folder (ending with "/").
QString ReportPdfPath(const QString &folder, const QString &typedName);

// Draws a page onto the box's current page: shapes, lines, pictures, then
// labels, each kind in order, hidden ones passed over.
void DrawReportPage(PdfBox &box, const ReportPdfPage &page);

// Writes every page of the report's scope into path: a page per
// RecordsPerPage records from offset 0 to LastIndex. step is told each
// offset that is a multiple of 10 and answers false to stop; the pages
// drawn so far are kept. False when the file could not be written or the
// source abandoned the save (then nothing is written).
bool SaveReportPdf(PdfBox &box, ReportPdfSource &source, const QString &path, const QString &title,
                   const std::function<bool(int offset)> &step = {});

// Writes one page, as it stands, as a one-page document; false when the
// file could not be written.
bool SaveReportPagePdf(PdfBox &box, const ReportPdfPage &page, const QString &path, const QString &title);

} // namespace engine
