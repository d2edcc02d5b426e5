/*
 * A calculator tool window whose keys, laid out in twips, drive a small state machine. InputState
 * records what the last key did (a number being typed, a started negative, an operator, a cleared
 * entry), OperandCount how many numbers wait, and PendingOperator the operator applied once a
 * second number has been entered. Each operator key reads the display back into a number, and with
 * two operands it works out the pending operation into FirstOperand and shows the result. The
 * display label keeps its full text for that reading and only cuts it when painting. The window's
 * place is read from the settings when it opens and saved there when it closes, both in twips.
 */
#include "engine/recordpage/Calculator.h"

#include "platform/Format.h"
#include "platform/RuntimeError.h"
#include "platform/Settings.h"
#include "platform/Units.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

namespace engine {

namespace {

constexpr int kWidthTwips = 3975;
constexpr int kHeightTwips = 3090;
// A result above this is shown in an 8.25-point font, which stays until CA or C resets it.
constexpr double kResultFontLimit = 999999999999999.0;

using platform::Px;

// The display's number, or nothing when it holds none.
std::optional<formula::Decimal> DisplayNumber(const QString &text)
{
    // With "," as the group separator and "." as the decimal separator, "1,234." becomes "1234",
    // "-.5" becomes "-0.5", and "." or "-" give nothing.
    const QLocale loc;
    QString plain = text;
    plain.remove(loc.groupSeparator());
    plain.replace(platform::DecimalSeparator(), '.');
    if (plain.endsWith('.'))
        plain.chop(1);
    if (plain.startsWith('.') || plain.startsWith("-."))
        plain.insert(plain.indexOf('.'), '0');
    if (plain.isEmpty() || plain == "-")
        return std::nullopt;
    return formula::Decimal::parse(plain);
}

// The display label, drawing its text as ReadoutFitted says: the label's
// text stays whole, for the keys that read the display's number.
class ReadoutLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const QRect area = contentsRect();
        const QString all = text();
        const QString shown = ReadoutFitted(all, fontMetrics(), area.width());
        painter.setFont(font());
        painter.setPen(palette().color(foregroundRole()));
        // A cut text is drawn from the left so its leading digits show; a whole one keeps the
        // label's right alignment.
        painter.drawText(area, shown.size() < all.size() ? Qt::AlignLeft | Qt::AlignVCenter : alignment(), shown);
    }
};

} // namespace

QString ReadoutFitted(const QString &text, const QFontMetrics &metrics, int width)
{
    // Drops characters from the end until the text fits, keeping at least one.
    if (metrics.horizontalAdvance(text) <= width)
        return text;
    qsizetype n = text.size();
    while (n > 1 && metrics.horizontalAdvance(text.left(n)) > width)
        --n;
    return text.left(n);
}

QString CalculatorText(const formula::Decimal &value)
{
    const QString plain = value.abs().toString('.');
    const int point = plain.indexOf('.');
    QString whole = point < 0 ? plain : plain.left(point);
    const QString fraction = point < 0 ? QString() : plain.mid(point + 1);
    // A zero whole part is left out: 0.25 shows as ".25" and zero itself as the separator alone.
    if (whole == "0")
        whole.clear();
    QString grouped;
    const QString sep = QLocale().groupSeparator();
    for (int i = 0; i < whole.size(); ++i) {
        // A separator goes before each position that leaves a multiple of three digits: 1234567
        // becomes 1,234,567 with a "," group separator.
        if (i > 0 && (whole.size() - i) % 3 == 0)
            grouped += sep;
        grouped += whole[i];
    }
    return (value.isNegative() ? QStringLiteral("-") : QString()) + grouped + platform::DecimalSeparator() + fraction;
}

