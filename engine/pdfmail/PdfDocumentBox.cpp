#include "engine/pdfmail/PdfDocumentBox.h"

#include "engine/pdfmail/PdfStreamingWriter.h"

#include "platform/Files.h"
#include "platform/JpegEncoder.h"
#include "platform/MsgBox.h"
#include "platform/RuntimeError.h"

#include <podofo/podofo.h>

#include <fontconfig/fontconfig.h>

#include <QHash>
#include <QMap>
#include <QSet>

#include <array>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace engine {

using namespace PoDoFo;

namespace {

constexpr int PageImageQuality = 90;
constexpr int CheckSize = 11; // points, a check box's or option circle's side
constexpr int PicturePages = 8; // pages a picture is remembered for after it was last drawn
constexpr int TextPages = 8; // pages a text box is remembered for after it was last drawn
// Pages under one node of the page tree, and the form fields of those pages
// under one field of the field tree: the document's own dictionaries then
// list a node for every so many pages, and a finished node goes to the
// file like a page.
constexpr int GroupPages = 256;

// A text as the document holds it. A NUL that a record's text may hold
// goes, as in every file the engine writes, so the text after it stays.
PdfString Unicode(const QString &text)
{
    QByteArray utf8 = text.toUtf8();
    utf8.removeIf([](char c) { return c == 0; });
    return PdfString(reinterpret_cast<const pdf_utf8 *>(utf8.constData()));
}

PdfColor Colour(platform::ColorNumber c)
{
    if (platform::IsSystemColor(c)) {
        const QColor q = platform::ColorFromNumber(c);
        return PdfColor(q.redF(), q.greenF(), q.blueF());
    }
    return PdfColor((c & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, ((c >> 16) & 0xFF) / 255.0);
}

// The font file fontconfig picks for a family and style, as fc-match does.
QByteArray FontFile(const QString &family, bool bold, bool italic)
{
    static QHash<QString, QByteArray> found;
    const QString key = family + QLatin1Char('/') + QString::number(bold) + QString::number(italic);
    if (const auto it = found.constFind(key); it != found.constEnd())
        return *it;
    QByteArray path;
    FcPattern *pattern = FcPatternCreate();
    const QByteArray name = family.toUtf8();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8 *>(name.constData()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern *match = FcFontMatch(nullptr, pattern, &result)) {
        FcChar8 *file = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
            path = reinterpret_cast<const char *>(file);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    found.insert(key, path);
    return path;
}

QByteArray Jpeg(const QImage &picture)
{
    platform::JpegEncoder encoder;
    encoder.setQuality(PageImageQuality);
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    encoder.SampleImage(rgb, rgb.width(), rgb.height(), 0, 0);
    return encoder.encode();
}

// A painter that also places a form drawn once at the page's origin,
// naming it without the placement's numbers.
class PagePainter : public PdfPainter {
public:
    // Paints the page from now on. PoDoFo keeps every path a painter drew
    // in its current path; a page's paths are done with the page.
    void Begin(PdfCanvas *page)
    {
        m_curPath.str(std::string());
        m_curPath.clear();
        SetPage(page);
    }
    void PlaceForm(const PdfXObject &form)
    {
        AddToPageResources(form.GetIdentifier(), form.GetObjectReference(), PdfName("XObject"));
        const std::string &name = form.GetIdentifier().GetName();
        std::string op;
        op.reserve(name.size() + 12);
        op.append("q /").append(name).append(" Do Q\n");
        m_pCanvas->Append(op);
    }
};

} // namespace

// One form field: its dictionary, and the page on which it was last named.
struct FieldObject {
    PdfObject *object = nullptr;
    int kind = PdfBox::TextField;
    int lastPage = 0;
    int fontSize = 10; // a text field's, as its /DA says
    bool placed = false; // a text field or check box that is its own widget
};

struct PdfDocumentBox::Document {
    // Settings.
    QString path;
    QString title;
    QString creator;
    int width = 595;
    int height = 842;

    // The document being written: its objects go to the file as each page
    // is finished, so only the page being drawn, the fields still named,
    // the fonts and the document's own dictionaries are held.
    std::unique_ptr<PdfMemDocument> doc;
    std::unique_ptr<PdfStreamingWriter> writer;
    std::unique_ptr<PdfPage> current;
    PdfArray groups; // the page tree's nodes, in order
    PdfObject *group = nullptr; // the node of the pages being made
    int groupPages = 0;
    int pageCount = 0;
    bool failed = false;
    std::unique_ptr<PagePainter> painter;
    QMap<QString, FieldObject> fields;
    // Objects held to the end: the document's own, the fonts, the form.
    QSet<quint32> kept;
    quint32 firstPageObject = 0;
    // One image object per picture, drawn on every page that shows it. A
    // picture not drawn on the last few pages (a record's composed page)
    // is forgotten: met again, it would be stored again.
    struct Picture {
        std::unique_ptr<PdfImage> image;
        int lastPage = 0;
    };
    std::unordered_map<qint64, Picture> images;
    // The fonts by file, style and encoding, looked up once a document.
    QHash<QByteArray, PdfFont *> fonts;
    PdfFont *lastFont = nullptr;
    QString lastFontName;
    std::array<int, 3> lastFontStyle{};
    // Text boxes drawn on more than one page (labels, values that recur)
    // are drawn once into a form drawn on every page that shows them; a
    // text box neither drawn nor seen on the last few pages is forgotten.
    struct TextForm {
        std::unique_ptr<PdfXObject> form; // none while it was seen on one page
        int firstPage = 0;
        int lastPage = 0;
    };
    std::unordered_map<QByteArray, TextForm> texts;
    PdfObject *fieldsArray = nullptr;
    PdfObject *fieldGroup = nullptr; // the parent of the fields of the group's pages
    PdfObject *fieldKids = nullptr;  // its list of them
    PdfFont *fieldFont = nullptr;    // the text fields' font (/Helv)
    // The shared look of check boxes and option circles, ticked or not.
    std::array<PdfReference, 4> appearances{};
    // The appearance dictionaries of check boxes and of option circles by
    // the name of their ticked state, one of each for the document.
    QHash<QByteArray, PdfReference> buttonLooks;

    // Drawing state.
    PdfColor line{0.0, 0.0, 0.0};
    PdfColor fill{1.0, 1.0, 1.0};
    PdfColor text{0.0, 0.0, 0.0};
    QString fontName = QStringLiteral("Arial");
    int fontSize = 10;
    bool bold = false, italic = false, underline = false, strikeOut = false;
    int charset = 0;
    double penX = 0, penY = 0;
    int lineWidth = 1;

    double Y(double y) const { return height - y; }
    // Drops the document being written, its pages and what hangs on them.
    void discard()
    {
        try {
            if (painter && painter->GetPage())
                painter->FinishPage();
        } catch (const PdfError &) {
        }
        painter.reset();
        current.reset();
        groups.clear();
        group = nullptr;
        groupPages = 0;
        fieldGroup = nullptr;
        fieldKids = nullptr;
        fieldFont = nullptr;
        pageCount = 0;
        failed = false;
        images.clear();
        fonts.clear();
        lastFont = nullptr;
        texts.clear();
        fields.clear();
        kept.clear();
        fieldsArray = nullptr;
        appearances = {};
        buttonLooks.clear();
        doc.reset();
        writer.reset();
    }
    PdfPage *page() const { return current.get(); }
    // A new annotation of the current page: its dictionary, which the page
    // lists; x and y are its lower left corner.
    PdfObject *annotation(const char *subtype, double x, double y, double w, double h)
    {
        PdfObject *made = doc->GetObjects().CreateObject();
        annotate(made, subtype, x, y, w, h);
        return made;
    }
    // Makes made an annotation of the current page as well.
    void annotate(PdfObject *made, const char *subtype, double x, double y, double w, double h)
    {
        PdfDictionary &a = made->GetDictionary();
        // A widget is read with every field as the file opens: it leaves
        // out the type, which its subtype tells.
        if (std::strcmp(subtype, "Widget") != 0)
            a.AddKey(PdfName::KeyType, PdfName("Annot"));
        a.AddKey(PdfName::KeySubtype, PdfName(subtype));
        PdfArray rect;
        for (const double v : {x, y, x + w, y + h})
            rect.push_back(PdfVariant(v));
        a.AddKey("Rect", rect);
        // No /P: a reader looks a page up by walking the page list, for
        // every annotation of a form at once.
        PdfDictionary &pd = current->GetObject()->GetDictionary();
        if (!pd.HasKey("Annots"))
            pd.AddKey("Annots", PdfArray());
        pd.GetKey("Annots")->GetArray().push_back(made->Reference());
    }
    // Keeps the objects that make does, to the document's end.
    template <typename Make> auto keeping(Make make)
    {
        const quint32 before = quint32(doc->GetObjects().GetObjectCount());
        auto made = make();
        // The count is the next object's number.
        for (quint32 n = before; n < quint32(doc->GetObjects().GetObjectCount()); ++n)
            kept.insert(n);
        return made;
    }
    // Writes out the page just finished and what hangs on it, and the
    // fields no longer named.
    void flushPage()
    {
        for (auto it = fields.begin(); it != fields.end();)
            it = it->lastPage < pageCount ? fields.erase(it) : std::next(it);
        QSet<quint32> live;
        for (const FieldObject &f : std::as_const(fields))
            live.insert(f.object->Reference().ObjectNumber());
        for (const PdfObject *node : {group, fieldGroup, fieldKids})
            if (node)
                live.insert(node->Reference().ObjectNumber());
        current.reset();
        writer->Flush([&](quint32 n) { return n < firstPageObject || kept.contains(n) || live.contains(n); });
        for (auto it = images.begin(); it != images.end();)
            it = it->second.lastPage + PicturePages <= pageCount ? images.erase(it) : std::next(it);
        std::erase_if(texts, [this](const auto &t) { return t.second.lastPage + TextPages <= pageCount; });
    }
    void open()
    {
        if (!doc)
            throw platform::RuntimeError(platform::ErrInvalidProcedureCall, QStringLiteral("no document begun"));
    }
    void addPage()
    {
        if (painter->GetPage()) {
            painter->FinishPage();
            try {
                flushPage();
            } catch (const PdfError &) {
                failed = true; // the file is not whole: EndDocument refuses it
            }
        }
        if (!group || groupPages == GroupPages)
            beginGroup();
        current = std::make_unique<PdfPage>(PdfRect(0, 0, width, height), doc.get());
        PdfObject *object = current->GetObject();
        object->GetDictionary().AddKey("Parent", group->Reference());
        group->GetDictionary().GetKey("Kids")->GetArray().push_back(object->Reference());
        group->GetDictionary().AddKey("Count", PdfVariant(pdf_int64(++groupPages)));
        ++pageCount;
        painter->Begin(current.get());
    }
    // A new node of the page tree for the pages from now on; the node
    // before, and the field group of its pages, are done.
    void beginGroup()
    {
        group = doc->GetObjects().CreateObject();
        PdfDictionary &g = group->GetDictionary();
        g.AddKey(PdfName::KeyType, PdfName("Pages"));
        g.AddKey("Parent", doc->GetPagesTree()->GetObject()->Reference());
        g.AddKey("Kids", PdfArray());
        groups.push_back(group->Reference());
        groupPages = 0;
        fieldGroup = nullptr;
        fieldKids = nullptr;
    }
    PdfFont *font()
    {
        // The font of the text before, most often.
        if (!lastFont || lastFontName != fontName || lastFontStyle != std::array<int, 3>{bold, italic, charset == 0}) {
            lastFont = lookUpFont();
            lastFontName = fontName;
            lastFontStyle = {bold, italic, charset == 0};
        }
        lastFont->SetFontSize(float(fontSize > 0 ? fontSize : 1));
        lastFont->SetUnderlined(underline);
        lastFont->SetStrikeOut(strikeOut);
        return lastFont;
    }
    PdfFont *lookUpFont()
    {
        const QByteArray file = FontFile(fontName, bold, italic);
        const QByteArray family = fontName.toUtf8();
        const QByteArray key = family + '\0' + file + '\0' + char('0' + bold) + char('0' + italic) +
                               char(charset == 0 ? 'w' : 'i');
        PdfFont *&f = fonts[key];
        if (!f) {
            const PdfEncoding *encoding = charset == 0 ? PdfEncodingFactory::GlobalWinAnsiEncodingInstance()
                                                       : PdfEncodingFactory::GlobalIdentityEncodingInstance();
            // A font is completed (its used glyphs embedded) at the document's end.
            f = keeping([&] {
                PdfFont *made = doc->CreateFontSubset(family.constData(), bold, italic, false, encoding,
                                                      file.isEmpty() ? nullptr : file.constData());
                return made ? made : doc->CreateFont("Helvetica", bold, italic);
            });
        }
        return f;
    }
    // The field a name stands for: the field of that name, or the option
    // group before its last "." with the state after it.
    QMap<QString, FieldObject>::iterator field(const QString &name, QString &state)
    {
        if (const auto it = fields.find(name); it != fields.end() || !name.contains(QLatin1Char('.')))
            return it;
        state = name.section(QLatin1Char('.'), -1);
        return fields.find(name.section(QLatin1Char('.'), 0, -2));
    }
    // The field the fields of the group's pages hang under: it has no
    // name of its own, so theirs stay as given.
    PdfObject *fieldParent()
    {
        if (!fieldsArray)
            fieldsArray = keeping([this] { return makeAcroForm(); });
        if (!fieldGroup) {
            // Its list of fields is an object of its own: readers look a
            // field's inherited keys up in it, and its dictionary stays
            // small to read.
            fieldKids = doc->GetObjects().CreateObject(PdfArray());
            fieldGroup = doc->GetObjects().CreateObject();
            writer->ReadOnOpening(fieldKids->Reference(), true);
            writer->ReadOnOpening(fieldGroup->Reference(), true);
            fieldGroup->GetDictionary().AddKey("Kids", fieldKids->Reference());
            fieldsArray->GetArray().push_back(fieldGroup->Reference());
        }
        return fieldGroup;
    }
    PdfObject *makeAcroForm()
    {
        PdfAcroForm *form = doc->GetAcroForm(true, ePdfAcroFormDefaultAppearance_None);
        // Every widget carries its own look: a reader that made them anew
        // would draw check boxes and option circles as it pleases.
        form->SetNeedAppearances(false);
        PdfObject *formObject = form->GetObject();
        PdfFont *helv = doc->CreateFont("Helvetica", false, false, false,
                                        PdfEncodingFactory::GlobalWinAnsiEncodingInstance(),
                                        PdfFontCache::eFontCreationFlags_AutoSelectBase14, false);
        PdfFont *zadb = doc->CreateFont("ZapfDingbats", false, false, true,
                                        PdfEncodingFactory::GlobalWinAnsiEncodingInstance(),
                                        PdfFontCache::eFontCreationFlags_AutoSelectBase14, false);
        PdfDictionary fonts;
        fonts.AddKey("Helv", helv->GetObject()->Reference());
        fieldFont = helv;
        fonts.AddKey("ZaDb", zadb->GetObject()->Reference());
        PdfDictionary resources;
        resources.AddKey("Font", fonts);
        formObject->GetDictionary().AddKey("DR", resources);
        formObject->GetDictionary().AddKey("DA", PdfString("/Helv 0 Tf 0 g"));
        if (!formObject->GetDictionary().HasKey("Fields"))
            formObject->GetDictionary().AddKey("Fields", PdfArray());
        return formObject->GetDictionary().GetKey("Fields");
    }
    // The appearance stream of a check box or option circle, ticked or not,
    // one of each for the document.
    PdfReference appearance(bool on, bool circle)
    {
        PdfReference &made = appearances[size_t(on) + 2 * size_t(circle)];
        if (made.ObjectNumber() == 0)
            made = newAppearance(on, circle);
        return made;
    }
    // A button widget's appearance dictionary, ticked with the state on:
    // shared by all of the same look, as readers read every widget's as
    // the file opens.
    PdfReference buttonLook(const QByteArray &on, bool circle)
    {
        const QByteArray key = on + (circle ? "/circle" : "/box");
        if (const auto known = buttonLooks.constFind(key); known != buttonLooks.constEnd())
            return *known;
        PdfDictionary normal;
        normal.AddKey(PdfName(on.constData()), appearance(true, circle));
        normal.AddKey("Off", appearance(false, circle));
        PdfDictionary look;
        look.AddKey("N", normal);
        PdfObject *made = doc->GetObjects().CreateObject(look);
        writer->ReadOnOpening(made->Reference(), true);
        buttonLooks.insert(key, made->Reference());
        return made->Reference();
    }
    // The look of a text field's widget: its text in the field's font,
    // from the top left, wrapped and cut at the widget's edges.
    PdfReference textAppearance(const QString &text, int w, int h, int size, int alignment)
    {
        PdfXObject x(PdfRect(0, 0, w, h), doc.get());
        PdfPainter p;
        p.SetPage(&x);
        if (!text.isEmpty() && fieldFont && w > 4 && h > 2) {
            fieldFont->SetFontSize(float(qMax(1, size)));
            fieldFont->SetUnderlined(false);
            fieldFont->SetStrikeOut(false);
            p.SetFont(fieldFont);
            p.SetColor(0, 0, 0);
            QString lines = text;
            lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
            const EPdfAlignment align = alignment == 1 ? ePdfAlignment_Right : alignment == 2 ? ePdfAlignment_Center
                                                                                                : ePdfAlignment_Left;
            p.DrawMultiLineText(2, 0, w - 4, h - 2, Unicode(lines), align, ePdfVerticalAlignment_Top, true, true);
        }
        p.FinishPage();
        return x.GetObject()->Reference();
    }
    PdfReference newAppearance(bool on, bool circle)
    {
        PdfXObject *x = new PdfXObject(PdfRect(0, 0, CheckSize, CheckSize), doc.get());
        PdfPainter p;
        p.SetPage(x);
        p.SetStrokingColor(0, 0, 0);
        if (circle)
            p.Circle(CheckSize / 2.0, CheckSize / 2.0, CheckSize / 2.0 - 0.5);
        else
            p.Rectangle(0.5, 0.5, CheckSize - 1, CheckSize - 1);
        p.Stroke();
        if (on) {
            p.SetColor(0, 0, 0);
            if (circle) {
                p.Circle(CheckSize / 2.0, CheckSize / 2.0, CheckSize / 4.0);
                p.Fill();
            } else {
                p.MoveTo(2.5, 5.5);
                p.LineTo(4.5, 2.5);
                p.LineTo(8.5, 8.5);
                p.Stroke();
            }
        }
        p.FinishPage();
        const PdfReference made = x->GetObject()->Reference();
        delete x;
        return made;
    }
};

PdfDocumentBox::PdfDocumentBox() : d(std::make_unique<Document>())
{
    PdfError::EnableLogging(false);
    PdfError::EnableDebug(false);
}

PdfDocumentBox::~PdfDocumentBox()
{
    d->discard();
}

void PdfDocumentBox::OutputOption(int) {}
void PdfDocumentBox::FileName(const QString &path) { d->path = path; }
void PdfDocumentBox::DocTitle(const QString &title) { d->title = title; }
void PdfDocumentBox::PageWidth(int points) { d->width = qMax(1, points); }
void PdfDocumentBox::PageHeight(int points) { d->height = qMax(1, points); }
void PdfDocumentBox::DocCreator(const QString &creator) { d->creator = creator; }
void PdfDocumentBox::DocumentOption(int) {}

void PdfDocumentBox::BeginDocument()
{
    d->discard();
    d->doc = std::make_unique<PdfMemDocument>();
    d->writer = std::make_unique<PdfStreamingWriter>(*d->doc, d->path);
    d->firstPageObject = quint32(d->doc->GetObjects().GetObjectCount());
    d->painter = std::make_unique<PagePainter>();
    d->addPage();
}

void PdfDocumentBox::NewPage()
{
    d->open();
    d->addPage();
}

bool PdfDocumentBox::EndDocument()
{
    if (!d->doc)
        return false;
    try {
        d->painter->FinishPage();
        d->current.reset();
        // The pages hang into the page tree at once: adding them one by one
        // walks the tree each time.
        PdfObject *tree = d->doc->GetPagesTree()->GetObject();
        tree->GetDictionary().AddKey("Kids", d->groups);
        tree->GetDictionary().AddKey("Count", PdfVariant(pdf_int64(d->pageCount)));
        d->doc->GetInfo()->SetTitle(Unicode(d->title));
        d->doc->GetInfo()->SetCreator(Unicode(d->creator));
        // The font files get keys after their data: they are written whole.
        d->writer->StreamsInMemory();
        d->doc->EmbedSubsetFonts();
        const bool written = d->writer->Close() && !d->failed;
        d->discard();
        return written;
    } catch (const PdfError &) {
    }
    d->discard();
    return false;
}

void PdfDocumentBox::DrawPageImage(int, int, const QImage &picture)
{
    DrawPicture(0, 0, d->width, d->height, picture);
}

void PdfDocumentBox::DrawPicture(int x1, int y1, int x2, int y2, const QImage &picture)
{
    d->open();
    if (picture.isNull() || x2 == x1 || y2 == y1)
        return;
    Document::Picture &known = d->images[picture.cacheKey()];
    if (!known.image) {
        const QByteArray jpeg = Jpeg(picture);
        if (jpeg.isEmpty()) {
            d->images.erase(picture.cacheKey());
            return;
        }
        known.image = std::make_unique<PdfImage>(d->doc.get());
        known.image->LoadFromJpegData(reinterpret_cast<const unsigned char *>(jpeg.constData()), jpeg.size());
    }
    known.lastPage = d->pageCount;
    PdfImage *image = known.image.get();
    d->painter->DrawImage(x1, d->Y(y2), image, double(x2 - x1) / picture.width(), double(y2 - y1) / picture.height());
}

void PdfDocumentBox::AddLink(int x1, int y1, int x2, int y2, const QString &address)
{
    d->open();
    PdfObject *link = d->annotation("Link", qMin(x1, x2), d->Y(qMax(y1, y2)), qAbs(x2 - x1), qAbs(y2 - y1));
    PdfDictionary action;
    action.AddKey(PdfName::KeyType, PdfName("Action"));
    action.AddKey("S", PdfName("URI"));
    action.AddKey("URI", PdfString(address.toUtf8().constData()));
    PdfDictionary &ld = link->GetDictionary();
    ld.AddKey("A", action);
    PdfArray border;
    for (int i = 0; i < 3; ++i)
        border.push_back(PdfVariant(pdf_int64(0)));
    ld.AddKey("Border", border);
}

void PdfDocumentBox::LineColor(platform::ColorNumber colour) { d->line = Colour(colour); }
void PdfDocumentBox::FillColor(platform::ColorNumber colour) { d->fill = Colour(colour); }
void PdfDocumentBox::TextColor(platform::ColorNumber colour) { d->text = Colour(colour); }
void PdfDocumentBox::FontName(const QString &name) { d->fontName = name.isEmpty() ? QStringLiteral("Arial") : name; }
void PdfDocumentBox::FontSize(int points) { d->fontSize = points; }
void PdfDocumentBox::FontBold(bool on) { d->bold = on; }
void PdfDocumentBox::FontItalic(bool on) { d->italic = on; }
void PdfDocumentBox::FontUnderline(bool on) { d->underline = on; }
void PdfDocumentBox::FontStrikethru(bool on) { d->strikeOut = on; }
void PdfDocumentBox::FontCharset(int charset) { d->charset = charset; }

void PdfDocumentBox::DrawTextBox(int x1, int y1, int x2, int y2, int alignment, int, const QString &text)
{
    d->open();
    if (text.isEmpty() || x2 <= x1 || y2 <= y1)
        return;
    const EPdfAlignment align = alignment == 1 ? ePdfAlignment_Right : alignment == 2 ? ePdfAlignment_Center
                                                                                        : ePdfAlignment_Left;
    const auto draw = [&](PdfPainter &p) {
        p.Save();
        p.SetFont(d->font());
        p.SetColor(d->text);
        QString lines = text;
        lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        p.DrawMultiLineText(x1, d->Y(y2), x2 - x1, y2 - y1, Unicode(lines), align, ePdfVerticalAlignment_Top, true,
                            true);
        p.Restore();
    };

    // Everything the drawn text depends on.
    const std::array<int, 12> numbers{d->fontSize, d->bold,      d->italic, d->underline, d->strikeOut, d->charset,
                                      x1,          y1,           x2,        y2,           alignment,    int(d->fontName.size())};
    const std::array<double, 3> colour{d->text.GetRed(), d->text.GetGreen(), d->text.GetBlue()};
    QByteArray key;
    key.reserve(qsizetype(sizeof numbers + sizeof colour) + 2 * (d->fontName.size() + text.size()));
    key.append(reinterpret_cast<const char *>(numbers.data()), qsizetype(sizeof numbers));
    key.append(reinterpret_cast<const char *>(colour.data()), qsizetype(sizeof colour));
    key.append(reinterpret_cast<const char *>(d->fontName.constData()), 2 * d->fontName.size());
    key.append(reinterpret_cast<const char *>(text.constData()), 2 * text.size());
    Document::TextForm &known = d->texts[key];
    if (!known.form && known.lastPage == 0) {
        known.firstPage = known.lastPage = d->pageCount;
    } else if (!known.form && known.firstPage != d->pageCount) {
        // Met again on a later page: from now on it is a form.
        known.form = std::make_unique<PdfXObject>(PdfRect(0, 0, d->width, d->height), d->doc.get());
        PdfPainter formPainter;
        formPainter.SetPage(known.form.get());
        draw(formPainter);
        formPainter.FinishPage();
    }
    if (!known.form) {
        draw(*d->painter);
        return;
    }
    known.lastPage = d->pageCount;
    d->painter->PlaceForm(*known.form);
}

void PdfDocumentBox::AddFormField(const QString &name, int kind, const QString &value, const QString &toolTip)
{
    d->open();
    // An option is state <k> of the group its name has before the last ".".
    const QString group = kind == OptionField && name.contains(QLatin1Char('.')) ? name.section(QLatin1Char('.'), 0, -2)
                                                                                 : name;
    if (const auto known = d->fields.find(group); known != d->fields.end()) {
        known->lastPage = d->pageCount;
        return;
    }
    PdfObject *parent = d->fieldParent();
    PdfObject *field = d->doc->GetObjects().CreateObject();
    d->writer->ReadOnOpening(field->Reference(), kind == OptionField); // the parent of its circles
    PdfDictionary &dict = field->GetDictionary();
    dict.AddKey("Parent", parent->Reference());
    dict.AddKey("T", Unicode(group));
    if (!toolTip.isEmpty())
        dict.AddKey("TU", Unicode(toolTip));
    if (kind == OptionField)
        dict.AddKey("Kids", PdfArray()); // its circles
    // Readers read every field as the file opens: keys whose value is the
    // default (no flags, left alignment) are left out.
    if (kind == TextField) {
        dict.AddKey("FT", PdfName("Tx"));
        dict.AddKey("Ff", PdfVariant(pdf_int64(4096))); // multi-line
        dict.AddKey("V", Unicode(value));
        dict.AddKey("DV", PdfString(""));
        dict.AddKey("DA", PdfString(QStringLiteral("/Helv %1 Tf 0 g").arg(qMax(1, d->fontSize)).toLatin1().constData()));
    } else {
        dict.AddKey("FT", PdfName("Btn"));
        if (kind == OptionField)
            dict.AddKey("Ff", PdfVariant(pdf_int64(49152))); // radio, never all off
        dict.AddKey("V", PdfName("Off"));
        dict.AddKey("DV", PdfName("Off"));
        dict.AddKey("DA", PdfString("/ZaDb 0 Tf 0 g"));
    }
    d->fieldKids->GetArray().push_back(field->Reference());
    d->fields.insert(group, {field, kind, d->pageCount, qMax(1, d->fontSize)});
}

void PdfDocumentBox::SetFieldProperty(const QString &name, int property, const QVariant &value)
{
    QString state;
    const auto it = d->field(name, state);
    if (it == d->fields.end())
        return; // a property of an unknown field does nothing
    it->lastPage = d->pageCount;
    PdfDictionary &dict = it->object->GetDictionary();
    switch (property) {
    case 3: // read-only off, which no flags are
        if (dict.HasKey("Ff"))
            dict.AddKey("Ff", PdfVariant(dict.GetKey("Ff")->GetNumber() & ~pdf_int64(1)));
        break;
    case 8:
        dict.AddKey("Q", PdfVariant(pdf_int64(value.toInt())));
        break;
    case 10: {
        const PdfColor c = Colour(platform::ColorNumber(value.toLongLong()));
        PdfArray bg;
        bg.push_back(PdfVariant(c.GetRed()));
        bg.push_back(PdfVariant(c.GetGreen()));
        bg.push_back(PdfVariant(c.GetBlue()));
        PdfDictionary mk;
        mk.AddKey("BG", bg);
        dict.AddKey("MK", mk);
        break;
    }
    case 20:
        if (it->kind == TextField) {
            QString text = value.toString();
            text.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
            dict.AddKey("V", Unicode(text));
        } else if (it->kind == CheckField) {
            dict.AddKey("V", PdfName(value.toInt() != 0 ? "Yes" : "Off"));
        } else if (value.toBool() && !state.isEmpty() && state != QLatin1String("0")) {
            // An option that names no circle (value 0) sets nothing.
            dict.AddKey("V", PdfName(state.toLatin1().constData()));
        }
        break;
    default: // 1: printed, which every widget is
        break;
    }
}

void PdfDocumentBox::PlaceFormField(const QString &name, int x, int y, int width, int height)
{
    d->open();
    QString state;
    const auto it = d->field(name, state);
    if (it == d->fields.end())
        return;
    const int w = width < 0 ? CheckSize : width;
    const int h = height < 0 ? CheckSize : height;
    PdfDictionary *fd = &it->object->GetDictionary();
    PdfObject *widget = nullptr;
    if (it->kind == OptionField) {
        widget = d->annotation("Widget", x, d->Y(y + h), w, h);
        d->writer->ReadOnOpening(widget->Reference());
        widget->GetDictionary().AddKey("Parent", it->object->Reference());
        fd->GetKey("Kids")->GetArray().push_back(widget->Reference());
    } else {
        // A text field or check box is its own widget, as readers open
        // fastest; placed again, it has a twin of the same name and value
        // there.
        if (it->placed) {
            PdfObject *twin = d->doc->GetObjects().CreateObject();
            d->writer->ReadOnOpening(twin->Reference());
            for (const char *key : {"T", "TU", "FT", "Ff", "V", "DV", "DA", "Q", "MK"})
                if (fd->HasKey(key))
                    twin->GetDictionary().AddKey(key, *fd->GetKey(key));
            PdfObject *parent = d->fieldParent();
            twin->GetDictionary().AddKey("Parent", parent->Reference());
            d->fieldKids->GetArray().push_back(twin->Reference());
            it->object = twin;
            fd = &twin->GetDictionary();
        }
        widget = it->object;
        d->annotate(widget, "Widget", x, d->Y(y + h), w, h);
        it->placed = true;
    }
    PdfDictionary &wd = widget->GetDictionary();
    wd.AddKey("F", PdfVariant(pdf_int64(ePdfAnnotationFlags_Print)));
    if (fd->HasKey("MK"))
        wd.AddKey("MK", *fd->GetKey("MK"));
    if (it->kind == TextField) {
        const PdfObject *q = fd->GetKey("Q");
        const PdfObject *v = fd->GetKey("V");
        PdfDictionary ap;
        ap.AddKey("N", d->textAppearance(v && v->IsString() ? QString::fromUtf8(v->GetString().GetStringUtf8().c_str())
                                                           : QString(),
                                         w, h, it->fontSize, q && q->IsNumber() ? int(q->GetNumber()) : 0));
        wd.AddKey("AP", ap);
    } else {
        const QByteArray on = it->kind == CheckField ? QByteArray("Yes") : state.toLatin1();
        wd.AddKey("AP", d->buttonLook(on, it->kind == OptionField));
        const PdfName current = fd->GetKey("V")->GetName();
        wd.AddKey("AS", current.GetName() == on.constData() ? PdfName(on.constData()) : PdfName("Off"));
    }
    it->lastPage = d->pageCount;
}

void PdfDocumentBox::LineWidth(int width) { d->lineWidth = width; }

void PdfDocumentBox::DrawRectangle(int x1, int y1, int x2, int y2)
{
    d->open();
    PdfPainter &p = *d->painter;
    p.Save();
    p.SetStrokeWidth(d->lineWidth);
    p.SetStrokingColor(d->line);
    p.SetColor(d->fill);
    p.Rectangle(qMin(x1, x2), d->Y(qMax(y1, y2)), qAbs(x2 - x1), qAbs(y2 - y1));
    p.FillAndStroke();
    p.Restore();
}

void PdfDocumentBox::MoveTo(int x, int y)
{
    d->penX = x;
    d->penY = y;
}

void PdfDocumentBox::LineTo(int x, int y)
{
    d->open();
    PdfPainter &p = *d->painter;
    p.Save();
    p.SetStrokeWidth(d->lineWidth);
    p.SetStrokingColor(d->line);
    p.DrawLine(d->penX, d->Y(d->penY), x, d->Y(y));
    p.Restore();
    d->penX = x;
    d->penY = y;
}

void TellNotWritten(const QString &path, const QString &appTitle)
{
    platform::MsgBox(QStringLiteral("The file %1 could not be written.").arg(path), platform::vbExclamation, appTitle);
}

} // namespace engine
