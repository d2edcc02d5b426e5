#pragma once

#include <QString>

class QListWidget;

namespace controls {

// Lists the subfolders of folder (with ".." above them unless it is the
// root); each item keeps the folder's own name as its user data. Both
// programs' file dialogs fill their folder lists with it.
void FillFolderList(QListWidget *list, const QString &folder);

// Whether a file name matches a file-list pattern such as "*.dat" or "*.*",
// ignoring letter case as the file lists do.
bool MatchesFilePattern(const QString &fileName, const QString &pattern);

// As MatchesFilePattern, for a list of patterns separated by ";"
// ("*.vmf;*.wqf"): a name matching any of them.
bool MatchesFilePatterns(const QString &fileName, const QString &patterns);

// A path typed into a file dialog's path box: "~" stands for the home
// folder, and a relative path is taken from the folder shown.
QString TypedPath(const QString &shownFolder, const QString &text);

} // namespace controls
