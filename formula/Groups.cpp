#include "formula/Groups.h"

#include "platform/RuntimeError.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace formula {

namespace {

// How many characters at the end of a stretch its index keys hold.
constexpr qsizetype KeyChars = 4;

// One stretch of the text right of the scan: the characters up to the next
// parenthesis, and that parenthesis (0 for the end of the text). The
// stretches form a list in text order.
struct Stretch {
    QString text;
    char16_t end = 0;
    int prev = -1, next = -1;
    quint32 version = 0; // counts changes, so that old index entries are known
    bool alive = true;
};

struct Key {
    quint64 chars = 0; // the last characters, 16 bits each
    qsizetype length = 0;
    bool operator==(const Key &) const = default;
};

struct KeyHash {
    size_t operator()(const Key &k) const noexcept
    {
        return std::hash<quint64>()(k.chars * 0x9E3779B97F4A7C15ull ^ quint64(k.length));
    }
};

struct Entry {
    int stretch;
    quint32 version;
};

using Index = std::unordered_map<Key, std::vector<Entry>, KeyHash>;

class GroupPass {
public:
    GroupPass(const QString &text, Qt::CaseSensitivity cs, const std::function<QString(QStringView)> &valueText)
        : m_cs(cs), m_valueText(valueText)
    {
        const auto isParenthesis = [](QChar c) { return c == u'(' || c == u')'; };
        m_list.reserve(size_t(std::count_if(text.begin(), text.end(), isParenthesis)) + 1);
        qsizetype start = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (!isParenthesis(text[i]))
                continue;
            add(i > start ? text.mid(start, i - start) : QString(), text[i].unicode());
            start = i + 1;
        }
        add(text.mid(start), 0);
        for (int i = 0; i < int(m_list.size()); ++i)
            index(i);
    }

    QString run()
    {
        QString left; // the text left of the scan: no ")" in it
        std::vector<qsizetype> opens; // where each "(" of left stands
        qsizetype groupStart = -1;    // kept across groups, as the language keeps it
        for (;;) {
            const char16_t end = m_list[size_t(m_head)].end;
            left += m_list[size_t(m_head)].text;
            take(m_head);
            if (end == 0)
                return left;
            if (end == u'(') {
                opens.push_back(left.size());
                left += QLatin1Char('(');
                continue;
            }
            if (!opens.empty())
                groupStart = opens.back() + 1;
            if (groupStart < 0 || groupStart > left.size())
                throw platform::RuntimeError(platform::ErrInvalidProcedureCall);
            const QStringView inside = QStringView(left).mid(groupStart);
            const QString value = m_valueText(inside);
            if (!opens.empty()) {
                replacePairs(inside, value);
                opens.pop_back();
            } else {
                replaceEnds(QStringView(left).mid(groupStart - 1), value);
            }
            left.truncate(groupStart - 1);
            left += value;
        }
    }

private:
    void add(QString text, char16_t end)
    {
        Stretch s;
        s.text = std::move(text);
        s.end = end;
        s.prev = int(m_list.size()) - 1;
        if (s.prev >= 0)
            m_list[size_t(s.prev)].next = int(m_list.size());
        m_list.push_back(std::move(s));
    }

    char16_t keyChar(QChar c) const
    {
        if (c.isSurrogate())
            return 0xD800; // the full comparison decides
        return m_cs == Qt::CaseSensitive ? c.unicode() : c.toCaseFolded().unicode();
    }

    Key keyOf(QStringView text, qsizetype count, qsizetype length) const
    {
        Key k;
        k.length = length;
        for (const QChar c : text.right(count))
            k.chars = (k.chars << 16) | keyChar(c);
        return k;
    }

    // A ")" whose stretch follows a "(" in the rest: an innermost group.
    bool isGroup(const Stretch &s) const { return s.end == u')' && s.prev >= 0 && m_list[size_t(s.prev)].end == u'('; }

