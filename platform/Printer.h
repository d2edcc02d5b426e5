#pragma once

#include "platform/PrintSurface.h"

#include <QPageSize>
#include <QString>

#include <memory>

class QPainter;
class QPrinter;

namespace platform {

// The name the printer list gives the PDF printer, the only printer where
// none is installed.
QString PdfPrinterName();

// The page size of a system paper-size code 1 to 41; Custom for any other.
QPageSize::PageSizeId PaperSizeId(int code);

// The system printer as a print surface. Printing goes to the chosen
// printer; where none is installed, or when a test asks, documents go to a
// PDF file instead, so a printout can be read back. Each document begins
// with the first thing drawn after the last one ended.
class Printer : public PrintSurface {
public:
    Printer();
    ~Printer() override;
    Printer(const Printer &) = delete;
    Printer &operator=(const Printer &) = delete;

    // Sends every later document to a PDF file at path (empty: back to the
    // system printer). Tests use it.
    static void SetPdfOutputForTesting(const QString &path);
    // Where a document goes when there is no printer: the user's documents
    // folder, one file per document.
    static QString FallbackPdfPath(const QString &documentName);

    double ScaleWidth() const override;
    double ScaleHeight() const override;
    double SheetHeight() const override;
    double TwipsPerPixelX() const override;
    double TwipsPerPixelY() const override;

    QStringList PrinterNames() const override;
    QString DeviceName() const override;
    bool SelectPrinter(const QString &name) override;
    bool SetPaperSize(int code) override;
    int PaperSize() const override { return m_paper; }
    void SetCustomPaper(double widthTwips, double heightTwips) override;
    void SetOrientation(int orientation) override;
    int Orientation() const override;
    void SetColorMode(int mode) override;
    int ColorMode() const override;
    void SetPrintQuality(int quality) override;
    int PrintQuality() const override { return m_quality; }
    bool SetDuplex(int duplex) override;
    int Duplex() const override;
    void SetZoom(int percent) override { m_zoom = percent > 0 ? percent : 100; }
    int Zoom() const override { return m_zoom; }

    // The file the last document went to when it was printed to PDF.
    QString outputFileName() const;

protected:
    QSizeF measure(const PrintFont &font, const QString &text) const override;
    void beginDocument() override;
    void startPage() override;
    bool endDocument() override;
    void abortDocument() override;
    void drawText(double x, double y, const QString &text) override;
    void drawLine(double x1, double y1, double x2, double y2, ColorNumber color) override;
    void drawBox(const QRectF &box, ColorNumber color, bool filled) override;
    void drawEllipse(double cx, double cy, double rx, double ry, ColorNumber color) override;
    void drawRoundRect(const QRect &pixels, int cornerWidth, int cornerHeight) override;
    void drawPicture(const QImage &picture, const QRectF &twips) override;

private:
    bool toPdf() const;
    void usePen(ColorNumber color);
    void useFill();
    double resolution() const;

    // The device is made when first needed: making it asks the system for
    // its printers, which a program that prints nothing need not wait for.
    QPrinter *device() const;

    mutable std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<QPainter> m_painter;
    int m_paper = 1;
    int m_quality = -4;
    int m_zoom = 100;
};

} // namespace platform
