/*
 * Shows one button of the design in an editable window and writes each edit straight back into
 * that button. Fill chooses the button and loads the widgets with m_filling set, so the change
 * handlers that fire during loading leave the design alone. After that, each handler fetches the
 * button again through Object and stores only a real difference. Key releases in the script box
 * reach Text7_KeyUp through eventFilter, which normalises the script in place. Clicks in the
 * script list insert text into the script box.
 */
#include "designer/dialogs/ButtonWindow.h"

#include "controls/MyFrame.h"
#include "designer/dialogs/ButtonScript.h"
#include "designer/dialogs/DialogControls.h"
#include "designer/dialogs/LinkBoxes.h"
#include "controls/WindowPictures.h"
#include "platform/NumberFormat.h"
#include "platform/Units.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QToolButton>

namespace designer::dialogs {

namespace {

// TextLimit caps the caption box and is also passed to the link boxes. ScriptLimit caps the script
// box.
constexpr int TextLimit = 100;
constexpr int ScriptLimit = 32000;

// A multi-line box cut to limit characters, the caret kept.
void Limit(QPlainTextEdit *box, int limit)
{
    const QString text = box->toPlainText();
    if (text.size() <= limit)
        return;
    // The caret is clamped because a position past limit does not exist in the cut text.
    // setPlainText fires textChanged again, so the calling handler runs once more, this time on
    // text within the limit.
    const int caret = std::min(box->textCursor().position(), limit);
    box->setPlainText(text.left(limit));
    QTextCursor cursor = box->textCursor();
    cursor.setPosition(caret);
    box->setTextCursor(cursor);
}

int ShiftOf(Qt::KeyboardModifiers modifiers)
{
    // Packs the modifiers as bits: Shift 1, Control 2, Alt 4. For example, Ctrl+Shift gives 3.
    return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0) |
           (modifiers & Qt::AltModifier ? 4 : 0);
}

} // namespace

void ButtonIcons(Design &design, const DialogContext &context, int index)
{
    if (!design.Command1.HasSlot(index))
        return;
    // n refers to the stored number itself, so the clamping below changes the design.
    int &n = design.Command1[index].ButtonIcon;
    // A number out of range is set to the nearest end, and the function returns before drawing.
    // The picture shown therefore stays the one from before.
    if (n > controls::pictures::LastButtonIcon) {
        n = controls::pictures::LastButtonIcon;
        return;
    }
    if (n < 0) {
        n = 0;
        return;
    }
    // When ShowButtonPicture is empty, the number is still checked but nothing is drawn.
    if (context.ShowButtonPicture)
        context.ShowButtonPicture(index, controls::pictures::ButtonIconImage(n));
}

QStringList ButtonWindow::ActionEntries()
{
    // The label's link forms with the record moves before the program link.
    QStringList entries = LinkEntries();
    // Taking out the last entry and adding it back puts the six record moves just before it. For
    // example, [a, b, P] becomes [a, b, <<<, <<, <, <>, >, >>, P].
    const QString program = entries.takeLast();
    for (const char *move : {"<<<", "<<", "<", "<>", ">", ">>"})
        entries << QString::fromLatin1(move);
    entries << program;
    return entries;
}

