#pragma once

#include "engine/exchange/ExportColumns.h"
#include "engine/exchange/mailopen.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <vector>

namespace platform {
class SharedFile;
}

namespace formula {
struct FormulaState;
}

namespace recordstore {
struct AppTables;
struct PageState;
struct ViewState;
class RecordPage;
class RecordStore;
} // namespace recordstore

namespace engine {

class ExportTargets;

// The progress window as the exports drive it.
class ExportProgress {
public:
    virtual ~ExportProgress() = default;
    // Shows the window modeless with the caption and an empty bar; pending
    // events run.
    virtual void start(const QString &caption) = 0;
    // The bar's width in twips and the percentage text; pending events run.
    virtual void step(int barTwips, const QString &percent) = 0;
    // Whether the user has asked the work to stop.
    virtual bool stopped() const = 0;
    // Hides the window; pending events run.
    virtual void finish() = 0;
};

// One export, as the dialog leaves it.
struct ExportJob {
    int format = FormatDelimitedText;
    QString folder; // the dialog's folder, ending with "/"
    QString name;   // the chosen name with its extension cut off
    int rangeStart = 1;
    int rangeEnd = 0;
    // When set, positions 0 to its last index name these records (the hits
    // of a results window) instead of a range.
    const std::vector<int> *hits = nullptr;
    std::array<int, 5> pages{1, 0, 0, 0, 0};
    QString writtenPath; // the file or data set written
};

// What the Export command works with.
struct ExportEnvironment {
    recordstore::RecordStore *store = nullptr;
    const recordstore::AppTables *tables = nullptr;
    recordstore::RecordPage *page = nullptr; // the main window's record page
    recordstore::PageState *pageState = nullptr;
    recordstore::ViewState *view = nullptr;
    formula::FormulaState *formulas = nullptr;
    // The form's objects with their names, widths and alignments.
    std::function<ExportDesign()> Design;
    // Ends the typing in a box, so what was typed belongs to the record.
    std::function<void()> FinishEntry;
    ExportProgress *progress = nullptr;
    QString caption; // the Export menu item's caption, for the progress window
    // The dialog, its context (refreshed before each use) and results.
    std::function<mailopen *()> dialog; // made at its first use
    FileDialogContext *dialogContext = nullptr;
    FileDialogResults *results = nullptr;
    std::array<QString, 81> AppCaptions;
    QString TextExtension = QStringLiteral("txt");
    // The web pages, document templates and PDF output; true when they
    // wrote their files.
    std::function<bool(ExportJob &)> OtherFormats;
    // Notes the files these write into a folder of files (pages, pictures,
    // one document or PDF per record), before anything is written.
    std::function<void(const ExportJob &, ExportTargets &)> FolderFiles;
};

// The Export command: saves a changed record, asks for the file, type,
// range and pages, runs the writer of the type chosen with progress and
// stop, and ends with its message. With hits, the export covers those
// records in their order instead of a range.
class ExportCommand {
public:
    explicit ExportCommand(ExportEnvironment env) : E(std::move(env)) {}

    void Run(const std::vector<int> *hits = nullptr);

    // The work after the dialog; returns the run-time error number that
    // stopped it (its message shown), 0 after the completion message, -1
    // when it ended without a message (a stop after a plain text record,
    // or No to replacing files that stand where a folder export writes).
    int Export(ExportJob &job);

    ExportEnvironment &environment() { return E; }

    // The record at a position of the scope.
    int RecordAt(const ExportJob &job, int position) const;
    // At every position that is a multiple of every: the progress shown,
    // pending events, and false when the user asked to stop.
    bool Step(const ExportJob &job, int position, int every);

private:
    // Whether the export may write the name confirmed in the dialog: a file
    // it writes under a name other than the one given (keep.txt for a
    // typed keep.xml) that exists already is replaced only when the user
    // says so.
    bool ReplacesOnlyWhatIsAllowed(const mailopen &dialog, const QString &chosen) const;
    // Whether a folder export may go ahead: when files it writes stand
    // already, the user is asked once about all of them.
    bool ReplacesStandingFiles(const ExportJob &job) const;
    void WriteDelimited(ExportJob &job);
    bool WritePlain(ExportJob &job);
    void WriteWorksheet(ExportJob &job);
    void CopyIntoDataSet(ExportJob &job);
    void StartTargetDataSet(platform::SharedFile &target, int length);
    void ShowMessage(const QString &text) const;

    ExportEnvironment E;
    bool m_running = false;
    double m_scale = 0;
};

// The name typed with its extension cut off at its last dot.
QString WithoutExtension(const QString &name);

// The extension of a document template's files, from its pattern ("*.htm"
// gives ".htm"): nothing of it leads out of the folder.
QString TemplateDocumentExtension(const QString &pattern);

// What the export of a type writes under names made from the name given
// in the dialog (its extension cut off).
struct ExportNaming {
    int format = FormatDelimitedText;
    int singleFile = 0; // ExportSingleFile
    QString folder;     // ending with "/"
    QString name;       // without its extension
    QString TextExtension;
    QString DataExtension;
    QString templatePattern; // the chosen template's pattern
    int shownRecord = 0;     // the record a single template document is of
};

// The files so named: one for a file type, none for a type that writes a
// folder of files (the web pages, a document per record).
QStringList NamedExportFiles(const ExportNaming &naming);

// The question before such a file is replaced.
QString ReplaceOtherFileText(const QString &fileName);

// The files an export of a folder of files will write, gathered before it
// writes any. Each folder written into is read once, when it is first
// named; a file that stands there already is noted once, however often
// the export writes it.
class ExportTargets {
public:
    // Whether the folder (ending with "/") holds anything. A folder not
    // made yet holds nothing, and so does a symbolic link standing in its
    // place (the export refuses it before it writes).
    bool holdsAny(const QString &folder);
    // Whether folder + name stands already.
    bool stands(const QString &folder, const QString &name) { return entries(folder).contains(name); }
    // The export writes folder + name.
    void add(const QString &folder, const QString &name);
    // The files noted that stand already, in the order first noted.
    const QStringList &standing() const { return m_standing; }

private:
    const QSet<QString> &entries(const QString &folder);

    QHash<QString, QSet<QString>> m_entries;
    QSet<QString> m_noted;
    QStringList m_standing;
};

// The question before a folder export replaces files that stand already:
// how many, and the first five by their paths below the folder chosen.
QString ReplaceStandingFilesText(const QStringList &shownNames, qsizetype count);

// The percentage text of a position: the whole part of position / end x
// 100, at most five characters, then "%".
QString ProgressPercent(int position, int end);

} // namespace engine
