/*
 * Draws an editable combo box by hand: the style paints the frame and arrow, a borderless
 * QLineEdit child holds the text inside the style's edit-field rectangle, and the items live in
 * m_items. The drop-down list, a QListWidget inside a popup frame, is built only when first needed
 * and afterwards kept in step by every item change. The box itself holds the focus and passes
 * keys, focus and input-method events on to the text, keeping only the keys that step through the
 * items or open the list. Clicks and keys in the open list reach the box through an event filter;
 * a pick sets the current item and raises activated.
 */
#include "controls/InnerCombo.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QScreen>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QtMath>

namespace controls {

namespace {

// The most items the open list shows before it scrolls.
constexpr int VisibleItems = 10;

// Every measurement and paint uses this one option, so size, arrow and text field agree; State_On
// draws the arrow as open.
QStyleOptionComboBox EditableOption(const QWidget *box, bool listOpen)
{
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = true;
    option.frame = true;
    option.subControls = QStyle::SC_All;
    if (listOpen)
        option.state |= QStyle::State_On;
    return option;
}

} // namespace

InnerCombo::InnerCombo(QWidget *parent) : QWidget(parent), m_edit(new QLineEdit(this))
{
    // The box has the focus and hands keys and focus changes to its text,
    // as an editable combo box does.
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_edit->setFrame(false);
    // Focus given to the text goes to the box, which forwards focus events back to the text.
    m_edit->setFocusProxy(this);
    // Each change of the text, typed or set by code, is passed on as editTextChanged.
    connect(m_edit, &QLineEdit::textChanged, this, &InnerCombo::editTextChanged);
    resize(sizeHint());
}

InnerCombo::~InnerCombo() = default;

// ---- items ---------------------------------------------------------------

void InnerCombo::addItem(const QString &text)
{
    appendItem(text);
    // Only the first item added to a box with no current item becomes current; later items leave
    // the choice alone.
    if (m_items.size() == 1 && m_current < 0)
        setCurrentIndex(0);
}

void InnerCombo::appendItem(const QString &text)
{
    m_items.push_back({text, {}});
    // Until the list exists, FillList copies every item into it when it is made.
    if (m_list)
        m_list->addItem(text);
}

void InnerCombo::clear()
{
    m_items.clear();
    if (m_list)
        m_list->clear();
    m_current = -1;
    if (!m_edit->text().isEmpty())
        m_edit->setText(QString());
}

QString InnerCombo::itemText(int index) const
{
    // An index out of range gives an empty text, so itemText(-1) is the text for no current item.
    return index >= 0 && index < count() ? m_items[std::size_t(index)].text : QString();
}

void InnerCombo::setItemText(int index, const QString &text)
{
    if (index < 0 || index >= count())
        return;
    m_items[std::size_t(index)].text = text;
    if (m_list)
        m_list->item(index)->setText(text);
    // Renaming the current item changes the text shown.
    if (index == m_current && m_edit->text() != text)
        m_edit->setText(text);
}

QVariant InnerCombo::itemData(int index) const
{
    return index >= 0 && index < count() ? m_items[std::size_t(index)].data : QVariant();
}

void InnerCombo::setItemData(int index, const QVariant &value)
{
    if (index >= 0 && index < count())
        m_items[std::size_t(index)].data = value;
}

void InnerCombo::setCurrentIndex(int index)
{
    // Any index out of range means no current item, and the text is emptied through itemText(-1).
    if (index < 0 || index >= count())
        index = -1;
    if (index == m_current)
        return;
    m_current = index;
    const QString text = itemText(index);
    if (m_edit->text() != text)
        m_edit->setText(text);
}

QString InnerCombo::currentText() const
{
    return m_edit->text();
}

void InnerCombo::setEditText(const QString &text)
{
    // Writing the same text again would lay the text out anew for nothing.
    if (m_edit->text() != text)
        m_edit->setText(text);
}

int InnerCombo::findText(const QString &text, Qt::MatchFlags flags) const
{
    // Case is ignored unless asked for; only MatchStartsWith compares prefixes, every other match
    // type compares whole texts. The first match wins; -1 when none does.
    const Qt::CaseSensitivity cs = flags & Qt::MatchCaseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const bool startsWith = (flags & Qt::MatchTypeMask) == Qt::MatchStartsWith;
    for (int i = 0; i < count(); ++i) {
        const QString &item = m_items[std::size_t(i)].text;
        if (startsWith ? item.startsWith(text, cs) : item.compare(text, cs) == 0)
            return i;
    }
    return -1;
}

// ---- the list ------------------------------------------------------------

void InnerCombo::MakeList()
{
    if (m_list)
        return;
    // As a Qt::Popup the frame is its own top-level window and closes on a click outside it.
    m_popup = new QFrame(this, Qt::Popup);
    m_popup->setFrameShape(QFrame::Box);
    m_popup->setLineWidth(1);
    m_list = new QListWidget(m_popup);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setUniformItemSizes(true);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Keys arrive at the list itself, mouse releases at its viewport, so both are watched.
    m_list->installEventFilter(this);
    m_list->viewport()->installEventFilter(this);
    FillList();
}

void InnerCombo::FillList()
{
    m_list->clear();
    for (const Item &item : m_items)
        m_list->addItem(item.text);
}

QAbstractItemView *InnerCombo::view()
{
    MakeList();
    return m_list;
}

bool InnerCombo::popupShown() const
{
    return m_popup && m_popup->isVisible();
}

void InnerCombo::showPopup()
{
    // Raised before the list is built or placed, so a handler can still change the items.
    emit PopupOpening();
    MakeList();
    m_popup->setFont(font());
    m_list->setCurrentRow(m_current);
    // An empty box still opens one row high; 25 items with 18-pixel rows and a 1-pixel frame give
    // 10 * 18 + 2 = 182 pixels.
    const int rows = std::clamp(count(), 1, VisibleItems);
    const int rowHeight = std::max(m_list->sizeHintForRow(0), QFontMetrics(font()).height() + 2);
    const int height = rows * rowHeight + 2 * m_popup->frameWidth();
    QPoint at = mapToGlobal(QPoint(0, this->height()));
    // Above the box where the screen ends below it.
    if (const QScreen *screen = this->screen(); screen && at.y() + height > screen->availableGeometry().bottom())
        at.setY(mapToGlobal(QPoint(0, 0)).y() - height);
    // The list is as wide as the box.
    m_popup->setGeometry(at.x(), at.y(), width(), height);
    m_list->setGeometry(m_popup->contentsRect());
    if (m_current >= 0)
        m_list->scrollToItem(m_list->item(m_current));
    m_popup->show();
    // The list takes the focus so arrow keys move its rows.
    m_list->setFocus(Qt::PopupFocusReason);
    update();
}

void InnerCombo::hidePopup()
{
    if (m_popup)
        m_popup->hide();
    update();
}

void InnerCombo::Pick(int index)
{
    hidePopup();
    // The list closes even when there is nothing to pick, such as Return with no current row.
    if (index < 0 || index >= count())
        return;
    // Picking the current item again puts back its text if it had been edited, and activated is
    // raised either way.
    if (index != m_current)
        setCurrentIndex(index);
    else if (m_edit->text() != itemText(index))
        m_edit->setText(itemText(index));
    emit activated(index);
}

void InnerCombo::Step(int by)
{
    const int next = m_current + by;
    // Steps stop at both ends without wrapping: with no current item, Step(1) picks item 0 and
    // Step(-1) does nothing.
    if (next < 0 || next >= count() || next == m_current)
        return;
    setCurrentIndex(next);
    emit activated(next);
}

bool InnerCombo::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_list)
        return false;
    // A release over an item picks it and is consumed; one over empty space goes on to the list.
    if (watched == m_list->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const QListWidgetItem *item = m_list->itemAt(static_cast<QMouseEvent *>(event)->position().toPoint());
        if (item)
            Pick(m_list->row(item));
        return item != nullptr;
    }
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: Pick(m_list->currentRow()); return true;
        case Qt::Key_Escape:
        // Escape, F4 and Alt+Up close without picking; other keys move through the list as usual.
        case Qt::Key_F4: hidePopup(); return true;
        case Qt::Key_Up:
            if (key->modifiers() & Qt::AltModifier) {
                hidePopup();
                return true;
            }
            return false;
        default: return false;
        }
    }
    return false;
}

