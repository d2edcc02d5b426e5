/*
 * Writes the HTML of web export pages from a WebForm's objects. In record mode (a record number of
 * zero or more), each page up to five goes to its own file, with tab links to the others when
 * there is more than one page. In form mode (a negative record), all pages are stacked in one form
 * file, each shifted down by the heights of the pages above it, and the file ends with a Send
 * button posting to a PHP script. PageWriter builds each page in one string, one kind of object at
 * a time, and Write encodes and saves it. The free functions name files, measure and fit text,
 * size pages and resolve label links.
 */
#include "engine/webexport/WebPages.h"

#include "engine/exchange/XmlRecordText.h"
#include "engine/recordpage/ActionText.h"
#include "engine/webexport/WebText.h"
#include "platform/Codec.h"
#include "platform/ExchangeText.h"
#include "platform/Files.h"
#include "platform/Rounding.h"
#include "platform/Units.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>

namespace webexport {

namespace {

const QString CrLf = QStringLiteral("\r\n");
const QChar Q = QLatin1Char('"');
// Each tab's caption is centred within this width, starting from its TabCaptionBase entry;
// TabImageLeft places the tab pictures. All three serve pages 0 to 4.
constexpr int TabWidth = 61;
constexpr std::array<int, 5> TabImageLeft{1, 70, 140, 210, 280};
constexpr std::array<int, 5> TabCaptionBase{10, 80, 150, 220, 290};

// A page of -1 puts the object on every page; FlowPictures and FlowLabels test for the exact page
// instead, so theirs never match -1.
bool OnPage(int objectPage, int page) { return objectPage == page || objectPage == -1; }

// Points to pixels by the screen's vertical scale, unrounded.
QString FontPixels(double points) { return Single(points * 20 / platform::TwipsPerPixel()); }

QString Quoted(const QString &text) { return Q + text + Q; }

// The division, styles and text of a label or flow-page label; the link
// piece only for labels, the line break after the top only for flow labels.
QString LabelDivision(const WebLabel &l, double offset, const QString &link, bool flow)
{
    static const char *const Words[] = {"Left", "Right", "Center"};
    static const int Shifts[] = {0, 50, 25};
    // Any alignment outside 0 to 2 is written as Left with no shift.
    const int a = l.alignment >= 0 && l.alignment <= 2 ? l.alignment : 0;
    // The shift and the 50 px added to the width keep the visible edge in place. A right-aligned
    // box at left 200, width 100 becomes left 150, width 150, so it still ends at 300. A centred
    // one becomes 175 to 325, around the same centre of 250.
    QString s = QStringLiteral("<div Align=") + Quoted(QLatin1String(Words[a])) + QStringLiteral(" style=\"font-family:") +
                engine::XmlEscape(l.font.name) + QStringLiteral("; Font-Size:") + FontPixels(l.font.points) +
                QStringLiteral("px; color:") + HtmlColourOf(l.foreColor) + QStringLiteral("; POSITION:absolute; Left:") +
                Single(l.box.left() - Shifts[a]) + QStringLiteral("px; Top:") + Double(l.box.top() + offset) +
                QStringLiteral("px;");
    s += flow ? CrLf : QString();
    s += QStringLiteral(" Width:") + Single(l.box.width() + 50) + QStringLiteral("px; Height:") + Single(l.box.height()) +
         QStringLiteral("px;\"");
    if (!link.isEmpty())
        s += QStringLiteral(" href=") + Quoted(engine::XmlEscape(link));
    s += QLatin1Char('>');
    // The tags open as u, b, i and close in reverse order, so they nest.
    if (l.font.underline)
        s += QStringLiteral("<u>");
    if (l.font.bold)
        s += QStringLiteral("<b>");
    if (l.font.italic)
        s += QStringLiteral("<i>");
    s += HtmlEscape(l.caption);
    if (l.font.italic)
        s += QStringLiteral("</i>");
    if (l.font.bold)
        s += QStringLiteral("</b>");
    if (l.font.underline)
        s += QStringLiteral("</u>");
    return s + QStringLiteral("</div>") + CrLf;
}

// A box's shown text between its bold and italic tags, closed in the order
// they were opened.
QString BoldItalic(const WebFont &font, const QString &content)
{
    return (font.bold ? QStringLiteral("<b>") : QString()) + (font.italic ? QStringLiteral("<i>") : QString()) + content +
           (font.bold ? QStringLiteral("</b>") : QString()) + (font.italic ? QStringLiteral("</i>") : QString());
}

QString TextAlign(int alignment)
{
    // Any value other than 0 or 1 gives center. The semicolon is part of the result because
    // InputStyle appends the next property right after it.
    return alignment == 0 ? QStringLiteral("left;") : alignment == 1 ? QStringLiteral("right;") : QStringLiteral("center;");
}

QString WithCrLfBreaks(const QString &text)
{
    // CRLF pairs become LF first, so the lone-CR pass cannot turn them into two breaks. Then every
    // LF becomes CRLF. For example, "a\r\nb\rc\nd" comes out with three CRLFs.
    QString out = text;
    out.replace(CrLf, QStringLiteral("\n"));
    out.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return out.replace(QLatin1Char('\n'), CrLf);
}

bool IsWebAddress(const QString &text)
{
    const QString upper = text.toUpper();
    // The test ignores case. ".HTM" counts only from the second character on, so "page.htm" is an
    // address but ".htm" alone is not.
    return upper.contains(QLatin1String("WWW.")) || upper.indexOf(QLatin1String(".HTM"), 1) >= 1;
}

// The extension a picture field's copy takes: ".jpg" unless the name has
// a dot after its first character, then its last four characters.
QString CopyExtension(const QString &file)
{
    const qsizetype dot = file.indexOf(QLatin1Char('.'));
    return dot <= 0 ? QStringLiteral(".jpg") : file.right(4);
}

class PageWriter {
public:
    // The record is held by reference. In form mode Run sets it to -2, and the caller sees that
    // change.
    PageWriter(WebForm &form, WebRun &run, int &record) : F(form), R(run), m_record(record) {}

