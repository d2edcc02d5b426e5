/*
 * Edits either a document template's text or a script object's text in a plain text box and writes
 * the result back only on OK. OpenTemplate and OpenScript load the text and record the target, a
 * template by storing -1 as the script selection and keeping the plate, a script by storing its
 * index; OKButton_Click reads that selection to choose where the text goes. Every way out runs
 * Close, which resets the selection to 0, hides the window and schedules its deletion. Text taken
 * from a file or the clipboard is kept within TextLimit characters.
 */
#include "designer/dialogs/ScriptEditor.h"

#include "controls/WindowPictures.h"
#include "platform/Codec.h"
#include "platform/MsgBox.h"

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QFile>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>

namespace designer::dialogs {

namespace {

const QString BuiltInCaption = QStringLiteral("Script Code...");
constexpr char EndOfFile = 26;

// The designed inner size, in pixels.
constexpr int DesignedWidth = 640;
constexpr int DesignedHeight = 420;

} // namespace

Dialog::Dialog(DialogContext context)
    : QMainWindow(context.Owner, Qt::Window), m_context(std::move(context)), m_design(*m_context.design),
      m_state(*m_context.state)
{
    setObjectName(QStringLiteral("Dialog"));
    // Qt's own deletion on close stays off; Close schedules the deletion itself after resetting
    // the selection.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowTitle(BuiltInCaption);

    FileMenu = menuBar()->addMenu(QStringLiteral("File"));
    FileMenu->setObjectName(QStringLiteral("FileMenu"));
    OpenScriptItem = FileMenu->addAction(QStringLiteral("&Open Script..."));
    OpenScriptItem->setObjectName(QStringLiteral("OpenScript"));
    PasteScriptItem = FileMenu->addAction(QStringLiteral("Paste Script"));
    PasteScriptItem->setObjectName(QStringLiteral("PasteScript"));

    m_inner = new QWidget(this);
    setCentralWidget(m_inner);
    // The filter lays out the text box and buttons again whenever the central widget is resized.
    m_inner->installEventFilter(this);
    Text1 = new QPlainTextEdit(m_inner);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->move(0, 0);
    CancelButton = new QPushButton(QStringLiteral("Cancel"), m_inner);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    CancelButton->resize(85, 25);
    OKButton = new QPushButton(QStringLiteral("OK"), m_inner);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    QFont okFont(QStringLiteral("Arial"));
    okFont.setPointSize(9);
    okFont.setBold(true);
    OKButton->setFont(okFont);
    OKButton->resize(85, 25);

    connect(OKButton, &QPushButton::clicked, this, &Dialog::OKButton_Click);
    connect(CancelButton, &QPushButton::clicked, this, &Dialog::CancelButton_Click);
    connect(OpenScriptItem, &QAction::triggered, this, &Dialog::OpenScript_Click);
    connect(PasteScriptItem, &QAction::triggered, this, &Dialog::PasteScript_Click);

    Form_Load();
    // Sized before Form_Resize so the first layout uses the designed size.
    m_inner->resize(DesignedWidth, DesignedHeight);
    Form_Resize();
}

void Dialog::Form_Load()
{
    QFont font = Text1->font();
    font.setFamily(m_design.Form8.Fonttext);
    Text1->setFont(font);
    font = CancelButton->font();
    font.setFamily(m_design.Form8.Fonttext);
    CancelButton->setFont(font);
    // A language text is applied only when non-empty, so the built-in English captions stay
    // otherwise.
    const auto letter = [this](int n, auto apply) {
        const QString text = m_context.LangText(n);
        if (!text.isEmpty())
            apply(text);
    };
    letter(37, [this](const QString &t) { FileMenu->setTitle(t); });
    letter(4, [this](const QString &t) { CancelButton->setText(t); });
    letter(57, [this](const QString &t) { PasteScriptItem->setText(t); });
}

void Dialog::OpenTemplate(int plate)
{
    // Plates run from 0 to FilePlateCount - 1; any other value leaves the editor as it was.
    if (plate < 0 || plate >= FilePlateCount)
        return;
    m_state.SelectedIndex(KindScript) = -1;
    m_plate = plate;
    Text1->setPlainText(m_design.Settings.FilePlateText[std::size_t(plate)]);
    // With the default extensions, plate 0 gives the caption "xml Script Code...".
    setWindowTitle(m_design.Form8.PlateExt[std::size_t(plate)] + u' ' + BuiltInCaption);
    setWindowModality(Qt::ApplicationModal);
}

void Dialog::OpenScript(int i)
{
    // 0 and -1 are the selection's markers for no script and template mode, so script numbers
    // start at 1.
    if (i < 1 || !m_design.DivBox.HasSlot(i))
        return;
    m_state.SelectedIndex(KindScript) = i;
    Text1->setPlainText(m_design.DivBox[i].Tag);
    setWindowTitle(BuiltInCaption);
}

bool Dialog::TemplateMode() const
{
    return m_state.SelectedIndex(KindScript) == -1;
}

QImage Dialog::Image1(int k)
{
    if (k < 0 || k >= IconCount)
        return {};
    return controls::pictures::ButtonIconImage(k + FirstIcon);
}

void Dialog::Form_Resize()
{
    const int w = m_inner->width();
    const int h = m_inner->height();
    // For the designed 640 by 420 the text box becomes 625 by 380, Cancel sits at 460, 392 and OK
    // at 552, 392.
    Text1->resize(w - 15, h - 40);
    CancelButton->move(w - 180, h - 28);
    OKButton->move(w - 88, h - 28);
}

void Dialog::OKButton_Click()
{
    const int script = m_state.SelectedIndex(KindScript);
    const QString text = Text1->toPlainText();
    // Template mode writes to the plate kept by OpenTemplate; in both branches the design is
    // marked modified only when the text differs.
    if (script == -1) {
        QString &plate = m_design.Settings.FilePlateText[std::size_t(m_plate)];
        if (plate != text) {
            plate = text;
            m_state.DesignModified = true;
        }
    } else if (script >= 1 && m_design.DivBox.HasSlot(script) && m_design.DivBox[script].Tag != text) {
        m_design.DivBox[script].Tag = text;
        m_state.DesignModified = true;
        if (m_context.RefreshObject)
            m_context.RefreshObject(KindScript, script);
    }
    Close();
}

void Dialog::CancelButton_Click()
{
    Close();
}

void Dialog::Close()
{
    // No code takes the marker -1 for a script once the editor is gone.
    m_state.SelectedIndex(KindScript) = 0;
    // Marks the closing so any close event arriving afterwards is accepted instead of running
    // Close a second time.
    m_closing = true;
    hide();
    deleteLater();
}

void Dialog::closeEvent(QCloseEvent *event)
{
    if (m_closing) {
        event->accept();
        return;
    }
    // The close box is turned into Close, so like Cancel it drops the edits and resets the
    // selection.
    event->ignore();
    Close();
}

void Dialog::OpenScript_Click()
{
    if (!m_context.ChooseFile)
        return;
    const QString path =
        m_context.ChooseFile(QStringLiteral("*.*"), m_context.LangText(181), m_context.LangText(6));
    if (path.isEmpty())
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return;
    // A mark as the last byte ends the text; one anywhere earlier makes the file count as binary.
    // For 5 bytes with the mark at index 2, end is 2 < 4 and the file is refused; at index 4 only
    // that byte is chopped.
    const qsizetype end = bytes.indexOf(EndOfFile);
    if (end >= 0 && end < bytes.size() - 1) {
        platform::MsgBox(QStringLiteral("Cannot Open Binary files"));
        return;
    }
    // A closing end-of-file mark is no part of the text.
    if (end >= 0)
        bytes.chop(1);
    // Bytes are decoded from the code page, then cut to TextLimit characters.
    Text1->setPlainText(platform::FromCodePage(bytes).left(TextLimit));
}

void Dialog::PasteScript_Click()
{
    const QString text = QGuiApplication::clipboard()->text();
    if (text.isEmpty())
        return;
    // characterCount counts one more character than the text holds, hence the -1, and the selected
    // text will be replaced, so its length adds to the room. With 31990 characters and 5 selected,
    // room is 32000 - 31990 + 5 = 15.
    const int room = TextLimit - (Text1->document()->characterCount() - 1) + int(Text1->textCursor().selectedText().size());
    Text1->insertPlainText(text.left(std::max(room, 0)));
}

bool Dialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_inner && event->type() == QEvent::Resize)
        Form_Resize();
    return QMainWindow::eventFilter(watched, event);
}

} // namespace designer::dialogs
