#pragma once

// Internal: what the sections of a design file read and write through. The
// writer always writes the current format; the reader follows the format
// number of the file and converts what older formats hold.

#include "designer/designfile/DesignFile.h"
#include "designer/designfile/DesignStream.h"
#include "designer/model/Design.h"

#include "definition/ItemStream.h"

#include <QString>

#include <optional>
#include <vector>

namespace designer::designfile {

class SectionWriter {
public:
    SectionWriter(const SaveParameters &parameters);

    definition::StreamWriter &stream() { return m_s; }
    const SaveParameters &parameters() const { return m_p; }

    void section(const char *name) { m_s.place().setSection(QLatin1String(name)); }
    void object(const char *kind, int index) { m_s.place().setObject(kind, index); }

    void int16(int v, const char *item) { m_s.valueSlot(definition::SlotType::Integer, v, item); }
    void int32(qint64 v, const char *item) { m_s.valueSlot(definition::SlotType::Long, double(v), item); }
    void byte(int v, const char *item) { m_s.valueSlot(definition::SlotType::Byte, v, item); }
    void single(double v, const char *item) { m_s.valueSlot(definition::SlotType::Single, v, item); }
    void boolean(bool v, const char *item) { m_s.valueSlot(definition::SlotType::Boolean, v ? -1 : 0, item); }
    // A colour number as a Long: system colours are negative there.
    void colour(Colour c, const char *item) { int32(qint32(c), item); }
    // A text of the design: one that loses characters to the code page is
    // listed in the stream's changedTexts().
    void text(const QString &v, const char *item);
    // A text made of the file's own path (its header, its help file),
    // written anew at every save: no text of the author's, so a folder
    // name the code page lacks is not listed.
    void pathText(const QString &v, const char *item);
    // Page pixels, stored as twips.
    void geometry(float pixels, const char *item) { single(double(pixels) * m_p.TwipsPerPixel, item); }

    void show(const DesignMessage &message) const;

private:
    const SaveParameters &m_p;
    definition::StreamWriter m_s;
};

class SectionReader {
public:
    SectionReader(QByteArrayView bytes, const OpenParameters &parameters, const Design &current);

    definition::StreamReader &stream() { return m_s; }
    const OpenParameters &parameters() const { return m_p; }
    const Design &current() const { return m_current; }

    // The file's format number, and one screen pixel in the file's unit:
    // the screen's twips per pixel for twips files, 1 for older ones.
    int Version = 0;
    int PixelUnit = 1;
    void setVersion(int version);
    QString HelpFile;

    void section(const char *name) { m_s.place().setSection(QLatin1String(name)); }
    void object(const char *kind, int index) { m_s.place().setObject(kind, index); }
    [[noreturn]] void fail(const char *item, const QString &why) { m_s.fail(item, why); }

    // A value slot converted into target. A value that does not fit the
    // target (or is not a number) leaves the target as it was, and the
    // reading goes on in step: the one item keeps its default.
    void int16(int &target, const char *item) { whole(target, item, -32768, 32767); }
    void int32(int &target, const char *item) { whole(target, item, -2147483648.0, 2147483647.0); }
    void byte(int &target, const char *item) { whole(target, item, 0, 255); }
    bool single(float &target, const char *item);
    void boolean(bool &target, const char *item) { target = m_s.valueSlot(item).Value != 0; }
    // A Boolean into a whole-number table entry: -1 or 0.
    void flag(int &target, const char *item) { target = m_s.valueSlot(item).Value != 0 ? -1 : 0; }
    void colour(Colour &target, const char *item);
    // A slot read and dropped.
    void skip(const char *item) { m_s.valueSlot(item); }
    QString text(const char *item);

    // A count of objects: a value outside lowest to highest is damage.
    int count(const char *item, int lowest, int highest);

    // A position or size in the file's unit, as a number.
    std::optional<double> streamGeometry(const char *item);
    // The same in page pixels.
    float toPixels(double streamValue) const;
    void geometry(float &target, const char *item);
    // A font size: points in twips files, screen pixels in older ones.
    void fontSize(float &target, const char *item);

