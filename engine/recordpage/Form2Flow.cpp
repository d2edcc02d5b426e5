// The flow page: free labels and stamp pictures placed anywhere on the
// record page of each record. Here: its controls and their events, the
// selection and what acts on it, placing items with the armed tool, and the
// pop-up menu with Delete and the snap grids.

#include "engine/recordpage/Form2.h"
#include "engine/recordpage/Form2Entry.h"

#include "engine/recordpage/FlowGrid.h"
#include "engine/recordpage/FlowPageParts.h"
#include "engine/recordpage/vTools.h"
#include "platform/Codec.h"
#include "platform/MsgBox.h"
#include "platform/TableAccess.h"
#include "platform/Units.h"
#include "platform/WinInput.h"
#include "recordstore/AppTables.h"
#include "recordstore/FlowPageArea.h"
#include "recordstore/PageState.h"
#include "recordstore/RecordLayout.h"
#include "recordstore/RecordStore.h"

#include <QAction>
#include <QFocusEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTextDocument>

namespace engine {

namespace flowpage {

const char *const FullAreaText =
    "This record's flow page is full: no further label, picture or caption text fits in it.";

double Twips(double pixels)
{
    return platform::PixelsToTwips(pixels);
}

void MoveHandleTo(QWidget *handle, const QWidget *picture)
{
    const QRectF r = TwipsRect(picture);
    SetTwipsPos(handle, r.right(), r.bottom());
}

} // namespace flowpage

using namespace flowpage;

namespace {

constexpr int HandleWidth = 135; // twips
constexpr int HandleHeight = 150;
constexpr const char *FlowRole = "flowRole";
constexpr const char *PictureFileProperty = "pictureFile"; // as the record page keeps it

enum Role : int { NoRole, LabelRole, PictureRole, DesignLabelRole };

bool OnAPage(const std::vector<int> &pages, int k)
{
    return recordstore::OnAPage(platform::At(pages, k, NoPage));
}

int IndexIn(const auto &array, const QObject *w)
{
    for (int k = 1; k <= array.UBound(); ++k)
        if (array.at(k) == w)
            return k;
    return 0;
}

void SetMouseEnabled(QWidget *w, bool enabled)
{
    w->setEnabled(enabled);
    // A disabled item lets the press through to the page surface.
    w->setAttribute(Qt::WA_TransparentForMouseEvents, !enabled);
}

// Whether an object of the page under pos takes the mouse itself: squares
// and disabled objects leave it to the page.
bool ObjectTakesMouse(QWidget *page, QPoint pos)
{
    QWidget *object = page->childAt(pos);
    return object && object->isEnabled() && !qobject_cast<ShapeControl *>(object);
}

// The mouse of the page surface, the handle, the caption editor, the flow
// items and the design labels, handed to the window's handlers in twips.
class FlowEvents : public QObject {
public:
    explicit FlowEvents(Form2 &form) : QObject(&form), m_form(form) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
            return mouse(watched, static_cast<QMouseEvent *>(event));
        case QEvent::FocusOut: {
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            // Another window or a pop-up taking the keys does not close it;
            // nor does the editor's own end (it is no text editor by then).
            if (qobject_cast<QPlainTextEdit *>(watched) == m_form.EditLabels && reason != Qt::ActiveWindowFocusReason &&
                reason != Qt::PopupFocusReason)
                m_form.EditLabels_LostFocus();
            return false;
        }
        default:
            return false;
        }
    }

private:
    bool mouse(QObject *watched, QMouseEvent *e)
    {
        const int button = platform::ButtonOf(e->button());
        const int buttons = platform::ButtonsOf(e->buttons());
        const double x = Twips(e->position().x());
        const double y = Twips(e->position().y());
        const QEvent::Type type = e->type();
        if (watched == m_form.Picture1) {
            // Only the page's own presses, not those an object on it let
            // through; the release follows the press it belongs to.
            if (type == QEvent::MouseButtonPress && !ObjectTakesMouse(m_form.Picture1, e->position().toPoint())) {
                m_pagePressed = true;
                m_form.Picture1_MouseDown(button, platform::ShiftOf(e->modifiers()), x, y);
            } else if (type == QEvent::MouseButtonRelease && m_pagePressed) {
                m_pagePressed = false;
                m_form.Picture1_MouseUp(button, platform::ShiftOf(e->modifiers()));
            }
            return false;
        }
        if (watched == m_form.BB1) {
            if (type == QEvent::MouseButtonPress)
                m_form.BB1_MouseDown(button, x, y);
            else if (type == QEvent::MouseMove)
                m_form.BB1_MouseMove(buttons, x, y);
            else if (type == QEvent::MouseButtonRelease)
                m_form.BB1_MouseUp();
            return true;
        }
        // A disabled item lets the press through to the page surface.
        if (!static_cast<QWidget *>(watched)->isEnabled())
            return false;
        switch (watched->property(FlowRole).toInt()) {
        case LabelRole:
            return label(IndexIn(m_form.VFieldsLabs, watched), type, button, buttons, x, y);
        case PictureRole:
            return picture(IndexIn(m_form.VFieldsPics, watched), type, button, buttons, x, y);
        case DesignLabelRole:
            if (type == QEvent::MouseButtonPress)
                m_form.Title_MouseDown(IndexIn(m_form.Title, watched), button);
            return false;
        default:
            return false;
        }
    }

