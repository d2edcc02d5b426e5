// The rules behind typing into the record page: characters, letter case,
// function keys, links, optional programs and navigation moves.

#include "engine/recordpage/EntryKeys.h"

#include "platform/DateSerial.h"
#include "platform/Format.h"
#include "tests/support/TestSupport.h"

#include <QFile>
#include <QUrl>

#include <gtest/gtest.h>

using namespace engine;

// Each case gives a box type, a typed character and whether the box takes it. Type 5 refuses the
// '.' passed as the point but takes ',', '-' and '('. Types 1, 2 and 10 take the point and ':' but
// not letters. Type 0 takes anything.
TEST(EntryKeys, NumberBoxesTakeDigitsArithmeticAndTheirSeparators)
{
    const struct {
        int type;
        char typed;
        bool taken;
    } cases[] = {
        {5, '.', false}, {5, 'a', false}, {5, '7', true},  {5, ',', true}, {5, '-', true}, {5, '(', true},
        {2, '.', true},  {2, 'e', false}, {2, ':', true},  {1, '/', true}, {10, ':', true}, {10, 'x', false},
        {0, 'x', true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(NumberBoxTakes(c.type, c.typed, u'.'), c.taken) << c.type << " '" << c.typed << "'";
    // Characters are passed as codes. 8 is taken, while 162, which SpecialCharacter produces, and
    // 22, the paste code, are not.
    EXPECT_TRUE(NumberBoxTakes(2, 8, u'.')) << "Backspace";
    EXPECT_FALSE(NumberBoxTakes(2, 162, u'.')) << "a special character is no number";
    EXPECT_FALSE(NumberBoxTakes(2, 22, u'.')) << "nor is the paste shortcut";
    // A point other than '.' is taken by type 2, but type 5 still refuses it.
    EXPECT_TRUE(NumberBoxTakes(2, 0xB7, QChar(0xB7))) << "the locale's own separator";
    EXPECT_FALSE(NumberBoxTakes(5, 0xB7, QChar(0xB7)));
}

TEST(EntryKeys, ControlKeysTypeSpecialCharacters)
{
    // Pairs of a typed control code and the character it becomes. 65 and 22 come back unchanged.
    const std::pair<int, int> cases[] = {{5, 169},  {9, 188},  {15, 189}, {16, 190}, {17, 162}, {18, 174},
                                         {20, 185}, {21, 179}, {23, 163}, {25, 178}, {27, 247}, {65, 65},
                                         {22, 22}};
    for (auto [typed, becomes] : cases)
        EXPECT_EQ(SpecialCharacter(typed), becomes) << typed;
}

TEST(EntryKeys, LetterCaseEndsWordsOnlyAtBlanksTabsAndLineBreaks)
{
    // Mode 2 capitalises the first letter after a blank, tab or line break and lowers the rest. A
    // hyphen starts no word, so "DVD-player" becomes "Dvd-player". Mode 1 raises every letter,
    // mode 3 lowers every letter and mode 0 leaves the text as it is.
    EXPECT_EQ(ApplyTextCase(QStringLiteral("new york road"), 2), "New York Road");
    EXPECT_EQ(ApplyTextCase(QStringLiteral("DVD-player"), 2), "Dvd-player");
    EXPECT_EQ(ApplyTextCase(QStringLiteral("a\tb\nc"), 2), "A\tB\nC");
    EXPECT_EQ(ApplyTextCase(QStringLiteral("MiXed"), 1), "MIXED");
    EXPECT_EQ(ApplyTextCase(QStringLiteral("MiXed"), 3), "mixed");
    EXPECT_EQ(ApplyTextCase(QStringLiteral("MiXed"), 0), "MiXed");
}

TEST(EntryKeys, FunctionKeysTypeBoxesDatesOrThemselves)
{
    const QDateTime now(QDate(2025, 3, 7), QTime(9, 30));
    auto box = [](int n) { return QStringLiteral("box %1").arg(n); };
    // A whole number from 1 to the box count (4) is replaced by the callback's text for that box.
    // "3.5", "0" and "5" stay as typed. A leading '*' makes the rest a date format applied to now,
    // so "*dd-mm-yyyy" on 7 March 2025 gives 07-03-2025.
    EXPECT_EQ(ResolveFunctionKey(QStringLiteral("3"), 4, box, now), "box 3");
    EXPECT_EQ(ResolveFunctionKey(QStringLiteral("3.5"), 4, box, now), "3.5");
    EXPECT_EQ(ResolveFunctionKey(QStringLiteral("0"), 4, box, now), "0");
    EXPECT_EQ(ResolveFunctionKey(QStringLiteral("5"), 4, box, now), "5") << "no fifth box";
    EXPECT_EQ(ResolveFunctionKey(QStringLiteral("*yyyy"), 4, box, now), "2025");
    EXPECT_EQ(ResolveFunctionKey(QStringLiteral("*dd-mm-yyyy"), 4, box, now), "07-03-2025");
    EXPECT_EQ(ResolveFunctionKey(QString(), 4, box, now), "");
    EXPECT_EQ(ResolveFunctionKey(QStringLiteral("Paid"), 4, box, now), "Paid");
}

TEST(EntryKeys, LinkKindsAreFoundInOrder)
{
    const std::pair<const char *, LinkKind> cases[] = {
        {"www.example.com", LinkKind::Web},     {"index.htm", LinkKind::Web},
        {".htm", LinkKind::None},               {"ann@example.com", LinkKind::Mail},
        {"letter.txt", LinkKind::Document},     {"a.Doc", LinkKind::Document},
        {"report.pdf", LinkKind::Pdf},          {"tune.mp3", LinkKind::Sound},
        {"photo.JPG", LinkKind::Picture},       {"all.zip", LinkKind::Archive},
        {"www.shop.pdf", LinkKind::Web},        {"Smith", LinkKind::None},
    };
    for (auto [text, kind] : cases)
        EXPECT_EQ(LinkKindOf(QString::fromLatin1(text)), kind) << text;
    EXPECT_EQ(LinkLookOf(LinkKind::Pdf).toolTip, "View PDF");
    // needsFile is 0 for Pdf and 1 for Document.
    EXPECT_EQ(LinkLookOf(LinkKind::Pdf).needsFile, 0);
    EXPECT_EQ(LinkLookOf(LinkKind::Document).needsFile, 1);
    EXPECT_EQ(LinkLookOf(LinkKind::Mail).iconHolder, 0) << "the mail image's picture";
}

TEST(EntryKeys, LinkTargetsAreAddressesOrPlainLocalFiles)
{
    testsupport::TempDir dir;
    const QString letter = dir.file(QStringLiteral("letter.txt"));
    testsupport::WriteAll(letter, "Dear Ann");
    const QString tool = dir.file(QStringLiteral("tool.txt"));
    testsupport::WriteAll(tool, "#!/bin/sh\n");
    // Setting the owner's run permission makes this file the one that can run.
    QFile(tool).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // The second argument is the prefix put before bare text. A text with its own scheme keeps it,
    // and any case of "mailto:" is rewritten as "mailto:".
    EXPECT_EQ(LinkTarget(QStringLiteral("www.example.com"), QStringLiteral("http://")), "http://www.example.com");
    EXPECT_EQ(LinkTarget(QStringLiteral("https://example.com/a.htm"), QStringLiteral("http://")),
              "https://example.com/a.htm")
        << "a scheme of its own is kept";
    EXPECT_EQ(LinkTarget(QStringLiteral("ann@example.com"), QStringLiteral("mailto:")), "mailto:ann@example.com");
    EXPECT_EQ(LinkTarget(QStringLiteral("MAILTO:ann@example.com"), QStringLiteral("mailto:")),
              "mailto:ann@example.com");
    // A mail text is one address: nothing in it becomes another recipient,
    // a parameter or a header of the mail.
    const struct {
        // Each case gives the text, the expected address and the part reported through dropped.
        // '?' and '#' are percent-encoded into the address, so no query or fragment forms.
        // Everything after a line break, comma or semicolon is cut off and reported. A repeated
        // mailto prefix collapses to one, "Name <addr>" yields the bracketed address, and an
        // existing '%' is itself encoded, so "%2C" becomes "%252C" and never a comma.
        const char *text, *target, *dropped;
    } mail[] = {
        {"x@y.z?bcc=s@e.x&attach=~/.ssh/id_rsa", "mailto:x@y.z%3Fbcc=s@e.x&attach=~/.ssh/id_rsa", ""},
        {"mailto:x@y.z?cc=s@e.x", "mailto:x@y.z%3Fcc=s@e.x", ""},
        {"mailto:MAILTO:x@y.z", "mailto:x@y.z", ""},
        {"x@y.z\r\nBcc: s@e.x", "mailto:x@y.z", "Bcc: s@e.x"},
        {"x@y.z#frag", "mailto:x@y.z%23frag", ""},
        {"a@b.c,evil@x.y", "mailto:a@b.c", "evil@x.y"},
        {"a@b.c;evil@x.y", "mailto:a@b.c", "evil@x.y"},
        {"mailto:a@b.c", "mailto:a@b.c", ""},
        {"Ann <a@b.c>", "mailto:a@b.c", ""},
        {"a@b.c%2Cevil@x.y", "mailto:a@b.c%252Cevil@x.y", ""},
    };
    for (const auto &c : mail) {
        QString dropped;
        const QString target = LinkTarget(QString::fromUtf8(c.text), QStringLiteral("mailto:"), &dropped);
        EXPECT_EQ(target, c.target) << c.text;
        EXPECT_EQ(dropped, c.dropped) << c.text;
        EXPECT_TRUE(QUrl(target).query().isEmpty()) << c.text;
    }
    // With an empty prefix the text is a URL with a scheme, or a local path. The path gives a file
    // URL only if it exists, is a plain file and cannot run.
    EXPECT_EQ(LinkTarget(QStringLiteral("http://example.com/a.pdf"), QString()), "http://example.com/a.pdf");
    EXPECT_EQ(LinkTarget(letter, QString()), QUrl::fromLocalFile(letter).toString());
    EXPECT_EQ(LinkTarget(tool, QString()), "") << "a file that can run is never opened";
    EXPECT_EQ(LinkTarget(dir.file(QStringLiteral("missing.pdf")), QString()), "");
    EXPECT_EQ(LinkTarget(dir.path(), QString()), "") << "a folder is no document";
    EXPECT_EQ(LinkTarget(QStringLiteral("  "), QStringLiteral("http://")), "");
}

TEST(EntryKeys, OptionalProgramsStartWithArgumentsNeverThroughAShell)
{
    // The marker X in the line is replaced by the field text as one argument, and no shell ever
    // splits it, so its quote and semicolon stay inside that argument.
    const QString text = QStringLiteral("O'Brien; rm -rf ~");
    auto call = OptionalProgramCall(QStringLiteral("viewer --open X"), text, "/apps/Cust", "/data/Cust.dat", 3);
    ASSERT_TRUE(call);
    EXPECT_EQ(call->program, "viewer");
    EXPECT_EQ(call->arguments, QStringList({"--open", text})) << "the field's text is one argument";

    // A quoted first word keeps its blank and becomes the program. The marker m becomes three
    // arguments: the application folder, the data file and the field number.
    call = OptionalProgramCall(QStringLiteral("\"/opt/my tools/sync\" m"), std::nullopt, "/apps/Cust",
                               "/data/Cust.dat", 2);
    ASSERT_TRUE(call);
    EXPECT_EQ(call->program, "/opt/my tools/sync");
    EXPECT_EQ(call->arguments, QStringList({"/apps/Cust", "/data/Cust.dat", "2"}));

    call = OptionalProgramCall(QStringLiteral("calc -q"), text, {}, {}, 1);
    ASSERT_TRUE(call);
    EXPECT_EQ(call->arguments, QStringList({"-q"})) << "any other line starts as it stands";

    // No call is made without a field (0), with an empty line, or when only the marker "x" is left
    // and so no program remains.
    EXPECT_FALSE(OptionalProgramCall(QStringLiteral("viewer x"), std::nullopt, {}, {}, 0)) << "no field";
    EXPECT_FALSE(OptionalProgramCall(QString(), text, {}, {}, 1));
    EXPECT_FALSE(OptionalProgramCall(QStringLiteral("x"), text, {}, {}, 1)) << "no program left";
}

TEST(EntryKeys, MovesStayWithinTheRecords)
{
    const struct {
        int move, from, count;
        int position, direction;
    } cases[] = {
        {0, 7, 20, 1, 9},   {1, 7, 20, 7, 9},   {1, 11, 20, 1, 1},  {2, 1, 20, 1, 9},  {2, 5, 20, 4, 1},
        {3, 20, 20, 20, 9}, {3, 5, 20, 6, 0},   {4, 11, 20, 11, 9}, {4, 10, 20, 20, 0}, {5, 3, 20, 20, 9},
        {3, 1, 1, 1, 9},    {5, 9, 30, 30, 9},  {3, 0, 5, 2, 0},    {2, 99, 5, 4, 1},
    };
    // ApplyMove takes a move, the current position with direction 9, and the record count. A start
    // outside 1..count is first brought into range, so move 2 from 99 of 5 gives 4 and move 3 from
    // 0 gives 2. Where a move cannot go further, as move 3 from 20 of 20, the position stays and
    // the direction passed in is kept.
    for (const auto &c : cases) {
        const Move m = ApplyMove(c.move, {c.from, 9}, c.count);
        EXPECT_EQ(m.position, c.position) << "move " << c.move << " from " << c.from;
        EXPECT_EQ(m.direction, c.direction) << "move " << c.move << " from " << c.from;
    }
}
