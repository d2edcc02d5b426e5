/*
 * Tests the sorts of the search engine: SortKeys on string keys and on a TextKeyBlock,
 * controls::QuickSortRange, and the Shell sorts for numbers. Every array is filled from index 1,
 * and index 0 holds a sentinel from Numbers, so a sort that strays below its range shows up as a
 * changed position 0. Random pivots come from a seeded mt19937, which makes each run repeatable.
 * Copying the generator before a sort and comparing it afterwards tells whether a pivot was drawn.
 * Where the locale decides the order, it is checked against a case-insensitive QCollator rather
 * than a fixed list.
 */
#include "controls/QuickSort.h"
#include "engine/search/SortKeys.h"
#include "platform/Codec.h"
#include "tests/support/TestSupport.h"

#include <QCollator>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <set>

namespace {

using search::ShellSort;
using search::SortKeys;

// Record numbers 0..n with position 0 a sentinel the sorts must not touch.
std::vector<qint32> Numbers(size_t n)
{
    // The vector has n + 1 entries, so positions 1..n hold record numbers 1..n; for example,
    // Numbers(3) gives {-77, 1, 2, 3}.
    std::vector<qint32> r(n + 1);
    for (size_t i = 0; i <= n; ++i)
        r[i] = qint32(i);
    // No sort can produce -77 as a record number, so finding it unchanged shows that position 0
    // was never written.
    r[0] = -77;
    return r;
}

// A multiset keeps duplicate keys and ignores array order, so equal multisets before and after a
// sort show that no key was parted from its record number.
std::multiset<std::pair<QString, qint32>> Pairs(const std::vector<QString> &keys, const std::vector<qint32> &recnos)
{
    std::multiset<std::pair<QString, qint32>> out;
    for (size_t i = 1; i < keys.size(); ++i)
        out.insert({keys[i], recnos[i]});
    return out;
}

// Over several seeds: the text keys come out in the locale's order with
// case ignored, every key still beside its own record number, position 0
// as it was.
TEST(SortKeysTest, SortsEveryKeyWithItsRecordOverSeeds)
{
    // The words cover case twins, digit strings that sort as text, a trailing space, the empty
    // string, blanks and a non-ASCII letter.
    const QStringList words = {"apple", "Apple", "banana", "10", "9", "Zebra", "zebra ", "", "  ", "Äpfel", "cherry", "b"};
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // The pivot generator gets the same seed as the data, so a failure can be reproduced from the
    // seed printed with it.
    for (unsigned seed : {1u, 2u, 3u, 17u, 4242u}) {
        std::mt19937 data(seed);
        // data() % 3000 gives 0..2999, so n runs from 1 to 3000, and the single-key case can
        // occur.
        const size_t n = 1 + data() % 3000;
        std::vector<QString> keys(n + 1);
        keys[0] = QStringLiteral("sentinel");
        // Appending a digit from 0 to 3 makes many keys equal and many others differ only in their
        // last character.
        for (size_t i = 1; i <= n; ++i)
            keys[i] = words[int(data() % words.size())] + QString::number(data() % 4);
        std::vector<qint32> recnos = Numbers(n);
        const auto before = Pairs(keys, recnos);
        std::mt19937 pivots(seed);
        ASSERT_TRUE(SortKeys(keys, recnos, &pivots));
        EXPECT_EQ(Pairs(keys, recnos), before) << "seed " << seed;
        // A comparison of at most 0 lets equal keys sit side by side in either order.
        for (size_t i = 2; i <= n; ++i)
            ASSERT_LE(collator.compare(keys[i - 1], keys[i]), 0) << "seed " << seed << " at " << i;
        EXPECT_EQ(keys[0], QStringLiteral("sentinel"));
        EXPECT_EQ(recnos[0], -77);
    }
}

TEST(SortKeysTest, TextOrderOfNumbersAndCase)
{
    std::vector<QString> keys = {"", "9", "10", "apple", "Apple", "B"};
    std::vector<qint32> recnos = Numbers(5);
    ASSERT_TRUE(SortKeys(keys, recnos));
    // As text, "10" comes before "9" because '1' precedes '9'. "apple" and "Apple" are equal when
    // case is ignored, so only their lowered forms are checked, not which comes first.
    EXPECT_EQ(keys[1], "10") << "text keys: 10 before 9";
    EXPECT_EQ(keys[2], "9");
    EXPECT_EQ(keys[3].toLower(), "apple");
    EXPECT_EQ(keys[4].toLower(), "apple");
    EXPECT_EQ(keys[5], "B");

    // With one key the sort must still succeed and leave that key's record number where it was.
    std::vector<QString> one = {"", "only"};
    std::vector<qint32> oneRecno = {0, 5};
    ASSERT_TRUE(SortKeys(one, oneRecno));
    EXPECT_EQ(oneRecno[1], 5);
}

// Keys in one block: printable ASCII keys compared character by character
// where the locale allows it, any other through the collation; both agree
// with the locale's comparison, in a locale with contractions ("ch" after
// "h" in Czech) too.
TEST(SortKeysTest, BlockOfKeysAgreesWithTheLocale)
{
    // Spaces, hyphens, dots and a tilde are where character order and locale order can part;
    // "chata" and "hrad" exercise the Czech "ch".
    const QList<QByteArray> ascii = {"10", "9", "apple", "Apple", "b", "", "a b", "a-b", "ab", "Hx", "chata", "hrad",
                                     "cz", "~", "A.", "zz top", "Zebra 12", "zebra 2"};
    // These bytes are decoded with platform::FromCodePage for the reference comparison below.
    const QList<QByteArray> latin = {"\xC4pfel", "Zo\xEB", "\xE9t\xE9", "ete"}; // Windows-1252
    for (const QLocale &locale : {QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::German),
                                  QLocale(QLocale::Czech)}) {
        // The scope object lives for the whole loop body, so everything below runs under this
        // locale.
        testsupport::LocaleScope scope(locale);
        // Of the three locales, only Czech, with its contraction, is expected to refuse the
        // character-by-character shortcut.
        EXPECT_EQ(search::AsciiOrderedByCharacter(), locale.language() != QLocale::Czech)
            << "character by character where the locale allows it";
        for (bool withLatin : {false, true}) {
            for (unsigned seed : {5u, 6u}) {
                std::mt19937 data(seed);
                const int n = 500;
                search::TextKeyBlock keys(n, 10);
                std::vector<QByteArray> texts(size_t(n) + 1);
                for (int p = 1; p <= n; ++p) {
                    // When withLatin is on, about one key in five is Latin, so each block mixes
                    // both ways of comparing.
                    const bool pickLatin = withLatin && data() % 5 == 0;
                    texts[size_t(p)] = pickLatin ? latin[int(data() % latin.size())] : ascii[int(data() % ascii.size())];
                    keys.set(p, texts[size_t(p)]);
                }
                std::vector<qint32> recnos = Numbers(size_t(n));
                std::mt19937 pivots(seed);
                ASSERT_TRUE(SortKeys(keys, recnos, &pivots));
                EXPECT_EQ(recnos[0], -77);
                QCollator collator(locale);
                collator.setCaseSensitivity(Qt::CaseInsensitive);
                // Each record number is marked as it is seen; a repeat means the sort duplicated
                // one record and lost another.
                std::vector<bool> seen(size_t(n) + 1);
                for (int p = 1; p <= n; ++p) {
                    ASSERT_FALSE(seen[size_t(recnos[size_t(p)])]);
                    seen[size_t(recnos[size_t(p)])] = true;
                    if (p > 1) {
                        // The block is checked only through recnos, so the original texts are
                        // looked up by record number and decoded before comparing.
                        ASSERT_LE(collator.compare(platform::FromCodePage(texts[size_t(recnos[size_t(p - 1)])]),
                                                   platform::FromCodePage(texts[size_t(recnos[size_t(p)])])),
                                  0)
                            << locale.name().toStdString() << " " << withLatin << " at " << p;
                    }
                }
            }
        }
    }
}

