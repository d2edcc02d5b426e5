// The toolbar's hover and press look, the link image of the focused field,
// the page's scroll bars, and the bare page surface's keys and pointer.

#include "engine/recordpage/Form2.h"

#include "engine/recordpage/EntryKeys.h"
#include "engine/recordpage/Form2Entry.h"
#include "platform/WinInput.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>

namespace engine {

namespace {

constexpr int ScrollStep = 10;
constexpr qint16 ShiftAlone = 1;
constexpr int ShadowRestLeft = 10;

// Pointer moves and presses over the toolbar, the status strip and the
// toolbar images, and the page surface's keys.
class ToolbarEvents : public QObject {
public:
    ToolbarEvents(Form2 &form, int image, QObject *parent) : QObject(parent), m_form(form), m_image(image) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseMove) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            if (m_image > 0) {
                m_form.ToolbarImage_MouseMove(m_image, mouse->buttons() != Qt::NoButton);
                return true; // not the strip's move as well
            }
            // A move over one of the strip's or the page's objects is the
            // object's, also when the object passes it on.
            if (static_cast<QWidget *>(watched)->childAt(mouse->position().toPoint()))
                return false;
            if (watched == m_form.Frame1)
                m_form.Frame1_MouseMove();
            else if (watched == m_form.Frame2)
                m_form.Frame2_MouseMove();
        } else if (event->type() == QEvent::MouseButtonPress && m_image > 0) {
            m_form.ToolbarImage_MouseDown(m_image);
        } else if (event->type() == QEvent::KeyPress && watched == m_form.Picture1 &&
                   QApplication::focusWidget() == m_form.Picture1) { // not a key a box passed on
            auto *key = static_cast<QKeyEvent *>(event);
            qint16 keyCode = platform::KeyCodeOf(*key);
            m_form.Picture1_KeyDown(keyCode, platform::ShiftOf(key->modifiers()));
            return keyCode == 0;
        }
        return false;
    }

private:
    Form2 &m_form;
    int m_image; // 1 to 7 the toolbar images, 8 the link image, 0 none
};

void Watch(Form2 &form, QWidget *w, int image)
{
    w->setMouseTracking(true);
    w->installEventFilter(new ToolbarEvents(form, image, w));
}

} // namespace

void Form2::ConnectEntryControls()
{
    Watch(*this, Frame1, 0);
    Watch(*this, Frame2, 0);
    Picture1->installEventFilter(new ToolbarEvents(*this, 0, Picture1));
    for (int n = 1; n <= 7; ++n)
        Watch(*this, Image[size_t(n)], n);
    Watch(*this, Image8[1], 8);
    connect(HScroll1, &controls::RealvScroll::Change, this, &Form2::HScroll1_Change);
    connect(HScroll2, &controls::RealhScroll::Change, this, &Form2::HScroll2_Change);
    entry::InstallNavigationEvents(*this);
}

void Form2::HScroll1_Change()
{
    const int top = Frame1->isVisibleTo(this) ? Frame1->height() - HScroll1->Value() : -HScroll1->Value();
    Picture1->move(Picture1->x(), top);
}

void Form2::HScroll2_Change()
{
    Picture1->move(-HScroll2->Value(), Picture1->y());
}

void Form2::Frame1_MouseMove()
{
    ButtonShadow->hide();
    DownMask->hide();
    ButtonShadow->move(ShadowRestLeft, ButtonShadow->y());
    Title[1]->setCaption(QString());
}

void Form2::Frame2_MouseMove()
{
    Title[1]->setCaption(QString());
}

// The shadow follows the image under the pointer; each image then has its
// own rule for dropping the pressed look.
void Form2::ToolbarImage_MouseMove(int image, bool buttonHeld)
{
    QWidget *w = image == 8 ? Image8[1] : Image[size_t(image)];
    if (ButtonShadow->x() != w->x()) {
        ButtonShadow->move(w->x(), ButtonShadow->y());
        DownMask->move(w->x(), DownMask->y());
        ButtonShadow->show();
    }
    switch (image) {
    case 2:
        if (ButtonShadow->isHidden() && !buttonHeld)
            ButtonShadow->setBorderButton(0);
        break;
    case 5: break;
    default:
        if (!buttonHeld)
            ButtonShadow->setBorderButton(0);
        break;
    }
}

void Form2::ToolbarImage_MouseDown(int image)
{
    ButtonShadow->setBorderButton(1);
    if (image == 6)
        SaveForCommand();
}

void Form2::ClearToolbarPress()
{
    ButtonShadow->hide();
    DownMask->hide();
    ButtonShadow->move(ShadowRestLeft, ButtonShadow->y());
}

void Form2::Picture1_KeyDown(qint16 &keyCode, qint16 shift)
{
    if (keyCode == platform::vbKeyUp)
        HScroll1->setValue(HScroll1->Value() - ScrollStep);
    else if (keyCode == platform::vbKeyDown)
        HScroll1->setValue(HScroll1->Value() + ScrollStep);
    if (shift != ShiftAlone)
        return;
    if (keyCode >= platform::vbKeyF1 && keyCode <= platform::vbKeyF1 + 4)
        PGE_Click(keyCode - platform::vbKeyF1);
    keyCode = 0;
}

// The link image offers the focused field's text as a web or mail address
// or as a file, with the icon and tool tip of its kind.
void Form2::ShowLinkImage(const QString &text)
{
    const LinkKind kind = LinkKindOf(text);
    if (kind == LinkKind::None) {
        Image8[1]->hide();
        return;
    }
    const LinkLook look = LinkLookOf(kind);
    const QLabel *holder = look.iconHolder == 0 ? Image[5] : Image8[size_t(look.iconHolder)];
    Image8[1]->setPixmap(holder->pixmap());
    Image8[1]->setToolTip(look.toolTip);
    F.OpenLinkPrefix = look.prefix;
    F.OpenNeedsFile = look.needsFile;
    Image8[1]->show();
}

} // namespace engine
