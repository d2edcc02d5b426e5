#pragma once

#include "platform/FieldTypes.h"
#include "platform/TableSizes.h"

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace recordstore {

// Kinds of design objects, numbered as the design streams number them.
enum ObjectKind : int {
    KindField = 1,
    KindMemo = 2,
    KindCombo = 3,
    KindPicture = 4,
    KindCheck = 5,
    KindLabel = 6,
    KindLine = 7,
    KindSquare = 8,
    KindScript = 9,
    KindButton = 20,
};

// Fixed table sizes: the highest index each kind may use, and the pages.
using namespace platform::sizes;
constexpr int MessageCount = 60;

// A page entry: 0 to 4 a page, -1 all pages, 5 and above on no page.
constexpr int AllPages = -1;
inline bool IsPlaced(int page) { return page >= -1 && page <= 4; }

// Field types, named where every layer sees them.
using platform::FieldTypeCode;
using enum platform::FieldTypeCode;

// What the application's definition tells the record store and the formula
// engine: filled once by the start-up, read by everyone after. Per-object
// tables are indexed by the object's control-array index and sized to the
// kind's count + 1.
struct AppTables {
    // Highest control-array index in use per kind, -1 when the kind has no
    // object. Field, combo, memo boxes and labels count from 1 (element 0 is
    // the template); check boxes and pictures from 0.
    int FieldCount = -1;
    int ComboCount = -1;
    int MemoCount = -1;
    int CheckCount = -1;
    int PictureCount = -1;
    int LabelCount = -1;
    int ButtonCount = -1;

    // PageTable per kind.
    std::vector<int> FieldPage, ComboPage, MemoPage, CheckPage, PicturePage, LabelPage;

    // Field boxes.
    std::vector<int> FieldType;      // FieldTypeCode
    std::vector<int> FieldNA;        // non-zero: kept in the settings file, not in the record
    std::vector<QString> FieldScript; // prepared formula text, "" for none
    std::vector<int> FieldDayOffset; // days added to today for date defaults and date formulas
    std::vector<int> NoDefaultDate;  // 1: a new record leaves the date empty

    // Combo boxes: value type 0 text, 1 number, 2 to 4 fixed decimals, 5 whole.
    std::vector<int> ComboType;

    // Check boxes: the value a new or cleared record gives.
    std::vector<int> CheckDefault;

    // LockTable per kind: 1 when a value cannot be changed once entered.
    std::vector<int> FieldLock, ComboLock, MemoLock, CheckLock;

    // TabOrderTable per kind: the tab and export order number + 10 (from 11).
    std::vector<int> FieldTabOrder, ComboTabOrder, MemoTabOrder, CheckTabOrder;

    // Picture objects: 1 when the picture is stretched to its box, which
    // makes it a picture field whose image comes from the record.
    std::vector<int> PictureStretched;

    // Buttons.
    std::vector<QString> ButtonScript;

    int ShowZeroValues = 0;   // 1: number fields show zero values
    int DateStampStyle = 0;   // 0 to 5
    int ScrambleOn = 0;       // 1: record texts pass through the scramble table
    int FlowPageEnabled = 0;  // 1: every record ends with the flow-page area
    QString DataExtension;    // up to three characters, no dot
    QChar FieldSeparator = ',';
    int PicturesInFolder = 0; // 1: the data set has a pictures folder
    int OpenAtLastRecord = 0; // 1: opening an existing data set shows its last record

    std::array<QString, MessageCount> AppMessages; // entries 0 to 59
    QString AppTitle;

    int LoginUser = 0;    // 1: the login made the user read-only
    int UserReadOnly = 0; // 1: the logged-in user may not change records

    // Whether the logged-in user may only read: nothing they type is kept
    // and nothing is saved or created for them.
    bool ReadOnlyUser() const { return UserReadOnly == 1 || LoginUser == 1; }

    QString DataFilePath; // the data file to open at start
    double CreationDate = 0; // today, as a date serial without time
    QChar DecimalSeparator = '.';
    QString AppFolder;    // the application's folder, ending with "/"

    // Gives every per-object table entries up to its kind's count; entries
    // already there keep their values.
    void sizeTables();
};

} // namespace recordstore
