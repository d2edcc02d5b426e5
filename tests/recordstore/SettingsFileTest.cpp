/*
 * Tests the settings file writer and reader against a byte layout built by hand. The file holds
 * tagged items (a type word 8 and a counted text, with captions scrambled), then counted user
 * names in a three-digit code, then counted password hashes, then one read-only byte per row. The
 * tests cover round trips, older digit-coded passwords, files that do not match the design, cuts
 * and single damaged bytes, and the account message built from the damage. They also cover damaged
 * copies kept under free names and single items replaced in place. Damage may lose data, but it
 * must never clear a read-only flag.
 */
#include "recordstore/SettingsFile.h"

#include "recordstore/Scramble.h"

#include "platform/Password.h"
#include "tests/support/TestSupport.h"

#include <QFileInfo>

#include <gtest/gtest.h>

using namespace recordstore;

namespace {

// Two bytes, low byte first: Word(8) is 08 00 and Word(300) is 2C 01.
QByteArray Word(int w) { return QByteArray(1, char(w & 0xFF)) + QByteArray(1, char(w >> 8)); }
// A length word, then the bytes: Counted("42") is 02 00 '4' '2'.
QByteArray Counted(const QByteArray &text) { return Word(int(text.size())) + text; }
// One label item: the type word 8 in front of its counted text.
QByteArray Tagged(const QByteArray &text) { return Word(8) + Counted(text); }
QByteArray Scrambled(QByteArray text) { return recordstore::ScrambleText(text); }

// Two kept labels, one N/A field, row 1 a read-only user "ab".
struct SmallFile {
    // Hashed once per fixture, so that expected() can compare the stored hash strings byte for
    // byte.
    QString mainHash = platform::HashPassword(QStringLiteral("main"), 10);
    QString userHash = platform::HashPassword(QStringLiteral("pw"), 10);
    SettingsFileData data;

    SmallFile()
    {
        data.LabelCaptions = {QStringLiteral("Hi \u00e9"), QString()};
        data.KeptValues = {QStringLiteral("42")};
        // Row 0 has an empty name but does have a password.
        data.Users.UserPassword[0] = mainHash;
        data.Users.UserName[1] = QStringLiteral("ab");
        data.Users.UserPassword[1] = userHash;
        data.Users.UserReadOnly[1] = 1;
    }

    QByteArray expected() const
    {
        // The caption goes through ScrambleText before it is tagged, with é written as the single
        // byte E9; the kept value "42" is stored as it is.
        QByteArray b = Tagged(Scrambled("Hi \xE9")) + Tagged("") + Tagged("42");
        b += Counted("") + Counted("899897"); // "ab": 997-1-97, 997-2-98
        // Rows 2 to 9 have empty names, but each still takes a two-byte zero count.
        for (int r = 2; r < 10; ++r)
            b += Counted("");
        b += Counted(mainHash.toLatin1()) + Counted(userHash.toLatin1());
        for (int r = 2; r < 10; ++r)
            b += Counted("");
        // One read-only byte per row, in row order; only row 1 holds 1.
        b += QByteArray("\x00\x01", 2) + QByteArray(8, '\0');
        return b;
    }
};

// Builds a table of any size. Names are empty where r % 3 is 0, passwords are empty on even rows,
// and rows 1, 5, 9 and so on are read-only. The passwords already have the stored-hash form, so
// the equality checks show the writer keeps them as they are.
UserTable Numbered(int rows)
{
    UserTable users;
    users.resize(rows);
    for (int r = 0; r < rows; ++r) {
        users.UserName[size_t(r)] = r % 3 ? QStringLiteral("user%1").arg(r) : QString();
        users.UserPassword[size_t(r)] = r % 2 ? QStringLiteral("$pbkdf2-sha256$1$c2FsdA==$%1").arg(r) : QString();
        users.UserReadOnly[size_t(r)] = r % 4 == 1 ? 1 : 0;
    }
    return users;
}

} // namespace

