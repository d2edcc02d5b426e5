#pragma once

#include <QString>
#include <QStringList>

namespace designer {

// The texts a design file or a program would hold with "?" for characters
// its single-byte code page has no byte for, as the author is asked about
// them before anything is written: opening, then the first few texts by
// name ("Field3 (name)"), one a line, and how many more there are, then
// question.
QString ChangedTextsQuestion(const QString &opening, const QStringList &texts, const QString &question);

// An object the author knows by a text of its own (a label by its caption):
// kind and the text in quotes, shortened when long; empty for no text.
QString QuotedObject(const QString &kind, const QString &text);

} // namespace designer
