#include "engine/search/Scan.h"

#include "engine/search/IndexFile.h"
#include "engine/search/Matchers.h"
#include "engine/search/QueryRun.h"
#include "platform/DateFormat.h"
#include "platform/DateReading.h"
#include "platform/NumberFormat.h"
#include "platform/NumberReading.h"
#include "platform/Codec.h"
#include "recordstore/FieldText.h"
#include "recordstore/RecordWalker.h"
#include "recordstore/Scramble.h"
#include "recordstore/StoreState.h"
#include "recordstore/ValuePacking.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <optional>

namespace search {

PositionReader::PositionReader(const recordstore::StoreState &store, bool scrambled, int count, bool ascending,
                               const std::vector<int> *order)
    : m_count(std::min(count, store.RecordCount)), m_ascending(ascending), m_blank(store.RecordLength(), ' ')
{
    using recordstore::RecordWalker;
    if (!order) {
        m_walker = std::make_unique<RecordWalker>(store, 1, m_count, scrambled, 1 << 17,
                                                  ascending ? RecordWalker::Order::Ascending
                                                            : RecordWalker::Order::Descending);
        return;
    }
    // Position p shows the sort's record at [p - 1]; positions past the list
    // (or naming no record) show record p.
    std::vector<int> numbers(size_t(std::max(m_count, 0)));
    for (int i = 0; i < m_count; ++i) {
        const int p = ascending ? i + 1 : m_count - i;
        const int listed = p <= int(order->size()) ? (*order)[size_t(p - 1)] : 0;
        numbers[size_t(i)] = listed >= 1 && listed <= store.RecordCount ? listed : p;
    }
    m_walker = std::make_unique<RecordWalker>(store, std::move(numbers), scrambled);
    m_listed = true;
}

PositionReader::PositionReader(const recordstore::StoreState &store, bool scrambled, int first, int last,
                               bool ascending)
    : m_count(std::min(last, store.RecordCount)), m_ascending(ascending), m_blank(store.RecordLength(), ' ')
{
    using recordstore::RecordWalker;
    m_walker = std::make_unique<RecordWalker>(store, std::max(first, 1), m_count, scrambled, 1 << 17,
                                              ascending ? RecordWalker::Order::Ascending
                                                        : RecordWalker::Order::Descending);
}

PositionReader::~PositionReader() = default;

bool PositionReader::next(Record &out)
{
    recordstore::RecordWalker::Record rec;
    if (!m_walker->next(rec))
        return false;
    // In natural order a position is its record's number (a record the file
    // lacks is passed over); a sort's list hands out every position.
    ++m_position;
    out.position = !m_listed ? rec.number : m_ascending ? m_position : m_count - m_position + 1;
    out.number = rec.number;
    out.locked = rec.locked;
    out.bytes = rec.locked ? QByteArrayView(m_blank) : rec.bytes;
    return true;
}

namespace {

// A number field's value as hits show it: a Double in plain decimal form,
// amounts with their decimals, whole numbers without grouping.
QString FieldNumberText(int type, double value)
{
    if (type == 1)
        return platform::DecimalNumber(value);
    if (type == 5)
        return platform::FixedNumber(value, 0, false);
    return platform::FixedNumber(value, type);
}

} // namespace

QString ItemText(const SearchItem &item, QByteArrayView bytes)
{
    const int t = item.type;
    if (item.kind == FocusCheck || t == 100)
        return bytes.isEmpty() ? QString() : QString::number(uchar(bytes[0]));
    if (item.kind == FocusDateStamp || (t >= 6 && t <= 9)) {
        if (bytes.size() < 8)
            return {};
        const double serial = recordstore::CurrencyFromBytes(bytes).toDouble();
        if (serial == 0)
            return {}; // an empty date
        if (item.kind == FocusDateStamp || t == 6)
            return platform::GeneralDate(serial);
        static const char *const Forms[] = {"Short Date", "Medium Date", "Long Date"};
        return platform::FormatDate(serial, QLatin1String(Forms[t - 7]));
    }
    if (item.kind == FocusField && t == 5)
        return bytes.size() < 4 ? QString() : QString::number(recordstore::LongFromBytes(bytes));
    if (item.kind == FocusField && t >= 1 && t <= 4) {
        if (bytes.size() < 8)
            return {};
        return FieldNumberText(t, t == 1 ? recordstore::DoubleFromBytes(bytes)
                                         : recordstore::CurrencyFromBytes(bytes).toDouble());
    }
    return recordstore::TextFromItem(bytes);
}

namespace {

QByteArrayView ItemBytes(QByteArrayView record, int offset, int length)
{
    if (offset < 0 || offset >= record.size())
        return {};
    return record.sliced(offset, std::min<qsizetype>(length, record.size() - offset));
}

enum class Mode { Text, Number, Date, Multi };

// Stored bytes unscrambled into scratch, whose room is kept from call to
// call.
QByteArrayView Unscrambled(QByteArrayView stored, QByteArray &scratch)
{
    scratch.resize(stored.size());
    if (!stored.isEmpty()) {
        std::memcpy(scratch.data(), stored.data(), size_t(stored.size()));
        recordstore::UnscrambleBytes(scratch.data(), scratch.size());
    }
    return scratch;
}

// The longest run of a pattern's characters that stand for themselves
// (outside "*", "?", "#" and "[...]"): any text the pattern matches, or
// that contains the pattern, holds it.
QString LiteralRun(const QString &pattern)
{
    QString longest, run;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == QLatin1Char('*') || c == QLatin1Char('?') || c == QLatin1Char('#') || c == QLatin1Char('[')) {
            if (run.size() > longest.size())
                longest = run;
            run.clear();
            if (c == QLatin1Char('[')) {
                // A list ends at the first "]" after its first character
                // (which may be a "]" itself), past a leading "!".
                qsizetype first = i + 1;
                if (first < pattern.size() && pattern[first] == QLatin1Char('!'))
                    ++first;
                if (const qsizetype close = pattern.indexOf(QLatin1Char(']'), first + 1); close > 0)
                    i = close;
            }
            continue;
        }
        run += c;
    }
    return run.size() > longest.size() ? run : longest;
}

