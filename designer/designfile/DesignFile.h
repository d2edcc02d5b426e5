#pragma once

#include "designer/designfile/DesignStream.h"
#include "designer/model/Design.h"
#include "designer/model/DesignerState.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace designer::designfile {

// The format number that Savefile writes.
constexpr int CurrentFormatVersion = 22;

// Numbers of the designer's language texts that reading a design shows.
enum DesignText : int {
    TextOutOfMemory = 82,     // the design is too large to read
    TextPictureMissing = 91,  // followed by "..." and the picture's path
    TextNotADesign = 229,     // the file is no design file
    TextTileMissing = 230,    // followed by the tile picture's path
};

struct SaveParameters {
    QString ProjectPath; // named in the header; its ".chm" is the help file
    qint32 SessionDate = 0;
    double TwipsPerPixel = 15;
    ShowMessage Show;                 // message boxes; may be empty
    std::function<void()> ProgressStep; // one step of the progress strip; may be empty
    // When given, receives the texts of the design that the file holds
    // with "?" for characters its code page has no byte for, each named
    // as "<object> (<item>)", e.g. "Field3 (name)".
    QStringList *ChangedTexts = nullptr;
};

// Writes the design as a design file and returns the file's bytes. A
// picture whose file has gone loses its path in the design; a plain
// password is kept as its hash from then on. A design that cannot be
// written whole (a text too long for its item) throws
// definition::DefinitionError naming the section, object and item. The
// file keeps one byte a character: the caller asks before writing bytes
// that hold "?" in place of an author's characters (ChangedTexts).
QByteArray Savefile(Design &design, const SaveParameters &parameters);

struct OpenParameters {
    QString ProjectPath; // the design file to read
    double TwipsPerPixel = 15;
    bool KeepFont = false; // keep the font name and character set in force
    QString PicTemp;       // the private working folder pictures are extracted into
    QString DesignerFolder; // where "main.jpg", the default field image, ships
    ShowMessage Show;
    std::function<void()> ProgressStep;
    // Gives a design of a file before format 6 the designer's language
    // texts again (its menu captions, messages, captions and statistics
    // texts); may be empty.
    std::function<void(Design &)> ApplyLanguageTexts;
    // The default font the file names, as the design surface's page tabs
    // take it before the templates do: a font the system lacks is told
    // there and the font the tabs keep comes back. Empty: the name is
    // taken as it stands.
    std::function<QString(const QString &font)> TakeDefaultFont;
};

struct OpenResult {
    // The design read; empty when the file was refused.
    std::optional<Design> Opened;
    // Why the file was refused: a language text (229 for a file that is no
    // design, 82 when memory ran out) or, for a damaged file, a text that
    // names the section, the object and the item.
    DesignMessage Refusal;
    // The file's format number (the report blocks follow it).
    int FormatVersion = 0;
    // The help file the design names, when it is an existing ".chm" file.
    QString HelpFile;
};

// Reads the design file at parameters.ProjectPath into a new design. What
// the settings windows hold carries over from current where the file has
// no item for it; everything else starts from a new design's values. The
// caller keeps current when the file is refused, and forgets the file's
// path then, so that the next save asks for a name.
OpenResult opendata(const Design &current, const OpenParameters &parameters);

// What ends every reading, also of a file that was refused: no add tool
// armed, the design not changed, its first page shown.
void FinishOpening(DesignerState &state);

} // namespace designer::designfile