    bool label(int i, QEvent::Type type, int button, int buttons, double x, double y)
    {
        if (i < 1)
            return false;
        if (type == QEvent::MouseButtonPress)
            m_form.VFieldsLabs_MouseDown(i, button, x, y);
        else if (type == QEvent::MouseMove)
            m_form.VFieldsLabs_MouseMove(i, buttons, x, y);
        else if (type == QEvent::MouseButtonRelease)
            m_form.VFieldsLabs_MouseUp(i);
        else if (type == QEvent::MouseButtonDblClick)
            m_form.VFieldsLabs_DblClick(i);
        return true;
    }

    bool picture(int i, QEvent::Type type, int button, int buttons, double x, double y)
    {
        if (i < 1)
            return false;
        if (type == QEvent::MouseButtonPress)
            m_form.VFieldsPics_MouseDown(i, button, x, y);
        else if (type == QEvent::MouseMove)
            m_form.VFieldsPics_MouseMove(i, buttons, x, y);
        else if (type == QEvent::MouseButtonRelease)
            m_form.VFieldsPics_MouseUp(i, button);
        else if (type == QEvent::MouseButtonDblClick)
            m_form.VFieldsPics_DblClick(i);
        return true;
    }

    Form2 &m_form;
    bool m_pagePressed = false;
};

// New elements of an array get their role and the flow page's events.
template <typename T> void WireNewElements(platform::ControlArray<T> &array, QObject *events, Role role)
{
    array.setCloner([events, role, make = array.cloner()](const T &templ) {
        T *element = make(templ);
        element->setProperty(FlowRole, role);
        element->installEventFilter(events);
        if (role == PictureRole)
            element->setMouseTracking(true); // the link hint follows the pointer
        return element;
    });
}

} // namespace

// Construction.

