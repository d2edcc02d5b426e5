#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// The user's private working folder (mode 0700, owned by the user), made on
// first use under the system's temporary folder. Working files go here,
// never into a fixed shared path.
QString PrivateTempFolder();
// The same folder ending with "/", ready for a file name to be appended.
QString TempFolder();

// Writes a whole file: the bytes go to a temporary name beside path, which
// is then renamed over it, so a failure leaves the old file as it was.
// Throws RuntimeError with the number of the failure. With executable the
// file gets mode 0755.
void WriteFileWhole(const QString &path, const QByteArray &bytes, bool executable = false);

// As WriteFileWhole, the file getting mode 0660: its owner and its
// folder's group may read and write it, nobody else may (a file that holds
// passwords, such as an application's settings file).
void WriteGroupFileWhole(const QString &path, const QByteArray &bytes);

// As WriteFileWhole, but never replaces a file: returns false, writing
// nothing, when a file of that name exists (also one made meanwhile by
// another running copy).
bool WriteNewFileWhole(const QString &path, const QByteArray &bytes);

// Reads a whole file; throws RuntimeError (53 when it is missing).
QByteArray ReadFileWhole(const QString &path);

// The path of the running program's own file.
QString OwnProgramPath();
// Whether process pid still runs the program file at path (also when that
// file has been replaced or deleted since it started).
bool ProcessRunsProgram(qint64 pid, const QString &path);

} // namespace platform
