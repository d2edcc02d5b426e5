#pragma once

#include <QString>

#include <functional>

namespace webexport {

// Writes one document of a template: the template text with the shown
// record's values in place of its placeholders (expand), and CR LF, into
// prefix + record + the pattern without its "*" (prefix is the export
// folder, or the folder and the chosen name), in the application's code
// page. An empty template text writes nothing. Returns the path written,
// "" when nothing was written; a file that cannot be written is passed
// over.
QString WriteTemplatePage(const QString &prefix, int record, const QString &pattern, const QString &templateText,
                          const std::function<QString(const QString &)> &expand, int charset);

} // namespace webexport
