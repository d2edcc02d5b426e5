#pragma once

// Internal: the start-up steps that build the main window and the engine's
// tables from the application definition, one function per section of the
// definition, in its order. Each step applies its section's items in the
// order they stand in the definition, under the start-up's error handler.

#include "definition/AppDefinition.h"
#include "engine/recordpage/Form2.h"
#include "engine/startup/StartupErrors.h"
#include "platform/TableAccess.h"
#include "platform/WinInput.h"
#include "recordstore/AppTables.h"
#include "recordstore/PageState.h"

#include <QFont>
#include <QString>
#include <QWidget>

#include <functional>
#include <initializer_list>
#include <vector>

namespace engine::sections {

struct BuildContext {
    Form2 &form;
    FormState &F;
    recordstore::AppTables &T;
    recordstore::PageState &P;
    StartupErrors &errors;
    const definition::AppDefinition &def;
    // Each font name is looked up once a start.
    platform::FontFamilyLookups fonts = {};
};

void ReadHeader(BuildContext &c);       // the window settings and the messages
void ApplyPageColours(BuildContext &c); // from the tail, before the page objects
void ReadSquares(BuildContext &c);
void ReadLines(BuildContext &c);
void ReadPictures(BuildContext &c);
void ReadLabels(BuildContext &c);
void ReadFieldBoxes(BuildContext &c);
void ReadComboBoxes(BuildContext &c);
void ReadMemoBoxes(BuildContext &c);
void ReadCheckBoxes(BuildContext &c);
void ReadButtons(BuildContext &c);
void ReadMenus(BuildContext &c);        // menus, page tabs, Help-menu commands, captions
// The definition tail; dataFilePath receives the data file to open.
void ReadTail(BuildContext &c, const QString &commandLine, QString &dataFilePath);

// Shared by the sections.

// Hands a font family to apply; a family the system cannot give is refused
// as an invalid property value (apply is not called).
void SetFontName(BuildContext &c, const QString &name, const std::function<void(const QString &)> &apply);
void SetFontStyle(QFont &font, float points, bool bold, bool italic, bool underline = false);
// A control's font family (as SetFontName: a family refused leaves the
// control's own) and style, in one font change: each change lays the
// control's text out anew.
void SetFont(BuildContext &c, QWidget *w, const QString &name, float points, bool bold, bool italic,
             bool underline = false);
// LastPage follows the highest page 1 to 4 an object uses.
void RaiseLastPage(FormState &F, int page);
// A help text goes to the help-bar table when the design has a help bar,
// otherwise it becomes the control's tool tip.
void PutHelpText(BuildContext &c, std::vector<QString> &table, int i, QWidget *w, const QString &help);
// Puts the widgets on top of their siblings, in this order (the last one
// topmost). Controls just made stand there already, in the order they were
// made: they are left as they are, without the search through all the
// siblings that raising one takes.
void BringToTop(std::initializer_list<QWidget *> widgets);
// One pixel of the screen, in twips.
double PixelTwips();
// Tables are sized fresh from each section's count: entries 0 to highest.
using platform::SizeTable;

} // namespace engine::sections
