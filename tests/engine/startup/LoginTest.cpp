/*
 * Drives the Passit login dialog with typed keys against small user tables, then checks
 * LoginHandOff, which runs the dialog through the context's RunLoginDialog hook and writes the
 * outcome into the context's state, captions and tables. Passit checks each change of the password
 * box against the rows and accepts on the first fit. In these tables, where row 0 carries a name,
 * it first asks for a user name and only then for the password. Two hundred key presses, Enter on
 * text that fits nothing, Exit and the close box each have their own outcome.
 */
#include "engine/startup/Login.h"
#include "engine/startup/LoginContext.h"

#include "recordstore/AppTables.h"
#include "recordstore/RecordPage.h"

#include "platform/MsgBox.h"
#include "platform/Password.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace engine;
using namespace recordstore;

namespace {

// Few iterations keep the tests quick; the check is the same.
QString Hash(const char *password) { return platform::HashPassword(QString::fromUtf8(password), 10); }

// Texts the tests read back from the window title, Label1 and Command1.
LoginTexts Texts()
{
    LoginTexts t;
    t.Title = QStringLiteral("Login");
    t.Prompt = QStringLiteral("Password please");
    t.ExitCaption = QStringLiteral("Quit");
    return t;
}

// Row 0 "main"; rows 3 and 5 users with their own passwords; row 3 read-only.
UserTable PasswordTable()
{
    // Row 0 has no name, so the dialog opens in password mode; row 5's "thre" is a prefix of row
    // 3's "three", so typing "three" meets row 5 first.
    UserTable users;
    users.UserPassword[0] = Hash("main");
    users.UserName[3] = QStringLiteral("third");
    users.UserPassword[3] = Hash("three");
    users.UserReadOnly[3] = 1;
    users.UserPassword[5] = Hash("thre");
    return users;
}

// Row 0 named; two rows share the name "ann"; "clone" has the main password.
UserTable NamedTable()
{
    // Row 0 has a name, which puts the dialog in name mode; rows 1 and 2 share "ann" so only the
    // password picks the row, and "clone" at row 4 shares the main password, so the password alone
    // does not choose row 0.
    UserTable users;
    users.UserName[0] = QStringLiteral("boss");
    users.UserPassword[0] = Hash("main");
    users.UserName[1] = QStringLiteral("ann");
    users.UserPassword[1] = Hash("a1");
    users.UserReadOnly[1] = 1;
    users.UserName[2] = QStringLiteral("ann");
    users.UserPassword[2] = Hash("a2");
    users.UserName[4] = QStringLiteral("clone");
    users.UserPassword[4] = Hash("main");
    return users;
}

} // namespace

// Each case builds a new dialog so no text or key count carries over. A fit accepts and hides the
// dialog at once; a miss leaves it open with result 0, the value a QDialog has before it ends.
// "Main" fails on case, and "xthree" fails because no prefix of it fits a row.
TEST(LoginDialog, PasswordModeTriesEveryRowOnEveryChange)
{
    const UserTable users = PasswordTable();
    struct Case { const char *typed; int row; };
    const Case cases[] = {{"main", 0}, {"three", 5}, {"thre", 5}, {"Main", -1}, {"xthree", -1}};
    for (const Case &c : cases) {
        Passit dialog(users, Texts());
        dialog.show();
        EXPECT_FALSE(dialog.nameMode());
        EXPECT_TRUE(dialog.Pss[1]->isHidden());
        EXPECT_EQ(dialog.Label1->text(), QStringLiteral("Password please"));
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Login"));
        EXPECT_EQ(dialog.Command1->text(), QStringLiteral("Quit"));
        EXPECT_EQ(dialog.Pss[0]->echoMode(), QLineEdit::Password);
        QTest::keyClicks(dialog.Pss[0], QString::fromUtf8(c.typed));
        // "three" passes "thre" on its way: the first fit logs in.
        EXPECT_EQ(dialog.LoginUser(), c.row) << c.typed;
        EXPECT_EQ(dialog.isVisible(), c.row < 0) << c.typed;
        EXPECT_EQ(dialog.result(), c.row < 0 ? 0 : int(QDialog::Accepted)) << c.typed;
    }
}

// The name box Pss[1] is shown first with the built-in prompt "User"; once the typed name fits a
// row it hides and Label1 switches to the password prompt. "ann" with "main" fits a name but none
// of that name's passwords, and "Boss" fails on case.
TEST(LoginDialog, NameModeAsksForTheNameFirst)
{
    const UserTable users = NamedTable();
    struct Case { const char *name, *password; int row; };
    const Case cases[] = {
        {"boss", "main", 0}, {"ann", "a1", 1}, {"ann", "a2", 2}, // same name, each password its own row
        {"clone", "main", 4}, {"ann", "main", -1},                // a name fits, no password of it does
        {"Boss", "main", -1},
    };
    for (const Case &c : cases) {
        Passit dialog(users, Texts());
        dialog.show();
        EXPECT_TRUE(dialog.nameMode());
        EXPECT_EQ(dialog.Label1->text(), QStringLiteral("User"));
        EXPECT_FALSE(dialog.Pss[1]->isHidden());
        QTest::keyClicks(dialog.Pss[1], QString::fromUtf8(c.name));
        // A name fits when the case logs in, or for the one miss whose name "ann" is in the table.
        const bool nameFits = c.row >= 0 || QByteArray(c.name) == "ann";
        EXPECT_EQ(dialog.Pss[1]->isHidden(), nameFits) << c.name;
        EXPECT_EQ(dialog.Label1->text(), nameFits ? QStringLiteral("Password please") : QStringLiteral("User"));
        QTest::keyClicks(dialog.Pss[0], QString::fromUtf8(c.password));
        EXPECT_EQ(dialog.LoginUser(), c.row) << c.name << "/" << c.password;
        EXPECT_EQ(dialog.isVisible(), c.row < 0);
    }
}

