/*
 * Helpers for the file dialogs: filling a folder list from the disk, matching file names against
 * wildcard patterns, and turning typed text into a clean absolute path.
 */
#include "controls/FolderList.h"

#include <QDir>
#include <QListWidget>
#include <QRegularExpression>

namespace controls {

void FillFolderList(QListWidget *list, const QString &folder)
{
    list->clear();
    QDir dir(folder);
    // The root has no parent, so ".." is left out there.
    if (!dir.isRoot()) {
        auto *up = new QListWidgetItem(QStringLiteral(".."), list);
        up->setData(Qt::UserRole, QStringLiteral(".."));
    }
    // Only folders, without "." and "..", sorted by name ignoring case.
    const QStringList subfolders = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString &name : subfolders) {
        auto *item = new QListWidgetItem(name, list);
        item->setData(Qt::UserRole, name);
    }
}

bool MatchesFilePattern(const QString &fileName, const QString &pattern)
{
    // These take every name without building an expression; as a wildcard "*.*" would demand a dot
    // in the name.
    if (pattern.isEmpty() || pattern == QLatin1String("*") || pattern == QLatin1String("*.*"))
        return true;
    const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(pattern),
                                QRegularExpression::CaseInsensitiveOption);
    return re.match(fileName).hasMatch();
}

bool MatchesFilePatterns(const QString &fileName, const QString &patterns)
{
    // Empty pieces from ";;" or a trailing ";" are dropped; a list with none left matches every
    // name.
    const QStringList list = patterns.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (list.isEmpty())
        return true;
    return std::any_of(list.begin(), list.end(),
                       [&](const QString &p) { return MatchesFilePattern(fileName, p.trimmed()); });
}

QString TypedPath(const QString &shownFolder, const QString &text)
{
    QString path = text;
    // Only "~" alone or followed by "/" is expanded; "~name" stays a relative name.
    if (path == QLatin1String("~") || path.startsWith(QLatin1String("~/")))
        path = QDir::homePath() + path.mid(1);
    // An absolute path is kept as it is; cleanPath folds "." and ".." away, so "../tmp" typed
    // while "/data" is shown gives "/tmp".
    return QDir::cleanPath(QDir(shownFolder).absoluteFilePath(path));
}

} // namespace controls
