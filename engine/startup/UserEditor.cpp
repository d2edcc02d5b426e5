/*
 * A modal editor that holds the user table as four parallel vectors (names, kept hashes, typed
 * passwords, read-only flags), one entry per row and at least MinRows long. Ten fixed widget lines
 * show the rows starting at the scroll bar's value. ShowLines writes rows into the widgets with
 * m_filling set, so the change handlers ignore those writes. Each handler writes one widget back
 * into its row through RowOf and selects that row. The menu adds or removes rows, table() builds
 * the result with typed passwords hashed, and SetPasswords runs the editor for an administrator
 * and keeps what it returns.
 */
#include "engine/startup/UserEditor.h"

#include "engine/startup/LoginContext.h"

#include "platform/MsgBox.h"
#include "platform/Password.h"
#include "platform/Units.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>

namespace engine {

namespace {

using platform::Px;

constexpr int kFirstLineTop = 330;
constexpr int kLineStep = 285;
constexpr int kLineHeight = 285;

} // namespace

const char *const Form6::TooManyUsersText = "Can only have a maxium of 32000 users";
const char *const Form6::NeedsMainPasswordText = "System needs a main password...";

// New passwords start as empty strings, one per stored password, and empty means the kept hash
// stays.
Form6::Form6(const recordstore::UserTable &table, const UserEditorTexts &texts, QWidget *parent)
    : QDialog(parent), m_names(table.UserName), m_kept(table.UserPassword),
      m_newPasswords(table.UserPassword.size()), m_readOnly(table.UserReadOnly)
{
    // A short table is padded to MinRows rows, with empty names and passwords and read-only flags
    // of 0.
    if (rows() < recordstore::UserTable::MinRows) {
        m_names.resize(recordstore::UserTable::MinRows);
        m_kept.resize(recordstore::UserTable::MinRows);
        m_newPasswords.resize(recordstore::UserTable::MinRows);
        m_readOnly.resize(recordstore::UserTable::MinRows, 0);
    }
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    setWindowTitle(texts.Title);
    const QFont font(texts.UiFontName.isEmpty() ? QStringLiteral("Arial") : texts.UiFontName, 9);
    setFont(font);

    MenuBar = new QMenuBar(this);
    Users = MenuBar->addMenu(QStringLiteral("&Users"));
    doUsers[0] = Users->addAction(QStringLiteral("Add New User..."));
    doUsers[0]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    doUsers[1] = Users->addAction(QStringLiteral("Remove Selected User..."));
    doUsers[1]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    for (int i = 0; i < 2; ++i)
        connect(doUsers[size_t(i)], &QAction::triggered, this, [this, i] { doUsers_Click(i); });
    // Every widget is placed below the menu bar's height, and the dialog is as tall as the menu
    // bar plus HeightTwips less 240 twips.
    const int top = MenuBar->sizeHint().height();
    MenuBar->setGeometry(0, 0, Px(WidthTwips), top);
    setFixedSize(Px(WidthTwips), top + Px(HeightTwips - 240));

    Us = new QLabel(QStringLiteral("Users"), this);
    Us->setGeometry(Px(120), top + Px(60), Px(2640), Px(255));
    // The title names the table ("Users"), which already heads the names.
    Ps = new QLabel(QStringLiteral("Passwords"), this);
    Ps->setGeometry(Px(2880), top + Px(60), Px(2640), Px(255));

    for (int line = 0; line < Lines; ++line)
        BuildLine(line, top + Px(kFirstLineTop + line * kLineStep), font);

    Usc = new QScrollBar(Qt::Vertical, this);
    Usc->setGeometry(Px(7020), top + Px(kFirstLineTop), Px(255), Px(Lines * kLineStep));
    // The scroll value is the first row shown. With 25 rows it runs from 0 to 15; with 10 rows or
    // fewer it stays at 0.
    Usc->setRange(0, qMax(0, rows() - Lines));
    connect(Usc, &QScrollBar::valueChanged, this, &Form6::Usc_Change);
}

void Form6::BuildLine(int line, int top, const QFont &font)
{
    QLineEdit *name = new QLineEdit(this);
    name->setGeometry(Px(120), top, Px(2640), Px(kLineHeight));
    name->setMaxLength(MaxLength);
    name->setFont(font);
    // The handlers capture the line, not the row; RowOf maps the line through the scroll value at
    // the moment the text changes.
    connect(name, &QLineEdit::textChanged, this, [this, line] { uNm_Change(line); });
    uNm[size_t(line)] = name;

    QLineEdit *password = new QLineEdit(this);
    password->setGeometry(Px(2880), top, Px(2640), Px(kLineHeight));
    password->setMaxLength(MaxLength);
    password->setEchoMode(QLineEdit::Password);
    password->setFont(font);
    connect(password, &QLineEdit::textChanged, this, [this, line] { UserP_Change(line); });
    UserP[size_t(line)] = password;

    QCheckBox *readOnly = new QCheckBox(QStringLiteral("Read Only"), this);
    readOnly->setGeometry(Px(5640), top, Px(1260), Px(kLineHeight));
    connect(readOnly, &QCheckBox::clicked, this, [this, line] { UserPassRO_Click(line); });
    UserPassRO[size_t(line)] = readOnly;
}

void Form6::showEvent(QShowEvent *event)
{
    ShowLines();
    QDialog::showEvent(event);
}

int Form6::RowOf(int line) const { return Usc->value() + line; }

void Form6::ShowLines()
{
    m_filling = true;
    const QPalette &base = palette();
    for (int line = 0; line < Lines; ++line) {
        const int r = RowOf(line);
        // Lines past the last row are shown empty and unchecked.
        const bool present = r < rows();
        uNm[size_t(line)]->setText(present ? m_names[size_t(r)] : QString());
        UserP[size_t(line)]->setText(present ? m_newPasswords[size_t(r)] : QString());
        UserPassRO[size_t(line)]->setChecked(present && m_readOnly[size_t(r)] != 0);
        // The selected row's colour wins over row 0's own colour.
        const QColor colour = r == m_selected ? base.color(QPalette::Button)
                              : r == 0        ? base.color(QPalette::ToolTipBase)
                                              : base.color(QPalette::Base);
        for (QLineEdit *box : {uNm[size_t(line)], UserP[size_t(line)]}) {
            QPalette p = box->palette();
            p.setColor(QPalette::Base, colour);
            box->setPalette(p);
        }
    }
    m_filling = false;
}

void Form6::Select(int row)
{
    if (m_selected == row)
        return;
    m_selected = row;
    ShowLines();
}

void Form6::uNm_Change(int line)
{
    const int r = RowOf(line);
    // Changes made by ShowLines, and typing into a line past the last row, leave the vectors
    // alone.
    if (m_filling || r >= rows())
        return;
    m_names[size_t(r)] = uNm[size_t(line)]->text();
    Select(r);
}

void Form6::UserP_Change(int line)
{
    const int r = RowOf(line);
    if (m_filling || r >= rows())
        return;
    m_newPasswords[size_t(r)] = UserP[size_t(line)]->text();
    Select(r);
}

void Form6::UserPassRO_Click(int line)
{
    const int r = RowOf(line);
    // No m_filling check is made here, because QCheckBox::clicked comes from the user and not from
    // setChecked in ShowLines.
    if (r >= rows())
        return;
    m_readOnly[size_t(r)] = UserPassRO[size_t(line)]->isChecked() ? 1 : 0;
    Select(r);
}

void Form6::Usc_Change() { ShowLines(); }

void Form6::doUsers_Click(int index)
{
    if (index == 0)
        AddUser();
    else
        RemoveSelectedUser();
}

void Form6::AddUser()
{
    // Once the row count passes MaxRow, the message is shown instead of a new row.
    if (rows() > recordstore::UserTable::MaxRow) {
        platform::MsgBox(QString::fromLatin1(TooManyUsersText));
        return;
    }
    // A new row is empty and not read-only, and the view scrolls to show it.
    m_names.emplace_back();
    m_kept.emplace_back();
    m_newPasswords.emplace_back();
    m_readOnly.push_back(0);
    ScrollToLastRow();
}

void Form6::RemoveSelectedUser()
{
    // Only a row the administrator has chosen goes, and never row 0.
    if (rows() <= recordstore::UserTable::MinRows || m_selected <= 0)
        return;
    // This is reached only with more than MinRows rows and a row other than 0 selected. The same
    // index goes from all four vectors, keeping them parallel. The selection falls back to 0, so a
    // further removal needs another row to be changed first.
    const auto at = size_t(m_selected);
    m_names.erase(m_names.begin() + qsizetype(at));
    m_kept.erase(m_kept.begin() + qsizetype(at));
    m_newPasswords.erase(m_newPasswords.begin() + qsizetype(at));
    m_readOnly.erase(m_readOnly.begin() + qsizetype(at));
    m_selected = 0;
    ScrollToLastRow();
}

void Form6::ScrollToLastRow()
{
    // Scrolls so the last row sits on the bottom line, or stays at 0 when all rows fit. It also
    // resets the range after rows are added or removed.
    const int first = qMax(0, rows() - Lines);
    Usc->setMaximum(first);
    Usc->setValue(first);
    ShowLines();
}

void Form6::reject()
{
    // Escape and the close button both end here, and the dialog stays open while row 0 has neither
    // a kept nor a typed password.
    if (m_kept[0].isEmpty() && m_newPasswords[0].isEmpty()) {
        platform::MsgBox(QString::fromLatin1(NeedsMainPasswordText));
        return;
    }
    QDialog::reject();
}

recordstore::UserTable Form6::table() const
{
    recordstore::UserTable table;
    table.resize(rows());
    for (size_t r = 0; r < size_t(rows()); ++r) {
        table.UserName[r] = m_names[r];
        // An untyped password keeps its stored hash, and a typed one is hashed now.
        table.UserPassword[r] = m_newPasswords[r].isEmpty() ? m_kept[r] : platform::HashPassword(m_newPasswords[r]);
        table.UserReadOnly[r] = m_readOnly[r];
    }
    return table;
}

void SetPasswords(LoginContext &context)
{
    LoginState &s = context.State;
    // Only an administrator may edit, and only while the table is not sealed.
    if (!s.Administrator || s.TableSealed)
        return;
    UserEditorTexts texts;
    texts.Title = context.AppCaptions[28];
    texts.UiFontName = context.UiFontName;
    Form6 editor(s.Users, texts, context.Parent);
    editor.exec();
    // The edited table is taken however the dialog was closed.
    recordstore::UserTable edited = editor.table();
    // A table the administrator changed is the one the close writes, also
    // over a settings file that was damaged.
    if (edited != s.Users)
        s.SettingsDamaged = false;
    s.Users = std::move(edited);
}

} // namespace engine
