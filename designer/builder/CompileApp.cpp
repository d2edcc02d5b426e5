#include "designer/builder/CompileApp.h"

#include "definition/DefinitionError.h"
#include "definition/UnfinishedBuild.h"
#include "designer/builder/BuildJournal.h"
#include "designer/builder/BuiltFiles.h"
#include "designer/builder/DataCarry.h"
#include "designer/builder/DefinitionFromDesign.h"
#include "designer/builder/EarlierBuild.h"
#include "designer/builder/EngineImage.h"
#include "designer/builder/ProgramFile.h"
#include "designer/builder/ProgramIdentity.h"
#include "designer/builder/SetupScript.h"
#include "designer/model/ChangedTexts.h"
#include "platform/Files.h"
#include "platform/MsgBox.h"
#include "platform/RuntimeError.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <unistd.h>

namespace designer {

namespace {

constexpr int LongestTitleInNameBox = 60;
constexpr int FirstFlowPicture = 100000;
constexpr int LastFlowPicture = 100064;

const QString ImagesFolder = QStringLiteral("Images");
const QString BlankPicture = QStringLiteral("0.jpg");

bool RefusedInName(QChar c)
{
    return c == u'/' || c == u'\\' || c == u':' || c.category() == QChar::Other_Control;
}

// A shipped file, looked for in each resource folder in turn.
QString ShippedFile(const QStringList &folders, const QString &subfolder, const QString &name)
{
    for (const QString &folder : folders) {
        const QString base = subfolder.isEmpty() ? folder : FileIgnoringCase(folder, subfolder);
        if (base.isEmpty() || !QFileInfo(base).isDir())
            continue;
        const QString found = FileIgnoringCase(base, name);
        if (!found.isEmpty())
            return found;
    }
    return {};
}

// Stages a copy of a file beside the program; a failed copy is skipped, as
// the build goes on. Returns whether it was staged.
bool StageCopy(platform::StagedFiles &staged, const QString &from, const QString &to)
{
    if (from.isEmpty())
        return false;
    try {
        staged.Add(to, platform::ReadFileWhole(from));
        return true;
    } catch (const platform::RuntimeError &) {
        return false;
    }
}

// The files a build of name, with its setup step, may leave in its folder
// beside the program; a later build deletes one of them only where the
// build recorded it and it is still that file (see BuiltFiles).
QStringList OwnFiles(const QString &name)
{
    return {name + QStringLiteral(".exe"),       name + QStringLiteral(".chm"),
            name + QStringLiteral(".iss"),       name + QStringLiteral("_Setup.exe"),
            BlankPicture,                        QStringLiteral("License.txt"),
            QStringLiteral("Readme.txt")};
}

// Whether the build may replace the files of an earlier build in folder:
// false when one of them is there and the folder does not let it go.
bool OwnFilesReplaceable(const QDir &folder, const QString &name)
{
    const QStringList own = OwnFiles(name);
    const bool any = std::any_of(own.cbegin(), own.cend(), [&](const QString &f) { return folder.exists(f); });
    return !any || ::access(QFile::encodeName(folder.absolutePath()).constData(), W_OK | X_OK) == 0;
}

// Deletes what an earlier build left that this one did not write again:
// only the files it recorded that are still as it left them. A file of the
// same name that the build did not write, such as the author's own
// Readme.txt, stays.
void DeleteStaleOwnFiles(const QDir &folder, const QString &name, const QStringList &written)
{
    QStringList earlier = OwnFiles(name);
    earlier.removeIf([&](const QString &file) { return written.contains(file); });
    for (const QString &file : FilesAsBuilt(folder.path(), name, earlier))
        QFile::remove(folder.filePath(file));
}

QString FlowPictureName(int n)
{
    // The engine opens "<n>.gif", and names are case-sensitive here.
    return QString::number(n) + QStringLiteral(".gif");
}

// What the author knows an object of the definition by, for a changed
// text: a box's name, a label's or button's caption; empty where its kind
// and number serve.
QString DefinitionObjectName(const definition::AppDefinition &d, const definition::ChangedText &changed)
{
    if (!changed.Kind)
        return {};
    const auto is = [&](const char *section, const char *kind) {
        return changed.Section == QLatin1String(section) && qstrcmp(changed.Kind, kind) == 0;
    };
    // Entry first of a list numbered from first.
    const auto entry = [&](const auto &list, int first) -> decltype(&list.front()) {
        const qsizetype at = qsizetype(changed.Index) - first;
        return at >= 0 && at < qsizetype(list.size()) ? &list[size_t(at)] : nullptr;
    };
    if (is("field boxes", "field box"))
        if (const auto *o = entry(d.FieldBoxes, 1))
            return o->Tag;
    if (is("combo boxes", "combo box"))
        if (const auto *o = entry(d.ComboBoxes, 1))
            return o->Tag;
    if (is("memo boxes", "memo box"))
        if (const auto *o = entry(d.MemoBoxes, 1))
            return o->Tag;
    if (is("check boxes", "check box"))
        if (const auto *o = entry(d.CheckBoxes, 0))
            return o->Tag;
    if (is("labels", "label"))
        if (const auto *o = entry(d.Labels, 1))
            return QuotedObject(QStringLiteral("label"), o->Caption);
    if (is("buttons", "button"))
        if (const auto *o = entry(d.Buttons, 0))
            return QuotedObject(QStringLiteral("button"), o->Caption);
    return {};
}

bool AgreeToChangedTexts(const definition::AppDefinition &definition,
                         const std::vector<definition::ChangedText> &changed)
{
    QStringList names;
    names.reserve(qsizetype(changed.size()));
    for (const definition::ChangedText &text : changed)
        names << text.describe(DefinitionObjectName(definition, text));
    const QString question = ChangedTextsQuestion(
        QStringLiteral("These texts hold characters that the application cannot store; in the program, each of "
                       "those characters becomes \"?\":"),
        names, QStringLiteral("Build the application with \"?\" in their place? (No builds nothing.)"));
    return platform::MsgBox(question, platform::vbYesNo | platform::vbExclamation | platform::vbDefaultButton2) ==
           platform::vbYes;
}

class BuildSteps {
public:
    BuildSteps(Design &design, const BuildRequest &request) : m_design(design), m_request(request) {}

