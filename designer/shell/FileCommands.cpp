/*
 * Runs New, Open, Save, Save As, the five recent-design entries and the Open and Save toolbar
 * buttons. Every read goes through ReadDesign and every write through savefileit_Click. Both set
 * m_busy through BusyScope, and the other commands return early while it is set; progress steps
 * repaint but leave user input queued. A single mailopen is created on first use and also serves
 * BuildMenu, so its folder and name box carry over between commands. An empty DesignFilePath makes
 * Save ask for a name, and a shipped example is never kept as that path.
 */
#include "designer/shell/FileCommands.h"

#include "definition/DefinitionError.h"
#include "designer/canvas/Form2.h"
#include "designer/designfile/DesignFile.h"
#include "designer/model/ChangedTexts.h"
#include "designer/propertybar/PaperSizes.h"
#include "designer/shell/FileDialog.h"
#include "designer/shell/Form1.h"
#include "designer/shell/LanguageTexts.h"
#include "designer/shell/RecentDesigns.h"
#include "designer/shell/TemplateWin.h"
#include "platform/Files.h"
#include "platform/MsgBox.h"
#include "platform/RuntimeError.h"
#include "platform/Rounding.h"
#include "platform/Units.h"
#include "platform/WindowFit.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMouseEvent>
#include <QScreen>

#include <new>

