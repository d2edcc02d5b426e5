/*
 * Starts the designer. Designer::Form_Load makes the main window and its command objects and joins
 * them through std::function hooks. It then runs the start-up steps in order, each wrapped in Skip
 * so that one failing step does not stop the rest. The shared ShellContext carries the design, the
 * state, the named windows and the hooks between the parts. PicTemp keeps the private picture
 * folder and one lock file per running designer, so a designer empties the folder only when no
 * other designer holds it. BelowMainWindow makes a maximised design window fill the screen area
 * below the main window.
 */
#include "designer/shell/Startup.h"

#include "controls/TabButton.h"
#include "designer/canvas/Form2.h"
#include "designer/canvas/ObjectViews.h"
#include "designer/designfile/DesignFile.h"
#include "designer/shell/BuildMenu.h"
#include "designer/shell/ClipboardCommands.h"
#include "designer/shell/MainCommands.h"
#include "designer/shell/ReportCommands.h"
#include "designer/shell/FileCommands.h"
#include "designer/shell/FileDialog.h"
#include "designer/dialogs/ColorForm.h"
#include "designer/dialogs/Config.h"
#include "designer/dialogs/Form14.h"
#include "designer/dialogs/PropertyDialogs.h"
#include "designer/builder/ProgramIdentity.h"
#include "designer/builder/XmlTemplate.h"
#include "designer/objecttools/ObjectTools.h"
#include "designer/objecttools/ToolDialogs.h"
#include "designer/propertybar/LayoutBar.h"
#include "designer/shell/Form18.h"
#include "designer/propertybar/AreaSelection.h"
#include "designer/shell/SettingsFile.h"
#include "platform/DateFormat.h"
#include "platform/DateSerial.h"
#include "platform/Files.h"
#include "platform/ImageResources.h"
#include "platform/MsgBox.h"
#include "platform/RuntimeError.h"
#include "platform/Settings.h"
#include "platform/Units.h"
#include "platform/WinColor.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTimer>

#include <cmath>
#include <new>

namespace designer::shell {

namespace {

const QString ProductLabel = QStringLiteral("Formacet ");
const QString LockPrefix = QStringLiteral("running-");

// Runs one start-up action; a failure is skipped. Out of memory is passed
// on where the caller asks for it.
template <typename F>
void Skip(F &&action, bool passOutOfMemory = false)
{
    try {
        action();
    } catch (const std::bad_alloc &) {
        if (passOutOfMemory)
            throw;
    } catch (const std::exception &) {
    }
}

// Maximised, the design window fills the screen below the main window, so
// that the toolbar stays in reach; maximised again, it takes its size back.
class BelowMainWindow : public QObject {
public:
    explicit BelowMainWindow(Form1 *main) : m_main(main) {}

    // Never consumes an event, because it returns false. It records the frame margins while the
    // window is in its normal state and reacts when the window becomes maximised.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *window = static_cast<QWidget *>(watched);
        switch (event->type()) {
        case QEvent::WindowStateChange:
            // The fill waits for the next event-loop turn, after the window system has finished
            // the maximise.
            if (window->windowState() & Qt::WindowMaximized)
                QTimer::singleShot(0, window, [this, window] { Fill(window); });
            break;
        case QEvent::Move:
        case QEvent::Resize:
            // Margins come only from a normal-state geometry that is not the filled one this
            // filter set. With a frame of (0,0)-(815,639) and an inner area of (8,31)-(807,631),
            // the margins become (8, 31, 8, 8).
            if (!(window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) &&
                window->geometry() != m_filled) {
                const QRect frame = window->frameGeometry(), inner = window->geometry();
                m_margins = QMargins(inner.left() - frame.left(), inner.top() - frame.top(),
                                     frame.right() - inner.right(), frame.bottom() - inner.bottom());
            }
            break;
        default: break;
        }
        return false;
    }

private:
    // Maximising toggles. When the window already sits at the filled rectangle, it gets back the
    // geometry kept before filling. Otherwise the area below the main window, less the frame
    // margins, is set, so the whole frame fits that area.
    void Fill(QWidget *window)
    {
        const QScreen *screen = window->screen();
        // The window may have left the maximised state before this deferred call ran; then nothing
        // changes.
        if (!screen || !(window->windowState() & Qt::WindowMaximized))
            return;
        const QRect area = m_main->AreaBelow(screen->availableGeometry());
        const QRect before = window->normalGeometry();
        window->setWindowState(window->windowState() & ~Qt::WindowMaximized);
        // m_restore is only valid after a first fill, so the first maximise always fills.
        if (window->geometry() == m_filled && m_restore.isValid()) {
            window->setGeometry(m_restore);
            m_filled = QRect();
            return;
        }
        m_restore = before;
        m_filled = area.marginsRemoved(m_margins);
        window->setGeometry(m_filled);
    }

