#pragma once

#include "recordstore/SettingsFile.h"
#include "recordstore/UserTable.h"

#include "platform/Files.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <functional>
#include <optional>

class QWidget;

namespace recordstore {
struct AppTables;
class RecordPage;
class RecordStore;
}

namespace engine {

class Passit;

// The login's module state.
struct LoginState {
    recordstore::UserTable Users; // the UserTable
    int LoginRow = -1;       // the row that logged in; -1 when no login took place
    bool Administrator = false; // logged in through row 0: may edit the table
    // After another user's login the run no longer holds the table for its
    // own use: nothing reads or changes it, and the settings file gets it
    // back as it was read.
    bool TableSealed = false;
    // The settings file did not read whole: it is kept as it is until the
    // administrator saves the user table again.
    bool SettingsDamaged = false;
    // The settings file as this run read it (nothing when there was none),
    // and what the run started with after reading it: at the close only
    // what the run changed since goes into a file that another copy or a
    // rebuild has written meanwhile.
    std::optional<QByteArray> SettingsBytesRead;
    recordstore::SettingsFileData SettingsAtStart;
};

// What the settings file, the login and the user editor need of the
// start-up and the main window. Filled by the start-up before the settings
// file is read (after the captions); the outputs are applied by the main
// window after the hand-off.
struct LoginContext {
    LoginContext(recordstore::AppTables &tables, recordstore::RecordPage &page) : Tables(tables), Page(page) {}

    // Inputs.
    QString SettingsPath;   // the application's base path + ".cfg"
    // The program file whose definition the run shows, and what it was
    // before the definition was read: a rebuild replaces it, and the
    // settings file then belongs to the new design. No path: not known.
    QString ProgramPath;
    std::optional<platform::FileIdentity> ProgramIdentity;
    QString MainPassword;   // the definition's, as read: a hash, or plain from an older designer
    std::array<QString, 81> AppCaptions; // 8 login title and Password menu, 9 prompt, 10 Exit, 28 editor
    QString UiFontName = QStringLiteral("Arial");
    int UiCharset = 0;      // picks the code page of the file's texts
    // LabelCount, FieldCount, FieldNA, AppMessages, AppTitle; the hand-off
    // sets LoginUser and UserReadOnly.
    recordstore::AppTables &Tables;
    // Label captions (6 and up) and the N/A field boxes' texts.
    recordstore::RecordPage &Page;
    QWidget *Parent = nullptr;
    // Shows the login dialog modally; tests replace it.
    std::function<int(Passit &)> RunLoginDialog;

    LoginState State;

    // Outputs of the hand-off for the main window.
    QString CaptionSuffix;        // appended to the main window's caption
    bool PasswordMenuShown = false;
    QString PasswordMenuCaption;  // the Password menu's caption when shown
};

// Start-up, after the captions: puts the definition's main password into
// row 0 and reads the settings file into the labels, the N/A field boxes
// and the user table. Returns false when the program must end (the failure
// has been reported).
bool ReadApplicationSettings(LoginContext &context);

// Start-up, right after the settings file: asks for the login when row 0
// has a password and hands the run to the administrator or the user.
// Returns false when the program must end (Exit, the close box, or too many
// key presses).
bool LoginHandOff(LoginContext &context);

// Closing the main window, after the shown record has been saved and the
// data set closed: writes the settings file whole. A failure is reported
// and false returned; the old file is left as it was. A damaged file that
// the run could read only in part is not written over. A file that another
// running copy or a rebuild wrote since this run read it is never replaced
// by this run's reading: only what the run changed goes into it, where the
// file still holds there what the run started with; what cannot go in is
// reported, and a run that changed nothing leaves the file as it is.
bool WriteApplicationSettings(const LoginContext &context);

// The main window's unload: saves a changed record, closes the data set
// and writes the settings file. File > Exit ends the program without it.
bool UnloadApplication(LoginContext &context, recordstore::RecordStore &store);

// Password > Set Passwords: the administrator edits the user table.
void SetPasswords(LoginContext &context);

} // namespace engine
