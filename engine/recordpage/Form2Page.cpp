/*
 * Adapts the main window's control arrays to the record page interface, so the record store can
 * read and write its boxes, labels and pictures. Each getter and setter looks up an element by
 * index in one of Form2's arrays; where the design places no element, a read gives an empty value
 * or zero and a write does nothing. While the page is held (more holdValues calls than
 * releaseValues), setters store values in m_held instead of touching widgets, and getters return
 * those stored values first. The last releaseValues, or a timed yieldToEvents, pushes the stored
 * values to the widgets through showHeldValues. Tab indexes are gathered in a map and applied in
 * one deferred pass by applyTabOrder.
 */
#include "engine/recordpage/Form2Page.h"

#include "engine/recordpage/Form2.h"
#include "platform/TableAccess.h"
#include "recordstore/AppTables.h"
#include "recordstore/PageState.h"
#include "recordstore/RecordStore.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QEventLoop>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

namespace {

// Dynamic property on a flow picture that keeps the file it was loaded from, so flowPicture can
// report it and setFlowPicture reloads only when the file changes.
constexpr const char *PictureFileProperty = "pictureFile";

// A memo's text as its box gives it back: the box breaks lines at every
// kind of line end and shows a no-break space as a blank.
QString AsMemoShowsIt(const QString &text)
{
    // True for each character the memo box shows differently from how it was given: the carriage
    // return, the Unicode line and paragraph separators, the two block marks and the no-break
    // space.
    const auto shownOtherwise = [](QChar c) {
        const char16_t u = c.unicode();
        return u == u'\r' || u == 0x2028 || u == 0x2029 || u == 0xFDD0 || u == 0xFDD1 || u == 0x00A0;
    };
    // Fast path: text with none of those characters is returned as it is, without a copy being
    // changed.
    if (std::none_of(text.cbegin(), text.cend(), shownOtherwise))
        return text; // as most memos are
    QString out = text;
    // A "\r\n" pair is collapsed first so it becomes one line end: "a\r\nb" gives "a\nb", whereas
    // the per-character pass alone would give "a\n\nb".
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (QChar &c : out) {
        switch (c.unicode()) {
        case u'\r':
        case 0x2028: // line separator
        case 0x2029: // paragraph separator
        case 0xFDD0: // the text document's own block marks
        case 0xFDD1:
            c = u'\n';
            break;
        case 0x00A0:
            c = u' ';
            break;
        default:
            break;
        }
    }
    return out;
}

} // namespace

// Keeps a reference only, so the form must outlive this page.
Form2Page::Form2Page(Form2 &form) : m_form(form)
{
}

// Field Boxes.

QString Form2Page::fieldText(int i) const
{
    const TextBoxControl *box = m_form.Nameing.at(i);
    if (!box)
        return {};
    // A held value wins only while the page is held; heldValue returns null otherwise, and the
    // box's own text is read.
    if (const auto *held = heldValue(m_held.fields, i))
        return *held;
    return box->text();
}

void Form2Page::setFieldText(int i, const QString &text)
{
    TextBoxControl *box = m_form.Nameing.at(i);
    if (!box)
        return;
    // While held, the text is cut to the box's maxLength so a held read gives what the box itself
    // would keep: with maxLength 5, "abcdefg" is stored as "abcde".
    if (!m_holds)
        box->setText(text);
    else if (text.size() > box->maxLength())
        m_held.fields[i] = text.left(box->maxLength());
    else
        m_held.fields[i] = text;
}

int Form2Page::fieldMaxLength(int i) const
{
    const TextBoxControl *box = m_form.Nameing.at(i);
    return box ? box->MaxLength() : 0;
}

void Form2Page::setFieldLocked(int i, bool locked)
{
    // The box is only written when its read-only state actually changes.
    if (TextBoxControl *box = m_form.Nameing.at(i); box && box->isReadOnly() != locked)
        box->setReadOnly(locked);
}

void Form2Page::setFieldTabIndex(int i, int tab)
{
    // setTab ignores a null widget, so an index with no box adds nothing to the tab order.
    setTab(m_form.Nameing.at(i), tab);
}

// Combo Boxes.

QString Form2Page::comboText(int i) const
{
    const controls::ComboBorder *combo = m_form.Cb.at(i);
    if (!combo)
        return {};
    if (const auto *held = heldValue(m_held.combos, i))
        return *held;
    return combo->Text();
}

