/*
 * Builds the designer's About box. The background is painted once into an image sized to the fixed
 * window and drawn whole on each paint. Five labels are laid on it, two of them the same title in
 * different colours and slightly offset as a shadow. The web address is read from the settings
 * once, at construction; it decides whether the link label shows, and any left-button release on a
 * label opens it.
 */
#include "designer/dialogs/Form3.h"

#include "designer/dialogs/DialogControls.h"
#include "platform/Settings.h"
#include "platform/Shell.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QUrl>

#include <algorithm>

namespace designer::dialogs {

namespace {

QLabel *TitleLabel(QWidget *parent, const QString &text, const QFont &font, const QColor &colour)
{
    auto *label = new QLabel(text, parent);
    label->setFont(font);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colour);
    label->setPalette(p);
    // The labels let the painted background show through.
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->adjustSize();
    return label;
}

} // namespace

QString ProjectWebAddress()
{
    const QString text =
        platform::GetSetting(QStringLiteral("Formacet"), QStringLiteral("Settings"), QStringLiteral("WebAddress"))
            .toString()
            .trimmed();
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) ||
        url.host().isEmpty())
        return {};
    return url.toString(QUrl::FullyEncoded);
}

QImage AboutBackground(int width, int height)
{
    // A zero or negative size still gives an image of at least 1 x 1.
    QImage picture(std::max(1, width), std::max(1, height), QImage::Format_RGB32);
    picture.fill(QColor(150, 200, 190));
    QPainter p(&picture);
    for (int i = 0; i <= height; ++i)
        for (int j = 100; j <= width; ++j) {
            // Each colour part is capped at 255, so the colours stop changing once j reaches 255.
            p.setPen(QColor(std::min(j, 255), std::min(j + 50, 255), std::min(j + 40, 255)));
            p.drawLine(i, -10, j + 99, i);
        }
    return picture;
}

Form3::Form3(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("About..."));
    setFixedSize(Twips(0, 0, 4935, 3045).size());
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    m_background = AboutBackground(width(), height());

    const QFont title = Arial(18, true);
    m_labels[2] = TitleLabel(this, QStringLiteral("Formacet "), title, QColor(0, 192, 192));
    m_labels[5] = TitleLabel(this, QStringLiteral("Formacet "), title, QColor(0, 128, 128));
    // The darker title is placed up and left of the lighter one by 30 twips each way and raised
    // above it below, so the lighter one shows as its shadow.
    m_labels[5]->move(Twips(360, 240, 0, 0).topLeft());
    m_labels[2]->move(Twips(390, 270, 0, 0).topLeft());
    m_labels[3] = TitleLabel(this, QStringLiteral("Copyright (C) the Formacet developers"), Arial(9, false),
                             QColor(0, 64, 64));
    m_labels[3]->move(Twips(360, 1020, 0, 0).topLeft());
    m_labels[4] = TitleLabel(this,
                             QStringLiteral("This program is protected by copyright law. Copying or\n"
                                            "passing it on, whole or in part, needs the holders' leave."),
                             Arial(8.25, false), Qt::black);
    m_labels[4]->move(Twips(360, 1440, 0, 0).topLeft());
    m_labels[1] = TitleLabel(this, QStringLiteral("Visit the Formacet web site for news and help..."),
                             Arial(8.25, false), Qt::blue);
    m_labels[1]->setCursor(Qt::WhatsThisCursor);
    m_labels[1]->move(Twips(360, 2400, 0, 0).topLeft());
    m_address = ProjectWebAddress();
    // Without an address the link line is hidden, and Label1_Click then opens nothing.
    m_labels[1]->setVisible(!m_address.isEmpty());
    m_labels[5]->raise();
    // m_labels[0] is never created; only indexes 1 to 5 hold labels and get the event filter.
    for (int i = 1; i <= 5; ++i) {
        m_labels[std::size_t(i)]->setObjectName(QStringLiteral("Label1_%1").arg(i));
        m_labels[std::size_t(i)]->installEventFilter(this);
    }
}

void Form3::Label1_Click()
{
    if (!m_address.isEmpty())
        platform::ShellOpen(m_address);
}

bool Form3::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
        Label1_Click();
    // The event is passed on in every case, so the filter only adds the link action.
    return QDialog::eventFilter(watched, event);
}

void Form3::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawImage(0, 0, m_background);
}

} // namespace designer::dialogs
