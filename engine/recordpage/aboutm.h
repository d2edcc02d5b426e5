#pragma once

#include <QDialog>
#include <QImage>
#include <QStringList>

class QLabel;
class QPushButton;

namespace engine {

// What the About box shows, all of it from the application's definition.
struct AboutContent {
    QString AboutText;
    QString LinkText;        // a web or mail address
    QString Title;           // caption 44
    QString UiFontName = QStringLiteral("Arial");
    QColor ScrollBarColor = Qt::white; // the background is tinted with it
    QImage Icon;             // the application's icon
    QStringList VersionTexts; // the program's version texts, one a line
};

// The address the link line opens: a mail address (an "@" after the first
// character) as "mailto:", anything else as a web address; a text that
// already names its scheme is taken as it is.
QString AboutLinkTarget(const QString &linkText);

// Tints every pixel but those of row 0 and column 0 halfway towards tint,
// rounding halves to even.
void TintHalfway(QImage &image, const QColor &tint);

// The application's About box: its About text and link line over a
// background tinted with the scroll-bar colour and carrying its icon.
// OK and the close box only hide it.
class aboutm : public QDialog {
    Q_OBJECT
public:
    explicit aboutm(const AboutContent &content, QWidget *parent = nullptr);

    QLabel *Aboutme;
    QLabel *Label1;
    QLabel *Version; // the first version text; all of them as its tip
    QPushButton *Command1;

    void Label1_Click();
    const QImage &background() const { return m_background; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void drawBackground(const QColor &tint, const QImage &icon);

    QImage m_background;
};

} // namespace engine