// A range of 10 is finished by selection sort, which draws no pivot and
// makes exactly 45 comparisons; a range of 11 is partitioned.
TEST(QuickSortTest, ThresholdBetweenSelectionAndPartition)
{
    // 10 and 11 lie on either side of the size where selection sort gives way to partitioning.
    for (int n : {10, 11}) {
        std::vector<int> keys(size_t(n) + 1);
        std::vector<int> order(size_t(n) + 1);
        // The keys run from n-1 down to 0, so the input is fully reversed.
        for (int i = 1; i <= n; ++i)
            keys[size_t(i)] = n - i;
        std::mt19937 random(5);
        // If the generator equals this copy after the sort, no random number was drawn.
        const std::mt19937 before = random;
        int comparisons = 0;
        controls::QuickSortRange(keys, order, 1, n, random, [&](int a, int b) {
            ++comparisons;
            return a < b;
        });
        EXPECT_TRUE(std::is_sorted(keys.begin() + 1, keys.end()));
        if (n == 10) {
            EXPECT_EQ(random, before) << "no pivot drawn";
            // Selection sort over 10 elements compares each pair once: 9 + 8 + ... + 1 = 45.
            EXPECT_EQ(comparisons, 45);
        } else {
            EXPECT_NE(random, before) << "a range of 11 is partitioned";
        }
    }
}