void Form2Page::setComboText(int i, const QString &text)
{
    controls::ComboBorder *combo = m_form.Cb.at(i);
    if (!combo)
        return;
    // Here a MaxLength of 0 or less means no limit, so the full text is kept; a positive limit
    // cuts the text as the combo would.
    if (!m_holds)
        combo->setText(text);
    else if (combo->MaxLength() > 0 && text.size() > combo->MaxLength())
        m_held.combos[i] = text.left(combo->MaxLength());
    else
        m_held.combos[i] = text;
}

int Form2Page::comboMaxLength(int i) const
{
    const controls::ComboBorder *combo = m_form.Cb.at(i);
    return combo ? combo->MaxLength() : 0;
}

void Form2Page::setComboLocked(int i, bool locked)
{
    // Every new record unlocks every box: a box left as it is says nothing.
    if (controls::ComboBorder *combo = m_form.Cb.at(i); combo && combo->Locked() != locked)
        combo->setLocked(locked);
}

void Form2Page::setComboTabIndex(int i, int tab)
{
    const controls::ComboBorder *combo = m_form.Cb.at(i);
    // The tab order takes the inner combo widget returned by ComboBx rather than the border around
    // it.
    setTab(combo ? combo->ComboBx() : nullptr, tab);
}

// Memo Boxes.

QString Form2Page::memoText(int i) const
{
    const MemoControl *memo = m_form.Notes.at(i);
    if (!memo)
        return {};
    if (const auto *held = heldValue(m_held.memos, i))
        return *held;
    return memo->toPlainText();
}

void Form2Page::setMemoText(int i, const QString &text)
{
    MemoControl *memo = m_form.Notes.at(i);
    if (!memo)
        return;
    // Held memo text is stored as the box would show it, so memoText while held reads the same as
    // the widget would after release.
    if (m_holds)
        m_held.memos[i] = AsMemoShowsIt(text);
    else
        memo->setPlainText(text);
}

int Form2Page::memoMaxLength(int i) const
{
    const MemoControl *memo = m_form.Notes.at(i);
    // For a memo, MaxLength is read as a member value rather than called.
    return memo ? memo->MaxLength : 0;
}

void Form2Page::setMemoLocked(int i, bool locked)
{
    if (MemoControl *memo = m_form.Notes.at(i); memo && memo->isReadOnly() != locked)
        memo->setReadOnly(locked); // a memo box redoes its text's flags even when it stays as it was
}

void Form2Page::setMemoTabIndex(int i, int tab)
{
    setTab(m_form.Notes.at(i), tab);
}

// Check Boxes.

int Form2Page::checkValue(int i) const
{
    const controls::OptionBox *check = m_form.CheckBox.at(i);
    if (!check)
        return 0;
    // While held, the stored check value is returned; otherwise the check's own Value.
    if (const auto *held = heldValue(m_held.checks, i))
        return *held;
    return check->Value();
}

void Form2Page::setCheckValue(int i, int value)
{
    controls::OptionBox *check = m_form.CheckBox.at(i);
    if (!check)
        return;
    if (m_holds)
        m_held.checks[i] = quint8(value);
    else
        check->setValue(quint8(value));
}

int Form2Page::checkAppearance(int i) const
{
    const controls::OptionBox *check = m_form.CheckBox.at(i);
    return check ? check->Appearance() : 0;
}

void Form2Page::setCheckEnabled(int i, bool enabled)
{
    controls::OptionBox *check = m_form.CheckBox.at(i);
    if (!check)
        return;
    const QWidget *box = check->Check1();
    // setEnabled is called when there is no inner check widget, when its enabled state differs
    // from the one asked for, or when its mouse transparency does not already match the opposite
    // of enabled.
    if (!box || box->isEnabled() != enabled || box->testAttribute(Qt::WA_TransparentForMouseEvents) == enabled)
        check->setEnabled(enabled);
}

void Form2Page::setCheckTabIndex(int i, int tab)
{
    const controls::OptionBox *check = m_form.CheckBox.at(i);
    // The inner check widget is the one that takes a place in the tab order.
    setTab(check ? check->Check1() : nullptr, tab);
}

// Pictures and labels.

