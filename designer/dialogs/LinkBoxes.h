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

// The link and help-text boxes of the label dialog and the button window,
// each in its captioned frame: the link an editable list of link forms
// ("Text1" in ".html / .exe "), the help text cut at a limit ("Helptext"
// in "Help Bar Text ").
struct LinkBoxes {
    controls::MyFrame *LinkFrame = nullptr;
    QComboBox *Link = nullptr;
    controls::MyFrame *HelpFrame = nullptr;
    QLineEdit *Help = nullptr;
};

// Where the four go, in pixels.
struct LinkBoxPlaces {
    QRect LinkFrame;
    QRect Link;
    QRect HelpFrame;
    QRect Help;
};

// The four made on parent, in that order, the link box empty with no entry
// chosen.
LinkBoxes MakeLinkBoxes(QWidget *parent, const QStringList &entries, int helpLimit, const LinkBoxPlaces &places);

// The link forms a label offers, in order; the program link is the last.
QStringList LinkEntries();

} // namespace designer::dialogs
