#pragma once

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace engine {

// The Replace dialog: a find text and a replacement, each with the texts
// used before, and Case Matching. It only collects them; the record page
// runs the replace through the Replacing hook.
class Form7 : public QDialog {
    Q_OBJECT
public:
    explicit Form7(QWidget *owner);

    QLabel *Label1;    // "Find :"
    QComboBox *Combo1; // the find text
    QLabel *Label2;    // "Replace With :"
    QComboBox *Combo2; // the replacement
    QCheckBox *Check1; // Case Matching
    QPushButton *Command1; // Replace
    QPushButton *Command2; // Cancel

    // Captions 0, 51, 3, 52 and 1 of the application, and its font.
    void setTexts(const QString &find, const QString &replaceWith, const QString &caseMatching,
                  const QString &replace, const QString &cancel, const QString &fontName);

    // While set, the two boxes take only what a number can hold: digits,
    // "(" ")" "*" "+" "," "-" "." "/", the locale's decimal separator, and
    // in the replacement box the no-break space.
    void setNumberKeys(bool numbers) { m_numberKeys = numbers; }
    bool numberKeys() const { return m_numberKeys; }
    // Whether the typed character may go into box 1 or 2.
    bool KeyAccepted(int box, QChar c) const;

    // Replace: both texts go into their lists (also when listed already or
    // empty), then the hook runs.
    void Command1_Click();
    std::function<void()> Replacing;
    // Activation: the record page checks the focused field's type.
    std::function<void()> Activated;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    bool m_numberKeys = false;
};

} // namespace engine
