#include "controls/ComboBorder.h"

#include "controls/ControlInput.h"
#include "controls/ControlSettings.h"
#include "controls/InnerCombo.h"
#include "platform/Format.h"
#include "platform/Rounding.h"
#include "platform/RuntimeError.h"
#include "platform/WinInput.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

namespace controls {

using platform::ColorNumber;

namespace {
const QString KeyBackColor = QStringLiteral("BackColor");
const QString KeyForeColor = QStringLiteral("ForeColor");
const QString KeyEnabled = QStringLiteral("Enabled");
const QString KeyBackStyle = QStringLiteral("BackStyle");
const QString KeyFontBold = QStringLiteral("FontBold");
const QString KeyFontItalic = QStringLiteral("FontItalic");
const QString KeyFontName = QStringLiteral("FontName");
const QString KeyFontSize = QStringLiteral("FontSize");
const QString KeyFontStrikethru = QStringLiteral("FontStrikethru");
const QString KeyFontUnderline = QStringLiteral("FontUnderline");
const QString KeyItemData0 = QStringLiteral("ItemData0");
const QString KeyLocked = QStringLiteral("Locked");
const QString KeyToolTipText = QStringLiteral("ToolTipText");
const QString KeyBorder = QStringLiteral("Border");
const QString KeyList0 = QStringLiteral("List0");
const QString KeyListIndex = QStringLiteral("ListIndex");

// The combo box whose inner box or list holds the focus.
QPointer<ComboBorder> FocusedCombo;

// Keys that work the open list rather than the text.
bool worksTheList(int key)
{
    switch (key) {
    case Qt::Key_Up: case Qt::Key_Down: case Qt::Key_PageUp: case Qt::Key_PageDown:
    case Qt::Key_Return: case Qt::Key_Enter: case Qt::Key_Escape: case Qt::Key_Tab:
    case Qt::Key_Backtab: case Qt::Key_F4: case Qt::Key_Alt:
        return true;
    default:
        return false;
    }
}
} // namespace

ComboBorder::ComboBorder(Variant variant, QWidget *parent) : ComboBorder(variant, parent, {})
{
}

ComboBorder::ComboBorder(Variant variant, QWidget *parent, const QVariantMap &settings)
    : QWidget(parent), m_variant(variant)
{
    // The surface paints itself white (paintEvent). The box's list is made
    // when it first opens; its font and enabled state come from the
    // settings.
    m_box = new InnerCombo(this);
    m_box->addItem(QString());
    if (m_variant == Variant::Designer) {
        setMouseTracking(true);
        setCursor(Qt::ArrowCursor);
        m_box->setCursor(Qt::ArrowCursor);
    }
    m_box->move(0, 0);

    // Keys go to the box, which hands them to its text itself; the mouse
    // goes to the text, where the engine's box takes double clicks. The
    // list's filters come when it first opens.
    m_box->installEventFilter(this);
    if (m_variant == Variant::Engine)
        edit()->installEventFilter(this);
    connect(m_box, &InnerCombo::PopupOpening, this, &ComboBorder::ListOpening);
    connect(m_box, &InnerCombo::editTextChanged, this, [this] {
        if (!m_reading)
            ChangeHandling();
    });
    connect(m_box, &InnerCombo::activated, this, &ComboBorder::OnPicked);
    WatchFocus();

    ReadSettings(settings);
    resize(m_box->width(), boxHeight());
}

void ComboBorder::ListOpening()
{
    if (m_list)
        return;
    // Installed after the list's own filters, so these see a pick first.
    m_list = m_box->view();
    m_list->installEventFilter(this);
    m_list->viewport()->installEventFilter(this);
}

// The inner box goes after this destructor, and the focus leaves it as it
// goes: the focus handling must not reach the control by then.
ComboBorder::~ComboBorder()
{
    if (FocusedCombo == this)
        FocusedCombo = nullptr;
}

ComboBorder *ComboBorder::CloneOf(const ComboBorder &templ)
{
    auto *element = new ComboBorder(templ.m_variant, templ.parentWidget(), templ.WriteSettings());
    element->setGeometry(templ.geometry());
    return element;
}

QLineEdit *ComboBorder::edit() const
{
    return m_box->lineEdit();
}

// ---- members -------------------------------------------------------------

void ComboBorder::Clear()
{
    m_box->clear();
}

QString ComboBorder::Text() const
{
    return edit()->text();
}

void ComboBorder::setText(const QString &text)
{
    m_box->setEditText(text);
}

qint32 ComboBorder::Selstart() const
{
    return edit()->hasSelectedText() ? edit()->selectionStart() : edit()->cursorPosition();
}

void ComboBorder::setSelstart(qint32 position)
{
    if (position < 0)
        throw platform::RuntimeError(platform::ErrInvalidPropertyValue, QStringLiteral("Selstart"));
    edit()->setCursorPosition(std::min<qint32>(position, qint32(edit()->text().size())));
}

void ComboBorder::setMousePointer(qint16 shape)
{
    m_MousePointer = shape;
    // The designer's pointer is the surface's (the inner box keeps its
    // arrow); the engine's is the inner box's.
    platform::ApplyPointer(m_variant == Variant::Designer ? static_cast<QWidget *>(this) : m_box, shape);
}

bool ComboBorder::FontItalic() const
{
    return m_box->font().italic();
}

void ComboBorder::setFontItalic(bool on)
{
    QFont f = m_box->font();
    f.setItalic(on);
    applyBoxFont(f);
    markChanged("FontItalic");
}

void ComboBorder::setBackColor(ColorNumber color)
{
    m_BackColor = color;
    applyColors();
    markChanged("BackColor");
}

void ComboBorder::setForeColor(ColorNumber color)
{
    m_ForeColor = color;
    applyColors();
    markChanged("ForeColor");
}

bool ComboBorder::Enabled() const
{
    return !m_box->testAttribute(Qt::WA_Disabled);
}

void ComboBorder::setEnabled(bool enabled)
{
    m_box->setEnabled(enabled);
    markChanged("Enabled");
}

void ComboBorder::setBackStyle(qint16 style)
{
    m_BackStyle = style;
    markChanged("BackStyle");
}

void ComboBorder::Refresh()
{
    m_box->update();
}

bool ComboBorder::FontBold() const
{
    return m_box->font().bold();
}

void ComboBorder::setFontBold(bool on)
{
    QFont f = m_box->font();
    f.setBold(on);
    applyBoxFont(f);
    markChanged("FontBold");
}

QString ComboBorder::FontName() const
{
    return m_box->font().family();
}

void ComboBorder::setFontName(const QString &name)
{
    QFont f = m_box->font();
    f.setFamily(name);
    applyBoxFont(f);
    markChanged("FontName");
    // The control's height follows the inner box's new height.
    BorderLayout(m_Border);
}

float ComboBorder::FontSize() const
{
    return float(m_box->font().pointSizeF());
}

void ComboBorder::setFontSize(float points)
{
    QFont f = m_box->font();
    if (points > 0)
        f.setPointSizeF(points);
    applyBoxFont(f);
    markChanged("FontSize");
    if (m_variant == Variant::Designer)
        FontSizeLayout();
}

void ComboBorder::setBoxFont(const BoxFont &font)
{
    QFont f = m_box->font();
    if (font.name)
        f.setFamily(*font.name);
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    if (font.points > 0)
        f.setPointSizeF(font.points);
    applyBoxFont(f);
    if (font.name)
        markChanged("FontName");
    markChanged("FontBold");
    markChanged("FontItalic");
    markChanged("FontUnderline");
    markChanged("FontSize");
    if (m_variant == Variant::Designer) {
        if (font.name)
            BorderLayout(m_Border, boxHeight());
        FontSizeLayout();
    } else {
        // The record page's box takes its height from its whole font and
        // sits in its border, also when the name was refused: a height
        // taken from the name alone at the template's size cut larger
        // text off, and a box never laid out showed its sunken edge.
        BorderLayout(m_Border, boxHeight());
    }
}

bool ComboBorder::FontStrikethru() const
{
    return m_box->font().strikeOut();
}

void ComboBorder::setFontStrikethru(bool on)
{
    QFont f = m_box->font();
    f.setStrikeOut(on);
    applyBoxFont(f);
    markChanged("FontStrikethru");
}

bool ComboBorder::FontUnderline() const
{
    return m_box->font().underline();
}

void ComboBorder::setFontUnderline(bool on)
{
    QFont f = m_box->font();
    f.setUnderline(on);
    applyBoxFont(f);
    markChanged("FontUnderline");
}

void ComboBorder::checkIndex(qint32 index) const
{
    if (index < 0 || index >= m_box->count())
        throw platform::RuntimeError(platform::ErrInvalidPropertyArrayIndex, QStringLiteral("list index"));
}

qint32 ComboBorder::ItemData(qint32 index) const
{
    checkIndex(index);
    return m_box->itemData(index).toInt();
}

void ComboBorder::setItemData(qint32 index, qint32 value)
{
    checkIndex(index);
    m_box->setItemData(index, value);
    markChanged("ItemData");
}

bool ComboBorder::Locked() const
{
    return edit()->isReadOnly();
}

void ComboBorder::setLocked(bool locked)
{
    edit()->setReadOnly(locked);
    markChanged("Locked");
}

QString ComboBorder::ToolTipText() const
{
    return m_box->toolTip();
}

void ComboBorder::setTipText(const QString &tip)
{
    m_box->setToolTip(tip);
    markChanged("ToolTipText");
}

void ComboBorder::AddItem(const QString &item)
{
    // The item goes into the list only, also into an empty one.
    m_box->appendItem(item);
}

QString ComboBorder::List(qint32 index) const
{
    checkIndex(index);
    return m_box->itemText(index);
}

void ComboBorder::setList(qint32 index, const QString &text)
{
    checkIndex(index);
    m_box->setItemText(index, text);
    markChanged("List");
}

qint16 ComboBorder::ListCount() const
{
    return qint16(m_box->count());
}

qint16 ComboBorder::ListIndex() const
{
    const int i = m_box->currentIndex();
    return qint16(i >= 0 && m_box->itemText(i) == Text() ? i : -1);
}

void ComboBorder::setListIndex(qint16 index)
{
    if (index != -1)
        checkIndex(index);
    SelectItem(index);
    markChanged("ListIndex");
}

void ComboBorder::SelectItem(int index)
{
    const quint64 before = m_changeSerial;
    const QString itemText = index < 0 ? QString() : m_box->itemText(index);
    m_box->setCurrentIndex(index);
    // The box shows the item's text; when the index was current already,
    // the box left the text as typed.
    if (m_changeSerial == before && Text() != itemText)
        m_box->setEditText(itemText);
    if (m_changeSerial == before && !m_reading)
        ChangeHandling(); // the text was already the item's
}

void ComboBorder::setBorder(qint16 border)
{
    markChanged("Border");
    BorderLayout(border);
}

// ---- settings ------------------------------------------------------------

void ComboBorder::ReadSettings(const QVariantMap &store)
{
    m_reading = true;
    m_BackColor = ReadSetting<ColorNumber>(store, KeyBackColor, DefaultBackColor);
    m_ForeColor = ReadSetting<ColorNumber>(store, KeyForeColor, DefaultForeColor);
    applyColors();
    m_box->setEnabled(ReadSetting<bool>(store, KeyEnabled, true));
    m_BackStyle = ReadSetting<qint16>(store, KeyBackStyle, 0);
    QFont f(ReadSetting<QString>(store, KeyFontName, DefaultFontName));
    f.setBold(ReadSetting<bool>(store, KeyFontBold, false));
    f.setItalic(ReadSetting<bool>(store, KeyFontItalic, false));
    const float size = ReadSetting<float>(store, KeyFontSize, DefaultFontSize);
    f.setPointSizeF(size > 0 ? size : DefaultFontSize);
    f.setStrikeOut(ReadSetting<bool>(store, KeyFontStrikethru, false));
    f.setUnderline(ReadSetting<bool>(store, KeyFontUnderline, false));
    applyBoxFont(f);
    const qint32 itemData = ReadSetting<qint32>(store, KeyItemData0, 0);
    if (m_box->count() > 0)
        m_box->setItemData(0, itemData);
    edit()->setReadOnly(ReadSetting<bool>(store, KeyLocked, false));
    m_box->setToolTip(ReadSetting<QString>(store, KeyToolTipText, QString()));
    // Kept only: the look follows when the host next writes Border or
    // FontName.
    m_Border = ReadSetting<qint16>(store, KeyBorder, 0);
    const QString item0 = ReadSetting<QString>(store, KeyList0, QString());
    if (m_box->count() > 0)
        m_box->setItemText(0, item0);
    else if (!item0.isEmpty())
        m_box->addItem(item0);
    const qint16 listIndex = ReadSetting<qint16>(store, KeyListIndex, 0);
    if (listIndex >= -1 && listIndex < m_box->count())
        SelectItem(listIndex);
    m_reading = false;
}

QVariantMap ComboBorder::WriteSettings() const
{
    QVariantMap store;
    WriteSetting<ColorNumber>(store, KeyBackColor, m_BackColor, DefaultBackColor);
    WriteSetting<ColorNumber>(store, KeyForeColor, m_ForeColor, DefaultForeColor);
    WriteSetting<bool>(store, KeyEnabled, Enabled(), true);
    WriteSetting<qint16>(store, KeyBackStyle, m_BackStyle, 0);
    WriteSetting<bool>(store, KeyFontBold, FontBold(), false);
    WriteSetting<bool>(store, KeyFontItalic, FontItalic(), false);
    WriteSetting<QString>(store, KeyFontName, FontName(), DefaultFontName);
    store.insert(KeyFontSize, FontSize()); // always written
    WriteSetting<bool>(store, KeyFontStrikethru, FontStrikethru(), false);
    WriteSetting<bool>(store, KeyFontUnderline, FontUnderline(), false);
    if (m_box->count() > 0)
        WriteSetting<qint32>(store, KeyItemData0, m_box->itemData(0).toInt(), 0);
    WriteSetting<bool>(store, KeyLocked, Locked(), false);
    WriteSetting<QString>(store, KeyToolTipText, ToolTipText(), QString());
    WriteSetting<qint16>(store, KeyBorder, m_Border, 0);
    if (m_box->count() > 0)
        WriteSetting<QString>(store, KeyList0, m_box->itemText(0), QString());
    WriteSetting<qint16>(store, KeyListIndex, ListIndex(), 0);
    return store;
}

// ---- events --------------------------------------------------------------

bool ComboBorder::event(QEvent *event)
{
    if (event->type() == QEvent::Polish)
        applyColors();
    return QWidget::event(event);
}

bool ComboBorder::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched == m_box) {
        switch (type) {
        case QEvent::KeyPress: return KeyPressInBox(static_cast<QKeyEvent *>(event));
        case QEvent::KeyRelease: KeyReleaseInBox(static_cast<QKeyEvent *>(event)); return false;
        default: return false;
        }
    }
    if (watched == edit()) {
        if (type == QEvent::MouseButtonDblClick)
            emit DblClick();
        return false;
    }
    if (!m_list)
        return false;
    if (watched == m_list->viewport()) {
        if (type == QEvent::MouseButtonRelease)
            m_serialBeforePick = m_changeSerial;
        return false;
    }
    if (watched == m_list && (type == QEvent::KeyPress || type == QEvent::KeyRelease)) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (worksTheList(key->key())) {
            m_serialBeforePick = m_changeSerial;
            return false;
        }
        // While the list is open, typing still goes to the text.
        QCoreApplication::sendEvent(m_box, event);
        return true;
    }
    return false;
}

