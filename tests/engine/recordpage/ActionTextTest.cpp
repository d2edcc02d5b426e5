// Planning a button's or label's action text, without running anything.

#include "engine/recordpage/ActionText.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <QStringList>
#include <QUrl>

#include <gtest/gtest.h>

using engine::ActionPlan;
using Kind = engine::ActionPlan::Kind;

namespace {

// Record 12, program folder /opt/app, Field Box 1 holding record text.
struct Shown : engine::PlaceholderValues {
    // Tests change this to give Field Box 1 other record text; fieldText returns it whatever box
    // number is asked for.
    QString field1 = QStringLiteral("two words");

    int currentRecord() const override { return 12; }
    QString programFolder() const override { return QStringLiteral("/opt/app"); }
    int fieldCount() const override { return 1; }
    QString fieldText(int) const override { return field1; }
    int comboCount() const override { return 0; }
    QString comboText(int) const override { return {}; }
    int memoCount() const override { return 0; }
    QString memoText(int) const override { return {}; }
    int labelCount() const override { return 6; }
    // Only label 6 has a tag, the base address that "L6:" expands to in the web address cases.
    QString labelTag(int n) const override { return n == 6 ? QStringLiteral("http://example.com/") : QString(); }
    QString labelCaption(int) const override { return {}; }
    int checkCount() const override { return 0; }
    int checkValue(int) const override { return 1; }
};

// The expected plans are built with all other ActionPlan fields left at their defaults, so
// equality also checks that nothing else was set.
ActionPlan Navigate(int button)
{
    ActionPlan p;
    p.kind = Kind::Navigate;
    p.button = button;
    return p;
}

ActionPlan Start(const QString &program, const QStringList &arguments)
{
    ActionPlan p;
    p.kind = Kind::Start;
    p.program = program;
    p.arguments = arguments;
    return p;
}

// recordDecides is expected where record text begins a file target, as in "F1:.exe" or
// "APATH:/docs/F1:.txt", and not for web addresses that only carry record values.
ActionPlan Open(const QString &target, bool recordDecides = false)
{
    ActionPlan p;
    p.kind = Kind::Open;
    p.target = target;
    p.recordDecides = recordDecides;
    return p;
}

} // namespace

TEST(PlanAction, NavigationFormsMustBeTheWholeText)
{
    Shown shown;
    // The six arrow forms name buttons 0 to 5, and "<>" asks for a new record. Only the exact text
    // counts, so a leading blank or a fourth arrow falls through to a document name.
    EXPECT_EQ(engine::PlanAction("<<<", shown), Navigate(0));
    EXPECT_EQ(engine::PlanAction("<<", shown), Navigate(1));
    EXPECT_EQ(engine::PlanAction("<", shown), Navigate(2));
    EXPECT_EQ(engine::PlanAction(">", shown), Navigate(3));
    EXPECT_EQ(engine::PlanAction(">>", shown), Navigate(4));
    EXPECT_EQ(engine::PlanAction(">>>", shown), Navigate(5));
    EXPECT_EQ(engine::PlanAction("<>", shown).kind, Kind::NewRecord);
    EXPECT_EQ(engine::PlanAction("", shown).kind, Kind::Nothing);
    EXPECT_EQ(engine::PlanAction(" >", shown), Open(" >")) << "a blank before it makes it a document name";
    EXPECT_EQ(engine::PlanAction(">>>>", shown), Open(">>>>"));
}

