/*
 * Builds a fixed row of nine combo boxes and an OK button, fills every box with the design's
 * column codes, and hands the current texts to ChosenColumns. An event filter on each box swallows
 * every key except Escape. keyPressEvent records Escape in m_escaped, and showEvent clears the
 * flag each time the dialog opens, so Escaped reflects only the latest showing.
 */
#include "designer/reportdesigner/Wizard.h"

#include "designer/reportdesigner/ReportAssemble.h"

#include <QComboBox>
#include <QEvent>
#include <QFont>
#include <QKeyEvent>
#include <QPushButton>

namespace designer::reportdesigner {

namespace {
// Twips at 15 to the pixel: lists 825 wide, 870 apart.
constexpr int ListWidth = 55;
// Each list starts 58 pixels after the one before it, which leaves a 3-pixel gap beside its
// 55-pixel width.
constexpr int ListStep = 58;
constexpr int Margin = 8;
} // namespace

Wizard::Wizard(QWidget *parent) : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("Wizard"));
    setFont(QFont(QStringLiteral("Arial"), 9));
    for (int i = 0; i < ListCount; ++i) {
        auto *list = new QComboBox(this);
        // Each list's object name carries its index, from SelectTpe_0 to SelectTpe_8.
        list->setObjectName(QStringLiteral("SelectTpe_%1").arg(i));
        list->setGeometry(Margin + i * ListStep, Margin, ListWidth, list->sizeHint().height());
        list->installEventFilter(this);
        m_lists[std::size_t(i)] = list;
    }
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("F1"));
    // The button follows the last list at 8 + 9 * 58 = 530 pixels in and is 50 wide, so the fixed
    // size below is 16 + 522 + 50 = 588 pixels wide.
    m_ok->setGeometry(Margin + ListCount * ListStep, Margin, 50, m_ok->sizeHint().height());
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    setFixedSize(Margin * 2 + ListCount * ListStep + 50, Margin * 2 + m_ok->sizeHint().height());
}

void Wizard::Form_Load(const Design &design, const QString &caption)
{
    setWindowTitle(caption);
    const QStringList codes = ColumnCodes(design);
    for (QComboBox *list : m_lists) {
        list->clear();
        list->addItems(codes);
        // Index 0 is the first code ColumnCodes returns, so every list starts on the same choice
        // after each load.
        list->setCurrentIndex(0);
    }
}

std::vector<QString> Wizard::Columns() const
{
    QStringList texts;
    for (QComboBox *list : m_lists)
        texts << list->currentText();
    // Texts are taken in list order, left to right, before ChosenColumns turns them into the
    // result.
    return ChosenColumns(texts);
}

void Wizard::showEvent(QShowEvent *event)
{
    m_escaped = false;
    QDialog::showEvent(event);
}

void Wizard::keyPressEvent(QKeyEvent *event)
{
    // Only the Cancel sequence sets the flag, and the base class still handles the key afterwards.
    if (event->matches(QKeySequence::Cancel))
        m_escaped = true;
    QDialog::keyPressEvent(event);
}

bool Wizard::eventFilter(QObject *watched, QEvent *event)
{
    // The lists take no keys but Escape, which backs out of the chooser
    // from wherever the focus is.
    if ((event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) &&
        !static_cast<QKeyEvent *>(event)->matches(QKeySequence::Cancel))
        return true;
    return QDialog::eventFilter(watched, event);
}

} // namespace designer::reportdesigner