// ---- look and layout -----------------------------------------------------

int InnerCombo::FittingHeight(const QFont &font) const
{
    // As an editable combo box measures itself: a text line, at least 14
    // pixels, plus two, and the style's edges. The box's own font is
    // measured as it stands; another is measured for the box's screen.
    QStyleOptionComboBox option = EditableOption(this, false);
    const bool own = font == this->font();
    if (!own)
        option.fontMetrics = QFontMetrics(font, this);
    const qreal line = own ? QFontMetricsF(fontMetrics()).height() : QFontMetricsF(font, this).height();
    const QSize text(0, qMax(qCeil(line), 14) + 2);
    return style()->sizeFromContents(QStyle::CT_ComboBox, &option, text, this).height();
}

QSize InnerCombo::sizeHint() const
{
    const QStyleOptionComboBox option = EditableOption(this, false);
    // Twelve widths of "x" across.
    const QSize text(fontMetrics().horizontalAdvance(QLatin1Char('x')) * 12,
                     qMax(qCeil(QFontMetricsF(fontMetrics()).height()), 14) + 2);
    return style()->sizeFromContents(QStyle::CT_ComboBox, &option, text, this);
}

QRect InnerCombo::ArrowRect() const
{
    // The arrow's place is measured with the list's open state, as it is painted.
    const QStyleOptionComboBox option = EditableOption(this, popupShown());
    return style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, this);
}

