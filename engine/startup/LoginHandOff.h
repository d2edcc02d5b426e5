#pragma once

#include <QString>

#include <array>
#include <vector>

namespace recordstore {
struct AppTables;
}

namespace engine {

// What the start-up hands to the settings file and the login, and what it
// takes back from them. It lives as long as the running application, so
// that closing the main window can write the settings file again.
struct StartupContext {
    explicit StartupContext(recordstore::AppTables &tables) : Tables(tables) {}

    // In.
    recordstore::AppTables &Tables; // FieldNA; LoginUser and UserReadOnly are set by the login
    QString SettingsFilePath;       // AppBasePath + ".cfg"
    QString MainPassword;           // the definition's main password, as stored in it
    QString AppTitle;
    QString UiFontName;
    int UiCharset = 0;
    std::array<QString, 81> AppCaptions;

    // In and out: the captions of labels 0 to the highest label (6 and up
    // may come from the settings file) and the texts of Field Boxes 0 to the
    // highest (the "N/A" boxes' texts may come from it).
    std::vector<QString> LabelCaptions;
    std::vector<QString> KeptValues;

    // Out.
    QString CaptionSuffix;          // appended to the main window's caption
    bool PasswordMenuShown = false; // the administrator's Password menu
};

// Start-up step 17: reads the settings file, when there is one, into the
// context.
void ReadApplicationSettings(StartupContext &context);

// Start-up step 18: the login when a main password is set, and the logged-in
// user's rights. False when the program is to end (the user gave up).
bool LoginHandOff(StartupContext &context);

} // namespace engine
