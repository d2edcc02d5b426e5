/*
 * Builds the non-modal Replace dialog: two editable history boxes, a Case Matching check and two
 * buttons at fixed positions, plus a key filter on the boxes. Pressing Replace files both texts
 * into the boxes' sorted lists and then calls the Replacing hook, which reads the texts and the
 * check itself. The Activated hook fires each time the window becomes active, so the owner can
 * switch number-only typing with setNumberKeys before the user types.
 */
#include "engine/search/ReplaceDialog.h"

#include "platform/NumberFormat.h"
#include "platform/Units.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace engine {

namespace {

using platform::Px;

// In the units Px converts, like every geometry value below; the size is fixed, so the dialog
// cannot be resized.
constexpr int WindowWidth = 5445, WindowHeight = 1440;

// The font is taken by value, so the caller's font stays unbolded.
QFont Bold(QFont font)
{
    font.setBold(true);
    return font;
}

} // namespace

Form7::Form7(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setModal(false);
    setFixedSize(Px(WindowWidth), Px(WindowHeight));
    setCursor(Qt::ArrowCursor);

    Label1 = new QLabel(QStringLiteral("Find :"), this);
    Label1->setAlignment(Qt::AlignRight | Qt::AlignTop);
    Label1->setGeometry(Px(0), Px(240), Px(1400), Px(285));
    Combo1 = new QComboBox(this);
    Combo1->setGeometry(Px(1440), Px(180), Px(2940), Px(345));
    Label2 = new QLabel(QStringLiteral("Replace With :"), this);
    Label2->setAlignment(Qt::AlignRight | Qt::AlignTop);
    Label2->setGeometry(Px(0), Px(675), Px(1400), Px(285));
    Combo2 = new QComboBox(this);
    Combo2->setGeometry(Px(1440), Px(630), Px(2940), Px(345));
    // The filter goes on both the combo and its line edit, because typed keys reach the line edit
    // of an editable box; eventFilter accepts either object for each box.
    for (QComboBox *c : {Combo1, Combo2}) {
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        c->setCompleter(nullptr); // earlier entries are offered, never typed in
        c->installEventFilter(this);
        c->lineEdit()->installEventFilter(this);
    }
    Check1 = new QCheckBox(QStringLiteral("Case Matching"), this);
    Check1->setGeometry(Px(1440), Px(1080), Px(3885), Px(285));
    Command1 = new QPushButton(QStringLiteral("Replace"), this);
    Command1->setGeometry(Px(4455), Px(180), Px(915), Px(375));
    Command1->setDefault(true);
    Command2 = new QPushButton(QStringLiteral("Cancel"), this);
    Command2->setGeometry(Px(4455), Px(630), Px(915), Px(375));
    connect(Command1, &QPushButton::clicked, this, &Form7::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &QDialog::hide);
    // Calls setTexts with the captions just set, so the bold font of the two labels and the
    // Replace button applies even before the owner supplies its own captions.
    setTexts(Label1->text(), Label2->text(), Check1->text(), Command1->text(), Command2->text(), {});
}

void Form7::setTexts(const QString &find, const QString &replaceWith, const QString &caseMatching,
                     const QString &replace, const QString &cancel, const QString &fontName)
{
    Label1->setText(find);
    Label2->setText(replaceWith);
    Check1->setText(caseMatching);
    Command1->setText(replace);
    Command2->setText(cancel);
    // An empty fontName keeps the dialog's current family and changes only the bolding below.
    QFont f = font();
    if (!fontName.isEmpty())
        f.setFamily(fontName);
    setFont(f);
    for (QWidget *w : std::initializer_list<QWidget *>{Label1, Label2, Command1})
        w->setFont(Bold(f));
}

bool Form7::KeyAccepted(int box, QChar c) const
{
    // Outside number mode every character passes.
    if (!m_numberKeys)
        return true;
    const ushort code = c.unicode();
    // One range, 40 to 57, covers the listed punctuation and the digits; codes 8 and 13 are
    // accepted as well.
    return (code >= 40 && code <= 57) || code == 8 || code == 13 || c == platform::DecimalSeparator() ||
           (box == 2 && code == 160);
}

// Items of a sorted list: each text goes in at its place among the others.
static void AddSorted(QComboBox *box, const QString &text)
{
    int at = 0;
    // Each text goes in after every item that compares equal, so a text already listed is added
    // again beside its twin: inserting "b" into a, b, c gives a, b, b, c.
    while (at < box->count() && QString::localeAwareCompare(box->itemText(at), text) <= 0)
        ++at;
    box->insertItem(at, text);
}

void Form7::Command1_Click()
{
    const QString find = Combo1->currentText();
    const QString replacement = Combo2->currentText();
    AddSorted(Combo1, find);
    AddSorted(Combo2, replacement);
    // The submitted texts are put back in the edit fields after the inserts, so they are what the
    // hook reads.
    Combo1->setCurrentText(find);
    Combo2->setCurrentText(replacement);
    if (Replacing)
        Replacing();
}

bool Form7::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && m_numberKeys) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const QString text = key->text();
        // Only printable key text is checked, so navigation and control keys pass untouched; a
        // single refused character drops the whole key press.
        if (!text.isEmpty() && text.at(0).isPrint()) {
            // The replacement box counts as box 2 whether the event reached the combo or its line
            // edit; any other watched object counts as box 1.
            const int box = watched == Combo2 || watched == Combo2->lineEdit() ? 2 : 1;
            for (QChar c : text)
                if (!KeyAccepted(box, c))
                    return true; // dropped
        }
    }
    return QDialog::eventFilter(watched, event);
}

void Form7::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // Activation changes also arrive when the window loses focus; isActiveWindow limits the hook
    // to gaining it.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && Activated)
        Activated();
}

} // namespace engine