// 196 x's plus "mai" make 199 presses, and clear() is no key press, so the count is not reset. The
// 200th key, N, would complete "main", yet it rejects the dialog before the letter is entered,
// leaving "mai" in the box and showing TooManyKeysText once.
TEST(LoginDialog, TwoHundredKeyPressesEndTheProgramWithAWord)
{
    platform::ScriptedMessages messages;
    const UserTable users = PasswordTable();
    Passit dialog(users, Texts());
    dialog.show();
    QTest::keyClicks(dialog.Pss[0], QString(196, u'x'));
    dialog.Pss[0]->clear();
    QTest::keyClicks(dialog.Pss[0], QStringLiteral("mai"));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.LoginKeyCount(), 199);
    EXPECT_TRUE(messages.shown.isEmpty());
    QTest::keyClick(dialog.Pss[0], Qt::Key_N);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), int(QDialog::Rejected));
    EXPECT_EQ(dialog.LoginUser(), -1) << "the 200th key ends it even with the right password on its way";
    EXPECT_EQ(dialog.Pss[0]->text(), QStringLiteral("mai"));
    EXPECT_EQ(messages.texts(), QStringList{Passit::TooManyKeysText});
}

// Enter is no word for Exit: with what fits no row it tells so, selects
// the text to be typed over, and the dialog waits; an empty box takes it
// quietly. Each Enter counts among the keys typed.
TEST(LoginDialog, EnterOnWhatFitsNoRowTellsAndTheDialogWaits)
{
    // Both modes run the same steps against their own box: Pss[1] for names, Pss[0] for passwords.
    for (const bool named : {false, true}) {
        SCOPED_TRACE(named ? "name mode" : "password mode");
        platform::ScriptedMessages messages;
        const UserTable users = named ? NamedTable() : PasswordTable();
        Passit dialog(users, Texts());
        dialog.show();
        QLineEdit *box = dialog.Pss[named ? 1 : 0];
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_TRUE(messages.shown.isEmpty()) << "an empty box";
        QTest::keyClicks(box, QStringLiteral("wrong"));
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_EQ(messages.texts(), QStringList{named ? Passit::UnknownNameText : Passit::WrongPasswordText});
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), 0);
        EXPECT_EQ(box->selectedText(), QStringLiteral("wrong"));
        // Five letters of "wrong" plus both Enters.
        EXPECT_EQ(dialog.LoginKeyCount(), 7);
        if (named) {
            // Typing "ann" replaces the selected "wrong", and since the name fits, the focus moves
            // to the password box, where an empty Enter again shows nothing.
            QTest::keyClicks(box, QStringLiteral("ann"));
            QTest::keyClick(dialog.Pss[0], Qt::Key_Enter); // the name fits: the password box took the focus
            EXPECT_EQ(messages.shown.size(), 1) << "nothing typed in the password box yet";
            box = dialog.Pss[0];
            QTest::keyClicks(box, QStringLiteral("a3"));
            QTest::keyClick(box, Qt::Key_Enter);
            EXPECT_EQ(messages.texts().last(), Passit::WrongPasswordText);
            EXPECT_TRUE(dialog.isVisible());
        }
        // In password mode "main" types over the selected "wrong"; in name mode "a2" types over
        // "a3", which the failed Enter left selected.
        QTest::keyClicks(box, named ? QStringLiteral("a2") : QStringLiteral("main"));
        EXPECT_EQ(dialog.LoginUser(), named ? 2 : 0) << "typed over the selected text";
        EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
    }
}

// Both ways end rejected with no row, the outcome the last hand-off test sees as false.
TEST(LoginDialog, ExitAndTheCloseBoxEndTheProgram)
{
    const UserTable users = PasswordTable();
    for (bool closeBox : {false, true}) {
        Passit dialog(users, Texts());
        dialog.show();
        if (closeBox)
            dialog.close();
        else
            dialog.Command1->click();
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), int(QDialog::Rejected));
        EXPECT_EQ(dialog.LoginUser(), -1);
    }
}

namespace {

// LoginContext is built over tables and an in-memory record page, and the tests read tables after
// a hand-off to see what it wrote.
struct HandOff : ::testing::Test {
    recordstore::AppTables tables;
    recordstore::MemoryRecordPage page;
    LoginContext context{tables, page};
    // How often the login hook ran, so a hand-off that skips the dialog shows 0.
    int dialogs = 0;

