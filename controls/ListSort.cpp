#include "controls/ListSort.h"

#include "platform/DateSerial.h"
#include "platform/Rounding.h"

#include <QCollator>
#include <QDateTime>
#include <QLocale>
#include <QTime>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace controls {

namespace {

constexpr int SelectionSortLimit = 10;
constexpr double KeyScale = 10000.0; // four decimals

// The quicksort the three key types share. K and order are permuted
// together; equal keys end in no defined order.
template <typename Key> class KeySorter {
public:
    KeySorter(std::vector<Key> &keys, std::vector<qint32> &order)
        : K(keys), m_order(order), m_random(std::uint32_t(QTime::currentTime().msecsSinceStartOfDay()))
    {
    }

    void run()
    {
        if (K.size() < 2 || m_order.size() != K.size())
            return;
        std::vector<qint32> stack;
        stack.reserve(K.size() + 1);
        qint32 lo = 0;
        qint32 hi = qint32(K.size()) - 1;
        for (;;) {
            if (hi - lo + 1 > SelectionSortLimit)
                partitionDown(lo, hi, stack);
            else
                selectionSort(lo, hi);
            if (stack.empty())
                return;
            hi = stack.back();
            stack.pop_back();
            lo = stack.back();
            stack.pop_back();
        }
    }

private:
    void swapAt(qint32 a, qint32 b)
    {
        std::swap(K[size_t(a)], K[size_t(b)]);
        std::swap(m_order[size_t(a)], m_order[size_t(b)]);
    }

    qint32 randomPivot(qint32 lo, qint32 hi)
    {
        const double r = std::generate_canonical<double, 32>(m_random);
        const qint32 offset = qint32(std::floor(r * double(hi - lo) + 0.5));
        return lo + std::min(offset, hi - lo);
    }

    // Partitions the range, pushes the larger part and goes on with the
    // smaller one down to a single key.
    void partitionDown(qint32 lo, qint32 hi, std::vector<qint32> &stack)
    {
        while (lo < hi) {
            qint32 i = lo;
            qint32 j = hi;
            const Key P = K[size_t(randomPivot(lo, hi))];
            do {
                while (K[size_t(i)] < P)
                    ++i;
                while (P < K[size_t(j)])
                    --j;
                if (i <= j) {
                    swapAt(i, j);
                    ++i;
                    --j;
                }
            } while (i <= j);
            if (hi - i > j - lo) {
                if (i < hi) {
                    stack.push_back(i);
                    stack.push_back(hi);
                }
                hi = j;
            } else {
                if (lo < j) {
                    stack.push_back(lo);
                    stack.push_back(j);
                }
                lo = i;
            }
        }
    }

    void selectionSort(qint32 lo, qint32 hi)
    {
        for (qint32 a = lo; a < hi; ++a) {
            qint32 m = a;
            for (qint32 b = a + 1; b <= hi; ++b)
                if (K[size_t(b)] < K[size_t(m)])
                    m = b;
            if (m > a)
                swapAt(a, m);
        }
    }

    std::vector<Key> &K;
    std::vector<qint32> &m_order;
    std::mt19937 m_random;
};

// A number text in the locale: currency symbol, thousands separators and
// blanks dropped, then read with the locale's decimal separator.
std::optional<double> readLocaleNumber(const QString &text)
{
    const QLocale locale;
    QString t = text;
    t.remove(locale.currencySymbol(QLocale::CurrencySymbol));
    t.remove(locale.groupSeparator());
    t.remove(u' ');
    t.remove(QChar(0x00A0));
    t.remove(QChar(0x202F));
    if (t.isEmpty())
        return std::nullopt;
    bool ok = false;
    const double v = locale.toDouble(t, &ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

DecimalKey decimalKey(double v)
{
    const double scaled = platform::RoundHalfEven(v * KeyScale);
    if (!std::isfinite(scaled) || std::fabs(scaled) >= 9.0e18)
        return std::nullopt;
    return qint64(scaled);
}

// The date and time forms of the user's locale, each date form with and
// without a time; the form that read the last cell is tried first, since a
// column holds one form.
class LocaleDateForms {
public:
    LocaleDateForms()
    {
        const QLocale locale;
        QStringList dates;
        for (auto format : {QLocale::ShortFormat, QLocale::LongFormat, QLocale::NarrowFormat}) {
            const QString form = locale.dateFormat(format);
            dates << form;
            if (!form.contains(QLatin1String("yyyy")))
                dates << QString(form).replace(QLatin1String("yy"), QLatin1String("yyyy"));
        }
        dates << QStringLiteral("d-MMM-yy") << QStringLiteral("d-MMM-yyyy") << QStringLiteral("d-MMMM-yyyy")
              << QStringLiteral("d-M-yyyy") << QStringLiteral("yyyy-M-d") << QStringLiteral("d MMM yyyy")
              << QStringLiteral("MMM d, yyyy");
        QStringList times;
        for (auto format : {QLocale::ShortFormat, QLocale::LongFormat}) {
            QString form = locale.timeFormat(format);
            form.remove(QLatin1String(" t")); // no time zones in cell texts
            times << form;
        }
        times << QStringLiteral("h:mm") << QStringLiteral("h:mm:ss") << QStringLiteral("h:mm AP")
              << QStringLiteral("h:mm:ss AP");
        times.removeDuplicates();
        dates.removeDuplicates();
        for (const QString &date : dates) {
            m_forms << date;
            for (const QString &time : times)
                m_forms << date + u' ' + time;
        }
        m_forms << times;
        m_forms.removeDuplicates();
    }

    DecimalKey read(const QString &text)
    {
        const QString t = text.trimmed();
        // Every date form holds a digit; other texts are not tried form by form.
        if (t.isEmpty() || std::none_of(t.begin(), t.end(), [](QChar ch) { return ch.isDigit(); }))
            return std::nullopt;
        const QLocale locale;
        for (qsizetype n = 0; n < m_forms.size(); ++n) {
            const qsizetype f = (m_lastHit + n) % m_forms.size();
            QDateTime when = readAs(locale, t, m_forms[f]);
            if (!when.isValid())
                continue;
            m_lastHit = f;
            return decimalKey(platform::ToDateSerial(when));
        }
        return std::nullopt;
    }

private:
    static QDateTime readAs(const QLocale &locale, const QString &text, const QString &form)
    {
        const bool hasDate = form.contains(u'd') || form.contains(u'M') || form.contains(u'y');
        if (!hasDate) {
            const QTime time = locale.toTime(text, form);
            return time.isValid() ? QDateTime(platform::SerialEpoch(), time) : QDateTime();
        }
        QDateTime when = locale.toDateTime(text, form);
        if (!when.isValid()) {
            const QDate date = locale.toDate(text, form);
            if (!date.isValid())
                return {};
            when = QDateTime(date, QTime(0, 0));
        }
        // Two-digit years run from 1930 to 2029.
        if (!form.contains(QLatin1String("yyyy")) && when.date().year() < 1930)
            when = when.addYears(100);
        return when;
    }

    QStringList m_forms;
    qsizetype m_lastHit = 0;
};

template <typename Key, typename Reader>
std::vector<Key> columnKeys(const ListRows &rows, int column, Reader read)
{
    std::vector<Key> keys;
    keys.reserve(size_t(rows.LastRow) + 1);
    for (qint32 r = 0; r <= rows.LastRow; ++r)
        keys.push_back(read(rows.Text(r, column)));
    return keys;
}

void sortColumn(ListRows &rows, int column)
{
    switch (rows.ColType[size_t(column)]) {
    case SortAsText: {
        QCollator collator;
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        auto keys = columnKeys<TextKey>(rows, column, [&](const QString &t) { return collator.sortKey(t); });
        VeryQuickSort(keys, rows.ShowOrder);
        break;
    }
    case SortAsNumber: {
        auto keys = columnKeys<DecimalKey>(rows, column, ReadNumberKey);
        VeryQuickSortC(keys, rows.ShowOrder);
        break;
    }
    case SortAsDate: {
        LocaleDateForms forms;
        auto keys = columnKeys<DecimalKey>(rows, column, [&](const QString &t) { return forms.read(t); });
        VeryQuickSortC(keys, rows.ShowOrder);
        break;
    }
    case SortAsWholeNumber: {
        auto keys = columnKeys<WholeKey>(rows, column, ReadWholeKey);
        VeryQuickSortB(keys, rows.ShowOrder);
        break;
    }
    default:
        break; // no sort type: the rows stay in data order
    }
}

void reverseShownOrder(ListRows &rows)
{
    std::reverse(rows.ShowOrder.begin(), rows.ShowOrder.end());
}

} // namespace

DecimalKey ReadNumberKey(const QString &text)
{
    const auto v = readLocaleNumber(text);
    return v ? decimalKey(*v) : std::nullopt;
}

DecimalKey ReadDateKey(const QString &text)
{
    return LocaleDateForms().read(text);
}

WholeKey ReadWholeKey(const QString &text)
{
    const auto v = readLocaleNumber(text);
    if (!v)
        return std::nullopt;
    const double whole = platform::RoundHalfEven(*v);
    if (whole < std::numeric_limits<qint32>::min() || whole > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint32(whole);
}

void VeryQuickSort(std::vector<TextKey> &keys, std::vector<qint32> &ShowOrder)
{
    KeySorter<TextKey>(keys, ShowOrder).run();
}

void VeryQuickSortB(std::vector<WholeKey> &keys, std::vector<qint32> &ShowOrder)
{
    KeySorter<WholeKey>(keys, ShowOrder).run();
}

void VeryQuickSortC(std::vector<DecimalKey> &keys, std::vector<qint32> &ShowOrder)
{
    KeySorter<DecimalKey>(keys, ShowOrder).run();
}

void SortByHeader(ListRows &rows, int Index)
{
    if (Index < 0 || Index > ListDataColumns)
        return;
    auto &order = rows.ShowOrder;
    if (Index == 0) {
        // Data order, or its reverse when data row 0 is shown first.
        const bool reverse = order.front() == 0;
        std::iota(order.begin(), order.end(), 0);
        if (reverse)
            reverseShownOrder(rows);
        rows.LastSortCol = 0;
        return;
    }
    if (Index == rows.LastSortCol) {
        reverseShownOrder(rows);
        return;
    }
    std::iota(order.begin(), order.end(), 0);
    sortColumn(rows, Index);
    rows.LastSortCol = qint16(Index);
}

} // namespace controls
