/*
 * Builds the page-size dialog and a key filter that caps how much the user may type or paste into
 * a line edit. LimitTyping installs the filter and turns off the context menu and drops, two ways
 * text could arrive without a key press. Ask fills both boxes, runs the dialog modally and returns
 * their texts only when OK accepted it.
 */
#include "designer/propertybar/Form17.h"

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace designer {

namespace {

class TypingLimit : public QObject {
public:
    // Parented to the box, so it is deleted with it.
    TypingLimit(QLineEdit *box, int characters) : QObject(box), m_box(box), m_limit(characters) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_box || event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        // Selected text is replaced by what comes in, so it does not count: with limit 5, "1234"
        // plus a typed "5" gives 5 and passes, while a sixth character is refused.
        const qsizetype kept = m_box->text().size() - m_box->selectedText().size();
        // A paste that would go over the limit is refused whole, not cut short.
        if (key->matches(QKeySequence::Paste))
            return kept + QApplication::clipboard()->text().size() > m_limit;
        const QString typed = key->text();
        // Keys with no printable text, such as Backspace or the arrows, always pass.
        if (typed.isEmpty() || !typed.at(0).isPrint())
            return false;
        return kept + typed.size() > m_limit;
    }

private:
    QLineEdit *m_box;
    int m_limit;
};

} // namespace

void LimitTyping(QLineEdit *box, int characters)
{
    box->installEventFilter(new TypingLimit(box, characters));
    box->setContextMenuPolicy(Qt::NoContextMenu);
    box->setAcceptDrops(false);
}

Form17::Form17(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form17"));
    setWindowTitle(QStringLiteral("Page Size..."));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    auto *grid = new QGridLayout(this);
    m_width = new QLineEdit(this);
    m_width->setObjectName(QStringLiteral("Fwidth"));
    m_height = new QLineEdit(this);
    m_height->setObjectName(QStringLiteral("Fheight"));
    for (QLineEdit *box : {m_width, m_height})
        LimitTyping(box, 5);
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setDefault(true);
    grid->addWidget(new QLabel(QStringLiteral("Width :"), this), 0, 0);
    grid->addWidget(m_width, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral(" Height :"), this), 0, 2);
    grid->addWidget(m_height, 0, 3);
    grid->addWidget(m_ok, 0, 4);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
}

std::optional<std::pair<QString, QString>> Form17::Ask(const QString &width, const QString &height)
{
    m_width->setText(width);
    m_height->setText(height);
    setWindowModality(Qt::ApplicationModal);
    // Runs until OK hides the dialog, or Escape.
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return std::pair{m_width->text(), m_height->text()};
}

} // namespace designer
