/*
 * Edits one language's texts beside the reference texts in a fixed grid of Rows rows, each with
 * the entry's number, its reference text and an editable text. The scroll bar's value is the first
 * shown position, and m_labels.EntryAt turns each position into an entry, so a sort from a header
 * reorders what the rows show. Each edit goes straight into m_language.LangText. Save writes the
 * whole language with the font name through WriteLanguageFile, then runs ApplyTexts and closes.
 * m_refreshing marks refills, so they are not taken as edits.
 */
#include "designer/shell/Form20.h"

#include "platform/MsgBox.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

namespace designer::shell {

Form20::Form20(LanguageState &language, QString englishPath, QString fontName, QWidget *parent)
    : QDialog(parent), m_language(language), m_fontName(std::move(fontName))
{
    setObjectName(QStringLiteral("Form20"));
    // Fixed, without minimise and maximise buttons, not in the taskbar.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    auto *grid = new QGridLayout(this);
    m_header1 = new QPushButton(this);
    m_header1->setObjectName(QStringLiteral("Label1"));
    m_header2 = new QPushButton(this);
    m_header2->setObjectName(QStringLiteral("Label2"));
    grid->addWidget(m_header1, 0, 1);
    grid->addWidget(m_header2, 0, 2);
    for (int r = 0; r < Rows; ++r) {
        auto *number = new QPushButton(this);
        number->setObjectName(QStringLiteral("NoText_%1").arg(r));
        number->setEnabled(false);
        auto *english = new QLineEdit(this);
        english->setObjectName(QStringLiteral("FTextE_%1").arg(r));
        english->setReadOnly(true);
        QFont bold = english->font();
        bold.setBold(true);
        english->setFont(bold);
        auto *text = new QLineEdit(this);
        text->setObjectName(QStringLiteral("TextE_%1").arg(r));
        connect(text, &QLineEdit::textChanged, this, [this, r] { TextE_Change(r); });
        grid->addWidget(number, r + 1, 0);
        grid->addWidget(english, r + 1, 1);
        grid->addWidget(text, r + 1, 2);
        m_numbers[size_t(r)] = number;
        m_english[size_t(r)] = english;
        m_texts[size_t(r)] = text;
    }
    m_scroll = new QScrollBar(Qt::Vertical, this);
    m_scroll->setObjectName(QStringLiteral("VScroll1"));
    // The top stops at LastPosition - Rows + 1, so the last page still fills every row: with
    // positions 0 to 99 and 10 rows, the value runs 0 to 90, and 90 shows 90 to 99.
    m_scroll->setRange(CommonLabels::FirstPosition, CommonLabels::LastPosition - Rows + 1);
    m_scroll->setPageStep(Rows);
    m_scroll->setValue(CommonLabels::FirstPosition);
    grid->addWidget(m_scroll, 1, 3, Rows, 1);
    m_save = new QPushButton(QStringLiteral("Save"), this);
    m_save->setObjectName(QStringLiteral("Command1"));
    grid->addWidget(m_save, Rows + 1, 2);
    grid->setColumnMinimumWidth(1, 220);
    grid->setColumnMinimumWidth(2, 220);
    // The dialog takes the grid's own size and cannot be resized.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    // The value was set before this connect, so no change signal ran for it; the rows are filled
    // by the explicit call below.
    connect(m_scroll, &QScrollBar::valueChanged, this, &Form20::VScroll1_Change);
    connect(m_header1, &QPushButton::clicked, this, &Form20::Label1_Click);
    connect(m_header2, &QPushButton::clicked, this, &Form20::Label2_Click);
    connect(m_save, &QPushButton::clicked, this, &Form20::Command1_Click);

    // The reference texts must be loaded before the first fill and before the header captions read
    // them.
    m_labels.LoadReference(englishPath);
    VScroll1_Change();
    Form_Activate();
}

Form20::~Form20() = default;

void Form20::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The captions and font are applied again on each show, so a language changed since
    // construction shows here.
    Form_Activate();
}

void Form20::Form_Activate()
{
    setWindowTitle(m_language.Text(TextCommonLabels) + QStringLiteral("..."));
    QFont font = m_texts[0]->font();
    font.setFamily(m_fontName);
    for (QLineEdit *text : m_texts)
        text->setFont(font);
    m_save->setText(m_language.Text(TextSaveLabels));
    m_header1->setText(m_labels.Reference(TextColumnHeader));
    m_header2->setText(m_language.Text(TextColumnHeader));
}

void Form20::VScroll1_Change()
{
    // setText on an edit fires textChanged; without this flag each refill would be written back
    // into LangText.
    m_refreshing = true;
    const int first = m_scroll->value();
    for (int r = 0; r < Rows; ++r) {
        const int entry = m_labels.EntryAt(first + r);
        m_texts[size_t(r)]->setText(m_language.Text(entry));
        m_english[size_t(r)]->setText(m_labels.Reference(entry));
        // The number shown is the entry plus 100, so entry 5 shows as 105.
        m_numbers[size_t(r)]->setText(QString::number(entry + 100));
    }
    m_refreshing = false;
}

void Form20::TextE_Change(int row)
{
    if (m_refreshing)
        return;
    // The row edits the entry it shows, whatever order is shown.
    const int entry = m_labels.EntryAt(m_scroll->value() + row);
    m_language.LangText[size_t(entry)] = m_texts[size_t(row)]->text();
}

void Form20::Label1_Click()
{
    // Column 0 is this header's sort; the rows are refilled because each position may now map to a
    // different entry.
    m_labels.SortToggle(0, m_language);
    VScroll1_Change();
}

void Form20::Label2_Click()
{
    m_labels.SortToggle(1, m_language);
    VScroll1_Change();
}

void Form20::Command1_Click()
{
    const QByteArray bytes = LanguageFileBytes(m_language, m_fontName);
    // A missing writer counts as a failed write.
    if (!WriteLanguageFile || !WriteLanguageFile(bytes)) {
        // The file stays as it was, and so does the window with the edits.
        platform::MsgBox(QStringLiteral("The language file could not be written."), platform::vbExclamation);
        return;
    }
    if (ApplyTexts)
        ApplyTexts();
    close();
}

} // namespace designer::shell
