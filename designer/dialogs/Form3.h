#pragma once

#include <QDialog>
#include <QImage>

#include <array>

class QLabel;

namespace designer::dialogs {

// The project's web page, which the About box's labels open: the
// designer's setting "WebAddress" (section "Settings"), taken only when it
// is a whole http or https address; "" for none.
QString ProjectWebAddress();

// The About box's background of w x h pixels: grey-green, and for each i
// from 0 to h and j from 100 to w a line from (i, -10) to (j + 99, i) in
// (j, j + 50, j + 40), each part capped at 255.
QImage AboutBackground(int width, int height);

// The designer's About box "About...": the drawn background, the product
// title with its shadow, the rights, protection and link lines. A click on
// any label opens the project's web page; the box stays open. Without a
// web page the link line is not shown and a click opens nothing.
class Form3 : public QDialog {
    Q_OBJECT
public:
    explicit Form3(QWidget *parent = nullptr);

    void Label1_Click();
    // Label1(1) .. Label1(5).
    QLabel *Label1(int i) const { return m_labels[std::size_t(i)]; }
    const QImage &Background() const { return m_background; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_address;
    std::array<QLabel *, 6> m_labels{};
    QImage m_background;
};

} // namespace designer::dialogs
