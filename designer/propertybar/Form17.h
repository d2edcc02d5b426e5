#pragma once

#include <QDialog>

#include <optional>
#include <utility>

class QLineEdit;
class QPushButton;

namespace designer {

// The "Page Size..." dialog: a width and a height box of at most five
// typed characters and "OK", which hides it; no close box. The caller
// fills the boxes, shows it modally and reads the boxes afterwards;
// Escape backs out, and the page stays as it was.
class Form17 : public QDialog {
    Q_OBJECT
public:
    explicit Form17(QWidget *parent = nullptr);

    QLineEdit *Fwidth() const { return m_width; }
    QLineEdit *Fheight() const { return m_height; }
    QPushButton *OK() const { return m_ok; }

    // Fills the boxes, shows the dialog modally and gives the two texts;
    // nothing when it was left without OK (Escape).
    std::optional<std::pair<QString, QString>> Ask(const QString &width, const QString &height);

private:
    QLineEdit *m_width;
    QLineEdit *m_height;
    QPushButton *m_ok;
};

// Keeps what is typed or pasted into a text box within a number of
// characters; text the program writes there is left whole.
void LimitTyping(QLineEdit *box, int characters);

} // namespace designer
