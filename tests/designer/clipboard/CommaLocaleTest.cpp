// The clip in a decimal-comma desktop locale, run as a process of its own
// the way a person runs the designer: fractions keep ".", so no record
// gains a field, and they read back whole.

#include "ClipFixtures.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

using namespace designer;
using namespace designer::clipboard;

namespace {

// Names the variable holding the path of the report file; the parent sets it for the child, which
// writes its findings there.
constexpr char ReportVariable[] = "FORMACET_CLIP_COMMA_REPORT";

TEST(ClipCommaLocale, ChildReportsTheRecordAndWhatCameBack)
{
    const QString report = qEnvironmentVariable(ReportVariable);
    // Without the variable this is the ordinary run, so the test skips and only the child launched
    // by ClipCommaLocaleProcess does the work.
    if (report.isEmpty())
        GTEST_SKIP() << "runs as the child of ClipCommaLocaleProcess";
    testsupport::LocaleScope desktop(QLocale::system());

    Design d = cliptest::SampleDesign();
    // A fractional left edge shows which decimal mark the memo record uses; the parent expects
    // 20.5, and 30.5 after the paste adds 10.
    d.notes[2].Place.Left = 20.5f;
    DesignerState state = cliptest::Selecting(KindMemo, 2);
    ClipScroll scroll;
    ClipCanvas canvas;
    const QString clip = CopyObjects(d, state, scroll, canvas);
    PasteObjects(d, state, scroll, canvas, clip);
    // A time value written in the regional form by another designer.
    PasteObjects(d, state, scroll, canvas,
                 cliptest::Clip(ObjectRecord(d, KindField, 1).replace(QStringLiteral("08:30:00"),
                                                                      QLocale().toString(QDateTime(QDate(2026, 12, 13), QTime(8, 30)),
                                                                                        QLocale::ShortFormat))));
    // The time line checks the regional date read back: 46369 is 2026-12-13, and 08:30 adds 8.5 /
    // 24, about 0.3542.
    const QStringList lines{QStringLiteral("locale: ") + QLocale().decimalPoint(),
                            QStringLiteral("record: ") + clip.split(QStringLiteral("\r\n"))[1],
                            QStringLiteral("left: ") + QString::number(d.notes[3].Place.Left),
                            QStringLiteral("size: ") + QString::number(d.notes[3].Font.Size),
                            QStringLiteral("time: ") + QString::number(d.nameing[2].FieldDefault, 'f', 4)};
    testsupport::WriteAll(report, lines.join(u'\n').toUtf8());
}

TEST(ClipCommaLocaleProcess, FractionsTravelWithAPoint)
{
    // Runs the child test named here in a decimal-comma locale with the report variable set, and
    // returns whether it finished, its exit code, its output and its report.
    const testsupport::ChildReport child = testsupport::RunInCommaLocale(
        ReportVariable, QStringLiteral("ClipCommaLocale.ChildReportsTheRecordAndWhatCameBack"));
    ASSERT_TRUE(child.finished) << child.output.constData();
    EXPECT_EQ(child.exitCode, 0) << child.output.constData();
    // The locale line proves the child really used a comma, so the points elsewhere in the report
    // are the clip's own.
    EXPECT_EQ(child.report.toStdString(),
              "locale: ,\n"
              "record: Notes,18,28,100,80,0,1,16777215,20.5,30,96,76,0,1,12632256,-2147483640,Arial,8.25,False,True,"
              "False,Tip,1,400,1,0,1\n"
              "left: 30.5\nsize: 8.25\ntime: 46369.3542")
        << child.output.constData();
}

} // namespace
