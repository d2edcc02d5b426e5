/*
 * Shows the design's file properties as one row per label: single-line edits for the first
 * LineCount entries and multi-line boxes for the rest, plus a desktop-icon check box. Each edit
 * writes straight into the shared FilePropWindow store and calls the edited callback. Load copies
 * the store into the controls on construction and on every showing, with m_loading set so that the
 * change signals it fires write nothing back. Multi-line text is kept with CRLF line ends in the
 * store and LF in the boxes.
 */
#include "designer/shell/FileProp.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace designer::shell {

namespace {

// One label per comment row, in the order of the store's Comments entries.
const char *const Labels[FileProp::CommentCount] = {
    "Company Name :",   "File Description :", "Legal Copyright :", "Legal Trademarks :", "Product Name :",
    "Version :",        "Setup Password :",   "Setup License :",   "Setup Readme :",
};

QString ToStored(QString text)
{
    // Converts the box's LF line ends to the stored CRLF form; for example "a\nb" becomes
    // "a\r\nb".
    return text.replace(u'\n', QStringLiteral("\r\n"));
}

QString FromStored(QString text)
{
    // The reverse of ToStored, so a box shows single line breaks.
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

} // namespace

FileProp::FileProp(FilePropWindow &values, std::function<void()> edited, QWidget *parent)
    : QDialog(parent), m_store(values), m_edited(std::move(edited))
{
    setObjectName(QStringLiteral("FileProp"));
    setWindowTitle(QStringLiteral("File Properties..."));
    // A fixed tool window without minimise and maximise buttons.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);

    auto *grid = new QGridLayout(this);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    for (int i = 0; i < CommentCount; ++i) {
        auto *label = new QLabel(QString::fromLatin1(Labels[i]), this);
        grid->addWidget(label, i, 0, Qt::AlignRight | Qt::AlignTop);
        if (i < LineCount) {
            // The row index picks the control kind; the Lines and Boxes arrays are indexed from 0
            // within their kind.
            QLineEdit *line = Lines[size_t(i)] = new QLineEdit(this);
            line->setObjectName(QStringLiteral("Comments_%1").arg(i));
            line->setMaxLength(LongestLine);
            line->setMinimumWidth(300);
            // Each edit is written back at once, so no OK is needed to keep it.
            connect(line, &QLineEdit::textChanged, this, [this, i] { store(i); });
            grid->addWidget(line, i, 1);
        } else {
            QPlainTextEdit *box = Boxes[size_t(i - LineCount)] = new QPlainTextEdit(this);
            box->setObjectName(QStringLiteral("Comments_%1").arg(i));
            box->setLineWrapMode(QPlainTextEdit::NoWrap);
            box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            box->setFixedHeight(90);
            connect(box, &QPlainTextEdit::textChanged, this, [this, i] { store(i); });
            grid->addWidget(box, i, 1);
        }
    }
    DeskIcon = new QCheckBox(QStringLiteral("Setup Desktop Icon"), this);
    DeskIcon->setObjectName(QStringLiteral("DeskIcon"));
    connect(DeskIcon, &QCheckBox::toggled, this, [this](bool on) {
        // Ignored while Load sets the box from the store.
        if (m_loading)
            return;
        m_store.DeskIcon = on ? 1 : 0;
        if (m_edited)
            m_edited();
    });
    grid->addWidget(DeskIcon, CommentCount, 1);
    OK = new QPushButton(QStringLiteral("OK"), this);
    OK->setObjectName(QStringLiteral("OK"));
    OK->setDefault(true);
    connect(OK, &QPushButton::clicked, this, &QDialog::accept);
    grid->addWidget(OK, CommentCount + 1, 1, Qt::AlignRight);
    Load();
}

void FileProp::Load()
{
    m_loading = true;
    // Pads a shorter store, so store(i) can index every row.
    if (m_store.Comments.size() < size_t(CommentCount))
        m_store.Comments.resize(CommentCount);
    for (int i = 0; i < CommentCount; ++i)
        SetComments(i, m_store.Comments[size_t(i)]);
    // Any nonzero stored value shows as checked.
    DeskIcon->setChecked(m_store.DeskIcon != 0);
    m_loading = false;
}

QString FileProp::Comments(int index) const
{
    if (index < LineCount)
        return Lines[size_t(index)]->text();
    // Boxes return the stored CRLF form, not the text as shown.
    return ToStored(Boxes[size_t(index - LineCount)]->toPlainText());
}

void FileProp::SetComments(int index, const QString &text)
{
    if (index < LineCount)
        Lines[size_t(index)]->setText(text);
    else
        Boxes[size_t(index - LineCount)]->setPlainText(FromStored(text));
}

void FileProp::showEvent(QShowEvent *event)
{
    // Reloads on every showing, so values changed in the store since the last one appear.
    Load();
    QDialog::showEvent(event);
}

void FileProp::store(int index)
{
    // setText and setPlainText in Load fire the change signals; this guard keeps them from writing
    // back or marking the design changed.
    if (m_loading)
        return;
    m_store.Comments[size_t(index)] = Comments(index);
    if (m_edited)
        m_edited();
}

} // namespace designer::shell
