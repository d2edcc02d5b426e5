// Action texts of buttons and labels, and the placeholders they hold,
// filled from what the record page shows at the moment.

#include "engine/recordpage/Form2.h"

#include "engine/recordpage/ActionText.h"
#include "engine/recordpage/Placeholders.h"
#include "platform/MsgBox.h"
#include "platform/Shell.h"
#include "recordstore/AppTables.h"
#include "recordstore/RecordPage.h"
#include "recordstore/RecordStore.h"

#include <QDir>
#include <QFileInfo>

namespace engine {

namespace {

class ShownValues : public PlaceholderValues {
public:
    ShownValues(const Form2 &form, const recordstore::AppTables &tables)
        : f(form), T(tables), page(form.recordStore() ? &form.recordStore()->page() : nullptr)
    {
    }

    int currentRecord() const override
    {
        const recordstore::RecordStore *store = f.recordStore();
        return store ? store->state().CurrentRecord : 0;
    }
    QString programFolder() const override
    {
        QString folder = T.AppFolder;
        if (folder.size() > 1 && folder.endsWith(u'/'))
            folder.chop(1);
        return folder;
    }
    int fieldCount() const override { return T.FieldCount; }
    QString fieldText(int n) const override
    {
        if (page)
            return page->fieldText(n);
        const TextBoxControl *box = f.Nameing.at(n);
        return box ? box->text() : QString();
    }
    int comboCount() const override { return T.ComboCount; }
    QString comboText(int n) const override
    {
        if (page)
            return page->comboText(n);
        const controls::ComboBorder *combo = f.Cb.at(n);
        return combo ? combo->Text() : QString();
    }
    int memoCount() const override { return T.MemoCount; }
    QString memoText(int n) const override
    {
        if (page)
            return page->memoText(n);
        const MemoControl *memo = f.Notes.at(n);
        return memo ? memo->toPlainText() : QString();
    }
    int labelCount() const override { return T.LabelCount; }
    QString labelTag(int n) const override
    {
        const LabelControl *label = f.Title.at(n);
        return label ? label->Tag : QString();
    }
    QString labelCaption(int n) const override
    {
        if (page)
            return page->labelCaption(n);
        const LabelControl *label = f.Title.at(n);
        return label ? label->Caption() : QString();
    }
    int checkCount() const override { return T.CheckCount; }
    int checkValue(int n) const override
    {
        if (page)
            return page->checkValue(n);
        const controls::OptionBox *check = f.CheckBox.at(n);
        return check ? check->Value() : 0;
    }

private:
    const Form2 &f;
    const recordstore::AppTables &T;
    // The values as the store's page has them: while the page is held, the
    // record being worked on rather than the one its widgets still show.
    const recordstore::RecordPage *page;
};

// Generated programs keep the name <name>.exe that action texts use, so a
// program named beside the current folder or the application's folder
// gets its ".exe" back; any other name is looked up as given.
QString ProgramFile(const QString &program, const QString &appFolder)
{
    const QString withExtension = program + QStringLiteral(".exe");
    if (QFileInfo(withExtension).isFile())
        return QFileInfo(withExtension).absoluteFilePath();
    if (QDir::isRelativePath(program) && !appFolder.isEmpty()) {
        const QFileInfo beside(QDir(appFolder).filePath(withExtension));
        if (beside.isFile())
            return beside.absoluteFilePath();
    }
    return program;
}

} // namespace

QString Form2::ExpandPlaceholders(const QString &text) const
{
    return engine::ExpandPlaceholders(text, ShownValues(*this, T));
}

QString Form2::ExpandPlaceholders(const QString &text, const PlaceholderFilter &filter) const
{
    return engine::ExpandPlaceholders(text, ShownValues(*this, T), filter);
}

QString Form2::ExpandForAddress(const QString &text) const
{
    return engine::ExpandForAddress(text, ShownValues(*this, T));
}

QString Form2::ExpandForOpening(const QString &text) const
{
    return engine::ExpandForOpening(text, ShownValues(*this, T));
}

// Whatever fails on the way (no such program or document) is passed over.
void Form2::RunActionText(const QString &text, bool copyForPaste)
{
    const ActionPlan plan = PlanAction(text, ShownValues(*this, T));
    switch (plan.kind) {
    case ActionPlan::Kind::Nothing:
        return;
    case ActionPlan::Kind::Navigate:
        Command2_Click(plan.button);
        return;
    case ActionPlan::Kind::NewRecord:
        newbut_Click();
        return;
    case ActionPlan::Kind::Start:
    case ActionPlan::Kind::Open:
        break;
    }
    // The other application started with "-paste" takes the record from
    // the clipboard.
    if (copyForPaste && text.contains(QLatin1String("-paste"), Qt::CaseInsensitive))
        copyadress_Click();
    if (plan.kind == ActionPlan::Kind::Start)
        platform::StartProgram(ProgramFile(plan.program, T.AppFolder), plan.arguments);
    else
        OpenActionTarget(plan.target, plan.recordDecides);
}

void Form2::OpenLinkText(const QString &text)
{
    const ShownValues values(*this, T);
    OpenActionTarget(engine::ExpandForOpening(text, values), RecordDecidesTarget(text, values));
}

void Form2::OpenActionTarget(const QString &target, bool recordDecides)
{
    if (!recordDecides) {
        platform::OpenOrTell(target);
        return;
    }
    QString why;
    const QString checked = RecordTargetToOpen(target, T.AppFolder, &why);
    if (!checked.isEmpty())
        platform::OpenOrTell(checked);
    else if (!why.isEmpty())
        platform::MsgBox(why, platform::vbExclamation, T.AppTitle);
}

} // namespace engine
