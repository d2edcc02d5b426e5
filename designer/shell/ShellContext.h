#pragma once

#include "designer/model/Design.h"
#include "designer/model/DesignerState.h"
#include "designer/shell/LanguageTexts.h"
#include "designer/shell/Languages.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <map>

namespace designer {
class Form2;
}

namespace designer::shell {

// The folders the designer works with: its own (read-only things that ship
// beside it), the user's data folder (what it writes: the settings file,
// the default design, edited languages) and the private working folder.
struct ShellFolders {
    QString Program;
    QString Data;
    QString Temp;

    QString SettingsFilePath() const;
    QString DefaultDesignPath() const;
    QString IconsFolder() const; // the icons shipped beside the designer
    LanguageFolders Languages() const { return LanguageFolders(Data, Program); }
};

// What the main window, the start-up and the language commands share.
struct ShellContext {
    Design design;
    DesignerState state;
    LanguageState language;
    DialogTexts dialogs;
    ShellFolders folders;

    QString PicTempPath;  // ends with "/"
    QString ProjectPath;  // the design to open; empty after start-up
    QString DesignFilePath; // the current design file; empty: Save asks for a name
    std::array<QString, 5> RecentList;
    qint32 SessionDate = 0;
    double DpiScale = 1;
    int MainWindowShortHeight = 0; // twips: tool and style rows
    int MainWindowFullHeight = 0;  // twips: all three rows

    // Save Project: saves to the current file or asks for a name; false when
    // it failed or the author cancelled.
    std::function<bool()> SaveProject;
    // Ends the designer with an exit status.
    std::function<void(int)> EndProgram;
    // The unload requests the object dialogs get before a design is read:
    // a shown dialog hides, a hidden one goes.
    std::function<void()> UnloadObjectDialogs;
    // After a design is read: each button's icon number brought into range
    // and its picture shown.
    std::function<void()> ShowButtonIcons;
    // After a design is read: the settings windows and the palette show it.
    std::function<void()> DesignRead;
    // Windows other parts of the designer register by their names
    // ("Form20", "Config", "Form14", "ColorForm", ...), shown by the menu
    // commands and activated after a language is applied.
    std::map<QString, QPointer<QWidget>> windows;
    // Windows made when they are first shown (and again after they were
    // closed): the maker makes or finds the window.
    std::map<QString, std::function<QWidget *()>> makers;
    // The window of a name, made by its maker when there is one.
    QWidget *MadeWindow(const QString &name);
    // The design surface, once start-up has made it.
    Form2 *canvas = nullptr;
    QWidget *Window(const QString &name) const;

    // Before a changed design is left (Exit, closing, New, Open, a recent
    // design): the author is asked whether to save it. Yes saves, No lets
    // the changes go, Cancel stays; true when the design may be left.
    bool MayLeaveDesign();
};

} // namespace designer::shell
