#pragma once

#include <QString>
#include <stdexcept>

namespace platform {

// The run-time error numbers that callers branch on.
enum ErrorNumber : int {
    ErrInvalidProcedureCall = 5,
    ErrOverflow = 6,
    ErrOutOfMemory = 7,
    ErrDivisionByZero = 11,
    ErrTypeMismatch = 13,
    ErrBadFileName = 52,
    ErrFileNotFound = 53,
    ErrDiskFull = 61,
    ErrPermissionDenied = 70, // also: the record is locked by another running copy
    ErrDiskNotReady = 71,
    ErrPathFileAccess = 75,
    ErrPathNotFound = 76,
    ErrInvalidPropertyValue = 380,
    ErrInvalidPropertyArrayIndex = 381,
    ErrPropertyCannotBeSet = 387,
    ErrCannotCreateObject = 429,
    ErrInvalidPicture = 481,
    ErrPrinterError = 482,
};

class RuntimeError : public std::runtime_error {
public:
    RuntimeError(int number, const QString &detail = {});

    int number() const { return m_number; }
    QString detail() const { return m_detail; }

private:
    int m_number;
    QString m_detail;
};

// Maps an errno value onto the run-time error number a caller branches on.
int ErrorNumberFromErrno(int err);

// Throws the RuntimeError for errno value err, naming path in the detail.
[[noreturn]] void ThrowErrno(int err, const QString &path);

} // namespace platform
