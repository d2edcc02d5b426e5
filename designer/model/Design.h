#pragma once

#include "designer/model/AppSettings.h"
#include "designer/model/Geometry.h"
#include "designer/model/MockMenus.h"
#include "designer/model/ObjectKind.h"
#include "designer/model/ReportModel.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>
#include <cassert>
#include <vector>

namespace designer {

// One kind's objects: element i is object i, and `ObjectCount` is the
// highest index in use (-1 for none in the kinds that start at element 0).
// The table has the kind's fixed size, allocated on the heap.
template <typename T>
struct KindTable {
    explicit KindTable(int highestIndex) : Items(std::size_t(highestIndex) + 1) {}

    T &operator[](int i)
    {
        assert(i >= 0 && i < Size());
        return Items[std::size_t(i)];
    }
    const T &operator[](int i) const
    {
        assert(i >= 0 && i < Size());
        return Items[std::size_t(i)];
    }
    int Size() const { return int(Items.size()); }
    int HighestIndex() const { return Size() - 1; }
    // Whether i is a slot of this table (an index read from a file or a
    // stream is checked with this before use).
    bool HasSlot(int i) const { return i >= 0 && i < Size(); }

    std::vector<T> Items;
    int ObjectCount = 0;

    bool operator==(const KindTable &) const = default;
};

// The border frame behind a field, memo or combo box.
struct BoxFrame {
    Rect Place;
    int BorderStyle = 1; // 0 no frame
    Colour BorderColor = Black;
    Colour Fillcolor = White;

    bool operator==(const BoxFrame &) const = default;
};

// The flags every placed object has in its kind's tables.
// `Page` is the `PageTable` entry, `Print` the `PrintTable` entry and so on.
struct TableEntries {
    int Page = NotPlaced;
    int Print = 0;
    int Lock = 0;
    int NoSearch = 0;
    int Chart = 0;
    int TabOrder = 0;

    bool operator==(const TableEntries &) const = default;
};

// A Field Box (`nameing`).
struct FieldBox {
    Rect Place;
    bool Visible = false;
    bool Enabled = true;
    QString Tag;         // the field's name
    int MaxLength = 30;  // the field's length in characters
    QString Text;        // default value as typed on the page
    int Alignment = 0;   // 0 left, 1 right, 2 centred
    QString ToolTipText; // help text
    FontSetting Font;
    Colour ForeColor = Black;
    Colour BackColor = White;
    int Appearance = 0;
    int BorderStyle = 0;
    BoxFrame Frame; // `FieldShape`
    TableEntries Tables;
    int FieldNA = 0; // -1: kept between runs, not stored in the record
    int NoDefaultDate = 0;
    int FieldDayOffset = 0;
    int FieldTextCase = 0;
    int FieldType = 0; // a field type code
    QString FieldScript;
    double FieldDefault = 0; // date-time value typed into a time field

    bool operator==(const FieldBox &) const = default;
};

// A Memo Box (`notes`); slot 1 is the Document Box.
struct MemoBox {
    Rect Place;
    bool Visible = false;
    bool Enabled = true;
    QString Tag;
    int MaxLength = 2000;
    QString ToolTipText;
    FontSetting Font;
    Colour ForeColor = Black;
    Colour BackColor = White;
    int Appearance = 0;
    int BorderStyle = 0;
    int ScrollBars = 2; // 0 none, 1 horizontal, 2 vertical, 3 both
    BoxFrame Frame;     // `NoteShape`
    TableEntries Tables;

    bool operator==(const MemoBox &) const = default;
};

// A Combo Box (`cbedit`).
struct ComboBox {
    Rect Place;
    bool Visible = false;
    bool Enabled = true;  // the list box inside takes input
    bool Enabled2 = true; // the control itself takes input
    QString Tag;
    int MaxLength = 0;
    int TextCase = 0;
    QString Text;
    QString ToolTipText;
    FontSetting Font;
    Colour ForeColor = Black;
    Colour BackColor = White;
    int Border = 2;
    BoxFrame Frame; // `ComboShape`
    TableEntries Tables;
    int ComboType = 0;
    // The list: `ComboItems` entries 1 to `ComboItemCount` are Items[0 ..].
    QStringList Items;
    int ComboItemCount() const { return int(Items.size()); }

