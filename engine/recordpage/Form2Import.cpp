// File > Import: records from XML record files, from delimited text or
// from another data set of the application, into the open data set.

#include "engine/recordpage/Form2.h"
#include "engine/recordpage/Form2Entry.h"

#include "engine/exchange/DataSetImport.h"
#include "engine/exchange/DelimitedImport.h"
#include "engine/exchange/mailopen.h"
#include "formula/FormulaState.h"
#include "platform/ExchangeText.h"
#include "platform/Files.h"
#include "platform/MsgBox.h"
#include "platform/RuntimeError.h"
#include "platform/TableAccess.h"
#include "recordstore/AppTables.h"
#include "recordstore/DataSetFiles.h"
#include "recordstore/PageState.h"
#include "recordstore/RecordPage.h"
#include "recordstore/RecordStore.h"
#include "recordstore/ViewState.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>

#include <optional>

namespace engine {

namespace {

// Pending window events run while rows are read, a few times a second:
// often enough to repaint, seldom enough not to slow the import.
class YieldingProgress : public ImportProgress {
public:
    YieldingProgress() { m_clock.start(); }
    bool step(qint64, qint64) override
    {
        if (m_clock.elapsed() >= 50) {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            m_clock.restart();
        }
        return true;
    }

private:
    QElapsedTimer m_clock;
};

// While an import runs, the commands that could start another one or
// change what it writes are off.
class ImportGuard {
public:
    explicit ImportGuard(std::initializer_list<QAction *> actions) : m_actions(actions)
    {
        for (QAction *a : m_actions) {
            m_enabled << a->isEnabled();
            a->setEnabled(false);
        }
    }
    ~ImportGuard()
    {
        for (qsizetype k = 0; k < m_actions.size(); ++k)
            m_actions[k]->setEnabled(m_enabled[k]);
    }

private:
    QList<QAction *> m_actions;
    QList<bool> m_enabled;
};

// A record file's text as the data set keeps it; replaced counts the
// characters it cannot hold. Nothing when it cannot be read, with error
// set to the run-time error.
std::optional<QString> WholeFileText(const QString &path, qint64 &replaced, int &error)
{
    try {
        return platform::ImportedText(platform::ReadFileWhole(path), &replaced);
    } catch (const platform::RuntimeError &e) {
        error = e.number();
        return std::nullopt;
    }
}

// The closing words of an import, after its problem and before the values
// it changed; the warning icon when there is either.
void ShowImportClosing(QString closing, const ImportOutcome &outcome, const QString &title)
{
    const QString changed = ChangedValuesText(outcome);
    const QString pictures = SkippedPicturesText(outcome);
    for (const QString &words : {changed, pictures})
        if (!words.isEmpty())
            closing += QStringLiteral("\n\n") + words;
    if (!outcome.problem.isEmpty())
        closing = outcome.problem + QStringLiteral("\n\n") + closing;
    platform::MsgBox(closing,
                     changed.isEmpty() && pictures.isEmpty() && outcome.problem.isEmpty() ? platform::vbInformation
                                                                                          : platform::vbExclamation,
                     title);
}

} // namespace

void Form2::setFileDialog(std::function<mailopen *()> make, FileDialogResults *results)
{
    m_makeFileDialog = std::move(make);
    m_fileResults = results;
}

mailopen *Form2::fileDialog()
{
    if (!m_fileDialog && m_makeFileDialog)
        m_fileDialog = m_makeFileDialog();
    return m_fileDialog;
}

void Form2::importtxt_Click()
{
    if (!m_store || !m_fileResults || m_importing || !fileDialog())
        return;
    FinishEntry();
    recordstore::StoreState &S = m_store->state();
    if (S.RecordDirty == -1 && !m_store->SaveRecord())
        return;
    const bool oneRecord = S.RecordCount == 1;

    m_fileResults->ExportFormat = FormatDelimitedText;
    const QString textPattern = QStringLiteral("*.") + F.TextExtension;
    m_fileDialog->setTypes({textPattern, QStringLiteral("*.") + T.DataExtension, QStringLiteral("*.xml"),
                            QStringLiteral("*.*")},
                           textPattern);
    // The open data set is offered as no source of its own.
    if (QFileInfo(m_fileDialog->ChosenFolder() + m_fileDialog->txtSearchSpec->text()) == QFileInfo(S.DataFilePath))
        m_fileDialog->setFileName(QString());
    m_fileDialog->setConfirmCaption(F.AppCaptions[40]);
    m_fileDialog->setDialogCaption(F.AppCaptions[39]);
    if (m_fileDialog->exec() != QDialog::Accepted)
        m_fileResults->DataFilePath.clear();
    const QString chosen = m_fileResults->DataFilePath;
    if (chosen.isEmpty())
        return;
    // A record that may not change takes nothing, and no record is made.
    if (entry::ReadOnly(*this))
        return;

    entry::LockShownRecord(*this);
    QCoreApplication::processEvents();
    // The first row fills the data set's only record while it is the empty
    // one a new data set starts with; one that holds a user's values is
    // kept, and every row is appended. Asked once the record is locked, so
    // no other copy can fill it meanwhile.
    const bool intoOnlyRecord = oneRecord && m_store->RecordHoldsNoEntry(S.CurrentRecord);
    if (QFileInfo(chosen).isFile()) {
        m_importing = true;
        ImportGuard guard{importtxt, Exporting, pasting};
        switch (m_fileResults->ExportFormat) {
        case FormatXml:
            ImportXmlFiles(chosen);
            break;
        case FormatDataSet:
            ImportOtherDataSet(chosen);
            break;
        default:
            ImportDelimited(chosen, intoOnlyRecord);
            break;
        }
        m_importing = false;
    }
    Frame3->update();
}

// Each file becomes a new record filled by the XML reader; the last one
// stays shown, changed and not yet saved.
void Form2::ImportXmlFiles(const QString &chosen)
{
    recordstore::StoreState &S = m_store->state();
    if (S.RecordDirty != 0 && !m_store->SaveRecord())
        return;
    // What an earlier import left when it was ended before its records
    // were stored.
    m_store->ClearUnsavedPictures();
    QStringList files;
    const QString folder = QFileInfo(chosen).absolutePath() + u'/';
    if (m_fileDialog->allXmlTicked()) {
        for (int k = 0; k < m_fileDialog->filList->count(); ++k)
            files << folder + m_fileDialog->filList->item(k)->text();
    } else {
        files << chosen;
    }
    int added = 0;
    qint64 replaced = 0;
    ImportOutcome changes;
    // A file that names no object of the page would give a record as empty
    // as a new one, which the user may have no way to remove: no record is
    // made for it, nor for a file that cannot be read.
    std::vector<PassedOverFile> passedOver;
    for (const QString &file : files) {
        const QString name = QFileInfo(file).fileName();
        qint64 unheld = 0;
        int error = 0;
        const std::optional<QString> text = WholeFileText(file, unheld, error);
        if (!text || !XmlNamesAnObject(*text)) {
            passedOver.push_back({name, text ? 0 : error});
            continue;
        }
        if (S.RecordDirty != 0 && !m_store->SaveRecord())
            break;
        if (!m_store->NewRecord())
            break;
        ++added;
        replaced += unheld;
        const size_t noted = changes.notes.size();
        XMLimport(*text, &changes);
        for (size_t k = noted; k < changes.notes.size(); ++k)
            changes.notes[k].file = name;
    }
    changes.problem = PassedOverFilesText(passedOver);
    ShowImportClosing(ImportClosingText(added, replaced), changes, T.AppTitle);
}

void Form2::ImportDelimited(const QString &chosen, bool intoOnlyRecord)
{
    // The rows go into the page the store clears and packs, which holds its
    // values while the rows are appended.
    recordstore::RecordPage &page = m_store->page();
    YieldingProgress progress;
    DelimitedImportTarget target{T, *m_store, P, page, {}, {}, {}, windowTitle(), &progress};
    ImportObjects &o = target.Objects;
    o.FieldTags.resize(size_t(std::max(0, T.FieldCount + 1)));
    for (int i = 1; i <= T.FieldCount; ++i)
        if (const TextBoxControl *box = Nameing.at(i))
            o.FieldTags[size_t(i)] = box->Tag;
    o.ComboTags.resize(size_t(std::max(0, T.ComboCount + 1)));
    for (int i = 1; i <= T.ComboCount; ++i)
        if (const controls::ComboBorder *combo = Cb.at(i))
            o.ComboTags[size_t(i)] = ObjectTag(combo);
    o.MemoTags.resize(size_t(std::max(0, T.MemoCount + 1)));
    for (int i = 1; i <= T.MemoCount; ++i)
        if (const MemoControl *memo = Notes.at(i))
            o.MemoTags[size_t(i)] = memo->Tag;
    o.CheckTags.resize(size_t(std::max(0, T.CheckCount + 1)));
    for (int i = 0; i <= T.CheckCount; ++i)
        if (const controls::OptionBox *check = CheckBox.at(i))
            o.CheckTags[size_t(i)] = check->Tag();
    o.PictureNames.resize(size_t(std::max(0, T.PictureCount + 1)));
    for (int i = 0; i <= T.PictureCount; ++i)
        if (Pixbox.at(i))
            o.PictureNames[size_t(i)] = platform::At(F.PictureFieldName, i);
    target.PictureSizeTwips = [this](int i) {
        const ImageControl *picture = Pixbox.at(i);
        return picture ? TwipsRect(picture).size().toSize() : QSize();
    };
    target.ShowPicture = [&page](int i, const QImage &picture) { page.setPictureImage(i, picture); };
    ImportOutcome outcome;
    {
        std::optional<formula::HeldClock> clock; // the rows' formulas see one moment
        if (m_formulas)
            clock.emplace(*m_formulas);
        outcome = ImportDelimitedText(target, chosen, intoOnlyRecord);
    }
    ShowImportClosing(ImportClosingText(outcome.imported - outcome.filled, outcome.replaced, outcome.filled), outcome,
                      T.AppTitle);
}

// The copies are appended byte for byte; the last one is shown.
void Form2::ImportOtherDataSet(const QString &chosen)
{
    recordstore::StoreState &S = m_store->state();
    if (!m_store->SaveRecord())
        return;
    const DataSetImportOutcome outcome = ImportDataSet(
        *m_store, chosen, recordstore::ResolveDataSetPaths(chosen, T.DataExtension, QString()).PicturesFolder);
    QStringList closing{ImportClosingText(outcome.copied, 0), SkippedRecordsText(outcome.skipped),
                        MissingPicturesText(outcome.picturesMissing)};
    closing.removeAll(QString());
    const QString problem = outcome.diskFull ? T.AppMessages[14] : outcome.problem;
    if (!problem.isEmpty())
        platform::MsgBox(problem + QStringLiteral("\n\n") + closing.join(u'\n'), platform::vbOKOnly, T.AppTitle);
    else
        platform::MsgBox(closing.join(u'\n'),
                         outcome.skipped + outcome.picturesMissing > 0 ? platform::vbExclamation : platform::vbInformation,
                         T.AppTitle);
    if (outcome.lastRecord > 0) {
        S.CurrentRecord = outcome.lastRecord;
        m_store->FollowShownRecord();
        m_store->LoadRecord();
    }
}

} // namespace engine
