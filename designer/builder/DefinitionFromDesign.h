#pragma once

#include "definition/AppDefinition.h"
#include "designer/model/Design.h"

#include <QString>

#include <array>

namespace designer {

// The application definition of the design as it stands, item by item in
// the engine's reading order: positions and sizes in twips (the help bar's
// label and the navigation strip in pixels), field formulas and button
// scripts prepared for the engine, picture files read from their paths.
// Texts that the stream scrambles are left plain here; the codec scrambles
// them.
//
// A build changes the design in a few places, all kept when the design is
// saved: unnamed field, combo, memo and check boxes and, when the design
// has two pictures or more, unnamed pictures get default names; a search
// column whose code names no object is set back to "0". Reports travel in
// the current layout, whatever format the design was read from. An empty "xml"
// document template is filled for the definition only and stays empty in
// the design. appName names the help file and the embedded picture files.
// designChanged, when given, tells whether the build changed the design.
definition::AppDefinition DefinitionFromDesign(Design &design, const QString &appName,
                                               bool *designChanged = nullptr);

// The search-result column number for a column code ("F2", "C1", "K0",
// "M3"): 2000 + n for a combo box, 4000 + n for a check box, 6000 + n for
// a memo box, 0 for no column. A code naming no object of the design is
// set back to "0" and gives 0.
qint32 SearchColumnNumber(QString &code, const Design &design);

// The script object's block for the web export: a positioned division in
// page pixels holding the script's text.
QString ScriptBlock(const Script &script);

// The name under which the nth embedded picture file travels: the
// application's name, n and the last four characters of the file's path
// (its extension with the dot, as a rule), or no ending when those hold a
// "/".
QString EmbeddedFileName(const QString &appName, int n, const QString &path);

} // namespace designer
