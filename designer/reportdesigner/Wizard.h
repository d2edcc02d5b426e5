#pragma once

#include "designer/model/Design.h"

#include <QDialog>

#include <array>
#include <vector>

class QComboBox;
class QPushButton;

namespace designer::reportdesigner {

// The list report's column chooser: nine lists side by side, each offering
// no column, the record number, the field boxes, the combo boxes and the
// check boxes, and "OK", which hides it. Nothing is typed into the lists.
class Wizard : public QDialog {
    Q_OBJECT
public:
    explicit Wizard(QWidget *parent = nullptr);

    static constexpr int ListCount = 9;

    // Fills the lists from the design; the caption is the given text.
    void Form_Load(const Design &design, const QString &caption);
    // The chosen codes in list order, without gaps.
    std::vector<QString> Columns() const;

    QComboBox *SelectTpe(int i) const { return m_lists[std::size_t(i)]; }
    QPushButton *F1() const { return m_ok; }
    // Whether the chooser was last left with Escape: the author backed out,
    // and the report stays as it was. OK and the close box build the list.
    bool Escaped() const { return m_escaped; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    std::array<QComboBox *, ListCount> m_lists{};
    QPushButton *m_ok = nullptr;
    bool m_escaped = false;
};

} // namespace designer::reportdesigner
