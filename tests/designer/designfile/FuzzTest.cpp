/*
 * Damages design files of several format numbers in random but repeatable ways and checks that
 * opendata either opens a design or refuses with a message. The reader's allocations must also
 * stay bounded. The fixtures come from WriteDesign together with the offsets of their counts, text
 * lengths and file lengths, which Mutate targets. allocationwatch::Start and Stop bracket each
 * open.
 */
#include "AllocationWatch.h"
#include "FileFixtures.h"

#include "designer/designfile/DesignFile.h"
#include "platform/Password.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QRandomGenerator>

#include <algorithm>

using namespace designer;
using namespace designer::designfile;
using namespace fixtures;

namespace {

// Holds one fixture's bytes and recorded offsets, so the fuzz loop needs no writer.
struct Fixture {
    QByteArray Bytes;
    std::vector<qsizetype> Counts, Texts, Files;
};

Fixture From(const FixtureFile &f) { return Fixture{f.bytes(), f.Counts, f.Texts, f.Files}; }

void Put16(QByteArray &b, qsizetype at, int v)
{
    // Both bytes are written little-endian, or neither when the value would pass the end of the
    // copy.
    if (at + 2 <= b.size()) {
        b[at] = char(v & 0xFF);
        b[at + 1] = char((v >> 8) & 0xFF);
    }
}

void Put32(QByteArray &b, qsizetype at, qint64 v)
{
    // Writes four little-endian bytes, stopping at the end of the copy.
    for (int i = 0; i < 4 && at + i < b.size(); ++i)
        b[at + i] = char((v >> (8 * i)) & 0xFF);
}

template <typename T>
T Pick(QRandomGenerator &random, const std::vector<T> &from)
{
    // random.bounded(n) returns a value in [0, n), so any entry can be picked. The vector must not
    // be empty.
    return from[size_t(random.bounded(int(from.size())))];
}

// One damaged copy: bytes flipped, the tail cut, or a count, a text's
// length or a file's length made huge or negative.
QByteArray Mutate(const Fixture &f, QRandomGenerator &random)
{
    QByteArray b = f.Bytes;
    // One of five kinds of damage per copy, each equally likely.
    switch (random.bounded(5)) {
    case 0:
        // XORs one to four random bytes, each with a mask from 1 to 255.
        for (int n = 1 + random.bounded(4); n > 0; --n)
            b[random.bounded(int(b.size()))] ^= char(1 + random.bounded(255));
        break;
    // Cuts the copy to a random length below its size, possibly to nothing.
    case 1: b.truncate(random.bounded(int(b.size()))); break;
    case 2:
        if (!f.Counts.empty()) {
            const qsizetype at = Pick(random, f.Counts);
            // A count's offset points at its slot's type, so its value sits two bytes later.
            // Either the Int16 value becomes an extreme or negative one, or the slot is retyped as
            // a Long holding a value beyond any Int16.
            if (random.bounded(2)) {
                Put16(b, at + 2, Pick(random, std::vector<int>{32767, -32768, -2, -1, 5001, 2001, 501, 0}));
            } else {
                Put16(b, at, 3); // a Long count
                Put32(b, at + 2, Pick(random, std::vector<qint64>{0x7FFFFFFF, -0x7FFFFFFF - 1, 70000, -70000}));
            }
        }
        break;
    case 3:
        if (!f.Texts.empty())
            Put16(b, Pick(random, f.Texts), Pick(random, std::vector<int>{0x7FFF, -1, -32768, int(b.size())}));
        break;
    case 4:
        if (!f.Files.empty())
            Put32(b, Pick(random, f.Files), Pick(random, std::vector<qint64>{0x7FFFFFFF, -1, -0x7FFFFFFF - 1, b.size()}));
        break;
    }
    return b;
}

} // namespace

TEST(DesignFileFuzz, EveryDamagedFileEndsInADesignOrAMessage)
{
    testsupport::TempDir dir;
    QDir().mkpath(dir.file(QStringLiteral("PicTemp")));
    OpenParameters p;
    p.ProjectPath = dir.file(QStringLiteral("fuzz.vmf"));
    // 15 twips per pixel. Shown messages are discarded, since only the result is checked.
    p.TwipsPerPixel = 15;
    p.PicTemp = dir.file(QStringLiteral("PicTemp"));
    p.DesignerFolder = dir.path();
    p.Show = [](const DesignMessage &) {};

    std::vector<Fixture> fixtures;
    // One fixture per format number. Every section holds several items, including an embedded
    // picture and, from format 16, reports.
    for (int version : {22, 21, 16, 14, 7, 1}) {
        DesignItems items;
        items.Settings.Password = platform::HashPassword(QStringLiteral("pw"), 10);
        items.Squares = {SquareItems{}};
        items.Lines = {LineItems{}, LineItems{}};
        PictureItems picture;
        picture.FileName = QStringLiteral("Logo.jpg");
        picture.File = QByteArray(300, 'p');
        items.Pictures = {picture, PictureItems{}};
        FieldItems raised;
        raised.Appearance = 1;
        items.Fields = {FieldItems{}, raised, FieldItems{}};
        items.Labels = std::vector<LabelItems>(7);
        ComboItems combo;
        combo.Items = {QStringLiteral("a"), QStringLiteral("b")};
        items.Later.Combos = {combo, ComboItems{}};
        items.Later.Memos = {MemoItems{}, MemoItems{}};
        items.Later.Checks = {CheckItems{}, CheckItems{}};
        items.Later.Buttons = {ButtonItems{}, ButtonItems{}};
        items.Later.Scripts = {ScriptItems{}};
        if (version >= 16)
            items.Later.Reports = {{QStringLiteral("Report"), ReportBlock({1, 2})}, {QString(), {}}};
        fixtures.push_back(From(WriteDesign(version, items)));
    }

    // What reading an undamaged file takes, the design's own tables among it.
    const Design current;
    testsupport::WriteAll(p.ProjectPath, fixtures[0].Bytes);
    allocationwatch::Start();
    ASSERT_TRUE(opendata(current, p).Opened);
    const std::size_t baseline = allocationwatch::Stop();

    // A fixed seed makes every run the same each time the test runs.
    QRandomGenerator random(20261213);
    int opened = 0, refused = 0;
    for (int run = 0; run < 600; ++run) {
        // The 600 runs cycle through the six fixtures in turn.
        const Fixture &f = fixtures[size_t(run) % fixtures.size()];
        const QByteArray bytes = Mutate(f, random);
        testsupport::WriteAll(p.ProjectPath, bytes);
        allocationwatch::Start();
        const OpenResult r = opendata(current, p);
        const std::size_t largest = allocationwatch::Stop();
        // The reported allocation may reach the baseline or 8 bytes per file byte plus 65536,
        // whichever is larger; a 2000-byte file allows 81536. A huge or negative count therefore
        // must not make the reader reserve more than this.
        ASSERT_LE(largest, std::max<std::size_t>(baseline, 8 * std::size_t(bytes.size()) + 65536)) << "run " << run;
        if (r.Opened) {
            ++opened;
        } else {
            ++refused;
            // A refusal must say something, either as a number or as text.
            ASSERT_TRUE(r.Refusal.Number != 0 || !r.Refusal.Text.isEmpty()) << "run " << run;
        }
    }
    // Both outcomes must occur at least once across the runs.
    EXPECT_GT(opened, 0);
    EXPECT_GT(refused, 0);
}
