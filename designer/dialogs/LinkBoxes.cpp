/*
 * Builds the link combo box and the help-text line edit, each after its captioned frame. The new
 * widgets go into the caller's members through LinkBoxes' reference fields. It also supplies the
 * link forms the combo lists.
 */
#include "designer/dialogs/LinkBoxes.h"

#include "controls/MyFrame.h"
#include "designer/dialogs/DialogControls.h"

#include <QComboBox>
#include <QLineEdit>

namespace designer::dialogs {

// boxes arrives by value, but its members are references, so each assignment below lands in the
// dialog's own pointer.
void MakeLinkBoxes(QWidget *parent, const QStringList &entries, int helpLimit, const LinkBoxPlaces &places,
                   LinkBoxes boxes)
{
    boxes.LinkFrame = GroupFrame(parent, QStringLiteral(".html / .exe "), places.LinkFrame);
    boxes.Link = new QComboBox(parent);
    boxes.Link->setObjectName(QStringLiteral("Text1"));
    boxes.Link->setEditable(true);
    // NoInsert keeps typed text out of the list. Index -1 and an empty edit text make the box
    // start blank rather than on the first entry.
    boxes.Link->setInsertPolicy(QComboBox::NoInsert);
    boxes.Link->addItems(entries);
    boxes.Link->setCurrentIndex(-1);
    boxes.Link->setEditText(QString());
    boxes.Link->setGeometry(places.Link);
    boxes.HelpFrame = GroupFrame(parent, QStringLiteral("Help Bar Text "), places.HelpFrame);
    boxes.Help = new QLineEdit(parent);
    boxes.Help->setObjectName(QStringLiteral("Helptext"));
    // The line edit cuts off typed or pasted text beyond helpLimit characters.
    boxes.Help->setMaxLength(helpLimit);
    boxes.Help->setToolTip(QStringLiteral("Add help text to control"));
    boxes.Help->setGeometry(places.Help);
}

QStringList LinkEntries()
{
    return {QStringLiteral("http://"),
            QStringLiteral("https://"),
            QStringLiteral("APath:/"),
            QStringLiteral("mailto:"),
            QStringLiteral("mailto:F1:?Subject=F2:"),
            QStringLiteral("mailto:F1:?Subject=F2:&body=M2:"),
            QStringLiteral("ID:"),
            QStringLiteral("/path/to/Your_FMCT_App.exe -Paste")};
}

} // namespace designer::dialogs