// The text search without patterns, on the stored bytes: each byte means
// what one table says (unscrambled and lower-cased as the text would be),
// so no record becomes a text. A term is looked for by the raw bytes its
// first character can be stored as (memchr), and only those places are
// compared further. Terms hit as their matcher's would: any of them, or
// all. A field's bytes are read as its text is, in the code page with its
// trailing blanks cut; a whole record's as the whole-record search reads
// it, one Latin-1 character a byte with nothing cut.
class ByteSearch {
public:
    enum class Reading { FieldText, WholeRecord };

    ByteSearch() = default;
    ByteSearch(const QStringList &terms, bool anyTerm, bool caseMatching, bool scrambled, Reading reading)
    {
        const bool field = reading == Reading::FieldText;
        const auto encode = [&](const QString &text) {
            return field ? platform::ToCodePage(text) : text.toLatin1();
        };
        const auto decode = [&](QByteArrayView bytes) {
            return field ? platform::FromCodePage(bytes) : QString::fromLatin1(bytes);
        };
        for (const QString &t : terms) {
            if (t.contains(QLatin1Char('*')) || t.contains(QLatin1Char('?')) || t.contains(QLatin1Char('#')) ||
                t.contains(QLatin1Char('[')) || t.contains(QChar(0)))
                return;
            const QByteArray bytes = encode(t);
            if (decode(bytes) != t)
                return;
            m_terms.push_back({bytes, {}, field && bytes.endsWith(' ')});
        }
        m_table = &TableFor(caseMatching, scrambled, field);
        for (Term &t : m_terms)
            if (!t.bytes.isEmpty())
                for (int b = 0; b < 256; ++b)
                    if ((*m_table)[size_t(b)] == t.bytes[0])
                        t.first.push_back(char(b));
        m_any = anyTerm;
        m_usable = true;
    }
    bool usable() const { return m_usable; }
    bool matches(QByteArrayView raw) const
    {
        qsizetype end = -1; // after the last byte that is no blank, once needed
        for (const Term &t : m_terms) {
            const bool hit = t.bytes.isEmpty() || find(t, raw, end);
            if (m_any && hit)
                return true;
            if (!m_any && !hit)
                return false;
        }
        return !m_any;
    }

private:
    struct Term {
        QByteArray bytes;  // in the table's alphabet
        QByteArray first;  // the raw bytes that stand for its first byte
        bool endsBlank = false;
    };