void Form2::BuildFlowPage()
{
    m_flowEvents = new FlowEvents(*this);

    LabelControl *hint = VFieldsLabs.templ();
    hint->setFont(QFont(QStringLiteral("Arial"), 9));
    hint->setForeColor(0);
    hint->setCaption(QStringLiteral("Go to"));
    hint->setCursor(Qt::PointingHandCursor);
    ImageControl *stamp = VFieldsPics.templ();
    stamp->Stretch = true;
    platform::ApplyPointer(stamp, platform::vbArrowQuestion);
    WireNewElements(VFieldsLabs, m_flowEvents, LabelRole);
    WireNewElements(VFieldsPics, m_flowEvents, PictureRole);
    // Labels 1 to 5 are loaded already; the design's labels come after.
    WireNewElements(Title, m_flowEvents, DesignLabelRole);

    Picture1->installEventFilter(m_flowEvents);
    // A click on the bare page takes the keys, which closes the editor.
    if (Picture1->focusPolicy() == Qt::NoFocus)
        Picture1->setFocusPolicy(Qt::ClickFocus);
    SetTwipsRect(BB1, QRectF(0, 0, HandleWidth, HandleHeight));
    BB1->setCursor(Qt::SizeAllCursor);
    BB1->installEventFilter(m_flowEvents);

    EditLabels->setFrameShape(QFrame::NoFrame);
    EditLabels->setLineWrapMode(QPlainTextEdit::NoWrap);
    EditLabels->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    EditLabels->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    EditLabels->document()->setDocumentMargin(0);
    ApplyBackColor(EditLabels, platform::SystemColor(platform::ButtonFaceColor));
    ApplyBackColor(EditLabels->viewport(), platform::SystemColor(platform::ButtonFaceColor));
    QFont editorFont(QStringLiteral("Arial"), 9);
    editorFont.setBold(true);
    EditLabels->setFont(editorFont);
    EditLabels->installEventFilter(m_flowEvents);
    connect(EditLabels, &QPlainTextEdit::textChanged, this, &Form2::EditLabels_Change);

    Popmenu = new QMenu(this);
    const char *const items[9] = {"Delete...",
                                  "-",
                                  "Snap To Grip \u00bc Inch",
                                  "Snap To Grip \u00bd Inch",
                                  "-",
                                  "Snap To Grip \u00bc cm",
                                  "Snap To Grip \u00bd cm",
                                  "Snap To Grip 1 cm",
                                  "-"};
    for (int i = 0; i < 9; ++i) {
        if (QLatin1String(items[i]) == QLatin1String("-")) {
            PopmenuItem[size_t(i)] = Popmenu->addSeparator();
            continue;
        }
        QAction *item = Popmenu->addAction(QString::fromUtf8(items[i]));
        item->setCheckable(i > 0);
        connect(item, &QAction::triggered, this, [this, i] { PopmenuItem_Click(i); });
        PopmenuItem[size_t(i)] = item;
    }
    ShTools = Popmenu->addAction(QStringLiteral("Show Toolbar..."));
    connect(ShTools, &QAction::triggered, this, &Form2::ShTools_Click);
}

// The tool window.

vTools *Form2::tools() const
{
    return m_tools.data();
}

vTools *Form2::ShowFlowTools()
{
    if (!m_tools)
        m_tools = new vTools(*this);
    m_tools->show();
    m_tools->raise();
    return m_tools;
}

// A read-only user or data set changes nothing on the flow page: the tool
// window, which only changes it, is not offered.
bool Form2::FlowToolsOffered() const
{
    return !T.ReadOnlyUser() && m_store && m_store->state().DataReadOnly == 0;
}

void Form2::ShTools_Click()
{
    if (FlowToolsOffered())
        ShowFlowTools();
}

// The selection and what acts on it.

QWidget *Form2::FlowSelectionWidget() const
{
    const FlowItem &s = F.Flow.FlowSelection;
    switch (s.kind) {
    case FlowItem::Label:
        return VFieldsLabs.at(s.index);
    case FlowItem::Picture:
        return VFieldsPics.at(s.index);
    case FlowItem::DesignLabel:
        return Title.at(s.index);
    default:
        return nullptr;
    }
}

LabelControl *Form2::SelectedFlowLabel() const
{
    const FlowItem &s = F.Flow.FlowSelection;
    return s.kind == FlowItem::Label && s.index >= 1 ? VFieldsLabs.at(s.index) : nullptr;
}

void Form2::SetFlowItemsEnabled(bool enabled)
{
    for (int k = 1; k <= VFieldsLabs.UBound(); ++k)
        if (LabelControl *label = VFieldsLabs.at(k))
            SetMouseEnabled(label, enabled);
    for (int k = 1; k <= VFieldsPics.UBound(); ++k)
        if (ImageControl *picture = VFieldsPics.at(k))
            SetMouseEnabled(picture, enabled);
}

void Form2::HideFlowEditors()
{
    BB1->hide();
    EditLabels->hide();
    if (m_tools)
        m_tools->Fchange->hide();
}

