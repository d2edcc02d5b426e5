/*
 * Handles the main window commands that open the Common Labels editor and the examples window, and
 * the one that tests a template. Each window is made on first use and held through QPointer.
 * Form20 deletes itself on close, so it is made anew the next time, while the examples window is
 * reused. The callbacks handed to each window reach back into the shell context for the language,
 * the folders and the design.
 */
#include "designer/shell/MainCommands.h"

#include "designer/shell/Form1.h"
#include "designer/shell/Form20.h"
#include "designer/shell/TemplateTest.h"
#include "designer/shell/TemplateWin.h"
#include "platform/Files.h"
#include "platform/MsgBox.h"
#include "platform/Shell.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>

namespace designer::shell {

MainCommands::MainCommands(ShellContext &context, Form1 &form1, QObject *parent)
    : QObject(parent), m_context(context), m_form1(form1)
{
}

MainCommands::~MainCommands()
{
    // QPointer is null once a window has been deleted, and deleting null does nothing.
    delete m_form20.data();
    delete m_templateWin.data();
}

Form20 *MainCommands::CommonLabelsWindow() const
{
    return m_form20;
}

TemplateWin *MainCommands::ExamplesWindow() const
{
    return m_templateWin;
}

void MainCommands::Wire()
{
    // A name with no action on the main window is skipped, so its command stays unconnected.
    const std::pair<const char *, void (MainCommands::*)()> commands[] = {
        {"comlabs", &MainCommands::comlabs_Click},
        {"Tutorials", &MainCommands::Tutorials_Click},
    };
    for (const auto &[name, handler] : commands)
        if (QAction *action = m_form1.Action(QString::fromLatin1(name)))
            connect(action, &QAction::triggered, this, handler);
    // Each entry captures its own template index t.
    for (int t = 0; t < FilePlateCount; ++t)
        connect(m_form1.TestTemplate(t), &QAction::triggered, this, [this, t] { TestTemplate_Click(t); });
}

void MainCommands::comlabs_Click()
{
    // Reached on the first open and after each close, since WA_DeleteOnClose clears m_form20.
    if (!m_form20) {
        const LanguageFolders folders = m_context.folders.Languages();
        const QString current = folders.FilePath(m_context.language.LanguageName);
        // The design's Fonttext is used unless the current language file names a font. A failed
        // read also keeps Fonttext.
        QString font = m_context.design.Form8.Fonttext;
        try {
            if (!current.isEmpty()) {
                const definition::LanguageFile file = ReadDesignerLanguageFile(platform::ReadFileWhole(current));
                if (!file.FontName.isEmpty())
                    font = file.FontName;
            }
        } catch (const std::exception &) {
        }
        // The labels as they stood before the edits: a design caption equal
        // to one of them came from the language, not from the author.
        m_labelsBefore = m_context.language;
        // The English path is empty when no English.txt is found.
        m_form20 = new Form20(m_context.language, folders.FilePath(QStringLiteral("English")), font, &m_form1);
        m_form20->setAttribute(Qt::WA_DeleteOnClose);
        // The Languages folder is created if needed. Any std::exception in creating or writing
        // gives false.
        m_form20->WriteLanguageFile = [this](const QByteArray &bytes) {
            // Into the user's own folder, which the lookup reads first.
            const QString path = m_context.folders.Languages().UserFilePath(m_context.language.LanguageName);
            try {
                QDir().mkpath(QFileInfo(path).path());
                platform::WriteFileWhole(path, bytes);
                return true;
            } catch (const std::exception &) {
                return false;
            }
        };
        // The snapshot taken at open makes captions equal to the old labels count as the
        // language's, not the author's.
        m_form20->ApplyTexts = [this] { m_form1.ResetDesignTexts(&m_labelsBefore); };
        // Registered under "Form20" so that code walking the windows map, such as
        // HideDesignWindows, reaches it.
        m_context.windows[QStringLiteral("Form20")] = m_form20.data();
    }
    m_form20->show();
    m_form20->raise();
    m_form20->activateWindow();
}

void MainCommands::Tutorials_Click()
{
    if (!m_templateWin) {
        m_templateWin = new TemplateWin(ExamplesFolder(m_context.folders.Program), &m_form1);
        m_templateWin->MayLeaveDesign = [this] { return m_context.MayLeaveDesign(); };
        m_templateWin->OpenExample = [this](const QString &path) {
            // With no ReadDesign callback or a failed read, the current design and paths stay as
            // they were.
            if (!ReadDesign || !ReadDesign(path))
                return false;
            // Save asks for a name: the example is never written over, and
            // neither is the design that was open before.
            m_context.ProjectPath = QFileInfo(path).fileName();
            m_context.DesignFilePath.clear();
            if (ExampleOpened)
                ExampleOpened(path);
            return true;
        };
    }
    if (QAction *tutorials = m_form1.Action(QStringLiteral("Tutorials")))
        m_templateWin->setWindowTitle(tutorials->text().remove(QLatin1Char('&')));
    m_templateWin->show();
    m_templateWin->raise();
}

void MainCommands::TestTemplate_Click(int i)
{
    // An empty Path means nothing was written; a message, if any, says why.
    const TemplateTestResult result =
        WriteTemplateTest(m_context.design, i, platform::PrivateTempFolder(), MemoText);
    if (result.Path.isEmpty()) {
        if (!result.Message.isEmpty())
            platform::MsgBox(result.Message, platform::vbExclamation);
        return;
    }
    platform::ShellOpen(result.Path);
}

} // namespace designer::shell
