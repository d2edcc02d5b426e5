#pragma once

#include "platform/WinColor.h"

#include <QFont>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

namespace platform {

// The font of a print surface. The character set has no meaning for the
// drawing: it is kept as data.
struct PrintFont {
    QString name = QStringLiteral("Arial");
    double size = 10; // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int charset = 0;
    bool operator==(const PrintFont &) const = default;
};

// A surface that printing draws on, page by page: positions and sizes in
// twips from the top-left corner of the printable area, pictures also in
// the device's own pixels. It keeps the drawing state of the system's
// printer object (current point, font, colour, pen and fill) and its
// settings (printer, paper, orientation, colour, quality, duplex, zoom).
//
// The first thing drawn begins the document. A new page is started only
// when something is drawn after it, so a document that ends right after a
// new page has no blank last sheet. A surface that cannot print throws
// RuntimeError (482) from the drawing call that met the failure.
class PrintSurface {
public:
    virtual ~PrintSurface() = default;

    // Pen styles (DrawStyle) and fill styles (FillStyle).
    enum PenStyle : int { Solid = 0, Dash, Dot, DashDot, DashDotDot, Invisible, InsideSolid };
    enum FillPattern : int {
        FillSolid = 0, FillTransparent, FillHorizontal, FillVertical, FillUpward, FillDownward, FillCross,
        FillDiagonalCross
    };

    // The sheet and the device.
    virtual double ScaleWidth() const = 0;  // printable width, twips
    virtual double ScaleHeight() const = 0; // printable height, twips
    virtual double SheetHeight() const = 0; // the whole sheet, twips
    virtual double TwipsPerPixelX() const = 0; // twips per device pixel
    virtual double TwipsPerPixelY() const = 0;

    // Drawing state, read and written by the routines that draw.
    double CurrentX = 0;
    double CurrentY = 0;
    PrintFont Font;
    ColorNumber ForeColor = 0;
    int DrawWidth = 1; // device pixels
    int DrawStyle = Solid;
    int DrawMode = 13;  // copy pen; the only mode drawn
    int FillStyle = FillTransparent;
    ColorNumber FillColor = 0;
    bool FontTransparent = true;

    // Text at the current point in Font and ForeColor. With a line end the
    // current point goes to the start of the next line (x 0, y one line
    // lower); without, it moves behind the text.
    void Print(const QString &text, bool lineEnd = true);
    double TextWidth(const QString &text) const { return measure(Font, text).width(); }
    // The height of one line of the text in Font.
    double TextHeight(const QString &text) const { return measure(Font, text).height(); }

    void Line(double x1, double y1, double x2, double y2, ColorNumber color);
    // A box between two corners: filled with color, or outlined in color
    // with the current fill.
    void Box(double x1, double y1, double x2, double y2, ColorNumber color, bool filled);
    // An ellipse by centre, radius and aspect (vertical / horizontal): below
    // 1 the radius is the horizontal one, above it the vertical one;
    // outlined in color with the current pen and fill.
    void Circle(double cx, double cy, double radius, ColorNumber color, double aspect = 1);
    // A rounded rectangle in device pixels with a corner ellipse of the
    // given size, outlined in ForeColor with the current pen and fill.
    void RoundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight);
    // A picture into a box in twips; a negative width or height: its natural
    // size (one screen pixel of the picture each).
    void PaintPicture(const QImage &picture, double x, double y, double width = -1, double height = -1);
    // A picture stretched into a box in device pixels.
    void PaintDevicePicture(const QImage &picture, const QRect &pixels);
    void NewPage();
    // Ends the document and sends it; false when it could not be sent. A
    // document with nothing drawn sends nothing.
    bool EndDoc();
    // Abandons the document: nothing of it is sent.
    void KillDoc();
    bool DocumentOpen() const { return m_open; }