    const char *candidate(const Term &t, const char *from, const char *to) const
    {
        const size_t n = size_t(to - from);
        if (t.first.size() == 1)
            return static_cast<const char *>(std::memchr(from, t.first[0], n));
        if (t.first.size() == 2) {
            const char *a = static_cast<const char *>(std::memchr(from, t.first[0], n));
            const char *b = static_cast<const char *>(std::memchr(from, t.first[1], a ? size_t(a - from) : n));
            return b ? b : a;
        }
        for (const char *p = from; p < to; ++p)
            if ((*m_table)[uchar(*p)] == t.bytes[0])
                return p;
        return nullptr;
    }
    bool find(const Term &t, QByteArrayView raw, qsizetype &end) const
    {
        const qsizetype len = t.bytes.size();
        if (len > raw.size() || t.first.isEmpty())
            return false;
        const char *data = raw.data();
        const char *stop = data + raw.size() - len + 1; // past the last place a match can start
        for (const char *p = data; p < stop;) {
            const char *c = candidate(t, p, stop);
            if (!c)
                return false;
            qsizetype k = 1;
            while (k < len && (*m_table)[uchar(c[k])] == t.bytes[k])
                ++k;
            if (k == len) {
                if (!t.endsBlank)
                    return true;
                if (end < 0) {
                    end = raw.size();
                    while (end > 0 && (*m_table)[uchar(data[end - 1])] == ' ')
                        --end;
                }
                if ((c - data) + len <= end)
                    return true;
            }
            p = c + 1;
        }
        return false;
    }

    using Table = std::array<char, 256>;

    // What each stored byte means: unscrambled, in the code page (a field)
    // or Latin-1 (a whole record), lower-cased unless caseMatching; 0 for a
    // byte whose character has no single byte of its own. A table costs
    // hundreds of conversions, so each of the eight is made once, when a
    // search first needs it.
    static Table MakeTable(bool caseMatching, bool scrambled, bool field)
    {
        Table table{};
        for (int b = 0; b < 256; ++b) {
            const char raw = scrambled ? char(recordstore::UnscrambleByte(uchar(b))) : char(b);
            const QByteArrayView rawByte(&raw, 1);
            QString c = field ? platform::FromCodePage(rawByte) : QString::fromLatin1(rawByte);
            if (!caseMatching)
                c = c.toLower();
            const QByteArray back = field ? platform::ToCodePage(c) : c.toLatin1();
            const QString again = field ? platform::FromCodePage(back) : QString::fromLatin1(back);
            table[size_t(b)] = back.size() == 1 && again == c ? back[0] : '\0';
        }
        return table;
    }
    template <bool CaseMatching, bool Scrambled, bool Field>
    static const Table &Made()
    {
        static const Table table = MakeTable(CaseMatching, Scrambled, Field);
        return table;
    }
    static const Table &TableFor(bool caseMatching, bool scrambled, bool field)
    {
        if (caseMatching)
            return scrambled ? (field ? Made<true, true, true>() : Made<true, true, false>())
                             : (field ? Made<true, false, true>() : Made<true, false, false>());
        return scrambled ? (field ? Made<false, true, true>() : Made<false, true, false>())
                         : (field ? Made<false, false, true>() : Made<false, false, false>());
    }

