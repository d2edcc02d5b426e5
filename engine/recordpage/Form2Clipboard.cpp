// The record page's clipboard commands: Copy All puts the shown record on
// the clipboard as XML record text, Copy and Cut serve the focused text
// box or the current picture field, Paste brings a picture, a record or
// text in; and XMLimport, the one reader of XML record text.

#include "engine/recordpage/Form2.h"
#include "engine/recordpage/Form2Entry.h"

#include "engine/exchange/DelimitedImport.h"
#include "engine/exchange/ExportText.h"
#include "engine/exchange/ImportValues.h"
#include "engine/exchange/XmlRecordText.h"
#include "engine/pdfmail/JpegPicture.h"
#include "platform/Codec.h"
#include "platform/Files.h"
#include "platform/MsgBox.h"
#include "platform/RuntimeError.h"
#include "platform/TableAccess.h"
#include "recordstore/AppTables.h"
#include "recordstore/FlowPageArea.h"
#include "recordstore/PageState.h"
#include "recordstore/RecordStore.h"

#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>

namespace engine {

namespace {

using platform::At;

constexpr const char *FlowPictureFileProperty = "pictureFile"; // as the record page keeps it

bool Named(const QString &name) { return !name.trimmed().isEmpty(); }

QString WithNewlines(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text.replace(u'\r', u'\n');
}

void PutText(const QString &text)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(text);
}

// The selected text of a focused text box, or nothing when the focus is
// on no text box.
std::optional<QString> SelectedText(QWidget *focused)
{
    if (auto *line = qobject_cast<QLineEdit *>(focused))
        return line->selectedText();
    if (auto *memo = qobject_cast<QPlainTextEdit *>(focused))
        return WithCrLf(memo->textCursor().selectedText().replace(QChar(0x2029), u'\n'));
    return std::nullopt;
}

void ReplaceSelection(QWidget *focused, const QString &text)
{
    if (auto *line = qobject_cast<QLineEdit *>(focused)) {
        if (!line->isReadOnly())
            line->insert(text);
    } else if (auto *memo = qobject_cast<QPlainTextEdit *>(focused)) {
        if (!memo->isReadOnly())
            memo->insertPlainText(WithNewlines(text));
    }
}

// A picture drawn stretched over width x height pixels.
QImage Stretched(const QImage &picture, int width, int height)
{
    QImage out(qMax(1, width), qMax(1, height), QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter painter(&out);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(out.rect(), picture);
    return out;
}

} // namespace

// The value element of one record object, kinds numbered as the
// multi-selection numbers them; nothing for an object without an element.
static std::optional<XmlElement> ElementOf(Form2 &w, int kind, int index)
{
    switch (kind) {
    case 1:
        if (const TextBoxControl *box = w.Nameing.at(index); box && index >= 1 && Named(box->Tag))
            return XmlElement{box->Tag, XmlEscape(box->text())};
        break;
    case 2:
        if (const controls::ComboBorder *combo = w.Cb.at(index); combo && index >= 1 && Named(ObjectTag(combo)))
            return XmlElement{ObjectTag(combo), XmlEscape(combo->Text())};
        break;
    case 3:
        if (const controls::OptionBox *check = w.CheckBox.at(index); check && Named(check->Tag()))
            return XmlElement{check->Tag(), QString::number(check->Value())};
        break;
    case 4:
        if (const MemoControl *memo = w.Notes.at(index); memo && index >= 1 && Named(memo->Tag))
            return XmlElement{memo->Tag, XmlEscape(WithCrLf(memo->toPlainText()))};
        break;
    default:
        break;
    }
    return std::nullopt;
}

void Form2::copyadress_Click()
{
    XmlRecord record;
    record.appName = F.AppName.toLower();
    record.recordNumber = m_store ? m_store->state().CurrentRecord : 0;
    const int counts[] = {0, T.FieldCount, T.ComboCount, T.CheckCount, T.MemoCount};
    for (int kind = 1; kind <= 4; ++kind)
        for (int i = kind == 3 ? 0 : 1; i <= counts[kind]; ++i)
            if (std::optional<XmlElement> element = ElementOf(*this, kind, i))
                record.elements.push_back(std::move(*element));
    for (int i = 0; i <= T.PictureCount; ++i) {
        const QString name = At(F.PictureFieldName, i);
        if (Named(name))
            record.elements.push_back({name, At(P.PictureFile, i)});
    }
    if (T.FlowPageEnabled == 1) {
        record.flowPage = true;
        for (int k = 1; k <= P.FlowLabelCount; ++k) {
            const LabelControl *label = VFieldsLabs.at(k);
            if (!label)
                continue;
            const QFont font = label->font();
            const QRectF twips = TwipsRect(label);
            record.labels.push_back({label->Caption(), label->Alignment(), font.pointSizeF(), font.bold(),
                                     font.italic(), font.underline(), qint64(qint32(label->ForeColor())),
                                     twips.left(), twips.top(), At(P.FlowLabelPage, k)});
        }
        for (int k = 1; k <= P.FlowPictureCount; ++k) {
            const ImageControl *picture = VFieldsPics.at(k);
            if (!picture)
                continue;
            const QRectF twips = TwipsRect(picture);
            record.pictures.push_back({At(P.FlowPictureNumber, k), At(P.FlowItemRecordRef, k),
                                       At(P.FlowPicturePage, k), twips.left(), twips.top(), twips.width(),
                                       twips.height()});
        }
    }
    PutText(XmlRecordTextOf(record));
}

void Form2::cpy_Click()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    if (F.MultiSelectionCount() < 1) {
        if (const std::optional<QString> selected = SelectedText(focusWidget()))
            clipboard->setText(*selected);
        else if (const ImageControl *picture = Pixbox.at(F.CurrentPictureField); picture && !picture->Picture().isNull())
            clipboard->setImage(picture->Picture());
        return;
    }
    QString lines;
    for (const FormState::SelectedObject &object : F.MultiSelection)
        if (std::optional<XmlElement> element = ElementOf(*this, object.kind, object.index))
            lines += XmlElementLine(*element);
    clipboard->setText(lines);
}