void Form2Page::setPictureFile(int i, const QString &path)
{
    ImageControl *picture = m_form.Pixbox.at(i);
    if (!picture)
        return;
    // A file and an image for the same picture exclude each other while held: setting one erases
    // the other, so whichever was given last is the one shown on release.
    if (m_holds) {
        m_held.images.erase(i);
        m_held.pictures[i] = path;
    } else {
        // An empty path shows PixBlank's picture rather than a null image.
        picture->setPicture(path.isEmpty() ? m_form.PixBlank->Picture() : QImage(path));
    }
}

void Form2Page::setPictureImage(int i, const QImage &image)
{
    ImageControl *picture = m_form.Pixbox.at(i);
    if (!picture)
        return;
    if (m_holds) {
        m_held.pictures.erase(i);
        m_held.images[i] = image;
    } else {
        picture->setPicture(image);
    }
}

QImage Form2Page::pictureImage(int i) const
{
    const ImageControl *picture = m_form.Pixbox.at(i);
    if (!picture)
        return {};
    // The held image is looked at first, then the held path; a held path is loaded from its file
    // on each call.
    if (const auto *image = heldValue(m_held.images, i))
        return *image;
    if (const auto *path = heldValue(m_held.pictures, i))
        return path->isEmpty() ? m_form.PixBlank->Picture() : QImage(*path);
    return picture->Picture();
}

// A picture that is neither a picture field nor a link takes no clicks,
// whatever the data set allows.
void Form2Page::setPictureEnabled(int i, bool enabled)
{
    ImageControl *picture = m_form.Pixbox.at(i);
    if (!picture)
        return;
    // A nonzero PictureStretched entry counts as a picture field, and a nonempty PictureLink entry
    // as a link; a picture that is neither keeps its enabled state.
    const bool field = platform::At(m_form.tables().PictureStretched, i) != 0;
    const bool link = !platform::At(m_form.state().PictureLink, i).isEmpty();
    if (field || link)
        picture->setEnabled(enabled);
}

QString Form2Page::labelCaption(int i) const
{
    const LabelControl *label = m_form.Title.at(i);
    if (!label)
        return {};
    if (const auto *held = heldValue(m_held.labels, i))
        return *held;
    return label->Caption();
}

void Form2Page::setLabelCaption(int i, const QString &caption)
{
    LabelControl *label = m_form.Title.at(i);
    if (!label)
        return;
    if (m_holds)
        m_held.labels[i] = caption;
    else
        label->setCaption(caption);
}

QString Form2Page::recordNumberText() const
{
    // The record number is an optional, so a held empty string is told apart from no value having
    // been given.
    if (m_holds && m_held.recordNumber)
        return *m_held.recordNumber;
    return m_form.Text1->text();
}

void Form2Page::setRecordNumberText(const QString &text)
{
    if (m_holds)
        m_held.recordNumber = text;
    else
        m_form.Text1->setText(text);
}

// Holding the values.

void Form2Page::holdValues()
{
    // Only the first of nested holds resets the timer, so the next yieldToEvents shows the held
    // values at once.
    if (m_holds++ == 0)
        m_heldShown.invalidate();
}

void Form2Page::releaseValues()
{
    // A release without a matching hold is ignored, and only the release that brings the count to
    // zero shows the values.
    if (m_holds == 0 || --m_holds > 0)
        return;
    // m_held is emptied before the values are shown, so a later hold starts with no values left
    // over from this one.
    const Held held = std::move(m_held);
    m_held = Held();
    showHeldValues(held);
}

// The values given while held go to the widgets as the record store gives
// a loaded record's: a check box's value without its click.
void Form2Page::showHeldValues(const Held &held)
{
    // The hold count is set to zero while showing so that each setter writes to its widget instead
    // of back into m_held; it is restored afterwards, which lets yieldToEvents show values while
    // the page stays held.
    const int holds = std::exchange(m_holds, 0);
    held.fields.forEach([this](int i, const QString &text) { setFieldText(i, text); });
    held.combos.forEach([this](int i, const QString &text) { setComboText(i, text); });
    held.memos.forEach([this](int i, const QString &text) { setMemoText(i, text); });
    recordstore::PageState &P = m_form.pageState();
    const int guard = P.ValueLoadGuard;
    // ValueLoadGuard is raised around the check writes and then set back to whatever it was, so a
    // guard already raised by a caller is kept.
    P.ValueLoadGuard = 1;
    held.checks.forEach([this](int i, int value) { setCheckValue(i, value); });
    P.ValueLoadGuard = guard;
    // Each index holds either a file or an image, never both, so showing files before images does
    // not let one overwrite the other.
    held.pictures.forEach([this](int i, const QString &path) { setPictureFile(i, path); });
    held.images.forEach([this](int i, const QImage &image) { setPictureImage(i, image); });
    held.labels.forEach([this](int i, const QString &caption) { setLabelCaption(i, caption); });
    if (held.recordNumber)
        setRecordNumberText(*held.recordNumber);
    m_holds = holds;
}