    void show(const DesignMessage &message) const;

    // A folder of its own for picture index's file, inside a folder made
    // for this reading inside PicTemp; "" when it cannot be made.
    QString pictureFolder(int index);

private:
    void whole(int &target, const char *item, double lowest, double highest);

    const OpenParameters &m_p;
    const Design &m_current;
    definition::StreamReader m_s;
    QString m_pictureRoot;
};

// Makes object i of a kind as the canvas makes a new element: a hidden
// copy of element 0 with fresh table entries. Element 0 itself is read in
// place.
template <typename T>
T &LoadElement(KindTable<T> &table, int i)
{
    if (i > 0) {
        table[i] = table[0];
        table[i].Visible = false;
        table[i].Tables = TableEntries{};
    }
    return table[i];
}

// The highest index a writer may store of a kind: its ObjectCount, within
// the kind's table.
template <typename T>
int HighestStored(const KindTable<T> &table)
{
    return qMin(table.ObjectCount, table.HighestIndex());
}

// The indices first to the kind's ObjectCount whose page entry is below
// pageLimit: the objects a section stores.
template <typename T>
std::vector<int> StoredIndices(const KindTable<T> &table, int first, int pageLimit)
{
    std::vector<int> stored;
    for (int i = first; i <= HighestStored(table); ++i)
        if (table[i].Tables.Page < pageLimit)
            stored.push_back(i);
    return stored;
}

// Whether path names an existing file (a path read from a file may hold
// anything).
bool IsExistingFile(const QString &path);

// The colour number of the system's window text, which older designs used
// for black.
constexpr Colour WindowTextColour = 0x80000008u;

// The sections, writer and reader of each side by side.
void WriteSettingsBlock(SectionWriter &out, Design &design);
void ReadSettingsBlock(SectionReader &in, Design &design);
void WriteSquares(SectionWriter &out, Design &design);
void ReadSquares(SectionReader &in, Design &design);
void WriteLines(SectionWriter &out, Design &design);
void ReadLines(SectionReader &in, Design &design);
void WritePictures(SectionWriter &out, Design &design);
void ReadPictures(SectionReader &in, Design &design);
void WriteFieldBoxes(SectionWriter &out, Design &design);
void ReadFieldBoxes(SectionReader &in, Design &design);
void WriteLabels(SectionWriter &out, Design &design);
void ReadLabels(SectionReader &in, Design &design);
void WriteComboBoxes(SectionWriter &out, Design &design);
void ReadComboBoxes(SectionReader &in, Design &design);
void WriteMemoBoxes(SectionWriter &out, Design &design);
void ReadMemoBoxes(SectionReader &in, Design &design);
void WriteColourTable(SectionWriter &out, Design &design);
void ReadColourTable(SectionReader &in, Design &design);
void WriteMenuCaptions(SectionWriter &out, Design &design);
void ReadMenuCaptions(SectionReader &in, Design &design);
void WriteCheckBoxes(SectionWriter &out, Design &design);
void ReadCheckBoxes(SectionReader &in, Design &design);
void WriteButtons(SectionWriter &out, Design &design);
void ReadButtons(SectionReader &in, Design &design);
void WriteSettingsTail(SectionWriter &out, Design &design);
void ReadSettingsTail(SectionReader &in, Design &design);
void WriteScripts(SectionWriter &out, Design &design);
void ReadScripts(SectionReader &in, Design &design);
void WriteReports(SectionWriter &out, Design &design);
void ReadReports(SectionReader &in, Design &design);

// Files before format 4 hold no tab order: it is the number the name
// begins with, and the name becomes prefix followed by the slot.
void TabOrderFromName(int &tabOrder, QString &tag, const char *prefix, int slot);

// The design's header text ("For" or "Mor" opens a design file).
bool IsDesignHeader(const QString &header);

} // namespace designer::designfile
