#pragma once

#include "designer/model/Design.h"
#include "designer/model/DesignerState.h"
#include "designer/reportdesigner/ReportAssemble.h"
#include "designer/reportdesigner/ReportBinding.h"
#include "designer/reportdesigner/ReportDesk.h"
#include "designer/reportdesigner/ReportEditing.h"

#include <QMainWindow>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QScrollBar;
class QToolButton;

namespace controls {
class DepthScroll;
class RealhScroll;
class RealvScroll;
} // namespace controls

namespace designer {
class Form17;
namespace reportlayouts {
class ReportPage;
}
} // namespace designer

namespace designer::reportdesigner {

class Wizard;

// What every report window shares: the design, the designer's state, the
// report windows' own shared state and the texts.
struct ReportServices {
    Design &design;
    DesignerState &state;
    ReportDesk &desk;
    const ReportTexts &texts;
};

// The report designer window: one per report of the design, a view of
// `ReportDesigners`(index). A toolbar strip over the page, two scroll bars
// and the Edit menu. Closing it only hides it.
class ReportWindow : public QMainWindow {
    Q_OBJECT
public:
    ReportWindow(ReportServices services, int index, QWidget *parent = nullptr);
    ~ReportWindow() override;

    int Index() const { return m_index; }
    Report &report();
    const Report &report() const;

    // The page shows the report anew (objects, stacking, line layer).
    void NewZ();

    // Handlers.
    void Form_Activate();
    void Fieldnumber_Click(int entry);
    void FieldRecord_Change();
    void List1_Click(int entry);
    void Default_Click();   // "Assemble"
    void AssList_Click();   // "Assemble List..."
    void Ccolums();
    void PaperSize_Click();
    void VScroll1_Change();
    void HScroll1_Change();
    void RemoveReport_Click();
    void CopyE_Click();
    void PasteE_Click();

    // The page tools.
    void Image2_Click(); // shape tool
    void Image6_Click(); // line tool
    void LOckBttn_Click(int index);
    void LockContls_Click();
    void Option1_Click(int index);
    void Command2_Click(); // Remove

    // The page and the objects on it; x and y in page pixels for the page,
    // inside the object for the others.
    void Picture1_MouseDown(Qt::MouseButton button, double x, double y);
    void Picture1_MouseMove(Qt::MouseButtons buttons, double x, double y);
    void Picture1_MouseUp(Qt::MouseButton button);
    void UserSel_MouseDown(Qt::MouseButton button, double x, double y);
    void UserSel_MouseMove(Qt::MouseButtons buttons, double x, double y);
    void UserSel_MouseUp();
    void FLabel_MouseDown(int index, Qt::MouseButton button, double x, double y);
    void FLabel_MouseMove(int index, Qt::MouseButtons buttons, double x, double y);
    void FLabel_MouseUp();
    void FLabel_DblClick(int index);
    void Image3_MouseDown(int index, Qt::MouseButton button, double x, double y);
    void Image3_MouseMove(int index, Qt::MouseButtons buttons, double x, double y);
    void Image3_MouseUp();
    void shapebutton_MouseDown(int index, Qt::MouseButton button, double x, double y);
    void shapebutton_MouseMove(int index, Qt::MouseButtons buttons, double x, double y);
    void shapebutton_MouseUp(int index);
    void shapebutton_DblClick(int index);
    void Linend_MouseDown(int index, Qt::MouseButton button, double x, double y);
    void Linend_MouseMove(int index, Qt::MouseButtons buttons, double x, double y);
    void Linend_MouseUp();

    // The position boxes and the format toolbar.
    void T_KeyUp(int box);
    void Text1_Change();
    void Check_Click(int style);
    void text3_Change();
    void Combo1_Change();
    void ColorScroll_Change();
    void Colort2_MouseDown(int index, Qt::MouseButton button);

    // Tool and selection state.
    bool ShapeToolArmed() const { return m_shapeArmed; }
    bool LineToolArmed() const { return m_lineArmed; }
    bool AreaToolOn() const { return m_areaOn; }
    bool Locked() const;
    bool FrameShown() const { return m_frameShown; }
    const Frame &AreaFrame() const { return m_frame; }
    const ReportGroup &Group() const { return m_group; }
    bool LineEndsShown() const { return m_linendShown; }
    QPoint LineEndPosition(int i) const { return m_linendPos[std::size_t(i)]; }
    int PagePointer() const { return m_pagePointer; }
    // Whether the line layer holds the red lines (it is cleared while a
    // line end or the area frame is dragged).
    bool LineLayerDrawn() const { return m_layerDrawn; }

