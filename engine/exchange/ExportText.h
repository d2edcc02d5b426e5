#pragma once

#include "engine/exchange/ExportColumns.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QChar>
#include <QString>

#include <functional>
#include <type_traits>
#include <vector>

namespace recordstore {
class RecordPage;
}

namespace engine {

// A memo's text with every line break as CR LF, the way text files and
// the other programs that read them expect it.
QString WithCrLf(const QString &text);

// Whether a spreadsheet computes a value that begins with this character:
// "=", "+", "-", "@", TAB or CR.
inline bool StartsLikeFormula(char16_t first)
{
    return first == u'=' || first == u'+' || first == u'-' || first == u'@' || first == u'\t' || first == u'\r';
}

// How many "'"s a text (characters or single-byte bytes) begins with where
// a character a spreadsheet computes follows them, else 0: the export
// marks such a text once more, and the import takes exactly one off.
template <typename Text> qsizetype ApostrophesBeforeFormula(Text text)
{
    const auto unit = [](auto c) -> char16_t {
        if constexpr (std::is_same_v<decltype(c), QChar>)
            return c.unicode();
        else
            return char16_t(uchar(c));
    };
    qsizetype marks = 0;
    while (marks < text.size() && unit(text[marks]) == u'\'')
        ++marks;
    return marks < text.size() && StartsLikeFormula(unit(text[marks])) ? marks : 0;
}

// Whether a spreadsheet would compute the value: it begins with "=", "+",
// "-", "@", TAB or CR, whatever the box that holds it. Only a number box's
// plain number ("-12.5", "+3 %", "-$4.00", "-1.5E+3", by PlainNumberPattern)
// is left a number.
bool ComputedBySpreadsheet(QStringView text, bool numberBox);

// Whether a delimited value gets the leading "'" that keeps a spreadsheet
// from computing it: what ComputedBySpreadsheet finds, and a text whose
// leading "'"s stand before "=", "+", "-", "@", TAB or CR, so that the
// import, which takes off one "'" before those, gives back every text as
// it was ("'=A1" goes out as "''=A1").
bool TakesFormulaMark(QStringView text, bool numberBox);

// The plain numbers a number box may hold, as a regular expression that
// the web form's script applies to posted values as well: a sign, then at
// least one digit before any exponent ("-e5" and "-$e5" are formulas).
extern const char *const PlainNumberPattern;

// One value of delimited text: double quotes doubled, and the whole
// enclosed in double quotes when it holds a double quote, the separator or
// CR LF. A value that takes the formula mark gets a leading "'" and is
// enclosed, so it is shown as written; the import takes the mark off again.
// isText is false for the values of number boxes.
QString DelimitedValue(const QString &text, QChar separator, bool isText);

// The columns of a delimited text export: the value objects in export
// order on the chosen pages, then the chosen picture fields, with their
// names.
struct DelimitedColumns {
    std::vector<const ExportObject *> objects;
    std::vector<const ExportObject *> pictures;
    std::vector<QString> names; // objects, then pictures
    QChar separator = QLatin1Char(',');
    char separatorByte = ',';
};
DelimitedColumns MakeDelimitedColumns(const ExportDesign &design, const std::array<int, 5> &pages,
                                      QChar separator);

// "No." and the column names, each after the separator, with CR LF.
QByteArray DelimitedHeader(const DelimitedColumns &columns);

// Appends the record's line to out: its number, then each column's value
// after the separator, with CR LF. pictureName gives a picture field's
// column text ("" for none); it may copy the picture beside the export.
// storedText, when set, gives the bytes of a text that the record holds as
// shown (false when the value is to be read from values).
using StoredText = std::function<bool(int kind, int index, QByteArrayView &bytes)>;
void AppendDelimitedLine(QByteArray &out, const DelimitedColumns &columns, int record,
                         const recordstore::RecordPage &values,
                         const std::function<QString(const ExportObject &)> &pictureName,
                         const StoredText &storedText = {});

// The plain listing of one record: an empty line, "Record No." and the
// number, an empty line, then every value in plain export order (field,
// combo, check box, memo): non-empty texts on their own lines, check boxes
// as " n ", memos between empty lines.
QByteArray PlainRecordText(const std::vector<const ExportObject *> &objects, int record,
                           const recordstore::RecordPage &values);

// The text of a value object as the record page shows it.
QString ObjectText(const ExportObject &o, const recordstore::RecordPage &values);

} // namespace engine
