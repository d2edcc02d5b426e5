#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>
#include <vector>

namespace designer {

constexpr int FilePlateCount = 10;

// What the configuration window `Form8` holds for the generated
// application. The window outlives the design: opening a design sets what
// the file holds and leaves the rest as it was.
struct ConfigWindow {
    QString Fonttext = QStringLiteral("Arial"); // font of the dialogs and of the application
    QString text3 = QStringLiteral("Made with Formacet.\r\n"); // the About text
    QString Text5; // main password, as platform/Password keeps it; "" for none
    // Document template extensions: the first is an XML record.
    std::array<QString, FilePlateCount> PlateExt{QStringLiteral("xml")};
    QString Text9 = QStringLiteral("csv");        // extension of the delimited-text export
    int Check1 = 1;                               // "Help File"
    std::array<int, 2> Check2{1, 1};              // "Calculator", "About Box"
    int Check15 = 0;                              // "Calendar"
    // The generated application's top menu titles File, Edit, Search, Help
    // (`mtitle`(0) to (3)) and `mtitle`(4).
    std::array<QString, 5> mtitle{QStringLiteral("&File"), QStringLiteral("&Edit"), QStringLiteral("&Search"),
                                  QStringLiteral("&Help"), QStringLiteral("Document")};
    QString Text6 = QStringLiteral("www.example.com"); // the web or mail address of the About box
    QString Text4 = QStringLiteral("dbd");        // the data file's extension
    QString Text2 = QStringLiteral(",");          // the export delimiter
    int Check3 = 0;                               // "0.00"
    int Check4 = 1;                               // "Export"
    int Check5 = 1;                               // the record toolbar strip is shown
    int Check7 = 0;                               // "Encryption"
    int Check8 = 1;                               // "Sizable"
    int Check9 = 1;                               // the image toolbar is shown
    int Check11 = 0;                              // "Charting"
    int Check12 = 0;
    int Check13 = 0;
    int Check14 = 0;
    int FieldToolBox = 0; // "Tool Box Field"
    int wMax = 0;         // "Max"

    bool operator==(const ConfigWindow &) const = default;
};

// The default colour palette: 96 colour numbers.
std::vector<quint32> DefaultColorTable();

// The file-properties window `FileProp`: outlives the design like Form8.
struct FilePropWindow {
    int DeskIcon = 0;                 // "Setup Desktop Icon"
    std::vector<QString> Comments = std::vector<QString>(9); // version and setup texts

    bool operator==(const FilePropWindow &) const = default;
};

// The search-result window `Form15`: outlives the design like Form8.
struct SearchColumnsWindow {
    std::vector<QString> Text1 = std::vector<QString>(11); // the column codes
    QString text3 = QStringLiteral("Arial"); // the result list's font
    int Check2 = 0;                          // italic
    int Check3 = 1;                          // the Print command
    int Check4 = 1;                          // "Export"
    int Check5 = 0; // "Search Last - First"
    int Check6 = 0; // "Multi-Select"

    bool operator==(const SearchColumnsWindow &) const = default;
};

constexpr int AppCaptionCount = 151;
constexpr int AppMessageCount = 60;
constexpr int StatisticsTextCount = 7;
constexpr int FunctionKeyTextCount = 12;
constexpr int OptionalProgramCount = 10;

// Settings of the generated application that the design keeps outside the
// settings windows.
struct AppSettings {
    int LanguageCode = 0;
    int UiCharset = 0; // character set of the designer's dialog and report fonts
    int DateObjectStyle = 0;
    bool Landscape = false; // the Page menu's landscape entry is checked
    std::array<QString, FilePlateCount> FilePlateText; // the document templates' texts
    QByteArray IconBytes; // the application icon as a whole icon file; empty: the default icon
    QString IconPath;     // the icon file chosen in the file dialog
    int EmailNameField = 0; // field box holding the addressee's name, 0 none
    // The colour palette, colour numbers 0x00BBGGRR.
    std::vector<quint32> ColorTable = DefaultColorTable();
    // The generated application's default texts, filled from the language
    // in use: 60 messages, 151 captions, 7 statistics texts.
    QStringList AppMessages = QStringList(60);
    QStringList AppCaptions = QStringList(151);
    QStringList StatisticsTexts = QStringList(7);
    int EmailField = 0;     // field box holding the e-mail address, 0 none
    int DateStampStyle = 0;
    std::vector<QString> FunctionKeyTexts = std::vector<QString>(FunctionKeyTextCount);
    std::vector<QString> OptionalPrograms = std::vector<QString>(OptionalProgramCount); // the Help menu's commands
    // The page's paper size, an index of the Page menu; 22 a size of its own.
    int PaperSizeIndex = 0;
    // Kept from file to file unchanged.
    int SpareSetting = 0;
    QString SpareText;

    bool operator==(const AppSettings &) const = default;
};

// Where the mock-up's strips and vertical scroll bar stand, in page pixels,
// as the design was last laid out.
struct SurfaceLayout {
    float StripWidth = 0;      // both strips `Shape1`
    float ScrollBarLeft = 0;   // `HScroll1`
    float LowerStripTop = 0;   // `Shape1`(1)
    float ScrollBarHeight = 0; // `HScroll1`

    bool operator==(const SurfaceLayout &) const = default;
};

} // namespace designer
