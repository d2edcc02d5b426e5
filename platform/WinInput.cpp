/*
 * Translates Qt key, modifier and mouse button events into the numbers the handlers compare
 * against. It also maps pointer shape numbers onto Qt cursors and tells whether a font family name
 * resolves to a face of its own. Typed characters go through the code page helpers in both
 * directions. FontFamilyLookups keeps FontFamilyAvailable's answers in a hash keyed by the exact
 * name.
 */
#include "platform/WinInput.h"

#include "platform/Codec.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QKeyEvent>
#include <QWidget>

namespace platform {

qint16 KeyCodeOf(const QKeyEvent &event)
{
    const int key = event.key();
    // Qt's codes for A to Z and 0 to 9 are their ASCII values, and they pass through unchanged.
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return qint16(key);
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return qint16(key);
    // F keys count up from vbKeyF1, so Key_F5 gives 112 + 4 = 116, which is vbKeyF5.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return qint16(vbKeyF1 + (key - Qt::Key_F1));
    switch (key) {
    case Qt::Key_Backspace: return vbKeyBack;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return vbKeyTab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return vbKeyReturn;
    case Qt::Key_Shift: return vbKeyShift;
    case Qt::Key_Control: return vbKeyControl;
    case Qt::Key_Alt: return vbKeyMenu;
    case Qt::Key_Pause: return vbKeyPause;
    case Qt::Key_Escape: return vbKeyEscape;
    case Qt::Key_Space: return vbKeySpace;
    case Qt::Key_PageUp: return vbKeyPageUp;
    case Qt::Key_PageDown: return vbKeyPageDown;
    case Qt::Key_End: return vbKeyEnd;
    case Qt::Key_Home: return vbKeyHome;
    case Qt::Key_Left: return vbKeyLeft;
    case Qt::Key_Up: return vbKeyUp;
    case Qt::Key_Right: return vbKeyRight;
    case Qt::Key_Down: return vbKeyDown;
    case Qt::Key_Insert: return vbKeyInsert;
    case Qt::Key_Delete: return vbKeyDelete;
    case Qt::Key_Asterisk: return 106;
    case Qt::Key_Plus: return 107;
    case Qt::Key_Minus: return 189;
    case Qt::Key_Period: return 190;
    case Qt::Key_Comma: return 188;
    // Keys with no mapping give 0, the value the header gives for a key without a code.
    default: return 0;
    }
}

qint16 ShiftOf(Qt::KeyboardModifiers modifiers)
{
    qint16 shift = 0;
    // Bits combine, so Ctrl+Shift gives 3 and Ctrl+Alt+Shift gives 7.
    if (modifiers & Qt::ShiftModifier)
        shift |= 1;
    if (modifiers & Qt::ControlModifier)
        shift |= 2;
    if (modifiers & Qt::AltModifier)
        shift |= 4;
    return shift;
}

qint16 ButtonOf(Qt::MouseButton button)
{
    // Only these three buttons have numbers; any other button gives 0.
    switch (button) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}

qint16 ButtonsOf(Qt::MouseButtons buttons)
{
    qint16 held = 0;
    if (buttons & Qt::LeftButton)
        held |= 1;
    if (buttons & Qt::RightButton)
        held |= 2;
    if (buttons & Qt::MiddleButton)
        held |= 4;
    return held;
}

int KeyAsciiOf(const QKeyEvent &event)
{
    // These keys are decided by key before the text is looked at, so their codes do not depend on
    // the text the event carries.
    switch (event.key()) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return 0; // moves the focus, types nothing
    default: break;
    }
    const Qt::KeyboardModifiers mods = event.modifiers();
    // Ctrl without Alt gives a control character, so Ctrl+C gives 1 + 2 = 3, and any other Ctrl
    // key types nothing; Ctrl together with Alt goes on to the text.
    if ((mods & Qt::ControlModifier) && !(mods & Qt::AltModifier)) {
        if (event.key() >= Qt::Key_A && event.key() <= Qt::Key_Z)
            return 1 + (event.key() - Qt::Key_A);
        return 0;
    }
    const QString text = event.text();
    // An empty text, a text of more than one UTF-16 unit, a control character or DEL types
    // nothing.
    if (text.size() != 1 || text.at(0).unicode() < 32 || text.at(0).unicode() == 127)
        return 0;
    const int byte = CharToLatin1252(text.at(0));
    // A character the code page lacks keeps its UTF-16 code.
    return byte >= 0 ? byte : int(text.at(0).unicode());
}

QChar CharOfKeyAscii(int keyAscii)
{
    // Codes 0 to 255 are read as code page bytes, and larger codes as UTF-16 units, matching
    // KeyAsciiOf's fallback.
    if (keyAscii >= 0 && keyAscii < 256)
        return Latin1252ToChar(static_cast<unsigned char>(keyAscii));
    return QChar(char16_t(keyAscii));
}

QString WithoutAmpersands(QString caption)
{
    return caption.remove(u'&');
}

// vbArrow, 4 and every number without a case give the plain arrow.
static Qt::CursorShape cursorShape(int shape)
{
    switch (shape) {
    case vbCrosshair: return Qt::CrossCursor;
    case vbIbeam: return Qt::IBeamCursor;
    case vbSizePointer:
    case vbSizeAll: return Qt::SizeAllCursor;
    case vbSizeNESW: return Qt::SizeBDiagCursor;
    case vbSizeNS: return Qt::SizeVerCursor;
    case vbSizeNWSE: return Qt::SizeFDiagCursor;
    case vbSizeWE: return Qt::SizeHorCursor;
    case vbUpArrow: return Qt::UpArrowCursor;
    case vbHourglass: return Qt::WaitCursor;
    case vbNoDrop: return Qt::ForbiddenCursor;
    case vbArrowHourglass: return Qt::BusyCursor;
    case vbArrowQuestion: return Qt::WhatsThisCursor;
    default: return Qt::ArrowCursor;
    }
}

void ApplyPointer(QWidget *widget, int shape, const QPixmap &icon)
{
    // vbCustom without a picture behaves like vbDefault: the widget drops its own cursor and shows
    // the one it inherits.
    if (shape == vbDefault || (shape == vbCustom && icon.isNull()))
        widget->unsetCursor();
    else if (shape == vbCustom)
        widget->setCursor(QCursor(icon));
    else
        widget->setCursor(cursorShape(shape));
}

bool FontFamilyAvailable(const QString &family)
{
    if (family.trimmed().isEmpty())
        return false;
    // The font configuration answers every name with some face: a name it
    // knows (a metric-compatible stand-in) gets a face of its own, an
    // unknown one the same fallback face as a name nobody has. That face
    // is asked first: it is the one the name's controls draw with, where
    // the search of the installed families is extra work.
    static const QString fallback = QFontInfo(QFont(QStringLiteral("\x01no such family\x01"))).family();
    // A family installed by two foundries is listed with its foundry in
    // brackets ("C059 [UKWN]"), a name the lookup by family does not know.
    return QFontInfo(QFont(family)).family() != fallback || QFontDatabase::hasFamily(family) ||
           QFontDatabase::families().contains(family, Qt::CaseInsensitive);
}

bool FontFamilyLookups::Available(const QString &family)
{
    // Each name is asked at most once, and the answer, false included, stays for the object's
    // life; names differing only in case are separate entries.
    const auto known = m_answers.constFind(family);
    if (known != m_answers.constEnd())
        return *known;
    const bool available = FontFamilyAvailable(family);
    m_answers.insert(family, available);
    return available;
}

} // namespace platform