void InnerCombo::LayOutText()
{
    const QStyleOptionComboBox option = EditableOption(this, false);
    m_edit->setGeometry(style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this));
}

void InnerCombo::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    const QStyleOptionComboBox option = EditableOption(this, popupShown());
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
}

void InnerCombo::resizeEvent(QResizeEvent *)
{
    LayOutText();
}

void InnerCombo::changeEvent(QEvent *event)
{
    // A new style or font moves the edit field, so the text is laid out again.
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange)
        LayOutText();
    QWidget::changeEvent(event);
}

// ---- keys, focus and mouse -----------------------------------------------

bool InnerCombo::event(QEvent *event)
{
    // The text's own shortcuts (copy, paste, undo) come before the window's.
    if (event->type() == QEvent::ShortcutOverride)
        return m_edit->event(event);
    return QWidget::event(event);
}

void InnerCombo::keyPressEvent(QKeyEvent *event)
{
    const Qt::KeyboardModifiers mods = event->modifiers();
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_PageUp:
        // With Control held, these keys go to the text instead.
        if (mods & Qt::ControlModifier)
            break;
        Step(-1);
        return;
    case Qt::Key_Down:
    case Qt::Key_PageDown:
        // Alt+Down opens the list; Alt+PageDown still steps.
        if (event->key() == Qt::Key_Down && (mods & Qt::AltModifier)) {
            showPopup();
            return;
        }
        if (mods & Qt::ControlModifier)
            break;
        Step(1);
        return;
    case Qt::Key_F4:
        // Only F4 with no modifier opens the list.
        if (mods == Qt::NoModifier) {
            showPopup();
            return;
        }
        break;
    default: break;
    }
    // Every other key, including arrows held with Control, goes to the text.
    m_edit->event(event);
}

void InnerCombo::keyReleaseEvent(QKeyEvent *event)
{
    m_edit->event(event);
}

void InnerCombo::focusInEvent(QFocusEvent *event)
{
    m_edit->event(event);
    update();
}

void InnerCombo::focusOutEvent(QFocusEvent *event)
{
    m_edit->event(event);
    update();
}

void InnerCombo::mousePressEvent(QMouseEvent *event)
{
    // Only a left press on the arrow opens or closes the list; other presses get the default
    // handling.
    if (event->button() == Qt::LeftButton && ArrowRect().contains(event->position().toPoint())) {
        if (popupShown())
            hidePopup();
        else
            showPopup();
        return;
    }
    QWidget::mousePressEvent(event);
}

void InnerCombo::inputMethodEvent(QInputMethodEvent *event)
{
    m_edit->event(event);
}

QVariant InnerCombo::inputMethodQuery(Qt::InputMethodQuery query) const
{
    // The text holds the cursor and selection, so it answers the input method.
    return m_edit->inputMethodQuery(query);
}

} // namespace controls
