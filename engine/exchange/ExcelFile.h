#pragma once

#include "engine/exchange/ExportFile.h"

#include <QString>
#include <QVariant>

namespace engine {

// A worksheet file in the first spreadsheet generation's binary form
// (".xls", version 2): one record per call, each a 16-bit record number, a
// 16-bit data length and the data, numbers little-endian, texts a length
// byte and one byte a character in the 1252 code page, which the file
// names in a code-page record (66) right after its begin record. It knows
// nothing of records or fields; every operation returns 0 or the run-time
// error number of its failure and shows nothing.
//
// The file is written under a temporary name beside its target and takes
// the target's name when CloseFile ends it, so a file that is replaced
// stays whole until the new one is complete.
class ExcelFile {
public:
    // Record numbers of the margins, for SetMargin.
    enum Margin : int { LeftMargin = 38, RightMargin = 39, TopMargin = 40, BottomMargin = 41 };
    // Kinds of cell value, for WriteValue.
    enum ValueKind : int { WholeNumber = 0, FloatNumber = 1, Text = 2 };

    ExcelFile() = default;
    // A file still open gets its end record and is closed.
    ~ExcelFile();
    ExcelFile(const ExcelFile &) = delete;
    ExcelFile &operator=(const ExcelFile &) = delete;

    int CreateFile(const QString &FileName);
    int CloseFile();
    // Drops an unfinished file: the target stays as it was.
    void Discard();
    bool isOpen() const { return m_file.isOpen(); }

    // One INTEGER, NUMBER or LABEL cell; rows and columns from 1. The
    // attribute bytes go into the file as given, in the order hidden and
    // locked, font, alignment.
    int WriteValue(int ValueType, int CellFontUsed, int Alignment, int HiddenLocked, qint64 lrow, qint64 lcol,
                   const QVariant &Value);
    int SetMargin(int Margin, double MarginValue);
    int SetColumnWidth(int FirstColumn, int LastColumn, int WidthValue);
    int SetFont(const QString &FontName, int FontHeight, int FontFormat);
    int SetHeader(const QString &HeaderText);
    int SetFooter(const QString &FooterText);
    void PrintGridLines(bool newvalue);
    void ProtectSpreadsheet(bool newvalue);

private:
    int append(quint16 record, const QByteArray &data);

    ExportFile m_file;
};

} // namespace engine
