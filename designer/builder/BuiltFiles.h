#pragma once

#include <QString>
#include <QStringList>

namespace designer {

// What a build left in its folder beside the program (the help file, the
// blank picture, the setup file or what a setup that failed left), kept so
// that a later build deletes such a file only where it is still the very
// file the build left: a file of the same name that the author put there,
// before the first build or in the place of the build's own, stays.
//
// The record is the hidden file ".<name>.exe.built-files" in the folder,
// the builder's alone: UTF-8 text, every line ended by LF.
//
//   line      content
//   1         "Formacet built files 1"
//   2 ...     one file a line, five fields separated by one TAB:
//             the file's bare name; its device number, its inode number,
//             its size in bytes and the time its bytes were last written
//             (nanoseconds since 1970), each in decimal
//
// A record that is not a plain file of this user of at most 64 KiB, or
// whose first line differs, lists nothing; so does a line that does not
// read.

QString BuiltFilesPath(const QString &folder, const QString &name);

// The names among names that the record lists and that stand in folder as
// the very files that were recorded: the same file, of the same size, not
// written since, and no symbolic link.
QStringList FilesAsBuilt(const QString &folder, const QString &name, const QStringList &names);

// Records the files of folder named as they stand now (a name with no file
// is left out); with none, the record goes. A record that cannot be
// written is passed over: the files it would list then stay at the next
// build, as a user's would.
void RecordBuiltFiles(const QString &folder, const QString &name, const QStringList &files);

} // namespace designer
