#pragma once

#include "designer/canvas/CanvasNeighbours.h"
#include "designer/propertybar/PropertyBar.h"
#include "designer/shell/CanvasDialogs.h"
#include "designer/shell/Form1.h"
#include "designer/shell/ShellContext.h"

#include <QLockFile>

#include <functional>
#include <memory>

namespace designer {
class Form2;
class LayoutBar;
class PropertyBar;
class ObjectTools;
class DesignerToolDialogs;
namespace dialogs {
class PropertyDialogs;
}
} // namespace designer

namespace designer::shell {

class BuildMenu;
class ClipboardCommands;
class DesignReportWindows;
class FileCommands;
class MainCommands;
class ReportCommands;
class Form18;

// The designer's working folder for pictures, "PicTemp/" in the private
// working folder. Every running designer holds a lock file in it; a
// designer that starts while no other runs empties it.
class PicTemp {
public:
    // Makes the folder under temp; false when it cannot be made.
    bool Prepare(const QString &temp);
    const QString &Path() const { return m_path; }
    // Whether another running designer holds its lock here.
    bool OtherDesignerRuns() const;
    // Deletes every file (not the subfolders).
    void Empty() const;
    // Takes this designer's lock.
    void Hold();

private:
    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
};


// The designer: its main window, the design surface and the start-up that
// brings them up.
class Designer : public SettingsPort, public PaletteWindow {
public:
    // commandLine: the arguments joined by one blank; the design to open.
    Designer(ShellFolders folders, QString commandLine);
    ~Designer() override;

    // The start-up; false when the designer must end at once (no working
    // folder, out of memory).
    bool Form_Load();

    ShellContext &Context() { return m_context; }
    Form1 &MainWindow() { return *m_form1; }
    Form2 *Canvas() { return m_form2.get(); }
    // The File menu's commands.
    FileCommands &Files() { return *m_files; }
    // The property bar's layout commands on the main window.
    LayoutBar *Layout() { return m_layout.get(); }
    // The property bar's object controls.
    PropertyBar *Properties() { return m_properties.get(); }
    // The tool row's add-object images and the Add menu.
    ObjectTools *Tools() { return m_tools.get(); }
    // "Create Application..." and "Compile and Run App...".
    BuildMenu &Builds() { return *m_builds; }
    // Edit > Copy... and Paste..., which the canvas's keys run too.
    ClipboardCommands &Clipboard() { return *m_clipboard; }
    // The report windows and commands, the windows and template tests the
    // menus open.
    ReportCommands &Reports() { return *m_reports; }
    DesignReportWindows &ReportWindows() { return *m_reportWindows; }
    MainCommands &Commands() { return *m_commands; }
    // What the canvas asked of dialogs the designer does not have yet.
    const RecordedDialogs &Dialogs() const { return m_dialogs; }
    // The object dialogs the canvas opens.
    dialogs::PropertyDialogs *ObjectDialogs() { return m_objectDialogs.get(); }

    // Shows the language chooser and waits; tests answer it.
    std::function<void(Form18 &)> RunChooser;
    // The current date and time as a date serial; tests fix it.
    std::function<double()> Now;

    // SettingsPort
    void SetPageSwatchColour(Colour colour) override;
    // PaletteWindow: the palette button's.
    void Open(QWidget *owner) override;
    void Close() override;

private:
    void MakeObjectDialogs();
    void WirePageCommands();
    void ReadSettingsFile();
    void ListLanguages();
    void ChooseLanguage();
    void WriteDefaultDesign();
    void OpenFirstDesign();
    bool SaveProject();

    ShellContext m_context;
    QString m_commandLine;
    PicTemp m_picTemp;
    RecordedDialogs m_dialogs;
    std::unique_ptr<Form1> m_form1;
    std::unique_ptr<QObject> m_belowMain; // keeps a maximised canvas below the main window
    std::unique_ptr<Form2> m_form2;
    std::unique_ptr<FileCommands> m_files;
    std::unique_ptr<BuildMenu> m_builds;
    std::unique_ptr<ClipboardCommands> m_clipboard;
    std::unique_ptr<DesignReportWindows> m_reportWindows;
    std::unique_ptr<ReportCommands> m_reports;
    std::unique_ptr<MainCommands> m_commands;
    std::unique_ptr<dialogs::PropertyDialogs> m_objectDialogs;
    std::unique_ptr<LayoutBar> m_layout;
    std::unique_ptr<PropertyBar> m_properties;
    std::unique_ptr<DesignerToolDialogs> m_toolDialogs;
    std::unique_ptr<ObjectTools> m_tools;
    QStringList m_languages;
};

} // namespace designer::shell
