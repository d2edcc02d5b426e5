/*
 * Checks the spreadsheet writer against exact bytes. Every file opens with a begin record and a
 * code-page record and closes with an end record, and each single-call case compares only what
 * lies between them. CreateFile must come first; without an open file, other calls answer 52.
 * CloseFile ends the file, and so does destroying a writer that still has one open. The new
 * contents reach the path only when the file is ended, and Discard drops them.
 */
#include "engine/exchange/ExcelFile.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>

using namespace engine;
using testsupport::Hex;

namespace {

// Creates the file, runs the given calls on the open writer, closes it, and returns the bytes the
// path then holds. A failed create or close is reported, but the bytes are still read.
QByteArray FileWith(const QString &path, const std::function<void(ExcelFile &)> &calls)
{
    ExcelFile x;
    EXPECT_EQ(x.CreateFile(path), 0);
    calls(x);
    EXPECT_EQ(x.CloseFile(), 0);
    return testsupport::ReadAll(path);
}

} // namespace

// The begin record, the code page of the texts (1252) and the end record.
TEST(ExcelFile, EmptyFileIsBeginCodePageAndEndRecords)
{
    testsupport::TempDir dir;
    const QByteArray bytes = FileWith(dir.file("a.xls"), [](ExcelFile &) {});
    // The begin record is 4 + 4 bytes, the code page is 4 + 2 bytes holding 0x04e4, and the end
    // record is 4 bytes: 18 bytes in all.
    EXPECT_EQ(Hex(bytes).toStdString(), Hex(QByteArray::fromHex("090004000200100042000200e4040a000000")).toStdString());
}

// Another program reads the texts as written without being told their
// code page.
TEST(ExcelFile, AReaderTakesTheTextsInTheirCodePage)
{
    testsupport::TempDir dir;
    const QString path = dir.file("accents.xls");
    FileWith(path, [](ExcelFile &x) {
        // The euro sign is not in Latin-1 but is in code page 1252, so reading it back shows the
        // page is honoured.
        EXPECT_EQ(x.WriteValue(2, 0, 1, 0, 1, 1, QString::fromUtf8("José María Gómez €")), 0);
    });
    const QByteArray out = testsupport::ProgramOutput(
        testsupport::Python(), {"-c",
                                "import sys, xlrd\n"
                                "s = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)\n"
                                "sys.stdout.buffer.write(s.cell_value(0, 0).encode('utf-8'))\n",
                                path});
    EXPECT_EQ(QString::fromUtf8(out), QString::fromUtf8("José María Gómez €"));
}

