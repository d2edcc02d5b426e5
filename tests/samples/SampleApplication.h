#pragma once

#include "definition/AppDefinition.h"

#include <QByteArray>
#include <QString>

namespace samples {

// Generated programs for tests and trials, made the way the builder makes
// them: an engine image followed by an application definition.

// The smallest sensible definition: one text Field Box, the five special
// labels (help bar on the status strip, the others not placed), the
// messages, captions and statistics texts of the English language file,
// the menus' captions, one page, the data extension "dat".
definition::AppDefinition MinimalDefinition();

// An application with every kind of object on three pages: squares, lines,
// pictures (one a picture field), labels, Field Boxes with frames and a
// calendar button, Combo Boxes, a Memo Box, Check Boxes and option circles,
// buttons with icons and scripts, a document template and a report.
definition::AppDefinition SampleDefinition();

// The generated program: image, then the definition and its length.
QByteArray GeneratedProgram(const QByteArray &engineImage, const definition::AppDefinition &definition);

// Writes the generated program to path (mode 0755); false when it cannot.
bool WriteGeneratedProgram(const QString &path, const QByteArray &engineImage,
                           const definition::AppDefinition &definition);

// A small picture file (PNG) of the given size and colour, for the
// definition's embedded pictures.
QByteArray PictureFile(int width, int height, unsigned int rgb);

} // namespace samples
