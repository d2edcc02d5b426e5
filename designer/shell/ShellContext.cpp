/*
 * Builds the designer's fixed file paths from its folders, looks up named windows or makes them
 * through their makers, and asks the author before a modified design is left.
 */
#include "designer/shell/ShellContext.h"

#include "designer/shell/FileCommands.h"
#include "platform/MsgBox.h"

#include <QDir>

namespace designer::shell {

QString ShellFolders::SettingsFilePath() const
{
    return QDir(Data).filePath(QStringLiteral("Formacet.ini"));
}

QString ShellFolders::DefaultDesignPath() const
{
    return QDir(Data).filePath(QStringLiteral("Default.vmf"));
}

QString ShellFolders::IconsFolder() const
{
    return QDir(Program).filePath(QStringLiteral("Icons"));
}

QWidget *ShellContext::Window(const QString &name) const
{
    const auto it = windows.find(name);
    // A registered window that has since been destroyed reads as null through its QPointer.
    return it == windows.end() ? nullptr : it->second.data();
}

QWidget *ShellContext::MadeWindow(const QString &name)
{
    const auto maker = makers.find(name);
    // A maker takes precedence over the registered window. A name with no maker, or with an empty
    // one, falls back to the registered window or to null.
    if (maker != makers.end() && maker->second)
        return maker->second();
    return Window(name);
}

bool ShellContext::MayLeaveDesign()
{
    if (!state.DesignModified)
        return true;
    switch (platform::MsgBox(language.Text(TextSaveChanges), platform::vbYesNoCancel | platform::vbQuestion)) {
    case platform::vbYes:
        // A save that failed or was cancelled keeps the design, so the
        // changes are not lost.
        return SaveProject && SaveProject();
    case platform::vbNo: return true;
    // Cancel, or any other answer from the box, keeps the design.
    default: return false;
    }
}

} // namespace designer::shell