    // Settings. Paper sizes are the system's codes 1 to 41 (0 a size of
    // its own); orientation 1 portrait, 2 landscape; colour 1 grey, 2
    // colour; quality -1 to -4 draft to high or dots per inch; duplex 1
    // none, 2 long side, 3 short side; zoom in percent.
    virtual QStringList PrinterNames() const = 0;
    virtual QString DeviceName() const = 0;
    // False when no printer has that name; the printer stays.
    virtual bool SelectPrinter(const QString &name) = 0;
    // False when the printer refuses the size; the size stays.
    virtual bool SetPaperSize(int code) = 0;
    virtual int PaperSize() const = 0;
    virtual void SetCustomPaper(double widthTwips, double heightTwips) = 0;
    virtual void SetOrientation(int orientation) = 0;
    virtual int Orientation() const = 0;
    virtual void SetColorMode(int mode) = 0;
    virtual int ColorMode() const = 0;
    virtual void SetPrintQuality(int quality) = 0;
    virtual int PrintQuality() const = 0;
    // False when the printer cannot print on both sides.
    virtual bool SetDuplex(int duplex) = 0;
    virtual int Duplex() const = 0;
    virtual void SetZoom(int percent) = 0;
    virtual int Zoom() const = 0;

protected:
    // What a device does. Drawing calls come after beginDocument and the
    // page they belong to has been started.
    virtual QSizeF measure(const PrintFont &font, const QString &text) const = 0;
    virtual void beginDocument() = 0;
    virtual void startPage() = 0;
    virtual bool endDocument() = 0;
    virtual void abortDocument() = 0;
    virtual void drawText(double x, double y, const QString &text) = 0;
    virtual void drawLine(double x1, double y1, double x2, double y2, ColorNumber color) = 0;
    virtual void drawBox(const QRectF &box, ColorNumber color, bool filled) = 0;
    virtual void drawEllipse(double cx, double cy, double rx, double ry, ColorNumber color) = 0;
    virtual void drawRoundRect(const QRect &pixels, int cornerWidth, int cornerHeight) = 0;
    virtual void drawPicture(const QImage &picture, const QRectF &twips) = 0;

    // Begins the document or the pending page before something is drawn.
    void prepare();

private:
    bool m_open = false;
    bool m_pagePending = false;
};

// A surface that records what is drawn instead of printing it, for tests:
// every call with its page, place and the drawing state in force. Text is
// measured as a printer of the given resolution would measure it. It can
// be told to fail at the n-th drawing call, as a printer that breaks down.
class RecordingSurface : public PrintSurface {
public:
    explicit RecordingSurface(int dpi = 600, double sheetWidth = 12240, double sheetHeight = 15840,
                              double margin = 360);

    struct Call {
        QString what; // "text", "line", "box", "ellipse", "roundrect", "picture"
        int page = 0; // from 1
        QRectF box;   // text: its box; line: from top-left to bottom-right as given; ellipse: bounds
        QString text;
        ColorNumber color = 0;
        bool filled = false;
        int penWidth = 0;
        int penStyle = 0;
        int fillStyle = 0;
        ColorNumber fillColor = 0;
        PrintFont font;
        QImage picture;
    };
    QList<Call> calls;
    int pages = 0;      // pages begun in the document
    int documents = 0;  // documents ended
    int aborted = 0;    // documents abandoned
    int failAt = 0;     // 1: the first drawing call fails; 0 never
    QStringList printers{QStringLiteral("Printer A")};
    QList<int> acceptedPaper; // empty: every code
    bool duplexCapable = true;

    QList<Call> on(int page) const;
    QStringList texts() const;

    double ScaleWidth() const override;
    double ScaleHeight() const override;
    double SheetHeight() const override { return m_sheet.height(); }
    double TwipsPerPixelX() const override { return 1440.0 / m_dpi; }
    double TwipsPerPixelY() const override { return 1440.0 / m_dpi; }

    QStringList PrinterNames() const override { return printers; }
    QString DeviceName() const override { return m_device; }
    bool SelectPrinter(const QString &name) override;
    bool SetPaperSize(int code) override;
    int PaperSize() const override { return m_paper; }
    void SetCustomPaper(double widthTwips, double heightTwips) override;
    void SetOrientation(int orientation) override { m_orientation = orientation; }
    int Orientation() const override { return m_orientation; }
    void SetColorMode(int mode) override { m_color = mode; }
    int ColorMode() const override { return m_color; }
    void SetPrintQuality(int quality) override { m_quality = quality; }
    int PrintQuality() const override { return m_quality; }
    bool SetDuplex(int duplex) override;
    int Duplex() const override { return m_duplex; }
    void SetZoom(int percent) override { m_zoom = percent; }
    int Zoom() const override { return m_zoom; }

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
    void record(Call call);

    int m_dpi;
    QSizeF m_sheet;
    double m_margin;
    QString m_device;
    int m_paper = 1, m_orientation = 1, m_color = 2, m_quality = -3, m_duplex = 1, m_zoom = 100;
    int m_drawn = 0;
};

// A print font as Qt draws it (sizes below 1 point are drawn at 1).
QFont ToQFont(const PrintFont &font);

} // namespace platform