Calculator::Calculator(const QString &appTitle, const QString &caption, QWidget *owner)
    : QDialog(owner, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_appTitle(appTitle), m_sep(platform::DecimalSeparator())
{
    // The window deletes itself on closing, so the owner must not keep using a pointer to it
    // afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(Px(kWidthTwips), Px(kHeightTwips));
    setWindowTitle(caption);

    Readout = new ReadoutLabel(this);
    Readout->setGeometry(Px(120), Px(120), Px(3735), Px(420));
    Readout->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Readout->setAutoFillBackground(true);
    QPalette pal = Readout->palette();
    pal.setColor(QPalette::Window, Qt::white);
    Readout->setPalette(pal);
    setReadoutSize(14.25);

    auto key = [this](const QString &text, int col, int row) {
        auto *b = new QPushButton(text, this);
        // Keys stand in a grid of 750-twip columns and 480-twip rows, starting 120 twips from the
        // left and 660 from the top.
        b->setGeometry(Px(120 + col * 750), Px(660 + row * 480), Px(690), Px(420));
        // Lets a typed digit reach Number_Click while a digit key has focus.
        b->installEventFilter(this);
        return b;
    };
    // Column and row of each digit: 0 at the bottom left, then 1 to 9 in rows of three rising
    // upward.
    static const int digitPlace[10][2] = {{0, 4}, {0, 3}, {1, 3}, {2, 3}, {0, 2}, {1, 2}, {2, 2}, {0, 1}, {1, 1}, {2, 1}};
    for (int d = 0; d < 10; ++d) {
        Number[size_t(d)] = key(QString::number(d), digitPlace[d][0], digitPlace[d][1]);
        connect(Number[size_t(d)], &QPushButton::clicked, this, [this, d] { Number_Click(d); });
    }
    Decima = key(QString(m_sep), 1, 4);
    Cancel = key(QStringLiteral("CA"), 3, 0);
    CancelEntry = key(QStringLiteral("C"), 4, 0);
    static const char16_t *const ops[5] = {u"\u00F7", u"+", u"\u00D7", u"-", u"="};
    static const int opPlace[5][2] = {{3, 1}, {3, 2}, {4, 1}, {4, 2}, {3, 4}};
    for (int i = 0; i < 5; ++i) {
        Operator[size_t(i)] = key(QString::fromUtf16(ops[i]), opPlace[i][0], opPlace[i][1]);
        connect(Operator[size_t(i)], &QPushButton::clicked, this, [this, i] { Operator_Click(i); });
    }
    Percent = key(QStringLiteral("%"), 2, 4);
    connect(Decima, &QPushButton::clicked, this, &Calculator::Decima_Click);
    connect(Cancel, &QPushButton::clicked, this, &Calculator::Cancel_Click);
    connect(CancelEntry, &QPushButton::clicked, this, &Calculator::CancelEntry_Click);
    connect(Percent, &QPushButton::clicked, this, &Calculator::Percent_Click);

    // Place it where it was last left, else right of the screen's centre.
    const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry()
                                                          : QRect(0, 0, 1024, 768);
    const double tpp = platform::TwipsPerPixel();
    // The default stands 2100 twips right of and 900 twips below the screen's centre.
    const int defLeft = int((screen.width() * tpp - kWidthTwips) / 2 + 2100);
    const int defTop = int((screen.height() * tpp - kHeightTwips) / 2 + 900);
    const int left = platform::GetSetting(m_appTitle, "Settings", "CalculatorLeft", defLeft).toInt();
    const int top = platform::GetSetting(m_appTitle, "Settings", "CalculatorTop", defTop).toInt();
    move(platform::TwipsToPixelsRounded(left), platform::TwipsToPixelsRounded(top));

    Readout->setText(QStringLiteral("0") + m_sep);
    clearState();
}

void Calculator::setReadoutSize(double points)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(points);
    f.setBold(true);
    Readout->setFont(f);
}

void Calculator::clearState()
{
    PointEntered = false;
    OperandCount = 0;
    // InputState and PendingOperator are compared as strings throughout, so these spellings must
    // match the tests elsewhere.
    InputState = QStringLiteral("NONE");
    PendingOperator = QStringLiteral(" ");
    FirstOperand = SecondOperand = EntryValue = formula::Decimal();
}

void Calculator::Number_Click(int digit)
{
    QString display = Readout->text();
    // Digits beyond a 38-character display are ignored.
    if (display.size() > 38)
        return;
    // The first digit after any other key starts a new entry, replacing the display.
    if (InputState != QLatin1String("NUMS")) {
        display = QString(m_sep);
        PointEntered = false;
    }
    if (PointEntered)
        display += QString::number(digit);
    else
        display = display.left(display.indexOf(m_sep)) + QString::number(digit) + m_sep;
    // A started negative entry becomes "-" plus the first digit; the state then turns to NUMS, so
    // later digits add no second sign.
    if (InputState == QLatin1String("NEG"))
        display.prepend('-');
    Readout->setText(display);
    InputState = QStringLiteral("NUMS");
}