// Delete hides the selected item and takes it off every page, so the next
// save leaves it out. The design's own labels are never deleted.
void Form2::DeleteFlowSelection()
{
    HideFlowEditors();
    if (m_tools)
        m_tools->ButtonDown->hide();
    const FlowItem s = F.Flow.FlowSelection;
    QWidget *item = FlowSelectionWidget();
    if (!s.isFlowItem() || !item || !LockForFlowChange())
        return;
    std::vector<int> &pages = s.kind == FlowItem::Label ? P.FlowLabelPage : P.FlowPicturePage;
    platform::Put(pages, s.index, NoPage);
    item->hide();
    F.Flow.FlowSelection = {};
}

bool Form2::LockForFlowChange()
{
    if (!m_store)
        return true;
    entry::LockShownRecord(*this);
    return entry::RecordShown(*this) && m_store->state().RecordDirty == -1;
}

bool Form2::FlowAreaHasRoom(qint64 extra) const
{
    int labels = 0;
    int pictures = 0;
    qint64 captionBytes = 0;
    for (int k = 1; k <= P.FlowLabelCount; ++k) {
        const LabelControl *label = VFieldsLabs.at(k);
        if (!label || !OnAPage(P.FlowLabelPage, k))
            continue;
        ++labels;
        captionBytes += platform::ToCodePage(label->Caption()).size();
    }
    for (int k = 1; k <= P.FlowPictureCount; ++k)
        if (VFieldsPics.at(k) && OnAPage(P.FlowPicturePage, k))
            ++pictures;
    return recordstore::FlowAreaBytes(labels, captionBytes, pictures) + extra <=
           recordstore::RecordLayout::FlowAreaWidth;
}

// The page surface.

void Form2::Picture1_MouseDown(int button, int shift, double x, double y)
{
    if (T.FlowPageEnabled != 1)
        return;
    if (button != 1) {
        ShTools->setVisible(FlowToolsOffered());
        Popmenu->popup(Picture1->mapToGlobal(QPoint(platform::TwipsToPixelsRounded(x),
                                                    platform::TwipsToPixelsRounded(y))));
        return;
    }
    const FlowToolState &f = F.Flow;
    if (f.FlowPageMode == 1)
        AddFlowLabel(x, y);
    else if (f.FlowPageMode == 2 && f.FlowPictureNo > 0)
        PlaceFlowPicture(x, y);
    if (m_tools)
        m_tools->ButtonDown->hide();
}

// A new label at the pointer, with the editor open on its empty caption.
void Form2::AddFlowLabel(double x, double y)
{
    if (!FlowAreaHasRoom(recordstore::FlowAreaBytes(1, 1, 0) - recordstore::FlowAreaBytes(0, 0, 0))) {
        platform::MsgBox(QString::fromLatin1(FullAreaText), platform::vbExclamation);
        return;
    }
    if (!LockForFlowChange())
        return;
    const int n = ++P.FlowLabelCount;
    LabelControl *label = VFieldsLabs.at(n) ? VFieldsLabs[n] : VFieldsLabs.Load(n);
    platform::GrowTo(P.FlowLabelPage, n);
    F.Flow.FlowSelection = {FlowItem::Label, n};
    // An element left over from a record with more labels keeps the look it
    // last had.
    label->show();
    SetTwipsPos(label, x, y);
    label->raise();
    label->setCaption(QString());
    VFieldsLabs_DblClick(n);
    P.FlowLabelPage[size_t(n)] = P.PageShown;
    if (m_tools)
        m_tools->HideReference();
}

