#pragma once

#include "designer/model/Design.h"
#include "designer/model/DesignerState.h"
#include "designer/reportdesigner/ReportAssemble.h"
#include "designer/reportdesigner/ReportBinding.h"
#include "designer/reportdesigner/ReportDesk.h"

#include <QMainWindow>

#include <functional>
#include <utility>
#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;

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
    // A press on a label or a placeholder.
    void FLabel_MouseDown(int index, Qt::MouseButton button);
    void Image3_MouseDown(int index);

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

    // The entries behind the two lists' items.
    const std::vector<BindingEntry> &ChooserItems() const { return m_chooser; }
    const std::vector<BindingEntry> &RelinkItems() const { return m_relink; }

    // Shows the page size dialog and gives its two texts; tests answer it.
    std::function<std::pair<QString, QString>(const QString &, const QString &)> AskPageSize;
    // Shows the column chooser modally; tests choose instead.
    std::function<void(Wizard &)> RunWizard;
    // Measures captions and the list's row height.
    TextMeasure Measure;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void MakeStrip();
    void MakeMenus();
    void LayoutBody();
    void PlacePage();
    void FillLists();
    void DrawGrid();
    void ApplyTexts();
    void WatchObjects();
    void Changed();
    void ShowSelectedLabel(int previous);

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
};

// The grid points along a page extent: 0, step, 2 step, ... up to extent.
std::vector<int> GridPoints(int extent, double step);

// The scale unit's name as the unit label shows it.
QString ScaleName(int scaleUnit);

// The page size the "Page Size..." texts give, in whole pixels within
// 0 .. 32767, read in the locale that wrote them.
int PageSizeFromText(const QString &text, int scaleUnit);

} // namespace designer::reportdesigner