TEST(PlanAction, ProgramsAreSplitBeforeValuesGoIn)
{
    Shown shown;
    struct Case {
        const char *text;
        ActionPlan plan;
    };
    // The text is split into program and arguments before placeholders are filled, so the quoted
    // "F1: ID:" stays one argument, "two words 12". ".exe" is dropped from the program name, a
    // trailing blank adds no argument, an empty quoted pair stays an empty argument, and record
    // values inside a web address are percent-encoded.
    const Case cases[] = {
        {"Other.exe -paste", Start("Other", {"-paste"})},
        {"APATH:/Other.exe -paste F1:", Start("/opt/app/Other", {"-paste", "two words"})},
        {"viewer.exe \"F1: ID:\"  -n", Start("viewer", {"two words 12", "-n"})},
        {"tool.exe ", Start("tool", {})},
        {"a.exe x.exe y", Start("a", {"x"})},
        {"tool.exe \"\" z", Start("tool", {"", "z"})},
        {"browser.exe http://example.com/?q=F1:&n=ID:", Start("browser", {"http://example.com/?q=two%20words&n=12"})},
        // A program named by record text is opened, never started.
        {"F1:.exe -x", Open("two words.exe", true)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(engine::PlanAction(QString::fromUtf8(c.text), shown), c.plan) << c.text;

    // Record text shaped like a program line stays one piece: on its own it is only a target to
    // open, and after a program it stays a single argument.
    shown.field1 = QStringLiteral("rm.exe -rf /");
    EXPECT_EQ(engine::PlanAction("F1:", shown), Open("rm.exe -rf /", true)) << "a value cannot make a program line";
    EXPECT_EQ(engine::PlanAction("tool.exe F1:", shown), Start("tool", {"rm.exe -rf /"}))
        << "nor add arguments";
}

TEST(PlanAction, RecordValuesAreEncodedInWebAddressesOnly)
{
    Shown shown;
    // The value holds &, =, a blank, / and #, so the cases show which of them get encoded in each
    // kind of target.
    shown.field1 = QStringLiteral("a&b=c d/e#f");
    struct Case {
        const char *text, *target;
    };
    // In http and "L6:" targets the whole value is percent-encoded. In a mailto address it is cut
    // at the blank and then encoded, while "ID:" in the subject goes in plainly. In an "APATH:"
    // path the value goes in unencoded.
    const Case cases[] = {
        {"http://example.com/find?q=F1:&id=ID:", "http://example.com/find?q=a%26b%3Dc%20d%2Fe%23f&id=12"},
        {"MAILTO:F1:?subject=Record ID:", "MAILTO:a%26b%3Dc?subject=Record 12"}, // one address: up to the blank
        {"L6:pageF1:", "http://example.com/pagea%26b%3Dc%20d%2Fe%23f"},
        {"APATH:/docs/F1:.txt", "/opt/app/docs/a&b=c d/e#f.txt"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(engine::PlanAction(QString::fromUtf8(c.text), shown).target, QString::fromUtf8(c.target)) << c.text;
    EXPECT_FALSE(engine::PlanAction("http://example.com/?q=F1:", shown).recordDecides);
    EXPECT_FALSE(engine::PlanAction("L6:pageF1:", shown).recordDecides);
    EXPECT_FALSE(engine::PlanAction("manual.pdf", shown).recordDecides);
    EXPECT_TRUE(engine::PlanAction("APATH:/docs/F1:.txt", shown).recordDecides);

    shown.field1 = QStringLiteral("ann@example.com");
    EXPECT_EQ(engine::PlanAction("mailto:F1:", shown), Open("mailto:ann@example.com"));
    // A record's address text gives one recipient, wherever it stands.
    for (const char *address : {"ann@example.com,evil@x.y", "ann@example.com;evil@x.y", "ann@example.com evil@x.y"}) {
        shown.field1 = QString::fromUtf8(address);
        EXPECT_EQ(engine::PlanAction("mailto:F1:?subject=Record ID: F1:", shown).target,
                  "mailto:ann@example.com?subject=Record 12 " +
                      QString::fromLatin1(QUrl::toPercentEncoding(shown.field1, "@")))
            << address;
    }
}

// A target that record text decides opens only as a web or mail link or a
// document of the program's folder: the record cannot run a script or
// reach another file through the desktop's opener.
TEST(RecordTargetToOpen, OnlyWebAndMailLinksAndDocumentsOfTheProgramsFolder)
{
    // The program folder holds a document, an executable script and a symbolic link to secret.pdf,
    // which lies outside the folder.
    testsupport::TempDir dir;
    const QString app = dir.file("app");
    QDir().mkpath(app);
    testsupport::WriteAll(app + "/manual.pdf", "%PDF");
    testsupport::WriteAll(app + "/tool.sh", "#!/bin/sh");
    QFile(app + "/tool.sh").setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    testsupport::WriteAll(dir.file("secret.pdf"), "secret");
    QFile::link(dir.file("secret.pdf"), app + "/link.pdf");
    // Schemes are matched regardless of case and leading blanks, and https comes back with a
    // lowercase scheme. A document must be a real, non-executable file inside the folder, not
    // reached by a link or "..". Percent-escaped scheme letters are not decoded, so those targets
    // fail as document names.
    const struct {
        QString target, opened;
        const char *why; // a part of the message
    } cases[] = {
        {"http://example.com/a?b=c", "http://example.com/a?b=c", nullptr},
        {"HTTPS://example.com/", "https://example.com/", nullptr},
        {"mailto:a@b.c,evil@x.y", "mailto:a@b.c", nullptr},
        {"manual.pdf", QFileInfo(app + "/manual.pdf").absoluteFilePath(), nullptr},
        {"javascript:alert(1)", "", "\"javascript:\" link"},
        {" JavaScript:alert(document.cookie)", "", "\"JavaScript:\" link"},
        {"data:text/html;base64," + QString(200, 'A'), "", "..."},
        {"file:///etc/passwd", "", "\"file:\" link"},
        {"vbscript:msgbox(1)", "", "\"vbscript:\" link"},
        {"javascript%3Aalert(1)", "", "document in the program's folder"},
        {"%6Aavascript:alert(1)", "", "document in the program's folder"},
        {"http:evil", "", "http, https or mailto"},
        {"/etc/passwd", "", "document in the program's folder"},
        {"../secret.pdf", "", "document in the program's folder"},
        {"link.pdf", "", "document in the program's folder"},
        {"tool.sh", "", "document in the program's folder"},
        {"missing.pdf", "", "document in the program's folder"},
    };
    for (const auto &c : cases) {
        QString why;
        // A refused target gives an empty string with a reason in why; an accepted one leaves why
        // empty.
        EXPECT_EQ(engine::RecordTargetToOpen(c.target, app, &why), c.opened) << c.target.toStdString();
        if (c.why)
            EXPECT_TRUE(why.contains(QString::fromUtf8(c.why))) << why.toStdString();
        else
            EXPECT_TRUE(why.isEmpty()) << why.toStdString();
        // The 200-character data: link shows the reason is kept under 400 characters even when the
        // target is long.
        EXPECT_LT(why.size(), 400) << "a long link is cut short";
    }
}
