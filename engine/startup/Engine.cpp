#include "engine/startup/Engine.h"

#include "engine/webexport/PdfCommands.h"
#include "engine/webexport/WebExport.h"

#include "definition/DefinitionCodec.h"
#include "definition/DefinitionError.h"
#include "definition/UnfinishedBuild.h"
#include "engine/exchange/ExportCommand.h"
#include "engine/recordpage/Form2.h"
#include "engine/recordpage/Form2Page.h"
#include "engine/search/Form3.h"
#include "engine/search/SearchSession.h"
#include "engine/reports/OutputCommands.h"
#include "engine/reports/ReportCommands.h"
#include "engine/charts/ChartCommands.h"
#include "engine/startup/CommandLine.h"
#include "engine/startup/DefinitionBlock.h"
#include "engine/startup/Sections.h"
#include "engine/startup/StartupErrors.h"
#include "engine/startup/WindowFrame.h"
#include "engine/webexport/PdfCommands.h"
#include "engine/webexport/WebExport.h"
#include "formula/FieldFormulas.h"
#include "platform/DateSerial.h"
#include "platform/Format.h"
#include "platform/ImageResources.h"
#include "platform/WinInput.h"
#include "platform/MsgBox.h"
#include "platform/Printer.h"
#include "platform/Units.h"
#include "platform/WindowFit.h"
#include "recordstore/RecordStore.h"
#include "recordstore/Scramble.h"

#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>