    Form1 *m_main;
    QMargins m_margins;
    QRect m_filled, m_restore;
};

} // namespace

bool PicTemp::Prepare(const QString &temp)
{
    m_path = QDir(temp).filePath(QStringLiteral("PicTemp")) + QLatin1Char('/');
    return QDir().mkpath(temp) && QDir().mkpath(m_path);
}

bool PicTemp::OtherDesignerRuns() const
{
    const QDir dir(m_path);
    // Each designer holds a running-<pid>.lock file here. A lock that another live process still
    // holds means the folder is in use.
    for (const QString &file : dir.entryList({LockPrefix + QStringLiteral("*.lock")}, QDir::Files)) {
        QLockFile other(dir.filePath(file));
        // A lock whose designer has ended is stale: taking it succeeds.
        if (!other.tryLock(0) && other.error() == QLockFile::LockFailedError)
            return true;
        // A lock taken here is released at once, which removes that lock file.
        other.unlock();
    }
    return false;
}

void PicTemp::Empty() const
{
    // Removes files only, hidden ones included; subfolders stay.
    QDir dir(m_path);
    for (const QString &file : dir.entryList(QDir::Files | QDir::Hidden))
        dir.remove(file);
}

void PicTemp::Hold()
{
    m_lock = std::make_unique<QLockFile>(
        QDir(m_path).filePath(LockPrefix + QString::number(QCoreApplication::applicationPid()) + QStringLiteral(".lock")));
    // A stale-lock time of 0 means the lock's age alone never makes it stale, so it stays held for
    // the whole session.
    m_lock->setStaleLockTime(0);
    m_lock->tryLock(0);
}

Designer::Designer(ShellFolders folders, QString commandLine) : m_commandLine(std::move(commandLine))
{
    m_context.folders = std::move(folders);
    // Now and RunChooser are the hooks the start-up uses for the clock and for running the
    // language chooser. The context's Save Project is routed to this Designer.
    Now = [] { return platform::ToDateSerial(QDateTime::currentDateTime()); };
    RunChooser = [](Form18 &chooser) { chooser.exec(); };
    m_context.SaveProject = [this] { return SaveProject(); };
    m_context.EndProgram = [](int status) { QCoreApplication::exit(status); };
}

Designer::~Designer()
{
    // The commands refer to the main window; the canvas to its property bar;
    // the dialogs are the canvas's; the layout commands work both windows.
    m_commands.reset();
    m_reports.reset();
    m_reportWindows.reset();
    m_clipboard.reset();
    m_builds.reset();
    m_files.reset();
    m_tools.reset();
    m_toolDialogs.reset();
    m_objectDialogs.reset();
    m_properties.reset();
    m_layout.reset();
    // The canvas and then the main window go last, after every part that holds references to them.
    m_form2.reset();
    m_form1.reset();
}

void Designer::SetPageSwatchColour(Colour) {}

// Shows the object dialogs' palette whatever widget is passed. Before the dialogs exist, it does
// nothing.
void Designer::Open(QWidget *)
{
    if (m_objectDialogs)
        m_objectDialogs->Palette().show();
}

void Designer::Close()
{
    if (QWidget *palette = m_context.Window(QStringLiteral("ColorForm")))
        palette->close();
}