    void Step() const
    {
        if (m_request.ProgressStep)
            m_request.ProgressStep();
        else if (QCoreApplication::instance())
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }

    BuildResult Refuse(BuildResult result, BuildOutcome outcome, const QString &message) const
    {
        result.Outcome = outcome;
        result.Message = message;
        platform::MsgBox(message, platform::vbOKOnly);
        return result;
    }

    // The help file, the flow-page pictures and the blank picture, staged
    // beside the program; written names the files of out they will replace.
    void StageCompanions(platform::StagedFiles &staged, const QDir &out, const QString &name,
                         QStringList &written) const
    {
        const QStringList &folders = m_request.ResourceFolders;
        if (m_design.Form8.Check1 != 0) {
            QString help = ShippedFile(folders, QStringLiteral("Languages"), m_request.LanguageName + QStringLiteral("b.chm"));
            if (help.isEmpty())
                help = ShippedFile(folders, QStringLiteral("Languages"), QStringLiteral("Englishb.chm"));
            if (StageCopy(staged, help, out.filePath(name + QStringLiteral(".chm"))))
                written << name + QStringLiteral(".chm");
        }
        if (m_design.Form8.FieldToolBox != 0 && out.mkpath(ImagesFolder)) {
            QStringList pictures;
            for (int n = FirstFlowPicture; n <= LastFlowPicture; ++n)
                pictures << FlowPictureName(n);
            platform::RemoveStagedLeftovers(out.filePath(ImagesFolder), pictures);
            for (const QString &file : std::as_const(pictures))
                StageCopy(staged, ShippedFile(folders, ImagesFolder, file), out.filePath(ImagesFolder + u'/' + file));
        }
        // The blank picture of picture fields, once for all of them.
        bool pictureField = false;
        for (int i = 0; i <= m_design.Pixbox.ObjectCount && !pictureField; ++i)
            pictureField = m_design.Pixbox[i].Stretch;
        if (pictureField) {
            QString source = m_design.DefaultFieldImagePath;
            if (source.isEmpty() || !QFileInfo(source).isFile())
                source = ShippedFile(folders, {}, QStringLiteral("main.jpg"));
            if (StageCopy(staged, source, out.filePath(BlankPicture)))
                written << BlankPicture;
        }
    }

