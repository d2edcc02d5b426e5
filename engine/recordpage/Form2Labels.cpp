// Labels under the pointer: an action label lights up while the pointer
// is over it, and every label shows its help text in the help bar. The
// bare page puts everything back.

#include "engine/recordpage/Form2.h"

#include "engine/recordpage/EventHook.h"
#include "platform/Rounding.h"
#include "platform/TableAccess.h"

#include <QLabel>

namespace engine {

namespace {

// Each colour byte halved and raised by 125: white becomes (252, 252, 252),
// black (125, 125, 125).
platform::ColorNumber LighterColor(platform::ColorNumber color)
{
    const QColor c = platform::ColorFromNumber(color);
    const auto lighter = [](int byte) { return int(platform::RoundHalfEven(byte / 2.0 + 125)); };
    return platform::RGB(lighter(c.red()), lighter(c.green()), lighter(c.blue()));
}

} // namespace

void Form2::WatchLabelPointer(int index)
{
    LabelControl *label = Title.at(index);
    if (!label)
        return;
    label->setMouseTracking(true);
    // Taken here: a label's own handling would pass the move on to the page
    // below, which puts every highlight back.
    EventHook::Install(label, [this, index](QEvent *event) {
        if (event->type() != QEvent::MouseMove)
            return false;
        Title_MouseMove(index);
        event->accept();
        return true;
    });
}

void Form2::WatchPagePointer()
{
    Picture1->setMouseTracking(true);
    EventHook::Install(Picture1, [this](QEvent *event) {
        if (event->type() == QEvent::MouseMove)
            Picture1_MouseMove();
        return false;
    });
}

void Form2::HoverRestore()
{
    if (LabelControl *label = F.HoverLabel > 0 ? Title.at(F.HoverLabel) : nullptr)
        label->setForeColor(F.HoverLabelColor);
}

void Form2::Title_MouseMove(int index)
{
    HoverRestore();
    LabelControl *label = Title.at(index);
    if (!label)
        return;
    if (!label->Tag.isEmpty()) {
        F.HoverLabel = index;
        F.HoverLabelColor = label->ForeColor();
        label->setForeColor(LighterColor(label->ForeColor()));
    } else {
        F.HoverLabel = 0;
    }
    Title[1]->setCaption(platform::At(F.Labels.HelpTextTable, index));
}

void Form2::Picture1_MouseMove()
{
    HoverRestore();
    ButtonShadow->hide();
    DownMask->hide();
    Title[1]->setCaption(QString());
    if (LabelControl *hint = VFieldsLabs.at(0))
        hint->hide();
}

} // namespace engine