// Returns false when the designer cannot start: there is no PicTemp folder, no language file, or
// memory runs out in the late steps. Any other step that fails is skipped.
bool Designer::Form_Load()
{
    Design &design = m_context.design;
    m_form1 = std::make_unique<Form1>(m_context);
    Form1 &form1 = *m_form1;
    // The command objects are made and wired before the start-up steps, because later steps such
    // as ShowRecentList and OpenFirstDesign go through them.
    m_files = std::make_unique<FileCommands>(m_context, form1);
    m_files->Wire();
    m_builds = std::make_unique<BuildMenu>(m_context, form1, *m_files);
    m_builds->Wire();
    m_clipboard = std::make_unique<ClipboardCommands>(m_context, form1);
    m_clipboard->Wire();
    // These hooks test their targets because those parts are made later, inside a Skip that may
    // fail and leave them null.
    m_clipboard->ButtonIcons = [this](int i) {
        if (m_objectDialogs)
            m_objectDialogs->ButtonIcons(i);
    };
    m_reportWindows = std::make_unique<DesignReportWindows>(m_context);
    m_reports = std::make_unique<ReportCommands>(m_context, form1, *m_reportWindows);
    m_reports->Wire();
    m_reports->EndAreaSelection = [this] {
        if (m_layout)
            m_layout->Select_Button_Click();
    };
    m_reports->ReleaseArmedTool = [this] {
        if (m_tools)
            m_tools->buttonR();
    };
    // After an opened design's report windows are made, the Edit menu gets one entry per report.
    m_reportWindows->Opened = [this] { m_reports->ShowReportEntries(); };
    m_files->Windows = m_reportWindows.get();
    form1.HideReportWindows = [this] { m_reportWindows->HideAll(); };
    m_commands = std::make_unique<MainCommands>(m_context, form1);
    m_commands->Wire();
    m_commands->ReadDesign = [this](const QString &path) { return m_files->ReadDesign(path, false); };
    m_commands->ExampleOpened = [this](const QString &path) { m_files->DesignOpened(path); };
    m_commands->MemoText = [this](int n) {
        const auto *memo = m_form2 ? qobject_cast<const QPlainTextEdit *>(m_form2->Views().Widget(KindMemo, n)) : nullptr;
        return memo ? memo->toPlainText() : QString();
    };

    // Steps 1 to 19: a failing action is skipped.
    Skip([&] {
        // Titles 0 to 5, both notes and the first line start as not placed on any page.
        for (int i = 0; i <= 5; ++i)
            design.Title[i].Tables.Page = NotPlaced;
        design.notes[0].Tables.Page = NotPlaced;
        design.notes[1].Tables.Page = NotPlaced;
        design.LineXY[0].Tables.Page = NotPlaced;
    });
    Skip([&] {
        // A new design's icon ships beside the designer; without a usable
        // icon there it keeps the built-in one.
        const QString icon = QDir(m_context.folders.IconsFolder()).filePath(QStringLiteral("Default.ico"));
        QFile file(icon);
        // At most LongestIconFile + 1 bytes are read, so a file over that limit still shows more
        // bytes than the limit allows.
        if (file.open(QIODevice::ReadOnly) && IconFileUsable(file.read(platform::LongestIconFile + 1)))
            LoadIconFile(design.Settings.IconBytes, icon);
    });
    Skip([&] { form1.PaintBands(); });

    // This is the one early step that ends start-up, and it runs before any canvas or dialog
    // exists.
    if (!m_picTemp.Prepare(m_context.folders.Temp)) {
        platform::MsgBox(QStringLiteral("Could not find '") + m_picTemp.Path() + QStringLiteral("' Directory"));
        return false;
    }
    m_context.PicTempPath = m_picTemp.Path();
    Skip([&] {
        // This check runs before Hold makes this process's own lock, so only other designers'
        // locks count.
        if (!m_picTemp.OtherDesignerRuns())
            m_picTemp.Empty();
        m_picTemp.Hold();
    });

    Skip([&] {
        // The canvas, object dialogs, layout and property bars and object tools are made in this
        // order, because each takes the ones before it. A failure part way leaves the later ones
        // null, which the hooks check.
        m_form2 = std::make_unique<Form2>(design, m_context.state, &form1, this);
        m_form2->Now = Now;
        m_belowMain = std::make_unique<BelowMainWindow>(&form1);
        m_form2->installEventFilter(m_belowMain.get());
        MakeObjectDialogs();
        m_form2->SetSelectionBar(&form1, m_objectDialogs.get());
        // The toolbar's lock shows "Unlock Controls..." while locked.
        m_context.state.ControlsLocked = !form1.Control(QStringLiteral("LOckBttn_1"))->isHidden();
        m_context.canvas = m_form2.get();
        const LayoutControls controls{[&form1](const QString &name) { return form1.Control(name); },
                                      [&form1](const QString &name) { return form1.Action(name); }};
        m_layout = std::make_unique<LayoutBar>(design, m_context.state, *m_form2, controls);
        m_properties = std::make_unique<PropertyBar>(design, m_context.state, *m_form2, controls);
        m_properties->Palette = this;
        form1.PropertiesShown = [this](const ObjectProperties &p) {
            if (m_properties)
                m_properties->Filled(p);
        };
        m_toolDialogs = std::make_unique<DesignerToolDialogs>(m_objectDialogs.get(), m_context.state);
        m_tools = std::make_unique<ObjectTools>(design, m_context.state, *m_form2, *m_layout, controls, &form1,
                                                *m_toolDialogs, [this](int n) { return m_context.language.Text(n); });
        m_clipboard->AssignTab = [this] { m_tools->AssignTab(); };
        // Every page starts with the default background colour.
        design.PageBackColor.fill(DefaultPageColour);
    });
    Skip([&] {
        // The page commands need both the canvas and the layout bar, either of which the step
        // above may have left unmade.
        if (m_form2 && m_layout)
            WirePageCommands();
    });
    m_context.state.ScaleUnit = 3;
    Skip([&] {
        const QString mainJpg = QDir(m_context.folders.Program).filePath(QStringLiteral("main.jpg"));
        if (QFileInfo::exists(mainJpg))
            design.DefaultFieldImagePath = mainJpg;
    });
    m_context.DpiScale = platform::DpiScale();
    // 1440 twips make an inch, so this passes the screen's pixels per inch: 15 twips per pixel
    // gives 96.
    Skip([&] { form1.FillFontSizes(1440.0 / platform::TwipsPerPixel()); });
    // The settings file is read before the languages are listed, so that ListLanguages can check
    // the stored language name.
    Skip([&] { ReadSettingsFile(); });
    Skip([&] { ListLanguages(); });
    // Every caption, menu and message comes from a language file: without
    // one there is nothing to show the author, so say what is missing.
    if (m_languages.isEmpty()) {
        if (QWidget *palette = m_context.Window(QStringLiteral("ColorForm")))
            palette->hide();
        platform::MsgBox(QStringLiteral("No language file was found, so the designer cannot start. It needs one, "
                                        "such as English.txt, in %1 or %2.")
                             .arg(QDir(m_context.folders.Program).filePath(QStringLiteral("Languages")),
                                  QDir(m_context.folders.Data).filePath(QStringLiteral("Languages"))),
                         platform::vbCritical, QStringLiteral("Formacet"));
        return false;
    }
    Skip([&] {
        // The code is looked up for the stored name only. A name the chooser picks below does not
        // set it here.
        if (const auto code = LanguageCodeFor(m_context.language.LanguageName, false))
            m_context.language.LanguageCode = *code;
    });
    Skip([&] { ChooseLanguage(); });
    Skip([&] {
        // Reads the language file for whatever name stands now, either the stored one or the
        // chosen one.
        ReadLanguageAtStart(m_context.language,
                            m_context.folders.Languages().FilePath(m_context.language.LanguageName));
    });
    // ObjectCount is the highest index in use, as the loop in ShowButtonIcons shows, so -1 leaves
    // these lists empty.
    design.Pixbox.ObjectCount = -1;
    design.Checkbox.ObjectCount = -1;
    design.BOXes.ObjectCount = -1;
    Skip([&] {
        form1.LayoutForScreen(m_context.DpiScale);
        // floor drops the fraction of the day, so SessionDate holds whole days only.
        m_context.SessionDate = qint32(std::floor(Now()));
    });
    Skip([&] { form1.ComputeHeights(); });

    // From here on running out of memory ends the designer.
    try {
        // From here Skip passes out of memory on, and the handler below ends start-up with
        // language text 82.
        design.BackgroundMode = 3;
        Skip([&] { form1.ApplyTexts(); }, true);
        Skip([&] { design.Title[DateStampLabel].Caption = platform::FormatDate(Now(), QStringLiteral("dddd dd-mmm-yyyy")); }, true);
        Skip([&] {
            auto *fonts = static_cast<QComboBox *>(form1.Control(QStringLiteral("text3")));
            fonts->clear();
            // The list holds the system's font families. Arial becomes the design's font name
            // whether it is listed or not.
            fonts->addItems(QFontDatabase::families());
            design.Form8.Fonttext = QStringLiteral("Arial");
        }, true);
        Skip([&] {
            // The saved place; the strip still opens at the top-left corner.
            const auto saved = [](const char *key) {
                return platform::GetSetting(QStringLiteral("Formacet"), QStringLiteral("Settings"),
                                            QString::fromLatin1(key), 1000)
                    .toDouble();
            };
            form1.move(platform::TwipsToPixelsRounded(saved("Form1Left")),
                       platform::TwipsToPixelsRounded(saved("Form1Top")));
        }, true);
        Skip([&] { form1.FillDateMenus(Now()); }, true);
        // The colour table is set before the default design is written, so the written file
        // carries it.
        design.Settings.ColorTable = DefaultColorTable();
        // Runs after the language, colour table and session date are set, because
        // WriteDefaultDesign puts them into the file.
        Skip([&] { WriteDefaultDesign(); }, true);
        // Opened after the default design was written, so that a first run finds a default design
        // to read.
        Skip([&] { OpenFirstDesign(); }, true);
        Skip([&] {
            if (m_form2)
                m_form2->Form_Resize();
        }, true);
    } catch (const std::bad_alloc &) {
        platform::MsgBox(m_context.language.Text(82));
        return false;
    }
    form1.setWindowTitle(ProductLabel + QStringLiteral("V4.0 - "));
    form1.move(0, 0);
    return true;
}

