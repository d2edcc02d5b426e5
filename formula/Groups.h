#pragma once

#include <QString>
#include <QStringView>

#include <functional>

namespace formula {

// The parentheses pass of the arithmetic evaluator. The language defines it
// as a rewriting of the text: scan from the start; at a ")" the group is the
// stretch from one character before the last "(" seen (kept across scans,
// so a surplus ")" reuses an old one) to that ")"; every occurrence of the
// group's text, compared in the given letter case, is replaced by the value
// text of its inside; then the scan starts again. When no ")" is left, the
// remaining text is returned.
//
// Done literally that costs time in the square of the text's length; this
// pass keeps the text left of the scan as a stack and the text right of it
// as a list of parenthesis-free stretches, indexed by their ends, so each
// step costs only what it changes.
//
// Throws RuntimeError 5 for a ")" with no "(" seen before it; whatever
// valueText throws passes through.
QString ResolveGroups(const QString &text, Qt::CaseSensitivity cs,
                      const std::function<QString(QStringView inside)> &valueText);

} // namespace formula
