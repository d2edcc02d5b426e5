#pragma once

// Design files written item by item, in the layout of any format number,
// independently of the design file writer: what the reader is tested on,
// and what the writer's bytes are compared with.

#include "SectionFixtures.h"

#include "definition/ItemStream.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>

#include <array>
#include <vector>

namespace fixtures {

// Equal bytes, or where they first differ.
::testing::AssertionResult SameBytes(const QByteArray &actual, const QByteArray &expected);

class FixtureFile {
public:
    explicit FixtureFile(int version) : Version(version) {}

    const int Version;

    void text(const QString &v);
    void int16(int v) { m_w.valueSlot(definition::SlotType::Integer, v, ""); }
    // Colour numbers above 0x7FFFFFFF are stored as the negative Long they are.
    void int32(qint64 v) { m_w.valueSlot(definition::SlotType::Long, double(qint32(quint32(v))), ""); }
    void byte(int v) { m_w.valueSlot(definition::SlotType::Byte, v, ""); }
    void single(double v) { m_w.valueSlot(definition::SlotType::Single, v, ""); }
    void boolean(bool v) { m_w.valueSlot(definition::SlotType::Boolean, v ? -1 : 0, ""); }
    void raw(const QByteArray &v) { m_w.rawBytes(v); }
    void file(const QByteArray &v);
    // A count slot (Int16), remembered for the fuzz.
    void count(int v);

    QByteArray bytes() const { return m_w.bytes(); }
    qsizetype size() const { return m_w.position(); }

    // Where counts, text lengths and file lengths stand.
    std::vector<qsizetype> Counts, Texts, Files;

private:
    definition::StreamWriter m_w = definition::StreamWriter::Design();
};

// Items of the settings block; geometry in the file's unit (twips from
// format 22, pixels before), the window's size always in twips.
struct SettingsItems {
    QString Header = QStringLiteral("Formacet V2.0 : /designs/Old.vmf");
    QString Title = QStringLiteral("Old Title");
    int Language = 3;
    QString Font = QStringLiteral("Tahoma");
    int Charset = 0;
    QString IndexCaption = QStringLiteral("Find By");
    QByteArray Icon = QByteArray("ICON-BYTES");
    std::array<QString, 3> Plate{QStringLiteral("txt"), QStringLiteral("Dear [F1]"), QStringLiteral("Letter")};
    QString ExportExtension = QStringLiteral("csv");
    std::array<qint64, 5> PageColours{0xE0E0E0, 0xFF, 0xFF00, 0xFF0000, 0x808080};
    qint64 SessionDate = 46000;
    bool Landscape = true;
    int Calendar = 1;
    int Pattern = 3;
    qint64 ScrollColour = 0x00FFFF;
    double StripWidth = 9000, ScrollBarLeft = 9300, LowerStripTop = 5400, ScrollBarHeight = 4500;
    int DateStyle = 2;
    double WindowHeight = 6105, WindowWidth = 10260;
    QString About = QStringLiteral("About this");
    QString Tile;
    bool CalculatorMenu = false;
    int Calculator = 1, AboutBox = 0;
    bool AboutMenu = true;
    int HelpFile = 1;
    QString HelpPath = QStringLiteral("/designs/Old.vmf.chm");
    QString Password;
};

void WriteSettings(FixtureFile &f, const SettingsItems &s);

struct SquareItems {
    int Page = 1, Print = 1;
    bool Visible = true;
    qint64 Back = 0xFFFFFF, Border = 0, Fill = 0xFF;
    int Shape = 0, BorderWidth = 1, FillStyle = 1, BorderStyle = 1;
    double Width = 375, Height = 375, Top = 1500, Left = 1500;
};
void WriteSquare(FixtureFile &f, const SquareItems &s);
struct LineItems {
    int Page = 1;
    bool Visible = true;
    double X1 = 150, Y1 = 150, X2 = 1500, Y2 = 150;
    qint64 Colour = 0;
    int Print = 1;
};
void WriteLine(FixtureFile &f, const LineItems &l);

// The three items that open the picture section (from format 10).
void WritePictureHead(FixtureFile &f, const QString &defaultImage = {});
struct PictureItems {
    QString FieldName;
    int Page = 1;
    bool Visible = true;
    int Print = 1;
    double Height = 675, Width = 975;
    QString FileName;
    QByteArray File; // embedded when FileName is not empty (from format 15)
    double Top = 600, Left = 600;
    QString Help;
    int Appearance = 0;
    bool Stretch = false;
    int Border = 1;
    QString Link;
};
void WritePicture(FixtureFile &f, const PictureItems &p);

struct FieldItems {
    int Chart = 0;
    bool NA = false;
    int Page = 1, NoDefaultDate = 0;
    bool Visible = true;
    int Lock = 0, Print = 1, NoSearch = 0;
    double Width = 2160, Height = 225;
    qint64 Length = 30;
    double Top = 1350, Left = 6120;
    QString Font = QStringLiteral("Arial");
    qint64 Fore = 0;
    bool Bold = false, Italic = false;
    qint64 Back = 0xFFFFFF;
    double Size = 9;
    QString Name = QStringLiteral("Field1");
    int Tab = 1, Appearance = 0, Border = 0;
    qint64 FrameStyle = 1, FrameColour = 0;
    int Alignment = 0;
    QString Help;
    int DayOffset = 0, TextCase = 0, Type = 0;
    QString Formula, Text;
};
void WriteField(FixtureFile &f, const FieldItems &x);

struct LabelItems {
    int Alignment = 0, Page = 1;
    bool Visible = true;
    int Print = 1;
    QString Font = QStringLiteral("Arial");
    bool Italic = false, Bold = false, Underline = false;
    double Size = 8.25;
    qint64 Colour = 0;
    double Left = 300, Top = 300;
    QString Caption = QStringLiteral("Label"), Tag, Tooltip;
};
void WriteLabel(FixtureFile &f, const LabelItems &l);

// A whole file of the given format: the settings, the template square,
// the given lines, pictures, field boxes and labels, then the later
// sections.
struct DesignItems {
    SettingsItems Settings;
    std::vector<SquareItems> Squares; // after the template square
    std::vector<LineItems> Lines;
    QString DefaultImage;
    std::vector<PictureItems> Pictures;
    std::vector<FieldItems> Fields;
    std::vector<LabelItems> Labels;
    LaterItems Later;
};
FixtureFile WriteDesign(int version, const DesignItems &items);

} // namespace fixtures
