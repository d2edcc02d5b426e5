/*
 * Builds the design's XML record template as one string, from the XML declaration and the opening
 * Record_ID tag to the closing tag, with every line ended by CR LF. XMLc walks the five kinds'
 * tables in index order and hands each name to AddLine. AddLine writes the placeholder line and
 * skips any object with an empty name.
 */
#include "designer/builder/XmlTemplate.h"

namespace designer {

namespace {

const QString Crlf = QStringLiteral("\r\n");

// For example, name "Qty" with letter 'F' and index 3 gives "  <Qty>F3:</Qty>" followed by CR LF.
void AddLine(QString &out, const QString &name, QChar letter, int index)
{
    if (name.isEmpty())
        return;
    // "  <name>F1:</name>", appended piece by piece: a design holds
    // thousands of these lines.
    out += QLatin1String("  <");
    out += name;
    out += u'>';
    out += letter;
    out += QString::number(index);
    out += QLatin1String(":</");
    out += name;
    out += u'>';
    out += Crlf;
}

} // namespace

QString XMLc(const Design &design)
{
    QString out = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + Crlf;
    out += QStringLiteral("<Record_ID:>") + Crlf;
    // Field and combo boxes are read from index 1; check, memo and picture tables from 0, so their
    // slot 0 can add a line too.
    for (int i = 1; i <= design.nameing.ObjectCount; ++i)
        AddLine(out, design.nameing[i].Tag, u'F', i);
    for (int i = 1; i <= design.cbedit.ObjectCount; ++i)
        AddLine(out, design.cbedit[i].Tag, u'C', i);
    for (int i = 0; i <= design.Checkbox.ObjectCount; ++i)
        AddLine(out, design.Checkbox[i].Tag, u'K', i);
    for (int i = 0; i <= design.notes.ObjectCount; ++i)
        AddLine(out, design.notes[i].Tag, u'M', i);
    for (int i = 0; i <= design.Pixbox.ObjectCount; ++i)
        AddLine(out, design.Pixbox[i].PictureFieldName, u'P', i);
    out += QStringLiteral("</Record_ID:>") + Crlf;
    return out;
}

} // namespace designer