// Connects the canvas's page commands to the main window's controls and to the layout, clipboard
// and tool objects. The caller checks that the canvas and the layout bar exist.
void Designer::WirePageCommands()
{
    Form1 &form1 = *m_form1;
    PageCommands &c = m_form2->Commands;
    // The hover state is read from whether the BuDown control is visible.
    c.ToolHoverShown = [&form1] { return !form1.Control(QStringLiteral("BuDown"))->isHidden(); };
    c.HideToolHover = [&form1] { form1.Control(QStringLiteral("BuDown"))->hide(); };
    c.ShowAreaShade = [&form1](bool shown) { form1.Control(QStringLiteral("BuShade"))->setVisible(shown); };
    c.ShowAreaIcon = [&form1] {
        const auto *tool = static_cast<QLabel *>(form1.Control(QStringLiteral("Select_Button")));
        static_cast<QLabel *>(form1.Control(QStringLiteral("SelIcon")))->setPixmap(tool->pixmap());
    };
    c.ToggleLock = [this] { m_layout->LOckBttn_Click(0); };
    c.EnableDesignObjects = [this](bool enabled) {
        EnableDesignObjects(m_context.design, enabled);
        // The canvas is redrawn so that the enabled state shows at once.
        m_form2->RefreshDesign();
    };
    c.Copy = [this] { m_clipboard->CopyOb_Click(); };
    c.Paste = [this] { m_clipboard->PasteOb_Click(); };
    c.AddFieldBox = [this] {
        if (m_tools)
            m_tools->Tool_Click(AddTool::Field);
    };
    // Mouse-ups on the layout bar's picture are passed on to the canvas.
    m_layout->Picture1_MouseUp = [this](int button, int shift, int x, int y) {
        m_form2->Picture1_MouseUp(button, shift, x, y);
    };
}