void Form2::cuting_Click()
{
    QWidget *focused = focusWidget();
    entry::LockShownRecord(*this);
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    if (const std::optional<QString> selected = SelectedText(focused)) {
        clipboard->setText(*selected);
        // A box of a record that may not change keeps its text.
        if (focused == Text1 || !entry::ReadOnly(*this))
            ReplaceSelection(focused, QString());
    } else if (const ImageControl *picture = Pixbox.at(F.CurrentPictureField);
               picture && !picture->Picture().isNull()) {
        clipboard->setImage(picture->Picture());
    }
}

// A record that may not change takes nothing: no picture file is written
// and no value is set that could not be kept.
void Form2::pasting_Click()
{
    QWidget *focused = focusWidget();
    entry::LockShownRecord(*this);
    if (entry::ReadOnly(*this)) {
        if (focused == Text1)
            ReplaceSelection(focused, QGuiApplication::clipboard()->text());
        return;
    }
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    const int field = F.CurrentPictureField;
    if (data && data->hasImage() && At(T.PictureStretched, field) == 1 && Pixbox.at(field)) {
        PastePicture(field, qvariant_cast<QImage>(data->imageData()));
        return;
    }
    const QString text = QGuiApplication::clipboard()->text();
    if (PasteXmlRecord(text))
        return;
    ReplaceSelection(focused, text);
}

// The clipboard's picture, stretched to as many pixels as the field
// measures in twips, stored as the data set's next picture file. The old
// file goes once the record naming the new one has been saved.
void Form2::PastePicture(int field, const QImage &picture)
{
    if (!m_store || picture.isNull())
        return;
    ImageControl *box = Pixbox[field];
    const QRectF twips = TwipsRect(box);
    const QImage drawn = Stretched(picture, qRound(twips.width()), qRound(twips.height()));
    const QString folder = m_store->state().Paths.PicturesFolder;
    m_store->ClearUnsavedPictures();
    QString name;
    try {
        name = m_store->ClaimPictureFile();
        SavePictureAsJpeg(drawn, folder + name, windowTitle());
    } catch (const platform::RuntimeError &) {
        if (!name.isEmpty())
            m_store->DropUnsavedPicture(name);
        return;
    }
    m_store->ReplacePictureFile(field, name);
    box->setPicture(drawn);
}

// A record from another computer: what was read otherwise than this
// computer writes it (a date written day first, a number with the other
// decimal sign) is said.
bool Form2::PasteXmlRecord(const QString &text)
{
    ImportOutcome changes;
    if (!XMLimport(text, &changes))
        return false;
    if (const QString changed = ChangedValuesText(changes); !changed.isEmpty())
        platform::MsgBox(changed, platform::vbExclamation, T.AppTitle);
    return true;
}

bool Form2::XMLimport(const QString &text, ImportOutcome *changes)
{
    return ReadXmlRecord(text, changes, true);
}

