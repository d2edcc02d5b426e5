#include "platform/Printer.h"

#include "platform/Units.h"

#include <QDateTime>
#include <QDir>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>

namespace platform {

namespace {
QString g_pdfOutput;
}

void Printer::SetPdfOutputForTesting(const QString &path)
{
    g_pdfOutput = path;
}

QString Printer::FallbackPdfPath(const QString &documentName)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QDir().mkpath(folder);
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    return QDir(folder).filePath(documentName + ' ' + stamp + QStringLiteral(".pdf"));
}

Printer::Printer() : m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    if (!g_pdfOutput.isEmpty()) {
        m_printer->setOutputFormat(QPrinter::PdfFormat);
        m_printer->setOutputFileName(g_pdfOutput);
    } else if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        m_printer->setOutputFormat(QPrinter::PdfFormat);
        m_printer->setOutputFileName(FallbackPdfPath(QStringLiteral("Printout")));
    }
}

Printer::~Printer()
{
    if (m_painter && m_painter->isActive())
        m_painter->end();
}

QString Printer::outputFileName() const
{
    return m_printer->outputFileName();
}

QPainter &Printer::painter()
{
    if (!m_painter) {
        m_painter = std::make_unique<QPainter>();
        m_painter->begin(m_printer.get());
        // Draw in twips.
        const double perTwip = m_printer->resolution() / 1440.0;
        m_painter->scale(perTwip, perTwip);
    }
    return *m_painter;
}

double Printer::ScaleWidth()
{
    return m_printer->pageLayout().paintRectPixels(m_printer->resolution()).width() * 1440.0 / m_printer->resolution();
}

double Printer::ScaleHeight()
{
    return m_printer->pageLayout().paintRectPixels(m_printer->resolution()).height() * 1440.0 /
           m_printer->resolution();
}

void Printer::PaintPicture(const QImage &picture, double x, double y, double width, double height)
{
    if (width < 0)
        width = PixelsToTwips(picture.width());
    if (height < 0)
        height = PixelsToTwips(picture.height());
    painter().drawImage(QRectF(x, y, width, height), picture);
}

void Printer::NewPage()
{
    painter();
    m_printer->newPage();
}

bool Printer::EndDoc()
{
    painter();
    return m_painter->end();
}

} // namespace platform
