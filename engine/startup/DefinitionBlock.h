#pragma once

#include "platform/Files.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace engine {

// Where a generated program keeps its application definition: appended to
// the engine's program image and ended by its own length.
//
//   offset          size  meaning
//   0               I     the engine's program image (I = its own length)
//   L - 4 - D       D     the application definition
//   L - 4           4     D, signed 32-bit little-endian
//
// L is the file's length. The definition may begin on the image's last
// byte, so it starts no earlier than I - 1.
struct DefinitionBlock {
    enum class State { Present, Missing, Damaged, Unreadable };

    State state = State::Missing;
    // The program file as LocateDefinition found it, mapped rather than
    // read: program stands on it, so no copy of program may outlive the
    // block (the bytes read out of it are copies).
    std::shared_ptr<const platform::MappedFile> file;
    QByteArray program;  // the whole program file
    qint64 start = 0;    // offset of the definition's first byte
    qint64 length = 0;   // D
    QString problem;     // why it is damaged or unreadable
    int error = 0;       // the run-time error number when unreadable

    QByteArray bytes() const { return program.mid(start, length); }
};

DefinitionBlock LocateDefinition(const QString &programPath);
DefinitionBlock LocateDefinitionIn(const QByteArray &program);

} // namespace engine