TEST(ExcelFile, RecordsAreWrittenByteForByte)
{
    struct Case {
        const char *what;
        std::function<int(ExcelFile &)> call;
        const char *hex; // appended between the code-page and end records; "" for nothing
        int code;
    };
    const QString longText(255, QLatin1Char('x'));
    // Rows and columns count from 1 in the calls and from 0 in the records. Row 1, column 2 of abc
    // is written 0000 0100, and the label has 8 bytes before its characters, the last being the
    // length 03. A number is the little-endian double, so 1.5 ends in f83f. A whole-number cell of
    // 2.5 comes out as 0200, and a font of 10 as c800, which is 200.
    const Case cases[] = {
        {"label abc", [](ExcelFile &x) { return x.WriteValue(2, 0, 1, 0, 1, 2, QStringLiteral("abc")); },
         "04000b000000010000000103616263", 0},
        {"number 1.5", [](ExcelFile &x) { return x.WriteValue(1, 0, 1, 0, 1, 1, 1.5); },
         "03000f0000000000000001000000000000f83f", 0},
        {"whole number", [](ExcelFile &x) { return x.WriteValue(0, 0, 1, 0, 2, 1, 2.5); }, "020009000100000000000102" "00",
         0},
        {"column width 29", [](ExcelFile &x) { return x.SetColumnWidth(1, 1, 29); }, "2400040000000" "01d", 0},
        {"width 128 refused", [](ExcelFile &x) { return x.SetColumnWidth(1, 1, 128); }, "", 6},
        {"column 0 refused", [](ExcelFile &x) { return x.SetColumnWidth(0, 1, 10); }, "", 6},
        {"256 characters refused",
         [](ExcelFile &x) { return x.WriteValue(2, 0, 1, 0, 1, 1, QString(256, QLatin1Char('x'))); }, "", 6},
        {"abc as a number", [](ExcelFile &x) { return x.WriteValue(1, 0, 1, 0, 1, 1, QStringLiteral("abc")); }, "",
         13},
        {"empty as a number", [](ExcelFile &x) { return x.WriteValue(1, 0, 1, 0, 1, 1, QString()); }, "", 13},
        {"row 65537 refused", [](ExcelFile &x) { return x.WriteValue(2, 0, 1, 0, 65537, 1, QStringLiteral("a")); },
         "", 6},
        {"grid lines off", [](ExcelFile &x) { x.PrintGridLines(false); return 0; }, "2b0002000000", 0},
        {"font", [](ExcelFile &x) { return x.SetFont(QStringLiteral("Arial"), 10, 5); }, "31000a00c800050005417269616c",
         0},
        {"font too large", [](ExcelFile &x) { return x.SetFont(QStringLiteral("Arial"), 1639, 0); }, "", 6},
        {"header", [](ExcelFile &x) { return x.SetHeader(QStringLiteral("Hi")); }, "140003000248" "69", 0},
        {"top margin", [](ExcelFile &x) { return x.SetMargin(ExcelFile::TopMargin, 0.5); }, "28000800000000000000e03f",
         0},
    };
    testsupport::TempDir dir;
    for (const Case &c : cases) {
        int code = -1;
        const QByteArray bytes = FileWith(dir.file("cells.xls"), [&](ExcelFile &x) { code = c.call(x); });
        EXPECT_EQ(code, c.code) << c.what;
        // The code-page record ends at byte 14 and the end record takes the last 4, so 18 bytes
        // are left out.
        EXPECT_EQ(Hex(bytes.mid(14, bytes.size() - 18)).toStdString(), Hex(QByteArray::fromHex(c.hex)).toStdString())
            << c.what;
    }
    // The longest text a cell takes.
    const QByteArray bytes = FileWith(dir.file("long.xls"), [&](ExcelFile &x) {
        EXPECT_EQ(x.WriteValue(2, 0, 1, 0, 1, 1, longText), 0);
    });
    // The length is one byte, so 255 characters is the longest. This adds 18 framing bytes, a
    // 4-byte header and 8 fixed bytes.
    EXPECT_EQ(bytes.size(), 18 + 4 + 8 + 255);
}

TEST(ExcelFile, ReplacesAnOldFileOnlyWhenClosed)
{
    testsupport::TempDir dir;
    const QString path = dir.file("old.xls");
    testsupport::WriteAll(path, "old contents");
    {
        ExcelFile x;
        ASSERT_EQ(x.CreateFile(path), 0);
        x.WriteValue(2, 0, 1, 0, 1, 1, QStringLiteral("new"));
        // The old contents stay at the path because the writer works on another file until the
        // file is ended.
        EXPECT_EQ(testsupport::ReadAll(path), "old contents") << "the old file stays whole until the new one is done";
        x.Discard();
    }
    EXPECT_EQ(testsupport::ReadAll(path), "old contents");
    // Only old.xls is left in the folder after Discard.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1) << "no temporary file is left";
    {
        ExcelFile x;
        ASSERT_EQ(x.CreateFile(path), 0);
    } // an open file is ended when the writer goes
    // The writer's destruction ended the file, leaving only the 18 bytes of the begin, code-page
    // and end records.
    EXPECT_EQ(testsupport::ReadAll(path).size(), 18);
}

TEST(ExcelFile, CallsWithoutAnOpenFileFail)
{
    testsupport::TempDir dir;
    ExcelFile x;
    EXPECT_EQ(x.WriteValue(2, 0, 1, 0, 1, 1, QStringLiteral("a")), 52);
    // A folder that does not exist makes CreateFile fail, and nothing is made there. The writer
    // still has no file, so SetHeader answers 52 too.
    EXPECT_NE(x.CreateFile(dir.file("missing/a.xls")), 0);
    EXPECT_EQ(x.SetHeader(QStringLiteral("a")), 52);
    EXPECT_FALSE(QFile::exists(dir.file("missing/a.xls")));
}
