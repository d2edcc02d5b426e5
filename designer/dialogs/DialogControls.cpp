/*
 * Shared helpers for the dialogs: twip rectangles in pixels, Arial fonts, group frames, a frame
 * caption in the current language and a combo box showing a font family. RunUntilHidden waits in a
 * nested event loop until a window hides or is destroyed.
 */
#include "designer/dialogs/DialogControls.h"

#include "controls/MyFrame.h"
#include "platform/Units.h"
#include "platform/WinInput.h"

#include <QComboBox>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QWidget>

namespace designer::dialogs {

QRect Twips(int left, int top, int width, int height)
{
    using platform::Px;
    return QRect(Px(left), Px(top), Px(width), Px(height));
}

QFont Arial(double points, bool bold)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

controls::MyFrame *GroupFrame(QWidget *parent, const QString &caption, const QRect &place)
{
    auto *frame = new controls::MyFrame(parent);
    frame->setBorderStyle(controls::MyFrame::GroupFrame);
    frame->setCaption(caption);
    frame->setGeometry(place);
    return frame;
}

// An empty text leaves the caption as it is; the font is set and the frame redrawn either way.
void LetterFrame(controls::MyFrame *frame, const QString &text, const QString &fontName)
{
    // A frame takes no Alt key: a language text's "&" mark is not shown.
    if (!text.isEmpty())
        frame->setCaption(platform::WithoutAmpersands(text));
    frame->setFontName(fontName);
    frame->Redraw();
}

namespace {

// Ends a loop when the watched window hides.
class HideWatch : public QObject {
public:
    explicit HideWatch(QEventLoop &loop) : m_loop(loop) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The event is not consumed, so the window still handles its hide.
        if (event->type() == QEvent::Hide)
            m_loop.quit();
        return QObject::eventFilter(watched, event);
    }

private:
    QEventLoop &m_loop;
};

} // namespace

void RunUntilHidden(QWidget &window)
{
    // The window may be destroyed while the loop runs; QPointer tells whether it can still be
    // touched afterwards.
    QPointer<QWidget> alive(&window);
    const Qt::WindowModality before = window.windowModality();
    window.setWindowModality(Qt::ApplicationModal);
    window.show();
    QEventLoop loop;
    HideWatch watch(loop);
    window.installEventFilter(&watch);
    // Destruction also ends the loop, so a window deleted while shown cannot leave it waiting.
    QObject::connect(&window, &QObject::destroyed, &loop, &QEventLoop::quit);
    // If show left the window hidden, no Hide would come, so the loop is skipped.
    if (window.isVisible())
        loop.exec();
    if (alive) {
        alive->removeEventFilter(&watch);
        alive->setWindowModality(before);
    }
}

void ShowFamily(QComboBox *box, const QString &family)
{
    // A family the list lacks is put first so setCurrentText can select it.
    if (!family.isEmpty() && box->findText(family) < 0)
        box->insertItem(0, family);
    box->setCurrentText(family);
}

} // namespace designer::dialogs
