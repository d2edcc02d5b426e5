/*
 * Edits one check box of the design in a small fixed-size window. The window has a help-text line,
 * a scroll bar for the box's look and a toggle button for its value. Fill chooses the box and
 * loads the widgets with m_filling set. After that, each handler fetches the box through Object,
 * stores only a real difference and reports it with Changed. Ok only hides the window.
 */
#include "designer/dialogs/Checkboxer.h"

#include "controls/MyFrame.h"
#include "designer/dialogs/DialogControls.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

namespace designer::dialogs {

namespace {

// The line edit enforces HelpTextLimit itself. MaxAppearance is the top of the scroll bar's range.
constexpr int HelpTextLimit = 60;
constexpr int MaxAppearance = 100;

} // namespace

Checkboxer::Checkboxer(DialogContext context) : ObjectDialog(QStringLiteral("Checkboxer"), std::move(context))
{
    setWindowTitle(QStringLiteral("Check Box..."));
    setFont(Arial(8.25, true));
    setFixedSize(Twips(0, 0, 4950, 1230).size());

    F2 = GroupFrame(this, QStringLiteral("Help Text "), Twips(45, 45, 4830, 660));
    Helptext = new QLineEdit(this);
    Helptext->setObjectName(QStringLiteral("Helptext"));
    Helptext->setMaxLength(HelpTextLimit);
    Helptext->setFont(Arial(9, true));
    Helptext->setToolTip(QStringLiteral("Add help text to control"));
    Helptext->setGeometry(Twips(135, 270, 4605, 315));
    Check2 = new QScrollBar(Qt::Horizontal, this);
    Check2->setObjectName(QStringLiteral("Check2"));
    Check2->setRange(0, MaxAppearance);
    Check2->setGeometry(Twips(135, 765, 1935, 375));
    Check1 = new QPushButton(this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setCheckable(true);
    // The toggle starts pressed; its style shows pressed as green and released as grey.
    Check1->setChecked(true);
    Check1->setToolTip(QStringLiteral("Value"));
    Check1->setStyleSheet(QStringLiteral("QPushButton { background: rgb(192,192,192); }"
                                         "QPushButton:checked { background: rgb(120,180,120); }"));
    Check1->setGeometry(Twips(2115, 765, 450, 375));
    Ok = new QPushButton(QStringLiteral("Ok"), this);
    Ok->setObjectName(QStringLiteral("Ok"));
    Ok->setFont(Arial(9, true));
    Ok->setAutoDefault(false);
    Ok->setGeometry(Twips(4140, 765, 720, 375));

    connect(Helptext, &QLineEdit::textChanged, this, &Checkboxer::Helptext_Change);
    connect(Check2, &QScrollBar::valueChanged, this, &Checkboxer::Check2_Change);
    connect(Check1, &QPushButton::clicked, this, &Checkboxer::Check1_Click);
    connect(Ok, &QPushButton::clicked, this, &Checkboxer::Ok_Click);
}

CheckBox *Checkboxer::Object()
{
    if (!m_design.Checkbox.HasSlot(m_check))
        return nullptr;
    return &m_design.Checkbox[m_check];
}

void Checkboxer::Fill(int i)
{
    if (!m_design.Checkbox.HasSlot(i))
        return;
    m_filling = true;
    m_check = i;
    const CheckBox &box = m_design.Checkbox[i];
    // m_filling keeps the valueChanged and textChanged signals from these setters away from the
    // design.
    Check2->setValue(box.Appearance);
    // The title ends with the box number, so box 3 gives the language text followed by " K3".
    setWindowTitle(LangText(122) + QStringLiteral(" K%1").arg(i));
    // Only looks 0 and 1 take the value from the box. For any other look, the toggle keeps the
    // state it already had.
    if (box.Appearance < 2)
        Check1->setChecked(box.Value != 0);
    Helptext->setText(box.Tip);
    m_filling = false;
}

void Checkboxer::Form_Activate()
{
    LetterFrame(F2, LangText(1), m_design.Form8.Fonttext);
}

void Checkboxer::Check1_Click()
{
    CheckBox *box = Object();
    if (!box)
        return;
    // clicked is emitted only for user clicks, not for setChecked in Fill, so this handler needs
    // no m_filling check.
    const int value = Check1->isChecked() ? 1 : 0;
    if (box->Value == value)
        return;
    box->Value = value;
    Changed(KindCheck, m_check);
}

void Checkboxer::Check2_Change()
{
    CheckBox *box = Object();
    if (m_filling || !box || box->Appearance == Check2->value())
        return;
    box->Appearance = Check2->value();
    // A new look clears the value to 0, but the toggle's shown state is not updated here.
    box->Value = 0;
    Changed(KindCheck, m_check);
}

void Checkboxer::Helptext_Change()
{
    CheckBox *box = Object();
    if (m_filling || !box || box->Tip == Helptext->text())
        return;
    box->Tip = Helptext->text();
    Changed(KindCheck, m_check);
}

void Checkboxer::Ok_Click()
{
    // Edits were stored as they were made, so closing needs nothing more than hiding.
    hide();
}

} // namespace designer::dialogs
