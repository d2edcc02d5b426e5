#include "recordstore/SettingsFile.h"

#include "recordstore/Scramble.h"

#include "platform/Files.h"
#include "platform/Password.h"
#include "platform/RuntimeError.h"

#include <QFileInfo>
#include <QStringList>
#include <QtEndian>

#include <algorithm>

namespace recordstore {

namespace {

constexpr quint16 kTextType = 8;
constexpr qsizetype kMaxTextBytes = 0xFFFF;
const QByteArray kHashMarker = QByteArrayLiteral("$pbkdf2-sha256$");

void AppendWord(QByteArray &out, quint16 word)
{
    out.append(char(word & 0xFF));
    out.append(char(word >> 8));
}

void AppendCounted(QByteArray &out, const QByteArray &text)
{
    const QByteArray cut = text.left(kMaxTextBytes);
    AppendWord(out, quint16(cut.size()));
    out.append(cut);
}

void AppendTagged(QByteArray &out, const QByteArray &text)
{
    AppendWord(out, kTextType);
    AppendCounted(out, text);
}

// Reads the file front to back and never past its end.
class ItemReader {
public:
    explicit ItemReader(const QByteArray &bytes) : m_bytes(bytes) {}

    qsizetype remaining() const { return m_bytes.size() - m_pos; }

    bool wordAt(qsizetype offset, quint16 &word) const
    {
        if (m_pos + offset + 2 > m_bytes.size())
            return false;
        word = qFromLittleEndian<quint16>(m_bytes.constData() + m_pos + offset);
        return true;
    }

    // A counted text starting offset bytes ahead, when it lies whole in the file.
    bool countedAt(qsizetype offset, QByteArrayView &text) const
    {
        quint16 n = 0;
        if (!wordAt(offset, n) || m_pos + offset + 2 + n > m_bytes.size())
            return false;
        text = QByteArrayView(m_bytes.constData() + m_pos + offset + 2, n);
        return true;
    }

