#pragma once

#include <QRect>
#include <QStringList>

class QComboBox;
class QLineEdit;
class QWidget;

namespace controls {
class MyFrame;
}

namespace designer::dialogs {

// Where the link and help-text boxes of a dialog go, in pixels.
struct LinkBoxPlaces {
    QRect LinkFrame;
    QRect Link;
    QRect HelpFrame;
    QRect Help;
};

// The link and help-text boxes of the label dialog and the button window,
// each in its captioned frame, made on parent in this order into the
// dialog's members: the link an editable list of link forms ("Text1" in
// ".html / .exe "), empty with no entry chosen; the help text cut at a
// limit ("Helptext" in "Help Bar Text ").
struct LinkBoxes {
    controls::MyFrame *&LinkFrame;
    QComboBox *&Link;
    controls::MyFrame *&HelpFrame;
    QLineEdit *&Help;
};
void MakeLinkBoxes(QWidget *parent, const QStringList &entries, int helpLimit, const LinkBoxPlaces &places,
                   LinkBoxes boxes);

// The link forms a label offers, in order; the program link is the last.
QStringList LinkEntries();

} // namespace designer::dialogs