    BuildResult Run() const
    {
        BuildResult result;
        if (DesignRecordLength(m_design) < SmallestRecord)
            return Refuse(result, BuildOutcome::DesignTooSmall,
                          m_request.LangText ? m_request.LangText(TextDesignTooSmall) : QString());

        result.Name = CutApplicationName(m_request.Name);
        if (const std::optional<QString> why = NameRefusal(result.Name))
            return Refuse(result, BuildOutcome::NameRefused, *why);
        const QDir out(QDir(m_request.Folder).filePath(result.Name));
        result.OutputFolder = out.path();
        result.Program = out.filePath(result.Name + QStringLiteral(".exe"));

        if (m_request.Test && m_request.Runner && m_request.Runner->Running(result.Program))
            return Refuse(result, BuildOutcome::PreviousRunning, PreviousRunningText);

        // The whole program is made before anything on disk changes, so a
        // design that cannot travel leaves the folder as it was.
        // The program is the patched image and the definition after it,
        // written in turn rather than joined into one copy first.
        QByteArray image;
        QByteArray tail;
        definition::AppDefinition definition;
        std::vector<definition::ChangedText> changed;
        try {
            image = (m_request.Image.isEmpty() ? EngineImage() : m_request.Image).toByteArray();
            PatchIcon(image, m_design.Settings.IconBytes);
            PatchVersionTexts(image, m_design.FileProp, result.Name);
            definition = DefinitionFromDesign(m_design, result.Name, &result.DesignChanged);
            tail = ProgramTail(definition, image, &changed);
        } catch (const definition::DefinitionError &e) {
            return Refuse(result, BuildOutcome::DefinitionRefused,
                          QStringLiteral("The application was not built.\n%1").arg(e.message()));
        }
        // The definition keeps one byte a character, as the design file
        // does: texts that would lose characters travel only when the
        // author agrees.
        if (!changed.empty() && !AgreeToChangedTexts(definition, changed)) {
            result.Outcome = BuildOutcome::ChangedTextsDeclined;
            return result;
        }
        Step();

        // A test build starts from an empty folder: nothing of the last
        // test, of this design or another, shows in the new one.
        if (m_request.Test && out.exists() && !QDir(out.path()).removeRecursively())
            return Refuse(result, BuildOutcome::PreviousRunning, PreviousRunningText);
        if (out.exists() ? !OwnFilesReplaceable(out, result.Name) : !QDir().mkpath(out.path()))
            return Refuse(result, BuildOutcome::PreviousRunning, PreviousRunningText);
        // A rebuild keeps the records and the user accounts; its settings
        // file is made to fit the new program, so the design's changes show.
        const EarlierBuild earlier =
            m_request.Test ? EarlierBuild{}
                           : FindEarlierBuild(out.path(), result.Name, m_design.Form8.Text4, definition);
        // The earlier build's records, converted when the new design lays
        // them out differently; never while a running copy has them open.
        std::unique_ptr<DataCarry> data;
        if (!earlier.DataFile.isEmpty()) {
            data = std::make_unique<DataCarry>(earlier.DataFile, earlier, definition, m_request.PartFileLimit);
            if (!data->Refusal().isEmpty())
                return Refuse(result, data->WriteRefused() ? BuildOutcome::WriteFailed : BuildOutcome::PreviousRunning,
                              data->Refusal());
        }
        // Everything is written beside under temporary names and put in
        // place only when whole, the records before the program and the
        // program last: a build that fails leaves the earlier program and
        // its records as they were. One cut short between its steps leaves
        // its record, from which the next build finishes them.
        const QString builtFiles = QFileInfo(BuiltFilesPath(out.path(), result.Name)).fileName();
        platform::RemoveStagedLeftovers(out.path(), OwnFiles(result.Name) << builtFiles);
        const QString record = definition::UnfinishedBuildPath(result.Program);
        std::unique_ptr<SettingsCarryStep> carry;
        QStringList written;
        try {
            platform::StagedFiles staged;
            StageCompanions(staged, out, result.Name, written);
            Step();
            staged.Add(result.Program, {image, tail}, true);
            if (data) {
                try {
                    data->Write([this] { Step(); }, QDateTime::currentDateTime());
                } catch (const platform::RuntimeError &e) {
                    return Refuse(result, BuildOutcome::WriteFailed, RecordsNotConverted(result, earlier, e));
                }
            }
            // Made ready now and written once the program is in place: no
            // copy writes the settings file between.
            if (!earlier.SettingsFile.isEmpty())
                carry = std::make_unique<SettingsCarryStep>(earlier.SettingsFile, earlier.Definition, definition,
                                                            m_request.SettingsWaitMs);
            const std::optional<platform::FileIdentity> dataBefore =
                data && data->Converts() ? platform::IdentityOf(earlier.DataFile) : std::nullopt;
            if (earlier.KeptAnything())
                WriteRecord(record, earlier, definition, dataBefore, carry.get(), data.get());
            Done(BuildStep::Recorded);
            if (data) {
                data->SetFileStepDone([this] { Done(BuildStep::RecordFile); });
                try {
                    data->Commit();
                } catch (const platform::RuntimeError &e) {
                    ForgetRecord(record, earlier, dataBefore);
                    return Refuse(result, BuildOutcome::WriteFailed, RecordsNotConverted(result, earlier, e));
                }
                Done(BuildStep::RecordsInPlace);
            }
            try {
                staged.Commit();
            } catch (const platform::RuntimeError &) {
                if (data)
                    data->Undo();
                ForgetRecord(record, earlier, dataBefore);
                throw;
            }
        } catch (const platform::RuntimeError &e) {
            return Refuse(result, BuildOutcome::WriteFailed,
                          QStringLiteral("The application %1 could not be written: %2. The earlier program was left "
                                         "as it was.")
                              .arg(result.Program, e.detail()));
        }
        Done(BuildStep::ProgramInPlace);
        written << result.Name + QStringLiteral(".exe");
        DeleteStaleOwnFiles(out, result.Name, written);
        // A copy of the earlier program that closes from now on sees the
        // program built anew.
        SettingsCarry settings;
        if (carry) {
            settings = carry->Write();
            carry.reset();
            if (settings.Result != SettingsCarry::Outcome::LeftAsItWas)
                Done(BuildStep::SettingsInPlace);
        }
        // Settings left as they were are carried by the next build, and so
        // are records of a build cut short that none of its designs lays out.
        const bool recordsLeft = earlier.Unfinished && data && data->LeftInAnotherLayout();
        if (settings.Result != SettingsCarry::Outcome::LeftAsItWas && !recordsLeft)
            QFile::remove(record);
        else if (data && data->Converts())
            ForgetToldConversion(record);
        if (earlier.KeptAnything()) {
            result.Kept = earlier.Note(settings.Result, recordsLeft);
            if (data && !data->Note().isEmpty())
                result.Kept += QStringLiteral("\n\n") + data->Note();
            if (!settings.Message.isEmpty())
                result.Kept += QStringLiteral("\n\n") + settings.Message;
            platform::MsgBox(result.Kept, settings.Message.isEmpty() ? platform::vbInformation : platform::vbExclamation);
        }
        Step();

        if (!m_request.Test && m_request.CreateSetup) {
            SetupRequest setup;
            setup.Name = result.Name;
            setup.OutputFolder = out.absolutePath();
            setup.DesignerFolder = m_request.DesignerFolder;
            const SetupResult made = CreateSetupFile(m_design, setup);
            result.SetupFile = made.SetupFile;
            result.Message = made.Message;
            written << made.Left;
        }
        // What stands of this build's files beside the program, for the
        // next build to know its own; the program it always writes anew.
        if (!m_request.Test) {
            written.removeAll(result.Name + QStringLiteral(".exe"));
            RecordBuiltFiles(out.path(), result.Name, written);
        }
        if (m_request.Test && m_request.Runner)
            m_request.Runner->Start(result.Program, out.path());
        return result;
    }

private:
    void Done(BuildStep step) const
    {
        if (m_request.StepDone)
            m_request.StepDone(step);
    }