namespace designer::shell {

namespace {

const QString ProductCaption = QStringLiteral("Formacet V4.0 : ");
const QString DesignExtension = QStringLiteral(".vmf");

// Marks a design being read or written: the commands that start another
// such job wait.
class BusyScope {
public:
    // The destructor clears the flag on every way out of the scope, including early returns and
    // exceptions.
    explicit BusyScope(bool &busy) : m_busy(busy) { m_busy = true; }
    ~BusyScope() { m_busy = false; }

private:
    bool &m_busy;
};

// Lets the window repaint during long work. Clicks and key presses stay queued rather than running
// other commands halfway through.
void PaintOnly()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

// Replaces only the part after the last dot. For example, "notes.txt" gives "notes.vmf", and
// "plan" gives "plan.vmf".
QString DesignFileName(const QString &given)
{
    const qsizetype dot = given.lastIndexOf(QLatin1Char('.'));
    return (dot < 0 ? given : given.left(dot)) + DesignExtension;
}

// Any error number other than the two listed gets the general save-failure text.
int SaveErrorText(int errorNumber)
{
    switch (errorNumber) {
    case platform::ErrPathFileAccess: return TextSaveAccess;
    case platform::ErrDiskFull: return TextSaveDiskFull;
    default: return TextSaveFailed;
    }
}

// The default runs the dialog modally. RunDialog can be replaced to run it another way.
FileCommands::FileCommands(ShellContext &context, Form1 &form1) : m_context(context), m_form1(form1)
{
    RunDialog = [](mailopen &dialog) { dialog.exec(); };
}

FileCommands::~FileCommands() = default;

// Hover is turned on for the two toolbar buttons so that their hover events reach eventFilter. The
// five recent-design actions are connected without checking for null.
void FileCommands::Wire()
{
    auto on = [this](const char *name, auto handler) {
        if (QAction *action = m_form1.Action(QString::fromLatin1(name)))
            connect(action, &QAction::triggered, this, handler);
    };
    on("newproject", [this] { newproject_Click(); });
    on("Openit", [this] { Openit_Click(); });
    on("savefileit_0", [this] { savefileit_Click(0); });
    on("savefileit_1", [this] { savefileit_Click(1); });
    for (int k = 1; k <= 5; ++k)
        connect(m_form1.fileloader(k), &QAction::triggered, this, [this, k] { fileloader_Click(k); });
    for (const char *name : {"OpenButton", "SaveButton"})
        if (QWidget *button = m_form1.Control(QString::fromLatin1(name))) {
            button->setAttribute(Qt::WA_Hover);
            button->installEventFilter(this);
        }
}

// Created on first use and then kept for the life of this object.
mailopen &FileCommands::Dialog()
{
    if (!m_dialog)
        m_dialog = std::make_unique<mailopen>(m_context);
    return *m_dialog;
}

// A dialog left in builder mode is switched back to the plain dialog first. Callers treat an empty
// result as no choice made.
QString FileCommands::ShowDialog(const QString &patterns, int title, int okCaption)
{
    mailopen &dialog = Dialog();
    if (dialog.BuilderMode())
        dialog.SetBuilderMode(false);
    dialog.Prepare(patterns, m_context.language.Text(title), m_context.language.Text(okCaption));
    RunDialog(dialog);
    return dialog.ProjectPath();
}

// Compares canonical paths. A canonical path is empty for a folder that does not exist, so a
// missing examples folder never matches.
bool FileCommands::IsShippedExample(const QString &path) const
{
    const QString folder = QFileInfo(path).absolutePath();
    const QString examples = QFileInfo(ExamplesFolder(m_context.folders.Program)).absoluteFilePath();
    return QFileInfo(folder).canonicalFilePath() == QFileInfo(examples).canonicalFilePath() &&
           !QFileInfo(examples).canonicalFilePath().isEmpty();
}

void FileCommands::DesignOpened(const QString &path)
{
    // An example stays as it shipped: Save asks for a place of the author's
    // own, and the file dialog leaves the examples' folder.
    mailopen &dialog = Dialog();
    if (IsShippedExample(path)) {
        m_context.DesignFilePath.clear();
        // IsShippedExample takes a file path, so a dummy name in the dialog's folder is tested.
        // This moves the dialog to the home folder only if it still points into the examples.
        if (IsShippedExample(QDir(dialog.Folder()).filePath(QStringLiteral("x"))))
            dialog.SetFolder(QDir::homePath());
        return;
    }
    m_context.DesignFilePath = path;
    // The file dialogs open beside the design.
    dialog.SetFolder(QFileInfo(path).absolutePath());
}

// Returns false while another job runs and when the file is refused. Object dialogs are unloaded
// and ProjectPath is set before parsing starts.
bool FileCommands::ReadDesign(const QString &path, bool keepFont)
{
    if (m_busy)
        return false;
    BusyScope busy(m_busy);
    if (m_context.UnloadObjectDialogs)
        m_context.UnloadObjectDialogs();
    m_context.ProjectPath = path;
    const LanguageState &language = m_context.language;

    designfile::OpenParameters parameters;
    parameters.ProjectPath = path;
    parameters.TwipsPerPixel = platform::TwipsPerPixel();
    parameters.KeepFont = keepFont;
    parameters.PicTemp = m_context.PicTempPath;
    parameters.DesignerFolder = m_context.folders.Program;
    parameters.Show = [&language](const designfile::DesignMessage &m) {
        platform::MsgBox(m.Number ? language.Text(m.Number) + m.Text : m.Text);
    };
    parameters.ProgressStep = [this] {
        m_form1.ProgressAdvance();
        PaintOnly();
    };
    // A design of a file before its own texts takes the language's.
    parameters.ApplyLanguageTexts = [&language](Design &design) {
        ApplyLanguageTexts(language, design, TextTargets{});
    };
    parameters.TakeDefaultFont = [this](const QString &font) {
        return m_context.canvas ? m_context.canvas->GiveTabsFont(font) : font;
    };

    m_form1.ProgressBar(QStringLiteral("Loading..."));
    designfile::OpenResult result = designfile::opendata(m_context.design, parameters);
    DesignerState &state = m_context.state;
    // On refusal the design already on screen stays. Its changed flag is kept across
    // FinishOpening, the path is cleared and the canvas is redrawn on page 0.
    if (!result.Opened) {
        m_form1.ProgressBar(QString());
        // The design on the surface stays, changed or not; Save asks for
        // a name from now on.
        const bool modified = state.DesignModified;
        designfile::FinishOpening(state);
        state.DesignModified = modified;
        m_context.DesignFilePath.clear();
        if (Form2 *canvas = m_context.canvas) {
            // The tabs may have taken the refused file's font.
            canvas->GiveTabsFont(m_context.design.Form8.Fonttext);
            canvas->PGE_Click(0);
        }
        if (result.Refusal.Number || !result.Refusal.Text.isEmpty())
            parameters.Show(result.Refusal);
        return false;
    }

    if (Windows) {
        Windows->HideDesignWindows();
        Windows->CloseReportWindows();
    } else {
        // Without a Windows port, every tracked window except ColorForm is hidden.
        for (const auto &[name, window] : m_context.windows)
            if (window && name != QLatin1String("ColorForm"))
                window->hide();
    }
    m_context.design = std::move(*result.Opened);
    // The window's size the file keeps, before the canvas shows its own.
    const Mockup &form = m_context.design.Form;
    // The kept size is taken before the canvas applies its own. It is rounded half to even, so
    // 640.5 gives 640.
    const QSize kept(int(platform::RoundHalfEven(form.WindowWidth)), int(platform::RoundHalfEven(form.WindowHeight)));
    // The page takes the paper size the design keeps; a size of its own
    // came with the file.
    ChoosePaper(m_context.design, state, m_context.design.Settings.PaperSizeIndex, {});
    // The language code and character set in force switch to those the design keeps.
    m_context.language.LanguageCode = quint8(m_context.design.Settings.LanguageCode);
    m_context.language.UiCharset = qint16(m_context.design.Settings.UiCharset);
    // Nothing of the old design stays selected.
    state.SelectedKind = KindNone;
    state.SelectedIndexes.fill(0);
    state.SelectionGroup.clear();
    m_form1.ShowNoSelection();
    designfile::FinishOpening(state);
    // A design whose file holds no application texts takes those of the
    // language in use.
    if (m_context.design.Settings.AppMessages[0].isEmpty())
        m_form1.ApplyTexts();
    if (Form2 *canvas = m_context.canvas) {
        canvas->RefreshDesign();
        canvas->PGE_Click(0);
        FitCanvas(kept);
    }
    if (m_context.ShowButtonIcons)
        m_context.ShowButtonIcons();
    if (m_context.DesignRead)
        m_context.DesignRead();
    if (Windows)
        Windows->OpenReportWindows(m_context.design.ReportCount());
    m_form1.setWindowTitle(ProductCaption + path);
    m_form1.ProgressBar(QString());
    // Marked unchanged only after the texts, refresh and callbacks above have run.
    state.DesignModified = false;
    // A name typed for the design before (a program built from it) is not
    // offered for this one.
    if (m_dialog)
        m_dialog->SetName(QString());
    return true;
}

// Does nothing when there is no canvas or it has no screen.
void FileCommands::FitCanvas(QSize kept)
{
    Form2 *canvas = m_context.canvas;
    const QScreen *screen = canvas ? canvas->screen() : nullptr;
    if (screen)
        canvas->OpenShowingPage(kept, m_form1.AreaBelow(screen->availableGeometry()));
}

// ReadDesign does not touch DesignFilePath when it succeeds. Without this clear, a later Save
// would write the empty design over the previous design's file.
void FileCommands::newproject_Click()
{
    if (m_busy || !m_context.MayLeaveDesign())
        return;
    // The empty design holds no file's name: the next Save asks for one.
    ReadDesign(m_context.folders.DefaultDesignPath(), true);
    m_context.DesignFilePath.clear();
    if (m_context.canvas)
        m_context.canvas->Form_Resize();
}

// The existence check comes before MayLeaveDesign, so a wrong name never asks to leave the current
// design. The canvas is hidden during loading and shown again even when the read fails.
void FileCommands::Openit_Click()
{
    if (m_busy)
        return;
    const QString name = ShowDialog(QStringLiteral("*.vmf;*.wqf"), TextOpenTitle, TextOpenButton);
    if (name.isEmpty())
        return;
    const QString path = Dialog().ChosenPath();
    if (!QFileInfo(path).isFile()) {
        platform::MsgBox(m_context.language.Text(TextNoSuchFile).replace(QLatin1Char('*'), name));
        m_context.DesignFilePath.clear();
        return;
    }
    if (!m_context.MayLeaveDesign())
        return;
    Form2 *canvas = m_context.canvas;
    if (canvas) {
        canvas->hide();
        PaintOnly();
    }
    if (ReadDesign(path, false)) {
        DesignOpened(path);
        saveint(path);
    }
    if (canvas) {
        // Placed before it shows, so that the place is its frame's.
        if (const QScreen *screen = canvas->screen())
            platform::CentreWindow(*canvas, m_form1.AreaBelow(screen->availableGeometry()));
        canvas->show();
        canvas->lower();
        canvas->Form_Resize();
    }
}

// When WithRecentDesign returns an unchanged list, neither the settings file nor the menu is
// touched.
void FileCommands::saveint(const QString &fullPath)
{
    const RecentDesigns list = WithRecentDesign(m_context.RecentList, fullPath);
    if (list == m_context.RecentList)
        return;
    m_context.RecentList = list;
    WriteRecentDesigns(m_context.folders.SettingsFilePath(), list);
    m_form1.ShowRecentList();
}

// An index outside 1 to 5, an empty slot or a missing file is ignored without any message.
void FileCommands::fileloader_Click(int n)
{
    if (m_busy || n < 1 || n > 5)
        return;
    const QString path = m_context.RecentList[size_t(n - 1)];
    if (path.isEmpty() || !QFileInfo(path).isFile() || !m_context.MayLeaveDesign())
        return;
    if (ReadDesign(path, false))
        DesignOpened(path);
    if (m_context.canvas)
        m_context.canvas->Form_Resize();
}

// Index 1 is Save As. Index 0 is Save, which also asks for a name while the design has no file
// path. Returns true only once the file is written.
bool FileCommands::savefileit_Click(int index)
{
    if (m_busy)
        return false;
    const LanguageState &language = m_context.language;
    QString path = m_context.DesignFilePath;
    const bool named = index == 1 || path.isEmpty();
    if (named) {
        // The path is cleared before the dialog opens, so cancelling leaves the design without a
        // file path.
        m_context.DesignFilePath.clear();
        const QString given = ShowDialog(QStringLiteral("*.vmf"), TextSaveAsTitle, TextSaveAsButton);
        if (given.isEmpty())
            return false;
        const QString name = DesignFileName(given);
        const QString folder = Dialog().Folder();
        // For example, folder "/home/a" and name "x.vmf" give "/home/a/x.vmf".
        path = folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
        if (QFileInfo::exists(path)) {
            const int answer =
                platform::MsgBox(QString(language.Text(TextReplaceFile)).replace(QLatin1Char('*'), name),
                                 platform::vbYesNo | platform::vbInformation | platform::vbDefaultButton2);
            if (answer != platform::vbYes)
                return false;
        }
    }
    if (m_context.canvas)
        m_context.canvas->PGE_Click(0);

    BusyScope busy(m_busy);
    m_context.ProjectPath = path;
    int failure = 0;
    QString detail;
    m_form1.ProgressBar(QStringLiteral("Saving..."));
    try {
        designfile::SaveParameters parameters;
        parameters.ProjectPath = path;
        parameters.SessionDate = m_context.SessionDate;
        parameters.TwipsPerPixel = platform::TwipsPerPixel();
        parameters.ProgressStep = [this] {
            m_form1.ProgressAdvance();
            PaintOnly();
        };
        QStringList changed;
        parameters.ChangedTexts = &changed;
        // The bytes are built in memory first, so refusing the changed texts or failing to build
        // leaves the old file untouched.
        const QByteArray bytes = designfile::Savefile(m_context.design, parameters);
        // The file keeps one byte a character: texts that would lose
        // characters are saved only when the author agrees.
        if (!changed.isEmpty() && !AgreeToChangedTexts(changed)) {
            m_form1.ProgressBar(QString());
            return false;
        }
        platform::WriteFileWhole(path, bytes);
    } catch (const platform::RuntimeError &e) {
        failure = e.number();
        detail = e.detail(); // names the file
    } catch (const definition::DefinitionError &e) {
        // A text too long for its item: the message names it.
        failure = platform::ErrInvalidProcedureCall;
        detail = e.message();
    } catch (const std::bad_alloc &) {
        failure = platform::ErrOutOfMemory;
    }
    m_form1.ProgressBar(QString());
    if (failure) {
        // The old file is whole and the design stays marked changed.
        QString text = language.Text(SaveErrorText(failure));
        if (!detail.isEmpty())
            text += QLatin1Char('\n') + detail;
        platform::MsgBox(text, platform::vbOKOnly);
        return false;
    }
    // The path is recorded and the design marked saved only after a successful write.
    m_context.DesignFilePath = path;
    m_context.state.DesignModified = false;
    m_form1.setWindowTitle(ProductCaption + path);
    // The design file's name is no program name: the next build offers the
    // design's title again.
    if (named) {
        Dialog().SetName(QString());
        // A design saved under a new name is one to come back to.
        saveint(path);
    }
    return true;
}

// No is the default button, so pressing Enter saves nothing.
bool FileCommands::AgreeToChangedTexts(const QStringList &changed) const
{
    const QString question = ChangedTextsQuestion(
        QStringLiteral("These texts hold characters that the design file cannot store; saved, each of those "
                       "characters becomes \"?\":"),
        changed, QStringLiteral("Save the design with \"?\" in their place? (No saves nothing.)"));
    return platform::MsgBox(question, platform::vbYesNo | platform::vbExclamation | platform::vbDefaultButton2) ==
           platform::vbYes;
}

// Centres the pressed shade under the button: a button at x 100 that is 24 wide, with a 32-wide
// shade, puts the shade at x 96. The shade stays shown while the command runs.
void FileCommands::ToolbarPress(QWidget *button)
{
    QWidget *hover = m_form1.Control(QStringLiteral("BuDown"));
    QWidget *pressed = m_form1.Control(QStringLiteral("BuShade"));
    if (hover)
        hover->hide();
    if (pressed) {
        pressed->move(button->x() - (pressed->width() - button->width()) / 2, pressed->y());
        pressed->show();
        pressed->raise();
        button->raise();
    }
    if (button->objectName() == QLatin1String("OpenButton"))
        Openit_Click();
    else
        savefileit_Click(0);
    if (pressed)
        pressed->hide();
}

// The hover highlight is centred the same way. It is moved only when its place changes and is
// shown only while no press shade is visible.
void FileCommands::ToolbarHover(QWidget *button)
{
    QWidget *hover = m_form1.Control(QStringLiteral("BuDown"));
    QWidget *pressed = m_form1.Control(QStringLiteral("BuShade"));
    if (!hover)
        return;
    const int left = button->x() - (hover->width() - button->width()) / 2;
    if (hover->x() != left)
        hover->move(left, hover->y());
    if (!pressed || pressed->isHidden()) {
        hover->show();
        button->raise();
    }
}

// Every release is consumed, but only a left-button release inside the button runs its command, so
// dragging off the button cancels the press. Hover events are handled and still passed on.
bool FileCommands::eventFilter(QObject *watched, QEvent *event)
{
    auto *button = qobject_cast<QWidget *>(watched);
    if (!button)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonRelease: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton && button->rect().contains(mouse->position().toPoint()))
            ToolbarPress(button);
        return true;
    }
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
        ToolbarHover(button);
        return false;
    default:
        return false;
    }
}

} // namespace designer::shell
