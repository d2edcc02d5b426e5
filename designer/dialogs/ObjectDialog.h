#pragma once

#include "designer/model/Design.h"
#include "designer/model/DesignerState.h"

#include <QImage>
#include <QPoint>
#include <QString>
#include <QWidget>

#include <functional>

namespace designer {
class Form2;
}

namespace designer::dialogs {

// What the object dialogs reach outside themselves.
struct DialogContext {
    Design *design = nullptr;
    DesignerState *state = nullptr;
    // The designer's language text n (`LangText`).
    std::function<QString(int)> LangText = [](int) { return QString(); };
    // The current date and time as a date serial.
    std::function<double()> Now;
    // The design surface, which owns the dialogs and shows object i of a
    // kind again after a dialog changed it.
    QWidget *Owner = nullptr;
    std::function<void(int kind, int i)> RefreshObject;
    // The designer's file dialog, shown modally with file patterns, a
    // title and an OK caption: the chosen file's path, "" when cancelled.
    // It leaves the design's own file path alone.
    std::function<QString(const QString &patterns, const QString &title, const QString &okCaption)> ChooseFile;
    // Button i's icon picture on the design surface, in its normal and its
    // other states alike.
    std::function<void(int i, const QImage &picture)> ShowButtonPicture;
    // The design surface itself, for the windows that preview on it (page
    // and scroll-bar colours, tiles, line ends); null: nothing is shown.
    Form2 *Canvas = nullptr;
    // The main window's selected-object label takes the palette's text
    // colour; the palette button's indicator shows while the palette does.
    std::function<void(Colour)> SelectedItemColour;
    std::function<void(bool shown)> PaletteIndicator;
    // The XML record template of the design.
    std::function<QString(const Design &)> XmlTemplate;
    // The folder of the open design file; empty for a design not saved.
    std::function<QString()> DesignFolder;
};

// Where a window of a size goes beside another on a screen: right of it
// when it fits there, else left of it (tops aligned), else below it, else
// at the screen's right edge; always on the screen.
QPoint PlaceBeside(const QRect &owner, const QSize &size, const QRect &screen);

// The place a dialog keeps in the designer's settings, "<name>Left" and
// "<name>Top" in twips; fallback (1000 unless given) for a value that is
// missing or no number.
QPoint StoredDialogPlace(const QString &name, int fallback = 1000);
void StoreDialogPlace(const QString &name, QPoint twips);

// What the object dialogs share: one floating tool window over the design
// surface, placed where the author last left it, lettered on each
// activation from the language texts and the default font, and editing its
// object in the design directly, with no Apply and no Cancel.
class ObjectDialog : public QWidget {
    Q_OBJECT
public:
    // fallback: the place, in twips, for edges not stored.
    ObjectDialog(const QString &name, DialogContext context, int fallback = 1000);

    // Shows the dialog modeless over the design surface and activates it.
    void ShowOverOwner();
    // The same over another window, which then owns the dialog (a dialog
    // the report windows share with the design surface).
    void ShowOwnedBy(QWidget *owner);
    // An unload request: the place is stored; a visible dialog then hides
    // and the result is false; a hidden one answers true and is to be
    // destroyed by its keeper. A dialog that goes at every unload hides and
    // answers true.
    bool UnloadRequest();
    // The texts, fonts and lists of the current language and design.
    virtual void Form_Activate() = 0;

protected:
    // Whether an unload request destroys the dialog even while it shows
    // (the close box then destroys it too).
    virtual bool GoesAtEveryUnload() const { return false; }
    // Whether an unload request stores the place (a window that opens in
    // the middle of the screen keeps none).
    virtual bool KeepsPlace() const { return true; }
    // Before the place is stored.
    virtual void Form_Unload() {}
    // The default font (`Fonttext`) on a widget, keeping its size and style.
    void ApplyDefaultFont(QWidget *widget) const;
    QString LangText(int n) const { return m_context.LangText(n); }
    // A change the dialog wrote into object i of a kind: marks the design
    // changed and shows the object again.
    void Changed(int kind, int i);

    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

    DialogContext m_context;
    Design &m_design;
    DesignerState &m_state;

private:
    void Form_Load();

    QString m_name;
    int m_fallback = 1000;
    bool m_placeStored = false; // the settings hold a place of the author's
    QPoint m_loadedTwips;
    QPoint m_loadedPixels;
};

} // namespace designer::dialogs
