#pragma once

#include <QCursor>
#include <QHash>
#include <QPixmap>
#include <QString>
#include <QtGlobal>

class QKeyEvent;
class QWidget;

namespace platform {

// Keyboard and mouse input in the window system's own numbers, which the
// handlers compare against: its key codes, the Shift mask (1 Shift, 2 Ctrl,
// 4 Alt) and the Button numbers (1 left, 2 right, 4 middle).
enum WinKeyCode : qint16 {
    vbKeyBack = 8,
    vbKeyTab = 9,
    vbKeyReturn = 13,
    vbKeyShift = 16,
    vbKeyControl = 17,
    vbKeyMenu = 18,
    vbKeyPause = 19,
    vbKeyEscape = 27,
    vbKeySpace = 32,
    vbKeyPageUp = 33,
    vbKeyPageDown = 34,
    vbKeyEnd = 35,
    vbKeyHome = 36,
    vbKeyLeft = 37,
    vbKeyUp = 38,
    vbKeyRight = 39,
    vbKeyDown = 40,
    vbKeyInsert = 45,
    vbKeyDelete = 46,
    vbKeyF1 = 112,
    vbKeyF2 = 113,
    vbKeyF5 = 116,
    vbKeyF12 = 123,
};

// The key code of a key event (0 for a key that has none).
qint16 KeyCodeOf(const QKeyEvent &event);
qint16 ShiftOf(Qt::KeyboardModifiers modifiers);
// The one button that went down or up.
qint16 ButtonOf(Qt::MouseButton button);
// The buttons held during a move.
qint16 ButtonsOf(Qt::MouseButtons buttons);

// The character a key event types, as the code page's byte (a character
// that the page cannot hold keeps its own code); control characters
// included: Backspace 8, Enter 13, Escape 27, Ctrl+A to Ctrl+Z 1 to 26.
// 0 when the key types nothing.
int KeyAsciiOf(const QKeyEvent &event);
// The character of such a code.
QChar CharOfKeyAscii(int keyAscii);

// A caption without its "&" marks (an "&" names the letter that Alt takes
// with it), as tool tips and plain comparisons want it.
QString WithoutAmpersands(QString caption);

// Mouse pointer shapes by number: 0 default, 1 arrow, 2 cross, 3 I-beam,
// 5 and 15 move, 6 NE-SW sizing, 7 N-S sizing, 8 NW-SE sizing, 9 W-E
// sizing, 10 up arrow, 11 hourglass, 12 no drop, 13 arrow and hourglass,
// 14 arrow and question mark, 99 the custom picture.
enum PointerShape : int {
    vbDefault = 0,
    vbArrow = 1,
    vbCrosshair = 2,
    vbIbeam = 3,
    vbSizePointer = 5,
    vbSizeNESW = 6,
    vbSizeNS = 7,
    vbSizeNWSE = 8,
    vbSizeWE = 9,
    vbUpArrow = 10,
    vbHourglass = 11,
    vbNoDrop = 12,
    vbArrowHourglass = 13,
    vbArrowQuestion = 14,
    vbSizeAll = 15,
    vbCustom = 99,
};

// Shows pointer shape over widget (custom: icon, when there is one).
void ApplyPointer(QWidget *widget, int shape, const QPixmap &icon = {});

// Whether the system has a font of this family, counting the families the
// font configuration stands in for by name (Arial, Times New Roman...).
bool FontFamilyAvailable(const QString &family);

// FontFamilyAvailable asked once a name: for a run of lookups during which
// the installed fonts stay as they are, such as one start-up. Asking the
// font configuration costs far more than building a control.
class FontFamilyLookups {
public:
    bool Available(const QString &family);

private:
    QHash<QString, bool> m_answers;
};

} // namespace platform
