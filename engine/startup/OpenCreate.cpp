#include "engine/startup/OpenCreate.h"

#include "engine/exchange/mailopen.h"

#include "recordstore/AppTables.h"
#include "recordstore/RecordStore.h"

#include "platform/MsgBox.h"

#include <QFileInfo>

namespace engine {

namespace {

// Caption numbers of the two commands' dialogs.
struct DialogCaptions {
    int confirm;
    int title;
};
constexpr DialogCaptions kOpenCaptions{35, 36};
constexpr DialogCaptions kCreateCaptions{41, 42};

constexpr int kFileNotFoundMessage = 1;
constexpr int kFileExistsMessage = 44;

// Saves a changed record first; false when it could not be saved, so the
// record stays shown rather than being dropped with its data set.
bool SaveChangedRecord(recordstore::RecordStore &store)
{
    return store.state().RecordDirty == 0 || store.SaveRecord();
}

// Shows the file dialog for the data files; true when a name was chosen.
bool ChooseDataFile(DataSetCommands &c, DialogCaptions captions)
{
    const QString pattern = QStringLiteral("*.") + c.Tables.DataExtension;
    mailopen &dialog = c.Dialog();
    dialog.setTypes({pattern, QStringLiteral("*.*")}, pattern);
    dialog.setConfirmCaption(c.AppCaptions[size_t(captions.confirm)]);
    dialog.setDialogCaption(c.AppCaptions[size_t(captions.title)]);
    if (dialog.exec() != QDialog::Accepted)
        c.Results.DataFilePath.clear();
    return !c.Results.DataFilePath.isEmpty();
}

void Report(const DataSetCommands &c, int message, const QString &path)
{
    QString text = c.Tables.AppMessages[size_t(message)];
    platform::MsgBox(text.replace(QLatin1Char('*'), path), platform::vbOKOnly, c.Tables.AppTitle);
}

void OpenChosen(DataSetCommands &c, int create)
{
    c.Results.DataFilePath = ForceDataExtension(c.Results.DataFilePath, c.Tables.DataExtension);
    c.Store.state().DataFilePath = c.Results.DataFilePath;
    c.Store.OpenDatabase(create);
}

} // namespace

QString ForceDataExtension(const QString &path, const QString &extension)
{
    const qsizetype nameStart = path.lastIndexOf(QLatin1Char('/')) + 1;
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    if (dot < nameStart)
        return path + QLatin1Char('.') + extension;
    return path.left(dot + 1) + extension;
}

void OpenDataSet(DataSetCommands &c)
{
    if (!SaveChangedRecord(c.Store))
        return;
    const bool chosen = ChooseDataFile(c, kOpenCaptions);
    if (c.ClearToolbarPress)
        c.ClearToolbarPress();
    if (!chosen)
        return;
    // The name as chosen must exist; a sibling with the data extension is
    // then opened, or offered to be made.
    if (!QFileInfo::exists(c.Results.DataFilePath)) {
        Report(c, kFileNotFoundMessage, c.Results.DataFilePath);
        return;
    }
    OpenChosen(c, 0);
}

void CreateDataSet(DataSetCommands &c)
{
    if (!SaveChangedRecord(c.Store))
        return;
    if (!ChooseDataFile(c, kCreateCaptions))
        return;
    const QString path = ForceDataExtension(c.Results.DataFilePath, c.Tables.DataExtension);
    if (QFileInfo::exists(path)) {
        Report(c, kFileExistsMessage, path);
        return;
    }
    OpenChosen(c, 1);
}

} // namespace engine
