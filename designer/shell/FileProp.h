#pragma once

#include "designer/model/AppSettings.h"

#include <QDialog>

#include <array>
#include <functional>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace designer::shell {

// "File Properties...": the version texts of the generated program and the
// texts of its setup. The design holds the values; the window shows them
// when it is shown and writes each edit back at once. OK and the close box
// only hide it.
class FileProp : public QDialog {
    Q_OBJECT
public:
    static constexpr int CommentCount = 9;
    static constexpr int LineCount = 7;     // Comments 0 to 6 are one-line boxes
    static constexpr int LongestLine = 40;

    // edited runs after every edit the author makes.
    FileProp(FilePropWindow &values, std::function<void()> edited, QWidget *parent = nullptr);

    // Fills the boxes from the design's values.
    void Load();
    // A box's text as the design keeps it (line breaks as CR LF).
    QString Comments(int index) const;
    void SetComments(int index, const QString &text);

    std::array<QLineEdit *, LineCount> Lines{};
    std::array<QPlainTextEdit *, CommentCount - LineCount> Boxes{}; // licence, readme
    QCheckBox *DeskIcon;
    QPushButton *OK;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void store(int index);

    FilePropWindow &m_store;
    std::function<void()> m_edited;
    bool m_loading = false;
};

} // namespace designer::shell