// One watcher serves every combo box of the process, so a focus change
// costs as little with thousands of boxes as with one.
void ComboBorder::WatchFocus()
{
    static QPointer<QCoreApplication> watched;
    if (watched == QCoreApplication::instance() || !qApp)
        return;
    watched = qApp;
    connect(qApp, &QApplication::focusChanged, qApp, [](QWidget *, QWidget *now) { FocusMoved(now); });
}

bool ComboBorder::Holds(const QWidget *focus) const
{
    return focus == m_box || m_box->isAncestorOf(focus) ||
           (m_list && (focus == m_list || m_list->isAncestorOf(focus)));
}

void ComboBorder::FocusMoved(QWidget *now)
{
    // Opening the list moves the focus into it, and a window losing the
    // activation leaves no focus widget: neither takes the focus away
    // from the control.
    if (!now)
        return;
    ComboBorder *holder = nullptr;
    for (QWidget *w = now->parentWidget(); w; w = w->parentWidget())
        if (auto *combo = qobject_cast<ComboBorder *>(w)) {
            if (combo->Holds(now))
                holder = combo;
            break;
        }
    if (holder == FocusedCombo)
        return;
    const QPointer<ComboBorder> left = FocusedCombo;
    FocusedCombo = holder;
    if (left)
        emit left->LostFocus();
    if (holder && holder == FocusedCombo)
        emit holder->GotFocus();
}

