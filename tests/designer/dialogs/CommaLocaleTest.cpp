// The field dialog on a desktop whose locale writes a decimal comma. The
// test main pins the locale for every other test, so this one starts its
// own binary again as a child process in de_DE.UTF-8, where the dialog
// takes the desktop's locale as the designer does.

#include "DialogFixtures.h"

#include "controls/ComboBorder.h"
#include "designer/dialogs/Form5.h"

#include "tests/support/TestSupport.h"

#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

namespace {

constexpr char ReportVariable[] = "FORMACET_DIALOG_COMMA_REPORT";

// The child's half: skipped unless the parent below starts it.
TEST(FieldDialogCommaLocale, ChildReportsWhatTheDialogStores)
{
    const QString report = qEnvironmentVariable(ReportVariable);
    if (report.isEmpty())
        GTEST_SKIP() << "runs as the child of FieldDialogCommaLocaleProcess";
    testsupport::LocaleScope desktop(QLocale::system());

    dialogtest::DialogWorld w;
    w.design.nameing[2].Text = QStringLiteral("1234.5");
    designer::dialogs::Form5 &f = w.Dialogs().FieldDialog();
    f.Fill(2);
    f.Form_Activate();
    f.Text5->setListIndex(2);
    QTest::keyClicks(f.Text7, QStringLiteral("f1*1,5"));
    const QStringList lines{QStringLiteral("formula: ") + w.design.nameing[2].FieldScript,
                            QStringLiteral("field: ") + w.design.nameing[2].Text};
    testsupport::WriteAll(report, lines.join(u'\n').toUtf8());
}

TEST(FieldDialogCommaLocaleProcess, FormulaKeepsThePointAndTheFieldShowsTheComma)
{
    const QByteArray report =
        dialogtest::RunInCommaLocale("FieldDialogCommaLocale.ChildReportsWhatTheDialogStores", ReportVariable);
    EXPECT_EQ(report.toStdString(), "formula: F1*1.5\nfield: 1.234,50");
}

} // namespace
