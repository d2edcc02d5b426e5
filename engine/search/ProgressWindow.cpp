/*
 * Runs the progress dialog for long operations. ProgressWindow holds at most one Form4 through a
 * QPointer and creates it on first use with the stored owner, caption and font. Begin clears
 * StopFlag and shows the dialog, each Step widens the filled part and rewrites both percentage
 * labels, and End hides or deletes the dialog. Cancel sets StopFlag to 1 and schedules the
 * dialog's deletion; the QPointer then reads null, so form() builds a fresh dialog next time. The
 * operation learns of the cancel only through Step's return value.
 */
#include "engine/search/ProgressWindow.h"

#include "engine/search/SearchState.h"
#include "platform/NumberFormat.h"
#include "platform/Units.h"
#include "recordstore/ValuePacking.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include <cmath>

namespace engine {

namespace {

using platform::Px;

// The layout in twips.
constexpr int WindowWidth = 3210;
// The bar, at 120 + 3015 = 3135 twips, ends inside the 3210-twip window.
constexpr int WindowHeight = 1140;
constexpr int BarLeft = 120, BarTop = 240, BarHeight = 375;
constexpr int FilledHeight = 315;
// Both labels use the same left edge and width in their own parents. Because the filled part
// starts at the bar's origin, the two captions line up horizontally.
constexpr int LabelLeft = 960, LabelWidth = 975, LabelHeight = 195;
constexpr int LabelTop = 60, FilledLabelTop = 50;
constexpr int CancelLeft = 960, CancelTop = 720, CancelWidth = 1215, CancelHeight = 375;

QFont WindowFont(const QString &name)
{
    // An empty name gives Arial, so the default look needs no font name.
    QFont font(name.isEmpty() ? QStringLiteral("Arial") : name);
    font.setPointSizeF(8.25);
    font.setBold(true);
    return font;
}

void Fill(QWidget *w, QPalette::ColorRole role)
{
    // Copies the role's colour into the Window role and turns on background filling, so a plain
    // QWidget paints as a solid block.
    QPalette p = w->palette();
    p.setColor(QPalette::Window, p.color(role));
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

QLabel *PercentLabel(QWidget *parent, int top, QPalette::ColorRole colour)
{
    auto *label = new QLabel(QStringLiteral("0%"), parent);
    label->setGeometry(Px(LabelLeft), Px(top), Px(LabelWidth), Px(LabelHeight));
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // The translucent background lets the bar's fill show behind the digits.
    label->setAttribute(Qt::WA_TranslucentBackground);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, p.color(colour));
    label->setPalette(p);
    return label;
}

} // namespace

Form4::Form4(search::SearchState &state, QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      S(state)
{
    // The dialog is not modal, so the rest of the application keeps receiving events while the
    // operation runs.
    setModal(false);
    setFixedSize(Px(WindowWidth), Px(WindowHeight));
    // The wait cursor covers the whole window; Cancel gets an arrow cursor below so it still looks
    // usable.
    setCursor(Qt::WaitCursor);
    setFont(WindowFont({}));

    shape1 = new QWidget(this);
    shape1->setGeometry(Px(BarLeft), Px(BarTop), Px(ProgressBarTwips), Px(BarHeight));
    Fill(shape1, QPalette::Light);
    Label1[0] = PercentLabel(shape1, LabelTop, QPalette::WindowText);
    // The empty-bar label is made plain, while the label on the filled part inherits the bold
    // window font.
    QFont plain = font();
    plain.setBold(false);
    Label1[0]->setFont(plain);

    // The filled part clips the second label, so the percentage shows in the
    // contrasting colour exactly where the bar has reached it.
    Shape2 = new QWidget(shape1);
    // The filled part starts at zero width, so nothing is filled until setBarWidth is called.
    Shape2->setGeometry(0, 0, 0, Px(FilledHeight));
    Fill(Shape2, QPalette::Dark);
    Label1[1] = PercentLabel(Shape2, FilledLabelTop, QPalette::HighlightedText);

    Command1 = new QPushButton(QStringLiteral("&Cancel"), this);
    Command1->setGeometry(Px(CancelLeft), Px(CancelTop), Px(CancelWidth), Px(CancelHeight));
    Command1->setCursor(Qt::ArrowCursor);
    connect(Command1, &QPushButton::clicked, this, &Form4::Command1_Click);
}

void Form4::setBarWidth(double twips)
{
    // Clamping keeps the fill inside the bar even when k x scale overshoots, for example through
    // float rounding at the last step.
    m_barTwips = std::clamp(twips, 0.0, ProgressBarTwips);
    Shape2->resize(Px(m_barTwips), Shape2->height());
}

void Form4::setPercent(const QString &text)
{
    Label1[0]->setText(text);
    Label1[1]->setText(text);
    QCoreApplication::processEvents();
}

QString Form4::percent() const
{
    return Label1[0]->text();
}

void Form4::Command1_Click()
{
    // This runs inside the button's clicked signal, so the dialog is only scheduled for deletion.
    // It is destroyed once control returns to the event loop, and ProgressWindow's QPointer then
    // reads null.
    S.StopFlag = 1;
    hide();
    deleteLater();
}

void Form4::setLook(const QString &cancelCaption, const QString &fontName)
{
    Command1->setText(cancelCaption);
    setFont(WindowFont(fontName));
    // The plain font is re-applied after the window font changes, so the empty-bar label keeps its
    // plain weight in the new family.
    QFont plain = font();
    plain.setBold(false);
    Label1[0]->setFont(plain);
}

int Form4::TextWidthPixels(const QString &text) const
{
    // Width is measured with the default WindowFont, not with a font name passed to setLook.
    return QFontMetrics(WindowFont({})).horizontalAdvance(text);
}

void Form4::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Centres the dialog on the screen it is on, or on the primary screen when it has none yet.
    if (const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

// The window has no close box; Escape does not close it either, so only
// Cancel ends an operation.
void Form4::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}

ProgressWindow::~ProgressWindow()
{
    // The QPointer is null when Cancel has already deleted the dialog, and deleting null does
    // nothing.
    delete m_form.data();
}

void ProgressWindow::setLook(const QString &cancelCaption, const QString &fontName)
{
    m_cancelCaption = cancelCaption;
    m_fontName = fontName;
    // The look is stored so a later load gets the same caption and font; it is applied now only
    // when a dialog exists.
    if (m_form)
        m_form->setLook(m_cancelCaption, m_fontName);
}

Form4 &ProgressWindow::form()
{
    if (!m_form) {
        // The dialog is parented to the owner when one was set; a null owner leaves it top-level.
        m_form = new Form4(S, m_owner);
        m_form->setLook(m_cancelCaption, m_fontName);
    }
    return *m_form;
}

bool ProgressWindow::isVisible() const
{
    return m_form && m_form->isVisible();
}

void ProgressWindow::MainWindowActivated()
{
    if (!isVisible())
        return;
    m_form->show();
    m_form->raise();
}

double ProgressWindow::Begin(const QString &title, double steps)
{
    // StopFlag is cleared before showing, so a Cancel from an earlier operation does not end this
    // one at its first Step.
    S.StopFlag = 0;
    Form4 &f = form();
    f.setWindowTitle(title);
    f.show();
    f.raise();
    f.setBarWidth(0);
    // For 200 steps each step is 15.075 twips, so Step(100, 15.075, ...) fills 1507.5 twips, half
    // the bar.
    return steps > 0 ? ProgressBarTwips / steps : 0;
}

void ProgressWindow::SetTitle(const QString &title)
{
    form().setWindowTitle(title);
}

bool ProgressWindow::Step(double k, double scale, const QString &percent)
{
    // If Cancel has already unloaded the dialog, form() loads a new hidden one. Step still returns
    // false, because StopFlag stays 1 until the next Begin.
    Form4 &f = form();
    f.setBarWidth(double(float(k * scale)));
    f.setPercent(percent + QLatin1Char('%'));
    return S.StopFlag != 1;
}

void ProgressWindow::End(bool unload)
{
    if (!m_form)
        return;
    if (unload) {
        // Deleting through the QPointer nulls it, so the next form() loads a new dialog.
        delete m_form.data();
        return;
    }
    m_form->hide();
}

QString PercentFourDecimals(double k, double steps)
{
    // No steps gives "0" instead of dividing by zero.
    if (steps <= 0)
        return QStringLiteral("0");
    // Currency units count ten-thousandths, so the value is rounded to four decimals: 1 of 3 steps
    // gives 33.333333..., which is 333333 units, which is 33.3333.
    const double value = double(recordstore::Currency::FromDouble(k / steps * 100).units) / 10000.0;
    return platform::GeneralNumber(value);
}

QString PercentWhole(double k, double steps)
{
    if (steps <= 0)
        return QStringLiteral("0");
    // floor cuts rather than rounds: 2 of 3 steps gives 66.666... and the text "66".
    return QString::number(qint64(std::floor(100 * k / steps))).left(5);
}

} // namespace engine
