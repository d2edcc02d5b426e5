/*
 * Runs the memo box dialog: a fixed-size window with one help text box. Fill loads a memo box's
 * help text and number with m_filling set; Helptext_Change writes the text back to the memo box
 * last filled and reports it through Changed. Enter and Ok both just hide the window.
 */
#include "designer/dialogs/Form7.h"

#include "controls/MyFrame.h"
#include "designer/dialogs/DialogControls.h"

#include <QLineEdit>
#include <QPushButton>

namespace designer::dialogs {

namespace {

constexpr int HelpTextLimit = 100;

} // namespace

Form7::Form7(DialogContext context) : ObjectDialog(QStringLiteral("Form7"), std::move(context))
{
    setWindowTitle(QStringLiteral("Text Box..."));
    setFont(Arial(8.25, true));
    setFixedSize(Twips(0, 0, 6360, 1155).size());

    F3 = GroupFrame(this, QStringLiteral("Help Tooltip "), Twips(45, 45, 6270, 660));
    Helptext = new QLineEdit(this);
    Helptext->setObjectName(QStringLiteral("Helptext"));
    Helptext->setMaxLength(HelpTextLimit);
    Helptext->setFont(Arial(9, false));
    Helptext->setGeometry(Twips(135, 270, 6075, 330));
    Ok = new QPushButton(QStringLiteral("Ok"), this);
    Ok->setObjectName(QStringLiteral("Ok"));
    Ok->setFont(Arial(9, true));
    Ok->setDefault(true);
    Ok->setGeometry(Twips(5310, 765, 990, 330));

    connect(Helptext, &QLineEdit::textChanged, this, &Form7::Helptext_Change);
    // Ok is the default button: Enter in the help text presses it.
    connect(Helptext, &QLineEdit::returnPressed, this, &Form7::Ok_Click);
    connect(Ok, &QPushButton::clicked, this, &Form7::Ok_Click);
}

// Null for an index below 1 or a slot that is not held; the pointer points into notes.
MemoBox *Form7::Object()
{
    if (m_memo < 1 || !m_design.notes.HasSlot(m_memo))
        return nullptr;
    return &m_design.notes[m_memo];
}

void Form7::Fill(int i)
{
    if (i < 1 || !m_design.notes.HasSlot(i))
        return;
    m_filling = true;
    m_memo = i;
    Helptext->setText(m_design.notes[i].ToolTipText);
    // For i = 3 the title is language text 123 followed by " 3".
    setWindowTitle(LangText(123) + QStringLiteral(" %1").arg(i));
    m_filling = false;
}

void Form7::Form_Activate()
{
    LetterFrame(F3, LangText(1), m_design.Form8.Fonttext);
    ApplyDefaultFont(Helptext);
}

void Form7::Helptext_Change()
{
    MemoBox *memo = Object();
    // Writes only when the text differs from the stored one.
    if (m_filling || !memo || memo->ToolTipText == Helptext->text())
        return;
    memo->ToolTipText = Helptext->text();
    Changed(KindMemo, m_memo);
}

// Only hides the window; the help text was already written as it was typed.
void Form7::Ok_Click()
{
    hide();
}

} // namespace designer::dialogs
