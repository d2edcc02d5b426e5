#pragma once

#include "engine/webexport/PageBackground.h"
#include "engine/webexport/WebPages.h"

#include <QImage>
#include <QRect>
#include <QString>

#include <array>
#include <utility>
#include <vector>
#include <functional>

namespace engine {
class Form2;
class PdfBox;
} // namespace engine

namespace webexport {

// Which records go into which files.
struct RecordPdfRun {
    QString path;            // the file, or with perRecord the start of every file's name
    bool perRecord = false;  // one file per record: path + the position in ten digits + ".pdf"
    int first = 1;           // positions of the scope
    int last = 0;
    // The record at a position; empty for the shown record alone.
    std::function<int(int position)> recordAt;
    std::array<int, 5> pages{1, 1, 1, 1, 1}; // 1: the page is written
    // Progress before each position; false when the user asked to stop.
    std::function<bool(int position)> step;
};

// Writes records of the record page as PDF pages of the page's size: the
// page's fixed image with the record's pictures over it, the labels and
// values as text, links where a label, picture or value holds an address,
// memo boxes as text fields and check boxes as check-box and option
// fields.
class RecordPdf {
public:
    RecordPdf(engine::Form2 &window, engine::PdfBox &box) : m_window(window), m_box(box) {}

    // Loads each record of the run and writes it. False when a file could
    // not be written (files of earlier records stay whole).
    bool PrintPDF(const RecordPdfRun &run);

    // Writes page p of the form onto the box's current page: its image,
    // picture links, labels, flow-page labels and values. position names
    // the memo fields.
    void WritePage(const WebForm &form, const QImage &pageImage, int page, int position);

    // The creator text: the caption and the maker's address.
    static QString Creator(const QString &caption);

private:
    void BeginDocument(const QString &path, const WebForm &form);
    void Labels(const WebForm &form, const std::vector<WebLabel> &labels, int page, bool flow);
    void Values(const WebForm &form, int page, int position);

    // The last page composed for each page: its fixed image, the pictures
    // drawn over it and where, and the outcome.
    struct Composed {
        QImage base;
        std::vector<std::pair<QImage, QRect>> pictures;
        QImage image;
    };

    engine::Form2 &m_window;
    engine::PdfBox &m_box;
    std::array<Composed, 5> m_composed;
    int m_checkCounter = 0;
    bool m_pageStarted = false;
};

// The file of the record at position when every record has its own PDF:
// start + the position in ten digits + ".pdf".
QString RecordPdfPath(const QString &start, int position);

// Points of a length in pixels of the record page, unrounded.
double PixelsToPoints(double pixels);

} // namespace webexport
