#pragma once

#include "recordstore/UserTable.h"

#include <QDialog>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace engine {

// What the login dialog shows.
struct LoginTexts {
    QString Title;       // caption 8
    QString Prompt;      // caption 9: asks for the password
    QString ExitCaption; // caption 10
    QString UiFontName = QStringLiteral("Arial");
    QString AppTitle;    // the title of its messages
};

// The login dialog. With a name in row 0 it asks for a user name first,
// otherwise for a password alone. Every change of either box tries the
// rows from row 0 on, and the first row that fits logs in and closes the
// dialog (accepted). Enter in a box that holds what fits no row tells the
// user so and the dialog waits. Exit, the close box and the 200th key press
// end it unaccepted (the last one with a word): the program then ends.
class Passit : public QDialog {
    Q_OBJECT
public:
    static constexpr int WidthTwips = 3300;
    static constexpr int HeightTwips = 1050;
    static constexpr int MaxKeyPresses = 200;
    static constexpr int MaxLength = 80;
    static const char *const UnknownNameText;
    static const char *const WrongPasswordText;
    static const char *const TooManyKeysText;

    Passit(const recordstore::UserTable &users, const LoginTexts &texts, QWidget *parent = nullptr);

    // The row that logged in, -1 while none has.
    int LoginUser() const { return m_loginUser; }
    int LoginKeyCount() const { return m_keyCount; }
    bool nameMode() const { return m_nameMode; }

    // Pss[0] the password box (masked), Pss[1] the user-name box, both at
    // one place: the name box covers the password box until a name fits.
    std::array<QLineEdit *, 2> Pss;
    QLabel *Label1;
    QPushButton *Command1;

    void Pss_Change(int index);
    void Command1_Click();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void TryRows();
    void EnterPressed(QLineEdit *box);
    void UncoverPasswordBox();
    void LogIn(int row);
    void EndProgram();

    const recordstore::UserTable &m_users;
    LoginTexts m_texts;
    bool m_nameMode = false;
    int m_loginUser = -1;
    int m_keyCount = 0;
};

} // namespace engine
