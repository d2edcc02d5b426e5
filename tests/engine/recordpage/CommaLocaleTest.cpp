// Numbers on a desktop whose locale writes a decimal comma. The test main
// pins the locale for every other test, so this one starts its own binary
// again as a child process in de_DE.UTF-8 (generated into the build folder),
// where the engine reads the desktop's locale as a real start does.

#include "tests/engine/recordpage/ShownApplication.h"

#include "engine/recordpage/Form2.h"


#include <clocale>

using namespace recordpagetest;

namespace {

constexpr char ReportVariable[] = "FORMACET_COMMA_LOCALE_REPORT";

class CommaLocale : public ShownApplication {};

} // namespace

// The child's half: skipped unless the parent below starts it.
TEST_F(CommaLocale, ChildReportsWhatTheEngineShows)
{
    const QString report = qEnvironmentVariable(ReportVariable);
    if (report.isEmpty())
        GTEST_SKIP() << "runs as the child of CommaLocaleProcess";
    testsupport::LocaleScope desktop(QLocale::system());

    definition::AppDefinition d = samples::SampleDefinition();
    definition::FieldBox sum = d.FieldBoxes[5]; // a locked number box below "Twice"
    sum.Tag = QStringLiteral("Sum");
    sum.Top += 450;
    sum.TabOrder = 22;
    sum.FieldType = 1;
    sum.FieldScript = QStringLiteral("0.5+0.25");
    d.FieldBoxes.push_back(sum);
    const int sumField = int(d.FieldBoxes.size());
    constexpr int Amount = 5, Twice = 6;

    auto e = open(d);
    ASSERT_TRUE(e);
    engine::Form2 &w = e->window();
    QStringList lines;
    lines << QStringLiteral("C library point: ") + QString::fromLocal8Bit(std::localeconv()->decimal_point);
    lines << QStringLiteral("0.5+0.25: ") + w.Nameing[sumField]->text();
    focus(w.Nameing[Amount]);
    type(QStringLiteral("1,5"));
    key(Qt::Key_Tab);
    lines << QStringLiteral("typed 1,5: ") + w.Nameing[Amount]->text();
    lines << QStringLiteral("F5*2: ") + w.Nameing[Twice]->text();
    testsupport::WriteAll(report, lines.join(u'\n').toUtf8());
}

TEST(CommaLocaleProcess, FormulasAndTypedNumbersReadAsInAnyLocale)
{
    const testsupport::ChildReport child =
        testsupport::RunInCommaLocale(ReportVariable, QStringLiteral("CommaLocale.ChildReportsWhatTheEngineShows"));
    ASSERT_TRUE(child.finished) << child.output.constData();
    EXPECT_EQ(child.exitCode, 0) << child.output.constData();

    const std::string expected = "C library point: ,\n" // else the child proves nothing
                                 "0.5+0.25: 0,75\n"
                                 "typed 1,5: 1,50\n"
                                 "F5*2: 3,00";
    EXPECT_EQ(child.report.toStdString(), expected) << child.output.constData();
}

namespace {

constexpr char LongDateReportVariable[] = "FORMACET_LONG_DATE_LOCALE_REPORT";

class LongDateLocale : public ShownApplication {};

} // namespace

// The child's half: skipped unless the parent below starts it.
TEST_F(LongDateLocale, ChildReportsTheShortDateShown)
{
    const QString report = qEnvironmentVariable(LongDateReportVariable);
    if (report.isEmpty())
        GTEST_SKIP() << "runs as the child of LongDateLocaleProcess";
    testsupport::LocaleScope desktop(QLocale::system());

    definition::AppDefinition d = samples::SampleDefinition();
    constexpr int Birthday = 4; // a Short Date field, as long as the designer makes one
    d.FieldBoxes[Birthday - 1].MaxLength = 10;
    auto e = open(d);
    ASSERT_TRUE(e);
    engine::Form2 &w = e->window();
    QStringList lines;
    lines << QStringLiteral("locale: ") + QLocale::system().name();
    focus(w.Nameing[Birthday]);
    type(QStringLiteral("2026.12.28"));
    key(Qt::Key_Tab);
    lines << QStringLiteral("shown: ") + w.Nameing[Birthday]->text();
    testsupport::WriteAll(report, lines.join(u'\n').toUtf8());
}

TEST(LongDateLocaleProcess, AShortDateKeepsItsYearWhereTheLocalesOwnFormIsLonger)
{
    const testsupport::ChildReport child = testsupport::RunInLocale(
        "hu_HU.UTF-8", LongDateReportVariable, QStringLiteral("LongDateLocale.ChildReportsTheShortDateShown"));
    ASSERT_TRUE(child.finished) << child.output.constData();
    EXPECT_EQ(child.exitCode, 0) << child.output.constData();
    EXPECT_EQ(child.report.toStdString(), "locale: hu_HU\nshown: 2026.12.28") << child.output.constData();
}
