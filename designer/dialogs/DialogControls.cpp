#include "designer/dialogs/DialogControls.h"

#include "controls/MyFrame.h"
#include "platform/Units.h"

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

void LetterFrame(controls::MyFrame *frame, const QString &text, const QString &fontName)
{
    if (!text.isEmpty())
        frame->setCaption(text);
    frame->setFontName(fontName);
    frame->Redraw();
}

} // namespace designer::dialogs