// Builds the object dialogs' context of hooks into the canvas, the file dialog and the main
// window, then makes the dialogs. It registers the windows they make and the makers of the
// palette, colour picker and line window. It connects four menu entries and sets the context hooks
// that run before and after a design is read.
void Designer::MakeObjectDialogs()
{
    dialogs::DialogContext context;
    context.design = &m_context.design;
    context.state = &m_context.state;
    context.LangText = [this](int n) { return m_context.language.Text(n); };
    context.Now = [this] { return Now(); };
    // m_form2 exists already, because this runs inside the canvas step right after the canvas is
    // made.
    context.Owner = m_form2.get();
    context.RefreshObject = [this](int kind, int i) {
        if (!m_form2)
            return;
        m_form2->RefreshObject(kind, i);
        // A dialog's change to the selected object shows in the bar too,
        // the length a new field type brings, say.
        const DesignerState &state = m_context.state;
        if (state.SelectedKind == kind && state.SelectedIndex(kind) == i)
            m_form2->ShowSelection();
    };
    context.ChooseFile = [this](const QString &patterns, const QString &title, const QString &okCaption) {
        mailopen &dialog = m_files->Dialog();
        if (dialog.BuilderMode())
            dialog.SetBuilderMode(false);
        dialog.Prepare(patterns, title, okCaption);
        m_files->RunDialog(dialog);
        return dialog.ChosenPath();
    };
    context.ShowButtonPicture = [this](int i, const QImage &picture) {
        if (m_form2)
            m_form2->ShowButtonPicture(i, picture);
    };
    context.Canvas = m_form2.get();
    context.DesignFolder = [this] {
        const QString &path = m_context.DesignFilePath;
        // A design that has no file yet has no folder, so the result is empty.
        return path.isEmpty() ? QString() : QFileInfo(path).absolutePath();
    };
    context.XmlTemplate = [](const Design &design) { return XMLc(design); };
    context.SelectedItemColour = [this](Colour colour) {
        if (auto *item = qobject_cast<QLabel *>(m_form1->Control(QStringLiteral("Selitem")))) {
            QPalette palette = item->palette();
            palette.setColor(QPalette::WindowText, platform::ColorFromNumber(colour));
            item->setPalette(palette);
        }
    };
    context.PaletteIndicator = [this](bool shown) {
        if (m_form1)
            if (QWidget *indicator = m_form1->Control(QStringLiteral("ColPal_1")))
                indicator->setVisible(shown);
    };
    m_objectDialogs = std::make_unique<dialogs::PropertyDialogs>(context, &m_dialogs);
    // Every window the dialogs make is registered by name, so that Window and MadeWindow find it.
    // A later window of the same name replaces the entry.
    m_objectDialogs->Made = [this](const QString &name, QWidget *dialog) { m_context.windows[name] = dialog; };
    m_objectDialogs->LoadAtStart();
    m_reportWindows->Dialogs = m_objectDialogs.get();
    dialogs::PropertyDialogs *made = m_objectDialogs.get();
    // The makers capture the dialogs object, not this Designer. MadeWindow calls them each time a
    // window of that name is wanted.
    m_context.makers[QStringLiteral("ColorForm")] = [made] { return &made->Palette(); };
    m_context.makers[QStringLiteral("Config")] = [made] { return &made->ColourPicker(); };
    m_context.makers[QStringLiteral("Form14")] = [made] { return &made->LineWindow(); };
    const std::pair<const char *, void (dialogs::PropertyDialogs::*)()> menus[] = {
        {"Titleheading", &dialogs::PropertyDialogs::ShowSettingsDialog},
        {"fuckey", &dialogs::PropertyDialogs::ShowFunctionKeys},
        {"SearchWindow", &dialogs::PropertyDialogs::ShowSearchColumns},
        {"q3", &dialogs::PropertyDialogs::ShowAbout},
    };
    // Entries the main window has no action for are passed over. show = show copies the structured
    // binding into the lambda, because a binding cannot be captured directly before C++20.
    for (const auto &[name, show] : menus)
        if (QAction *action = m_form1->Action(QString::fromLatin1(name)))
            QObject::connect(action, &QAction::triggered, m_form1.get(), [made, show = show] { (made->*show)(); });
    // The palette indicator starts hidden, and the PaletteIndicator hook shows it.
    if (QWidget *indicator = m_form1->Control(QStringLiteral("ColPal_1")))
        indicator->hide();
    m_context.DesignRead = [this, made] {
        made->RepaintPalette();
        if (Form2 *canvas = m_form2.get()) {
            const Design &design = m_context.design;
            // An empty tile picture path clears the tile with a null image.
            canvas->SetTilePicture(design.TilePicturePath.isEmpty() ? QImage() : QImage(design.TilePicturePath));
            canvas->PicturePaint();
        }
    };
    m_context.UnloadObjectDialogs = [this] { m_objectDialogs->UnloadRequests(); };
    m_context.ShowButtonIcons = [this] {
        const Design &design = m_context.design;
        // Runs over button indices 0 to ObjectCount and stops early at the first index without a
        // slot. A count of -1 runs no button.
        for (int i = 0; i <= design.Command1.ObjectCount && design.Command1.HasSlot(i); ++i) {
            // A button starts with no picture; one outside the icons keeps it.
            if (m_form2)
                m_form2->ShowButtonPicture(i, QImage());
            m_objectDialogs->ButtonIcons(i);
        }
    };
}

