/*
 * Tests the settings-file codec and the SettingsFile wrapper around it. A file is a row of
 * fixed-size records, numbered from 1, where each record holds a two-byte length and then its
 * text. NewFile gives five zeroed records, and writing record 6 adds a sixth, so the file grows
 * from 640 to 768 bytes. ReadRecord caps what it reads at the record's end and at the file's end,
 * while WriteRecord refuses text longer than 126 encoded bytes. The on-disk tests check that
 * createIfMissing makes a file only once.
 */
#include "designer/shell/SettingsFile.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

using namespace designer::shell;
using namespace designer::shell::settingsfile;

namespace {

// Builds one record by hand: a 16-bit length, low byte first, then the text from byte 2, with
// zeros filling the rest of RecordSize. The length is taken as given and not from the text, so a
// case can claim more bytes than it stores.
QByteArray Record(quint16 length, const QByteArray &text)
{
    QByteArray r(RecordSize, '\0');
    // A length of 0x1234, for example, gives 0x34 here and 0x12 in byte 1.
    r[0] = char(length & 0xFF);
    r[1] = char(length >> 8);
    r.replace(2, text.size(), text);
    return r;
}

} // namespace

TEST(SettingsFileCodec, NewFileIsFiveEmptyRecordsAndAnyRecordReadsEmpty)
{
    const QByteArray file = NewFile();
    EXPECT_EQ(file, QByteArray(640, '\0'));
    // Records 1 to 5 lie inside the zeroed file and have length 0; records 6 and 7 lie past its
    // end, and both cases read as empty.
    for (int r = 1; r <= 7; ++r)
        EXPECT_EQ(ReadRecord(file, r), QString()) << r;
}

TEST(SettingsFileCodec, ReadsWhatEachRecordHoldsAndSurvivesDamage)
{
    // The length 12 counts the trailing NUL after the 11 path characters, so the read text keeps a
    // QChar(0) at its end.
    const QByteArray recent = Record(12, "/home/a.vmf\0");
    // 0xFFFF claims far more than a record holds; the read stops at the 126 text bytes, and the
    // next record must still start at its own place.
    const QByteArray tooLong = Record(0xFFFF, QByteArray(126, 'x'));
    // The length counts UTF-8 bytes: "Español" has 7 characters but 8 bytes, because ñ takes two.
    const QByteArray utf8 = Record(8, QStringLiteral("Español").toUtf8());
    struct Case {
        const char *what;
        QByteArray file;
        int record;
        QString expected;
    } cases[] = {
        {"first record", recent + NewFile(), 1, QStringLiteral("/home/a.vmf") + QChar(0)},
        {"record 6 after five", NewFile() + Record(7, "English"), 6, QStringLiteral("English")},
        {"length over 126 stops at the record's end", tooLong + Record(3, "abc"), 1, QString(126, QLatin1Char('x'))},
        {"the next record is still whole", tooLong + Record(3, "abc"), 2, QStringLiteral("abc")},
        {"record cut by the file's end", NewFile() + Record(7, "English").left(6), 6, QStringLiteral("Engl")},
        {"record past the end", NewFile(), 6, QString()},
        {"a single byte file", QByteArray(1, '\x05'), 1, QString()},
        {"UTF-8 text", NewFile() + utf8, 6, QStringLiteral("Español")},
        {"record 0 names nothing", recent, 0, QString()},
    };
    // Cut record: left(6) keeps the 2 length bytes and 4 text bytes, so 7 claimed bytes read as
    // "Engl". A one-byte file is too short even for the length field.
    for (const Case &c : cases)
        EXPECT_EQ(ReadRecord(c.file, c.record), c.expected) << c.what;
}

TEST(SettingsFileCodec, WritesARecordWithLengthTextAndZeroFiller)
{
    QByteArray file = NewFile();
    ASSERT_TRUE(WriteRecord(file, LanguageRecord, QStringLiteral("English")));
    ASSERT_EQ(file.size(), 768);
    EXPECT_EQ(file.left(640), NewFile());
    // On failure, the first 16 bytes of the new record are shown in hex.
    EXPECT_EQ(file.mid(640), Record(7, "English")) << testsupport::Hex(file.mid(640, 16)).toStdString();

    // A shorter text leaves no trace of the longer one.
    ASSERT_TRUE(WriteRecord(file, LanguageRecord, QStringLiteral("Dutch")));
    // The whole record is rewritten, zero filler included, so no trailing "h" of "English"
    // survives after "Dutch".
    EXPECT_EQ(file.mid(640), Record(5, "Dutch"));
}

TEST(SettingsFileCodec, ATextOver126BytesIsNotWritten)
{
    QByteArray file = NewFile();
    // Exactly 126 bytes fills the text area and is accepted.
    EXPECT_TRUE(WriteRecord(file, 1, QString(126, QLatin1Char('a'))));
    const QByteArray before = file;
    // The limit is on encoded bytes: 127 ASCII characters fail, and so do 64 é characters of two
    // bytes each. A refused write leaves the file byte for byte as it was.
    EXPECT_FALSE(WriteRecord(file, 2, QString(127, QLatin1Char('a'))));
    // 64 two-byte characters are 128 bytes.
    EXPECT_FALSE(WriteRecord(file, 2, QString(64, QChar(0x00E9))));
    EXPECT_EQ(file, before);
}

TEST(SettingsFileOnDisk, MadeWhenMissingKeptWhenThere)
{
    testsupport::TempDir dir;
    const SettingsFile settings(dir.file(QStringLiteral("Formacet.ini")));
    EXPECT_FALSE(settings.exists());
    EXPECT_EQ(settings.read(6), QString());
    // read on a missing file gives an empty string rather than failing.
    settings.createIfMissing();
    EXPECT_EQ(testsupport::ReadAll(settings.path()), NewFile());

    ASSERT_TRUE(settings.write(LanguageRecord, QStringLiteral("Russian")));
    // A second createIfMissing must not reset an existing file: the Russian record and the
    // 768-byte size remain.
    settings.createIfMissing();
    EXPECT_EQ(settings.read(LanguageRecord), QStringLiteral("Russian"));
    EXPECT_EQ(testsupport::ReadAll(settings.path()).size(), 768);
}