    void Run();

private:
    // A negative record means the single form file rather than one record's pages.
    bool formMode() const { return m_record < 0; }
    QString LinkName(int page) const;
    QString Head(int page);
    QString BackgroundAndTabs(int page) const;
    void PictureFields(int page);
    void FlowPictures(int page);
    void Labels(int page);
    void FlowLabels(int page);
    QString InputStyle(const WebInput &b) const;
    void FieldBoxes(int page);
    void ComboBoxes(int page);
    void MemoBoxes(int page);
    void CheckBoxes(int page);
    void PageEnd(int page);
    void FormEnd();
    void Write(const QString &path);

    WebForm &F;
    WebRun &R;
    int &m_record;
    QString m_out;
    // The vertical shift of the current page. It stays 0 in record mode; in form mode it is the
    // sum of the heights of the earlier pages.
    double m_offset = 0;
    // The bottom of the stacked form so far. FormEnd puts the Send button 20 px below it.
    int m_formHeight = 0;
};

QString PageWriter::LinkName(int page) const
{
    return PageFileName(R, m_record, page);
}

QString PageWriter::Head(int page)
{
    QString s = QStringLiteral("<html>") + CrLf + QStringLiteral("<head>") + CrLf + QStringLiteral("<title>") +
                HtmlEscape(F.title) + QStringLiteral("</title>") + CrLf;
    const bool utf8 = platform::ExchangeEncoding() == platform::TextEncoding::Utf8;
    // Under UTF-8 exchange encoding the exchange charset is named; otherwise the charset of
    // UiCharset is used. No meta line is written when the name is empty.
    if (const QString charset = utf8 ? platform::ExchangeCharsetName() : CharsetName(F.UiCharset); !charset.isEmpty())
        s += QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; CHARSET=") + charset +
             QStringLiteral("\">") + CrLf;
    s += QStringLiteral("<STYLE type=\"text/css\">") + CrLf + QStringLiteral("  a{text-decoration:none;}") + CrLf +
         QStringLiteral("</STYLE>") + CrLf + QStringLiteral("</head>") + CrLf;
    // Form files always get a white body; record pages take the back colour of their own page.
    const QString colour =
        formMode() ? QStringLiteral("#FFFFFF") : HtmlColour(F.PageBackColor[size_t(page)]);
    s += QStringLiteral("<body  bgcolor=") + Quoted(colour) + QLatin1Char('>') + CrLf;
    // The page width is rounded half-even and clamped to the 16-bit range before it is passed to
    // the centring script. The form posts to the data file path with ".php" added.
    if (formMode())
        s += WriteCentringScript(qint16(qBound(-32768.0, platform::RoundHalfEven(F.pageWidth), 32767.0))) +
             QStringLiteral("<form action=\"") + engine::XmlEscape(R.DataFilePath) +
             QStringLiteral(".php\" method=\"POST\">") + CrLf;
    return s;
}

QString PageWriter::BackgroundAndTabs(int page) const
{
    // The opening div is closed by Run after this returns, so the tab markup sits inside it.
    QString s = QStringLiteral("<div><img src=\"Background") + QString::number(page) +
                QStringLiteral(".jpg\" style=\"Top:") + Double(m_offset) + QStringLiteral("px; POSITION:absolute; Left:0\">");
    // Form files and single-page records get no tabs, only the background.
    if (formMode() || F.LastPage <= 0)
        return s;
    for (int t = 0; t <= F.LastPage; ++t) {
        s += page == 3 && t >= 2 ? QStringLiteral("<div><a href=") : QStringLiteral("<a href=");
        s += Quoted(engine::XmlEscape(LinkName(t))) + QStringLiteral("><img src=") +
             Quoted(t == page ? QStringLiteral("button2.gif") : QStringLiteral("button.gif")) +
             QStringLiteral(" style=\"Left:") + QString::number(TabImageLeft[size_t(t)]) +
             QStringLiteral("px; POSITION:absolute; Top:0px;\" border=\"0\">");
    }
    for (int t = 0; t <= F.LastPage; ++t) {
        const QString &caption = F.tabCaptions[size_t(t)];
        const double w = R.measure(caption, QStringLiteral("Arial"), 8.25, true);
        // With a caption 31 px wide on tab 0, the left edge is (61 - 31) / 2 + 10 = 25. The value
        // is narrowed to float precision before it is formatted.
        const double x = double(float((TabWidth - w) / 2 + TabCaptionBase[size_t(t)]));
        s += QStringLiteral("<div><u><font face=\"Arial\"><Font color=\"#0000FF\"><a style=\"Font-Size:11px; "
                            "POSITION:absolute; Left:") +
             Single(x) + QStringLiteral("px; Top:0px;\" href=") + Quoted(engine::XmlEscape(LinkName(t))) +
             QLatin1Char('>') + HtmlEscape(caption) + QStringLiteral("</a></font></u></div>");
    }
    return s;
}

void PageWriter::PictureFields(int page)
{
    for (const WebPicture &p : F.pictures) {
        // Only stretched pictures with a file name are written.
        if (!p.stretch || !OnPage(p.page, page) || p.file.isEmpty())
            continue;
        const QString copy = PictureCopyName(++R.ExportPictureCounter, p.file);
        // A failed copy still gets its line and number.
        // Never through a link: it could lead to any file of the user's.
        const std::optional<QByteArray> bytes = platform::ReadFileInFolder(F.PicturesFolder, QFileInfo(p.file).fileName());
        // The copy is written only when a copy folder is set. That path is joined to the name with
        // no separator, so it must already end in one. Any old file of the same name is removed
        // first.
        if (bytes && !R.PictureCopies.isEmpty()) {
            const QString target = R.PictureCopies + copy;
            QFile::remove(target);
            QFile file(target);
            if (file.open(QIODevice::WriteOnly))
                file.write(*bytes);
        }
        // The page always points into Pictures/ under the copy's numbered name, whether or not the
        // copy was written.
        m_out += QStringLiteral("<img src=\"Pictures/") + engine::XmlEscape(copy) + QStringLiteral("\" style=\"Left:") +
                 Single(p.box.left()) + QStringLiteral("px; POSITION:absolute; Top:") + Double(p.box.top() + m_offset) +
                 QStringLiteral("px;\" width=") + Quoted(Single(p.box.width())) + QStringLiteral(" Height=") +
                 Quoted(Single(p.box.height())) + QStringLiteral(" border=\"1\">") + CrLf;
    }
}

void PageWriter::FlowPictures(int page)
{
    for (const WebFlowPicture &p : F.flowPictures) {
        if (p.page != page)
            continue;
        m_out += QStringLiteral("<p>") + CrLf;
        // Record references of 1 or more wrap the image in a link to that record's page,
        // "<n>.htm". Smaller values give a bare image.
        if (p.recordRef >= 1)
            m_out += QStringLiteral(" <a href=\"") + QString::number(p.recordRef) + QStringLiteral(".htm\">") + CrLf;
        m_out += QStringLiteral("   <img src=\"Images/") + QString::number(p.number) + QStringLiteral(".gif\" style=\"Left:") +
                 Single(p.box.left()) + QStringLiteral("px; POSITION:absolute; Top:") + Double(p.box.top() + m_offset) +
                 QStringLiteral("px;\" width=") + Quoted(Single(p.box.width())) + QStringLiteral(" Height=") +
                 Quoted(Single(p.box.height())) + QStringLiteral(" border=\"0\">") + CrLf;
        if (p.recordRef >= 1)
            m_out += QStringLiteral(" </a>") + CrLf;
        m_out += QStringLiteral("</p>") + CrLf;
    }
}

void PageWriter::Labels(int page)
{
    for (const WebLabel &l : F.labels)
        if (OnPage(l.page, page) && !l.caption.isEmpty())
            m_out += LabelDivision(l, m_offset, LabelLink(F, l.tag, m_record), false);
}

void PageWriter::FlowLabels(int page)
{
    for (const WebLabel &l : F.flowLabels)
        if (l.page == page && !l.caption.isEmpty())
            m_out += LabelDivision(l, m_offset, QString(), true);
}

// The style of a form page's text input or text area.
QString PageWriter::InputStyle(const WebInput &b) const
{
    return QStringLiteral(" Style=\"Color:") + HtmlColourOf(b.foreColor) + QStringLiteral("; Background-Color:") +
           HtmlColourOf(b.backColor) + QStringLiteral("; Text-align:") + TextAlign(b.alignment) +
           QStringLiteral(" Font-Family:") + engine::XmlEscape(b.font.name) + QStringLiteral("; Font-Size:") +
           FontPixels(b.font.points) + QStringLiteral("px; Line-Height:normal; border:0px;  Left:") +
           Single(b.box.left()) + QStringLiteral("px; Width:") + Single(b.box.width()) +
           QStringLiteral("px; POSITION:absolute; Top:") + Double(b.box.top() + m_offset) +
           QStringLiteral("px; Height:") + Single(b.box.height()) + QStringLiteral("px;\">");
}

void PageWriter::FieldBoxes(int page)
{
    for (const WebInput &b : F.fields) {
        if (!OnPage(b.page, page))
            continue;
        const QString style = QStringLiteral("font-family:") + engine::XmlEscape(b.font.name) + QStringLiteral("; Font-Size:") +
                              FontPixels(b.font.points) + QStringLiteral("px;");
        if (formMode()) {
            // Form mode writes an empty input named by the field's tag for the user to fill in.
            // Record mode writes the record's value as positioned text.
            m_out += QStringLiteral("<Input type=\"text\" name=") + Quoted(engine::XmlEscape(b.tag)) +
                     QStringLiteral(" maxlength=") + Quoted(QString::number(b.maxLength));
            if (!b.toolTip.isEmpty())
                m_out += QStringLiteral(" Title=") + Quoted(engine::XmlEscape(b.toolTip));
            m_out += InputStyle(b) + CrLf;
            continue;
        }
        if (b.text.isEmpty())
            continue;
        // The text is cut to the box by FittedText, and its width is measured as bold. Alignment
        // then sets the left edge: in a box at 100, 80 wide, text 40 wide starts at 140 when
        // right-aligned and at 120 when centred.
        const QString shown = HtmlEscape(FittedText(b.text, b.font, b.box.width(), 0, R.measure));
        const double shownWidth = R.measure(shown, b.font.name, b.font.points, true);
        const double x = b.alignment == 0   ? b.box.left()
                         : b.alignment == 1 ? b.box.left() + b.box.width() - shownWidth
                                            : b.box.left() + (b.box.width() - shownWidth) / 2;
        m_out += QStringLiteral("<div style=\"") + style + QStringLiteral(" color:") + HtmlColourOf(b.foreColor) +
                 QStringLiteral("; POSITION:absolute; Left:") + Single(x) + QStringLiteral("px; Top:") +
                 Double(b.box.top() + m_offset) + QStringLiteral("px; width:") + Single(b.box.width() + 1) +
                 QStringLiteral("px;\">");
        QString content = shown;
        // The email field and text that looks like a web address become links. The link shows the
        // full text, not the cut version.
        if (b.index == F.EmailField)
            content = QStringLiteral("<a href=") + Quoted(engine::XmlEscape(engine::MailToLink(b.text))) +
                      QLatin1Char('>') + HtmlEscape(b.text) + QStringLiteral("</a>");
        else if (IsWebAddress(b.text))
            content = QStringLiteral("<a href=") + Quoted(engine::XmlEscape(QStringLiteral("http://") + b.text)) +
                      QLatin1Char('>') + HtmlEscape(b.text) + QStringLiteral("</a>") + CrLf;
        m_out += BoldItalic(b.font, content) + QStringLiteral("</div>") + CrLf;
    }
}

void PageWriter::ComboBoxes(int page)
{
    for (const WebInput &b : F.combos) {
        if (!OnPage(b.page, page))
            continue;
        if (formMode()) {
            // The list entries become the options in their stored order. The select is drawn 2 px
            // narrower and shorter than the box.
            m_out += QStringLiteral("<Select Name=") + Quoted(engine::XmlEscape(b.tag)) + QStringLiteral(" maxlength=") +
                     Quoted(QString::number(b.maxLength)) + QStringLiteral(" Title=") + Quoted(engine::XmlEscape(b.toolTip)) +
                     QStringLiteral(" Style=\"Color:") + HtmlColourOf(b.foreColor) + QStringLiteral("; Background-Color:") +
                     HtmlColourOf(b.backColor) + QStringLiteral("; Font-Family:") + engine::XmlEscape(b.font.name) +
                     QStringLiteral(";Font-Size:") + FontPixels(b.font.points) +
                     QStringLiteral("px;Line-Height:normal;Left:") + Single(b.box.left()) + QStringLiteral("px; Width:") +
                     Single(b.box.width() - 2) + QStringLiteral("px; POSITION:absolute; Top:") +
                     Double(b.box.top() + m_offset) + QStringLiteral("px; Height:") + Single(b.box.height() - 2) +
                     QStringLiteral("px;\">") + CrLf;
            for (const QString &entry : b.list)
                m_out += QStringLiteral("    <option value=") + Quoted(engine::XmlEscape(entry)) + QLatin1Char('>') +
                         HtmlEscape(entry) + CrLf;
            m_out += QStringLiteral("</Select>") + CrLf;
            continue;
        }
        if (b.text.isEmpty())
            continue;
        // The text is inset 4 px when the box has no border and 2 px when it has one. The same
        // inset cuts the text and moves it right and down.
        const double inset = b.border == 0 ? 4 : 2;
        const QString shown = HtmlEscape(FittedText(b.text, b.font, b.box.width(), inset, R.measure));
        m_out += QStringLiteral("<div style=\"font-family:") + engine::XmlEscape(b.font.name) + QStringLiteral("; Font-Size:") +
                 FontPixels(b.font.points) + QStringLiteral("px; color:") + HtmlColourOf(b.foreColor) +
                 QStringLiteral("; Background-Color:") + HtmlColourOf(b.backColor) +
                 QStringLiteral("; POSITION:absolute; Left:") + Single(b.box.left() + inset) + QStringLiteral("px; Top:") +
                 Double(b.box.top() + inset + m_offset) + QStringLiteral("px;\">") + BoldItalic(b.font, shown) +
                 QStringLiteral("</div>") + CrLf;
    }
}

void PageWriter::MemoBoxes(int page)
{
    for (const WebInput &b : F.memos) {
        if (!OnPage(b.page, page))
            continue;
        if (formMode()) {
            m_out += QStringLiteral("<Textarea name=") + Quoted(engine::XmlEscape(b.tag)) + QStringLiteral(" maxlength=") +
                     Quoted(QString::number(b.maxLength));
            if (!b.toolTip.isEmpty())
                m_out += QStringLiteral(" Title=") + Quoted(engine::XmlEscape(b.toolTip));
            m_out += InputStyle(b) + CrLf +
                     QStringLiteral("</Textarea>") + CrLf;
            continue;
        }
        // In record mode the memo is shown in a text area holding the value, with its line breaks
        // made CRLF.
        m_out += QStringLiteral("<p><Textarea style=\"Left:") + Single(b.box.left()) +
                 QStringLiteral("px; POSITION:absolute; TOP:") + Double(b.box.top() + m_offset) +
                 QStringLiteral("px; Font-Family:") + engine::XmlEscape(b.font.name) + QStringLiteral("; Font-Size:") +
                 FontPixels(b.font.points) + QStringLiteral("px; Width:") + Single(b.box.width()) +
                 QStringLiteral("px; Height:") + Single(b.box.height()) + QStringLiteral("px;\">") + CrLf +
                 engine::XmlEscape(WithCrLfBreaks(b.text)) + CrLf + QStringLiteral("</Textarea></p>") + CrLf;
    }
}

void PageWriter::CheckBoxes(int page)
{
    for (const WebCheck &c : F.checks) {
        if (!OnPage(c.page, page))
            continue;
        const QString name = Quoted(engine::XmlEscape(c.tag));
        // Appearances below 2 give one checkbox, 4 px up and left of the box, ticked when the
        // value is 1.
        if (c.appearance < 2) {
            m_out += QStringLiteral("<Input type=\"Checkbox\" Name=") + name + QStringLiteral(" Style=\"Left:") +
                     Single(c.box.left() - 4) + QStringLiteral("px; POSITION:absolute; Top:") +
                     Double(c.box.top() + m_offset - 4) + QStringLiteral("px;\"") +
                     (c.value == 1 ? QStringLiteral(" Checked") : QString()) + QStringLiteral(" value=\"1\">") + CrLf;
            continue;
        }
        // Otherwise appearance - 1 radio buttons share the tag as their name, 15 px apart, with
        // values 1 upward. Appearance 4 gives three buttons at left - 4, left + 11 and left + 26;
        // the one equal to the value is checked.
        for (int j = 1; j <= c.appearance - 1; ++j)
            m_out += QStringLiteral("<Input type=\"Radio\" Name=") + name + QStringLiteral(" Style=\"Left:") +
                     Single(c.box.left() - 4 + 15 * (j - 1)) + QStringLiteral("px; POSITION:absolute; Top:") +
                     Double(c.box.top() + m_offset) + QStringLiteral("px;\"") +
                     (c.value == j ? QStringLiteral(" Checked") : QString()) + QStringLiteral(" value=") +
                     Quoted(QString::number(j)) + QLatin1Char('>') + CrLf;
    }
}

void PageWriter::PageEnd(int page)
{
    // Script blocks are added only for their exact page, just before the page is closed.
    for (const WebScriptBlock &b : F.scripts)
        if (b.page == page)
            m_out += b.text;
    m_out += QStringLiteral("</body></html>") + CrLf;
    Write(R.ExportFolder + LinkName(page));
}

void PageWriter::FormEnd()
{
    // The button is centred on half the page width, 20 px below the bottom of the last page.
    m_out += QStringLiteral("<input type=\"Submit\" value=\"Send\" style=\"Left:") + Single(F.pageWidth / 2) +
             QStringLiteral("px; POSITION:absolute; Top:") + QString::number(m_formHeight + 20) + QStringLiteral("px;\">") +
             CrLf + QStringLiteral("</form>") + CrLf + QStringLiteral("</body></html>") + CrLf;
    Write(R.ExportFolder + R.DataFilePath + QStringLiteral(".htm"));
}

void PageWriter::Write(const QString &path)
{
    // The page is encoded for the UI charset's code page. Clearing the buffer makes the next page
    // start empty.
    platform::WriteFileWhole(path, platform::ExchangeBytes(m_out, platform::CodePageForCharset(F.UiCharset)));
    m_out.clear();
}

void PageWriter::Run()
{
    const std::array<int, 5> heights = PageHeights(F);
    // Page numbers are kept within 0 to 4 because the heights, tab tables and name prefixes have
    // five entries each.
    const int last = qBound(0, F.LastPage, 4);
    for (int p = 0; p <= last; ++p) {
        // In form mode the head is written only on the first pass. Setting the record to -2 stops
        // the later pages from repeating it.
        if (!formMode() || m_record == -1) {
            m_out += Head(p);
            if (formMode())
                m_record = -2;
        }
        if (formMode()) {
            // With page heights of 300 and 250, page 1 starts at 300 and the form reaches 550.
            m_offset = 0;
            for (int q = 0; q < p; ++q)
                m_offset += heights[size_t(q)];
            m_formHeight = int(m_offset) + heights[size_t(p)];
        }
        m_out += BackgroundAndTabs(p) + QStringLiteral("</div>") + CrLf + CrLf;
        PictureFields(p);
        FlowPictures(p);
        Labels(p);
        FlowLabels(p);
        FieldBoxes(p);
        ComboBoxes(p);
        MemoBoxes(p);
        CheckBoxes(p);
        // In record mode each page is written to its own file as soon as it is built. The form
        // file is written once, after the last page.
        if (!formMode())
            PageEnd(p);
    }
    if (formMode())
        FormEnd();
}

} // namespace

double MeasureText(const QString &text, const QString &fontName, double points, bool bold)
{
    QFont font(fontName);
    // A size of zero or less falls back to 8.25 points. The result is the advance width in pixels.
    font.setPointSizeF(points > 0 ? points : 8.25);
    font.setBold(bold);
    return QFontMetricsF(font).horizontalAdvance(text);
}

QString PageFileName(const WebRun &run, int record, int page)
{
    // Page 0 has no prefix, and pages 1 to 4 take b to e. Record 7, page 2 becomes "7c.htm". With
    // named pages the data file path follows the prefix as it stands, with no ".htm" added.
    static const char *const Prefix[] = {"", "b", "c", "d", "e"};
    if (run.namedPages)
        return QLatin1String(Prefix[page]) + run.DataFilePath;
    return QString::number(record) + QLatin1String(Prefix[page]) + QStringLiteral(".htm");
}

QString PictureCopyName(int number, const QString &file)
{
    return QString::number(number) + CopyExtension(file);
}

std::array<int, 5> PageHeights(const WebForm &form)
{
    std::array<double, 5> bottom{};
    // Each page keeps the lowest bottom edge of its objects, rounded half-even. Objects with a
    // page of -1 or above 4 are left out.
    const auto take = [&](int page, const QRectF &box) {
        if (page >= 0 && page <= 4 && box.top() + box.height() > bottom[size_t(page)])
            bottom[size_t(page)] = platform::RoundHalfEven(box.top() + box.height());
    };
    for (const WebPicture &o : form.pictures)
        take(o.page, o.box);
    for (const WebLabel &o : form.labels)
        take(o.page, o.box);
    for (const auto *kind : {&form.fields, &form.combos, &form.memos})
        for (const WebInput &o : *kind)
            take(o.page, o.box);
    for (const WebCheck &o : form.checks)
        take(o.page, o.box);
    std::array<int, 5> heights{};
    for (size_t p = 0; p < 5; ++p)
        heights[p] = int(bottom[p]) + 20;
    return heights;
}

QString LabelLink(const WebForm &form, const QString &tag, int record)
{
    // With 40 records, record 15 gives "<<" 5.htm and ">>" 25.htm. With 12 records, record 5 gives
    // "<<" 1.htm and ">>" 12.htm, because each jump stops at the first or last record.
    const auto page = [](int r) { return QString::number(r) + QStringLiteral(".htm"); };
    const int count = form.RecordCount;
    if (tag.isEmpty())
        return {};
    if (tag == QLatin1String("<"))
        return record >= 2 ? page(record - 1) : page(1);
    if (tag == QLatin1String(">"))
        return record < count ? page(record + 1) : page(count);
    if (tag == QLatin1String("<<"))
        return record >= 11 ? page(record - 10) : page(1);
    if (tag == QLatin1String(">>"))
        return record < count - 10 ? page(record + 10) : page(count);
    if (tag == QLatin1String("<<<"))
        return page(1);
    if (tag == QLatin1String(">>>"))
        return page(count);
    // Any other tag is passed to expand when it is set, and is used as written when it is not.
    return form.expand ? form.expand(tag) : tag;
}

QString FittedText(const QString &text, const WebFont &font, double width, double inset, const TextWidth &measure)
{
    // Font name and size from the box, bold as the main window's own font.
    for (qsizetype n = 1; n <= text.size(); ++n)
        if (measure(text.left(n), font.name, font.points, true) - inset > width)
            return text.left(n);
    return text;
}

void ExportWebPages(WebForm &form, WebRun &run, int &record)
{
    // The writer lives only for this call. The record passes through by reference, so form mode
    // leaves it at -2.
    PageWriter(form, run, record).Run();
}

} // namespace webexport
