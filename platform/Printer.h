#pragma once

#include <QImage>
#include <QString>

#include <memory>

class QPainter;
class QPrinter;

namespace platform {

// The system printer with the surface the windows draw on: positions and
// sizes in twips from the printable area's top-left corner. Printing goes
// to the default printer; where none is installed, or when a test asks,
// pages go to a PDF file instead, so a printout can be read back.
class Printer {
public:
    Printer();
    ~Printer();
    Printer(const Printer &) = delete;
    Printer &operator=(const Printer &) = delete;

    // Sends every later document to a PDF file at path (empty: back to the
    // system printer). Tests use it; so does a machine without printers.
    static void SetPdfOutputForTesting(const QString &path);
    // Where a document goes when there is no printer: the user's documents
    // folder, one file per document.
    static QString FallbackPdfPath(const QString &documentName);

    // The printable area, twips.
    double ScaleWidth();
    double ScaleHeight();

    void PaintPicture(const QImage &picture, double x, double y, double width = -1, double height = -1);
    void NewPage();
    // Ends the document and sends it. Returns false when it could not be
    // printed (the printer refused it).
    bool EndDoc();

    QString outputFileName() const;

private:
    QPainter &painter();

    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<QPainter> m_painter;
};

} // namespace platform
