/*
 * Runs the label dialog. MakeLinkBoxes builds a fixed-size window's link box and help text box;
 * Fill loads a label's values with m_filling set; two handlers write the link tag and the help
 * text back to the label last filled and report it through Changed. Object looks that label up
 * again on each call and gives null when none is filled.
 */
#include "designer/dialogs/Form6.h"

#include "controls/MyFrame.h"
#include "designer/dialogs/DialogControls.h"
#include "designer/dialogs/LinkBoxes.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace designer::dialogs {

namespace {

constexpr int HelpTextLimit = 100;

} // namespace

// Hands on the shared link list that MakeLinkBoxes fills the link box with.
QStringList Form6::LinkEntries() { return dialogs::LinkEntries(); }

Form6::Form6(DialogContext context) : ObjectDialog(QStringLiteral("Form6"), std::move(context))
{
    setWindowTitle(QStringLiteral("Label..."));
    setFont(Arial(9, true));
    setFixedSize(Twips(0, 0, 6720, 1935).size());

    MakeLinkBoxes(this, LinkEntries(), HelpTextLimit,
                  {Twips(60, 45, 6600, 660), Twips(180, 285, 6390, 345),
                   Twips(60, 765, 6600, 660), Twips(165, 1005, 6390, 330)},
                  {F2, Text1, F1, Helptext});
    Command1 = new QPushButton(QStringLiteral("Ok"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(Twips(5850, 1485, 795, 375));
    // Enter in the help text does not close this dialog.
    Command1->setAutoDefault(false);

    connect(Text1, &QComboBox::editTextChanged, this, &Form6::Text1_Change);
    connect(Helptext, &QLineEdit::textChanged, this, &Form6::Helptext_Change);
    connect(Command1, &QPushButton::clicked, this, &Form6::Command1_Click);
}

// Null for an index below 1 or a slot that is not held; the pointer points into Title.
Label *Form6::Object()
{
    if (m_label < 1 || !m_design.Title.HasSlot(m_label))
        return nullptr;
    return &m_design.Title[m_label];
}

void Form6::Fill(int i)
{
    if (i < 1 || !m_design.Title.HasSlot(i))
        return;
    m_filling = true;
    m_label = i;
    Helptext->setText(m_design.Title[i].ToolTipText);
    Text1->setEditText(m_design.Title[i].Tag);
    m_filling = false;
}

void Form6::Form_Activate()
{
    const QString &font = m_design.Form8.Fonttext;
    LetterFrame(F1, LangText(1), font);
    ApplyDefaultFont(Text1);
    ApplyDefaultFont(Helptext);
    // Before any Fill the title ends in " L0".
    setWindowTitle(LangText(27) + QStringLiteral(" L%1").arg(m_label));
}

void Form6::Text1_Change()
{
    Label *label = Object();
    // Writes only when the text differs, so a repeated signal with the same text reports nothing.
    if (m_filling || !label || label->Tag == Text1->currentText())
        return;
    label->Tag = Text1->currentText();
    Changed(KindLabel, m_label);
}

void Form6::Helptext_Change()
{
    Label *label = Object();
    if (m_filling || !label || label->ToolTipText == Helptext->text())
        return;
    label->ToolTipText = Helptext->text();
    Changed(KindLabel, m_label);
}

// Only hides the window; every edit was already written as it was typed.
void Form6::Command1_Click()
{
    hide();
}

} // namespace designer::dialogs