    static QString RecordsNotConverted(const BuildResult &result, const EarlierBuild &earlier,
                                       const platform::RuntimeError &e)
    {
        return QStringLiteral("The application %1 was not built: the records in %2 could not be converted to the new "
                              "design: %3. The earlier program and its records were left as they were.")
            .arg(result.Program, QFileInfo(earlier.DataFile).fileName(), e.detail());
    }

    // The record of the build, written before its first step: what the
    // settings file and the data file are laid out for now, what the build
    // makes of them, and by what the next build knows each step was done.
    static void WriteRecord(const QString &record, const EarlierBuild &earlier,
                            const definition::AppDefinition &next, const std::optional<platform::FileIdentity> &dataBefore,
                            const SettingsCarryStep *carry, const DataCarry *data)
    {
        BuildJournal journal;
        journal.SettingsLayout = earlier.Definition;
        if (data) {
            journal.RecordsLayout = data->RecordsDesign();
            journal.OtherLayouts = data->DesignsTried();
        } else if (!earlier.RecordsDesigns.empty()) {
            journal.RecordsLayout = earlier.RecordsDesigns.front();
        }
        journal.Next = next;
        if (data && data->Converts()) {
            journal.KeptSuffix = data->KeptSuffix();
            journal.EarlierParts = data->EarlierParts();
            journal.NewParts = data->NewParts();
            journal.RecordsNote = data->Note();
        }
        if (carry)
            journal.CarriedSettings = carry->Digest();
        if (dataBefore) {
            journal.DataFile = QFileInfo(earlier.DataFile).fileName();
            journal.DataDevice = dataBefore->device;
            journal.DataInode = dataBefore->inode;
        }
        platform::WriteFileWhole(record, WriteBuildJournal(journal), false, platform::Replaces::OwnFile);
    }