// On a first run it creates the Data folder and an empty settings file and leaves the recent list
// and language name empty. Otherwise records 1 to 5 fill the recent list and record 6 gives the
// language name. Either way the main window then shows the list.
void Designer::ReadSettingsFile()
{
    const SettingsFile settings(m_context.folders.SettingsFilePath());
    if (!settings.exists()) {
        QDir().mkpath(m_context.folders.Data);
        settings.createIfMissing();
    } else {
        for (int k = 1; k <= settingsfile::RecentCount; ++k)
            m_context.RecentList[size_t(k - 1)] = settings.read(k);
        m_context.language.LanguageName = settings.read(settingsfile::LanguageRecord);
    }
    m_form1->ShowRecentList();
}

void Designer::ListLanguages()
{
    m_languages = m_context.folders.Languages().List();
    // A stored name is used only when it names a language file; otherwise
    // the chooser asks again.
    QString &name = m_context.language.LanguageName;
    // The match ignores case, so a stored "english" matches English and stays as stored.
    const bool listed = std::any_of(m_languages.begin(), m_languages.end(), [&](const QString &language) {
        return language.compare(name, Qt::CaseInsensitive) == 0;
    });
    if (!listed)
        name.clear();
    m_form1->BuildLanguageMenu(m_languages);
}