// The flow page.

int Form2Page::flowLabelUBound() const
{
    return m_form.VFieldsLabs.UBound();
}

recordstore::FlowLabelItem Form2Page::flowLabel(int i) const
{
    recordstore::FlowLabelItem item;
    const LabelControl *label = m_form.VFieldsLabs.at(i);
    // Flow elements start at index 1; index 0 and a missing element both give a default item.
    if (!label || i < 1)
        return item;
    const QFont font = label->font();
    item.visible = label->isVisibleTo(m_form.Picture1);
    item.bold = font.bold();
    item.italic = font.italic();
    item.underline = font.underline();
    item.fontSize = qRound(font.pointSizeF());
    const Qt::Alignment a = label->alignment();
    // The alignment is coded as 1 for right, 2 for centre and 0 for anything else, right being
    // tested first.
    item.alignment = a & Qt::AlignRight ? 1 : a & Qt::AlignHCenter ? 2 : 0;
    item.caption = label->Caption();
    item.foreColor = label->ForeColor();
    // The position is taken in twips through TwipsRect and rounded to whole numbers.
    const QRectF twips = TwipsRect(label);
    item.left = qRound(twips.left());
    item.top = qRound(twips.top());
    return item;
}

void Form2Page::setFlowLabel(int i, const recordstore::FlowLabelItem &item)
{
    if (i < 1)
        return;
    // Missing elements up to i are loaded first: with UBound 3 and i 6, elements 4, 5 and 6 are
    // loaded, so the indexing below finds a label.
    for (int k = m_form.VFieldsLabs.UBound() + 1; k <= i; ++k)
        m_form.VFieldsLabs.Load(k);
    LabelControl *label = m_form.VFieldsLabs[i];
    QFont font = label->font();
    font.setBold(item.bold);
    font.setItalic(item.italic);
    font.setUnderline(item.underline);
    // The point size is kept at least 1, so a stored size of 0 or less gives a 1-point font.
    font.setPointSizeF(qMax(1, item.fontSize));
    label->setFont(font);
    label->setAlignment(item.alignment);
    label->setForeColor(item.foreColor);
    SetTwipsPos(label, item.left, item.top);
    label->setCaption(item.caption);
    label->setVisible(item.visible);
}

int Form2Page::flowPictureUBound() const
{
    return m_form.VFieldsPics.UBound();
}

recordstore::FlowPictureItem Form2Page::flowPicture(int i) const
{
    recordstore::FlowPictureItem item;
    const ImageControl *picture = m_form.VFieldsPics.at(i);
    if (!picture || i < 1)
        return item;
    item.visible = picture->isVisibleTo(m_form.Picture1);
    item.pictureFile = picture->property(PictureFileProperty).toString();
    const QRectF twips = TwipsRect(picture);
    item.left = qRound(twips.left());
    item.top = qRound(twips.top());
    item.width = qRound(twips.width());
    item.height = qRound(twips.height());
    return item;
}

void Form2Page::setFlowPicture(int i, const recordstore::FlowPictureItem &item)
{
    if (i < 1)
        return;
    for (int k = m_form.VFieldsPics.UBound() + 1; k <= i; ++k)
        m_form.VFieldsPics.Load(k);
    ImageControl *picture = m_form.VFieldsPics[i];
    // The file is reloaded only when it differs from the one kept on the picture; an empty file
    // gives a null image.
    if (picture->property(PictureFileProperty).toString() != item.pictureFile) {
        picture->setProperty(PictureFileProperty, item.pictureFile);
        picture->setPicture(item.pictureFile.isEmpty() ? QImage() : QImage(item.pictureFile));
    }
    SetTwipsRect(picture, QRectF(item.left, item.top, item.width, item.height));
    picture->setVisible(item.visible);
}

