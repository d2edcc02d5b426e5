// The position boxes and the custom page size in a decimal-comma desktop
// locale, run as a process of its own the way a person runs the designer.

#include "LayoutFixtures.h"

#include "designer/canvas/Form2.h"
#include "designer/propertybar/LayoutBar.h"
#include "designer/propertybar/LayoutUnits.h"

#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace designer;

namespace {

constexpr char ReportVariable[] = "FORMACET_LAYOUT_COMMA_REPORT";

// The child's half: skipped unless the parent below starts it.
TEST(LayoutCommaLocale, ChildReportsWhatTheBoxesRead)
{
    const QString report = qEnvironmentVariable(ReportVariable);
    if (report.isEmpty())
        GTEST_SKIP() << "runs as the child of LayoutCommaLocaleProcess";
    testsupport::LocaleScope desktop(QLocale::system());

    Design design = layouttest::LayoutDesign();
    design.Title[6].Place.Left = 120;
    DesignerState state = layouttest::Selecting(KindLabel, 6);
    Form2 canvas(design, state);
    QWidget window;
    auto *left = new QLineEdit(&window);
    left->setObjectName(QStringLiteral("LeftP"));
    LayoutBar bar(design, state, canvas,
                  {[left](const QString &name) { return name == left->objectName() ? left : nullptr; },
                   [](const QString &) { return nullptr; }});
    bar.TheScale_Click(UnitInches);
    const QString shown = left->text();
    // Any key released in the box applies what it shows.
    QTest::keyClick(left, Qt::Key_Right);
    QString asked;
    bar.AskPaperSize = [&asked](const QString &w, const QString &) {
        asked = w;
        return std::make_pair(QStringLiteral("8,5"), QStringLiteral("11"));
    };
    bar.Pagesize_Click(22);
    const QStringList lines{QStringLiteral("box: ") + shown,
                            QStringLiteral("left: ") + QString::number(design.Title[6].Place.Left),
                            QStringLiteral("asked: ") + asked,
                            QStringLiteral("page: %1 x %2").arg(design.PageWidth).arg(design.PageHeight)};
    testsupport::WriteAll(report, lines.join(u'\n').toUtf8());
}

TEST(LayoutCommaLocaleProcess, TheBoxesReadTheCommaTheyWrote)
{
    const testsupport::ChildReport child = testsupport::RunInCommaLocale(
        ReportVariable, QStringLiteral("LayoutCommaLocale.ChildReportsWhatTheBoxesRead"));
    ASSERT_TRUE(child.finished) << child.output.constData();
    EXPECT_EQ(child.exitCode, 0) << child.output.constData();
    EXPECT_EQ(child.report.toStdString(), "box: 1,25\nleft: 120\nasked: 8,333333\npage: 816 x 1056")
        << child.output.constData();
}

} // namespace