namespace engine {

namespace {

const char *const UnfinishedBuildText =
    "A build of this application was cut short before it ended: this program, its records and its settings may not "
    "fit one another yet, and captions changed in the design may not show. Build the application again in the "
    "designer: the build finishes what was left undone.";

// The exports' progress through the engine's one progress window.
class ExportProgressWindow : public ExportProgress {
public:
    ExportProgressWindow(ProgressWindow &window, search::SearchState &state) : W(window), S(state) {}
    void start(const QString &caption) override
    {
        W.Begin(caption, 1);
        QCoreApplication::processEvents();
        m_shown.start();
    }
    // The bar moves, and events run, a few times a second: an export
    // writes tens of thousands of records a second, and drawing the window
    // for every tenth of them would cost more than writing them.
    void step(int barTwips, const QString &percent) override
    {
        if (m_shown.isValid() && m_shown.elapsed() < ShownEveryMs)
            return;
        W.Step(barTwips, 1, percent.chopped(1));
        m_shown.start();
    }
    bool stopped() const override { return S.StopFlag == 1; }
    void finish() override
    {
        W.End();
        QCoreApplication::processEvents();
    }

private:
    static constexpr qint64 ShownEveryMs = 50;
    ProgressWindow &W;
    search::SearchState &S;
    QElapsedTimer m_shown;
};

// Definition texts that the designer scrambles come back through the
// store's own table.
definition::TextScramble StoreScramble()
{
    return definition::ByteSubstitution(recordstore::ScrambleByte, recordstore::UnscrambleByte);
}

[[noreturn]] void EndStartup(const QString &failureText, int number, const QString &detail)
{
    ReportStartupFailure(failureText, number, detail);
    throw StartupEnded();
}

} // namespace

Engine::Engine() = default;

Engine::~Engine() = default;

std::unique_ptr<Engine> Engine::Start(const QString &programPath, const QString &commandLine)
{
    std::unique_ptr<Engine> engine(new Engine());
    try {
        engine->Load(programPath, commandLine);
    } catch (const StartupEnded &) {
        return nullptr;
    }
    return engine;
}

// The steps before the main window is first shown.
void Engine::Load(const QString &programPath, const QString &commandLine)
{
    m_F.DpiScale = platform::DpiScale();
    m_form = std::make_unique<Form2>(m_F, m_T, m_P);
    m_page = std::make_unique<Form2Page>(*m_form);
    PrepareTables();
    m_form->FitFixedControls(m_F.DpiScale);

    StartupErrors errors(m_T.AppMessages);
    TakeNames(programPath, commandLine);
    LoadBlankPicture();
    ReadOwnDefinition(m_definitionPath);

    sections::BuildContext c{*m_form, m_F, m_T, m_P, errors, m_definition};
    sections::ReadHeader(c);
    sections::ApplyPageColours(c);
    sections::ReadSquares(c);
    sections::ReadLines(c);
    sections::ReadPictures(c);
    sections::ReadLabels(c);
    sections::ReadFieldBoxes(c);
    sections::ReadComboBoxes(c);
    sections::ReadMemoBoxes(c);
    sections::ReadCheckBoxes(c);
    sections::ReadButtons(c);
    sections::ReadMenus(c);
    m_form->StartClock();
    QCoreApplication::setApplicationName(m_T.AppTitle);

    ReadSettingsFile();
    HandOffLogin();

    QString dataFilePath;
    sections::ReadTail(c, commandLine, dataFilePath);
    if (m_F.BorderStyle == 1) {
        EnableMaxButton(m_form.get(), false);
        m_form->setFixedSize(m_form->size());
    }
    ShowPictureFields();
    m_form->picTile->hide();
    m_F.FocusKind = 1;
    if (m_T.FieldCount >= 1)
        m_F.FocusIndex = 1;
    OpenStartDataSet(dataFilePath);
    ConnectWindowCommands(dataFilePath);
    m_form->EditLabels->raise();
    if (m_pasteStart)
        PasteStart();
}

void Engine::PrepareTables()
{
    m_T.DecimalSeparator = platform::DecimalSeparator();
    m_T.CreationDate = platform::ToDateSerial(QDate::currentDate());
}

void Engine::TakeNames(const QString &programPath, const QString &commandLine)
{
    const StartNames names = NamesFromCommandLine(programPath, commandLine);
    m_F.AppName = names.AppName;
    m_T.AppFolder = names.AppFolder;
    m_F.AppBasePath = names.AppBasePath;
    m_pasteStart = names.PasteStart;
    m_definitionPath = names.DefinitionPath;
}

// A "0.jpg" beside the program replaces the designed blank picture of
// empty picture fields.
void Engine::LoadBlankPicture()
{
    const QImage blank(m_T.AppFolder + QStringLiteral("0.jpg"));
    if (!blank.isNull())
        m_form->PixBlank->setPicture(blank);
}

// A program whose definition is missing, cut short or damaged ends here,
// instead of starting as an empty application: the user reads the
// application's own start-up failure message (a fixed one where even the
// messages cannot be read) with the error number, and standard error tells
// what is damaged and where.
void Engine::ReadOwnDefinition(const QString &programPath)
{
    // Taken first: a rebuild that replaces the file while it is read shows
    // at the close as a program built anew.
    m_definitionIdentity = platform::IdentityOf(programPath);
    const DefinitionBlock block = LocateDefinition(programPath);
    switch (block.state) {
    case DefinitionBlock::State::Missing:
        EndStartup({}, ErrDefinitionDamaged,
                   QStringLiteral("%1 carries no application definition").arg(programPath));
    case DefinitionBlock::State::Unreadable:
        EndStartup({}, block.error,
                   QStringLiteral("the program file %1 cannot be read: %2").arg(programPath, block.problem));
    case DefinitionBlock::State::Damaged:
        EndStartup({}, ErrDefinitionDamaged,
                   QStringLiteral("the application definition in %1 is damaged: %2").arg(programPath, block.problem));
    case DefinitionBlock::State::Present:
        break;
    }
    try {
        m_definition = definition::ReadDefinition(block.program, StoreScramble());
    } catch (const definition::DefinitionError &e) {
        const auto messages = definition::ReadDefinitionMessages(block.program, StoreScramble());
        EndStartup(messages ? (*messages)[StartupFailureMessage] : QString(), ErrDefinitionDamaged,
                   programPath + QStringLiteral(": ") + e.message());
    }
    const qint64 resources = platform::FindResourceBlock(QByteArrayView(block.program).first(block.start));
    if (resources >= 0) {
        m_F.AppIcon = platform::DecodeIcon(QByteArrayView(block.program).sliced(resources));
        if (!m_F.AppIcon.isNull())
            m_form->setWindowIcon(QIcon(QPixmap::fromImage(m_F.AppIcon)));
        // The texts the author gave the program, for its About box; a value
        // still holding its placeholder was never given one.
        const struct {
            platform::VersionText which;
            const char *label;
        } shown[] = {{platform::ProductName, "Product Name : "},     {platform::FileDescription, "File Description : "},
                     {platform::CompanyName, "Company Name : "},     {platform::LegalCopyright, "Legal Copyright : "},
                     {platform::LegalTrademarks, "Legal Trademarks : "}};
        for (const auto &v : shown) {
            const QString text = platform::ReadVersionText(QByteArrayView(block.program).sliced(resources), v.which);
            if (!text.isEmpty() && text != platform::VersionPlaceholder(v.which))
                m_F.VersionTexts << QString::fromLatin1(v.label) + text;
        }
    }
}

// The settings file gives labels 6 and up their edited captions, the "N/A"
// Field Boxes their kept texts and the user table its rows.
void Engine::ReadSettingsFile()
{
    m_login = std::make_unique<LoginContext>(m_T, *m_page);
    LoginContext &c = *m_login;
    c.SettingsPath = m_F.AppBasePath + QStringLiteral(".cfg");
    c.ProgramPath = m_definitionPath;
    c.ProgramIdentity = m_definitionIdentity;
    c.MainPassword = m_definition.Menus.MainPassword;
    c.AppCaptions = m_F.AppCaptions;
    c.UiFontName = m_F.UiFontName;
    c.UiCharset = m_F.UiCharset;
    c.Parent = m_form.get();
    if (!ReadApplicationSettings(c))
        throw StartupEnded();
}

void Engine::HandOffLogin()
{
    LoginContext &c = *m_login;
    if (!LoginHandOff(c))
        throw StartupEnded();
    if (!c.CaptionSuffix.isEmpty())
        m_form->setWindowTitle(m_form->windowTitle() + c.CaptionSuffix);
    if (c.PasswordMenuShown) {
        m_form->Passmenu->setTitle(c.PasswordMenuCaption);
        m_form->Passmenu->menuAction()->setVisible(true);
    }
}

// Picture fields show the blank picture until a record gives them theirs.
void Engine::ShowPictureFields()
{
    for (int i = 0; i <= m_T.PictureCount; ++i)
        if (m_T.PictureStretched[size_t(i)] == 1)
            if (ImageControl *picture = m_form->Pixbox.at(i))
                picture->setPicture(m_form->PixBlank->Picture());
}

void Engine::OpenStartDataSet(const QString &dataFilePath)
{
    m_T.DataFilePath = dataFilePath;
    m_store = std::make_unique<recordstore::RecordStore>(m_T, *m_page, m_P, m_V);
    formula::ConnectFieldFormulas(*m_store, m_T, *m_page, m_P, m_formulas);
    m_form->setRecordStore(m_store.get(), &m_V);
    m_form->setFormulaState(&m_formulas, m_page.get());
    m_progress.setOwner(m_form.get());
    m_progress.setLook(m_F.AppCaptions[16], m_F.UiFontName);
    m_search.SearchDirection = m_F.SearchDirection;
    m_form->setSearchState(&m_search, &m_progress);
    m_store->state().DataFilePath = dataFilePath;
    m_store->state().CreationDate = m_T.CreationDate;
    m_store->state().BuildUnfinished = definition::BuildUnfinished(m_definitionPath);
    int create = 0;
    m_store->OpenDatabase(create);
    // Told once: by the data file's refusal where it did not fit, else here.
    if (m_store->state().BuildUnfinished && !m_store->state().ToldUnfinishedBuild) {
        m_store->state().ToldUnfinishedBuild = true;
        platform::MsgBox(QString::fromLatin1(UnfinishedBuildText), platform::vbExclamation, m_T.AppTitle);
    }
}

// The window's commands that work on the data set and the users: Open and
// Create through the engine's file dialog (preset with the data file),
// Set Passwords, and the settings file written when the window closes.
void Engine::ConnectWindowCommands(const QString &dataFilePath)
{
    m_fileContext.AppCaptions = m_F.AppCaptions;
    m_fileContext.UiFontName = m_F.UiFontName;
    m_fileContext.UiCharset = m_F.UiCharset;
    m_fileContext.TemplatePatterns = m_F.TemplatePatterns;
    for (size_t i = 0; i < m_definition.Tail.Templates.size() && i < m_fileContext.TemplateCaptions.size(); ++i)
        m_fileContext.TemplateCaptions[i] = m_definition.Tail.Templates[i].MenuCaption;
    m_fileContext.TextExtension = m_F.TextExtension;
    m_fileContext.DataExtension = m_T.DataExtension;
    for (int i = 0; i < 5; ++i) {
        m_fileContext.PageTabCaption[size_t(i)] = m_form->Pge[size_t(i)]->Caption();
        m_fileContext.PageTabVisible[size_t(i)] = !m_form->Pge[size_t(i)]->isHidden();
    }
    for (int i = 0; i < 5; ++i)
        m_fileResults.PageSelection[size_t(i)] = m_F.PageSelection[size_t(i)];
    // The file dialog is made when a command first needs it, preset with
    // the data file the program started on.
    m_form->setFileDialog(
        [this, dataFilePath] {
            auto *dialog = new mailopen(m_fileContext, m_fileResults, m_form.get());
            dialog->setFileName(dataFilePath);
            return dialog;
        },
        &m_fileResults);

    m_dataSetCommands = std::make_unique<DataSetCommands>(
        *m_store, m_T, [this]() -> mailopen & { return *m_form->fileDialog(); }, m_fileResults);
    m_dataSetCommands->AppCaptions = m_F.AppCaptions;
    Form2 *form = m_form.get();
    m_dataSetCommands->ClearToolbarPress = [form] {
        form->ButtonShadow->hide();
        form->ButtonShadow->move(10, form->ButtonShadow->y());
        form->DownMask->hide();
    };
    // The results and report windows of the data set shown before close
    // when another is opened or made.
    const auto showingOther = [this](void (*command)(DataSetCommands &)) {
        const QString before = m_store->state().DataFilePath;
        command(*m_dataSetCommands);
        if (m_store->state().DataFilePath == before)
            return;
        if (m_searchSession)
            m_searchSession->CloseResultsWindows();
        if (m_reports)
            m_reports->CloseAll();
    };
    m_form->OpenCommand = [showingOther] { showingOther(engine::OpenDataSet); };
    m_form->CreateCommand = [showingOther] { showingOther(engine::CreateDataSet); };
    m_form->EditUsers = [this] { SetPasswords(*m_login); };
    m_form->Unloading = [this] { WriteApplicationSettings(*m_login); };
    m_searchSession = std::make_unique<search::SearchSession>(*m_form, m_V, m_search);
    m_printer = std::make_unique<platform::Printer>();
    m_output = std::make_unique<reports::OutputCommands>(*m_form, *m_printer);
    m_output->ExpandDocument = [form = m_form.get()](const QString &text, const QString &pattern) {
        return webexport::ExpandRecordTemplate(*form, text, pattern);
    };
    m_output->Connect();
    m_searchSession->PrintHits = [this](search::Form3 &window) {
        m_output->PrintRecords(window.RecordsToPrint(m_F.ResultsMultiSelect == 1));
    };
    m_reports = std::make_unique<reports::ReportWindows>(*m_form, *m_store, m_V, *m_output);
    m_reports->Connect();
    m_charts = std::make_unique<charts::ChartCommands>(*m_form, *m_store, m_V, *m_output);
    m_charts->Connect();
    m_searchSession->RunReport = [this](int index) {
        if (m_search.ReportScope == 4 && m_search.SelectedHits.size() > 1)
            m_reports->Start(index, 4, std::vector<qint32>(m_search.SelectedHits.begin() + 1, m_search.SelectedHits.end()));
        else
            m_reports->Start(index, 3, m_search.HitRecordList);
    };
    ConnectExport();
}

// The Export command, over the file dialog the data-set commands share.
void Engine::ConnectExport()
{
    ExportEnvironment e;
    e.store = m_store.get();
    e.tables = &m_T;
    e.page = m_page.get();
    e.pageState = &m_P;
    e.view = &m_V;
    e.formulas = &m_formulas;
    Form2 *form = m_form.get();
    e.Design = [form] { return form->ExportObjects(); };
    e.FinishEntry = [form] { form->FinishEntry(); };
    e.caption = platform::WithoutAmpersands(form->Exporting->text());
    e.dialog = [form] { return form->fileDialog(); };
    e.dialogContext = &m_fileContext;
    e.results = &m_fileResults;
    e.AppCaptions = m_F.AppCaptions;
    e.TextExtension = m_F.TextExtension;
    m_exportProgress = std::make_unique<ExportProgressWindow>(m_progress, m_search);
    e.progress = m_exportProgress.get();
    m_export = std::make_unique<ExportCommand>(std::move(e));
    m_webExport = std::make_unique<webexport::WebExport>(*m_form, *m_export);
    m_pdfCommands = std::make_unique<webexport::PdfCommands>(*m_form);
    m_pdfCommands->Connect();
    m_export->environment().OtherFormats = [this](ExportJob &job) {
        return m_webExport->Run(job) || m_pdfCommands->Export(job, *m_export);
    };
    m_export->environment().FolderFiles = [this](const ExportJob &job, ExportTargets &targets) {
        m_webExport->FolderFiles(job, targets);
        webexport::PdfCommands::FolderFiles(job, targets);
    };
    m_form->RunExport = [this](const std::vector<int> *hits) { m_export->Run(hits); };
}

// "-paste": a new record from the XML record text on the clipboard, kept
// only when the text gave it values.
void Engine::PasteStart()
{
    if (!m_store->NewRecord())
        return;
    const QString text = QGuiApplication::clipboard()->text();
    if (m_form->PasteXmlRecord(text))
        m_store->SaveRecord();
}

void Engine::show()
{
    if (m_F.WindowState == 2) {
        m_form->showMaximized();
        return;
    }
    // Centred with its frame, so that a window as tall as the screen's
    // free part keeps its title bar on the screen.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        platform::CentreWindow(*m_form, screen->availableGeometry());
    m_form->show();
}

} // namespace engine
