/*
 * Implements the picture-box dialog. The constructor builds the controls at twip positions and
 * wires their signals. Fill(i) binds the dialog to slot i of m_design.Pixbox and shows one of two
 * layouts: field mode (Stretch set) shows Picture1, PixField and F3, and image mode shows Image1,
 * Label1, F1 and Hrefs. Each edit handler finds the bound picture through Object(), writes the
 * change straight into it and reports Changed(KindPicture, m_picture), skipping that while
 * m_filling marks Fill's own updates.
 */
#include "designer/dialogs/Form9.h"

#include "controls/MyFrame.h"
#include "designer/dialogs/DialogControls.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

namespace designer::dialogs {

namespace {

// Helptext's maximum length, so tool-tip text typed here holds at most 100 characters.
constexpr int HelpTextLimit = 100;

// An empty path or an image that fails to load gives an empty pixmap, which clears the label.
// Otherwise the image is stretched to exactly the box size, ignoring its aspect ratio.
QPixmap PictureOf(const QString &path, const QSize &box)
{
    if (path.isEmpty())
        return {};
    const QImage image(path);
    if (image.isNull())
        return {};
    return QPixmap::fromImage(image.scaled(box, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

} // namespace

// Only the left button emits Click; other buttons are ignored.
void ClickLabel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit Click();
}

// Only spaces and tildes are changed; for example "my pic~1" becomes "my_pic_1". All other
// characters pass through unchanged.
QString PictureFieldNameOf(const QString &typed)
{
    QString name = typed;
    name.replace(QLatin1Char(' '), QLatin1Char('_'));
    name.replace(QLatin1Char('~'), QLatin1Char('_'));
    return name;
}

// Maps a click count onto three looks in a cycle. A negative step leaves a negative remainder and
// so gets the default look, the same as step 0.
BorderLook BorderLookOf(int step)
{
    switch (step % 3) {
    case 1: return {0, 0};
    case 2: return {0, 1};
    default: return {1, 1};
    }
}

// Picture1 and Image1 cover almost the same area, and Fill decides which one is visible. Command1
// is a child of Picture1, so it hides with it. Clicking Label1 or Image1 does the same thing.
Form9::Form9(DialogContext context) : ObjectDialog(QStringLiteral("Form9"), std::move(context))
{
    setWindowTitle(QStringLiteral("Picture Box..."));
    setFont(Arial(8.25, true));
    setFixedSize(Twips(0, 0, 6825, 4860).size());

    Picture1 = new ClickLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(Twips(60, 120, 6690, 2895));
    Picture1->setAlignment(Qt::AlignCenter);
    Command1 = new QPushButton(QStringLiteral("Default Image"), Picture1);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setToolTip(QStringLiteral("Default Field Image"));
    Command1->setFont(Arial(9, true));
    Command1->setGeometry(Twips(1920, 1380, 2535, 330));
    Image1 = new ClickLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFrameShape(QFrame::Box);
    Image1->setGeometry(Twips(60, 120, 6675, 2895));
    Label1 = new ClickLabel(QStringLiteral("Click here to load picture"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setStyleSheet(QStringLiteral("color: white;"));
    Label1->setGeometry(Twips(2160, 1440, 2565, 225));

    F3 = GroupFrame(this, QString(), Twips(45, 3105, 2865, 660));
    PixField = new QLineEdit(this);
    PixField->setObjectName(QStringLiteral("PixField"));
    PixField->setFont(Arial(9, false));
    PixField->setGeometry(Twips(135, 3330, 2655, 330));
    F1 = GroupFrame(this, QStringLiteral(".html / .exe Link :  "), Twips(2925, 3105, 3810, 660));
    Hrefs = new QComboBox(this);
    Hrefs->setObjectName(QStringLiteral("Hrefs"));
    Hrefs->setEditable(true);
    Hrefs->setFont(Arial(9, true));
    Hrefs->setGeometry(Twips(3060, 3330, 3585, 345));
    Hrefs->addItems({QStringLiteral("http://"), QStringLiteral("https://"), QStringLiteral("APath:/"),
                     QStringLiteral("mailto:"), QStringLiteral("mailto:F1:?Subject=F2:"),
                     QStringLiteral("mailto:F1:?Subject=F2:&body=M2:")});
    F2 = GroupFrame(this, QStringLiteral("Help Bar Text "), Twips(60, 3780, 6690, 660));
    Helptext = new QLineEdit(this);
    Helptext->setObjectName(QStringLiteral("Helptext"));
    Helptext->setMaxLength(HelpTextLimit);
    Helptext->setFont(Arial(9, true));
    Helptext->setGeometry(Twips(150, 4020, 6510, 330));
    Ok = new QPushButton(QStringLiteral("Ok"), this);
    Ok->setObjectName(QStringLiteral("Ok"));
    Ok->setGeometry(Twips(5880, 4500, 870, 330));

    connect(Picture1, &ClickLabel::Click, this, &Form9::Picture1_Click);
    connect(Command1, &QPushButton::clicked, this, &Form9::Command1_Click);
    connect(Image1, &ClickLabel::Click, this, &Form9::Image1_Click);
    connect(Label1, &ClickLabel::Click, this, &Form9::Image1_Click);
    connect(Helptext, &QLineEdit::textChanged, this, &Form9::Helptext_Change);
    connect(Hrefs, &QComboBox::editTextChanged, this, &Form9::Hrefs_Change);
    connect(PixField, &QLineEdit::textEdited, this, &Form9::PixField_Change);
    connect(Ok, &QPushButton::clicked, this, &Form9::Ok_Click);
}

// Returns null when no slot is bound or the bound slot no longer exists, so every caller must
// check the result.
Picture *Form9::Object()
{
    if (m_picture < 0 || !m_design.Pixbox.HasSlot(m_picture))
        return nullptr;
    return &m_design.Pixbox[m_picture];
}

// A borderStyle of 0 gives no frame and a line width of 0. Otherwise an appearance of 0 gives a
// plain 1-pixel box and any other value gives a sunken 2-pixel panel.
void Form9::ShowLook(int appearance, int borderStyle)
{
    Picture1->setFrameShape(borderStyle == 0 ? QFrame::NoFrame : appearance == 0 ? QFrame::Box : QFrame::Panel);
    Picture1->setFrameShadow(appearance == 0 ? QFrame::Plain : QFrame::Sunken);
    Picture1->setLineWidth(borderStyle == 0 ? 0 : appearance == 0 ? 1 : 2);
}

// An invalid index returns early and leaves the previous binding and controls as they were.
void Form9::Fill(int i)
{
    if (i < 0 || !m_design.Pixbox.HasSlot(i))
        return;
    m_filling = true;
    m_picture = i;
    const Picture &p = m_design.Pixbox[i];
    Helptext->setText(p.ToolTipText);
    const bool field = p.Stretch;
    Picture1->setVisible(field);
    PixField->setVisible(field);
    F3->setVisible(field);
    Image1->setVisible(!field);
    Label1->setVisible(!field);
    F1->setVisible(!field);
    Hrefs->setVisible(!field);
    if (field) {
        ShowLook(p.Appearance, p.BorderStyle);
        PixField->setText(p.PictureFieldName);
    } else {
        Hrefs->setEditText(p.Tag);
        // Raised so the prompt stays above Image1, which overlaps it and would otherwise take its
        // clicks.
        Label1->raise();
    }
    ShowImages();
    setWindowTitle(LangText(49) + QLatin1Char(' ') + QString::number(i));
    m_filling = false;
}

// The default field image is always loaded into Picture1. Image1 gets the picture's own file only
// in image mode and is cleared in field mode.
void Form9::ShowImages()
{
    Picture1->setPixmap(PictureOf(m_design.DefaultFieldImagePath, Picture1->size()));
    const Picture *p = Object();
    Image1->setPixmap(p && !p->Stretch ? PictureOf(p->PicturePath, Image1->size()) : QPixmap());
}

void Form9::Form_Activate()
{
    LetterFrame(F2, LangText(1), m_design.Form8.Fonttext);
    LetterFrame(F3, LangText(3), m_design.Form8.Fonttext);
    for (QWidget *w : {static_cast<QWidget *>(PixField), static_cast<QWidget *>(Label1),
                       static_cast<QWidget *>(Helptext), static_cast<QWidget *>(Command1)})
        ApplyDefaultFont(w);
    // Language texts replace the built-in captions only when they are non-empty.
    if (!LangText(50).isEmpty())
        Label1->setText(LangText(50));
    if (!LangText(285).isEmpty())
        Command1->setText(LangText(285));
    if (m_picture >= 0)
        setWindowTitle(LangText(49) + QLatin1Char(' ') + QString::number(m_picture));
}

void Form9::Picture1_Click()
{
    // The step advances before it is used, so from 0 the first click applies step 1's look. The
    // preview changes even when no picture is bound.
    m_step = (m_step + 1) % 3;
    const BorderLook look = BorderLookOf(m_step);
    ShowLook(look.Appearance, look.BorderStyle);
    Picture *p = Object();
    if (!p)
        return;
    p->Appearance = look.Appearance;
    p->BorderStyle = look.BorderStyle;
    Changed(KindPicture, m_picture);
}

void Form9::Command1_Click()
{
    // Records mode 1 in the shared state before opening the chooser; Image1_Click opens the
    // chooser without setting it.
    m_state.PictureArtMode = 1;
    if (OpenChooser)
        OpenChooser();
}

void Form9::Image1_Click()
{
    if (OpenChooser)
        OpenChooser();
}

void Form9::Helptext_Change()
{
    Picture *p = Object();
    // Returning when the text is unchanged avoids reporting a change that did nothing.
    if (m_filling || !p || p->ToolTipText == Helptext->text())
        return;
    p->ToolTipText = Helptext->text();
    Changed(KindPicture, m_picture);
}

void Form9::Hrefs_Change()
{
    Picture *p = Object();
    // The link is kept only for image-mode pictures; a field-mode picture's Tag is never written
    // here.
    if (m_filling || !p || p->Stretch || p->Tag == Hrefs->currentText())
        return;
    p->Tag = Hrefs->currentText();
    Changed(KindPicture, m_picture);
}

void Form9::PixField_Change()
{
    // Typed text is corrected as it is entered. Because setText does not emit textEdited, this
    // handler does not run again. Each replacement keeps the length the same, so the saved cursor
    // position stays valid after setText moves the cursor to the end.
    const QString name = PictureFieldNameOf(PixField->text());
    if (name != PixField->text()) {
        const int cursor = PixField->cursorPosition();
        PixField->setText(name);
        PixField->setCursorPosition(cursor);
    }
    Picture *p = Object();
    // The field text is corrected even when no picture is bound, but the design is written only
    // when a picture is bound and Fill is not running.
    if (m_filling || !p || p->PictureFieldName == name)
        return;
    p->PictureFieldName = name;
    Changed(KindPicture, m_picture);
}

// Only hides the dialog; every edit has already been written into the design.
void Form9::Ok_Click() { hide(); }

} // namespace designer::dialogs
