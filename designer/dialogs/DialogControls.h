#pragma once

#include <QFont>
#include <QRect>
#include <QString>

class QComboBox;
class QWidget;

namespace controls {
class MyFrame;
}

namespace designer::dialogs {

// A place given in twips, in whole pixels.
QRect Twips(int left, int top, int width, int height);

// The dialogs' Arial font of a size, bold or not.
QFont Arial(double points, bool bold);

// A captioned group frame at a place.
controls::MyFrame *GroupFrame(QWidget *parent, const QString &caption, const QRect &place);

// A frame's language text, without its "&" marks, and the default font; a
// language without the text keeps the built-in caption.
void LetterFrame(controls::MyFrame *frame, const QString &text, const QString &fontName);

// Shows a font family in a box of families by its own name, added to the
// list when this machine lacks it (and draws another in its place).
void ShowFamily(QComboBox *box, const QString &family);

// Shows a window application-modal and returns when it has hidden or gone.
void RunUntilHidden(QWidget &window);

} // namespace designer::dialogs
