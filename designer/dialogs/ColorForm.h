#pragma once

#include "designer/dialogs/ObjectDialog.h"
#include "designer/dialogs/PaletteRules.h"

#include <QLabel>

#include <array>
#include <functional>

class QScrollBar;

namespace designer::dialogs {

// One colour swatch of the palette: reports clicks and double clicks.
class Swatch : public QLabel {
    Q_OBJECT
public:
    explicit Swatch(QWidget *parent);
    void SetColour(Colour colour);
    Colour ColourShown() const { return m_colour; }

signals:
    void Click();
    void DblClick();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    Colour m_colour = 0;
};

// The floating colour palette "Colors": the colour table in three
// scrollable columns of 17 swatches (text, border, background colours). A
// click makes a swatch's colour its column's current colour and gives it
// to the selection; a double click opens the colour picker on the entry.
// Closing destroys it, so its colours and scroll places start again.
class ColorForm : public QWidget {
    Q_OBJECT
public:
    static constexpr int SwatchCount = 17;
    static constexpr int ScrollMax = 76;

    explicit ColorForm(DialogContext context);
    ~ColorForm() override;

    // The columns' repaints; the picker and the design file reader call all
    // three.
    void ColorScroll_Change();  // border
    void ColorScroll2_Change(); // background
    void ColorScroll3_Change(); // text
    void RepaintColumns();

    void Colort_Click(PaletteColumn column, int i);
    void Colort_DblClick(PaletteColumn column, int i);

    Swatch *Colort(PaletteColumn column, int i) const;
    QScrollBar *Scroll(PaletteColumn column) const;
    // The preview strip's fill and border and the text's colour.
    QWidget *Scl = nullptr;
    QLabel *Tc = nullptr;

    // Opens the colour picker on a table entry with the entry's colour.
    std::function<void(int entry)> OpenPicker;

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void Form_Load();
    void Repaint(PaletteColumn column);
    void ShowCurrentColours();
    static int ColumnOf(PaletteColumn column);

    DialogContext m_context;
    Design &m_design;
    DesignerState &m_state;
    std::array<std::array<Swatch *, SwatchCount>, 3> m_swatches{};
    std::array<QScrollBar *, 3> m_scrolls{};
};

} // namespace designer::dialogs