ButtonWindow::ButtonWindow(DialogContext context) : ObjectDialog(QStringLiteral("ButtonWindow"), std::move(context), 0)
{
    setWindowTitle(QStringLiteral("Button Properties..."));
    setFont(Arial(9, false));

    MyFrame1 = GroupFrame(this, QStringLiteral("Button Title :  "), Twips(45, 45, 8370, 660));
    ButtonTL = new QPlainTextEdit(this);
    ButtonTL->setObjectName(QStringLiteral("ButtonTL"));
    ButtonTL->setGeometry(Twips(180, 285, 7350, 330));
    // Through C1_Click, C1[0] steps the icon number down and C1[1] steps it up.
    for (int k = 0; k < 2; ++k) {
        auto *step = new QToolButton(this);
        step->setObjectName(QStringLiteral("C1_%1").arg(k));
        step->setArrowType(k == 0 ? Qt::LeftArrow : Qt::RightArrow);
        step->setToolTip(QStringLiteral("Button Icon..."));
        step->setGeometry(Twips(k == 0 ? 7560 : 7920, 270, 375, 345));
        C1[std::size_t(k)] = step;
        connect(step, &QToolButton::clicked, this, [this, k] { C1_Click(k); });
    }
    MakeLinkBoxes(this, ActionEntries(), TextLimit,
                  {Twips(45, 720, 8370, 660), Twips(180, 945, 8145, 345),
                   Twips(45, 1440, 8370, 660), Twips(180, 1680, 8145, 330)},
                  {F2, Text1, F1, Helptext});
    F9 = GroupFrame(this, QStringLiteral("Script / SQL "), Twips(45, 2115, 8355, 2670));
    Text7 = new QPlainTextEdit(this);
    Text7->setObjectName(QStringLiteral("Text7"));
    Text7->setLineWrapMode(QPlainTextEdit::NoWrap);
    Text7->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text7->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text7->setToolTip(QStringLiteral("Formula or SQL script..."));
    Text7->setGeometry(Twips(165, 2385, 6300, 2250));
    // Key releases in the script box go to eventFilter, which is what drives Text7_KeyUp.
    Text7->installEventFilter(this);
    Scp_Sel = new QListWidget(this);
    Scp_Sel->setObjectName(QStringLiteral("Scp_Sel"));
    Scp_Sel->setToolTip(QStringLiteral("SQL function and field names..."));
    // Only the list's text colour is greyed; the rest of the palette is kept.
    QPalette grey = Scp_Sel->palette();
    grey.setColor(QPalette::Text, QColor(128, 128, 128));
    Scp_Sel->setPalette(grey);
    Scp_Sel->setGeometry(Twips(6480, 2385, 1770, 1950));

    setMinimumSize(Twips(0, 0, MinimumWidth, MinimumHeight).size());
    resize(minimumSize());

    connect(ButtonTL, &QPlainTextEdit::textChanged, this, &ButtonWindow::ButtonTL_Change);
    connect(Helptext, &QLineEdit::textChanged, this, &ButtonWindow::Helptext_Change);
    // Typing in the box and picking from its list both lead to Text1_Change. When both fire for
    // the same text, the equality check stops the second call from calling Changed again.
    connect(Text1, &QComboBox::editTextChanged, this, &ButtonWindow::Text1_Change);
    connect(Text1, &QComboBox::activated, this, &ButtonWindow::Text1_Change);
    connect(Text7, &QPlainTextEdit::textChanged, this, &ButtonWindow::Text7_Change);
    connect(Scp_Sel, &QListWidget::itemClicked, this, &ButtonWindow::Scp_Sel_Click);
}

Button *ButtonWindow::Object()
{
    // A button index without a slot gives null here, and every handler then does nothing.
    if (!m_design.Command1.HasSlot(m_button))
        return nullptr;
    return &m_design.Command1[m_button];
}

void ButtonWindow::Fill(int i)
{
    if (!m_design.Command1.HasSlot(i))
        return;
    // Each setter below fires a change signal. With m_filling set, the handlers neither write back
    // nor call Changed.
    m_filling = true;
    m_button = i;
    const Button &b = m_design.Command1[i];
    ButtonTL->setPlainText(b.Caption);
    Helptext->setText(b.ToolTipText);
    Text1->setEditText(b.Tag);
    Text7->setPlainText(b.ButtonScript);
    m_filling = false;
}

void ButtonWindow::Form_Activate()
{
    const QString &font = m_design.Form8.Fonttext;
    for (QWidget *w : {static_cast<QWidget *>(ButtonTL), static_cast<QWidget *>(Text1),
                       static_cast<QWidget *>(Text7), static_cast<QWidget *>(Helptext)})
        ApplyDefaultFont(w);
    LetterFrame(F9, LangText(265), font);
    LetterFrame(MyFrame1, LangText(293), font);
    LetterFrame(F1, LangText(1), font);
    // The list is rebuilt on each activation, so it follows the boxes the design has at that
    // moment.
    Scp_Sel->clear();
    Scp_Sel->addItems(ButtonScriptEntries(m_design));
}

