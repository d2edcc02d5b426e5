/*
 * Edits the design's combo box that m_combo names, set by Fill or ShowType. Each control writes
 * straight into that ComboBox and reports it through Changed. m_filling is set while the dialog
 * fills its own controls, so the handlers that check it do not write back what was only shown. The
 * box is enabled again on activation and disabled by Ok, each time asking the view to refresh it.
 */
#include "designer/dialogs/Form11.h"

#include "controls/ComboBorder.h"
#include "controls/MyFrame.h"
#include "designer/dialogs/ComboEntries.h"
#include "designer/dialogs/DialogControls.h"
#include "designer/dialogs/FieldTypeChange.h"

#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace designer::dialogs {

namespace {

// The longest help bar text, enforced by setMaxLength on Helptext.
constexpr int HelpTextLimit = 60;
// The type list offers codes 0 to 5 of FieldTypeEntry.
constexpr int TypeCount = 6;
// The length given by Fill to a combo box whose MaxLength is 0.
constexpr int DefaultLength = 60;

} // namespace

Form11::Form11(DialogContext context) : ObjectDialog(QStringLiteral("Form11"), std::move(context))
{
    setWindowTitle(QStringLiteral("Combo Box..."));
    setFont(Arial(8.25, true));
    setFixedSize(Twips(0, 0, 6360, 3255).size());

    F1 = GroupFrame(this, QString(), Twips(90, 45, 1905, 645));
    CbType = new controls::ComboBorder(this);
    CbType->setObjectName(QStringLiteral("CbType"));
    CbType->setFontName(QStringLiteral("Arial"));
    CbType->setFontSize(9);
    CbType->setGeometry(Twips(180, 270, 1725, 300));
    static const char *captions[] = {"Plain", "UPPER", "Caps", "lower", ""};
    // On screen the order is Plain, Caps, UPPER, lower and then the fifth. The indices, which are
    // the stored TextCase values, keep the captions' order.
    static const int tops[] = {765, 1305, 1035, 1575, 1845};
    for (int k = 0; k < 5; ++k) {
        auto *option = new QRadioButton(QString::fromLatin1(captions[k]), this);
        option->setObjectName(QStringLiteral("upperstuff_%1").arg(k));
        option->setFont(Arial(9, false));
        option->setGeometry(Twips(180, tops[k], 1200, 225));
        upperstuff[std::size_t(k)] = option;
        // Each option passes its index, which becomes the box's TextCase.
        connect(option, &QRadioButton::clicked, this, [this, k] { upperstuff_Click(k); });
    }
    upperstuff[0]->setChecked(true);
    F2 = GroupFrame(this, QStringLiteral("Contents "), Twips(2025, 45, 4275, 2100));
    text5 = new QPlainTextEdit(this);
    text5->setObjectName(QStringLiteral("text5"));
    text5->setFont(Arial(9, true));
    text5->setLineWrapMode(QPlainTextEdit::NoWrap);
    text5->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text5->setGeometry(Twips(2160, 315, 4035, 1725));
    // The filter lets key releases in text5 reach text5_KeyUp.
    text5->installEventFilter(this);
    F3 = GroupFrame(this, QStringLiteral("Help Bar Text "), Twips(90, 2160, 6210, 660));
    Helptext = new QLineEdit(this);
    Helptext->setObjectName(QStringLiteral("Helptext"));
    Helptext->setMaxLength(HelpTextLimit);
    Helptext->setFont(Arial(9, true));
    Helptext->setGeometry(Twips(180, 2385, 6000, 330));
    Ok = new QPushButton(QStringLiteral("Ok"), this);
    Ok->setObjectName(QStringLiteral("Ok"));
    Ok->setFont(Arial(9, true));
    Ok->setAutoDefault(false);
    Ok->setGeometry(Twips(5400, 2880, 885, 330));

    FillTypeList();
    connect(CbType, &controls::ComboBorder::Change, this, &Form11::CbType_Change);
    connect(Helptext, &QLineEdit::textChanged, this, &Form11::Helptext_Change);
    connect(Ok, &QPushButton::clicked, this, &Form11::Ok_Click);
}

void Form11::FillTypeList()
{
    // m_filling stops CbType_Change from writing a type while the list is rebuilt.
    m_filling = true;
    CbType->setBorder(1);
    CbType->Clear();
    for (int type = 0; type < TypeCount; ++type)
        CbType->AddItem(FieldTypeEntry(type, m_context.LangText));
    CbType->setTextCase(controls::ComboBorder::TypeAhead);
    CbType->setText(QString());
    m_filling = false;
}