    bool m_usable = false;
    bool m_any = false;
    std::vector<Term> m_terms;
    const Table *m_table = nullptr;
};

} // namespace

SearchOutcome RunPlainSearch(const recordstore::StoreState &store, const PlainRequest &request, const HitSink &sink)
{
    SearchOutcome out;
    QByteArray plainRecord;
    // Whether the next hit's value and record are wanted.
    const auto wanted = [&] { return out.hitCount < request.valuesWanted; };
    auto report = [&](int record, const QString &value, QByteArrayView bytes, bool scrambledBytes) {
        const bool keep = wanted();
        ++out.hitCount;
        if (!sink) {
            out.hits.push_back({record, keep ? value : QString()});
            return;
        }
        if (!keep) {
            sink(Hit{record, {}}, {});
            return;
        }
        sink(Hit{record, value}, scrambledBytes ? Unscrambled(bytes, plainRecord) : bytes);
    };
    const SearchItem &item = request.item;
    const int type = item.type;
    Mode mode = Mode::Text;
    if (!request.multi.empty())
        mode = Mode::Multi;
    else if (request.wholeRecord)
        mode = Mode::Text;
    else if (((item.kind == FocusField || item.kind == FocusCombo) && ((type >= 1 && type <= 5) || (type >= 10 && type <= 12))) ||
             type == 100)
        mode = Mode::Number;
    else if (item.kind == FocusDateStamp || (type >= 6 && type <= 9))
        mode = Mode::Date;

    const TextMatcher text(request.term);
    const NumberMatcher number(request.term, type >= 10 && type <= 12 ? type : 0);
    // Reading the term as a date asks the locale's date forms: only a date
    // search pays for it.
    std::optional<DateMatcher> dateMatcher;
    if (mode == Mode::Date)
        dateMatcher.emplace(request.term);
    const bool useIndex = !request.wholeRecord && request.multi.empty() && !request.order &&
                          !request.indexPath.isEmpty() && item.kind >= FocusField && item.kind <= FocusCheck;

    // The bytes a text search reads: the item's, or the whole record's.
    const SearchItem searched =
        request.wholeRecord ? SearchItem{item.kind, 0, store.RecordLength(), item.type} : item;
    const ByteSearch::Reading reading =
        request.wholeRecord ? ByteSearch::Reading::WholeRecord : ByteSearch::Reading::FieldText;
    const ByteSearch bytesearch(text.terms(), text.anyTerm(), request.caseMatching, request.scrambled, reading);
    const bool raw = mode == Mode::Text && bytesearch.usable();
    // With patterns, the records whose stored bytes lack a term's literal
    // run are passed over without becoming a text.
    ByteSearch literals;
    QStringList runs;
    if (mode == Mode::Text && !raw) {
        for (const QString &t : text.terms())
            runs << LiteralRun(t);
        literals = ByteSearch(runs, text.anyTerm(), request.caseMatching, request.scrambled, reading);
    }
    // Index lines are plain text in the code page, compared as the field's
    // stored bytes are.
    const ByteSearch lineSearch = useIndex && raw ? ByteSearch(text.terms(), text.anyTerm(), request.caseMatching, false,
                                                               ByteSearch::Reading::FieldText)
                                                  : ByteSearch();
    const ByteSearch lineLiterals = useIndex && !runs.isEmpty()
                                        ? ByteSearch(runs, text.anyTerm(), request.caseMatching, false,
                                                     ByteSearch::Reading::FieldText)
                                        : ByteSearch();

    PositionReader::Record rec;
    QByteArray plainItem;
    // An item's bytes as the record load sees them (a locked record's blanks
    // are plain already).
    auto itemBytes = [&](const SearchItem &it) -> QByteArrayView {
        const QByteArrayView stored = ItemBytes(rec.bytes, it.offset, it.length);
        return !request.scrambled || rec.locked ? stored : Unscrambled(stored, plainItem);
    };
    // A date's day against the term; value gets the day as the row shows it
    // for a hit (always when the term is matched as text).
    const auto dateHits = [&](double serial, QString &value) {
        const DateMatcher &date = *dateMatcher;
        const double day = std::floor(serial);
        const recordstore::Currency shownDay = recordstore::Currency::FromDouble(day);
        const auto dayText = [&] { return ItemText(item, recordstore::BytesFromCurrency(shownDay)); };
        if (date.asText()) {
            value = dayText();
            return date.matchesText(value.toLower());
        }
        const bool hit = date.matchesDay(day);
        if (hit && wanted())
            value = dayText();
        return hit;
    };

    // The value at the position just read from its record, and whether it
    // hits; a hit is reported.
    const auto recordStep = [&] {
        if (raw && !rec.locked) {
            if (bytesearch.matches(ItemBytes(rec.bytes, searched.offset, searched.length))) {
                if (!wanted()) {
                    report(rec.number, {}, {}, false);
                    return;
                }
                QString value = request.term;
                if (!request.wholeRecord) {
                    value = recordstore::TextFromItem(itemBytes(item));
                    if (!request.caseMatching)
                        value = value.toLower();
                }
                report(rec.number, value.trimmed(), rec.bytes, request.scrambled);
            }
            return;
        }
        QString value;
        bool hit = false;
        switch (mode) {
        case Mode::Text: {
            if (literals.usable() && !rec.locked &&
                !literals.matches(ItemBytes(rec.bytes, searched.offset, searched.length)))
                break;
            value = request.wholeRecord ? QString::fromLatin1(itemBytes(searched))
                                        : recordstore::TextFromItem(itemBytes(item));
            if (!request.caseMatching)
                value = value.toLower();
            hit = text.matches(value);
            if (request.wholeRecord)
                value = request.term;
            break;
        }
        case Mode::Number: {
            if (rec.locked)
                break;
            double v = 0;
            const QByteArrayView bytes = itemBytes(item);
            if (type == 100) {
                if (bytes.isEmpty())
                    break;
                v = uchar(bytes[0]);
                if ((hit = number.matches(v)) && wanted())
                    value = QString::number(int(v));
            } else if (type >= 10 && type <= 12) {
                value = recordstore::TextFromItem(bytes);
                double serial = 0;
                if (value.isEmpty() || !platform::ReadDate(value, &serial))
                    break;
                v = serial - std::floor(serial);
                hit = number.matches(v);
            } else if (item.kind == FocusCombo) {
                v = platform::Val(recordstore::TextFromItem(bytes));
                if ((hit = number.matches(v)) && wanted())
                    value = QString::number(v);
            } else {
                if (bytes.size() < (type == 5 ? 4 : 8))
                    break;
                v = type == 1 ? recordstore::DoubleFromBytes(bytes)
                    : type == 5 ? double(recordstore::LongFromBytes(bytes))
                                : recordstore::CurrencyFromBytes(bytes).toDouble();
                if ((hit = number.matches(v)) && wanted())
                    value = ItemText(item, bytes);
            }
            break;
        }
        case Mode::Date: {
            if (rec.locked)
                break;
            const QByteArrayView bytes = itemBytes(item);
            if (bytes.size() < 8)
                break;
            hit = dateHits(recordstore::CurrencyFromBytes(bytes).toDouble(), value);
            break;
        }
        case Mode::Multi: {
            for (const SearchItem &m : request.multi) {
                const QString shown = ItemText(m, itemBytes(m));
                if (!shown.trimmed().isEmpty())
                    value += shown + QStringLiteral(" | ");
            }
            hit = text.matches(request.caseMatching ? value : value.toLower());
            break;
        }
        }
        if (hit)
            report(rec.number, value.trimmed(), rec.bytes, request.scrambled && !rec.locked);
    };
    // Whether an index line's value hits; value gets it as the row shows
    // it when the hit's value is wanted (for a date matched as text, always).
    const auto lineHits = [&](QByteArrayView line, bool valueWanted, QString &value) {
        switch (mode) {
        case Mode::Text: {
            if (lineSearch.usable()) {
                if (!lineSearch.matches(line))
                    return false;
                if (valueWanted) {
                    value = platform::FromCodePage(line);
                    if (!request.caseMatching)
                        value = value.toLower();
                }
                return true;
            }
            if (lineLiterals.usable() && !lineLiterals.matches(line))
                return false;
            value = platform::FromCodePage(line);
            if (!request.caseMatching)
                value = value.toLower();
            return text.matches(value);
        }
        case Mode::Number: {
            std::optional<double> n;
            if (type >= 10 && type <= 12) {
                double serial = 0;
                if (!platform::ReadDate(platform::FromCodePage(line), &serial))
                    return false;
                n = serial - std::floor(serial);
            } else {
                n = ReadIndexNumber(line);
            }
            if (!n || !number.matches(*n))
                return false; // a damaged line converts to nothing
            if (valueWanted)
                value = item.kind == FocusField && type >= 1 && type <= 5 ? FieldNumberText(type, *n)
                                                                            : platform::FromCodePage(line);
            return true;
        }
        case Mode::Date: {
            const std::optional<double> n = ReadIndexNumber(line);
            return n && dateHits(*n, value);
        }
        case Mode::Multi:
            break;
        }
        return false;
    };

    int scanned = 0;
    // Before each ProgressStep-th position: progress; false when stopped.
    const auto goOn = [&](int position) {
        if (++scanned % ProgressStep == 0 && request.progress && !request.progress(out.hitCount, position)) {
            out.stopped = true;
            return false;
        }
        return true;
    };
    // The positions first to last (either way) read from their records.
    const auto scanRecords = [&](PositionReader &reader) {
        while (!out.stopped && reader.next(rec))
            if (goOn(rec.position))
                recordStep();
    };
    const auto scanRange = [&](int first, int last) {
        if (first > last || out.stopped)
            return;
        PositionReader reader(store, false, first, last, request.ascending);
        scanRecords(reader);
    };

    if (!useIndex) {
        PositionReader reader(store, false, store.RecordCount, request.ascending, request.order);
        scanRecords(reader);
        return out;
    }

    // With an index file its line replaces the record at every position
    // it covers: the "-0" file counts down from the record count it names
    // (positions above it come from the records), the "-1" file counts up
    // from 1. Only the hits' records are read, a batch at a time; positions
    // past the file's last line come from the records.
    IndexLines lines(request.indexPath);
    int covered = store.RecordCount; // the highest position the file covers, descending
    if (!request.ascending && lines.inUse()) {
        const std::optional<QByteArrayView> first = lines.next();
        const std::optional<double> count = first ? ReadIndexNumber(*first) : std::nullopt;
        if (!count || *count < 0 || *count > store.RecordCount)
            lines.stop();
        else
            covered = int(*count);
    }
    if (!lines.inUse()) {
        PositionReader reader(store, false, store.RecordCount, request.ascending, request.order);
        scanRecords(reader);
        return out;
    }
    if (!request.ascending)
        scanRange(covered + 1, store.RecordCount);

    struct Pending {
        int position;
        QString value;
    };
    std::vector<Pending> pending;
    const QByteArray blank(store.RecordLength(), ' ');
    // One walker reads every batch's records, its file open throughout.
    std::unique_ptr<recordstore::RecordWalker> walker;
    const auto flush = [&] {
        if (pending.empty())
            return;
        const size_t withRecord = size_t(std::clamp(request.valuesWanted - out.hitCount, 0, int(pending.size())));
        const bool read = sink && withRecord > 0;
        if (read) {
            std::vector<int> numbers;
            numbers.reserve(withRecord);
            for (size_t i = 0; i < withRecord; ++i)
                numbers.push_back(pending[i].position);
            if (walker)
                walker->relist(std::move(numbers));
            else
                walker = std::make_unique<recordstore::RecordWalker>(store, std::move(numbers), request.scrambled);
        }
        for (size_t i = 0; i < pending.size(); ++i) {
            recordstore::RecordWalker::Record r;
            QByteArrayView bytes;
            if (read && i < withRecord && walker->next(r))
                bytes = r.locked ? QByteArrayView(blank) : r.bytes;
            report(pending[i].position, pending[i].value, bytes, false);
        }
        pending.clear();
    };
    const int step = request.ascending ? 1 : -1;
    int position = request.ascending ? 1 : covered;
    for (; position >= 1 && position <= (request.ascending ? store.RecordCount : covered); position += step) {
        if ((scanned + 1) % ProgressStep == 0)
            flush(); // the hits so far are reported before the progress
        const std::optional<QByteArrayView> line = lines.next();
        if (!line)
            break;
        if (!goOn(position))
            break;
        if (lines.overlong()) {
            // A damaged line: the value comes from the record.
            flush();
            PositionReader reader(store, false, position, position, request.ascending);
            if (reader.next(rec))
                recordStep();
            continue;
        }
        QString value;
        const bool valueWanted = out.hitCount + int(pending.size()) < request.valuesWanted;
        if (lineHits(*line, valueWanted, value))
            pending.push_back({position, valueWanted ? value.trimmed() : QString()});
    }
    flush();
    lines.stop();
    if (out.stopped)
        return out;
    // The positions the file did not reach.
    if (request.ascending)
        scanRange(position, store.RecordCount);
    else
        scanRange(1, position);
    return out;
}

