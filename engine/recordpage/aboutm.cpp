/*
 * Builds the About box from an AboutContent: a wrapped About text, a centred link line that opens
 * an address when released, a version line and an OK button over a painted background. The
 * background is drawn once at construction: a light vertical gradient, tinted halfway towards the
 * given colour by TintHalfway, then the icon drawn on top, and paintEvent only copies that image.
 * AboutLinkTarget turns the link text into a mail or web address. OK and the window's close button
 * both hide the dialog without destroying it, so the same object can be shown again.
 */
#include "engine/recordpage/aboutm.h"

#include "platform/Rounding.h"
#include "platform/Shell.h"
#include "platform/Units.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QUrl>

namespace engine {

namespace {

constexpr int kWidthTwips = 4590;
constexpr int kHeightTwips = 2760;

using platform::Px;

int Half(int a, int b)
{
    // Averages one channel pair, halves going to the even neighbour: 250 and 255 give 252.5, so
    // 252; 251 and 255 give 253 exactly.
    return int(platform::RoundHalfEven((a + b) / 2.0));
}

} // namespace

QString AboutLinkTarget(const QString &linkText)
{
    const QString text = linkText.trimmed();
    const QUrl asGiven(text);
    // A text that already parses with an http, https or mailto scheme is returned encoded but
    // otherwise as given.
    if (!asGiven.scheme().isEmpty() && asGiven.scheme().size() > 1 &&
        (asGiven.scheme() == "http" || asGiven.scheme() == "https" || asGiven.scheme() == "mailto"))
        return asGiven.toString(QUrl::FullyEncoded);
    const int at = text.indexOf('@');
    QUrl url;
    if (at <= 0) {
        url = QUrl::fromUserInput(QStringLiteral("http://") + text);
    } else {
        url.setScheme(QStringLiteral("mailto"));
        url.setPath(text);
    }
    return url.toString(QUrl::FullyEncoded);
}

void TintHalfway(QImage &image, const QColor &tint)
{
    // Converting to RGB32 first means every row can be read as 32-bit QRgb values and any alpha is
    // dropped.
    image = image.convertToFormat(QImage::Format_RGB32);
    // Both loops start at 1, which is why row 0 and column 0 keep their original pixels.
    for (int y = 1; y < image.height(); ++y) {
        QRgb *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 1; x < image.width(); ++x) {
            const QRgb p = row[x];
            row[x] = qRgb(Half(qRed(p), tint.red()), Half(qGreen(p), tint.green()), Half(qBlue(p), tint.blue()));
        }
    }
}

aboutm::aboutm(const AboutContent &content, QWidget *parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    setFixedSize(Px(kWidthTwips), Px(kHeightTwips));

    Aboutme = new QLabel(content.AboutText, this);
    Aboutme->setGeometry(Px(720), Px(225), Px(3750), Px(1965));
    Aboutme->setWordWrap(true);
    Aboutme->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont textFont(content.UiFontName.isEmpty() ? QStringLiteral("Arial Narrow") : content.UiFontName, 9);
    textFont.setBold(true);
    textFont.setItalic(true);
    Aboutme->setFont(textFont);

    Label1 = new QLabel(content.LinkText, this);
    QFont linkFont(content.UiFontName.isEmpty() ? QStringLiteral("Arial") : content.UiFontName, 9);
    linkFont.setBold(true);
    linkFont.setUnderline(true);
    Label1->setFont(linkFont);
    QPalette pal = Label1->palette();
    pal.setColor(QPalette::WindowText, Qt::blue);
    Label1->setPalette(pal);
    // The label is sized to its text first so that its width is known when it is centred
    // horizontally.
    Label1->adjustSize();
    Label1->move((width() - Label1->width()) / 2, Px(2250));
    Label1->setCursor(Qt::PointingHandCursor);
    // A QLabel has no click signal, so releases are caught in eventFilter.
    Label1->installEventFilter(this);

    Version = new QLabel(this);
    Version->setGeometry(Px(120), height() - Px(420), width() - Px(1440), Px(240));
    if (!content.VersionTexts.isEmpty()) {
        const QString first = content.VersionTexts.first();
        // Only the part after the first " : " of the first version text is shown; the tooltip
        // lists every version text, one per line.
        Version->setText(first.mid(first.indexOf(QStringLiteral(" : ")) + 3));
        Version->setToolTip(content.VersionTexts.join(u'\n'));
    }

    Command1 = new QPushButton(QStringLiteral("OK"), this);
    Command1->setGeometry(width() - Px(1200), height() - Px(480), Px(1095), Px(375));
    // Hiding rather than accepting keeps the dialog alive for later reuse.
    connect(Command1, &QPushButton::clicked, this, &QDialog::hide);

    drawBackground(content.ScrollBarColor, content.Icon);
    setWindowTitle(content.Title);
}

void aboutm::drawBackground(const QColor &tint, const QImage &icon)
{
    // The box's own background: a soft light band that the tint then colours.
    m_background = QImage(size(), QImage::Format_RGB32);
    QPainter p(&m_background);
    QLinearGradient band(0, 0, 0, height());
    band.setColorAt(0, QColor(250, 250, 250));
    band.setColorAt(1, QColor(200, 205, 215));
    p.fillRect(m_background.rect(), band);
    p.end();
    // The tint is applied before the icon is drawn, so the icon keeps its own colours.
    TintHalfway(m_background, tint);
    if (!icon.isNull()) {
        QPainter ip(&m_background);
        // The icon is scaled to fit 32 by 32, keeping its proportions, and placed at a fixed spot
        // near the left edge.
        ip.drawImage(QPoint(6, 18), icon.scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
}

void aboutm::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawImage(0, 0, m_background);
}

void aboutm::Label1_Click()
{
    platform::OpenOrTell(AboutLinkTarget(Label1->text()));
}

bool aboutm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Label1 && event->type() == QEvent::MouseButtonRelease) {
        Label1_Click();
        // Returning true consumes the release so the label does nothing else with it.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void aboutm::closeEvent(QCloseEvent *event)
{
    // Ignoring the close event keeps the window from being closed; it is hidden instead, as OK
    // does.
    event->ignore();
    hide();
}

} // namespace engine
