#include "engine/pdfmail/PdfDocumentBox.h"

#include "platform/Files.h"
#include "platform/JpegEncoder.h"
#include "platform/MsgBox.h"
#include "platform/RuntimeError.h"

#include <podofo/podofo.h>

#include <fontconfig/fontconfig.h>

#include <QHash>
#include <QMap>

#include <vector>

namespace engine {

using namespace PoDoFo;

namespace {

constexpr int PageImageQuality = 90;
constexpr int CheckSize = 11; // points, a check box's or option circle's side

PdfString Unicode(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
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

} // namespace

// One form field: its dictionary and, for option rows, the states of its
// widgets.
struct FieldObject {
    PdfObject *object = nullptr;
    int kind = PdfBox::TextField;
    std::vector<PdfObject *> widgets;
};

struct PdfDocumentBox::Document {
    // Settings.
    QString path;
    QString title;
    QString creator;
    int width = 595;
    int height = 842;

    // The document being written.
    std::unique_ptr<PdfMemDocument> doc;
    std::vector<PdfPage *> pages;
    std::unique_ptr<PdfPainter> painter;
    QMap<QString, FieldObject> fields;
    // One image object per picture, drawn on every page that shows it.
    QHash<qint64, PdfImage *> images;
    std::vector<std::unique_ptr<PdfImage>> ownedImages;
    PdfObject *fieldsArray = nullptr;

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
        for (PdfPage *p : pages)
            delete p;
        pages.clear();
        images.clear();
        ownedImages.clear();
        fields.clear();
        fieldsArray = nullptr;
        doc.reset();
    }
    PdfPage *page() const { return pages.empty() ? nullptr : pages.back(); }
    void open()
    {
        if (!doc)
            throw platform::RuntimeError(platform::ErrInvalidProcedureCall, QStringLiteral("no document begun"));
    }
    void addPage()
    {
        if (painter->GetPage())
            painter->FinishPage();
        pages.push_back(new PdfPage(PdfRect(0, 0, width, height), doc.get()));
        painter->SetPage(pages.back());
    }
    PdfFont *font()
    {
        const QByteArray file = FontFile(fontName, bold, italic);
        const QByteArray family = fontName.toUtf8();
        const PdfEncoding *encoding = charset == 0 ? PdfEncodingFactory::GlobalWinAnsiEncodingInstance()
                                                   : PdfEncodingFactory::GlobalIdentityEncodingInstance();
        PdfFont *f = doc->CreateFontSubset(family.constData(), bold, italic, false, encoding,
                                           file.isEmpty() ? nullptr : file.constData());
        if (!f)
            f = doc->CreateFont("Helvetica", bold, italic);
        f->SetFontSize(float(fontSize > 0 ? fontSize : 1));
        f->SetUnderlined(underline);
        f->SetStrikeOut(strikeOut);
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
    PdfObject *acroForm()
    {
        if (fieldsArray)
            return fieldsArray;
        PdfAcroForm *form = doc->GetAcroForm(true, ePdfAcroFormDefaultAppearance_None);
        form->SetNeedAppearances(true);
        PdfObject *formObject = form->GetObject();
        PdfFont *helv = doc->CreateFont("Helvetica", false, false, false,
                                        PdfEncodingFactory::GlobalWinAnsiEncodingInstance(),
                                        PdfFontCache::eFontCreationFlags_AutoSelectBase14, false);
        PdfFont *zadb = doc->CreateFont("ZapfDingbats", false, false, true,
                                        PdfEncodingFactory::GlobalWinAnsiEncodingInstance(),
                                        PdfFontCache::eFontCreationFlags_AutoSelectBase14, false);
        PdfDictionary fonts;
        fonts.AddKey("Helv", helv->GetObject()->Reference());
        fonts.AddKey("ZaDb", zadb->GetObject()->Reference());
        PdfDictionary resources;
        resources.AddKey("Font", fonts);
        formObject->GetDictionary().AddKey("DR", resources);
        formObject->GetDictionary().AddKey("DA", PdfString("/Helv 0 Tf 0 g"));
        if (!formObject->GetDictionary().HasKey("Fields"))
            formObject->GetDictionary().AddKey("Fields", PdfArray());
        fieldsArray = formObject->GetDictionary().GetKey("Fields");
        return fieldsArray;
    }
    // An appearance stream of a check box or option circle, ticked or not.
    PdfObject *appearance(bool on, bool circle)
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
        PdfObject *object = x->GetObject();
        delete x;
        return object;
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
    d->painter = std::make_unique<PdfPainter>();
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
        // The pages hang into the page tree at once: adding them one by one
        // walks the tree each time.
        PdfObject *tree = d->doc->GetPagesTree()->GetObject();
        PdfArray kids;
        for (PdfPage *p : d->pages) {
            kids.push_back(p->GetObject()->Reference());
            p->GetObject()->GetDictionary().AddKey("Parent", tree->Reference());
        }
        tree->GetDictionary().AddKey("Kids", kids);
        tree->GetDictionary().AddKey("Count", PdfVariant(pdf_int64(d->pages.size())));
        d->doc->GetInfo()->SetTitle(Unicode(d->title));
        d->doc->GetInfo()->SetCreator(Unicode(d->creator));
        d->doc->EmbedSubsetFonts();
        PdfRefCountedBuffer buffer;
        PdfOutputDevice device(&buffer);
        d->doc->Write(&device);
        const QByteArray bytes(buffer.GetBuffer(), qsizetype(device.GetLength()));
        d->discard();
        platform::WriteFileWhole(d->path, bytes);
        return true;
    } catch (const PdfError &) {
    } catch (const platform::RuntimeError &) {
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
    PdfImage *image = d->images.value(picture.cacheKey());
    if (!image) {
        const QByteArray jpeg = Jpeg(picture);
        if (jpeg.isEmpty())
            return;
        d->ownedImages.push_back(std::make_unique<PdfImage>(d->doc.get()));
        image = d->ownedImages.back().get();
        image->LoadFromJpegData(reinterpret_cast<const unsigned char *>(jpeg.constData()), jpeg.size());
        d->images.insert(picture.cacheKey(), image);
    }
    d->painter->DrawImage(x1, d->Y(y2), image, double(x2 - x1) / picture.width(), double(y2 - y1) / picture.height());
}

void PdfDocumentBox::AddLink(int x1, int y1, int x2, int y2, const QString &address)
{
    d->open();
    PdfAnnotation *link =
        d->page()->CreateAnnotation(ePdfAnnotation_Link, PdfRect(qMin(x1, x2), d->Y(qMax(y1, y2)), qAbs(x2 - x1), qAbs(y2 - y1)));
    PdfAction action(ePdfAction_URI, d->doc.get());
    action.SetURI(PdfString(address.toUtf8().constData()));
    link->SetAction(action);
    link->SetBorderStyle(0, 0, 0);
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
    PdfPainter &p = *d->painter;
    p.Save();
    p.SetFont(d->font());
    p.SetColor(d->text);
    const EPdfAlignment align = alignment == 1 ? ePdfAlignment_Right : alignment == 2 ? ePdfAlignment_Center
                                                                                        : ePdfAlignment_Left;
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    p.DrawMultiLineText(x1, d->Y(y2), x2 - x1, y2 - y1, Unicode(lines), align, ePdfVerticalAlignment_Top, true, true);
    p.Restore();
}

void PdfDocumentBox::AddFormField(const QString &name, int kind, const QString &value, const QString &toolTip)
{
    d->open();
    // An option is state <k> of the group its name has before the last ".".
    const QString group = kind == OptionField && name.contains(QLatin1Char('.')) ? name.section(QLatin1Char('.'), 0, -2)
                                                                                 : name;
    if (d->fields.contains(group))
        return;
    PdfObject *fields = d->acroForm();
    PdfObject *field = d->doc->GetObjects().CreateObject();
    PdfDictionary &dict = field->GetDictionary();
    dict.AddKey("T", Unicode(group));
    if (!toolTip.isEmpty())
        dict.AddKey("TU", Unicode(toolTip));
    dict.AddKey("Kids", PdfArray());
    if (kind == TextField) {
        dict.AddKey("FT", PdfName("Tx"));
        dict.AddKey("Ff", PdfVariant(pdf_int64(4096))); // multi-line
        dict.AddKey("V", Unicode(value));
        dict.AddKey("DA", PdfString(QStringLiteral("/Helv %1 Tf 0 g").arg(qMax(1, d->fontSize)).toLatin1().constData()));
    } else {
        dict.AddKey("FT", PdfName("Btn"));
        if (kind == OptionField)
            dict.AddKey("Ff", PdfVariant(pdf_int64(49152))); // radio, never all off
        dict.AddKey("V", PdfName("Off"));
        dict.AddKey("DA", PdfString("/ZaDb 0 Tf 0 g"));
    }
    fields->GetArray().push_back(field->Reference());
    d->fields.insert(group, {field, kind, {}});
}

void PdfDocumentBox::SetFieldProperty(const QString &name, int property, const QVariant &value)
{
    QString state;
    const auto it = d->field(name, state);
    if (it == d->fields.end())
        return; // a property of an unknown field does nothing
    PdfDictionary &dict = it->object->GetDictionary();
    switch (property) {
    case 3: // read-only off
        dict.AddKey("Ff", PdfVariant(pdf_int64(dict.HasKey("Ff") ? dict.GetKey("Ff")->GetNumber() & ~pdf_int64(1) : 0)));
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
    PdfAnnotation *widget = d->page()->CreateAnnotation(ePdfAnnotation_Widget, PdfRect(x, d->Y(y + h), w, h));
    widget->SetFlags(ePdfAnnotationFlags_Print);
    PdfDictionary &wd = widget->GetObject()->GetDictionary();
    wd.AddKey("Parent", it->object->Reference());
    PdfDictionary &fd = it->object->GetDictionary();
    if (fd.HasKey("MK"))
        wd.AddKey("MK", *fd.GetKey("MK"));
    if (it->kind != TextField) {
        const QByteArray on = it->kind == CheckField ? QByteArray("Yes") : state.toLatin1();
        const bool circle = it->kind == OptionField;
        PdfDictionary normal;
        normal.AddKey(PdfName(on.constData()), d->appearance(true, circle)->Reference());
        normal.AddKey("Off", d->appearance(false, circle)->Reference());
        PdfDictionary ap;
        ap.AddKey("N", normal);
        wd.AddKey("AP", ap);
        const PdfName current = fd.GetKey("V")->GetName();
        wd.AddKey("AS", current.GetName() == on.constData() ? PdfName(on.constData()) : PdfName("Off"));
    }
    fd.GetKey("Kids")->GetArray().push_back(widget->GetObject()->Reference());
    it->widgets.push_back(widget->GetObject());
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