    // A record that stays past the build's end: the conversion, done whole
    // and told now, is no longer for the next build to finish or tell.
    static void ForgetToldConversion(const QString &record)
    {
        const std::optional<QByteArray> bytes = platform::ReadOwnFile(record, LongestBuildJournal);
        std::optional<BuildJournal> journal = bytes ? ReadBuildJournal(*bytes) : std::nullopt;
        if (!journal)
            return;
        journal->KeptSuffix.clear();
        journal->RecordsNote.clear();
        journal->EarlierParts = journal->NewParts = 0;
        try {
            platform::WriteFileWhole(record, WriteBuildJournal(*journal), false, platform::Replaces::OwnFile);
        } catch (const platform::RuntimeError &) {
            // The next build tells it once more.
        }
    }

    // After a failed step whose work was undone: the record goes where it
    // was this build's alone and the records are back as they were.
    static void ForgetRecord(const QString &record, const EarlierBuild &earlier,
                             const std::optional<platform::FileIdentity> &dataBefore)
    {
        if (earlier.Unfinished)
            return; // it stands for the build cut short before, too
        if (dataBefore) {
            const std::optional<platform::FileIdentity> now = platform::IdentityOf(earlier.DataFile);
            if (!now || now->device != dataBefore->device || now->inode != dataBefore->inode)
                return;
        }
        QFile::remove(record);
    }