void Form2Page::hideFlowEditors()
{
    m_form.HideFlowEditors();
}

void Form2Page::stackFlowItems()
{
    // Pictures are raised before labels, so every flow label ends up above every flow picture.
    for (int k = 1; k <= m_form.VFieldsPics.UBound(); ++k)
        if (ImageControl *picture = m_form.VFieldsPics.at(k))
            picture->raise();
    for (int k = 1; k <= m_form.VFieldsLabs.UBound(); ++k)
        if (LabelControl *label = m_form.VFieldsLabs.at(k))
            label->raise();
}

// Commands.

void Form2Page::setDataCommandsEnabled(bool enabled)
{
    Form2 &f = m_form;
    // Every data command takes the same enabled state.
    for (QAction *command : {f.importtxt, f.Exporting, f.Printingit, f.cuting, f.cpy, f.copyadress, f.pasting,
                             f.Erasefile, f.newrecit, f.finden[0], f.finden[2], f.finden[3], f.OldNew,
                             f.ReplaceMenu, f.ChartMenu, f.Statstical, f.IndexFLD, f.PDFA})
        command->setEnabled(enabled);
    for (QAction *report : f.Printreport)
        report->setEnabled(enabled);
    for (QWidget *control : {static_cast<QWidget *>(f.newbut), static_cast<QWidget *>(f.Frame3)})
        control->setEnabled(enabled);
    // Image elements 2 to 7 take the same state as the commands.
    for (int n = 2; n <= 7; ++n)
        f.Image[size_t(n)]->setEnabled(enabled);
}

void Form2Page::setWriteCommandsShown(bool shown)
{
    Form2 &f = m_form;
    const QList<QAction *> writing = {f.newin, f.newrecit, f.Erasefile, f.ReplaceMenu, f.importtxt};
    // Only a change of state does anything, so hiding twice does not overwrite the saved
    // visibility with the already hidden state.
    if (!shown && !m_writeHidden) {
        for (QAction *command : writing) {
            m_designedVisible.insert(command, command->isVisible());
            command->setVisible(false);
        }
        // The new-record button is kept under the nullptr key, with its visibility taken relative
        // to Frame3.
        m_designedVisible.insert(nullptr, f.newbut->isVisibleTo(f.Frame3));
        f.newbut->hide();
        m_writeHidden = true;
    } else if (shown && m_writeHidden) {
        for (QAction *command : writing)
            command->setVisible(m_designedVisible.value(command));
        f.newbut->setVisible(m_designedVisible.value(nullptr));
        m_writeHidden = false;
    }
}

QString Form2Page::windowCaption() const
{
    return m_form.windowTitle();
}