    bool operator==(const ComboBox &) const = default;
};

// A picture (`Pixbox`): a Picture Field Box when Stretch is set, else a
// plain picture.
struct Picture {
    Rect Place;
    bool Visible = false;
    bool Enabled = true;
    QString ToolTipText;
    int Appearance = 0;
    bool Stretch = false;
    int BorderStyle = 1;
    QString Tag; // link
    QString PictureFieldName;
    QString PicturePath; // the image file; empty for none
    TableEntries Tables;

    bool operator==(const Picture &) const = default;
};

// A Check Box (`Checkbox`).
struct CheckBox {
    Rect Place;
    bool Visible = false;
    bool Enabled = true;
    QString Tag;
    QString Tip;
    int Value = 0;
    int Appearance = 0;
    TableEntries Tables;

    bool operator==(const CheckBox &) const = default;
};

// A label (`Title`). Its size follows its caption; the view keeps Width and
// Height up to date.
struct Label {
    Rect Place;
    bool Visible = false;
    bool Enabled = true;
    QString Caption;
    QString Tag; // link or action text
    QString ToolTipText;
    FontSetting Font;
    Colour ForeColor = Black;
    int Alignment = 0;
    TableEntries Tables;

    bool operator==(const Label &) const = default;
};

// A line (`LineXY`), its ends in page pixels.
struct Line {
    float X1 = 0;
    float Y1 = 0;
    float X2 = 0;
    float Y2 = 0;
    Colour BorderColor = Black;
    bool Visible = false;
    TableEntries Tables;

    bool operator==(const Line &) const = default;
};

// A square (`BOXes`) with its handle (`Boxedit`) over the same rectangle.
struct Square {
    Rect Place;
    bool Visible = false;
    bool HandleEnabled = true;
    Colour BackColor = White;
    Colour BorderColor = Black;
    Colour FillColor = Black;
    int Shape = 1; // figure code; 3 a circle
    int BorderWidth = 1;
    int BorderStyle = 1;
    int FillStyle = 1; // 1 transparent
    int BackStyle = 1; // 1 opaque
    TableEntries Tables;

    bool operator==(const Square &) const = default;
};

// A script object (`DivBox`).
struct Script {
    Rect Place;
    bool Visible = false;
    bool Enabled = true;
    QString Tag; // the script's HTML text
    QString ToolTipText;
    TableEntries Tables;

    bool operator==(const Script &) const = default;
};

// A button (`Command1`).
struct Button {
    Rect Place;
    bool Visible = false;
    bool Enabled = true;
    QString Caption;
    QString Tag; // action text
    QString ToolTipText;
    FontSetting Font;
    Colour BackColor = 0x8000000F; // button face
    Colour ForeColor = Black;
    int Value = 0;
    int ButtonIcon = 0;
    QString ButtonScript;
    TableEntries Tables;

    bool operator==(const Button &) const = default;
};

// The record navigation strip (`Frame3`), in window pixels.
struct NavigationStrip {
    float Left = 0;
    float Top = 0;
    float Width = 0;
    float Height = 0;
    bool Visible = true;

