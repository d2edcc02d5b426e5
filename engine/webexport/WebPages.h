#pragma once

#include "platform/WinColor.h"

#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <vector>

namespace webexport {

// The record page as the web pages are written from it: the design's
// objects with what they show for the shown record. Places and sizes are
// pixels of the record page; page is 0 to 4, -1 on every page, 5 and above
// on none.

struct WebFont {
    QString name = QStringLiteral("Arial");
    double points = 8.25;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    int charset = 0;
};

struct WebLabel {
    int page = 0;
    QRectF box;
    QString caption;
    int alignment = 0; // 0 left, 1 right, 2 centred
    WebFont font;
    platform::ColorNumber foreColor = 0;
    QString tag; // the link: "<", ">", "<<", ">>", "<<<", ">>>" or a text with placeholders
};

struct WebPicture {
    int page = 0;
    QRectF box;
    bool stretch = false; // a picture field
    QString file;         // the picture field's file in the pictures folder, "" for none
    bool printed = true;
    QString link;         // opened when the picture is clicked, with placeholders
    QImage picture;       // what it shows
};

struct WebFlowPicture {
    int page = 0;
    QRectF box;
    int recordRef = 0; // the record it links to, below 1 none
    int number = 0;    // its image "Images/<number>.gif"
    QImage picture;
};

// A field, combo or memo box.
struct WebInput {
    int index = 0;
    int page = 0;
    QRectF box;
    QString text;
    QString tag;
    QString toolTip;
    int maxLength = 0;
    platform::ColorNumber foreColor = 0;
    platform::ColorNumber backColor = 0xFFFFFF;
    int alignment = 0;
    WebFont font;
    int border = 1;   // combo boxes: 0 without a border
    QStringList list; // combo boxes: the list's entries
};

struct WebCheck {
    int page = 0;
    QRectF box;
    QString tag;
    int appearance = 0; // below 2 a check box; n a row of n - 1 option circles
    int value = 0;      // ticked 1; an option row: the number of the chosen circle
    int index = 0;
    QString toolTip;
};

struct WebScriptBlock {
    int page = 0;
    QString text;
};

struct WebForm {
    int LastPage = 0;
    std::array<platform::ColorNumber, 5> PageBackColor{};
    std::array<QString, 5> tabCaptions;
    QString title; // the main window's caption
    int UiCharset = 0;
    double pageWidth = 0;
    int RecordCount = 0;
    int EmailField = 0;
    QString PicturesFolder; // ends with "/"
    std::vector<WebPicture> pictures;
    std::vector<WebLabel> labels;
    std::vector<WebInput> fields, combos, memos;
    std::vector<WebCheck> checks;
    std::vector<WebFlowPicture> flowPictures;
    std::vector<WebLabel> flowLabels;
    std::vector<WebScriptBlock> scripts;
    QString recordNumber; // the text of the record-number box
    // A label's link text with the shown record's values in place of its
    // placeholders, percent-encoded where the label's own text is a web or
    // mail address.
    std::function<QString(const QString &)> expand;
    // The same for a link that must be an address: the values always go in
    // percent-encoded.
    std::function<QString(const QString &)> expandLink;
};

// The width in pixels of a text in a font of the given name and size.
using TextWidth = std::function<double(const QString &text, const QString &fontName, double points, bool bold)>;
// The record page's own measure.
double MeasureText(const QString &text, const QString &fontName, double points, bool bold);

// What one web export keeps from page to page and record to record.
struct WebRun {
    QString ExportFolder;         // the page files' folder, ending with "/"
    int ExportPictureCounter = 50;
    // The chosen name: format 4 names its page files after it (with
    // ".htm"); the form page is this name + ".htm".
    QString DataFilePath;
    bool namedPages = false;      // format 4: the page files take the chosen name
    // The folder "Pictures" beside the pages, ending with "/", made before
    // the pages (never through a link standing in its place); "" where the
    // design shows no pictures.
    QString PictureCopies;
    TextWidth measure = MeasureText;
};

// Writes the pages of the record form. With record 0 or more: each page 0
// to LastPage into a page file of its own, named after the record (or the
// chosen name); with -1: all pages into one form page posting to the
// submission script, and record becomes -2. Picture fields' files are
// copied into the folder "Pictures" beside the pages. Throws
// platform::RuntimeError when a page file cannot be written.
void ExportWebPages(WebForm &form, WebRun &run, int &record);

// The file of a record's page (0 to 4) as the record pages name it:
// "3.htm", "3b.htm"..., or after the chosen name with namedPages:
// "Site.htm", "bSite.htm"...
QString PageFileName(const WebRun &run, int record, int page);
// The name of the picture field's file copied as number into "Pictures".
QString PictureCopyName(int number, const QString &file);

// The page heights: the lowest bottom of the page's own objects, rounded,
// plus 20.
std::array<int, 5> PageHeights(const WebForm &form);
// The link target of a label's tag on the page of record.
QString LabelLink(const WebForm &form, const QString &tag, int record);
// A box's value cut after the first character that makes it wider than
// width - inset.
QString FittedText(const QString &text, const WebFont &font, double width, double inset, const TextWidth &measure);

} // namespace webexport