bool ComboBorder::KeyPressInBox(QKeyEvent *event)
{
    m_serialBeforePick = m_changeSerial; // the arrow keys pick from the list
    qint16 keyCode = platform::KeyCodeOf(*event), shift = platform::ShiftOf(event->modifiers());
    emit KeyDown(keyCode, shift);

    const int typed = platform::KeyAsciiOf(*event);
    if (typed == 0)
        return false; // no character: the box handles the key

    int k = RefusedByLength(typed) ? 0 : typed;
    qint16 keyAscii = qint16(k);
    emit KeyPress(keyAscii);
    k = keyAscii;

    if (m_TextCase == TypeAhead && k >= 32 && k <= 127) {
        // A printable key is never typed itself: it completes the text
        // from the list, or changes nothing.
        TypeAheadFrom(k);
        return true;
    }
    if (k == 0)
        return true;
    if (k == typed)
        return false;
    TypeInstead(k);
    return true;
}

bool ComboBorder::RefusedByLength(int keyAscii) const
{
    // At the limit every character but Backspace is refused, also over a
    // selection; 0 or less is no limit, in the engine's boxes too.
    return keyAscii != platform::vbKeyBack && m_MaxLength > 0 && Text().size() >= m_MaxLength;
}

void ComboBorder::TypeAheadFrom(int keyAscii)
{
    QLineEdit *e = edit();
    QString candidate = e->hasSelectedText() ? e->text().left(e->selectionStart()) : e->text();
    candidate += platform::CharOfKeyAscii(keyAscii);
    m_box->showPopup();
    const int found = m_box->findText(candidate, Qt::MatchStartsWith); // ignoring letter case
    if (found < 0)
        return;
    SelectItem(found);
    const int length = int(candidate.size());
    e->setSelection(length, int(e->text().size()) - length);
}