TEST(SettingsFile, WritesTheLayoutByteForByteAndReadsItBack)
{
    SmallFile f;
    const QByteArray bytes = WriteSettingsBytes(f.data);
    EXPECT_EQ(testsupport::Hex(bytes), testsupport::Hex(f.expected()));

    // The second argument does not cap TaggedTexts: the test below reads these same bytes with 1
    // and 5.
    const SettingsFileRead read = ReadSettingsBytes(bytes, 2);
    EXPECT_EQ(read.TaggedTexts, std::vector<QString>({QStringLiteral("Hi \u00e9"), QString(), QStringLiteral("42")}))
        << "captions are unscrambled, kept values are not";
    EXPECT_EQ(read.Users, f.data.Users);
}

TEST(SettingsFile, NoKeptItemsPutTheUsersFirst)
{
    SettingsFileData data;
    data.Users.UserName[0] = QStringLiteral("a");
    const QByteArray bytes = WriteSettingsBytes(data);
    // The name "a" at position 1 becomes 997-1-97 = 899, so the file opens with count 3 and then
    // "899".
    EXPECT_EQ(bytes.left(5), Counted("899"));
    // Ten name counts plus three digits, ten empty password counts and ten flag bytes make 53
    // bytes.
    EXPECT_EQ(bytes.size(), 10 * 2 + 3 + 10 * 2 + 10);
    EXPECT_EQ(ReadSettingsBytes(bytes, 0).Users, data.Users);
    EXPECT_TRUE(ReadSettingsBytes(bytes, 0).TaggedTexts.empty());
}

TEST(SettingsFile, PasswordsNeverReachTheFilePlain)
{
    SettingsFileData data;
    data.Users.UserPassword[0] = QStringLiteral("plain secret");
    // The plain text is hashed on the way out, so reading it back is checked with PasswordMatches
    // and not with equality.
    const QByteArray bytes = WriteSettingsBytes(data);
    EXPECT_FALSE(bytes.contains("plain secret"));
    const UserTable read = ReadSettingsBytes(bytes, 0).Users;
    EXPECT_TRUE(platform::PasswordMatches(QStringLiteral("plain secret"), read.UserPassword[0]));
}

TEST(SettingsFile, TablesOfAnySizeComeBackInStep)
{
    // Ten is the smallest table. Larger ones must come back with the same row count and with every
    // column still lined up row for row.
    for (int rows : {10, 11, 12, 40, 2000}) {
        SettingsFileData data;
        data.LabelCaptions = {QStringLiteral("L")};
        data.Users = Numbered(rows);
        const SettingsFileRead read = ReadSettingsBytes(WriteSettingsBytes(data), 1);
        EXPECT_EQ(read.Users.rows(), rows);
        EXPECT_EQ(read.Users, data.Users) << rows << " rows";
    }
}

