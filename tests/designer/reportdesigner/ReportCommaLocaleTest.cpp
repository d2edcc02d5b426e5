// The report's page size in a decimal-comma desktop locale, run as a
// process of its own the way a person runs the designer.
#include "ReportWindowFixture.h"

#include "designer/propertybar/LayoutUnits.h"
#include "tests/support/TestSupport.h"

#include <QAction>

using namespace designer;
using namespace designer::reportdesigner;

namespace {

constexpr char ReportVariable[] = "FORMACET_REPORT_COMMA_REPORT";

// The child's half: skipped unless the parent below starts it.
TEST(ReportCommaLocale, ChildReportsThePageSize)
{
    const QString file = qEnvironmentVariable(ReportVariable);
    if (file.isEmpty())
        GTEST_SKIP() << "runs as the child of ReportCommaLocaleProcess";
    testsupport::LocaleScope desktop(QLocale::system());
    reporttest::Fixture f;
    f.state.ScaleUnit = UnitMillimetres;
    ReportWindow &w = f.window();
    QString shown;
    w.AskPageSize = [&shown](const QString &width, const QString &height) {
        shown = width + QLatin1Char(' ') + height;
        return std::pair{width, height};
    };
    w.Action(QStringLiteral("PaperSize"))->trigger();
    const QString lines = QStringLiteral("shown: %1\npage: %2 x %3")
                              .arg(shown)
                              .arg(f.report().PageWidth)
                              .arg(f.report().PageHeight);
    testsupport::WriteAll(file, lines.toUtf8());
}

TEST(ReportCommaLocaleProcess, ThePageSizeBoxesReadTheCommaTheyWrote)
{
    const testsupport::ChildReport child = testsupport::RunInCommaLocale(
        ReportVariable, QStringLiteral("ReportCommaLocale.ChildReportsThePageSize"));
    ASSERT_TRUE(child.finished) << child.output.constData();
    EXPECT_EQ(child.exitCode, 0) << child.output.constData();
    EXPECT_EQ(child.report.toStdString(), "shown: 205,0521 264,5833\npage: 775 x 1000") << child.output.constData();
}

} // namespace
