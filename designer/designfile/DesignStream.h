#pragma once

#include "definition/ItemStream.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace designer::designfile {

// The design stream is the item layer of a design file: DesignStrings,
// ValueSlots, raw bytes and EmbeddedFiles, one after another with nothing
// between them (the byte table is in definition/ItemStream.h). Writer and
// reader agree on the order alone.

// The file name at the end of a path: the text after its last "\" or "/"; the
// whole path when it has neither, "" when it ends in one.
QString FCname(const QString &path);

// A message box shown to the author while a design is written or read:
// the designer's language text Number followed by Text, or, with Number 0,
// the fixed text Text alone.
struct DesignMessage {
    int Number = 0;
    QString Text;

    bool operator==(const DesignMessage &) const = default;
};

using ShowMessage = std::function<void(const DesignMessage &)>;

// Appends the whole file at path as one EmbeddedFile. A file that cannot
// be read whole is reported ("Correct Picture File <path> Before Saving")
// and embedded as far as it could be read, its count saying so, so the
// stream stays in step.
void SBinary(definition::StreamWriter &stream, const QString &path, const ShowMessage &show);

// Reads the EmbeddedFile at the stream's position and writes its bytes to
// path, replacing what was there. The stream moves on before the file is
// touched; a file that cannot be written throws platform::RuntimeError.
void LBinary(definition::StreamReader &stream, const QString &path);

} // namespace designer::designfile
