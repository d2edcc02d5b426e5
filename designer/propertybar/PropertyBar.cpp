/*
 * Connects the property bar's named controls to handlers and turns each user action into a call of
 * a windowless design function that returns a BarChange. Every handler follows the same path: read
 * the control, compute the change, write any corrected text back into the control, then Apply,
 * which refreshes the listed objects' views and marks the design modified. Text boxes are watched
 * through eventFilter, which filters typed and pasted text before the edit sees it; the palette
 * picture is watched for a left-button release. Controls are found by name through the
 * LayoutControls callbacks, and any that cannot be found is left unwired.
 */
#include "designer/propertybar/PropertyBar.h"

#include "controls/UserSel.h"
#include "designer/canvas/Form2.h"
#include "designer/canvas/ObjectViews.h"
#include "designer/canvas/PageSurface.h"
#include "designer/propertybar/FrameBorder.h"
#include "designer/propertybar/MoveToPage.h"
#include "designer/propertybar/NameBoxes.h"
#include "platform/Units.h"

#include <QAbstractButton>
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>

namespace designer {

namespace {

// Pairs each flag button's control name with its flag; Wire uses the table to connect the buttons,
// and Flag_MouseUp uses it to read back the pressed state.
struct FlagControl {
    const char *name;
    FlagButton button;
};
constexpr FlagControl FlagControls[] = {{"LockEnabled", FlagButton::LockEnabled},
                                        {"NOsearch", FlagButton::NOsearch},
                                        {"NoChart", FlagButton::NoChart},
                                        {"Printon", FlagButton::Printon}};

struct StyleControl {
    const char *name;
    FontStyle style;
};
// The three style check boxes, in Bold, Italic, Underline order; StyleName looks a name up from
// its style.
constexpr StyleControl StyleControls[] = {
    {"Check1", FontStyle::Bold}, {"Check2", FontStyle::Italic}, {"Check3", FontStyle::Underline}};

const char *StyleName(FontStyle style)
{
    for (const StyleControl &c : StyleControls)
        if (c.style == style)
            return c.name;
    // A style not in the table gives an empty name.
    return "";
}

// A typed key or a pasted text that stands for text (not Backspace, not
// a control key such as copy or undo).
bool IsText(const QString &text)
{
    // Control characters below a space, such as Backspace (8), and Delete (127) are not text, and
    // neither is the empty text that arrow keys give, so those keys reach the box untouched.
    return !text.isEmpty() && text.at(0).unicode() >= 0x20 && text.at(0).unicode() != 0x7F;
}

} // namespace

PropertyBar::PropertyBar(Design &design, DesignerState &state, Form2 &canvas, LayoutControls controls,
                         QObject *parent)
    : QObject(parent), m_design(design), m_state(state), m_canvas(canvas), m_controls(std::move(controls))
{
    // Wiring runs once here, so a control that LayoutControls cannot find at construction is never
    // connected.
    Wire();
}

PropertyBar::~PropertyBar() = default;

QWidget *PropertyBar::Control(const char *name) const
{
    // Without a lookup callback, every control counts as absent.
    return m_controls.Control ? m_controls.Control(QString::fromLatin1(name)) : nullptr;
}

QLineEdit *PropertyBar::Edit(const char *name) const { return qobject_cast<QLineEdit *>(Control(name)); }

bool PropertyBar::Pressed(const char *name) const
{
    const auto *button = qobject_cast<QAbstractButton *>(Control(name));
    // A missing control, or one that is no button, reads as not pressed.
    return button && button->isChecked();
}

void PropertyBar::Wire()
{
    for (const FlagControl &flag : FlagControls)
        if (auto *b = qobject_cast<QAbstractButton *>(Control(flag.name)))
            connect(b, &QAbstractButton::clicked, this, [this, button = flag.button] { Flag_MouseUp(button); });
    if (auto *b = qobject_cast<QAbstractButton *>(Control("Check4")))
        connect(b, &QAbstractButton::clicked, this, &PropertyBar::Check4_MouseUp);
    for (const StyleControl &style : StyleControls)
        if (auto *b = qobject_cast<QAbstractButton *>(Control(style.name)))
            connect(b, &QAbstractButton::clicked, this, [this, s = style.style] { Style_Click(s); });
    // The alignment buttons are named Option1_0 to Option1_2, and each passes its number to
    // Option1_MouseUp.
    for (int i = 0; i < 3; ++i)
        if (auto *b = qobject_cast<QAbstractButton *>(Control(QStringLiteral("Option1_%1").arg(i).toLatin1().constData())))
            connect(b, &QAbstractButton::clicked, this, [this, i] { Option1_MouseUp(i); });
    if (auto *bar = qobject_cast<QScrollBar *>(Control("BF"))) {
        // The bar runs from 0 to the largest border style, so its value is a style number.
        bar->setRange(0, LargestBorderStyle);
        connect(bar, &QScrollBar::valueChanged, this, &PropertyBar::BF_Change);
    }
    WireBox("FDLabel", Box::Name);
    WireBox("FieldGTH", Box::Length);
    WireBox("Text4", Box::Tab);
    WireBox("text3", Box::FontList);
    WireBox("FontSizing", Box::FontSize);
    // textEdited fires only for the user's edits, not for setText, so a handler writing corrected
    // text back does not run again.
    if (auto *name = Edit("FDLabel"))
        connect(name, &QLineEdit::textEdited, this, &PropertyBar::FDLabel_Change);
    if (auto *length = Edit("FieldGTH"))
        connect(length, &QLineEdit::textEdited, this, &PropertyBar::FieldGTH_Change);
    if (auto *tab = Edit("Text4"))
        connect(tab, &QLineEdit::textEdited, this, &PropertyBar::Text4_Change);
    if (auto *fonts = qobject_cast<QComboBox *>(Control("text3")))
        connect(fonts, &QComboBox::textActivated, this, &PropertyBar::text3_Change);
    // Picking a size from the list applies it at once; typed sizes arrive through the key release
    // in eventFilter.
    if (auto *sizes = qobject_cast<QComboBox *>(Control("FontSizing")))
        connect(sizes, &QComboBox::activated, this, &PropertyBar::FontSizing_KeyUp);
    // The palette picture is no button, so its click is caught as a mouse release in eventFilter.
    if (QWidget *palette = Control("ColPal_0"))
        palette->installEventFilter(this);
    if (m_controls.Action)
        for (int p = 0; p < PageCount; ++p)
            if (QAction *entry = m_controls.Action(QStringLiteral("MtPage_%1").arg(p)))
                connect(entry, &QAction::triggered, this, [this, p] { MovetoPage_Click(p); });
}

void PropertyBar::WireBox(const char *name, Box box)
{
    QWidget *w = Control(name);
    // A box missing from the window is skipped and never appears in m_boxes.
    if (!w)
        return;
    // Text reaches the boxes by key or by paste, both through the key
    // filter; no menu and no drop bring in anything else.
    auto watch = [&](QWidget *target) {
        m_boxes[target] = box;
        target->installEventFilter(this);
        target->setContextMenuPolicy(Qt::NoContextMenu);
        target->setAcceptDrops(false);
    };
    watch(w);
    // An editable combo box takes its keys in its own line edit, so that edit is watched too and
    // maps to the same box.
    if (auto *combo = qobject_cast<QComboBox *>(w); combo && combo->lineEdit())
        watch(combo->lineEdit());
}

bool PropertyBar::AreaSelectionRuns() const { return !m_canvas.UserSelFrame()->isHidden(); }

void PropertyBar::HideCaptionEditor() { m_canvas.MainText()->hide(); }

void PropertyBar::Apply(const BarChange &change)
{
    for (const auto &[kind, i] : change.Refresh) {
        // Only objects that currently have a view are refreshed; a change to an object without one
        // stays in the design alone.
        const bool shown = m_canvas.Views().Widget(kind, i) != nullptr;
        if (shown)
            m_canvas.RefreshObject(kind, i);
    }
    // DesignModified is only ever set here, never cleared.
    if (change.Changed)
        m_state.DesignModified = true;
}

void PropertyBar::Filled(const ObjectProperties &p)
{
    // The name and tab boxes write back what they were given; only the
    // length box can change the object, bringing it within its kind's limit.
    if (p.Names)
        FieldGTH_Change();
    // The style buttons run only when the style row was shown for the object. Bold and Italic
    // always pass their pressed state to the object; Underline does so only when the object has
    // it, and that call also moves focus to the page picture.
    if (p.StyleRowShown.value_or(false)) {
        text3_Change();
        Style_Click(FontStyle::Bold);
        Style_Click(FontStyle::Italic);
        if (p.Underline)
            Style_Click(FontStyle::Underline);
    }
}

void PropertyBar::Flag_MouseUp(FlagButton button)
{
    for (const FlagControl &flag : FlagControls)
        if (flag.button == button)
            Apply(SetObjectFlag(m_design, m_state, button, Pressed(flag.name) ? 1 : 0));
}

void PropertyBar::Check4_MouseUp() { Apply(ToggleAllPages(m_design, m_state)); }

void PropertyBar::FDLabel_Change()
{
    if (QLineEdit *box = Edit("FDLabel"))
        Apply(ApplyName(m_design, m_state, box->text()));
}

void PropertyBar::FieldGTH_Change()
{
    QLineEdit *box = Edit("FieldGTH");
    if (!box)
        return;
    // ApplyLength may return the text the box should show instead, as when the typed length is
    // beyond the kind's limit.
    const BarChange change = ApplyLength(m_design, m_state, box->text());
    if (change.BoxText)
        box->setText(*change.BoxText);
    Apply(change);
}

void PropertyBar::Text4_Change()
{
    if (QLineEdit *box = Edit("Text4"))
        Apply(ApplyTabNumber(m_design, m_state, box->text()));
}

void PropertyBar::text3_Change()
{
    if (auto *fonts = qobject_cast<QComboBox *>(Control("text3")))
        Apply(ApplyFontName(m_design, m_state, fonts->currentText(), m_design.Settings.UiCharset));
    HideCaptionEditor();
}

void PropertyBar::FontSizing_KeyUp()
{
    auto *sizes = qobject_cast<QComboBox *>(Control("FontSizing"));
    if (!sizes)
        return;
    // ApplyFontSize asks for each combo box's height after its font changed: the view is refreshed
    // first so its height reflects the new font, and without a view the stored height stands.
    const ComboHeight comboHeight = [this](int i) {
        // The combo box fits itself to its new font.
        m_canvas.RefreshObject(KindCombo, i);
        const QWidget *view = m_canvas.Views().Widget(KindCombo, i);
        return view ? float(view->height()) : m_design.cbedit[i].Place.Height;
    };
    const std::optional<BarChange> change = ApplyFontSize(m_design, m_state, sizes->currentText(), comboHeight);
    // Nothing to apply: the box keeps its text and the caption editor stays.
    if (!change)
        return;
    if (change->BoxText)
        sizes->setCurrentText(*change->BoxText);
    Apply(*change);
    HideCaptionEditor();
}

void PropertyBar::Style_Click(FontStyle style)
{
    // The button's pressed state after the click decides whether the style is set or cleared.
    Apply(ApplyFontStyle(m_design, m_state, style, Pressed(StyleName(style))));
    HideCaptionEditor();
    if (style == FontStyle::Underline)
        m_canvas.Picture1()->setFocus();
}

void PropertyBar::Option1_MouseUp(int index)
{
    Apply(ApplyAlignment(m_design, m_state, index));
    HideCaptionEditor();
    m_canvas.Picture1()->setFocus();
}

void PropertyBar::BF_Change()
{
    if (auto *bar = qobject_cast<QScrollBar *>(Control("BF")))
        Apply(ApplyBorder(m_design, m_state, bar->value(), platform::TwipsPerPixel()));
}

void PropertyBar::ColPal_Click(int index)
{
    // Without a palette window the button does nothing.
    if (!Palette)
        return;
    // The second picture shows while the palette is open.
    const QWidget *open = Control("ColPal_1");
    // Only index 0 while the palette is closed opens it; any other index, or a click while
    // ColPal_1 shows, closes it.
    if (index != 0 || (open && !open->isHidden()))
        Palette->Close();
    else
        Palette->Open(&m_canvas);
}

void PropertyBar::MovetoPage_Click(int page)
{
    // Page numbers outside 0 to PageCount - 1 are ignored.
    if (page < 0 || page >= PageCount)
        return;
    // An area selection keeps running on the new page.
    Apply(MoveToPage(m_design, m_state, page, AreaSelectionRuns()));
    // The canvas switches to the page only after the design has been moved.
    m_canvas.PGE_Click(page);
}

// Returns true to swallow the key press. The font list takes no typed or pasted text at all, and
// the size box swallows pastes and any text key the digit filter empties. Keys that give no text,
// such as arrows and Backspace, always pass.
bool PropertyBar::KeyFilter(Box box, QObject *watched, QEvent *event)
{
    auto *key = static_cast<QKeyEvent *>(event);
    const bool paste = key->matches(QKeySequence::Paste);
    if (box == Box::FontList)
        return paste || IsText(key->text());
    if (box == Box::FontSize)
        return paste || (IsText(key->text()) && DigitBoxText(key->text()).isEmpty());
    // The name, length and tab boxes: typed keys and pasted text pass the
    // same filter, within the box's length.
    const QString typed = paste ? QGuiApplication::clipboard()->text() : key->text();
    if (!paste && !IsText(typed))
        return false;
    const QString text = box == Box::Name ? NameBoxText(typed) : DigitBoxText(typed);
    auto *edit = qobject_cast<QLineEdit *>(watched);
    const int longest = box == Box::Name ? NameBoxLength : box == Box::Length ? LengthBoxLength : TabBoxLength;
    // Room counts the characters the box can still take once the selection is replaced: with a
    // longest of 4, a 3-character text and 1 character selected, room is 2.
    const int room = longest - int(edit->text().size() - edit->selectedText().size());
    // A typed key that the filter leaves as it is, with room to spare, goes to the edit as usual.
    if (text == typed && !paste && room > 0)
        return false;
    // Otherwise the filtered text, cut to the room left, replaces any selection and the event is
    // swallowed; with no room, or nothing left by the filter, nothing is inserted.
    if (!text.isEmpty() && room > 0)
        edit->insert(text.left(room));
    return true;
}

bool PropertyBar::eventFilter(QObject *watched, QEvent *event)
{
    if (const auto box = m_boxes.find(watched); box != m_boxes.end()) {
        // Only key presses that the filter handles are consumed; everything else reaches the box.
        if (event->type() == QEvent::KeyPress && KeyFilter(box->second, watched, event))
            return true;
        // Every key release in the size box, arrows and Backspace included, re-applies its text.
        if (event->type() == QEvent::KeyRelease && box->second == Box::FontSize)
            FontSizing_KeyUp();
        return false;
    }
    // Only a left-button release on the palette picture counts as its click.
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton &&
        watched->objectName() == QLatin1String("ColPal_0"))
        ColPal_Click(0);
    return QObject::eventFilter(watched, event);
}

} // namespace designer
