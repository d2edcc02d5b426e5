#pragma once

#include "designer/model/Design.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace designer::dialogs {

// What the configuration window decides, apart from its widgets.

// The window title as kept: an emptied title becomes one blank.
QString WindowTitleFor(const QString &typed);

// A key typed into the data-file extension box: character codes 65 to 122
// and Backspace are taken; any other key is refused with a beep, "/" with
// two.
enum class KeyVerdict { Take, Beep, BeepTwice };
KeyVerdict ExtensionKey(int keyAscii);

// The delimited-text separator as kept: "Tab" is the tab character, any
// other text is cut to its first character.
QString SeparatorFor(const QString &typed);

// A document template's extension: letters and digits only (it becomes
// part of a file name), lower-cased when the box is left.
QString PlateExtensionFor(const QString &typed);
QString PlateExtensionOnLeaving(const QString &typed);

// Menu title i (0 File, 1 Edit, 2 Search, 3 Help) renames that menu of the
// mock-up; title 4 (the document item) is kept in the window only.
void SetMenuTitle(Design &design, int i, const QString &text);
// The Help menu's optional program i: kept, and its item shown while the
// command is not empty (its caption stays).
void SetOptionalProgram(Design &design, int i, const QString &command);
// The Help menu's calculator and About items, from the two boxes.
void SetHelpItems(Design &design, const QString &aboutCaption);
// The Help item of the help file.
void SetHelpFile(Design &design, bool on);
// "Sizable" and the no-maximise box: a fixed border comes with the
// maximise button removed.
void SetSizable(ConfigWindow &config, bool on);
void SetNoMaximise(ConfigWindow &config, bool on);
// A document template's extension was set: the document menu and its
// item show, the item captioned with the extension and documentText.
void ShowPlateItem(Design &design, int i, const QString &documentText);

// The character sets of the font list, name and number.
struct CharsetName {
    const char *Name;
    int Number;
};
const std::array<CharsetName, 14> &CharsetNames();
std::optional<int> CharsetNumberOf(const QString &name);
// Empty for a number not in the table.
QString CharsetNameOf(int number);
// The names of the sets the font family supports, sorted.
QStringList CharsetsOfFont(const QString &family);
// The set the font gets by default: Western when it has Latin letters,
// else its first set, else 0.
int DefaultCharsetOf(const QString &family);
// The default font: the templates new objects copy and the special labels
// take it; objects that exist keep theirs.
void SetDefaultFont(Design &design, const QString &family);

// The main password box: while a password is kept it shows a fixed mask;
// what is typed replaces it; an emptied box removes the password.
extern const QString PasswordMask;
QString PasswordBoxText(const QString &kept);
QString KeptPasswordFor(const QString &typed, const QString &kept);

} // namespace designer::dialogs
