// The flow page's items under the mouse: labels selected, dragged (never
// snapped) and captioned in place; pictures selected, dragged, snapped,
// resized with the handle and followed by their links. The caption editor
// also edits the captions of the design's own labels.

#include "engine/recordpage/Form2.h"

#include "engine/recordpage/FlowGrid.h"
#include "engine/recordpage/FlowPageParts.h"
#include "engine/recordpage/vTools.h"
#include "platform/Codec.h"
#include "platform/MsgBox.h"
#include "platform/Rounding.h"
#include "platform/TableAccess.h"
#include "platform/Units.h"
#include "recordstore/AppTables.h"
#include "recordstore/PageState.h"
#include "recordstore/RecordStore.h"

#include <QMenu>
#include <QTextDocument>

namespace engine {

using namespace flowpage;

namespace {

constexpr int FirstDesignLabel = 6; // 1 to 5 are the window's own labels
constexpr int SmallestPicturePixels = 24;
constexpr int LinkHintRight = 25;   // pixels beside the pointer
constexpr int LinkHintDown = 10;

// The record flow picture i leads to, 0 none.
int LinkOf(const recordstore::PageState &p, int i)
{
    return platform::At(p.FlowItemRecordRef, i);
}

QPoint WholeTwips(double x, double y)
{
    return QPoint(int(platform::RoundHalfEven(x)), int(platform::RoundHalfEven(y)));
}

} // namespace

// Flow labels: selected, dragged and edited; never snapped.

void Form2::VFieldsLabs_MouseDown(int index, int button, double x, double y)
{
    LabelControl *label = VFieldsLabs.at(index);
    if (button != 1 || !label)
        return;
    FlowToolState &f = F.Flow;
    F.FocusKind = 6;
    EditLabels->hide();
    BB1->hide();
    if (m_tools)
        m_tools->HideReference();
    f.FlowSelection = {FlowItem::Label, index};
    m_fillingEditor = true;
    EditLabels->setPlainText(label->Caption());
    m_fillingEditor = false;
    f.FlowDragStart = WholeTwips(x, y);
    m_flowDragging = LockForFlowChange();
    if (m_tools)
        m_tools->ShowLabelFormat(*label);
}

void Form2::VFieldsLabs_MouseMove(int index, int buttons, double x, double y)
{
    LabelControl *label = VFieldsLabs.at(index);
    if (!(buttons & 1) || !m_flowDragging || !label)
        return;
    // The pointer is read relative to the label, which moves with it.
    const QPoint start = F.Flow.FlowDragStart;
    const QRectF r = TwipsRect(label);
    SetTwipsPos(label, r.left() + x - start.x(), r.top() + y - start.y());
}

void Form2::VFieldsLabs_MouseUp(int)
{
    m_flowDragging = false;
    F.Flow.FlowPageMode = 0;
}

void Form2::VFieldsLabs_DblClick(int index)
{
    LabelControl *label = VFieldsLabs.at(index);
    // A record that may not change keeps its captions.
    if (!label || !LockForFlowChange())
        return;
    F.Flow.FlowSelection = {FlowItem::Label, index};
    const int alignment = label->Alignment();
    AlignCaptionEditor(alignment);
    EditLabels->setPlainText(label->Caption());
    const QRectF r = TwipsRect(label);
    EditLabels->setFont(label->font());
    ApplyForeColor(EditLabels, label->ForeColor());
    // The editor's text lies over the label's.
    const double shift = alignment == 2 ? Twips(15) : alignment == 1 ? Twips(30) : 0;
    SetTwipsRect(EditLabels, QRectF(r.left() - shift, r.top(), r.width() + Twips(30), r.height()));
    if (m_tools)
        m_tools->Fchange->show();
    EditLabels->show();
    EditLabels->raise();
    EditLabels->setFocus();
    F.FocusKind = 6;
}

// Flow pictures: selected, dragged, snapped and followed by their link.

void Form2::VFieldsPics_MouseDown(int index, int button, double x, double y)
{
    ImageControl *picture = VFieldsPics.at(index);
    if (!picture)
        return;
    FlowToolState &f = F.Flow;
    f.FlowSelection = {FlowItem::Picture, index};
    Picture1->setFocus(); // a box being edited is left first
    if (button == 1) {
        F.FocusKind = 6;
        f.FlowDragStart = WholeTwips(x, y);
        if (m_tools) {
            m_tools->ShowPictureRef(LinkOf(P, index));
            m_tools->Fchange->hide();
        }
        MoveHandleTo(BB1, picture);
        BB1->hide();
        EditLabels->hide();
        BB1->raise();
        m_flowDragging = LockForFlowChange();
    } else if (button == 2) {
        ShTools->setVisible(FlowToolsOffered());
        Popmenu->popup(picture->mapToGlobal(QPoint(platform::TwipsToPixelsRounded(x),
                                                   platform::TwipsToPixelsRounded(y))));
    }
}

void Form2::VFieldsPics_MouseMove(int index, int buttons, double x, double y)
{
    ImageControl *picture = VFieldsPics.at(index);
    if (!picture)
        return;
    if ((buttons & 1) && m_flowDragging) {
        const QPoint start = F.Flow.FlowDragStart;
        const QRectF r = TwipsRect(picture);
        SetTwipsPos(picture, r.left() + x - start.x(), r.top() + y - start.y());
    }
    // The link hint beside the pointer.
    LabelControl *hint = VFieldsLabs.templ();
    const int link = LinkOf(P, index);
    if (link <= 0) {
        hint->hide();
        return;
    }
    const QRectF r = TwipsRect(picture);
    hint->setCaption(QStringLiteral("Goto ") + QString::number(link));
    SetTwipsPos(hint, r.left() + x + Twips(LinkHintRight), r.top() + y + Twips(LinkHintDown));
    hint->lower();
    hint->show();
}

void Form2::VFieldsPics_MouseUp(int, int button)
{
    const bool wasDragging = m_flowDragging;
    m_flowDragging = false;
    if (button != 1 || !wasDragging || F.Flow.FlowSelection.kind != FlowItem::Picture)
        return;
    GridSnap();
    if (QWidget *picture = FlowSelectionWidget()) {
        MoveHandleTo(BB1, picture);
        BB1->show();
        BB1->raise();
    }
}

void Form2::VFieldsPics_DblClick(int index)
{
    const int link = LinkOf(P, index);
    if (link <= 0 || !m_store)
        return;
    recordstore::StoreState &s = m_store->state();
    // A changed record that cannot be written keeps the page where it is.
    if (s.RecordDirty != 0 && !m_store->SaveRecord())
        return;
    m_store->RecountRecords();
    if (link > s.RecordCount)
        return;
    m_flowDragging = false;
    BB1->hide();
    VFieldsLabs.templ()->hide();
    s.CurrentRecord = link;
    m_store->LoadRecord();
}

// The resize handle of the selected picture.

void Form2::BB1_MouseDown(int button, double x, double y)
{
    m_handleDragging = button == 1 && F.Flow.FlowSelection.kind == FlowItem::Picture;
    if (m_handleDragging)
        F.Flow.FlowDragStart = WholeTwips(x, y);
}

void Form2::BB1_MouseMove(int buttons, double x, double y)
{
    QWidget *picture = FlowSelectionWidget();
    if (!(buttons & 1) || !m_handleDragging || !picture)
        return;
    const QPoint start = F.Flow.FlowDragStart;
    const QRectF handle = TwipsRect(BB1);
    const QRectF r = TwipsRect(picture);
    double left = handle.left() + x - start.x();
    double top = handle.top() + y - start.y();
    // The picture's corner follows the handle, never past its other corner.
    if (left < r.left())
        left = r.left() + Twips(2);
    if (top < r.top())
        top = r.top() + Twips(2);
    SetTwipsPos(BB1, left, top);
    SetTwipsSize(picture, left - r.left(), top - r.top());
}

void Form2::BB1_MouseUp()
{
    const bool wasDragging = m_handleDragging;
    m_handleDragging = false;
    QWidget *picture = FlowSelectionWidget();
    if (!wasDragging || !picture)
        return;
    const FlowToolState &f = F.Flow;
    const double smallest = Twips(SmallestPicturePixels);
    QRectF r = TwipsRect(picture);
    double width = std::max(r.width(), smallest);
    double height = std::max(r.height(), smallest);
    if (f.FlowSnapStep > 0) {
        width = SnapSizeTwips(width, f.FlowSnapStep, F.PageScaleMode);
        height = SnapSizeTwips(height, f.FlowSnapStep, F.PageScaleMode);
    }
    SetTwipsSize(picture, width, height);
    MoveHandleTo(BB1, picture);
}

// The caption editor.

void Form2::Title_MouseDown(int index, int button)
{
    LabelControl *label = Title.at(index);
    // A read-only user changes no caption.
    if (button != 2 || index < FirstDesignLabel || !label || T.ReadOnlyUser())
        return;
    F.Flow.FlowSelection = {FlowItem::DesignLabel, index};
    EditLabels->hide();
    const QRectF r = TwipsRect(label);
    EditLabels->setFont(label->font());
    ApplyForeColor(EditLabels, label->ForeColor());
    AlignCaptionEditor(label->Alignment());
    SetTwipsRect(EditLabels, QRectF(r.left(), r.top(), r.width() + Twips(30), r.height()));
    EditLabels->setPlainText(label->Caption());
    EditLabels->show();
    EditLabels->raise();
    EditLabels->setFocus();
}

// Every change of the editor's text is the selected label's caption at
// once; the editor follows the label as it sizes itself. A flow label's
// caption grows only as far as the record's flow-page area holds it.
void Form2::EditLabels_Change()
{
    if (m_fillingEditor)
        return;
    LabelControl *label = qobject_cast<LabelControl *>(FlowSelectionWidget());
    if (!label || F.Flow.FlowSelection.kind == FlowItem::Picture)
        return;
    const QString caption = EditLabels->toPlainText();
    if (F.Flow.FlowSelection.kind == FlowItem::Label) {
        const qint64 growth =
            platform::ToCodePage(caption).size() - platform::ToCodePage(label->Caption()).size();
        if (growth > 0 && !FlowAreaHasRoom(growth)) {
            m_fillingEditor = true;
            EditLabels->setPlainText(label->Caption());
            EditLabels->moveCursor(QTextCursor::End);
            m_fillingEditor = false;
            platform::MsgBox(QString::fromLatin1(FullAreaText), platform::vbExclamation);
            return;
        }
    }
    label->setCaption(caption);
    FitCaptionEditor();
}

void Form2::FitCaptionEditor()
{
    const QWidget *label = FlowSelectionWidget();
    if (!label || F.Flow.FlowSelection.kind == FlowItem::Picture)
        return;
    const QRectF r = TwipsRect(label);
    SetTwipsRect(EditLabels, QRectF(r.left(), TwipsRect(EditLabels).top(), r.width() + 30, r.height()));
}

void Form2::AlignCaptionEditor(int alignment)
{
    QTextOption option = EditLabels->document()->defaultTextOption();
    option.setAlignment(alignment == 1 ? Qt::AlignRight : alignment == 2 ? Qt::AlignHCenter : Qt::AlignLeft);
    EditLabels->document()->setDefaultTextOption(option);
}

void Form2::EditLabels_LostFocus()
{
    EditLabels->hide();
}

} // namespace engine