    // Controls, for whoever drives the window.
    QComboBox *Fieldnumber() const { return m_fieldnumber; }
    controls::DepthScroll *FieldRecord() const { return m_fieldRecord; }
    QListWidget *List1() const { return m_list1; }
    QLineEdit *Text1() const { return m_text1; }
    QComboBox *text3() const { return m_text3; }
    QComboBox *Combo1() const { return m_combo1; }
    QLineEdit *T(int n) const { return m_t[std::size_t(n - 1)]; }
    QLabel *Sc() const { return m_sc; }
    controls::RealhScroll *HScroll1() const { return m_hscroll; }
    controls::RealvScroll *VScroll1() const { return m_vscroll; }
    reportlayouts::ReportPage *Picture1() const { return m_page; }
    QWidget *Picture2() const { return m_strip; }
    QAction *Action(const QString &name) const;
    QToolButton *Tool(const QString &name) const;
    QScrollBar *ColorScroll() const { return m_colorScroll; }
    QLabel *Colort2(int i) const { return m_swatches[std::size_t(i)]; }

    // The entries behind the two lists' items.
    const std::vector<BindingEntry> &ChooserItems() const { return m_chooser; }
    const std::vector<BindingEntry> &RelinkItems() const { return m_relink; }

    // Shows the page size dialog and gives its two texts, nothing when the
    // author backed out; tests answer it.
    std::function<std::optional<std::pair<QString, QString>>(const QString &, const QString &)> AskPageSize;
    // Shows the column chooser modally; tests choose instead.
    std::function<void(Wizard &)> RunWizard;
    // Measures captions and the list's row height.
    TextMeasure Measure;
    // The size a font of the window takes when asked for a point size.
    std::function<double(int)> TakenFontSize;
    // The shape dialog: filled with shape index's values, and shown when
    // show is set. Without one, nothing is shown.
    std::function<void(int index, bool show)> ShapeDialog;
    // A report was removed: the designer drops its menu entry.
    std::function<void(int index)> ReportRemoved;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Target { Page, Frame, Label, Picture, Handle, Linend };
    struct Hit {
        Target Kind = Target::Page;
        int Index = 0;
        QPointF Origin; // the object's top-left corner in the page
    };

    void MakeStrip();
    void MakeTools();
    void MakeFormatBar();
    void MakeMenus();
    void LayoutBody();
    // The window's size into the report, in twips, for the design file.
    void KeepWindowSize();
    void PlacePage();
    void FillLists();
    void DrawGrid();
    void ApplyTexts();
    void Changed();
    // The page's views anew from the report; NewZ also draws the line layer.
    void Refresh();
    void ApplyOverlays();
    void ClearLineLayer();
    void En(bool enabled);
    void HideLineEnds();
    void ShowPlace(const Rect &place);
    void ShowBox(int box, double pixels);
    Hit HitAt(QPointF p) const;
    bool PageEvent(QEvent *event);
    void SetPagePointer(int code);
    int &ObjectPointer(Target kind, int index);
    void ShowLabelInToolbar(int index);
    void OpenCaptionEditor();

    ReportServices m_s;
    int m_index;
    QWidget *m_body = nullptr;
    QWidget *m_strip = nullptr;
    QComboBox *m_fieldnumber = nullptr;
    controls::DepthScroll *m_fieldRecord = nullptr;
    QComboBox *m_text3 = nullptr;
    QComboBox *m_combo1 = nullptr;
    std::array<QLineEdit *, 4> m_t{};
    QLabel *m_sc = nullptr;
    QScrollBar *m_colorScroll = nullptr;
    std::array<QLabel *, 20> m_swatches{};
    reportlayouts::ReportPage *m_page = nullptr;
    controls::RealhScroll *m_hscroll = nullptr;
    controls::RealvScroll *m_vscroll = nullptr;
    QWidget *m_corner = nullptr;
    QLineEdit *m_text1 = nullptr;
    QListWidget *m_list1 = nullptr;
    QMenu *m_edit = nullptr;
    Form17 *m_form17 = nullptr;
    Wizard *m_wizard = nullptr;
    std::vector<BindingEntry> m_chooser;
    std::vector<BindingEntry> m_relink;
    bool m_filling = false;
    // Set while the window shows a selected label's values in the toolbar,
    // which applies nothing back.
    bool m_showing = false;
    bool m_captionLoading = false;

    bool m_shapeArmed = false;
    bool m_lineArmed = false;
    bool m_areaOn = false;
    bool m_frameShown = false;
    Frame m_frame;
    ReportGroup m_group;
    bool m_linendShown = false;
    std::array<QPoint, 2> m_linendPos{};
    int m_pointerX = 0;
    int m_pointerY = 0;
    int m_lineEndStart = 0;
    int m_pagePointer = PointerDefault;
    int m_framePointer = PointerSizeAll;
    std::vector<int> m_labelPointer, m_picturePointer, m_handlePointer;
    bool m_layerDrawn = true;
    Hit m_pressed;
    bool m_pressing = false;
    bool m_placedSomething = false;
};

// The grid points along a page extent: 0, step, 2 step, ... up to extent.
std::vector<int> GridPoints(int extent, double step);

// The scale unit's name as the unit label shows it.
QString ScaleName(int scaleUnit);

// The page size the "Page Size..." texts give, in whole pixels within
// 0 .. 32767, read in the locale that wrote them.
int PageSizeFromText(const QString &text, int scaleUnit);

} // namespace designer::reportdesigner