bool Form2::XmlNamesAnObject(const QString &text)
{
    return ReadXmlRecord(text, nullptr, false);
}

// Without fill, the page is left alone and the walk ends at the first
// element the import would take.
bool Form2::ReadXmlRecord(const QString &text, ImportOutcome *changes, bool fill)
{
    XmlRecordReader reader(text);
    bool took = false;
    QString value;
    // False when the element was broken: the import ends there.
    const auto take = [&](const QString &name, const auto &apply) {
        if (!Named(name))
            return true;
        switch (reader.take(name, value)) {
        case XmlRecordReader::Found::Missing:
            return true;
        case XmlRecordReader::Found::Broken:
            return false;
        case XmlRecordReader::Found::Taken:
            break;
        }
        took = true;
        return fill && apply();
    };

    // A record written where numbers are written the other way round shows
    // it by a number only that way reads: its numbers that either way
    // reads are read so too.
    bool otherForm = false;
    XmlRecordReader look(text); // taking an element blanks it: a reader of its own
    for (int i = 1; i <= T.FieldCount && fill && !otherForm; ++i)
        if (TextBoxControl *box = Nameing.at(i); box && platform::IsNumberType(At(T.FieldType, i)) &&
                                                  look.take(box->Tag, value) == XmlRecordReader::Found::Taken) {
            QString number = XmlUnescape(value);
            otherForm = platform::ToLocaleNumberForm(number, T.DecimalSeparator) == platform::NumberForm::Other;
        }

    // An "N/A" box holds the user's own value, never one from outside.
    for (int i = 1; i <= T.FieldCount; ++i)
        if (TextBoxControl *box = Nameing.at(i); box && At(T.FieldNA, i) == 0)
            if (!take(box->Tag, [&] {
                    SetImportedFieldText(i, XmlUnescape(value), changes, otherForm);
                    return true;
                }))
                return took;
    for (int i = 1; i <= T.ComboCount; ++i)
        if (controls::ComboBorder *combo = Cb.at(i))
            if (!take(ObjectTag(combo), [&] {
                    combo->setText(XmlUnescape(value));
                    return true;
                }))
                return took;
    for (int i = 0; i <= T.CheckCount; ++i)
        if (controls::OptionBox *check = CheckBox.at(i))
            if (!take(check->Tag(), [&] {
                    const std::optional<int> v = CheckValueFromXml(value);
                    if (!v)
                        return false;
                    P.ValueLoadGuard = 1;
                    check->setValue(*v);
                    P.ValueLoadGuard = 0;
                    return true;
                }))
                return took;
    for (int i = 1; i <= T.MemoCount; ++i)
        if (MemoControl *memo = Notes.at(i))
            if (!take(memo->Tag, [&] {
                    memo->setPlainText(WithNewlines(XmlUnescape(value)));
                    return true;
                }))
                return took;
    for (int i = 0; i <= T.PictureCount; ++i)
        if (Pixbox.at(i))
            if (!take(At(F.PictureFieldName, i), [&] {
                    SetImportedPicture(i, XmlUnescape(value).trimmed());
                    return true;
                }))
                return took;
    if (T.FlowPageEnabled == 1) {
        bool complete = true;
        if (const std::optional<QStringList> lines = reader.flowSection(complete)) {
            took = true;
            if (complete && fill)
                for (const QString &line : *lines)
                    if (!line.isEmpty() && !AddImportedFlowLine(line))
                        break;
        }
    }
    return took;
}

// A field box's text from outside: a date field also takes the date value
// the text names, so that the save stores the date shown.
void Form2::SetImportedFieldText(int i, const QString &text, ImportOutcome *changes, bool eitherAsOther)
{
    TextBoxControl *box = Nameing[i];
    const int type = At(T.FieldType, i);
    if (platform::IsNumberType(type)) {
        QString number = text;
        const platform::NumberForm form = platform::ToLocaleNumberForm(number, T.DecimalSeparator, eitherAsOther);
        const bool left = form == platform::NumberForm::Neither;
        const bool turned = form == platform::NumberForm::Other || (form == platform::NumberForm::Either && eitherAsOther);
        if (changes && (left || turned)) {
            ImportNote note;
            note.column = box->Tag;
            note.value = text;
            note.change = left ? ValueChange::NoNumberForm : ValueChange::OtherForm;
            note.taken = left ? QString() : number;
            NoteChange(*changes, std::move(note));
        }
        if (!left)
            box->setText(number);
        return;
    }
    if (platform::IsDateType(type)) {
        const ImportedDay day = DateForField(text);
        if (day.serial) {
            platform::Put(P.FieldDateValue, i, *day.serial);
            box->setText(DateFieldText(*day.serial));
            if (changes && day.change != ValueChange::None) {
                ImportNote note;
                note.column = box->Tag;
                note.value = text;
                NoteDate(*changes, std::move(note), day);
            }
            return;
        }
    }
    box->setText(text);
}

