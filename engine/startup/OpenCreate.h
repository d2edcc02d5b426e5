#pragma once

#include <QString>

#include <array>
#include <functional>

namespace recordstore {
struct AppTables;
class RecordStore;
}

namespace engine {

class mailopen;
struct FileDialogResults;

// What File > Open and File > Create need of the main window.
struct DataSetCommands {
    DataSetCommands(recordstore::RecordStore &store, const recordstore::AppTables &tables,
                    std::function<mailopen &()> dialog, FileDialogResults &results)
        : Store(store), Tables(tables), Dialog(std::move(dialog)), Results(results)
    {
    }

    recordstore::RecordStore &Store;
    const recordstore::AppTables &Tables; // DataExtension, AppMessages, AppTitle
    // The engine's file dialog, kept between uses (made at the first).
    std::function<mailopen &()> Dialog;
    FileDialogResults &Results;           // DataFilePath: the name chosen
    std::array<QString, 81> AppCaptions;  // 35, 36 Open; 41, 42 Create
    // Clears the toolbar's pressed-button look after Open's dialog.
    std::function<void()> ClearToolbarPress;
};

// File > Open (and the toolbar's Open image): another data set of the
// application, chosen in the file dialog; a chosen file that does not
// exist is reported and nothing changes.
void OpenDataSet(DataSetCommands &commands);

// File > Create: a new, empty data set under the chosen name; an existing
// file is never replaced.
void CreateDataSet(DataSetCommands &commands);

// The path with its file name's extension replaced by extension, or
// "." + extension added when the name has none. Only the file's own name is
// looked at, never its folders.
QString ForceDataExtension(const QString &path, const QString &extension);

} // namespace engine
