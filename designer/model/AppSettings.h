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
    QString text3;                              // the About text
    QString Text5; // main password, as platform/Password keeps it; "" for none
    std::array<QString, FilePlateCount> PlateExt; // document template extensions
    QString Text9;                                // extension of the delimited-text export
    int Check1 = 0;                               // "Help File"
    std::array<int, 2> Check2{};                  // "Calculator", "About Box"
    int Check15 = 0;                              // "Calendar"
    // The generated application's top menu titles File, Edit, Search, Help
    // (`mtitle`(0) to (3)) and `mtitle`(4).
    std::array<QString, 5> mtitle;

    bool operator==(const ConfigWindow &) const = default;
};

// The default colour palette: 96 colour numbers.
std::vector<quint32> DefaultColorTable();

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
