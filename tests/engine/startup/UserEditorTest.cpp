/*
 * Tests Form6, the user and password editor, and SetPasswords, which shows it to an administrator.
 * Form6 shows a UserTable through ten lines scrolled by Usc; typing in a line or clicking its flag
 * chooses that row and colours it, doUsers 0 adds a row and doUsers 1 removes the chosen one.
 * Password boxes start empty, and only a box left non-empty replaces a row's kept hash, which
 * PasswordMatches can then check. table returns the edited table, and message boxes are recorded
 * by the ScriptedMessages in scope.
 */
#include "engine/startup/LoginContext.h"
#include "engine/startup/UserEditor.h"

#include "recordstore/AppTables.h"
#include "recordstore/RecordPage.h"

#include "platform/MsgBox.h"
#include "platform/Password.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace engine;
using namespace recordstore;

namespace {

// rows rows: row r named "u<r>" with a password hash, every third read-only.
UserTable Table(int rows)
{
    // With r % 3 == 1, rows 1, 4, 7 and 10 are read-only.
    UserTable users;
    users.resize(rows);
    for (int r = 0; r < rows; ++r) {
        users.UserName[size_t(r)] = QStringLiteral("u%1").arg(r);
        // Each row gets a distinct hash string, so any replaced or shifted password shows up in
        // comparisons.
        users.UserPassword[size_t(r)] = QStringLiteral("$pbkdf2-sha256$1$c2FsdA==$%1").arg(r);
        users.UserReadOnly[size_t(r)] = r % 3 == 1 ? 1 : 0;
    }
    return users;
}

UserEditorTexts Texts()
{
    UserEditorTexts t;
    t.Title = QStringLiteral("Passwords");
    return t;
}

// The editor marks the chosen row through its boxes' base colour, which is what this reads.
QColor BoxColour(const QLineEdit *box) { return box->palette().color(QPalette::Base); }

} // namespace

// Twelve rows on ten lines give a scroll maximum of 12 - 10 = 2.
TEST(UserEditor, ShowsTenRowsWithPasswordsHiddenAndColoursTheChosenRow)
{
    const UserTable users = Table(12);
    Form6 editor(users, Texts());
    editor.show();
    EXPECT_EQ(editor.windowTitle(), QStringLiteral("Passwords"));
    EXPECT_EQ(editor.Ps->text(), QStringLiteral("Passwords"));
    EXPECT_EQ(editor.Usc->maximum(), 2);
    for (int line = 0; line < Form6::Lines; ++line) {
        EXPECT_EQ(editor.uNm[size_t(line)]->text(), QStringLiteral("u%1").arg(line));
        EXPECT_EQ(editor.UserP[size_t(line)]->text(), QString()) << "a kept password is never shown";
        EXPECT_EQ(editor.UserP[size_t(line)]->echoMode(), QLineEdit::Password);
        EXPECT_EQ(editor.UserPassRO[size_t(line)]->isChecked(), line % 3 == 1);
    }
    const QPalette &p = editor.palette();
    EXPECT_EQ(BoxColour(editor.uNm[0]), p.color(QPalette::Button)) << "row 0 starts as the chosen row";
    EXPECT_EQ(BoxColour(editor.uNm[1]), p.color(QPalette::Base));

    editor.Usc->setValue(2);
    EXPECT_EQ(editor.uNm[0]->text(), QStringLiteral("u2"));
    QTest::keyClicks(editor.uNm[1], QStringLiteral("x"));
    EXPECT_EQ(editor.SelectedUserRow(), 3);
    EXPECT_EQ(BoxColour(editor.UserP[1]), p.color(QPalette::Button));
    editor.Usc->setValue(0);
    EXPECT_EQ(BoxColour(editor.uNm[0]), p.color(QPalette::ToolTipBase));
    EXPECT_EQ(editor.table().UserName[3], QStringLiteral("u3x"));
}

TEST(UserEditor, EmptyPasswordBoxesLeaveKeptPasswordsAsTheyWere)
{
    const UserTable users = Table(10);
    Form6 editor(users, Texts());
    editor.show();
    // Row 4 was read-only already, so its flag stays 1; clicking row 5's box turns its 0 into 1.
    QTest::keyClicks(editor.UserP[4], QStringLiteral("new4"));
    editor.UserPassRO[5]->click();
    QTest::keyClicks(editor.UserP[6], QStringLiteral("gone"));
    // A password typed and then cleared leaves the box empty, so the kept hash is unchanged.
    editor.UserP[6]->clear(); // typed and taken back: unchanged
    const UserTable edited = editor.table();
    for (int r = 0; r < 10; ++r) {
        if (r == 4)
            continue;
        EXPECT_EQ(edited.UserPassword[size_t(r)], users.UserPassword[size_t(r)]) << r;
    }
    EXPECT_TRUE(platform::PasswordMatches(QStringLiteral("new4"), edited.UserPassword[4]));
    EXPECT_EQ(edited.UserReadOnly[5], 1);
    EXPECT_EQ(edited.UserReadOnly[4], 1);
    EXPECT_EQ(edited.UserName, users.UserName);
}

