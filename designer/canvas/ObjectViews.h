#pragma once

#include "designer/model/Design.h"

#include <QFont>
#include <QImage>
#include <QPalette>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace controls {
class ComboBorder;
class MyFrame;
class OptionBox;
} // namespace controls

namespace designer {

class PageSurface;

// A square (`BOXes`): a figure drawn in its colours, border and fill.
class SquareShape : public QWidget {
    Q_OBJECT
public:
    explicit SquareShape(QWidget *parent);
    void Apply(const Square &square);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Square m_square;
};

// The widgets that show the design's objects on the page: one element per
// object slot from 0 to the kind's count, made and refreshed from the
// design. No design value lives only here; the one thing written back is a
// label's size, which follows its caption and font.
class ObjectViews {
public:
    // Writes a combo box's font and border, so its height is the one the
    // page shows for them.
    static void ApplyComboLook(controls::ComboBorder &box, const FontSetting &font, int border);
    // The size a label takes for its caption, font and alignment.
    static QSize CaptionSize(const QLabel &label);
    // page: the page surface; bottomStrip: where the help bar label stands.
    ObjectViews(Design &design, PageSurface *page, QWidget *bottomStrip);
    ~ObjectViews();

    // Makes the widgets missing for the counts, removes those beyond them
    // and applies every object, page p shown.
    void Rebuild(int page);
    // The same, the shown page kept.
    void Rebuild() { Rebuild(m_shownPage); }
    // Applies one object of a kind (its frame or handle with it).
    void Refresh(int kind, int i);
    // Button i's icon, the same picture in every state of the button; the
    // button keeps it until it is given another.
    void SetButtonPicture(int i, const QImage &picture);
    // Shows page p: its pane, and the visibility of every object, as a page
    // switch does.
    void ShowPage(int page);
    // Applies the enabled state of pictures and square handles.
    void ApplyHandleStates();
    // Puts each pane's line layer right over the highest square drawn there
    // (at the bottom of a pane without squares), as the application stacks
    // its lines.
    void StackLineLayers();

    // The widget of object i of a kind; null when there is none.
    QWidget *Widget(int kind, int i) const;
    // The border frame of a field, memo or combo box.
    controls::MyFrame *Frame(int kind, int i) const;
    // The handle over a square.
    QWidget *Handle(int i) const;

    // The linked label drawn in its hover colour (0 none); the caller
    // refreshes the labels concerned.
    void SetHoverLabel(int i) { m_hoverLabel = i; }

    // The picture of plain pictures without a file, and of scripts.
    void setPlaceholder(const QImage &image) { m_placeholder = image; }

    // Tells the canvas of every new widget, so that it can wire its events.
    std::function<void(int kind, int i, QWidget *widget)> Made;

private:
    // Where an object's widget stands: each object with a page entry of 0
    // to 4 in its page's pane; the others in the shown page's pane while
    // they show (objects on all pages, slots the page switch leaves alone).
    enum class Stack { Top, Bottom };
    template <typename W>
    void Fit(std::vector<QPointer<W>> &widgets, int count, const std::function<W *(QWidget *)> &make, int kind,
             const std::function<int(int)> &home, Stack stack = Stack::Top);
    template <typename T> int HomeOf(const KindTable<T> &table, int kind, int i) const;
    QWidget *PaneFor(int home) const;
    // Puts a widget into its pane and applies its visibility: shown, the
    // design's; on a page not shown, the one it has on its page (onPage),
    // which the page switch then leaves alone.
    void Settle(QWidget *w, int home, bool shown, bool onPage, Stack stack = Stack::Top);
    void SettleFrame(controls::MyFrame *frame, int home, bool boxVisible, const BoxFrame &f);
    void SettleLabel(int i);
    // Puts each widget moved into another pane since the last call back
    // in the order the widgets were made: a move leaves it on top of its
    // new pane.
    void Restack();
    void ApplyField(int i);
    void ApplyMemo(int i);
    void ApplyCombo(int i);
    void ApplyPicture(int i);
    void ApplyCheck(int i);
    void ApplyLabel(int i);
    void ApplySquare(int i);
    void ApplyScript(int i);
    void ApplyButton(int i);
    QImage PictureFor(const Picture &picture);
    // The font of a font setting; objects in a row mostly share one, made
    // once for them.
    const QFont &FontFor(const FontSetting &setting);
    // Sets two colour roles of a widget's palette (the same role twice for
    // one); enabled: whether the widget is to be enabled.
    void SetColours(QWidget *w, bool enabled, QPalette::ColorRole roleA, const QColor &a, QPalette::ColorRole roleB,
                    const QColor &b);
    // Marks the whole page for one repaint before a batch of widget
    // changes: each changed widget then joins that repaint instead of being
    // listed for its own, which costs a pass over all its siblings.
    void RepaintPageWhole();

    Design &m_design;
    PageSurface *m_page;
    int m_shownPage = 0;
    QWidget *m_bottom;
    QImage m_placeholder;
    QImage m_scriptPicture;
    int m_hoverLabel = 0;
    // While a rebuild applies the objects: the palettes widgets of one
    // class under one parent with the same colours share.
    struct PaletteKey {
        QWidget *parent;
        const QMetaObject *kind;
        int roleA;
        QRgb a;
        int roleB;
        QRgb b;
        auto operator<=>(const PaletteKey &) const = default;
    };
    std::map<PaletteKey, QPalette> *m_palettes = nullptr;
    QWidget *m_cover; // a page-sized widget that is never left shown
    // The widgets of the kinds stacked by their making, in the order they
    // were made (null once deleted), and those moved into another pane
    // since the last restack.
    std::vector<QPointer<QWidget>> m_made;
    std::optional<std::pair<FontSetting, QFont>> m_lastFont;
    std::vector<QWidget *> m_moved;

    std::vector<QPointer<controls::MyFrame>> m_fieldFrames, m_memoFrames, m_comboFrames;
    std::vector<QPointer<QLineEdit>> m_fields;
    std::vector<QPointer<QPlainTextEdit>> m_memos;
    std::vector<QPointer<controls::ComboBorder>> m_combos;
    std::vector<QPointer<QLabel>> m_pictures;
    std::vector<QPointer<controls::OptionBox>> m_checks;
    std::vector<QPointer<QLabel>> m_labels;
    std::vector<QPointer<SquareShape>> m_squares;
    std::vector<QPointer<QWidget>> m_handles;
    std::vector<QPointer<QLabel>> m_scripts;
    std::vector<QPointer<QPushButton>> m_buttons;
};

} // namespace designer
