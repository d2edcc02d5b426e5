#pragma once

#include "designer/model/Design.h"

#include <QString>

#include <functional>

namespace designer::shell {

// A document template filled with the values that stand on the canvas:
// "F" n ":" by field box n's text, then "C" n ":" by combo box n's, "M" n
// ":" by memo box n's (memoText) and "K" n ":" by check box n's value; each
// kind in turn, numbers ascending, every replacement over the whole text.
QString FillTemplate(const Design &design, QString text, const std::function<QString(int)> &memoText);

// Whether a template's extension may name the test file: 1 to 16 letters
// or digits, and not a name the desktop runs ("desktop").
bool SafeTemplateExtension(const QString &extension);

// The result of trying a template.
struct TemplateTestResult {
    QString Path;    // the file written; empty when nothing was
    QString Message; // why nothing was written
};

// Writes the filled template i and CR LF into "Temp." and its extension in
// folder, replacing an earlier one; the caller opens it.
TemplateTestResult WriteTemplateTest(const Design &design, int i, const QString &folder,
                                     const std::function<QString(int)> &memoText);

} // namespace designer::shell
