#pragma once

#include "recordstore/UserTable.h"

#include "platform/Codec.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace recordstore {

// The application's settings file, <application>.cfg beside the program:
// what the end user may change that the definition cannot. It has no
// header, no version and no counts; all numbers are little-endian:
//
//   part            items, in order                        item form
//   label captions  labels 6 to the highest, by index      tagged text, scrambled
//   kept values     the N/A field boxes, by index          tagged text
//   user names      one per user row, row 0 first          counted text, digit code
//   passwords       one per user row, row 0 first          counted text
//   read-only       one per user row, row 0 first          byte, 1 = may not change records
//
//   tagged text   offset 0  size 2  type word, always 8
//                 offset 2  size 2  n, unsigned
//                 offset 4  size n  the text, one byte a character
//   counted text  offset 0  size 2  n, unsigned
//                 offset 2  size n  the text, one byte a character
//
// A password is its hash as written by platform::HashPassword (ASCII), or,
// in files written before passwords were hashed, the password in the digit
// code; "" is no password. The user parts carry no row count: the reader
// finds it from the file's length, which only the right count meets
// exactly. Labels 0 to 5 belong to the main window and are not kept.
struct SettingsFileData {
    std::vector<QString> LabelCaptions; // labels 6, 7, ... as shown (the file holds them scrambled)
    std::vector<QString> KeptValues;    // the N/A field boxes in index order
    UserTable Users;                    // names as typed; passwords are written as hashes
};

// What a reader found. Items past the file's end are missing, so the
// vectors may be shorter than the design asks; a file always gives at least
// UserTable::MinRows rows. A password read in the digit code is plain text
// here; the caller keeps its hash. A damaged file gives what could be read:
// a row whose name or password text is damaged loses that text only, and
// user parts found whole after damaged captions are read whole.
// A row of the user table that a damaged file did not give whole. A row
// whose read-only flag was lost is read-only: damage never widens a right.
struct DamagedUserRow {
    int Row = 0;
    bool NameLost = false;
    bool PasswordLost = false;
    bool FlagLost = false;
    bool operator==(const DamagedUserRow &) const = default;
};

struct SettingsFileRead {
    std::vector<QString> TaggedTexts; // every tagged text before the users, captions unscrambled
    UserTable Users;
    bool Whole = true; // false: the file is damaged, and not everything in it was read
    // Of a damaged file: the rows that lost their name, password or flag,
    // and whether the file broke off before its rows could be counted, so
    // that rows after the last one read may be lost as well.
    std::vector<DamagedUserRow> DamagedRows;
    bool LaterRowsLost = false;
};

QByteArray WriteSettingsBytes(const SettingsFileData &data, platform::CodePage page = platform::CodePage::Windows1252);

// Never reads past the end; a damaged item ends its part and leaves the
// rest as the definition gave it. labelCount is the number of captions the
// design keeps, so that they alone are unscrambled.
SettingsFileRead ReadSettingsBytes(const QByteArray &bytes, int labelCount,
                                   platform::CodePage page = platform::CodePage::Windows1252);

// For the user of a damaged file: which accounts it did not give whole, by
// name where the name was read ("" when it gave every account whole).
QString DescribeDamagedAccounts(const SettingsFileRead &read);

// A damaged settings file's bytes kept beside it, as <path>.damaged, or
// <path>.damaged2 to .damaged99 when earlier copies of other bytes stand
// there (never written over). Returns the copy that holds them, made now
// or found already, and "" when none could be written.
QString KeepDamagedSettingsCopy(const QString &path, const QByteArray &bytes);

// A whole settings file taken apart, for a writer that puts some of its
// own items into the file as another has left it and keeps every other
// item byte for byte.
class SettingsFileItems {
public:
    // labelCount as for ReadSettingsBytes; the items are those of a whole
    // file only.
    SettingsFileItems(const QByteArray &bytes, int labelCount,
                      platform::CodePage page = platform::CodePage::Windows1252);

    const SettingsFileRead &read() const { return m_read; }
    int count() const { return int(m_items.size()); }
    // Item k (a caption below labelCount, else a kept value) and the users.
    void replaceItem(int k, const QString &text);
    void replaceUsers(const UserTable &users);
    QByteArray bytes() const;

private:
    SettingsFileRead m_read;
    int m_labelCount = 0;
    platform::CodePage m_page;
    std::vector<QByteArray> m_items;
    QByteArray m_users;
};

// The digit code of names (and of passwords in older files): every
// character at position p (from 1) with code c becomes the three digits of
// PasswordCodeBase - p - c. Texts are cut to UserTable::MaxNameLength
// characters, so that every group has three digits.
constexpr int PasswordCodeBase = 997;
QByteArray ScramblePassword(const QString &text, platform::CodePage page = platform::CodePage::Windows1252);
// ok is false (and the result empty) when code is not such a sequence of
// groups.
QString UnscramblePassword(QByteArrayView code, bool *ok = nullptr,
                           platform::CodePage page = platform::CodePage::Windows1252);

} // namespace recordstore