// Equal, sorted and reversed keys cost about n log n comparisons, never n
// squared (the random pivot and the exchange of equal keys).
TEST(QuickSortTest, NoQuadraticInputs)
{
    // The bound is 3 × 100000 × log2(100000), about 5 million comparisons; quadratic work on these
    // shapes would need billions.
    const qint64 n = 100000;
    const double bound = 3.0 * double(n) * std::log2(double(n));
    for (const char *shape : {"equal", "sorted", "reversed", "two values"}) {
        std::vector<int> keys(size_t(n) + 1);
        // The first letter picks the shape: 'e' makes every key 7, 's' counts up, 'r' counts down,
        // and 't' alternates between 1 and 0.
        for (qint64 i = 1; i <= n; ++i)
            keys[size_t(i)] = shape[0] == 'e' ? 7 : shape[0] == 's' ? int(i) : shape[0] == 'r' ? int(n - i) : int(i % 2);
        std::vector<qint32> order = Numbers(size_t(n));
        std::mt19937 random(11);
        qint64 comparisons = 0;
        controls::QuickSortRange(keys, order, 1, n, random, [&](int a, int b) {
            ++comparisons;
            return a < b;
        });
        EXPECT_TRUE(std::is_sorted(keys.begin() + 1, keys.end())) << shape;
        EXPECT_LT(double(comparisons), bound) << shape;
        EXPECT_EQ(order[0], -77);
    }
}

// The number keys' Shell sort: numeric order with negatives first, the
// parallel record numbers along, position 0 untouched, and sorted or
// reversed input without quadratic cost.
TEST(ShellSortTest, NumbersWithTheirRecords)
{
    // Index 0 (99) is outside the sorted range 1..6 and must stay first.
    std::vector<double> values = {99, 3.5, -2, 0, 1e10, -1e-3, 3.5};
    std::vector<qint32> order = Numbers(6);
    ShellSort(values, order, 1, 6);
    EXPECT_EQ(values, (std::vector<double>{99, -2, -1e-3, 0, 3.5, 3.5, 1e10}));
    EXPECT_EQ(order[0], -77);
    // The original positions were 1:3.5, 2:-2, 3:0, 4:1e10, 5:-1e-3 and 6:3.5. So -2 comes from
    // position 2, -1e-3 from position 5, and 1e10 from position 4.
    EXPECT_EQ(order[1], 2);
    EXPECT_EQ(order[2], 5);
    EXPECT_EQ(order[6], 4);

    for (bool reversed : {false, true}) {
        const qint64 n = 100000;
        std::vector<qint64> keys(size_t(n) + 1);
        // Ascending keys are 1..n; reversed keys are n-1 down to 0.
        for (qint64 i = 1; i <= n; ++i)
            keys[size_t(i)] = reversed ? n - i : i;
        std::vector<qint32> recnos = Numbers(size_t(n));
        qint64 comparisons = 0;
        ShellSort(keys, recnos, 1, n, [&](qint64 a, qint64 b) {
            ++comparisons;
            return a < b;
        });
        EXPECT_TRUE(std::is_sorted(keys.begin() + 1, keys.end()));
        EXPECT_LT(double(comparisons), 3.0 * double(n) * std::log2(double(n))) << reversed;
        // With reversed keys, record n holds key 0 and must come first; with ascending keys,
        // record 1 stays first.
        EXPECT_EQ(recnos[1], reversed ? n : 1);
    }
}

TEST(ShellSortTest, SinglesWithLabels)
{
    std::vector<float> values = {5, 1, 3};
    std::vector<QString> labels = {"first", "second", "third"};
    // This sort starts at index 0 with no sentinel, and each label travels with its value: 1 came
    // from "second", 3 from "third" and 5 from "first".
    search::ShellSortSingles(values, labels);
    EXPECT_EQ(values, (std::vector<float>{1, 3, 5}));
    EXPECT_EQ(labels, (std::vector<QString>{"second", "third", "first"}));

    // With a single element there is nothing to order, and nothing may move.
    std::vector<float> one = {4};
    std::vector<QString> oneLabel = {"x"};
    search::ShellSortSingles(one, oneLabel);
    EXPECT_EQ(one[0], 4);
    EXPECT_EQ(oneLabel[0], "x");
}

} // namespace