void Calculator::Decima_Click()
{
    // Pressed in the middle of an entry, the point only marks that later digits are decimals.
    if (InputState == QLatin1String("NEG"))
        Readout->setText(QStringLiteral("-0") + m_sep);
    else if (InputState != QLatin1String("NUMS"))
        Readout->setText(QStringLiteral("0") + m_sep);
    PointEntered = true;
    InputState = QStringLiteral("NUMS");
}

void Calculator::Cancel_Click()
{
    setReadoutSize(14);
    Readout->setText(QStringLiteral("0") + m_sep);
    clearState();
}

void Calculator::CancelEntry_Click()
{
    setReadoutSize(14);
    Readout->setText(QStringLiteral("0") + m_sep);
    // Unlike CA, the operands and the pending operator stay, so the calculation carries on with a
    // new entry.
    PointEntered = false;
    InputState = QStringLiteral("C");
}

void Calculator::Percent_Click()
{
    // A started negative entry ("-") has no number yet: it stays as it is.
    if (const auto n = DisplayNumber(Readout->text()))
        Readout->setText(platform::GeneralNumber(n->toDouble() / 100));
    InputState = QStringLiteral("Ops");
    PendingOperator = QStringLiteral("%");
    PointEntered = true;
    // Counted as an operand even though InputState is not NUMS.
    ++OperandCount;
}

void Calculator::Operator_Click(int index)
{
    const QString c = Operator[size_t(index)]->text();
    if (const auto n = DisplayNumber(Readout->text()))
        EntryValue = *n;
    // Only a freshly typed number counts as a new operand; repeated operator keys do not.
    if (InputState == QLatin1String("NUMS"))
        ++OperandCount;

    if (OperandCount == 0) {
        // Before any number, "-" puts a sign in front of the display and starts a negative entry.
        if (c == "-" && InputState != QLatin1String("NEG")) {
            Readout->setText('-' + Readout->text());
            InputState = QStringLiteral("NEG");
        }
    } else if (OperandCount == 1) {
        if (const auto n = DisplayNumber(Readout->text()))
            FirstOperand = *n;
        // After an operator, "-" starts a negative second number; right after "=", it subtracts
        // from the result instead.
        if (c == "-" && InputState != QLatin1String("NUMS") && PendingOperator != "=") {
            Readout->setText(QStringLiteral("-"));
            InputState = QStringLiteral("NEG");
        }
    } else if (OperandCount == 2) {
        // Trace of 12 + 3 =: "+" stores 12 in FirstOperand; "=" finds two operands, adds 3 and
        // shows 15 with one operand left.
        SecondOperand = EntryValue;
        try {
            const QString op = PendingOperator;
            if (op == "+")
                FirstOperand = FirstOperand + SecondOperand;
            else if (op == "-")
                FirstOperand = FirstOperand - SecondOperand;
            else if (op == QStringLiteral("\u00D7") || op == "%")
                FirstOperand = FirstOperand * SecondOperand;
            else if (op == QStringLiteral("\u00F7") && !SecondOperand.isZero())
                FirstOperand = FirstOperand / SecondOperand;
            else if (op == "=")
                FirstOperand = SecondOperand;
        } catch (const platform::RuntimeError &) {
            // An overflowing result leaves the running result as it was.
        }
        if (FirstOperand.toDouble() > kResultFontLimit)
            setReadoutSize(8.25);
        Readout->setText(CalculatorText(FirstOperand));
        // The result is the first operand of whatever follows.
        OperandCount = 1;
    }
    // A started negative keeps the pending operator, so 5 + -3 still adds.
    if (InputState == QLatin1String("NEG"))
        return;
    InputState = QStringLiteral("OPS");
    PendingOperator = c;
}

void Calculator::closeEvent(QCloseEvent *event)
{
    const double tpp = platform::TwipsPerPixel();
    // Stored in twips, the unit the constructor reads back.
    platform::SaveSetting(m_appTitle, "Settings", "CalculatorLeft", QString::number(qRound(x() * tpp)));
    platform::SaveSetting(m_appTitle, "Settings", "CalculatorTop", QString::number(qRound(y() * tpp)));
    QDialog::closeEvent(event);
}

// Esc has no key here: the window closes only by its close box, which
// keeps its place.
void Calculator::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool Calculator::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        for (QPushButton *b : Number) {
            if (watched != b)
                continue;
            // Only a single digit typed on a digit key is taken; other keys go on as usual.
            const QString text = static_cast<QKeyEvent *>(event)->text();
            if (text.size() == 1 && text[0].isDigit()) {
                Number_Click(text[0].digitValue());
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace engine
