#include "designer/model/ChangedTexts.h"

namespace designer {

namespace {

// Enough to find them by; the count tells the rest.
constexpr int ShownTexts = 6;
constexpr int LongestQuoted = 40;

} // namespace

QString ChangedTextsQuestion(const QString &opening, const QStringList &texts, const QString &question)
{
    // Many texts of one place (the menu captions) are named once.
    QStringList names = texts;
    names.removeDuplicates();
    QString message = opening + QLatin1Char('\n');
    const qsizetype shown = qMin<qsizetype>(names.size(), ShownTexts);
    for (qsizetype i = 0; i < shown; ++i)
        message += QStringLiteral("\n    ") + names[i];
    if (names.size() > shown)
        message += QStringLiteral("\n    and %1 more").arg(names.size() - shown);
    if (texts.size() > shown)
        message += QStringLiteral("\n(%1 texts in all)").arg(texts.size());
    return message + QStringLiteral("\n\n") + question;
}

QString QuotedObject(const QString &kind, const QString &text)
{
    if (text.isEmpty())
        return {};
    const QString shown = text.size() > LongestQuoted ? text.left(LongestQuoted) + QChar(0x2026) : text;
    return QStringLiteral("%1 \"%2\"").arg(kind, shown);
}

} // namespace designer