    int byteAt(qsizetype offset) const { return static_cast<unsigned char>(m_bytes[m_pos + offset]); }
    void skip(qsizetype n) { m_pos += n; }
    qsizetype position() const { return m_pos; }

private:
    const QByteArray &m_bytes;
    qsizetype m_pos = 0;
};

bool IsHash(QByteArrayView text) { return text.startsWith(kHashMarker); }

bool IsUserText(QByteArrayView text)
{
    if (text.isEmpty() || IsHash(text))
        return true;
    bool ok = false;
    UnscramblePassword(text, &ok);
    return ok;
}

// The counted texts from where the reader stands, as far as they lie
// whole in the file, and the offset after each.
struct CountedRun {
    std::vector<QByteArrayView> texts;
    std::vector<qsizetype> after;
};

CountedRun ReadCounted(const ItemReader &reader, qsizetype from, bool userTextsOnly)
{
    CountedRun run;
    const size_t maxTexts = size_t(2 * (UserTable::MaxRow + 1));
    qsizetype offset = from;
    QByteArrayView text;
    while (run.texts.size() < maxTexts && reader.countedAt(offset, text) && (!userTextsOnly || IsUserText(text))) {
        run.texts.push_back(text);
        offset += 2 + text.size();
        run.after.push_back(offset);
    }
    return run;
}

// The row count at which the flags end exactly at the end of the file, 0
// when none does. A table never has fewer than UserTable::MinRows rows, so
// no smaller count is taken, however the bytes fall.
int RowsEndingTheFile(const ItemReader &reader, const CountedRun &run)
{
    for (size_t r = UserTable::MinRows; 2 * r <= run.texts.size(); ++r)
        if (reader.remaining() - run.after[2 * r - 1] == qsizetype(r))
            return int(r);
    return 0;
}

struct UsersRead {
    UserTable users;
    std::vector<DamagedUserRow> damaged;
    bool placed = false;  // the names and passwords were found, and the flags follow them
    bool counted = false; // the rows were counted by the flags ending the file
};

// The user parts: 2 x rows counted texts, then rows bytes. The row count
// is the one at which the flags end exactly at the end of the file; an
// older file with bytes left over after its ten rows is read with the ten
// rows files always had. Anything else is damage: a text that is no user
// text loses its row's name or password, and where the count cannot be
// found the rows are read as far as the texts go. A flag that is missing
// or no flag at all makes its row read-only.
UsersRead ReadUsers(ItemReader &reader, platform::CodePage page)
{
    UsersRead found;
    CountedRun run = ReadCounted(reader, 0, false);
    int rows = RowsEndingTheFile(reader, run);
    found.counted = rows > 0;
    if (rows == 0) {
        run = ReadCounted(reader, 0, true);
        rows = UserTable::MinRows;
    }
    found.placed = run.texts.size() >= size_t(2 * rows);

    UserTable &users = found.users;
    users.resize(rows);
    qsizetype flags = 0;
    if (found.placed) {
        reader.skip(run.after[size_t(2 * rows - 1)]);
        flags = std::min<qsizetype>(rows, reader.remaining());
    }
    const auto text = [&](size_t k, bool &ok) {
        ok = k < run.texts.size() && IsUserText(run.texts[k]);
        return ok ? run.texts[k] : QByteArrayView();
    };
    for (int r = 0; r < rows; ++r) {
        const size_t row = size_t(r);
        DamagedUserRow damage;
        damage.Row = r;
        bool ok = false;
        const QByteArrayView name = text(row, ok);
        if (ok)
            users.UserName[row] = UnscramblePassword(name, nullptr, page);
        damage.NameLost = !ok;
        const QByteArrayView stored = text(size_t(rows) + row, ok);
        if (ok)
            users.UserPassword[row] =
                IsHash(stored) ? QString::fromLatin1(stored) : UnscramblePassword(stored, nullptr, page);
        damage.PasswordLost = !ok;
        const int flag = r < flags ? reader.byteAt(r) : -1;
        users.UserReadOnly[row] = flag == 0 ? 0 : 1;
        damage.FlagLost = flag != 0 && flag != 1;
        if (damage.NameLost || damage.PasswordLost || damage.FlagLost)
            found.damaged.push_back(damage);
    }
    return found;
}

// Where a damaged caption or kept value broke the walk over the tagged
// texts, the user parts are looked for after it: the first place from
// which they end the file exactly, every text a user text.
qsizetype FindUserParts(const ItemReader &reader)
{
    constexpr qsizetype Reach = 1 << 16;
    for (qsizetype from = 1; from < std::min(reader.remaining(), Reach); ++from) {
        ItemReader at = reader;
        at.skip(from);
        const CountedRun run = ReadCounted(at, 0, true);
        const int rows = RowsEndingTheFile(at, run);
        if (rows >= UserTable::MinRows)
            return from;
    }
    return -1;
}

// The tagged texts from the file's start, and the offset after each.
std::vector<qsizetype> ReadTagged(ItemReader &reader, int labelCount, platform::CodePage page,
                                  std::vector<QString> &texts)
{
    std::vector<qsizetype> ends;
    quint16 type = 0;
    QByteArrayView text;
    while (reader.wordAt(0, type) && type == kTextType && reader.countedAt(2, text)) {
        QByteArray item = text.toByteArray();
        if (qsizetype(texts.size()) < labelCount)
            recordstore::UnscrambleText(item);
        texts.push_back(platform::FromCodePage(item, page));
        reader.skip(4 + text.size());
        ends.push_back(reader.position());
    }
    return ends;
}

void AppendUsers(QByteArray &out, const UserTable &users, platform::CodePage page)
{
    for (const QString &name : users.UserName)
        AppendCounted(out, ScramblePassword(name, page));
    // Only hashes reach the file: a password still plain is hashed here.
    for (const QString &password : users.UserPassword)
        AppendCounted(out, platform::KeptPassword(password).toLatin1());
    for (int flag : users.UserReadOnly)
        out.append(char(flag));
}

QByteArray TaggedItem(const QString &text, bool caption, platform::CodePage page)
{
    QByteArray bytes = platform::ToCodePage(text, page);
    if (caption)
        bytes = ScrambleText(bytes);
    QByteArray item;
    AppendTagged(item, bytes);
    return item;
}

} // namespace

QByteArray WriteSettingsBytes(const SettingsFileData &data, platform::CodePage page)
{
    QByteArray out;
    for (const QString &caption : data.LabelCaptions)
        out += TaggedItem(caption, true, page);
    for (const QString &value : data.KeptValues)
        out += TaggedItem(value, false, page);
    AppendUsers(out, data.Users, page);
    return out;
}

SettingsFileRead ReadSettingsBytes(const QByteArray &bytes, int labelCount, platform::CodePage page)
{
    SettingsFileRead read;
    ItemReader reader(bytes);
    ReadTagged(reader, labelCount, page, read.TaggedTexts);
    const ItemReader usersStart = reader;
    UsersRead users = ReadUsers(reader, page);
    read.Whole = users.placed && users.damaged.empty();
    if (!users.placed) {
        // The captions or kept values after the damage are lost; the users
        // may still stand whole further on.
        if (const qsizetype from = FindUserParts(usersStart); from > 0) {
            ItemReader at = usersStart;
            at.skip(from);
            users = ReadUsers(at, page);
        }
    }
    read.Users = std::move(users.users);
    read.DamagedRows = std::move(users.damaged);
    // Rows counted by guess, or not at all, may have been followed by more.
    read.LaterRowsLost = !users.placed || (!users.counted && !read.DamagedRows.empty());
    return read;
}

namespace {

QString RowList(const std::vector<int> &rows)
{
    QStringList parts;
    for (size_t k = 0; k < rows.size();) {
        size_t last = k;
        while (last + 1 < rows.size() && rows[last + 1] == rows[last] + 1)
            ++last;
        parts << (last == k ? QStringLiteral("row %1").arg(rows[k])
                            : QStringLiteral("rows %1 to %2").arg(rows[k]).arg(rows[last]));
        k = last + 1;
    }
    return parts.join(QStringLiteral(", "));
}

} // namespace

QString DescribeDamagedAccounts(const SettingsFileRead &read)
{
    QStringList lost;
    QStringList narrowed;
    std::vector<int> unnamed;
    for (const DamagedUserRow &d : read.DamagedRows) {
        const QString &name = read.Users.UserName[size_t(d.Row)];
        const bool hadPassword = !read.Users.UserPassword[size_t(d.Row)].isEmpty();
        if (d.NameLost || (name.isEmpty() && d.PasswordLost))
            unnamed.push_back(d.Row);
        else if (d.PasswordLost)
            lost << QStringLiteral("\"%1\" (its password)").arg(name);
        else if (d.FlagLost && (!name.isEmpty() || hadPassword))
            narrowed << (name.isEmpty() ? QStringLiteral("row %1").arg(d.Row) : QStringLiteral("\"%1\"").arg(name));
    }
    if (!unnamed.empty())
        lost << RowList(unnamed);
    QString text;
    if (!lost.isEmpty() || read.LaterRowsLost) {
        QString which = lost.join(QStringLiteral(", "));
        if (read.LaterRowsLost) {
            const QString later = QStringLiteral("any rows after row %1").arg(read.Users.lastRow());
            which = which.isEmpty() ? later : which + QStringLiteral(" and ") + later;
        }
        text = QStringLiteral("Not read: %1.").arg(which);
    }
    if (!narrowed.isEmpty()) {
        if (!text.isEmpty())
            text += u' ';
        text += QStringLiteral("Read-only until the administrator sets their right again, as it could not be read: "
                               "%1.")
                    .arg(narrowed.join(QStringLiteral(", ")));
    }
    return text;
}

QString KeepDamagedSettingsCopy(const QString &path, const QByteArray &bytes)
{
    constexpr int LastCopy = 99;
    for (int n = 1; n <= LastCopy; ++n) {
        const QString copy = path + QStringLiteral(".damaged") + (n == 1 ? QString() : QString::number(n));
        // A copy is never written over: a name taken by other bytes moves
        // on to the next, one made meanwhile by another copy too.
        try {
            if (platform::WriteNewFileWhole(copy, bytes, true))
                return copy;
            if (platform::ReadFileWhole(copy) == bytes)
                return copy; // kept already
        } catch (const platform::RuntimeError &) {
            if (!QFileInfo::exists(copy))
                return {}; // the folder takes no copy
        }
    }
    return {};
}

SettingsFileItems::SettingsFileItems(const QByteArray &bytes, int labelCount, platform::CodePage page)
    : m_read(ReadSettingsBytes(bytes, labelCount, page)), m_labelCount(labelCount), m_page(page)
{
    if (!m_read.Whole)
        return;
    ItemReader reader(bytes);
    std::vector<QString> texts;
    qsizetype from = 0;
    for (qsizetype end : ReadTagged(reader, labelCount, page, texts)) {
        m_items.push_back(bytes.mid(from, end - from));
        from = end;
    }
    m_users = bytes.mid(from);
}

void SettingsFileItems::replaceItem(int k, const QString &text)
{
    m_items[size_t(k)] = TaggedItem(text, k < m_labelCount, m_page);
}

void SettingsFileItems::replaceUsers(const UserTable &users)
{
    m_users.clear();
    AppendUsers(m_users, users, m_page);
}

QByteArray SettingsFileItems::bytes() const
{
    QByteArray out;
    for (const QByteArray &item : m_items)
        out += item;
    return out + m_users;
}

QByteArray ScramblePassword(const QString &text, platform::CodePage page)
{
    const QByteArray bytes = platform::ToCodePage(QStringView(text).left(UserTable::MaxNameLength), page);
    QByteArray code;
    code.reserve(bytes.size() * 3);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const int value = PasswordCodeBase - int(i + 1) - static_cast<unsigned char>(bytes[i]);
        code.append(QByteArray::number(value));
    }
    return code;
}

QString UnscramblePassword(QByteArrayView code, bool *ok, platform::CodePage page)
{
    if (ok)
        *ok = false;
    if (code.size() % 3 != 0)
        return {};
    QByteArray bytes;
    bytes.reserve(code.size() / 3);
    for (qsizetype k = 0; k < code.size() / 3; ++k) {
        int value = 0;
        for (qsizetype d = 0; d < 3; ++d) {
            const char digit = code[3 * k + d];
            if (digit < '0' || digit > '9')
                return {};
            value = value * 10 + (digit - '0');
        }
        const int ch = PasswordCodeBase - int(k + 1) - value;
        if (ch < 0 || ch > 255)
            return {};
        bytes.append(char(ch));
    }
    if (ok)
        *ok = true;
    return platform::FromCodePage(bytes, page);
}

} // namespace recordstore
