/*
 * Keeps each PdfBox call as text in calls: add formats a call's name and arguments, and named
 * picks out the calls of one name.
 */
#include "engine/pdfmail/PdfBox.h"

namespace engine {

QStringList PdfBoxRecorder::named(const QString &name) const
{
    // Matching the name plus "(" means "Font" finds no "FontSize(...)" calls.
    QStringList out;
    for (const QString &call : calls)
        if (call.startsWith(name + QLatin1Char('(')))
            out << call;
    return out;
}

void PdfBoxRecorder::add(const char *name, const QVariantList &arguments)
{
    QStringList texts;
    for (const QVariant &a : arguments)
        texts << (a.typeId() == QMetaType::Bool ? (a.toBool() ? QStringLiteral("true") : QStringLiteral("false"))
                                                 : a.toString());
    calls << QLatin1String(name) + QLatin1Char('(') + texts.join(QLatin1Char(',')) + QLatin1Char(')');
}

} // namespace engine