// Only a picture of the data set's own pictures folder, named as the store
// names its files, is shown; an empty or missing one leaves the field
// without a picture, and a name that reaches elsewhere is ignored. A
// picture that is no field (a logo) is the design's and keeps its image.
// The record gets a file of its own: a file two records named would go
// with the first of them cleared or given another picture.
void Form2::SetImportedPicture(int i, const QString &name)
{
    if (At(T.PictureStretched, i) != 1)
        return;
    if (!name.isEmpty() && !IsStoredPictureName(name))
        return;
    const QString folder = m_store ? m_store->state().Paths.PicturesFolder : QString();
    const QImage picture = name.isEmpty() || folder.isEmpty() ? QImage() : QImage(folder + name);
    if (picture.isNull()) {
        platform::Put(P.PictureFile, i, QString());
        Pixbox[i]->setPicture(PixBlank->Picture());
        return;
    }
    QString own = name;
    if (name != At(P.PictureFile, i)) {
        try {
            own = m_store->ClaimPictureFile();
            platform::WriteFileWhole(folder + own, platform::ReadFileWhole(folder + name), false,
                                     platform::Replaces::OwnFile);
        } catch (const platform::RuntimeError &) {
            if (own != name)
                m_store->DropUnsavedPicture(own);
            return; // the field keeps what it had
        }
    }
    platform::Put(P.PictureFile, i, own);
    Pixbox[i]->setPicture(picture);
}

// One label or picture line of a flow-page section; false when the import
// ends at it (a damaged line, a missing picture, a full flow area).
bool Form2::AddImportedFlowLine(const QString &line)
{
    const XmlFlowLine read = ReadFlowLine(line);
    if (read.kind == XmlFlowLine::Label) {
        if (!FlowAreaHasRoom(recordstore::FlowAreaBytes(1, platform::ToCodePage(read.label.caption).size(), 0) -
                             recordstore::FlowAreaBytes(0, 0, 0)))
            return false;
        const XmlFlowLabel &l = read.label;
        const int n = ++P.FlowLabelCount;
        LabelControl *label = VFieldsLabs.at(n) ? VFieldsLabs[n] : VFieldsLabs.Load(n);
        platform::GrowTo(P.FlowLabelPage, n);
        label->raise();
        label->setCaption(l.caption);
        label->setAlignment(l.alignment);
        QFont font = label->font();
        if (l.fontSize > 0)
            font.setPointSizeF(l.fontSize);
        font.setBold(l.bold);
        font.setItalic(l.italic);
        font.setUnderline(l.underline);
        label->setFont(font);
        label->setForeColor(platform::ColorNumber(l.foreColor));
        SetTwipsPos(label, l.left, l.top);
        label->adjustSize();
        P.FlowLabelPage[size_t(n)] = l.page;
        if (l.page == P.PageShown)
            label->show();
        return read.ok;
    }
    if (read.kind == XmlFlowLine::Picture) {
        if (!FlowAreaHasRoom(recordstore::FlowAreaBytes(0, 0, 1) - recordstore::FlowAreaBytes(0, 0, 0)))
            return false;
        const XmlFlowPicture &p = read.picture;
        const int n = ++P.FlowPictureCount;
        ImageControl *picture = VFieldsPics.at(n) ? VFieldsPics[n] : VFieldsPics.Load(n);
        for (std::vector<int> *table : {&P.FlowPicturePage, &P.FlowPictureNumber, &P.FlowItemRecordRef})
            platform::GrowTo(*table, n);
        picture->raise();
        P.FlowPictureNumber[size_t(n)] = p.number;
        P.FlowItemRecordRef[size_t(n)] = p.recordRef;
        P.FlowPicturePage[size_t(n)] = p.page;
        SetTwipsRect(picture, QRectF(p.left, p.top, p.width, p.height));
        const QString file = T.AppFolder + QStringLiteral("Images/") + QString::number(p.number) +
                             QStringLiteral(".gif");
        const QImage image(file);
        picture->setProperty(FlowPictureFileProperty, file);
        picture->setPicture(image);
        if (p.page == P.PageShown)
            picture->show();
        return read.ok && !image.isNull();
    }
    return true;
}

} // namespace engine
