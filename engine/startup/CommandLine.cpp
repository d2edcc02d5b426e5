#include "engine/startup/CommandLine.h"

#include <QFileInfo>

namespace engine {

namespace {

const QString ExeSuffix = QStringLiteral(".exe");

// Where a path's own file name starts.
qsizetype FileNameStart(const QString &path)
{
    return path.lastIndexOf(u'/') + 1;
}

} // namespace

StartNames NamesFromCommandLine(const QString &programPath, const QString &commandLine)
{
    StartNames names;
    const bool ownName = !commandLine.contains(ExeSuffix, Qt::CaseInsensitive);
    if (!ownName) {
        names.AppName = commandLine;
        names.AppName.remove(ExeSuffix, Qt::CaseInsensitive);
        names.AppName = names.AppName.trimmed();
    } else {
        names.AppName = QFileInfo(programPath).completeBaseName();
    }
    names.AppFolder = QFileInfo(programPath).absolutePath();
    if (!names.AppFolder.endsWith(u'/'))
        names.AppFolder += u'/';
    names.AppBasePath = names.AppFolder + names.AppName;
    names.DefinitionPath = ownName ? programPath : names.AppBasePath + ExeSuffix;
    names.PasteStart = commandLine.contains(QStringLiteral("-paste"), Qt::CaseInsensitive);
    return names;
}

QString StartDataFilePath(const QString &commandLine, const QString &appName, const QString &dataExtension)
{
    QString named = commandLine;
    named.remove(u'"');
    named = named.trimmed();
    if (!dataExtension.isEmpty() && named.endsWith(u'.' + dataExtension, Qt::CaseInsensitive) &&
        named.size() > dataExtension.size() + 1)
        return named;
    // The data file is named as the program is; a data file of an earlier
    // build, named in proper case, is kept in use.
    const QString path = appName + u'.' + dataExtension;
    const qsizetype start = FileNameStart(path);
    const QString earlier = path.left(start) + ProperCase(path.mid(start));
    return earlier != path && !QFileInfo::exists(path) && QFileInfo::exists(earlier) ? earlier : path;
}


} // namespace engine
