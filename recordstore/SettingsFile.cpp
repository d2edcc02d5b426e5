#include "recordstore/SettingsFile.h"

#include "recordstore/Scramble.h"

#include "platform/Password.h"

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
// when none does.
int RowsEndingTheFile(const ItemReader &reader, const CountedRun &run)
{
    for (size_t r = 1; 2 * r <= run.texts.size(); ++r)
        if (reader.remaining() - run.after[2 * r - 1] == qsizetype(r))
            return int(r);
    return 0;
}

bool AllUserTexts(const CountedRun &run, int rows)
{
    for (size_t k = 0; k < size_t(2 * rows); ++k)
        if (!IsUserText(run.texts[k]))
            return false;
    return true;
}

// The user parts: 2 x rows counted texts, then rows bytes. The row count
// is the one at which the flags end exactly at the end of the file; an
// older file with bytes left over after its ten rows is read with the ten
// rows files always had. Anything else is damage: a text that is no user
// text loses its row's name or password, and where the count cannot be
// found the rows are read as far as the texts go.
enum class UserParts { Whole, DamagedTexts, Unplaced };

UserTable ReadUsers(ItemReader &reader, platform::CodePage page, UserParts &found)
{
    CountedRun run = ReadCounted(reader, 0, false);
    int rows = RowsEndingTheFile(reader, run);
    bool flagsFollow = rows > 0;
    found = rows == 0 ? UserParts::Unplaced : AllUserTexts(run, rows) ? UserParts::Whole : UserParts::DamagedTexts;
    if (rows == 0) {
        run = ReadCounted(reader, 0, true);
        rows = UserTable::MinRows;
        flagsFollow = run.texts.size() >= size_t(2 * rows);
        if (flagsFollow)
            found = UserParts::Whole;
    }

    UserTable users;
    users.resize(std::max(rows, UserTable::MinRows));
    const auto text = [&](size_t k, bool &ok) {
        ok = k < run.texts.size() && IsUserText(run.texts[k]);
        return ok ? run.texts[k] : QByteArrayView();
    };
    for (size_t r = 0; r < size_t(rows); ++r) {
        bool ok = false;
        const QByteArrayView name = text(r, ok);
        if (ok)
            users.UserName[r] = UnscramblePassword(name, nullptr, page);
        const QByteArrayView stored = text(size_t(rows) + r, ok);
        if (ok)
            users.UserPassword[r] =
                IsHash(stored) ? QString::fromLatin1(stored) : UnscramblePassword(stored, nullptr, page);
    }
    if (flagsFollow) {
        reader.skip(run.after[size_t(2 * rows - 1)]);
        const qsizetype available = std::min<qsizetype>(rows, reader.remaining());
        for (qsizetype r = 0; r < available; ++r) {
            const int flag = reader.byteAt(r);
            users.UserReadOnly[size_t(r)] = flag == 0 ? 0 : 1;
            if (flag > 1 && found == UserParts::Whole)
                found = UserParts::DamagedTexts; // a damaged flag keeps the row read-only
        }
    }
    return users;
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

} // namespace

QByteArray WriteSettingsBytes(const SettingsFileData &data, platform::CodePage page)
{
    QByteArray out;
    for (const QString &caption : data.LabelCaptions) {
        QByteArray bytes = platform::ToCodePage(caption, page);
        AppendTagged(out, ScrambleText(bytes));
    }
    for (const QString &value : data.KeptValues)
        AppendTagged(out, platform::ToCodePage(value, page));

    const UserTable &users = data.Users;
    for (const QString &name : users.UserName)
        AppendCounted(out, ScramblePassword(name, page));
    // Only hashes reach the file: a password still plain is hashed here.
    for (const QString &password : users.UserPassword)
        AppendCounted(out, platform::KeptPassword(password).toLatin1());
    for (int flag : users.UserReadOnly)
        out.append(char(flag));
    return out;
}

SettingsFileRead ReadSettingsBytes(const QByteArray &bytes, int labelCount, platform::CodePage page)
{
    SettingsFileRead read;
    ItemReader reader(bytes);
    quint16 type = 0;
    QByteArrayView text;
    while (reader.wordAt(0, type) && type == kTextType && reader.countedAt(2, text)) {
        QByteArray item = text.toByteArray();
        if (qsizetype(read.TaggedTexts.size()) < labelCount)
            recordstore::UnscrambleText(item);
        read.TaggedTexts.push_back(platform::FromCodePage(item, page));
        reader.skip(4 + text.size());
    }
    const ItemReader usersStart = reader;
    UserParts found = UserParts::Whole;
    read.Users = ReadUsers(reader, page, found);
    read.Whole = found == UserParts::Whole;
    if (found == UserParts::Unplaced) {
        // The captions or kept values after the damage are lost; the users
        // may still stand whole further on.
        if (const qsizetype from = FindUserParts(usersStart); from > 0) {
            ItemReader at = usersStart;
            at.skip(from);
            read.Users = ReadUsers(at, page, found);
        }
    }
    return read;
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
