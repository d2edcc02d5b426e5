#pragma once

#include "designer/model/Design.h"
#include "designer/model/DesignerState.h"
#include "designer/objecttools/AddTools.h"
#include "designer/propertybar/LayoutBar.h"

#include <QObject>

#include <functional>
#include <map>

namespace designer {

class Form2;
class SelectionBarPort;
class ToolDialogsPort;

// The object tools on the main window: the twelve add-object images of
// the tool row with their pressed and hover looks, and the Add menu's
// special objects. The logic lives in the windowless functions beside it;
// this shows the outcome on the canvas and the main window.
class ObjectTools : public QObject {
    Q_OBJECT
public:
    ObjectTools(Design &design, DesignerState &state, Form2 &canvas, LayoutBar &layout, LayoutControls controls,
                SelectionBarPort *bar, ToolDialogsPort &dialogs, std::function<QString(int)> langText,
                QObject *parent = nullptr);
    ~ObjectTools() override;

    // A tool image's click: adds one object of its kind or refuses.
    void Tool_Click(AddTool tool);
    // The pressed look moves onto a tool; the hover look follows the
    // pointer while no tool looks pressed.
    void Tool_MouseDown(const QString &image);
    void Tool_MouseMove(const QString &image);
    // Hides both looks and the armed tool's object that was never dropped.
    void buttonR();

    // The tab order made dense; a running area selection ends first.
    void AssignTab();

    // The Add menu.
    void ClocMenu_Click();
    void HelpMenu_Click();
    void YRecordID_Click();
    void DateVal2_Click(int index);
    void DateVal_Click(int index);
    void Documentbox_Click();

    // The Delete command: the selected object, or every object of the area
    // selection; then the tab order, the end of the area selection and the
    // page refresh.
    void Command2_Click();
    void Command2_MouseDown();
    void Command2_MouseMove();
    // Edit > "Create Table..." entry index: a grid of field boxes over the
    // area frame.
    void Table_Rows_Click(int index);
    QAction *Table_Rows(int index) const;

    ToolDialogsPort &Dialogs() { return m_dialogs; }

    // The image of a tool, by its name in the tool row.
    static std::optional<AddTool> ToolOf(const QString &image);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ShowOutcome(AddTool tool, const ToolOutcome &outcome);
    void ShowHiddenPreview(const std::optional<std::pair<int, int>> &hidden);
    void Restack(const std::vector<StackKind> &kinds);
    void EndAreaSelection();
    QWidget *Control(const char *name) const;
    QAction *Action(const QString &name) const;
    void MakeTableMenu();
    // Delete, Create Table, Paste and the add tools wait while a deletion
    // or a table runs.
    void SetBusy(bool busy);
    bool m_busy = false;
    std::map<int, QAction *> m_tableRows;

    Design &m_design;
    DesignerState &m_state;
    Form2 &m_canvas;
    LayoutBar &m_layout;
    LayoutControls m_controls;
    SelectionBarPort *m_bar;
    ToolDialogsPort &m_dialogs;
    std::function<QString(int)> m_langText;
};

} // namespace designer