TEST(UserEditor, AddingUsersGrowsTheTableUpToRow32000)
{
    Form6 editor(Table(10), Texts());
    editor.show();
    editor.doUsers[0]->trigger();
    EXPECT_EQ(editor.rows(), 11);
    EXPECT_EQ(editor.Usc->maximum(), 1);
    EXPECT_EQ(editor.Usc->value(), 1);
    EXPECT_EQ(editor.uNm[9]->text(), QString()) << "the new row on the last line";
    QTest::keyClicks(editor.uNm[9], QStringLiteral("new"));
    const UserTable grown = editor.table();
    EXPECT_EQ(grown.UserName[10], QStringLiteral("new"));
    EXPECT_EQ(grown.UserPassword[10], QString());
    EXPECT_EQ(grown.UserReadOnly[10], 0);

    // A table already at MaxRow + 1 rows refuses to grow and shows the too-many-users text.
    Form6 full(Table(UserTable::MaxRow + 1), Texts());
    platform::ScriptedMessages messages;
    full.doUsers_Click(0);
    EXPECT_EQ(full.rows(), UserTable::MaxRow + 1);
    EXPECT_EQ(messages.texts(), QStringList{QString::fromLatin1(Form6::TooManyUsersText)});
}

TEST(UserEditor, RemovingTakesOnlyTheChosenRowWithItsPasswordAndFlag)
{
    const UserTable users = Table(13);
    Form6 editor(users, Texts());
    editor.show();
    // Removing does nothing until a row is chosen, and row 0 stays even when chosen.
    editor.doUsers[1]->trigger();
    EXPECT_EQ(editor.rows(), 13) << "no row chosen yet";
    QTest::keyClicks(editor.uNm[0], QStringLiteral("!"));
    editor.doUsers_Click(1);
    EXPECT_EQ(editor.rows(), 13) << "row 0 is never removed";

    // Clicking a flag chooses its row, so two clicks choose row 4 and leave its flag as it was.
    editor.UserPassRO[4]->click(); // row 4 chosen, its flag now 0
    editor.UserPassRO[4]->click(); // and back to 1
    editor.doUsers_Click(1);
    EXPECT_EQ(editor.rows(), 12);
    // After removal rows 5 to 12 move down one place with their names, hashes and flags.
    EXPECT_EQ(editor.Usc->value(), 2);
    const UserTable left = editor.table();
    EXPECT_EQ(left.UserName[0], QStringLiteral("u0!"));
    for (int r = 4; r < 12; ++r) {
        EXPECT_EQ(left.UserName[size_t(r)], users.UserName[size_t(r + 1)]) << r;
        EXPECT_EQ(left.UserPassword[size_t(r)], users.UserPassword[size_t(r + 1)]) << r;
        EXPECT_EQ(left.UserReadOnly[size_t(r)], users.UserReadOnly[size_t(r + 1)]) << r;
    }
    // The choice is cleared with the removed row, so a second remove does nothing.
    editor.doUsers_Click(1);
    EXPECT_EQ(editor.rows(), 12) << "the choice went with the removed row";

    Form6 small(Table(10), Texts());
    small.UserPassRO[5]->click();
    small.doUsers_Click(1);
    // Removing from a ten-row table leaves all ten.
    EXPECT_EQ(small.rows(), 10) << "never fewer than ten rows";
}

TEST(UserEditor, CannotBeClosedWithoutAMainPassword)
{
    UserTable users = Table(10);
    // Row 0's password is the main one; with it empty, both close and Escape are refused with one
    // message each.
    users.UserPassword[0].clear();
    Form6 editor(users, Texts());
    editor.show();
    platform::ScriptedMessages messages;
    editor.close();
    EXPECT_TRUE(editor.isVisible());
    QTest::keyClick(&editor, Qt::Key_Escape);
    EXPECT_TRUE(editor.isVisible());
    EXPECT_EQ(messages.texts(), QStringList(2, QString::fromLatin1(Form6::NeedsMainPasswordText)));
    // Once row 0's box holds a password, closing succeeds and row 0 keeps the new hash.
    QTest::keyClicks(editor.UserP[0], QStringLiteral("m"));
    editor.close();
    EXPECT_FALSE(editor.isVisible());
    EXPECT_TRUE(platform::PasswordMatches(QStringLiteral("m"), editor.table().UserPassword[0]));
}

TEST(UserEditor, SetPasswordsIsTheAdministratorsAndKeepsTheEdits)
{
    recordstore::AppTables tables;
    recordstore::MemoryRecordPage page;
    LoginContext context(tables, page);
    context.AppCaptions[28] = QStringLiteral("Users and passwords");
    context.State.Users = Table(10);
    context.State.Administrator = true;
    QString title;
    // SetPasswords shows the editor modally, so the zero-delay timer finds it as the active modal
    // widget, edits row 2 and closes it.
    QTimer::singleShot(0, [&] {
        auto *editor = qobject_cast<Form6 *>(QApplication::activeModalWidget());
        ASSERT_NE(editor, nullptr);
        title = editor->windowTitle();
        QTest::keyClicks(editor->uNm[2], QStringLiteral("-renamed"));
        QTest::keyClicks(editor->UserP[2], QStringLiteral("pw2"));
        editor->close();
    });
    SetPasswords(context);
    // Caption 28 becomes the editor's title, and the edits reach context.State.Users while row 3
    // keeps its hash.
    EXPECT_EQ(title, QStringLiteral("Users and passwords"));
    EXPECT_EQ(context.State.Users.UserName[2], QStringLiteral("u2-renamed"));
    EXPECT_TRUE(platform::PasswordMatches(QStringLiteral("pw2"), context.State.Users.UserPassword[2]));
    EXPECT_EQ(context.State.Users.UserPassword[3], Table(10).UserPassword[3]);
}
