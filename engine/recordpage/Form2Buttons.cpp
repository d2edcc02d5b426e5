// The buttons of the record page: a button runs its script line by line,
// or, with no script, carries out its action text.

#include "engine/recordpage/Form2.h"
#include "engine/recordpage/Form2Entry.h"

#include "engine/recordpage/EventHook.h"
#include "formula/ButtonScripts.h"
#include "formula/FieldFormulas.h"
#include "formula/PageBoxes.h"
#include "platform/MsgBox.h"
#include "platform/TableAccess.h"
#include "platform/WinInput.h"
#include "recordstore/AppTables.h"
#include "recordstore/PageState.h"
#include "recordstore/RecordStore.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>

#include <exception>

namespace engine {

namespace {

// The script's lines, as the builder separates them (CR LF); a line end
// of the platform's own counts as well.
QStringList ScriptLines(const QString &script)
{
    QStringList lines = script.split(u'\n');
    for (QString &line : lines)
        if (line.endsWith(u'\r'))
            line.chop(1);
    return lines;
}

} // namespace

void Form2::WatchButtonInput(int index)
{
    ButtonControl *button = Command1.at(index);
    if (!button)
        return;
    EventHook::Install(button, [this, index](QEvent *event) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            // Every mouse button runs the button, so the button keeps the
            // press of any of them and gets its release.
            if (static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton) {
                event->accept();
                return true;
            }
            return false;
        case QEvent::MouseButtonRelease:
            Command1_MouseUp(index);
            return false;
        case QEvent::KeyPress: {
            const int keyCode = platform::KeyCodeOf(*static_cast<QKeyEvent *>(event));
            Command1_KeyDown(index, keyCode);
            return keyCode == platform::vbKeyUp || keyCode == platform::vbKeyDown;
        }
        default:
            return false;
        }
    });
}

// A button runs when the mouse is released over it, whichever button it
// was; a press from the keyboard only clicks it.
void Form2::Command1_MouseUp(int index)
{
    RunButton(index);
}

void Form2::Command1_KeyDown(int, int keyCode)
{
    if (keyCode == platform::vbKeyUp)
        HScroll1->setValue(HScroll1->Value() - 10);
    else if (keyCode == platform::vbKeyDown)
        HScroll1->setValue(HScroll1->Value() + 10);
}

// The button is disabled while it runs, so it cannot start again meanwhile.
void Form2::RunButton(int index)
{
    QPointer<ButtonControl> button = Command1.at(index);
    if (!button || !button->isEnabled())
        return;
    button->setEnabled(false);
    const bool scripted = !platform::At(T.ButtonScript, index).isEmpty();
    if (scripted)
        RunButtonScript(index);
    else
        RunActionText(button->Tag, true);
    if (button)
        button->setEnabled(true);
}

// Each line takes the values of the moment it runs, so a later line sees
// what earlier lines assigned or counted. A failing line is passed over;
// one "Error" at the end says that something failed.
void Form2::RunButtonScript(int index)
{
    if (m_store && m_store->state().RecordDirty == -1)
        m_store->SaveRecord();
    // The lines read the record as stored now, so the lock taken at the end
    // finds nothing newer to show over their values.
    if (m_store)
        m_store->RefreshIfSavedElsewhere();
    bool failed = false;
    for (const QString &line : ScriptLines(T.ButtonScript[size_t(index)])) {
        if (!m_formulas || !m_formulaPage) {
            failed = true;
            break;
        }
        formula::PageBoxes boxes(T, *m_formulaPage, P);
        formula::FormulaContext context{boxes, *m_formulas, formula::Dialect::Engine, T.ShowZeroValues != 0};
        formula::RecordFacts facts;
        if (m_store) {
            facts.CurrentRecord = m_store->state().CurrentRecord;
            facts.CreationDate = m_store->state().CreationDate;
        }
        try {
            const formula::ButtonLineOutcome outcome = formula::RunButtonScriptLine(line, context, facts);
            if (outcome.kind == formula::ButtonLineOutcome::Failed)
                failed = true;
            else if (outcome.kind == formula::ButtonLineOutcome::Query)
                failed |= !OpenQueryWindow || !OpenQueryWindow(outcome.query);
        } catch (const std::exception &) {
            failed = true;
        }
    }
    if (m_formulas && m_formulaPage)
        formula::RunFieldFormulas(T, *m_formulaPage, P, *m_formulas, m_store ? m_store->state().CurrentRecord : 0);
    entry::LockShownRecord(*this); // the record counts as changed after any script
    if (failed)
        platform::MsgBox(QStringLiteral("Error"), platform::vbOKOnly);
}

} // namespace engine