    bool operator==(const NavigationStrip &) const = default;
};

// The mock-up of the generated application's window: what the author sets
// on it is the application's own.
struct Mockup {
    QString Caption = QStringLiteral("Blank");
    // The window's outer size in pixels.
    float WindowWidth = 0;
    float WindowHeight = 0;
    MockMenus Menus;
    std::array<QString, PageCount> PageCaption;
    NavigationStrip Strip;
    bool ToolbarVisible = true;     // the image toolbar strip `Shape1`(0)
    bool MailImageVisible = false;  // `Image5`, shown with an e-mail field
    bool ChartImageVisible = true;  // `Image7`
    qint16 ScrollPattern = 0;       // track pattern of both scroll bars
    Colour ScrollBackColor = White; // back colour of both scroll bars
    // Fixed controls whose places the layout sets and the design file
    // keeps, in window pixels: the toolbar strip's width (the bottom strip
    // takes the same), the bottom strip's top, the vertical scroll bar's
    // left and height.
    float ToolbarWidth = 0;
    float BottomStripTop = 0;
    float VScrollLeft = 0;
    float VScrollHeight = 0;

    bool operator==(const Mockup &) const = default;
};

// The design: every object of every kind with its tables, the page and the
// mock-up around it. Plain data: the canvas, the tools, the property bar,
// the dialogs, the design file and the builder all read and write it.
//
// Table names and where they stand here:
//   `PageTable`, `PrintTable`, `LockTable`, `NoSearchTable`, `ChartTable`,
//   `TabOrderTable` of kind k, index i:  <kind>[i].Tables.Page ... .TabOrder
//   `FieldNA`, `FieldType`, `FieldScript`, ...: nameing[i].FieldNA ...
//   `ComboType`, `ComboItems`:  cbedit[i].ComboType, cbedit[i].Items
//   `ButtonScript`, `ButtonIcon`: Command1[i].ButtonScript, .ButtonIcon
//   `PicturePath`, `PictureFieldName`: Pixbox[i].PicturePath ...
//   `ObjectCount` of a kind: <kind>.ObjectCount
class Design {
public:
    // A new design: the templates, the unplaced special labels and
    // Document Box, and the "New Record" button on page 1.
    Design();

    KindTable<FieldBox> nameing{MaxFieldIndex};
    KindTable<MemoBox> notes{MaxMemoIndex};
    KindTable<ComboBox> cbedit{MaxComboIndex};
    KindTable<Picture> Pixbox{MaxPictureIndex};
    KindTable<CheckBox> Checkbox{MaxCheckIndex};
    KindTable<Label> Title{MaxLabelIndex};
    KindTable<Line> LineXY{MaxLineIndex};
    KindTable<Square> BOXes{MaxSquareIndex};
    KindTable<Script> DivBox{MaxScriptIndex};
    KindTable<Button> Command1{MaxButtonIndex};

    // The page surface `Picture1`: size in pixels, one colour per page.
    float PageWidth = 0;
    float PageHeight = 0;
    std::array<Colour, PageCount> PageBackColor{};
    // How the tile picture is painted: 0 tiled, 1 a column down the left
    // edge, 2 a row along the top edge, 3 no tiles.
    int BackgroundMode = 3;
    QString TilePicturePath;
    QString DefaultFieldImagePath;

    Mockup Form;
    SurfaceLayout Layout;

    ConfigWindow Form8;
    FilePropWindow FileProp;
    SearchColumnsWindow Form15;
    AppSettings Settings;

    // The reports; entry i is report i, `ReportCount` the number in use.
    std::vector<Report> ReportDesigners;
    int ReportCount() const { return int(ReportDesigners.size()); }

    // The `ObjectCount` of a kind given by its code; null for a code that
    // names no object kind.
    int *ObjectCount(int kind);
    // The `PageTable` entry of object i of a kind; null when the kind or
    // the index is out of range.
    const TableEntries *Tables(int kind, int i) const;
    TableEntries *Tables(int kind, int i);

    bool operator==(const Design &) const = default;
};

// The templates of a new design, in page pixels at the screen's scale.
// The add tools copy element 0 of a kind into a new slot.
FieldBox FieldTemplate();
MemoBox MemoTemplate();
MemoBox DocumentBoxTemplate();
ComboBox ComboTemplate();
Picture PictureTemplate();
CheckBox CheckTemplate();
Label LabelTemplate();
Line LineTemplate();
Square SquareTemplate();
Script ScriptTemplate();
Button ButtonTemplate();

} // namespace designer
