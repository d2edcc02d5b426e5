/*
 * Edits the texts stored for the function keys from F2 up. Box k is Fkeys[k - 1], labelled F(k +
 * 1), and it shows FunctionKeyTexts[k]. Fill copies the stored texts in with m_filling set, and
 * each typed change writes its text back and marks the design modified.
 */
#include "designer/dialogs/Form13.h"

#include "designer/dialogs/DialogControls.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace designer::dialogs {

namespace {

// The longest text a key box accepts.
constexpr int KeyTextLimit = 100;

} // namespace

Form13::Form13(DialogContext context) : SettingsWindow(QStringLiteral("Form13"), std::move(context))
{
    setWindowTitle(QStringLiteral("Assigning Text to F2 - F12  Keys"));
    setFont(Arial(8.25, true));
    setFixedSize(Twips(0, 0, 5400, 4560).size());
    Label1_0 = new QLabel(QStringLiteral("F1 :  Reserved for help file..."), this);
    Label1_0->setObjectName(QStringLiteral("Label1_0"));
    Label1_0->setGeometry(Twips(120, 90, 5100, 255));
    for (int k = 1; k <= KeyCount; ++k) {
        // Rows start one step below the F1 line: k 1 gives top 420 and k 2 gives 750.
        const int top = 90 + k * 330;
        auto *label = new QLabel(QStringLiteral("F%1 :").arg(k + 1), this);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setGeometry(Twips(60, top, 555, 300));
        auto *box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("Fkeys_%1").arg(k));
        box->setMaxLength(KeyTextLimit);
        box->setToolTip(QStringLiteral("Enter text string here..."));
        box->setGeometry(Twips(675, top, 4605, 300));
        // Each box passes its number k, so Fkeys_Change finds both the box and the stored text.
        connect(box, &QLineEdit::textChanged, this, [this, k] { Fkeys_Change(k); });
        Fkeys[std::size_t(k - 1)] = box;
    }
    Command1 = new QPushButton(QStringLiteral("Ok"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(Twips(4290, 4080, 990, 360));
    // Ok only hides the window, since every edit is already stored.
    connect(Command1, &QPushButton::clicked, this, &QWidget::hide);
}

void Form13::Fill()
{
    m_filling = true;
    for (int k = 1; k <= KeyCount; ++k)
        Fkeys[std::size_t(k - 1)]->setText(m_design.Settings.FunctionKeyTexts[std::size_t(k)]);
    m_filling = false;
}

void Form13::Form_Activate()
{
    // An empty language text keeps the built-in text.
    if (!LangText(15).isEmpty())
        Label1_0->setText(LangText(15));
    if (!LangText(16).isEmpty())
        setWindowTitle(LangText(16));
    ApplyDefaultFont(Label1_0);
    for (QLineEdit *box : Fkeys)
        ApplyDefaultFont(box);
}

void Form13::Fkeys_Change(int k)
{
    QString &text = m_design.Settings.FunctionKeyTexts[std::size_t(k)];
    const QString typed = Fkeys[std::size_t(k - 1)]->text();
    // Filling fires textChanged for each box. m_filling and the equality test keep that from
    // marking the design modified.
    if (m_filling || text == typed)
        return;
    text = typed;
    m_state.DesignModified = true;
}

} // namespace designer::dialogs
