#include "designer/shell/ShellContext.h"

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
    return it == windows.end() ? nullptr : it->second.data();
}

QWidget *ShellContext::MadeWindow(const QString &name)
{
    const auto maker = makers.find(name);
    if (maker != makers.end() && maker->second)
        return maker->second();
    return Window(name);
}

} // namespace designer::shell
