// The focused object's commands, and the multi-selection: record objects
// chosen together with Ctrl+click, which the search then treats as one.

#include "engine/recordpage/Form2.h"

#include "recordstore/AppTables.h"

#include <QAction>
#include <QMenu>

#include <algorithm>

namespace engine {

namespace {

constexpr platform::ColorNumber Highlight = platform::SystemColor(platform::Light3DColor);

bool Holds(const std::vector<FormState::SelectedObject> &list, int kind)
{
    return std::any_of(list.begin(), list.end(), [kind](const FormState::SelectedObject &o) { return o.kind == kind; });
}

bool Holds(const std::vector<FormState::SelectedObject> &list, FormState::SelectedObject object)
{
    return std::find(list.begin(), list.end(), object) != list.end();
}

} // namespace

// The chart commands follow the object's chart flag, the Search menu and
// the Find image its search flag; a Search menu the application left
// without a caption comes back for every searchable object.
void Form2::ShowFocusedCommands(int chartFlag, bool statsAllowed, int noSearch)
{
    const bool chart = chartFlag != 0;
    Image[7]->setVisible(chart);
    ChartMenu->setVisible(chart);
    Statstical->setVisible(chart && statsAllowed && !Statstical->text().isEmpty());
    const bool searchable = noSearch != 1;
    Findings->menuAction()->setVisible(searchable);
    Image[3]->setVisible(searchable);
    if (!ReplaceMenu->text().isEmpty() && (!m_store || ReplaceAllowed()))
        ReplaceMenu->setVisible(true);
}

void Form2::ExtendSelectionCaption(const QString &name)
{
    Findings->setTitle(F.MultiSelection.empty() ? name : Findings->title() + u'+' + name);
}

void Form2::AddFieldToSelection(int i)
{
    TextBoxControl *box = Nameing.at(i);
    const FormState::SelectedObject entry{1, i};
    if (!box || Holds(F.MultiSelection, entry))
        return;
    ExtendSelectionCaption(box->Tag);
    F.MultiSelection.push_back(entry);
    AddSameNamed(box->Tag);
    box->setBackColor(Highlight);
    F.FocusKind = 80;
}

// Objects that bear the chosen object's name join it: field boxes while
// the selection holds a field box, combo boxes while it holds a combo box.
// Each object stands in the list once.
void Form2::AddSameNamed(const QString &name)
{
    const bool fields = Holds(F.MultiSelection, 1);
    const bool combos = Holds(F.MultiSelection, 2);
    if (fields) {
        for (int m = 1; m <= T.FieldCount; ++m) {
            TextBoxControl *box = Nameing.at(m);
            if (box && box->Tag == name && !Holds(F.MultiSelection, {1, m})) {
                F.MultiSelection.push_back({1, m});
                box->setBackColor(Highlight);
            }
        }
    }
    if (combos) {
        for (int m = 1; m <= T.ComboCount; ++m) {
            controls::ComboBorder *combo = Cb.at(m);
            if (combo && ObjectTag(combo) == name && !Holds(F.MultiSelection, {2, m})) {
                F.MultiSelection.push_back({2, m});
                combo->setBackColor(Highlight);
            }
        }
    }
}

} // namespace engine