void ComboBorder::TypeInstead(int keyAscii)
{
    if (keyAscii == platform::vbKeyBack)
        edit()->backspace();
    else if (keyAscii >= 32)
        edit()->insert(QString(platform::CharOfKeyAscii(keyAscii)));
}

void ComboBorder::KeyReleaseInBox(QKeyEvent *event)
{
    if (event->isAutoRepeat())
        return;
    qint16 keyCode = platform::KeyCodeOf(*event), shift = platform::ShiftOf(event->modifiers());
    emit KeyUp(keyCode, shift);

    const qint32 start = Selstart();
    switch (m_TextCase) {
    case Upper: setText(Text().toUpper()); break;
    case Proper: setText(platform::ProperCase(Text())); break;
    case Lower: setText(Text().toLower()); break;
    default: break;
    }
    // In every mode: the caret goes back, and no selection is left.
    setSelstart(std::min<qint32>(start, qint32(Text().size())));
}

// ---- changes -------------------------------------------------------------

void ComboBorder::ChangeHandling()
{
    ++m_changeSerial;
    emit Change();
    if (m_MaxLength > 0 && Text().size() > m_MaxLength) {
        // Cutting the text raises Change once more, with the cut text.
        edit()->setText(Text().left(m_MaxLength));
        edit()->setCursorPosition(m_MaxLength);
    }
}

