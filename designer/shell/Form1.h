#pragma once

#include "designer/canvas/CanvasNeighbours.h"
#include "designer/canvas/SelectionBar.h"
#include "designer/shell/LanguageTexts.h"
#include "designer/shell/ShellContext.h"

#include <QImage>
#include <QMainWindow>

#include <functional>
#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QMenu;

namespace designer::shell {

// The toolbar's three colour bands, drawn into a picture of the window's
// inside from its back colour: rows 1 to 30, 33 to 62 and 61 to 90 darken
// by half a step a row; rows 61 and 62 keep the third band's colour.
QImage ToolbarBands(int width, int height, QColor back);

// The font sizes to offer: "8", then each size from 9 to 72 that is whole
// pixels at the screen's resolution.
QStringList FontSizesFor(double dpi);

// The designer's main window: a thin strip at the top of the screen with
// the menus, the tool row, the style row (where the progress strip runs)
// and the property row. Controls carry their names as object names
// ("Check1", "Option1_0"), menu entries likewise.
class Form1 : public QMainWindow, public PropertyBarPort, public SelectionBarPort {
    Q_OBJECT
public:
    explicit Form1(ShellContext &context, QWidget *parent = nullptr);
    ~Form1() override;

    // Makes every control at its design place, then lays the rows out for
    // the screen: places, sizes and font sizes times DpiScale.
    void LayoutForScreen(double dpiScale);
    // Paints the colour bands as the window's background.
    void PaintBands();
    // The two heights, twips; the window takes the short one.
    void ComputeHeights();
    // The window's height from one of the two: the rows it names show
    // whatever frame the window manager gives the window, and whenever.
    void SetHeightTwips(int twips);
    // The free part of the screen below this strip at its full height,
    // where the design surface opens: the strip stands at the top-left
    // corner until it is shown, then where the author put it.
    QRect AreaBelow(const QRect &available) const;

    // The font-size list: "8", then each size whole in pixels at dpi.
    void FillFontSizes(double dpi);
    // The recent designs and the Language menu.
    void ShowRecentList();
    void BuildLanguageMenu(const QStringList &languages);
    // The date menus of the Add menu, from a date serial.
    void FillDateMenus(double now);
    // Sets a caption (or tooltip) by control name; menus and controls.
    void SetText(const QString &control, bool toolTip, const QString &text);
    QString Text(const QString &control, bool toolTip = false) const;

    // Runs each time the main window becomes active.
    void Form_Activate();
    // A non-empty caption starts the progress strip, an empty one ends it.
    void ProgressBar(const QString &caption);
    // One step of the strip: the bar grows by ProgressStep pixels.
    void ProgressAdvance();
    qint16 ProgressStep = 10;

    void comlabs_Click();
    void ctable_Click();
    void EditLines_Click();
    void exitr_Click();
    void LanGU_Click(int index);
    void q2_Click();

    // The template menu: "Test Script" and its ten entries.
    QAction *ScripTesting() const { return m_scripTesting; }
    QAction *TestTemplate(int t) const { return m_testTemplate[size_t(t)]; }
    QAction *LanGU(int i) const;
    int LanGUCount() const { return int(m_languages.size()); }
    QAction *fileloader(int k) const { return m_fileloader[size_t(k - 1)]; }
    QAction *Action(const QString &name) const;
    QWidget *Control(const QString &name) const;
    QString DecimalSeparator;

    // Hides the report designer windows when the main window is minimised.
    std::function<void()> HideReportWindows;

    // The commands that start a load, save or build: disabled while the
    // progress strip runs.
    void SetLongWorkCommandsEnabled(bool enabled);

    // PropertyBarPort
    void ShowPosition(const QString &left, const QString &top, const QString &width, const QString &height) override;
    void SetSizeBoxesEnabled(bool enabled) override;
    void HideToolShade() override;
    void HideDeleteImage() override;
    void ShowPositionBox(int box, const QString &text) override;

    // SelectionBarPort: what a press on a canvas object shows here.
    void SetMainWindowRows(int rows) override;
    void ShowSelectedItem(const QString &caption, Colour colour) override;
    void ShowSelectedIcon(ToolImage image) override;
    void ShowDeleteImage() override;
    void ShowProperties(const ObjectProperties &properties) override;
    void RefreshProperties(const ObjectProperties &properties) override;
    void ShowPixels(int left, int top, int width, int height) override;
    void PopUpEditMenu(const QPoint &global) override;
    // The bar as it stands before anything is selected: two rows, no
    // object's name, icon, style, name row or place. A design opened or
    // made new starts so, and so does the bar after a Delete.
    void ShowNoSelection() override;
    // Runs after the canvas has written a selected object into the bar.
    std::function<void(const ObjectProperties &)> PropertiesShown;
    // The Edit menu `er`, which a right press on an object pops up.
    QMenu *EditMenu() const { return m_editMenu; }

    // Runs the windows' activation after a language was applied: each
    // visible window of the list in turn, the last one ends active.
    void ActivateVisibleWindows();
    // Switch of language, from the Language menu.
    void SwitchLanguage(int index);
    // Applies the language texts here, on the canvas and in the design;
    // designChanged, when given, tells whether the design changed.
    bool ApplyTexts(bool *designChanged = nullptr);
    // After the language's texts were saved in Common Labels: the texts
    // here and in the design, as ApplyTexts, once the author agreed where
    // they replace captions of the design's own; the design marked changed
    // when it changed. Without the author's yes only the designer's own
    // windows take them.
    void ResetDesignTexts(const LanguageState *inForce = nullptr);
    // Asks before the language's texts replace captions of the design's
    // own; true when there are none.
    bool AgreeToResetDesignTexts(const LanguageState *inForce);
    // The language texts on the designer's own windows only.
    void ApplyInterfaceTextsOnly();

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TextTargets Targets();
    void MakeMenus();
    void MakeToolRow();
    void MakeStyleRow();
    void MakePropertyRow();
    void MakePositionBlock();
    void MakeProgressStrip();
    QAction *AddAction(QMenu *menu, const QString &name, const QString &caption);
    QLabel *AddImage(const QString &name, int left, int top, const QString &toolTip, QChar symbol);
    void ShowWindow(const QString &name, bool modal, QWidget *owner);
    // Minimised: the floating windows go; restored: the canvas and the
    // palette come back.
    void Form_Resize();

    ShellContext &m_context;
    QWidget *m_strip = nullptr;
    struct Placed {
        QWidget *widget;
        int left, top, width, height; // twips; width or height 0: keep the widget's own
        double fontSize;              // points; 0: none
        bool moveOnly;
    };
    std::vector<Placed> m_placed;
    std::vector<QAction *> m_fileloader;
    std::vector<QAction *> m_languages;
    std::vector<QAction *> m_testTemplate;
    QAction *m_scripTesting = nullptr;
    QMenu *m_languageMenu = nullptr;
    QMenu *m_editMenu = nullptr;
    QMenu *m_testMenu = nullptr;
    std::vector<QAction *> m_dateObject;
    std::vector<QAction *> m_dateStamp;
    QWidget *m_shape1 = nullptr;
    QWidget *m_shape2 = nullptr;
    QLabel *m_label1 = nullptr;
    QLabel *m_label2 = nullptr;
    int m_outsideAtComputing = 0; // pixels of title bar and border the heights hold
    bool m_progressRunning = false;
    bool m_ending = false;
};

} // namespace designer::shell
