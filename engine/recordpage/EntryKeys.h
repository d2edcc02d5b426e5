#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace engine {

// The rules behind typing into the record page's boxes, with no widget in
// sight: which characters a box takes, what the function keys type, how a
// field's letter case is kept, what a field's text links to, how an
// optional program is started and where a navigation move goes.

// Control keys that type special characters (Windows-1252 codes): Ctrl+E
// the copyright sign, Ctrl+I the quarter, Ctrl+O the half, Ctrl+P three
// quarters, Ctrl+Q the cent sign, Ctrl+R the registered sign, Ctrl+T, Ctrl+Y
// and Ctrl+U superscript one, two and three, Ctrl+W the pound sign, Esc the
// division sign. Other codes come back unchanged.
int SpecialCharacter(int keyAscii);

// Whether a box of a numeric type takes a character: digits, ( ) * + , - /,
// ":", Backspace, and "." and the decimal separator except in whole-number
// boxes (type 5). Text boxes (type 0) take everything.
bool NumberBoxTakes(int valueType, int keyAscii, QChar decimalSeparator);

// A field box's letter case: 1 all upper case, 2 each word's first letter
// upper case and the rest lower (words end only at blanks, tabs and line
// breaks), 3 all lower case; 0 leaves the text.
QString ApplyTextCase(const QString &text, int textCase);

// The text a function key types: a key text that starts with the number of
// a box (1 to boxCount) types that box's text; one that starts with "*"
// types the current date and time in the date pattern that follows; any
// other types itself.
QString ResolveFunctionKey(const QString &keyText, int boxCount, const std::function<QString(int)> &boxText,
                           const QDateTime &now);

// What a field's text links to, tested on the upper-cased text in this
// order: web (".HTM" from the second character on, or "WWW." anywhere),
// mail ("@"), document (.TXT .RTF .DOC), PDF, sound (.MP3 .MID .WAV),
// picture (.BMP .GIF .JPG), archive (.ZIP), each extension from the second
// character on.
enum class LinkKind { None, Web, Mail, Document, Pdf, Sound, Picture, Archive };
LinkKind LinkKindOf(const QString &text);

// How the link image shows a kind: the icon holder (Image8 element 2 to 7,
// or 0 for the mail image Image5), the tool tip, the text put in front and
// whether the text must name an existing file.
struct LinkLook {
    int iconHolder = 0;
    QString toolTip;
    QString prefix;
    int needsFile = 0;
};
LinkLook LinkLookOf(LinkKind kind);

// What the link image opens for a field's text: a web text gets "http://"
// in front and a mail text "mailto:", unless it already starts with its own
// scheme (http://, https:// or mailto:); with no prefix a text that starts
// with http:// or https:// is opened as it stands, and any other names a
// local file, which is opened only when it is a regular file that cannot
// be run. A mail text gives MailToLink's one address, as the toolbar's mail
// command writes it, what it leaves out handed to dropped. Empty when
// there is nothing to open.
QString LinkTarget(const QString &text, const QString &prefix, QString *dropped = nullptr);

// A Help-menu command started as a program with its arguments, never
// through a shell. A command line ending in "x" passes the focused field's
// text as one more argument; one ending in "m" passes the application's
// base path, its data file and the focused index; any other starts as it
// stands. Nothing when the line names no program, or when an "x" line has
// no field to take the text from (fieldText empty optional).
struct ProgramCall {
    QString program;
    QStringList arguments;
};
std::optional<ProgramCall> OptionalProgramCall(const QString &commandLine, const std::optional<QString> &fieldText,
                                               const QString &appBasePath, const QString &dataFilePath,
                                               int focusIndex);

// The navigation moves: 0 first, 1 back 10, 2 previous, 3 next, 4 forward
// 10, 5 last. The position is first kept within 1 to recordCount; it then
// moves only when the target lies within that range too. Back and previous
// set the direction backward (1), next and forward 10 forward (0); first
// and last keep it.
struct Move {
    int position = 1;
    int direction = 0;
};
Move ApplyMove(int move, Move from, int recordCount);

} // namespace engine