void ComboBorder::OnPicked()
{
    if (m_changeSerial == m_serialBeforePick)
        ChangeHandling(); // the pick left the text as it was
    if (m_variant == Variant::Engine)
        emit Click();
}

// ---- layout --------------------------------------------------------------

int ComboBorder::boxHeight() const
{
    return m_box->height();
}

void ComboBorder::fitBoxHeight()
{
    m_box->resize(m_box->width(), m_box->FittingHeight());
}

void ComboBorder::applyBoxFont(const QFont &font)
{
    const QFont now = m_box->font();
    if (font == now && font.resolveMask() == now.resolveMask())
        return; // fitted to it already
    m_box->setFont(font);
    fitBoxHeight();
}

void ComboBorder::applyColors()
{
    // Until the control is polished the colours are only kept: the back and
    // text colours written at start-up go on together, in one palette, when
    // the window is first shown and polishes its controls.
    if (!testAttribute(Qt::WA_WState_Polished))
        return;
    const QColor back = platform::ColorFromNumber(m_BackColor), fore = platform::ColorFromNumber(m_ForeColor);
    QPalette pal = m_box->palette();
    bool same = true;
    for (auto group : {QPalette::Active, QPalette::Inactive})
        same = same && pal.color(group, QPalette::Base) == back && pal.color(group, QPalette::Text) == fore;
    if (same)
        return;
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        pal.setColor(group, QPalette::Base, back);
        pal.setColor(group, QPalette::Text, fore);
    }
    // The text box inside takes them from the box.
    m_box->setPalette(pal);
}