// Runs the chooser only when no usable name was stored. The chooser's LanguageName, possibly
// empty, becomes the current language name.
void Designer::ChooseLanguage()
{
    if (!m_context.language.LanguageName.isEmpty())
        return;
    if (QWidget *palette = m_context.Window(QStringLiteral("ColorForm")))
        palette->hide();
    Form18 chooser(m_languages, SettingsFile(m_context.folders.SettingsFilePath()));
    RunChooser(chooser);
    m_context.language.LanguageName = chooser.LanguageName;
}

void Designer::WriteDefaultDesign()
{
    // An existing default design is left as it is; only a missing one is written.
    const QString path = m_context.folders.DefaultDesignPath();
    if (QFileInfo::exists(path))
        return;
    Design &design = m_context.design;
    // The language code and charset are put into the design, so the default design carries them.
    design.Settings.LanguageCode = m_context.language.LanguageCode;
    design.Settings.UiCharset = m_context.language.UiCharset;
    designfile::SaveParameters parameters;
    parameters.ProjectPath = path;
    parameters.SessionDate = m_context.SessionDate;
    parameters.TwipsPerPixel = platform::TwipsPerPixel();
    const QByteArray bytes = designfile::Savefile(design, parameters);
    QDir().mkpath(m_context.folders.Data);
    platform::WriteNewFileWhole(path, bytes);
}

void Designer::OpenFirstDesign()
{
    // A non-empty command line is taken whole as the design path.
    const QString path = m_commandLine.isEmpty() ? m_context.folders.DefaultDesignPath() : m_commandLine;
    // When reading fails, the canvas still shows the design in memory, fitted with no size given.
    if (!m_files->ReadDesign(path, false) && m_form2) {
        m_form2->RefreshDesign();
        m_files->FitCanvas(QSize());
    }
    // No current file name after start-up: the first Save asks for one.
    m_context.ProjectPath.clear();
    if (m_form2)
        m_form2->show();
}

// Save Project, reached through the context, for example from MayLeaveDesign, runs
// savefileit_Click with 0.
bool Designer::SaveProject()
{
    return m_files->savefileit_Click(0);
}

} // namespace designer::shell