SearchOutcome RunSelect(const recordstore::StoreState &store, bool scrambled, const CompiledQuery &query,
                        bool caseMatching, bool ascending, const std::vector<int> *order,
                        const std::function<bool(int, int)> &progress, const HitSink &sink)
{
    SearchOutcome out;
    // A record passes only when its stored bytes hold the literal run of
    // each "=" pattern on a text item; only then are its texts made (and,
    // in a scrambled data set, its bytes unscrambled).
    std::vector<std::pair<const QueryCondition *, ByteSearch>> literals;
    for (const QueryCondition &c : query.conditions)
        if (ComparesTextPattern(c))
            if (ByteSearch s({LiteralRun(c.TextValue)}, false, caseMatching, scrambled, ByteSearch::Reading::FieldText);
                s.usable())
                literals.emplace_back(&c, std::move(s));
    const bool rawRead = scrambled && !literals.empty();
    PositionReader reader(store, scrambled && !rawRead, store.RecordCount, ascending, order);
    PositionReader::Record rec;
    QByteArray plain;
    int scanned = 0;
    while (reader.next(rec)) {
        if (++scanned % ProgressStep == 0 && progress && !progress(out.hitCount, rec.position)) {
            out.stopped = true;
            break;
        }
        // A locked record's blanks are plain: its texts are empty, and hold
        // no literal run.
        const bool passes = std::all_of(literals.begin(), literals.end(), [&](const auto &l) {
            return l.second.matches(ItemBytes(rec.bytes, l.first->Offset, l.first->Width));
        });
        if (!passes)
            continue;
        const QByteArrayView record = rawRead && !rec.locked ? Unscrambled(rec.bytes, plain) : rec.bytes;
        if (RecordMeets(query.conditions, record, caseMatching)) {
            ++out.hitCount;
            if (sink)
                sink(Hit{rec.number, {}}, record);
            else
                out.hits.push_back({rec.number, {}});
        }
    }
    return out;
}

} // namespace search
