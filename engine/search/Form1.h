#pragma once

#include <QDialog>
#include <QPixmap>

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QToolButton;

namespace search {

class SearchSession;

// The Find dialog: the search text with its list of query templates, kept
// queries and texts searched before, the scan direction, "Case Matching",
// Find and Cancel, and the mark that keeps a query. Loaded on first use,
// then only hidden and shown; closing it with its window button unloads it
// and keeps its width and the kept queries.
class Form1 : public QDialog {
    Q_OBJECT
public:
    explicit Form1(SearchSession &session, QWidget *owner);

    QLabel *Label1;
    QComboBox *Text1;
    QLabel *CommLines;
    std::array<QPixmap, 2> SQLpic; // 0 kept, 1 not kept
    std::array<QToolButton *, 2> Fw{};
    QCheckBox *Check1;
    QPushButton *Command2; // Find
    QPushButton *Command3; // Cancel

    // The kept queries, each in braces: "{a}{b}".
    QString KeptQueries;

    void Command2_Click();
    void Command3_Click();
    void CommLines_Click();
    void Fw_Click(int index);
    void Text1_Change();
    void Form_Activate();
    // Adds a text to the list at its place in the sorted order.
    void AddListEntry(const QString &text);
    int ListIndexOf(const QString &text) const;

    // Esc cancels.
    void reject() override { Command3_Click(); }

    // Shown again after a search that found nothing, while the user types
    // on: the dialog asks for the focus, and until the window manager gives
    // it, keys typed go into its text, never into the record page behind.
    void ShowAgain();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void AddTemplates();
    void Layout();
    // Whether a key event for another window was taken into the text.
    bool HoldKey(QObject *watched, QEvent *event);
    void EndKeyHold();

    SearchSession &m_session;
    bool m_holdingKeys = false; // from ShowAgain until the dialog is active
};

// The width a stored "FindWidth" gives: the text as twips, 5820 when it is
// no number.
int FindWidthTwips(const QString &stored);
// The kept queries that a stored value lists: the pieces between braces,
// the text after the last closing brace left out.
QStringList KeptQueryList(const QString &stored);
// The templates the list offers for the focused object: its kind (1 field,
// 2 combo, 3 check), name, field type and shown text.
QStringList QueryTemplates(int focusKind, const QString &name, int fieldType, const QString &shown);

} // namespace search