// Left and top are pixels of the control, its border included.
void ComboBorder::placeBox(int left, int top, int width)
{
    m_box->setGeometry(left, top, std::max(width, 0), boxHeight());
}

void ComboBorder::setControlHeight(int height)
{
    resize(width(), std::max(height, 0));
}

void ComboBorder::BorderLayout(qint16 border, int boxHeightThen)
{
    // The offsets hide the inner box's two-pixel sunken edge outside the
    // surface on the top and left.
    m_Border = border;
    m_LayoutBusy = true;
    const int f = 1; // the surface's single-line border
    switch (border) {
    case 0:
        m_singleBorder = false;
        placeBox(0, 0, m_BaseWidth);
        setControlHeight(boxHeightThen);
        break;
    case 1:
        m_singleBorder = true;
        placeBox(f - 2, f - 2, m_BaseWidth + 3);
        setControlHeight(boxHeightThen - 3);
        break;
    case 2:
        m_singleBorder = false;
        placeBox(-2, -2, m_BaseWidth + (m_variant == Variant::Engine ? 3 : 4));
        setControlHeight(boxHeightThen - 4);
        break;
    default: break;
    }
    m_LayoutBusy = false;
    update();
}

void ComboBorder::FontSizeLayout()
{
    // The height change runs the resize handling first; the width set
    // afterwards is the one that stays.
    setControlHeight(boxHeight() - 5);
    placeBox(m_box->x(), m_box->y(), innerWidth() + 4);
}

void ComboBorder::ResizeHandling()
{
    emit Resize();
    if (m_LayoutBusy)
        return;
    m_BaseWidth = innerWidth();
    placeBox(m_box->x(), m_box->y(), m_BaseWidth + (m_Border == 2 ? 5 : 0));
}

void ComboBorder::resizeEvent(QResizeEvent *)
{
    ResizeHandling();
}

void ComboBorder::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    p.fillRect(event->rect(), Qt::white);
    if (m_singleBorder) {
        p.setPen(platform::ColorFromNumber(platform::SystemColor(platform::WindowFrameColor)));
        p.drawRect(0, 0, width() - 1, height() - 1);
    }
}

// ---- mouse on the surface ------------------------------------------------

template <typename Signal> void ComboBorder::raiseMouse(Signal signal, QMouseEvent *event)
{
    // X and Y are measured inside the single-line border.
    MouseArgs args = MouseArgsOf(*event, 1.0, QPointF(frameWidth(), frameWidth()));
    emit(this->*signal)(args.Button, args.Shift, args.X, args.Y);
}

void ComboBorder::mousePressEvent(QMouseEvent *event)
{
    if (m_variant == Variant::Engine)
        return event->ignore();
    m_box->setEnabled(false); // further presses reach the surface too
    m_pressedOnSurface = event->button() == Qt::LeftButton;
    raiseMouse(&ComboBorder::MouseDown, event);
}

void ComboBorder::mouseMoveEvent(QMouseEvent *event)
{
    if (m_variant == Variant::Engine)
        return event->ignore();
    raiseMouse(&ComboBorder::MouseMove, event);
}

void ComboBorder::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_variant == Variant::Engine)
        return event->ignore();
    raiseMouse(&ComboBorder::MouseUp, event);
    const bool click = m_pressedOnSurface && ReleasedOver(*this, *event);
    m_pressedOnSurface = false;
    if (click)
        emit Click();
}

void ComboBorder::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (m_variant == Variant::Engine)
        return event->ignore();
    m_pressedOnSurface = false;
    emit DblClick();
}

} // namespace controls
