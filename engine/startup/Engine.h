#pragma once

#include "definition/AppDefinition.h"
#include "engine/exchange/mailopen.h"
#include "engine/recordpage/FormState.h"
#include "engine/search/ProgressWindow.h"
#include "engine/search/SearchState.h"
#include "engine/startup/LoginContext.h"
#include "engine/startup/OpenCreate.h"
#include "formula/FormulaState.h"
#include "platform/Files.h"
#include "recordstore/AppTables.h"
#include "recordstore/PageState.h"
#include "recordstore/ViewState.h"

#include <QString>

#include <memory>
#include <optional>

namespace recordstore {
class RecordStore;
}

namespace search {
class SearchSession;
}

namespace platform {
class Printer;
}

namespace reports {
class OutputCommands;
class ReportWindows;
}

namespace webexport {
class PdfCommands;
class WebExport;
} // namespace webexport

namespace charts {
class ChartCommands;
}

namespace engine {

class ExportCommand;
class ExportProgress;
class Form2;
class Form2Page;

// A running application: the main window built from the definition that its
// program file carries, the tables the rest of the engine reads, and the
// record store on its data set.
class Engine {
public:
    ~Engine();
    Engine(const Engine &) = delete;
    Engine &operator=(const Engine &) = delete;

    // Starts the application whose program file is programPath, with the
    // given command line (the program's arguments, joined by blanks): reads
    // the definition, builds the window and opens the data set, as the
    // program does before its window is first shown. Returns nothing when
    // start-up ended; the reason has been shown in a message box.
    static std::unique_ptr<Engine> Start(const QString &programPath, const QString &commandLine);

    // Shows the main window as the definition asks: centred on the screen,
    // or maximised.
    void show();

    Form2 &window() { return *m_form; }
    Form2Page &page() { return *m_page; }
    recordstore::RecordStore &store() { return *m_store; }
    FormState &formState() { return m_F; }
    recordstore::AppTables &tables() { return m_T; }
    recordstore::PageState &pageState() { return m_P; }
    recordstore::ViewState &view() { return m_V; }
    formula::FormulaState &formulas() { return m_formulas; }
    search::SearchState &search() { return m_search; }
    ProgressWindow &progress() { return m_progress; }
    LoginContext &login() { return *m_login; }
    // The Find dialog, the results windows and their shared state.
    search::SearchSession &searchSession() { return *m_searchSession; }
    const definition::AppDefinition &definition() const { return m_definition; }
    // The printer and the record page's print, document and mail commands.
    platform::Printer &printer() { return *m_printer; }
    reports::OutputCommands &output() { return *m_output; }
    // The report windows, one per report.
    reports::ReportWindows &reports() { return *m_reports; }
    // The chart and statistics commands and their windows.
    charts::ChartCommands &charts() { return *m_charts; }
    // The record page's PDF document, mail and PDF export commands.
    webexport::PdfCommands &pdfCommands() { return *m_pdfCommands; }

private:
    Engine();

    // The start-up steps, in their order.
    void Load(const QString &programPath, const QString &commandLine);
    void PrepareTables();
    void TakeNames(const QString &programPath, const QString &commandLine);
    void LoadBlankPicture();
    void ReadOwnDefinition(const QString &programPath);
    void ReadSettingsFile();
    void HandOffLogin();
    void ShowPictureFields();
    void OpenStartDataSet(const QString &dataFilePath);
    void ConnectWindowCommands(const QString &dataFilePath);
    void ConnectExport();
    void PasteStart();

    recordstore::AppTables m_T;
    recordstore::PageState m_P;
    recordstore::ViewState m_V;
    formula::FormulaState m_formulas;
    search::SearchState m_search;
    ProgressWindow m_progress{m_search};
    FormState m_F;
    definition::AppDefinition m_definition;
    FileDialogContext m_fileContext;
    FileDialogResults m_fileResults;
    std::unique_ptr<Form2Page> m_page;
    std::unique_ptr<Form2> m_form;
    std::unique_ptr<LoginContext> m_login;
    std::unique_ptr<recordstore::RecordStore> m_store;
    std::unique_ptr<DataSetCommands> m_dataSetCommands;
    std::unique_ptr<search::SearchSession> m_searchSession;
    std::unique_ptr<platform::Printer> m_printer;
    std::unique_ptr<reports::OutputCommands> m_output;
    std::unique_ptr<reports::ReportWindows> m_reports;
    std::unique_ptr<charts::ChartCommands> m_charts;
    std::unique_ptr<ExportProgress> m_exportProgress;
    std::unique_ptr<ExportCommand> m_export;
    std::unique_ptr<webexport::WebExport> m_webExport;
    std::unique_ptr<webexport::PdfCommands> m_pdfCommands;
    QString m_definitionPath;
    // The program file as it was before its definition was read.
    std::optional<platform::FileIdentity> m_definitionIdentity;
    bool m_pasteStart = false;
};

} // namespace engine