    Design &m_design;
    const BuildRequest &m_request;
};

class DetachedRunner : public TestProgramRunner {
public:
    bool Start(const QString &program, const QString &folder) override
    {
        m_program = QFileInfo(program).absoluteFilePath();
        return QProcess::startDetached(program, {}, folder, &m_pid);
    }

    // The program started last still runs under the number it got.
    bool Running(const QString &program) const override
    {
        return QFileInfo(program).absoluteFilePath() == m_program && platform::ProcessRunsProgram(m_pid, m_program);
    }

private:
    QString m_program;
    qint64 m_pid = 0;
};

} // namespace

int DesignRecordLength(const Design &design)
{
    qint64 total = 0;
    for (int i = 1; i <= design.nameing.ObjectCount; ++i)
        total += design.nameing[i].MaxLength;
    for (int i = 1; i <= design.notes.ObjectCount; ++i)
        total += design.notes[i].MaxLength;
    for (int i = 1; i <= design.cbedit.ObjectCount; ++i)
        total += design.cbedit[i].MaxLength;
    if (design.Checkbox.ObjectCount > 0)
        total += design.Checkbox.ObjectCount;
    return int(std::clamp<qint64>(total, 0, std::numeric_limits<int>::max()));
}

QString CutApplicationName(const QString &chosen)
{
    const qsizetype dot = chosen.indexOf(u'.');
    return dot < 0 ? chosen : chosen.left(dot);
}

std::optional<QString> NameRefusal(const QString &name)
{
    if (name.isEmpty() || std::any_of(name.cbegin(), name.cend(), RefusedInName))
        return QStringLiteral("\"%1\" cannot name an application: a name must not be empty or begin with \".\", "
                              "and must not hold \"/\", \"\\\", \":\" or control characters.")
            .arg(name);
    return std::nullopt;
}

QString NameFromTitle(const QString &title)
{
    QString name = title.left(LongestTitleInNameBox);
    name.removeIf(RefusedInName);
    return name;
}

std::unique_ptr<TestProgramRunner> DetachedTestRunner()
{
    return std::make_unique<DetachedRunner>();
}

BuildResult CompileApp(Design &design, const BuildRequest &request)
{
    return BuildSteps(design, request).Run();
}

BuildCommands::BuildCommands(Services services, std::unique_ptr<TestProgramRunner> runner)
    : m_services(std::move(services)), m_runner(std::move(runner))
{
}

BuildCommands::~BuildCommands() = default;

std::optional<BuildResult> BuildCommands::CreateApplication(Design &design)
{
    if (m_building || !m_services.AskName)
        return std::nullopt;
    // A design too small to build is refused, with its message, before the
    // author is asked for a name.
    if (DesignRecordLength(design) < SmallestRecord)
        return Run(design, false, QString(), QString());
    const std::optional<Choice> choice = m_services.AskName(NameFromTitle(design.Form.Caption));
    if (!choice)
        return std::nullopt;
    return Run(design, false, choice->Folder, choice->Name, choice->CreateSetup);
}

std::optional<BuildResult> BuildCommands::CompileAndRunApp(Design &design)
{
    if (m_building)
        return std::nullopt;
    const QString folder = m_services.TestFolder.isEmpty() ? platform::PrivateTempFolder() : m_services.TestFolder;
    return Run(design, true, folder, TestAppName);
}

std::optional<BuildResult> BuildCommands::Run(Design &design, bool test, const QString &folder, const QString &name,
                                              bool createSetup)
{
    m_building = true;
    BuildRequest request;
    request.Test = test;
    request.Folder = folder;
    request.Name = name;
    request.Image = m_services.Image;
    request.ResourceFolders = m_services.ResourceFolders;
    request.LanguageName = m_services.LanguageName;
    request.LangText = m_services.LangText;
    request.ProgressStep = m_services.ProgressStep;
    request.Runner = m_runner.get();
    request.CreateSetup = createSetup;
    request.DesignerFolder = m_services.DesignerFolder;
    BuildResult result = CompileApp(design, request);
    m_building = false;
    return result;
}

} // namespace designer
