#pragma once

#include "designer/builder/SettingsCarry.h"
#include "designer/model/Design.h"
#include "recordstore/DataSetFiles.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace designer {

// Numbers of the designer's language texts the build shows.
enum BuildText : int {
    TextCreateOk = 59,        // the name dialog's OK button
    TextCreateTitle = 185,    // the name dialog's title
    TextBuilding = 236,       // the progress strip's caption
    TextDesignTooSmall = 298, // the records would be too short
};

inline const QString PreviousRunningText = QStringLiteral("Close previous running Application");
inline const QString TestAppName = QStringLiteral("Test");

// A design whose records hold fewer bytes than this is not built.
constexpr int SmallestRecord = 30;

// The bytes the design's boxes give a record, as the size check counts
// them: the lengths of the field, memo and combo boxes and one byte for
// each check box.
int DesignRecordLength(const Design &design);

// The name the dialog returned, cut before its first ".".
QString CutApplicationName(const QString &chosen);
// Why a cut name cannot name a program and its folder: empty, or holding
// "/", "\", ":" or a control character. Nothing for a good name.
std::optional<QString> NameRefusal(const QString &name);
// The application's title made fit for the name box: at most 60
// characters, without the characters a name may not hold.
QString NameFromTitle(const QString &title);

// Starts the test program and tells whether the one it started still runs.
class TestProgramRunner {
public:
    virtual ~TestProgramRunner() = default;
    virtual bool Start(const QString &program, const QString &folder) = 0;
    virtual bool Running(const QString &program) const = 0;
};

// The runner of the real designer: a program of its own, left running
// when the designer ends.
std::unique_ptr<TestProgramRunner> DetachedTestRunner();

// The steps of a rebuild that carries records or settings over, in their
// order; each is done whole or not at all.
enum class BuildStep {
    Recorded,       // the record of the build is beside the program, nothing else changed yet
    RecordsInPlace, // the converted records replaced the earlier ones (when they convert)
    ProgramInPlace, // the new program and the files beside it replaced the earlier ones
    SettingsInPlace, // the settings file fits the new program
    // Between Recorded and RecordsInPlace, once for each file of the data
    // set kept, put in place or moved away.
    RecordFile,
};

struct BuildRequest {
    bool Test = false;
    QString Folder;        // the output folder <Name> is made in
    QString Name;          // as chosen; cut before its first "."
    QByteArrayView Image;  // the engine image
    // Where the designer's shipped files are looked for, in order: the
    // help files in Languages/, the flow-page pictures in Images/, the
    // blank picture "main.jpg".
    QStringList ResourceFolders;
    QString LanguageName = QStringLiteral("English");
    std::function<QString(int)> LangText;
    std::function<void()> ProgressStep; // empty: only paint events run
    TestProgramRunner *Runner = nullptr; // starts the test program
    // "Create Setup File": a normal build then packs its program into a
    // setup file with the compiler in <DesignerFolder>/InnoSetup.
    bool CreateSetup = false;
    QString DesignerFolder;
    // How long the settings carry waits for a running copy that writes the
    // settings file.
    int SettingsWaitMs = designer::SettingsLockWaitMs;
    // For tests: called as each step of a rebuild that carries records or
    // settings is done, so that a test can end the build there.
    std::function<void(BuildStep)> StepDone;
    // The size no data file grows past (tests take small ones to have part
    // files).
    qint64 PartFileLimit = recordstore::PartFileLimit;
};

enum class BuildOutcome {
    Built,
    DesignTooSmall,
    NameRefused,
    PreviousRunning,
    DefinitionRefused,
    WriteFailed,
    ChangedTextsDeclined, // the author would not have texts lose characters
};

struct BuildResult {
    BuildOutcome Outcome = BuildOutcome::Built;
    QString Name;         // the cut name
    QString OutputFolder;
    QString Program;      // the program written
    QString Message;      // what the author was shown
    QString SetupFile;    // the setup file made, "" when none
    QString Kept;         // what a rebuild kept from the build before, "" when nothing
    bool DesignChanged = false; // default names or search columns set
};

// Builds the design into <Folder>/<name>/<name>.exe, with the author's
// version texts and icon, the help file, the flow-page pictures and the
// blank picture beside it; packs a normal build into a setup file when
// asked, or starts the test program. Every message goes through the message box.
BuildResult CompileApp(Design &design, const BuildRequest &request);

// The two commands of the designer's main window.
class BuildCommands {
public:
    struct Choice {
        QString Folder;
        QString Name;
        bool CreateSetup = false; // "Create Setup File"
    };
    struct Services {
        // The name dialog, given the name to suggest; nothing when cancelled.
        std::function<std::optional<Choice>(const QString &suggested)> AskName;
        std::function<QString(int)> LangText;
        std::function<void()> ProgressStep;
        QStringList ResourceFolders;
        QString LanguageName = QStringLiteral("English");
        QString TestFolder; // empty: the private working folder
        QByteArrayView Image; // empty: the engine image the designer carries
        QString DesignerFolder; // where InnoSetup/ and the PDF control lie
    };

    explicit BuildCommands(Services services, std::unique_ptr<TestProgramRunner> runner = DetachedTestRunner());
    ~BuildCommands();

    // "Create Application...": nothing when the dialog was cancelled or
    // another build runs.
    std::optional<BuildResult> CreateApplication(Design &design);
    // "Compile and Run App...": the test build "Test", started.
    std::optional<BuildResult> CompileAndRunApp(Design &design);

    // While true the build and file commands are disabled.
    bool Building() const { return m_building; }
    // The designer's language, whose help file a build copies.
    void SetLanguageName(const QString &name) { m_services.LanguageName = name; }

private:
    std::optional<BuildResult> Run(Design &design, bool test, const QString &folder, const QString &name,
                                   bool createSetup = false);

    Services m_services;
    std::unique_ptr<TestProgramRunner> m_runner;
    bool m_building = false;
};

} // namespace designer