    void SetUp() override
    {
        // Caption 8 is expected back as the password menu caption for the administrator.
        context.AppCaptions[8] = QStringLiteral("&Password");
        context.AppCaptions[9] = QStringLiteral("Password please");
        context.AppCaptions[10] = QStringLiteral("Quit");
    }

    // Logs in by typing name (when given) and password.
    void typeAtLogin(const char *name, const char *password)
    {
        // Replaces the modal run with a direct one: show, type name and password, and if nothing
        // fitted so the dialog is still visible, click Exit so it ends rejected. The returned
        // result is what LoginHandOff sees. name and password are kept as raw pointers, outlived
        // by the string literals passed in.
        context.RunLoginDialog = [this, name, password](Passit &dialog) {
            ++dialogs;
            dialog.show();
            if (name)
                QTest::keyClicks(dialog.Pss[1], QString::fromUtf8(name));
            QTest::keyClicks(dialog.Pss[0], QString::fromUtf8(password));
            if (dialog.isVisible())
                dialog.Command1->click();
            return dialog.result();
        };
    }
};

} // namespace

// The zero-delay timer fires only once an event loop spins, here the dialog's modal one, so it
// finds the dialog as the active modal widget. Row 0 leaves the table unsealed, shows the password
// menu with caption 8, adds no caption suffix and sets LoginUser and UserReadOnly in the tables to
// 0.
TEST_F(HandOff, TheAdministratorIsWhoeverLoggedInThroughRowZero)
{
    context.State.Users = NamedTable();
    // Through the real modal dialog.
    QTimer::singleShot(0, [] {
        auto *dialog = qobject_cast<Passit *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        QTest::keyClicks(dialog->Pss[1], QStringLiteral("boss"));
        QTest::keyClicks(dialog->Pss[0], QStringLiteral("main"));
    });
    ASSERT_TRUE(LoginHandOff(context));
    EXPECT_EQ(context.State.LoginRow, 0);
    EXPECT_TRUE(context.State.Administrator);
    EXPECT_FALSE(context.State.TableSealed);
    EXPECT_TRUE(context.PasswordMenuShown);
    EXPECT_EQ(context.PasswordMenuCaption, QStringLiteral("&Password"));
    EXPECT_EQ(context.CaptionSuffix, QString());
    EXPECT_EQ(tables.LoginUser, 0);
    EXPECT_EQ(tables.UserReadOnly, 0);
}

// Tables, state, suffix and menu flag are reset each round because LoginHandOff writes into all of
// them. Each of these rows seals the table, hides the password menu and gets 32 spaces, "Login : "
// and the name as suffix; LoginUser and UserReadOnly take the row's read-only flag, 1 only for row
// 1.
TEST_F(HandOff, OtherUsersGetTheirRightsAndTheCaptionSuffix)
{
    struct Case { const char *name, *password; int row, readOnly; };
    // "clone" knows the main password but is not the administrator.
    const Case cases[] = {{"ann", "a1", 1, 1}, {"ann", "a2", 2, 0}, {"clone", "main", 4, 0}};
    for (const Case &c : cases) {
        tables = recordstore::AppTables{};
        context.State = LoginState{};
        context.State.Users = NamedTable();
        context.CaptionSuffix.clear();
        context.PasswordMenuShown = false;
        typeAtLogin(c.name, c.password);
        ASSERT_TRUE(LoginHandOff(context)) << c.name;
        EXPECT_EQ(context.State.LoginRow, c.row);
        EXPECT_FALSE(context.State.Administrator);
        EXPECT_TRUE(context.State.TableSealed);
        EXPECT_FALSE(context.PasswordMenuShown);
        EXPECT_EQ(context.CaptionSuffix, QString(32, u' ') + QStringLiteral("Login : ") + QString::fromUtf8(c.name));
        EXPECT_EQ(tables.LoginUser, c.readOnly) << "the right, not the row";
        EXPECT_EQ(tables.UserReadOnly, c.readOnly);
    }
}

// With row 0's password empty, LoginHandOff returns true without running the hook, LoginRow stays
// -1, the password menu stays hidden and UserReadOnly is 0. With PasswordTable a wrong password
// leaves the dialog open, the hook clicks Exit, and the hand-off returns false after exactly one
// dialog.
TEST_F(HandOff, NoMainPasswordMeansNoLoginAndExitEndsTheProgram)
{
    context.State.Users = NamedTable();
    context.State.Users.UserPassword[0].clear();
    typeAtLogin(nullptr, "a1");
    EXPECT_TRUE(LoginHandOff(context));
    EXPECT_EQ(dialogs, 0);
    EXPECT_EQ(context.State.LoginRow, -1);
    EXPECT_FALSE(context.PasswordMenuShown);
    EXPECT_EQ(tables.UserReadOnly, 0);

    context.State.Users = PasswordTable();
    typeAtLogin(nullptr, "wrong");
    EXPECT_FALSE(LoginHandOff(context));
    EXPECT_EQ(dialogs, 1);
}