    void index(int i)
    {
        const Stretch &s = m_list[size_t(i)];
        if (s.end != u')')
            return;
        const qsizetype n = s.text.size();
        if (isGroup(s))
            m_groups[keyOf(s.text, qMin(n, KeyChars), n)].push_back({i, s.version});
        for (qsizetype l = 1; l <= qMin(n, KeyChars); ++l)
            m_ends[keyOf(s.text, l, l)].push_back({i, s.version});
    }

    bool current(const Entry &e) const
    {
        const Stretch &s = m_list[size_t(e.stretch)];
        return s.alive && s.version == e.version;
    }

    // The stretches of one index bucket for which matches holds; entries of
    // changed or removed stretches leave the bucket.
    template <typename Matches>
    std::vector<int> lookUp(Index &index, const Key &key, Matches matches)
    {
        std::vector<int> found;
        const auto bucket = index.find(key);
        if (bucket == index.end())
            return found;
        std::vector<Entry> &entries = bucket->second;
        size_t kept = 0;
        for (const Entry &e : entries) {
            if (!current(e))
                continue;
            entries[kept++] = e;
            if (matches(m_list[size_t(e.stretch)]))
                found.push_back(e.stretch);
        }
        entries.resize(kept);
        if (entries.empty())
            index.erase(bucket);
        return found;
    }

    void unlink(int i)
    {
        Stretch &s = m_list[size_t(i)];
        if (s.prev >= 0)
            m_list[size_t(s.prev)].next = s.next;
        else
            m_head = s.next;
        if (s.next >= 0)
            m_list[size_t(s.next)].prev = s.prev;
        s.alive = false;
        s.text = QString();
    }

    // The scan moves past the first stretch of the rest.
    void take(int i) { unlink(i); }

    // The stretch after i takes before + value in front of its text, and i
    // leaves the list. The shorter text is the one copied.
    void joinNext(int i, QString before, const QString &value)
    {
        const int n = m_list[size_t(i)].next;
        unlink(i);
        Stretch &s = m_list[size_t(n)];
        if (before.size() > s.text.size()) {
            before += value;
            before += s.text;
            s.text = std::move(before);
        } else {
            s.text.prepend(value);
            s.text.prepend(before);
        }
        ++s.version;
        index(n);
    }

    // Every "(" inside ")" of the rest becomes value.
    void replacePairs(QStringView inside, const QString &value)
    {
        const qsizetype n = inside.size();
        const std::vector<int> found = lookUp(m_groups, keyOf(inside, qMin(n, KeyChars), n), [&](const Stretch &s) {
            return isGroup(s) && s.text.size() == n && QStringView(s.text).compare(inside, m_cs) == 0;
        });
        for (const int i : found) {
            const int open = m_list[size_t(i)].prev;
            QString before = std::move(m_list[size_t(open)].text);
            unlink(open);
            joinNext(i, std::move(before), value);
        }
    }

    // Every group text ending in ")" of the rest becomes value.
    void replaceEnds(QStringView group, const QString &value)
    {
        const qsizetype n = group.size();
        const qsizetype l = qMin(n, KeyChars);
        const std::vector<int> found = lookUp(m_ends, keyOf(group, l, l), [&](const Stretch &s) {
            return s.end == u')' && s.text.size() >= n && QStringView(s.text).right(n).compare(group, m_cs) == 0;
        });
        for (const int i : found) {
            QString before = std::move(m_list[size_t(i)].text);
            before.chop(n);
            joinNext(i, std::move(before), value);
        }
    }

    Qt::CaseSensitivity m_cs;
    const std::function<QString(QStringView)> &m_valueText;
    std::vector<Stretch> m_list;
    int m_head = 0;
    Index m_groups; // innermost groups by their inside's length and end
    Index m_ends;   // stretches before a ")" by each of their last characters
};

} // namespace

QString ResolveGroups(const QString &text, Qt::CaseSensitivity cs,
                      const std::function<QString(QStringView inside)> &valueText)
{
    return GroupPass(text, cs, valueText).run();
}

} // namespace formula