void ButtonWindow::Form_Resize()
{
    const int w = width();
    const int h = height();
    // Offsets are in pixels. Frames are 5 narrower than the window, and the script box leaves 140
    // in width and 170 in height.
    for (controls::MyFrame *frame : {MyFrame1, F1, F2, F9})
        frame->resize(w - 5, frame->height());
    ButtonTL->resize(w - 69, ButtonTL->height());
    // The arrow buttons sit side by side just right of the caption box, so they follow its new
    // width.
    C1[0]->move(ButtonTL->width() + 10, C1[0]->y());
    C1[1]->move(C1[0]->x() + C1[0]->width(), C1[1]->y());
    Text1->resize(w - 20, Text1->height());
    Helptext->resize(w - 20, Helptext->height());
    Text7->resize(w - 140, h - 170);
    // The list keeps its width, sits 2 pixels right of the script box and takes the same height.
    Scp_Sel->setGeometry(Text7->x() + Text7->width() + 2, Scp_Sel->y(), Scp_Sel->width(), h - 170);
    F9->resize(F9->width(), h - 145);
}

void ButtonWindow::resizeEvent(QResizeEvent *event)
{
    ObjectDialog::resizeEvent(event);
    Form_Resize();
}

void ButtonWindow::ButtonTL_Change()
{
    // Limit runs before the m_filling check, so the caption cap also holds for text loaded by
    // Fill.
    Limit(ButtonTL, TextLimit);
    Button *b = Object();
    if (m_filling || !b || b->Caption == ButtonTL->toPlainText())
        return;
    b->Caption = ButtonTL->toPlainText();
    Changed(KindButton, m_button);
}

void ButtonWindow::Helptext_Change()
{
    Button *b = Object();
    if (m_filling || !b || b->ToolTipText == Helptext->text())
        return;
    b->ToolTipText = Helptext->text();
    Changed(KindButton, m_button);
}

void ButtonWindow::Text1_Change()
{
    Button *b = Object();
    if (m_filling || !b || b->Tag == Text1->currentText())
        return;
    b->Tag = Text1->currentText();
    Changed(KindButton, m_button);
}

void ButtonWindow::C1_Click(int index)
{
    Button *b = Object();
    if (!b)
        return;
    // Keeping the old number lets a press that ButtonIcons clamps straight back pass without
    // calling Changed. At 0, the left arrow gives -1, which is clamped back to 0.
    const int before = b->ButtonIcon;
    b->ButtonIcon += index == 0 ? -1 : 1;
    ButtonIcons(m_design, m_context, m_button);
    if (b->ButtonIcon != before)
        Changed(KindButton, m_button);
}

void ButtonWindow::Text7_Change()
{
    // Unlike the other handlers, a script edit only marks the design modified and does not call
    // Changed.
    Limit(Text7, ScriptLimit);
    Button *b = Object();
    if (m_filling || !b || b->ButtonScript == Text7->toPlainText())
        return;
    b->ButtonScript = Text7->toPlainText();
    m_state.DesignModified = true;
}

void ButtonWindow::Text7_KeyUp(int shift)
{
    Button *b = Object();
    QTextCursor cursor = Text7->textCursor();
    // Any held modifier, or a selection of more than one character, leaves the script as typed.
    // ShiftOf gives 0 only when Shift, Control and Alt are all up.
    if (!b || shift != 0 || cursor.selectedText().size() > 1)
        return;
    const int caret = cursor.position();
    // The stored script is normalised, not the box text; Text7_Change has already copied the box
    // into it. Normalising keeps the length, so the old caret position still fits.
    const QString normal = NormaliseButtonScript(b->ButtonScript, m_design, platform::DecimalSeparator());
    if (normal == Text7->toPlainText())
        return;
    // Put back the way a typed change is, so undo keeps working.
    cursor.select(QTextCursor::Document);
    // insertText fires textChanged, so Text7_Change stores the normalised script in the button.
    cursor.insertText(normal);
    cursor.setPosition(caret);
    Text7->setTextCursor(cursor);
}

void ButtonWindow::Scp_Sel_Click(QListWidgetItem *item)
{
    // Focus goes back to the script box even when nothing is inserted, so typing can go on there.
    Text7->setFocus();
    if (!item)
        return;
    const QString insertion = ButtonScriptInsertion(item->text());
    // Inserting fires textChanged, so the script is limited and stored through Text7_Change.
    if (!insertion.isEmpty())
        Text7->insertPlainText(insertion);
}

bool ButtonWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Text7 && event->type() == QEvent::KeyRelease)
        Text7_KeyUp(ShiftOf(static_cast<QKeyEvent *>(event)->modifiers()));
    // The event is always passed on, so the script box still handles the key release itself.
    return ObjectDialog::eventFilter(watched, event);
}

} // namespace designer::dialogs