ComboBox *Form11::Object()
{
    // Index 0, and any index without a slot, has no box; every handler returns early on nullptr.
    if (m_combo < 1 || !m_design.cbedit.HasSlot(m_combo))
        return nullptr;
    return &m_design.cbedit[m_combo];
}

void Form11::Fill(int i)
{
    if (i < 1 || !m_design.cbedit.HasSlot(i))
        return;
    m_filling = true;
    m_combo = i;
    ComboBox &box = m_design.cbedit[i];
    // A stored case outside 0 to 4 shows as Plain, without changing the stored value.
    const int letters = box.TextCase >= 0 && box.TextCase < 5 ? box.TextCase : 0;
    upperstuff[std::size_t(letters)]->setChecked(true);
    // Entries are never cut to nothing.
    if (box.MaxLength == 0) {
        box.MaxLength = DefaultLength;
        // The new length is a change to the design, so it is reported like any edit.
        Changed(KindCombo, i);
    }
    // Setting the text produces no key release, so the entries are not read back here.
    text5->setPlainText(ComboContents(box));
    setWindowTitle(LangText(124) + QStringLiteral(" C%1").arg(i));
    Helptext->setText(box.ToolTipText);
    m_filling = false;
}

void Form11::ShowType(int i)
{
    if (i < 1 || !m_design.cbedit.HasSlot(i))
        return;
    m_combo = i;
    // m_filling stays off here, so the selection reaches CbType_Change. That handler reports a
    // change only when ApplyComboType returns true.
    CbType->setListIndex(qint16(m_design.cbedit[i].ComboType));
}

void Form11::Form_Activate()
{
    // A box left disabled by Ok is enabled again and refreshed when the dialog comes back.
    if (ComboBox *box = Object(); box && !box->Enabled) {
        box->Enabled = true;
        if (m_context.RefreshObject)
            m_context.RefreshObject(KindCombo, m_combo);
    }
    const QString &font = m_design.Form8.Fonttext;
    LetterFrame(F1, LangText(25), font);
    LetterFrame(F2, LangText(14), font);
    LetterFrame(F3, LangText(1), font);
    // The fifth option shares language text 14 with the Contents frame. An empty text keeps the
    // built-in captions.
    if (!LangText(14).isEmpty())
        upperstuff[4]->setText(LangText(14));
    ApplyDefaultFont(text5);
    ApplyDefaultFont(Helptext);
    CbType->setFontCharSet(qint16(m_design.Settings.UiCharset));
}

void Form11::CbType_Change()
{
    ComboBox *box = Object();
    if (m_filling || !box)
        return;
    if (ApplyComboType(*box, CbType->ListIndex()))
        Changed(KindCombo, m_combo);
}

void Form11::text5_KeyUp()
{
    ComboBox *box = Object();
    if (!box)
        return;
    // ComboEntries splits the text using the box's MaxLength. Equal lists are skipped, so arrow
    // and other non-editing keys do not mark the design modified.
    const QStringList entries = ComboEntries(text5->toPlainText(), box->MaxLength);
    if (entries == box->Items)
        return;
    box->Items = entries;
    Changed(KindCombo, m_combo);
}

void Form11::upperstuff_Click(int index)
{
    ComboBox *box = Object();
    // A click on the option already stored reports nothing. setChecked in Fill emits no clicked,
    // so filling never reaches here.
    if (!box || box->TextCase == index)
        return;
    box->TextCase = index;
    Changed(KindCombo, m_combo);
}

void Form11::Helptext_Change()
{
    ComboBox *box = Object();
    // Fill sets Helptext, whose textChanged arrives here; m_filling drops that call, and an equal
    // text is not a change.
    if (m_filling || !box || box->ToolTipText == Helptext->text())
        return;
    box->ToolTipText = Helptext->text();
    Changed(KindCombo, m_combo);
}

void Form11::Ok_Click()
{
    if (ComboBox *box = Object()) {
        // The view refills the list from the stored entries.
        box->Enabled = false;
        if (m_context.RefreshObject)
            m_context.RefreshObject(KindCombo, m_combo);
    }
    // With no box, Ok only closes the dialog.
    hide();
}

bool Form11::eventFilter(QObject *watched, QEvent *event)
{
    // The base filter still sees the event after text5_KeyUp has run.
    if (watched == text5 && event->type() == QEvent::KeyRelease)
        text5_KeyUp();
    return ObjectDialog::eventFilter(watched, event);
}

} // namespace designer::dialogs
