#pragma once

#include "recordstore/UserTable.h"

#include <QDialog>

#include <array>
#include <vector>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QScrollBar;

namespace engine {

struct UserEditorTexts {
    QString Title; // caption 28: the title
    QString UiFontName = QStringLiteral("Arial");
};

// The administrator's editor of the user table: ten rows at a time, each a
// name, a password and a Read Only box. A password box never shows a kept
// password: it starts empty, and empty means unchanged; what is typed
// becomes the row's new password when the editor closes. It cannot be
// closed while row 0 has no password.
class Form6 : public QDialog {
    Q_OBJECT
public:
    static constexpr int WidthTwips = 7440;
    static constexpr int HeightTwips = 3600;
    static constexpr int Lines = 10;
    static constexpr int MaxLength = 30;
    static const char *const TooManyUsersText;
    static const char *const NeedsMainPasswordText;

    Form6(const recordstore::UserTable &table, const UserEditorTexts &texts, QWidget *parent = nullptr);

    // The table as edited: new passwords hashed, the others as they were.
    recordstore::UserTable table() const;
    int SelectedUserRow() const { return m_selected; }
    int rows() const { return int(m_names.size()); }

    std::array<QLineEdit *, Lines> uNm;
    std::array<QLineEdit *, Lines> UserP;
    std::array<QCheckBox *, Lines> UserPassRO;
    QScrollBar *Usc;
    QLabel *Us;
    QLabel *Ps;
    QMenuBar *MenuBar;
    QMenu *Users;
    std::array<QAction *, 2> doUsers; // 0 Add New User, 1 Remove Selected User

    void uNm_Change(int line);
    void UserP_Change(int line);
    void UserPassRO_Click(int line);
    void Usc_Change();
    void doUsers_Click(int index);

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void BuildLine(int line, int top, const QFont &font);
    void ShowLines();
    void AddUser();
    void RemoveSelectedUser();
    void ScrollToLastRow();
    void Select(int row);
    int RowOf(int line) const;

    std::vector<QString> m_names;
    std::vector<QString> m_kept;         // kept passwords (hashes)
    std::vector<QString> m_newPasswords; // typed this time, "" unchanged
    std::vector<int> m_readOnly;
    // The row last changed; 0 (the administrator's row, never removed)
    // while none has been.
    int m_selected = 0;
    bool m_filling = false;
};

} // namespace engine