// The chosen stamp's picture, FlowGridSize pixels square and centred on
// the pointer. An empty stamp has nothing to place.
void Form2::PlaceFlowPicture(double x, double y)
{
    FlowToolState &f = F.Flow;
    const QString file = T.AppFolder + QStringLiteral("Images/") + QString::number(f.FlowPictureNo) +
                         QStringLiteral(".gif");
    const QImage image(file);
    if (image.isNull())
        return;
    if (!FlowAreaHasRoom(recordstore::FlowAreaBytes(0, 0, 1) - recordstore::FlowAreaBytes(0, 0, 0))) {
        platform::MsgBox(QString::fromLatin1(FullAreaText), platform::vbExclamation);
        return;
    }
    if (!LockForFlowChange())
        return;
    if (m_tools)
        m_tools->ShowPictureRef(0);
    const int n = ++P.FlowPictureCount;
    ImageControl *picture = VFieldsPics.at(n) ? VFieldsPics[n] : VFieldsPics.Load(n);
    for (std::vector<int> *table : {&P.FlowPicturePage, &P.FlowPictureNumber, &P.FlowItemRecordRef})
        platform::GrowTo(*table, n);
    f.FlowSelection = {FlowItem::Picture, n};
    P.FlowPictureNumber[size_t(n)] = f.FlowPictureNo;
    P.FlowItemRecordRef[size_t(n)] = 0;
    picture->setProperty(PictureFileProperty, file);
    picture->setPicture(image);
    picture->show();
    const double s = Twips(f.FlowGridSize);
    SetTwipsRect(picture, QRectF(x - s / 2, y - s / 2, s, s));
    picture->raise();
    P.FlowPicturePage[size_t(n)] = P.PageShown;
    GridSnap();
    MoveHandleTo(BB1, picture);
    BB1->show();
    BB1->raise();
}

// The end of a placement: the add-label tool adds one label; the picture
// tool stays armed while Ctrl alone is held at the release.
void Form2::Picture1_MouseUp(int, int shift)
{
    FlowToolState &f = F.Flow;
    if (f.FlowPageMode == 2 && f.FlowPictureNo > 0 && f.FlowSelection.kind == FlowItem::Picture) {
        GridSnap();
        if (QWidget *picture = FlowSelectionWidget())
            MoveHandleTo(BB1, picture);
    }
    if (shift == 2 && f.FlowPageMode == 2) {
        // A press over the picture just placed reaches the page again.
        if (f.FlowSelection.kind == FlowItem::Picture)
            if (QWidget *picture = FlowSelectionWidget())
                SetMouseEnabled(picture, false);
        return;
    }
    if (m_tools)
        m_tools->MarkNoStamp();
    SetFlowItemsEnabled(true);
    f.FlowPageMode = 0;
}

void Form2::GridSnap()
{
    const FlowToolState &f = F.Flow;
    QWidget *item = FlowSelectionWidget();
    if (f.FlowSnapStep <= 0 || !item)
        return;
    const QRectF r = TwipsRect(item);
    SetTwipsPos(item, SnapTwips(r.left(), f.FlowSnapStep, F.PageScaleMode),
                SnapTwips(r.top(), f.FlowSnapStep, F.PageScaleMode));
}

// The pop-up menu: Delete and the snap grids.

void Form2::PopmenuItem_Click(int index)
{
    FlowToolState &f = F.Flow;
    if (index == 0) {
        DeleteFlowSelection();
        return;
    }
    double step = 0;
    int unit = GridCentimetres;
    switch (index) {
    case 2: step = 0.25; unit = GridInches; break;
    case 3: step = 0.5; unit = GridInches; break;
    case 5: step = 0.25; break;
    case 6: step = 0.5; break;
    case 7: step = 1.0; break;
    default: return;
    }
    F.PageScaleMode = unit;
    // The grid replaces whatever picture the page had, its tile included.
    Picture1->setBackgroundPicture(QImage());
    const bool off = f.GridChecked == index;
    for (int i = 0; i <= 7; ++i)
        if (QAction *item = PopmenuItem[size_t(i)])
            item->setChecked(false);
    if (off) {
        f.GridChecked = -1;
        f.FlowSnapStep = 0;
        return;
    }
    f.GridChecked = index;
    PopmenuItem[size_t(index)]->setChecked(true);
    f.FlowSnapStep = step;
    Picture1->setBackgroundPicture(GridPicture(Picture1->size(), step, unit, Qt::black));
}

} // namespace engine