TEST(SettingsFile, OlderFilesWithDigitCodePasswordsAndTrailingBytes)
{
    // Ten rows, passwords in the digit code, and the tail of a longer
    // file written before.
    QByteArray b = Tagged(Scrambled("Cap"));
    // Row 0's name is in the digit code; of rows 1 to 9, only row 1 has a name.
    b += Counted(ScramblePassword(QStringLiteral("boss")));
    for (int r = 1; r < 10; ++r)
        b += Counted(r == 1 ? ScramblePassword(QStringLiteral("ann")) : QByteArray());
    // The passwords use the same digit code, and the reader must turn them back into the text as
    // typed.
    b += Counted(ScramblePassword(QStringLiteral("m"))) + Counted(ScramblePassword(QStringLiteral("a1")));
    for (int r = 2; r < 10; ++r)
        b += Counted("");
    // Ten flag bytes with row 1 read-only, then bytes past the user table that the reader must
    // pass over while still calling the file readable.
    b += QByteArray("\x00\x01", 2) + QByteArray(8, '\0');
    b += "left over from an earlier file";

    const SettingsFileRead read = ReadSettingsBytes(b, 1);
    EXPECT_EQ(read.TaggedTexts, std::vector<QString>{QStringLiteral("Cap")});
    ASSERT_EQ(read.Users.rows(), 10);
    EXPECT_EQ(read.Users.UserName[0], QStringLiteral("boss"));
    EXPECT_EQ(read.Users.UserName[1], QStringLiteral("ann"));
    EXPECT_EQ(read.Users.UserPassword[0], QStringLiteral("m")) << "read as typed; the caller hashes it";
    EXPECT_EQ(read.Users.UserPassword[1], QStringLiteral("a1"));
    EXPECT_EQ(read.Users.UserReadOnly, std::vector<int>({0, 1, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(SettingsFile, AFileThatDoesNotMatchTheDesignStillFindsItsUsers)
{
    SmallFile f;
    const QByteArray bytes = WriteSettingsBytes(f.data);
    // The design now keeps one label and no N/A field: the items stand
    // where they stand, and the users are still found after them.
    const SettingsFileRead fewer = ReadSettingsBytes(bytes, 1);
    // The reader takes every tagged item the bytes hold, three here, whatever count it is given,
    // and finds the users after them.
    EXPECT_EQ(fewer.TaggedTexts.size(), 3u);
    EXPECT_EQ(fewer.Users, f.data.Users);
    const SettingsFileRead more = ReadSettingsBytes(bytes, 5);
    EXPECT_EQ(more.Users, f.data.Users);
}

// A file that ends early is damaged wherever it ends, and a cut never
// makes a read-only user a writer.
TEST(SettingsFile, AFileCutAnywhereIsDamagedAndWidensNoRight)
{
    SmallFile f;
    const QByteArray whole = WriteSettingsBytes(f.data);
    // Tries every prefix of the file, from empty up to one byte short of whole.
    for (qsizetype n = 0; n < whole.size(); ++n) {
        const QByteArray cut = whole.left(n);
        const SettingsFileRead read = ReadSettingsBytes(cut, 2);
        EXPECT_FALSE(read.Whole) << n;
        EXPECT_LE(read.TaggedTexts.size(), 3u) << n;
        ASSERT_GE(read.Users.rows(), UserTable::MinRows) << n;
        // Row 1 stays read-only whether its flag byte was cut off or read as 1.
        EXPECT_EQ(read.Users.UserReadOnly[1], 1) << n;
    }

    // Cut inside the flags: the rows read keep theirs, the others are
    // read-only and said to have lost it.
    for (int kept = 0; kept < 10; ++kept) {
        // Keeps only the first kept flag bytes. For example, kept = 3 leaves rows 0-2 with their
        // own flags, makes rows 3-9 read-only and yields seven damaged rows, the first of them row
        // 3.
        const SettingsFileRead read = ReadSettingsBytes(whole.left(whole.size() - 10 + kept), 2);
        ASSERT_EQ(read.Users.rows(), 10) << kept;
        EXPECT_EQ(read.Users.UserName[1], QStringLiteral("ab")) << kept;
        EXPECT_EQ(read.Users.UserPassword[0], f.mainHash) << kept;
        for (int r = 0; r < 10; ++r)
            EXPECT_EQ(read.Users.UserReadOnly[size_t(r)], r >= kept || r == 1 ? 1 : 0) << kept << " row " << r;
        ASSERT_EQ(read.DamagedRows.size(), size_t(10 - kept)) << kept;
        // The first damaged row is row kept, with only its last mark set.
        EXPECT_EQ(read.DamagedRows.front(), (DamagedUserRow{kept, false, false, true})) << kept;
    }
    // A label whose length runs past the end, and a name that is no code.
    const SettingsFileRead past = ReadSettingsBytes(Tagged("abc").left(6), 1);
    EXPECT_TRUE(past.TaggedTexts.empty());
    // "12x" holds a non-digit, so row 0's name is empty, and the bytes end before any password.
    const SettingsFileRead bad = ReadSettingsBytes(Counted("12x") + Counted("999"), 0);
    EXPECT_EQ(bad.Users.UserName[0], QString());
    EXPECT_EQ(bad.Users.UserPassword[0], QString());
}

TEST(SettingsFile, ADamagedByteLosesOnlyWhatItStandsIn)
{
    SmallFile f;
    f.data.Users.UserName[2] = QStringLiteral("cd");
    f.data.Users.UserPassword[2] = f.userHash;
    const QByteArray whole = WriteSettingsBytes(f.data);
    EXPECT_TRUE(ReadSettingsBytes(whole, 2).Whole);
    // The offset of row 1's digits, less two, is the offset of its count word.
    const qsizetype users = whole.indexOf("899897") - 2; // row 1's name, after its count

    // A name's digit, a caption's type word, a flag, and a count that no
    // longer fits: each is damage, and every account that stands whole is
    // still read.
    struct Case {
        const char *what;
        qsizetype at;
        char byte;
        bool namesKept, row1Lost;
    };
    // Worked cases. users+2 is row 1's first digit, so only that name is lost. Offset 0 is the low
    // byte of the first type word, which turns 8 into 9. size-9 is row 1's flag, where 7 is damage
    // yet the row stays read-only. A count of 40 runs row 1's name into the bytes after it.
    const Case cases[] = {
        {"a name's digit", users + 2, 'x', true, true},
        {"a caption's type word", 0, 9, true, false},
        {"a read-only flag", whole.size() - 9, 7, true, false},
        {"a name's count", users, 40, false, false},
    };
    for (const Case &c : cases) {
        QByteArray bytes = whole;
        bytes[c.at] = c.byte;
        const SettingsFileRead read = ReadSettingsBytes(bytes, 2);
        EXPECT_FALSE(read.Whole) << c.what;
        ASSERT_GE(read.Users.rows(), UserTable::MinRows) << c.what;
        // A wrong count shifts every later read, so for that case only the damage and the row
        // minimum are checked.
        if (!c.namesKept)
            continue;
        EXPECT_EQ(read.Users.UserName[1], c.row1Lost ? QString() : QStringLiteral("ab")) << c.what;
        EXPECT_EQ(read.Users.UserName[2], QStringLiteral("cd")) << c.what;
        EXPECT_EQ(read.Users.UserPassword[0], f.mainHash) << c.what;
        EXPECT_EQ(read.Users.UserPassword[2], f.userHash) << c.what;
        EXPECT_EQ(read.Users.UserReadOnly[1], 1) << c.what;
    }
    EXPECT_FALSE(ReadSettingsBytes(QByteArray(), 0).Whole) << "an empty file holds not even the ten rows";
}

TEST(SettingsFile, DigitCode)
{
    // Each character at position i (counting from 1) becomes the three digits of 997 - i - code:
    // a, b and c at positions 1-3 give 899, 897 and 895.
    EXPECT_EQ(ScramblePassword(QStringLiteral("abc")), QByteArray("899897895"));
    EXPECT_EQ(UnscramblePassword("899897895"), QStringLiteral("abc"));
    EXPECT_EQ(ScramblePassword(QString()), QByteArray());

    // Every character code at every position the login takes keeps three digits.
    for (int code : {0, 1, 127, 128, 255}) {
        // MaxNameLength copies of one code; code 255 at the last position is the smallest number
        // the code can reach, and it must still have three digits.
        const QString text = platform::FromCodePage(QByteArray(UserTable::MaxNameLength, char(code)));
        const QByteArray stored = ScramblePassword(text);
        ASSERT_EQ(stored.size(), 3 * UserTable::MaxNameLength) << code;
        bool ok = false;
        EXPECT_EQ(UnscramblePassword(stored, &ok), text) << code;
        EXPECT_TRUE(ok);
    }
    // Text longer than MaxNameLength characters is cut to that length.
    EXPECT_EQ(ScramblePassword(QString(100, u'x')).size(), 3 * UserTable::MaxNameLength);

    // A wrong length, a non-digit, and two triplets that decode to no code from 0 to 255: "000" at
    // position 1 would give 996, and "999" would give -3.
    for (const char *damaged : {"89", "89989x", "000", "999999"}) {
        bool ok = true;
        EXPECT_EQ(UnscramblePassword(damaged, &ok), QString()) << damaged;
        EXPECT_FALSE(ok) << damaged;
    }
}

// What the user of a damaged file is told: accounts by name where the name
// was read, rows by number where it was not.
TEST(SettingsFile, DamagedAccountsAreNamedWhereTheirNameWasRead)
{
    SmallFile f;
    f.data.Users.UserName[2] = QStringLiteral("cd");
    f.data.Users.UserPassword[2] = f.userHash;
    f.data.Users.UserName[3] = QStringLiteral("ef");
    f.data.Users.UserPassword[3] = f.userHash;
    const QByteArray whole = WriteSettingsBytes(f.data);
    // An undamaged file gives an empty message.
    EXPECT_EQ(DescribeDamagedAccounts(ReadSettingsBytes(whole, 2)), QString());

    // The first byte of "cd"'s digits, which is row 2's name.
    const qsizetype cdName = whole.indexOf(ScramblePassword(QStringLiteral("cd")));
    // The first copy of userHash is row 1's password, since row 0 holds mainHash.
    const qsizetype abPassword = whole.indexOf(f.userHash.toLatin1());
    struct Case {
        const char *what;
        QByteArray bytes;
        const char *told;
    };
    QByteArray name = whole;
    name[cdName] = 'x';
    QByteArray password = whole;
    password[abPassword] = 'x';
    // Cutting the last eight bytes keeps the flags of rows 0 and 1 only. Of the rows that lose
    // their flag, only rows 2 and 3 have names to list.
    const Case cases[] = {
        {"a name", name, "Not read: row 2."},
        {"a password", password, "Not read: \"ab\" (its password)."},
        {"the flags", whole.left(whole.size() - 8),
         "Not read: any rows after row 9. Read-only until the administrator sets their right again, as it could "
         "not be read: \"cd\", \"ef\"."},
    };
    for (const Case &c : cases) {
        const SettingsFileRead read = ReadSettingsBytes(c.bytes, 2);
        EXPECT_FALSE(read.Whole) << c.what;
        EXPECT_EQ(DescribeDamagedAccounts(read), QString::fromUtf8(c.told)) << c.what;
    }
}

// A damaged file's copy is never written over: the same bytes are kept
// once, other bytes take the next free name, and where all are taken none
// is claimed.
TEST(SettingsFile, DamagedCopiesTakeAFreeNameAndNeverReplaceAnother)
{
    testsupport::TempDir dir;
    const QString path = dir.file("app.cfg");
    // Handing over the same bytes again returns the existing name and makes no new copy.
    EXPECT_EQ(KeepDamagedSettingsCopy(path, "first"), path + ".damaged");
    EXPECT_EQ(KeepDamagedSettingsCopy(path, "first"), path + ".damaged");
    EXPECT_EQ(KeepDamagedSettingsCopy(path, "second"), path + ".damaged2");
    EXPECT_EQ(testsupport::ReadAll(path + ".damaged"), "first");
    EXPECT_EQ(testsupport::ReadAll(path + ".damaged2"), "second");

    // With .damaged through .damaged99 all taken by other bytes, there is no free name left.
    for (int n = 3; n <= 99; ++n)
        testsupport::WriteAll(path + QStringLiteral(".damaged%1").arg(n), "older");
    EXPECT_EQ(KeepDamagedSettingsCopy(path, "third"), QString());
    EXPECT_EQ(testsupport::ReadAll(path + ".damaged99"), "older");
    EXPECT_FALSE(QFileInfo::exists(path + ".damaged100"));
}

// A writer that puts some items into a file as another left it keeps every
// other item byte for byte.
TEST(SettingsFile, ItemsReplacedLeaveTheOthersByteForByte)
{
    SmallFile f;
    const QByteArray whole = WriteSettingsBytes(f.data);
    // Parsing the file and writing it back with nothing replaced gives the same bytes.
    SettingsFileItems items(whole, 2);
    ASSERT_EQ(items.count(), 3);
    EXPECT_EQ(items.bytes(), whole);

    // Item 1 is the empty second caption. The result must equal a full write, so the new text is
    // scrambled the way a caption is.
    items.replaceItem(1, QStringLiteral("New"));
    UserTable users = f.data.Users;
    users.UserName[4] = QStringLiteral("gh");
    // Row 4 gains a name, so the whole user table after the items is written anew.
    items.replaceUsers(users);
    SettingsFileData expected = f.data;
    expected.LabelCaptions[1] = QStringLiteral("New");
    expected.Users = users;
    EXPECT_EQ(testsupport::Hex(items.bytes()), testsupport::Hex(WriteSettingsBytes(expected)));
}
