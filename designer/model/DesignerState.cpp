#include "designer/model/DesignerState.h"

namespace designer {

QString GroupArrayName(GroupArray array)
{
    switch (array) {
    case GroupArray::nameing: return QStringLiteral("nameing");
    case GroupArray::FieldShape: return QStringLiteral("FieldShape");
    case GroupArray::notes: return QStringLiteral("notes");
    case GroupArray::NoteShape: return QStringLiteral("NoteShape");
    case GroupArray::cbedit: return QStringLiteral("cbedit");
    case GroupArray::ComboShape: return QStringLiteral("ComboShape");
    case GroupArray::Pixbox: return QStringLiteral("Pixbox");
    case GroupArray::Checkbox: return QStringLiteral("Checkbox");
    case GroupArray::Title: return QStringLiteral("Title");
    case GroupArray::LineXY: return QStringLiteral("LineXY");
    case GroupArray::BOXes: return QStringLiteral("BOXes");
    case GroupArray::Boxedit: return QStringLiteral("Boxedit");
    case GroupArray::DivBox: return QStringLiteral("DivBox");
    case GroupArray::Command1: return QStringLiteral("Command1");
    }
    return QString();
}

} // namespace designer
