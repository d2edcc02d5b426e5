/*
 * Builds and runs the field dialog. The constructor lays the controls out in twips, wires each
 * control's signal to a handler, then sizes the window and lays it out once. Fill and
 * ShowQuickScript load a field box's values into the controls with m_filling set, so the handlers
 * those loads set off return without writing. Afterwards each handler writes one property of the
 * box Field() returns, and calls Changed only when the value really differs. The formula editor's
 * key, mouse and focus events arrive through eventFilter; its text is normalised, stored to
 * EditorField() and checked by ShowCodeHint. Form_Resize makes the formula area, help text and
 * bottom row follow the window's size.
 */
#include "designer/dialogs/Form5.h"

#include "controls/ComboBorder.h"
#include "controls/MyFrame.h"
#include "designer/dialogs/DialogControls.h"
#include "designer/dialogs/FieldTypeChange.h"
#include "designer/dialogs/FormulaText.h"
#include "platform/NumberFormat.h"
#include "platform/Units.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextCursor>

#include <algorithm>

namespace designer::dialogs {

namespace {

using platform::Px;

// The most characters the formula editor keeps; the editor's textChanged handler in Connect cuts
// off anything past this.
constexpr int ScriptLimit = 32000;
constexpr int HelpTextLimit = 100;
// Both minimums are in twips and go through Px, as the starting size does, before they reach Qt.
constexpr int MinimumWidth = 9700;  // twips
constexpr int MinimumHeight = 4260; // twips

} // namespace

Form5::Form5(DialogContext context) : ObjectDialog(QStringLiteral("Form5"), std::move(context))
{
    // The window gets no minimise or maximise button; it is only resized by dragging its border.
    setWindowFlag(Qt::WindowMinMaxButtonsHint, false);
    MakeControls();
    Connect();
    setMinimumSize(Px(MinimumWidth), Px(MinimumHeight));
    resize(Px(9390), Px(3120));
    // Lays the controls out once here: a hidden widget's resize event is held back until it is
    // shown, and the sizes must be right before then.
    Form_Resize();
    // The Ok button grows with the screen's scale.
    const double scale = platform::DpiScale();
    // This comes after Form_Resize because Form_Resize only moves Ok and never resizes it, so the
    // scaled size lasts through every later resize.
    Ok->resize(int(Ok->width() * scale), int(Ok->height() * scale));
}

// Creates every control at a fixed place in twips; Form_Resize later moves or stretches the
// formula area, the help text and the bottom row from these starting places.
void Form5::MakeControls()
{
    F2 = GroupFrame(this, QStringLiteral("Type "), Twips(90, 90, 4635, 615));
    F4 = GroupFrame(this, QStringLiteral("Help Bar Text "), Twips(4770, 90, 4575, 615));
    F9 = GroupFrame(this, QStringLiteral("Script "), Twips(75, 795, 9255, 1815));

    Text5 = new controls::ComboBorder(this);
    Text5->setObjectName(QStringLiteral("Text5"));
    Text5->setBorder(1);
    Text5->setGeometry(Twips(225, 315, 2850, 300));
    Label3 = new QLabel(QStringLiteral("Days"), this);
    // Up to the help text's frame: "Days added to today" shows whole.
    Label3->setGeometry(Twips(3090, 90, 1665, 225));
    Text6 = new QLineEdit(this);
    Text6->setObjectName(QStringLiteral("Text6"));
    Text6->setMaxLength(4);
    Text6->setGeometry(Twips(3150, 315, 500, 285));
    // Starts disabled; ShowDayControls enables it when the field type takes a day offset.
    Text6->setEnabled(false);
    Check3 = new QCheckBox(this);
    Check3->setObjectName(QStringLiteral("Check3"));
    Check3->setToolTip(QStringLiteral("No default date..."));
    Check3->setGeometry(Twips(2580, 360, 240, 240));
    // Stays hidden until ShowDayControls shows it for a type that has a default date.
    Check3->hide();
    DummyCheck = new QPushButton(QStringLiteral("N/A"), this);
    DummyCheck->setObjectName(QStringLiteral("DummyCheck"));
    // A checkable button rather than a check box; its checked state becomes FieldNA in
    // DummyCheck_Click.
    DummyCheck->setCheckable(true);
    DummyCheck->setToolTip(QStringLiteral("Field data will not be saved or searched..."));
    DummyCheck->setGeometry(Twips(3735, 315, 825, 300));

    Helptext = new QLineEdit(this);
    Helptext->setObjectName(QStringLiteral("Helptext"));
    Helptext->setMaxLength(HelpTextLimit);
    Helptext->setGeometry(Twips(4905, 315, 4335, 285));

    Vc = new QPushButton(QStringLiteral("+F"), this);
    Vc->setObjectName(QStringLiteral("Vc"));
    // Checkable, so Vc_Click can read from its state whether quick-script mode is on.
    Vc->setCheckable(true);
    QFont vcFont(QStringLiteral("Arial Narrow"));
    vcFont.setPointSizeF(8.25);
    vcFont.setBold(true);
    vcFont.setItalic(true);
    Vc->setFont(vcFont);
    Vc->setToolTip(QStringLiteral("Quick Script (When selected a user can add field labels to script by clicking on "
                                  "the fields boxes..."));
    Vc->setGeometry(Twips(2745, 765, 375, 270));
    Text7 = new QPlainTextEdit(this);
    Text7->setObjectName(QStringLiteral("Text7"));
    // No wrapping and both scroll bars always on, so a long formula line scrolls sideways instead
    // of breaking.
    Text7->setLineWrapMode(QPlainTextEdit::NoWrap);
    Text7->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text7->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont editorFont(QStringLiteral("Courier New"));
    editorFont.setPointSize(9);
    Text7->setFont(editorFont);
    Text7->setGeometry(Twips(195, 1095, 6870, 1440));
    Scp_Sel = new QListWidget(this);
    Scp_Sel->setObjectName(QStringLiteral("Scp_Sel"));
    QFont listFont(QStringLiteral("Arial"));
    listFont.setPointSize(9);
    Scp_Sel->setFont(listFont);
    QPalette grey = Scp_Sel->palette();
    grey.setColor(QPalette::Text, Qt::gray);
    // Only the list's text colour turns grey; the palette's other roles stay as they were.
    Scp_Sel->setPalette(grey);
    Scp_Sel->setToolTip(QStringLiteral("Operators and field names..."));
    Scp_Sel->setGeometry(Twips(7110, 1080, 2130, 1395));
    CodeHint = new QLabel(this);
    CodeHint->setObjectName(QStringLiteral("CodeHint"));
    QPalette red = CodeHint->palette();
    red.setColor(QPalette::WindowText, QColor(192, 0, 0));
    CodeHint->setPalette(red);
    // Hidden until ShowCodeHint finds a name to show.
    CodeHint->hide();

    // Numbered as stored, laid out as "Plain", "Caps", "UPPER", "lower".
    const char *captions[] = {"Plain", "UPPER", "Caps", "lower"};
    // The lefts and widths are indexed by stored number as the captions are, so UPPER, number 1,
    // sits at 1845, to the right of Caps (number 2) at 945.
    const int lefts[] = {90, 1845, 945, 2925};
    // Each reaches to the next one (the last to the e-mail name box), so
    // its whole caption shows.
    const int widths[] = {840, 1065, 885, 1200};
    // Each button's object name carries its stored number, for example upperstuff_2 for Caps; all
    // four share one parent, so checking one unchecks the others.
    for (int n = 0; n < 4; ++n) {
        auto *option = new QRadioButton(QString::fromLatin1(captions[n]), this);
        option->setObjectName(QStringLiteral("upperstuff_%1").arg(n));
        option->setGeometry(Twips(lefts[n], 2700, widths[n], 240));
        upperstuff[std::size_t(n)] = option;
    }
    EmailFieldName = new controls::ComboBorder(this);
    EmailFieldName->setObjectName(QStringLiteral("EmailFieldName"));
    EmailFieldName->setBorder(2);
    // Six characters are enough for "F" and a field number of up to five digits.
    EmailFieldName->setMaxLength(6);
    EmailFieldName->setGeometry(Twips(4140, 2655, 1005, 285));
    // Hidden until SetUpEmailName finds that the filled field is the design's e-mail field.
    EmailFieldName->hide();
    Ok = new QPushButton(QStringLiteral("Ok"), this);
    Ok->setObjectName(QStringLiteral("Ok"));
    Ok->setGeometry(Twips(8325, 2655, 1005, 330));
}

// Wires each control to its handler; the editor's own events go through eventFilter instead.
void Form5::Connect()
{
    connect(Text5, &controls::ComboBorder::Change, this, &Form5::Text5_Change);
    connect(Text6, &QLineEdit::textChanged, this, &Form5::Text6_Change);
    connect(Check3, &QCheckBox::toggled, this, &Form5::Check3_Click);
    connect(DummyCheck, &QPushButton::toggled, this, &Form5::DummyCheck_Click);
    for (int n = 0; n < 4; ++n)
        connect(upperstuff[std::size_t(n)], &QRadioButton::toggled, this, [this, n](bool on) {
            if (on)
                upperstuff_Click(n);
        });
    connect(Helptext, &QLineEdit::textChanged, this, &Form5::Helptext_Change);
    connect(EmailFieldName, &controls::ComboBorder::LostFocus, this, &Form5::EmailFieldName_LostFocus);
    connect(Scp_Sel, &QListWidget::itemClicked, this, &Form5::Scp_Sel_Click);
    connect(Vc, &QPushButton::clicked, this, &Form5::Vc_Click);
    connect(Ok, &QPushButton::clicked, this, &Form5::Ok_Click);
    connect(Text7, &QPlainTextEdit::textChanged, this, [this] {
        // Nothing beyond the editor's limit is kept.
        if (Text7->document()->characterCount() - 1 > ScriptLimit) {
            QTextCursor cut(Text7->document());
            cut.setPosition(ScriptLimit);
            cut.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
            cut.removeSelectedText();
        }
    });
    // Key releases and focus changes arrive at the editor itself, while mouse releases arrive at
    // its viewport, so both are filtered.
    Text7->installEventFilter(this);
    Text7->viewport()->installEventFilter(this);
}

// Looks the box up fresh on each call. The pointer points into nameing, so it must not be kept
// once nameing can change.
FieldBox *Form5::Field()
{
    if (m_field < 1 || !m_design.nameing.HasSlot(m_field))
        return nullptr;
    return &m_design.nameing[m_field];
}

int Form5::EditorField() const
{
    return m_state.QuickScriptOn ? m_state.QuickScriptTarget : m_field;
}

// An index below 1 or a slot that is not held changes nothing, and m_field keeps the field filled
// before.
void Form5::Fill(int i)
{
    if (i < 1 || !m_design.nameing.HasSlot(i))
        return;
    m_filling = true;
    m_field = i;
    const FieldBox &f = m_design.nameing[i];
    // A stored case outside 0 to 3 leaves whichever option was checked before still checked.
    if (f.FieldTextCase >= 0 && f.FieldTextCase < 4)
        upperstuff[std::size_t(f.FieldTextCase)]->setChecked(true);
    DummyCheck->setChecked(f.FieldNA != 0);
    Text5->setText(FieldTypeEntry(f.FieldType, m_context.LangText));
    Text6->setText(QString::number(f.FieldDayOffset));
    // For i = 7 the title is language text 121 followed by " F7".
    setWindowTitle(LangText(121) + QStringLiteral(" F%1").arg(i));
    Helptext->setText(f.ToolTipText);
    Text7->setPlainText(f.FieldScript);
    ShowCodeHint();
    // Only the value 1 checks the box; any other stored value shows it unchecked.
    Check3->setChecked(f.NoDefaultDate == 1);
    ShowDayControls(f.FieldType);
    m_filling = false;
}

// Reloads only the editor and the hint; the other controls keep showing the filled field.
void Form5::ShowQuickScript()
{
    const int target = m_state.QuickScriptTarget;
    if (!m_design.nameing.HasSlot(target))
        return;
    m_filling = true;
    Text7->setPlainText(m_design.nameing[target].FieldScript);
    ShowCodeHint();
    m_filling = false;
}

// The hints are joined with "; " on the label and one per line in its tooltip.
void Form5::ShowCodeHint()
{
    const QStringList hints = NamesForCodes(m_design, Text7->toPlainText());
    const bool shown = !hints.isEmpty();
    CodeHint->setText(hints.join(QStringLiteral("; ")));
    CodeHint->setToolTip(hints.join(QLatin1Char('\n')));
    // isVisibleTo(this) gives the label's own setting even while the dialog is hidden. The layout
    // is only redone when the hint appears or goes, because only then does it take or give back a
    // row below the editor.
    if (shown != CodeHint->isVisibleTo(this)) {
        CodeHint->setVisible(shown);
        Form_Resize();
        // The shorter list still shows the codes it showed.
        if (QListWidgetItem *first = Scp_Sel->item(FirstReferenceEntry()))
            Scp_Sel->scrollToItem(first);
    }
}

void Form5::ShowDayControls(int type)
{
    const DayControls shown = DayControlsFor(type);
    Text6->setEnabled(shown.DaysEnabled);
    Check3->setVisible(shown.NoDateShown);
}

// Letters the frames and boxes in the design's default font, rebuilds the type list and the
// operator list, and refreshes the e-mail name box and the hint.
void Form5::Form_Activate()
{
    const QString &font = m_design.Form8.Fonttext;
    LetterFrame(F2, LangText(25), font);
    LetterFrame(F4, LangText(1), font);
    LetterFrame(F9, LangText(265), font);
    if (!LangText(264).isEmpty())
        Label3->setText(LangText(264));
    ApplyDefaultFont(Helptext);
    ApplyDefaultFont(Label3);
    Text5->setFontName(font);
    Text5->setFontCharSet(qint16(m_design.Settings.UiCharset));
    SetUpEmailName();

    // Clear, AddItem and setText all raise Change; m_filling keeps Text5_Change from writing a
    // type while the list is rebuilt.
    m_filling = true;
    Text5->Clear();
    // Each type's entry sits at the list position equal to its number; Text5_Change depends on
    // this to turn a list position back into a type.
    for (int type = 0; type < FieldTypeEntryCount; ++type)
        Text5->AddItem(FieldTypeEntry(type, m_context.LangText));
    Text5->setTextCase(controls::ComboBorder::TypeAhead);
    const FieldBox *f = Field();
    Text5->setText(f ? FieldTypeEntry(f->FieldType, m_context.LangText) : QString());
    m_filling = false;

    Scp_Sel->clear();
    Scp_Sel->addItems(FormulaListEntries(m_design));
    // The codes of the design's objects are what a formula needs most:
    // the list opens at them.
    if (QListWidgetItem *first = Scp_Sel->item(FirstReferenceEntry()))
        Scp_Sel->scrollToItem(first, QAbstractItemView::PositionAtTop);
    ShowCodeHint();
}

// Shows the box only when the filled field is the design's e-mail field. It lists F1 up to
// F(last), where last is the lesser of ObjectCount and HighestIndex, then shows the stored name
// field.
void Form5::SetUpEmailName()
{
    const FieldBox *f = Field();
    if (!f || m_field != m_design.Settings.EmailField) {
        EmailFieldName->hide();
        return;
    }
    m_filling = true;
    EmailFieldName->setMaxLength(6);
    EmailFieldName->show();
    EmailFieldName->setBorder(2);
    EmailFieldName->Clear();
    EmailFieldName->setText(QString());
    EmailFieldName->setTipText(QStringLiteral("Choose the 'Name' field for the email..."));
    const int last = std::min(m_design.nameing.ObjectCount, m_design.nameing.HighestIndex());
    for (int n = 1; n <= last; ++n)
        EmailFieldName->AddItem(QStringLiteral("F%1").arg(n));
    EmailFieldName->setText(QStringLiteral("F%1").arg(m_design.Settings.EmailNameField));
    m_filling = false;
}

void Form5::Text5_Change()
{
    FieldBox *f = Field();
    if (m_filling || !f)
        return;
    // The type is the position of the first list entry equal to the box's text; text that matches
    // no entry, such as a half-typed word, leaves type at -1 for ApplyFieldType to judge.
    const QString text = Text5->Text();
    int type = -1;
    for (int n = 0; n < Text5->ListCount() && type < 0; ++n)
        if (Text5->List(n) == text)
            type = n;
    // Without a clock in the context, 0 is passed as the current time.
    const double now = m_context.Now ? m_context.Now() : 0;
    // When ApplyFieldType returns false nothing is reported and the day controls stay as they
    // were.
    if (!ApplyFieldType(*f, type, now))
        return;
    Changed(KindField, m_field);
    m_filling = true;
    ShowDayControls(type);
    // Shows NoDefaultDate as it stands once the type has been applied.
    Check3->setChecked(f->NoDefaultDate == 1);
    m_filling = false;
}

void Form5::Text6_Change()
{
    FieldBox *f = Field();
    if (m_filling || !f)
        return;
    // ReadDayOffset is given the stored offset along with the text; when the result equals it,
    // nothing is written.
    const int days = ReadDayOffset(Text6->text(), f->FieldDayOffset);
    if (days == f->FieldDayOffset)
        return;
    f->FieldDayOffset = days;
    Changed(KindField, m_field);
}

void Form5::Check3_Click()
{
    FieldBox *f = Field();
    if (m_filling || !f)
        return;
    const int value = Check3->isChecked() ? 1 : 0;
    if (value == f->NoDefaultDate)
        return;
    f->NoDefaultDate = value;
    Changed(KindField, m_field);
}

void Form5::DummyCheck_Click()
{
    FieldBox *f = Field();
    if (m_filling || !f)
        return;
    // N/A is stored as -1 and cleared as 0; Fill shows any nonzero value as checked.
    const int value = DummyCheck->isChecked() ? -1 : 0;
    if (value == f->FieldNA)
        return;
    f->FieldNA = value;
    Changed(KindField, m_field);
}

void Form5::upperstuff_Click(int index)
{
    FieldBox *f = Field();
    if (m_filling || !f || f->FieldTextCase == index)
        return;
    f->FieldTextCase = index;
    Changed(KindField, m_field);
}

void Form5::Helptext_Change()
{
    FieldBox *f = Field();
    if (m_filling || !f || f->ToolTipText == Helptext->text())
        return;
    f->ToolTipText = Helptext->text();
    Changed(KindField, m_field);
}

// Writes a design setting rather than the field box, so it marks the design modified directly
// instead of calling Changed for a field.
void Form5::EmailFieldName_LostFocus()
{
    if (m_filling || EmailFieldName->isHidden())
        return;
    int &name = m_design.Settings.EmailNameField;
    const int read = ReadEmailNameField(EmailFieldName->Text(), name);
    if (read == name)
        return;
    name = read;
    m_state.DesignModified = true;
}

// Writes the text and reports a change only when it differs from the stored formula, so repeated
// stores of the same text cost nothing.
void Form5::StoreFormula(int field, const QString &text)
{
    if (field < 1 || !m_design.nameing.HasSlot(field))
        return;
    QString &script = m_design.nameing[field].FieldScript;
    if (script == text)
        return;
    script = text;
    Changed(KindField, field);
}

// Runs after each key release while no Shift, Ctrl or Alt is held, and only when at most one
// character is selected.
void Form5::Text7_KeyUp(int shift)
{
    if (shift != 0)
        return;
    QTextCursor cursor = Text7->textCursor();
    if (std::abs(cursor.position() - cursor.anchor()) > 1)
        return;
    const QString typed = Text7->toPlainText();
    const QString shown = NormaliseFormula(typed, platform::DecimalSeparator());
    // What is stored is what the editor shows.
    StoreFormula(EditorField(), shown);
    ShowCodeHint();
    if (shown == typed)
        return;
    // setPlainText puts the caret at the start, so the anchor and position taken before the reload
    // are set again afterwards, under m_filling so the reload writes nothing.
    const int anchor = cursor.anchor(), position = cursor.position();
    m_filling = true;
    Text7->setPlainText(shown);
    m_filling = false;
    cursor = Text7->textCursor();
    cursor.setPosition(anchor);
    cursor.setPosition(position, QTextCursor::KeepAnchor);
    Text7->setTextCursor(cursor);
}

// The tooltip changes only for a selection of 2 to 4 characters; any other selection keeps the
// tooltip it had.
void Form5::Text7_MouseUp()
{
    const QString selected = Text7->textCursor().selectedText();
    if (selected.size() < 2 || selected.size() > 4)
        return;
    Text7->setToolTip(ReferenceTip(m_design, selected));
}

// Works on the stored formula, not on the editor's text, and the editor is not reloaded with the
// mended result.
void Form5::Text7_LostFocus()
{
    const int field = EditorField();
    if (field < 1 || !m_design.nameing.HasSlot(field))
        return;
    StoreFormula(field, MendComparisons(m_design.nameing[field].FieldScript));
}

// Inserts the entry's text at the caret, gives the editor the focus, and stores the whole editor
// text.
void Form5::Scp_Sel_Click(QListWidgetItem *item)
{
    if (!item)
        return;
    Text7->setFocus();
    Text7->insertPlainText(InsertionText(item->text()));
    StoreFormula(EditorField(), Text7->toPlainText());
    ShowCodeHint();
}

// The target is the field filled now; while the mode is on, EditorField keeps returning it even
// after Fill moves m_field to another field.
void Form5::Vc_Click()
{
    m_state.QuickScriptTarget = qint16(m_field);
    m_state.QuickScriptOn = Vc->isChecked();
}

void Form5::Ok_Click()
{
    UnloadRequest();
}

// setChecked does not raise clicked, so Vc_Click does not run here; the mode is switched off in
// the state directly.
void Form5::Form_Unload()
{
    Vc->setChecked(false);
    m_state.QuickScriptOn = false;
}

void Form5::resizeEvent(QResizeEvent *event)
{
    ObjectDialog::resizeEvent(event);
    Form_Resize();
}

// Works in pixels from the dialog's size. For a 640 by 300 window at scale 1 with no hint, F9
// becomes 628 by 218 and the editor 483 by 193; the bottom row sits 20 or 25 pixels above the
// bottom edge and Ok 74 pixels from the right.
void Form5::Form_Resize()
{
    const int cw = width(), ch = height();
    // Smaller screens' scales leave more room for the bottom row.
    const int extra = platform::DpiScale() != 1 ? 20 : 0;
    F9->resize(std::max(cw - 12, 0), std::max(ch - 82 - extra, 0));
    // A shown hint takes a line under the formula and its list.
    const int hint = CodeHint->isVisibleTo(this) ? CodeHint->sizeHint().height() + 2 : 0;
    Text7->resize(std::max(F9->width() - 145, 0), std::max(F9->height() - 25 - extra - hint, 0));
    // The list starts 12 pixels inside the editor's right edge and takes the editor's height.
    Scp_Sel->setGeometry(Text7->x() + Text7->width() - 12, Scp_Sel->y(), Scp_Sel->width(), Text7->height());
    CodeHint->setGeometry(Text7->x(), Text7->y() + Text7->height() + 1,
                          Scp_Sel->x() + Scp_Sel->width() - Text7->x(), std::max(hint - 2, 0));
    F4->resize(std::max(cw - 326, 0), F4->height());
    Helptext->resize(std::max(F4->width() - 20, 0), Helptext->height());
    for (QRadioButton *option : upperstuff)
        option->move(option->x(), ch - 20);
    EmailFieldName->move(EmailFieldName->x(), ch - 25);
    Ok->move(cw - 74, ch - 25);
}

// Passes every event on to the base filter, so the editor still handles it; the handlers here run
// alongside. The held modifiers are cut down to Shift, Ctrl and Alt before Text7_KeyUp sees them.
bool Form5::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Text7) {
        if (event->type() == QEvent::KeyRelease) {
            const Qt::KeyboardModifiers held = static_cast<QKeyEvent *>(event)->modifiers();
            Text7_KeyUp(int(held & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)));
        } else if (event->type() == QEvent::FocusOut) {
            Text7_LostFocus();
        }
    } else if (watched == Text7->viewport() && event->type() == QEvent::MouseButtonRelease) {
        // The press and the moves have made the selection by now.
        Text7_MouseUp();
    }
    return ObjectDialog::eventFilter(watched, event);
}

} // namespace designer::dialogs
