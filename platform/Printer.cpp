/*
 * Drives a Qt QPrinter as a print surface. device() creates the QPrinter on first use. It writes
 * PDF when a test has set an output path or the system has no printers, and the name "PDF" then
 * stands for that output. beginDocument opens a QPainter scaled from twips to device pixels times
 * the zoom, every draw method paints through it, and endDocument or abortDocument release it, so
 * m_painter exists only while a document is open. Settings go straight to the QPrinter, mapping
 * the system's codes for paper, orientation, colour, quality and duplex to Qt values.
 */
#include "platform/Printer.h"

#include "platform/MsgBox.h"
#include "platform/RuntimeError.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>

#include <array>

namespace platform {

namespace {

// When not empty, every document is written to this PDF file. Selecting a named printer then
// changes nothing.
QString g_pdfOutput;

// The system's paper-size codes 1 to 41, in order.
constexpr std::array<QPageSize::PageSizeId, 41> PaperTable = {
    QPageSize::Letter,           QPageSize::LetterSmall,    QPageSize::Tabloid,        QPageSize::Ledger,
    QPageSize::Legal,            QPageSize::Statement,      QPageSize::Executive,      QPageSize::A3,
    QPageSize::A4,               QPageSize::A4Small,        QPageSize::A5,             QPageSize::B4,
    QPageSize::JisB5,            QPageSize::Folio,          QPageSize::Quarto,         QPageSize::Imperial10x14,
    QPageSize::Tabloid,          QPageSize::Note,           QPageSize::Envelope9,      QPageSize::Comm10E,
    QPageSize::Envelope11,       QPageSize::Envelope12,     QPageSize::Envelope14,     QPageSize::AnsiC,
    QPageSize::AnsiD,            QPageSize::AnsiE,          QPageSize::DLE,            QPageSize::C5E,
    QPageSize::EnvelopeC3,       QPageSize::EnvelopeC4,     QPageSize::EnvelopeC6,     QPageSize::EnvelopeC65,
    QPageSize::EnvelopeB4,       QPageSize::EnvelopeB5,     QPageSize::EnvelopeB6,     QPageSize::EnvelopeItalian,
    QPageSize::EnvelopeMonarch,  QPageSize::EnvelopePersonal, QPageSize::FanFoldUS,    QPageSize::FanFoldGerman,
    QPageSize::FanFoldGermanLegal,
};

// Solid, InsideSolid and any unknown value draw a solid line.
Qt::PenStyle QtPenStyle(int style)
{
    switch (style) {
    case PrintSurface::Dash: return Qt::DashLine;
    case PrintSurface::Dot: return Qt::DotLine;
    case PrintSurface::DashDot: return Qt::DashDotLine;
    case PrintSurface::DashDotDot: return Qt::DashDotDotLine;
    case PrintSurface::Invisible: return Qt::NoPen;
    default: return Qt::SolidLine;
    }
}

// FillTransparent and any unknown value draw no fill.
Qt::BrushStyle QtBrushStyle(int fill)
{
    switch (fill) {
    case PrintSurface::FillSolid: return Qt::SolidPattern;
    case PrintSurface::FillHorizontal: return Qt::HorPattern;
    case PrintSurface::FillVertical: return Qt::VerPattern;
    case PrintSurface::FillUpward: return Qt::BDiagPattern;
    case PrintSurface::FillDownward: return Qt::FDiagPattern;
    case PrintSurface::FillCross: return Qt::CrossPattern;
    case PrintSurface::FillDiagonalCross: return Qt::DiagCrossPattern;
    default: return Qt::NoBrush;
    }
}

// -1 to -4 map to 150 to 1200 dpi, and a positive value is taken as dpi itself. 0 and other
// negatives give 0, which SetPrintQuality refuses.
int QualityDpi(int quality)
{
    switch (quality) {
    case -1: return 150;
    case -2: return 300;
    case -3: return 600;
    case -4: return 1200;
    default: return quality > 0 ? quality : 0;
    }
}

} // namespace

QString PdfPrinterName()
{
    return QStringLiteral("PDF");
}

QPageSize::PageSizeId PaperSizeId(int code)
{
    // Custom marks a code outside 1 to 41, and SetPaperSize refuses it. Code 9 reads index 8, A4.
    if (code < 1 || code > int(PaperTable.size()))
        return QPageSize::Custom;
    return PaperTable[size_t(code - 1)];
}

void Printer::SetPdfOutputForTesting(const QString &path)
{
    g_pdfOutput = path;
}

QString Printer::FallbackPdfPath(const QString &documentName)
{
    // The documents folder is created if missing. The file name is the document name, a space and
    // the local time from year down to second.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QDir().mkpath(folder);
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    return QDir(folder).filePath(documentName + ' ' + stamp + QStringLiteral(".pdf"));
}

Printer::Printer() = default;

QPrinter *Printer::device() const
{
    // device() is const but creates the printer on first use, so settings made before printing go
    // to the same QPrinter. setFullPage(false) makes the paint rectangle the printable area inside
    // the margins.
    if (!m_printer) {
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        if (!g_pdfOutput.isEmpty() || QPrinterInfo::availablePrinterNames().isEmpty())
            m_printer->setOutputFormat(QPrinter::PdfFormat);
        m_printer->setFullPage(false);
        m_printer->setResolution(QualityDpi(m_quality));
    }
    return m_printer.get();
}

Printer::~Printer()
{
    // A painter still active is ended, so a document left without EndDoc or KillDoc is closed.
    if (m_painter && m_painter->isActive())
        m_painter->end();
}

QString Printer::outputFileName() const
{
    return device()->outputFileName();
}

bool Printer::toPdf() const
{
    return device()->outputFormat() == QPrinter::PdfFormat;
}

double Printer::resolution() const
{
    return device()->resolution();
}

double Printer::ScaleWidth() const
{
    // The paint rectangle in pixels becomes twips: 4800 pixels at 600 dpi is 4800 * 1440 / 600 =
    // 11520 twips.
    return device()->pageLayout().paintRectPixels(int(resolution())).width() * 1440.0 / resolution();
}

double Printer::ScaleHeight() const
{
    return device()->pageLayout().paintRectPixels(int(resolution())).height() * 1440.0 / resolution();
}

double Printer::SheetHeight() const
{
    return device()->pageLayout().fullRectPixels(int(resolution())).height() * 1440.0 / resolution();
}

double Printer::TwipsPerPixelX() const
{
    return 1440.0 / resolution();
}

double Printer::TwipsPerPixelY() const
{
    return 1440.0 / resolution();
}

QStringList Printer::PrinterNames() const
{
    // With no system printers the list is only the PDF name, matching device(), which then writes
    // PDF.
    QStringList names = QPrinterInfo::availablePrinterNames();
    if (names.isEmpty())
        names.append(PdfPrinterName());
    return names;
}

QString Printer::DeviceName() const
{
    if (toPdf() && QPrinterInfo::availablePrinterNames().isEmpty())
        return PdfPrinterName();
    return toPdf() ? PdfPrinterName() : device()->printerName();
}

bool Printer::SelectPrinter(const QString &name)
{
    if (!PrinterNames().contains(name))
        return false;
    if (name == PdfPrinterName()) {
        device()->setOutputFormat(QPrinter::PdfFormat);
        return true;
    }
    if (!g_pdfOutput.isEmpty())
        return true; // a test's PDF keeps every document
    device()->setOutputFormat(QPrinter::NativeFormat);
    device()->setPrinterName(name);
    // Success is read back from the device rather than assumed from setPrinterName.
    return device()->printerName() == name;
}

bool Printer::SetPaperSize(int code)
{
    const QPageSize::PageSizeId id = PaperSizeId(code);
    if (id == QPageSize::Custom)
        return false;
    // A real printer must list the size among its supported sizes, while PDF takes any mapped
    // size. m_paper changes only after the QPrinter accepts the size.
    if (!toPdf()) {
        bool accepted = false;
        for (const QPageSize &size : QPrinterInfo(*device()).supportedPageSizes())
            accepted = accepted || size.id() == id;
        if (!accepted)
            return false;
    }
    if (!device()->setPageSize(QPageSize(id)))
        return false;
    m_paper = code;
    return true;
}

void Printer::SetCustomPaper(double widthTwips, double heightTwips)
{
    if (widthTwips <= 0 || heightTwips <= 0)
        return;
    // Twips become inches at 1440 per inch. m_paper becomes 0 only when the device takes the size.
    if (device()->setPageSize(QPageSize(QSizeF(widthTwips / 1440.0, heightTwips / 1440.0), QPageSize::Inch)))
        m_paper = 0;
}

void Printer::SetOrientation(int orientation)
{
    // Values other than 1 and 2 are ignored.
    if (orientation == 1 || orientation == 2)
        device()->setPageOrientation(orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
}

int Printer::Orientation() const
{
    return device()->pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
}

void Printer::SetColorMode(int mode)
{
    if (mode == 1 || mode == 2)
        device()->setColorMode(mode == 1 ? QPrinter::GrayScale : QPrinter::Color);
}

int Printer::ColorMode() const
{
    return device()->colorMode() == QPrinter::GrayScale ? 1 : 2;
}

// The resolution is the device's: it changes between documents only.
void Printer::SetPrintQuality(int quality)
{
    const int dpi = QualityDpi(quality);
    // A dpi outside 72 to 4800 leaves the quality unchanged, which also refuses the 0 of an
    // unknown code. While a document is open the device resolution stays, because measure, twips
    // per pixel and the painter's scale all rest on it.
    if (dpi < 72 || dpi > 4800)
        return;
    m_quality = quality;
    if (!DocumentOpen())
        device()->setResolution(dpi);
}

bool Printer::SetDuplex(int duplex)
{
    // Values other than 1 to 3 are refused without touching the device. Otherwise the result is
    // whether the device kept the mode.
    QPrinter::DuplexMode mode = QPrinter::DuplexNone;
    if (duplex == 2)
        mode = QPrinter::DuplexLongSide;
    else if (duplex == 3)
        mode = QPrinter::DuplexShortSide;
    else if (duplex != 1)
        return false;
    device()->setDuplex(mode);
    return device()->duplex() == mode;
}

int Printer::Duplex() const
{
    switch (device()->duplex()) {
    case QPrinter::DuplexLongSide:
    // Automatic duplex reads back as long side (2).
    case QPrinter::DuplexAuto: return 2;
    case QPrinter::DuplexShortSide: return 3;
    default: return 1;
    }
}

QSizeF Printer::measure(const PrintFont &font, const QString &text) const
{
    // The metrics are taken on the QPrinter, so text sizes are the printer's, then turned from
    // pixels into twips.
    const QFontMetricsF metrics(ToQFont(font), device());
    const double twips = 1440.0 / resolution();
    return QSizeF(metrics.horizontalAdvance(text) * twips, metrics.height() * twips);
}

void Printer::beginDocument()
{
    // The output file must be set before QPainter::begin.
    if (!g_pdfOutput.isEmpty()) {
        device()->setOutputFormat(QPrinter::PdfFormat);
        device()->setOutputFileName(g_pdfOutput);
    } else if (toPdf()) {
        device()->setOutputFileName(FallbackPdfPath(QStringLiteral("Printout")));
    }
    auto painter = std::make_unique<QPainter>();
    if (!painter->begin(device()))
        throw RuntimeError(ErrPrinterError, QStringLiteral("the printer could not begin the document"));
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    // m_painter is set only after begin succeeds, so a failed begin leaves no painter.
    m_painter = std::move(painter);
    // The scale lets callers draw in twips: at 600 dpi and zoom 100, one twip is 600 / 1440, about
    // 0.417 pixels; zoom 50 halves it.
    const double perTwip = resolution() / 1440.0 * m_zoom / 100.0;
    m_painter->setWorldTransform(QTransform::fromScale(perTwip, perTwip));
}

void Printer::startPage()
{
    if (!device()->newPage())
        throw RuntimeError(ErrPrinterError, QStringLiteral("the printer could not begin a page"));
}

bool Printer::endDocument()
{
    const bool ended = m_painter->end();
    m_painter.reset();
    // The painter is released whatever the result. A device left in its error state counts as not
    // printed.
    const bool printed = ended && device()->printerState() != QPrinter::Error;
    // A printout that became a file is no use until the user knows where.
    if (printed && toPdf() && g_pdfOutput.isEmpty())
        MsgBox(QStringLiteral("The printout was saved as %1").arg(QDir::toNativeSeparators(outputFileName())),
               vbInformation);
    return printed;
}

void Printer::abortDocument()
{
    // Aborting before the painter ends drops the pages instead of sending them, and a partly
    // written PDF is deleted. This runs only while a document is open, so m_painter is set.
    device()->abort();
    if (m_painter->isActive())
        m_painter->end();
    m_painter.reset();
    if (toPdf() && !device()->outputFileName().isEmpty())
        QFile::remove(device()->outputFileName());
}

void Printer::usePen(ColorNumber color)
{
    QPen pen(ColorFromNumber(color));
    pen.setStyle(QtPenStyle(DrawStyle));
    // The width is in device pixels but the painter works in twips, so it is converted; 0 is drawn
    // as 1 pixel. At 600 dpi, DrawWidth 3 is 7.2 twips.
    pen.setWidthF(std::max(DrawWidth, 1) * TwipsPerPixelX());
    pen.setJoinStyle(Qt::MiterJoin);
    m_painter->setPen(pen);
}

void Printer::useFill()
{
    m_painter->setBrush(QBrush(ColorFromNumber(FillColor), QtBrushStyle(FillStyle)));
}

// Text is placed in device pixels, so that its point size is the printer's.
void Printer::drawText(double x, double y, const QString &text)
{
    // The twip scale is replaced by the zoom alone, so x and y are turned into pixels. y is the
    // text's top, and adding the ascent gives the baseline QPainter::drawText expects. restore
    // brings back the twip transform.
    const QFont font = ToQFont(Font);
    const QFontMetricsF metrics(font, device());
    m_painter->save();
    const double zoom = m_zoom / 100.0;
    m_painter->setWorldTransform(QTransform::fromScale(zoom, zoom));
    m_painter->setFont(font);
    m_painter->setPen(ColorFromNumber(ForeColor));
    m_painter->drawText(QPointF(x / TwipsPerPixelX(), y / TwipsPerPixelY() + metrics.ascent()), text);
    m_painter->restore();
}

void Printer::drawLine(double x1, double y1, double x2, double y2, ColorNumber color)
{
    usePen(color);
    m_painter->drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

void Printer::drawBox(const QRectF &box, ColorNumber color, bool filled)
{
    // A filled box uses color with no outline and ignores FillStyle. An outlined box uses a pen in
    // color and the current fill.
    if (filled) {
        m_painter->fillRect(box, ColorFromNumber(color));
        return;
    }
    usePen(color);
    useFill();
    m_painter->drawRect(box);
}

void Printer::drawEllipse(double cx, double cy, double rx, double ry, ColorNumber color)
{
    usePen(color);
    useFill();
    m_painter->drawEllipse(QPointF(cx, cy), rx, ry);
}

void Printer::drawRoundRect(const QRect &pixels, int cornerWidth, int cornerHeight)
{
    const double tx = TwipsPerPixelX(), ty = TwipsPerPixelY();
    // Pixels become twips because the painter works in twips.
    const QRectF box(pixels.left() * tx, pixels.top() * ty, (pixels.right() - pixels.left()) * tx,
                     (pixels.bottom() - pixels.top()) * ty);
    usePen(ForeColor);
    useFill();
    // The corner size is the ellipse's width and height, halved into radii: cornerWidth 40 at 600
    // dpi gives 40 * 2.4 / 2 = 48 twips.
    m_painter->drawRoundedRect(box, cornerWidth * tx / 2, cornerHeight * ty / 2);
}

void Printer::drawPicture(const QImage &picture, const QRectF &twips)
{
    // The image is scaled to fill the box.
    m_painter->drawImage(twips, picture);
}

} // namespace platform
