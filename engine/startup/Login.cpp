/*
 * Runs a modal login dialog that checks what is typed against a user table after every change.
 * With a name in row 0, a name box covers the masked password box, and a matching name uncovers
 * it. A matching password then accepts the dialog with that row. An event filter counts key
 * presses in both boxes, ends the dialog at the limit and turns Enter into a message for text that
 * fits no row.
 */
#include "engine/startup/Login.h"

#include "platform/MsgBox.h"
#include "platform/Password.h"
#include "platform/Units.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace engine {

const char *const Passit::UnknownNameText = "There is no user of this name. Type the name again.";
const char *const Passit::WrongPasswordText = "The password is not right. Type it again.";
const char *const Passit::TooManyKeysText =
    "Too many keys were typed without a login, so the program ends. Start it again to log in.";

namespace {

using platform::Px;

const QString kUserPrompt = QStringLiteral("User");

} // namespace

Passit::Passit(const recordstore::UserTable &users, const LoginTexts &texts, QWidget *parent)
    : QDialog(parent), m_users(users), m_texts(texts)
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    // The fixed size is given in twips and turned into pixels by Px.
    setFixedSize(Px(WidthTwips), Px(HeightTwips));

    Label1 = new QLabel(QStringLiteral("Password"), this);
    Label1->setGeometry(Px(120), Px(60), Px(2000), Px(255));

    QFont boxFont(texts.UiFontName.isEmpty() ? QStringLiteral("Arial") : texts.UiFontName, 9);
    boxFont.setBold(true);
    // Both boxes get the same geometry, so the name box lies over the password box. Each change
    // calls Pss_Change with the box's index.
    for (int i = 0; i < 2; ++i) {
        Pss[size_t(i)] = new QLineEdit(this);
        QLineEdit *box = Pss[size_t(i)];
        box->setGeometry(Px(120), Px(360), Px(2040), Px(315));
        box->setAlignment(Qt::AlignCenter);
        box->setMaxLength(MaxLength);
        box->setFont(boxFont);
        box->installEventFilter(this);
        connect(box, &QLineEdit::textChanged, this, [this, i] { Pss_Change(i); });
    }
    Pss[0]->setEchoMode(QLineEdit::Password);
    // Raising Pss[1] keeps the name box on top of the password box it covers.
    Pss[1]->raise();

    Command1 = new QPushButton(QStringLiteral("Exit"), this);
    // Enter in a box is no word for Exit: the program would end unasked.
    Command1->setAutoDefault(false);
    Command1->setGeometry(Px(2280), Px(330), Px(855), Px(375));
    connect(Command1, &QPushButton::clicked, this, &Passit::Command1_Click);

    if (!texts.UiFontName.isEmpty()) {
        Label1->setFont(QFont(texts.UiFontName, Label1->font().pointSize()));
        Command1->setFont(QFont(texts.UiFontName, Command1->font().pointSize()));
    }
}

void Passit::showEvent(QShowEvent *event)
{
    // Name mode is decided at each show from whether row 0 holds a non-empty name. Without one the
    // name box is hidden and only a password is asked.
    m_nameMode = !m_users.UserName.empty() && !m_users.UserName[0].isEmpty();
    if (m_nameMode) {
        Label1->setText(kUserPrompt);
        Pss[1]->setFocus();
    } else {
        Pss[1]->hide();
        Label1->setText(m_texts.Prompt);
        Pss[0]->setFocus();
    }
    setWindowTitle(m_texts.Title);
    Command1->setText(m_texts.ExitCaption);
    QDialog::showEvent(event);
}

bool Passit::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && (watched == Pss[0] || watched == Pss[1])) {
        // Guessing is cut short: the program ends at the limit, even when
        // the right password is on its way.
        if (++m_keyCount >= MaxKeyPresses) {
            platform::MsgBox(QString::fromLatin1(TooManyKeysText), platform::vbExclamation, m_texts.AppTitle);
            EndProgram();
            return true;
        }
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            EnterPressed(static_cast<QLineEdit *>(watched));
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Every change logs in what fits, so Enter meets only what fits no row:
// the user is told, and what was typed is selected to be typed over.
void Passit::EnterPressed(QLineEdit *box)
{
    // Nothing is told once a row has logged in, or when the box is empty.
    if (m_loginUser >= 0 || box->text().isEmpty())
        return;
    const bool name = box == Pss[1];
    platform::MsgBox(QString::fromLatin1(name ? UnknownNameText : WrongPasswordText), platform::vbExclamation,
                     m_texts.AppTitle);
    box->selectAll();
}

void Passit::Pss_Change(int)
{
    if (m_loginUser < 0)
        TryRows();
}

void Passit::TryRows()
{
    const QString name = Pss[1]->text();
    const QString password = Pss[0]->text();
    // In name mode, rows with another name are skipped, and the first row whose name fits uncovers
    // the password box. That row's password is then checked. With duplicate names, each such row
    // is tried in order. In password mode, the first row whose password matches logs in.
    for (int r = 0; r < m_users.rows(); ++r) {
        if (m_nameMode) {
            if (name.isEmpty() || name != m_users.UserName[size_t(r)])
                continue;
            UncoverPasswordBox();
        }
        if (platform::PasswordMatches(password, m_users.UserPassword[size_t(r)])) {
            LogIn(r);
            return;
        }
    }
}

void Passit::UncoverPasswordBox()
{
    // An already hidden name box, as in password mode, leaves the label and focus as they are.
    if (Pss[1]->isHidden())
        return;
    Label1->setText(m_texts.Prompt);
    Pss[1]->hide();
    Pss[0]->setFocus();
}

void Passit::LogIn(int row)
{
    m_loginUser = row;
    accept();
}

void Passit::Command1_Click() { EndProgram(); }

void Passit::EndProgram()
{
    // LoginUser reads -1 after any ending, so the caller treats the dialog as having no login.
    m_loginUser = -1;
    reject();
}

} // namespace engine