// A held page shows the values given so far before the window is painted,
// so a long command shows where it stands: at its first yield, then a few
// times a second rather than at every record.
void Form2Page::yieldToEvents()
{
    // With the timer invalid after the first hold, the held values are shown at the first yield,
    // then again only once 200 ms have passed since the last showing.
    if (m_holds && (!m_heldShown.isValid() || m_heldShown.elapsed() >= HeldShownEvery)) {
        showHeldValues(m_held);
        m_heldShown.start();
    }
    // User input is left out, so clicks and keys do not act on the page while a long command runs.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// A record that could not be read completely is not shown at all: the
// boxes it fills are emptied and locked, so that neither the values of the
// record shown before nor anything typed can pass for it. The next record
// shown sets every box again.
void Form2Page::showNoRecord()
{
    // Without a record store there is no layout, and nothing is cleared.
    const recordstore::RecordStore *store = m_form.recordStore();
    if (!store)
        return;
    recordstore::PageState &P = m_form.pageState();
    for (const recordstore::LayoutItem &item : store->state().Layout.Items) {
        const int i = item.index;
        switch (item.kind) {
        case recordstore::LayoutItem::Field:
            setFieldText(i, QString());
            setFieldLocked(i, true);
            // The field's date value is reset to 0 along with its text.
            platform::Put(P.FieldDateValue, i, 0.0);
            break;
        case recordstore::LayoutItem::Combo:
            setComboText(i, QString());
            setComboLocked(i, true);
            break;
        case recordstore::LayoutItem::Check:
            // The guard is raised around the write so the check takes its value without its click,
            // the same as in showHeldValues.
            P.ValueLoadGuard = 1;
            setCheckValue(i, 0);
            P.ValueLoadGuard = 0;
            setCheckEnabled(i, false);
            break;
        case recordstore::LayoutItem::Picture:
            setPictureFile(i, QString());
            platform::Put(P.PictureFile, i, QString());
            break;
        case recordstore::LayoutItem::Memo:
            setMemoText(i, QString());
            setMemoLocked(i, true);
            break;
        case recordstore::LayoutItem::DateStamp:
            // The date stamp is shown in a fixed label, named by RecordLayout, rather than in an
            // element of its own index.
            setLabelCaption(recordstore::RecordLayout::DateStampLabel, QString());
            P.DateStampValue = 0;
            break;
        case recordstore::LayoutItem::FlowArea:
            m_form.HideFlowEditors();
            for (int k = 1; k <= m_form.VFieldsLabs.UBound(); ++k)
                if (LabelControl *label = m_form.VFieldsLabs.at(k))
                    label->hide();
            for (int k = 1; k <= m_form.VFieldsPics.UBound(); ++k)
                if (ImageControl *picture = m_form.VFieldsPics.at(k))
                    picture->hide();
            // The flow counts are set to zero along with hiding every flow label and picture.
            P.FlowLabelCount = 0;
            P.FlowPictureCount = 0;
            break;
        }
    }
    // The record number label is cleared whatever items the layout holds.
    setLabelCaption(recordstore::RecordLayout::RecordNumberLabel, QString());
}

// Tab order.

void Form2Page::setTab(QWidget *w, int tab)
{
    if (!w)
        return;
    // A later call with the same tab index replaces the earlier widget; the QPointer lets a widget
    // deleted in the meantime drop out when the order is applied.
    m_tabOrder[tab] = w;
    if (!m_tabOrderPending) {
        m_tabOrderPending = true;
        // A zero-delay timer collects every setTab call made before control returns to the event
        // loop into one applyTabOrder; because it is tied to m_form, it does not run once the form
        // is gone.
        QTimer::singleShot(0, &m_form, [this] { applyTabOrder(); });
    }
}

void Form2Page::applyTabOrder()
{
    m_tabOrderPending = false;
    std::vector<QWidget *> order;
    order.reserve(m_tabOrder.size());
    for (const auto &[tab, w] : m_tabOrder)
        if (w)
            order.push_back(w);
    // With fewer than two widgets there is nothing to chain.
    if (order.size() < 2)
        return;

    // Chaining the boxes one after the other in their order would cost the
    // square of their number: Qt takes a widget out of the focus chain with
    // a walk back over the widgets without focus before it (frames, labels,
    // a combo box's surface), and each widget taken out leaves those behind
    // in front of the next one. So the boxes are first gathered behind the
    // first box from the last in the chain to the first (each walk covers
    // only the widgets before that box), then chained among themselves,
    // where no widget without focus stands between them any more. The
    // focus chain ends as the plain chaining leaves it.
    QWidget *first = order.front();
    std::unordered_map<const QWidget *, int> place;
    int n = 0;
    // Walks the focus chain from the window and numbers each widget until one comes round again,
    // at which point emplace fails and the loop ends.
    for (QWidget *w = first->window(); place.emplace(w, n++).second;)
        w = w->nextInFocusChain();
    std::vector<std::pair<int, QWidget *>> gathered;
    gathered.reserve(order.size() - 1);
    for (size_t i = 1; i < order.size(); ++i) {
        const auto at = place.find(order[i]);
        // A box not found in the chain is given -1, so it sorts last and is gathered after all the
        // others.
        gathered.emplace_back(at == place.end() ? -1 : at->second, order[i]);
    }
    // Gathering runs in descending chain order, and each call puts its box right after first:
    // boxes at places 12, 9 and 4 are gathered in that order, leaving first, 4, 9, 12.
    std::sort(gathered.begin(), gathered.end(), std::greater<>());
    for (const auto &[at, w] : gathered)
        QWidget::setTabOrder(first, w);
    // The final pass sets the order the store asked for, now with no widget without focus between
    // the boxes.
    for (size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

} // namespace engine
