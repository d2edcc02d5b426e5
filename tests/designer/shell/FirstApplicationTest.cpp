// An author's first application, as a user makes and runs it: a new design
// with one field box and one check box made by the designer's own tools,
// built by Create Application..., and the program started on a virtual
// screen under a real window manager, where a press on Next in the
// navigation strip shows record 2.

#include "StartedDesigner.h"

#include "designer/builder/DefinitionFromDesign.h"
#include "designer/objecttools/AddTools.h"
#include "designer/objecttools/ObjectTools.h"
#include "designer/propertybar/LayoutBar.h"
#include "designer/shell/FileCommands.h"
#include "designer/shell/FileDialog.h"
#include "controls/OptionBox.h"
#include "engine/recordpage/Form2.h"
#include "engine/startup/Engine.h"
#include "recordstore/RecordStore.h"
#include "tests/support/VirtualScreen.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

using namespace designer;

namespace {

// The generated program on a virtual screen with a window manager.
class ProgramOnScreen {
public:
    ~ProgramOnScreen()
    {
        if (m_program.state() != QProcess::NotRunning) {
            m_program.kill();
            m_program.waitForFinished();
        }
    }

    bool Start() { return m_screen.Start() && m_screen.StartWindowManager(); }
    QString Failure() const { return m_screen.Failure(); }

    void Run(const QString &program, const QString &messageLog)
    {
        QProcessEnvironment env = m_screen.Environment();
        env.insert(QStringLiteral("FORMACET_MESSAGE_LOG"), messageLog);
        m_program.setProcessEnvironment(env);
        m_program.setWorkingDirectory(QFileInfo(program).absolutePath());
        m_program.start(program, {});
        m_program.waitForStarted();
    }

    // Ends the program as the desktop does at log-out: it closes its
    // window, which stores the record shown.
    bool EndProgram()
    {
        m_program.terminate();
        return m_program.waitForFinished(30000);
    }

    // The program's window, once it is mapped and placed.
    QString ProgramWindow()
    {
        const QString pid = QString::number(m_program.processId());
        for (int tries = 0; tries < 60; ++tries) {
            const QString id = m_screen
                                   .Tool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                          QStringLiteral("--pid"), pid})
                                   .trimmed()
                                   .section(QLatin1Char('\n'), 0, 0);
            if (!id.isEmpty()) {
                QThread::msleep(1000); // the window manager frames and places it
                return id;
            }
            QThread::msleep(500);
        }
        return {};
    }

    // A click at a point of a window, in the window's own coordinates.
    void Click(const QString &window, QPoint at) { m_screen.Click(at, 1, window); }

private:
    testsupport::VirtualScreen m_screen;
    QProcess m_program;
};

// The program started in this process, as from its own folder.
std::unique_ptr<engine::Engine> StartInItsFolder(const QString &program)
{
    const QString previous = QDir::currentPath();
    QDir::setCurrent(QFileInfo(program).absolutePath());
    std::unique_ptr<engine::Engine> e = engine::Engine::Start(program, {});
    QDir::setCurrent(previous);
    return e;
}

QPoint CentreIn(const QWidget *w, const QWidget *window) { return w->mapTo(window, w->rect().center()); }

} // namespace

// The flag box beside Lock and No Search says what ticking it does: the
// field can be charted, and the built program offers its chart.
TEST(FirstApplication, TickingChartLetsTheFieldBeCharted)
{
    shelltest::StartedDesigner s;
    s.Trigger("newproject");
    s.designer->Tools()->Tool_Click(AddTool::Field);
    ASSERT_EQ(s.design().nameing.ObjectCount, 1);
    s.state().SelectedKind = KindField;
    s.state().SelectedIndex(KindField) = 1;
    auto *chart = qobject_cast<QCheckBox *>(s.form1().Control(QStringLiteral("NoChart")));
    ASSERT_TRUE(chart);
    EXPECT_EQ(chart->text(), QStringLiteral("Chart"));
    EXPECT_EQ(chart->toolTip(), QStringLiteral("Field can be charted..."));
    ASSERT_FALSE(chart->isChecked());
    QTest::mouseClick(chart, Qt::LeftButton, {}, QPoint(4, chart->height() / 2));
    EXPECT_TRUE(chart->isChecked());
    EXPECT_EQ(s.design().nameing[1].Tables.Chart, 1);
    bool changed = false;
    EXPECT_TRUE(DefinitionFromDesign(s.design(), QStringLiteral("Ledger"), &changed).FieldBoxes.at(0).Chart);
}

TEST(FirstApplication, MadeWithTheToolsBuiltAndRunNextShowsRecordTwo)
{
    for (const char *tool : {"Xvfb", "openbox", "xdotool"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            GTEST_SKIP() << tool << " is not installed";

    shelltest::StartedDesigner s;
    s.Trigger("newproject");
    // An A6 page, which this process's screen and the virtual one both
    // hold whole: the program's window opens alike on both, so the places
    // measured here are those clicked there.
    s.designer->Layout()->PageSize(14)->trigger();
    s.designer->Tools()->Tool_Click(AddTool::Field);
    s.designer->Tools()->Tool_Click(AddTool::Check);
    ASSERT_EQ(s.design().nameing.ObjectCount, 1);
    ASSERT_EQ(s.design().Checkbox.ObjectCount, 0) << "the first check box is K0";

    testsupport::TempDir work;
    s.designer->Files().RunDialog = [&work](shell::mailopen &dialog) {
        dialog.SetFolder(work.path());
        dialog.txtSearchSpec->setText(QStringLiteral("Ledger"));
        dialog.Command1_1->click();
    };
    s.Trigger("Compile95");
    const QString program = work.file(QStringLiteral("Ledger/Ledger.exe"));
    ASSERT_TRUE(QFileInfo(program).isExecutable()) << s.messages.texts().join(u'\n').toStdString();

    // Two records, the check box clear in both; and where Next and the check
    // box stand in the window.
    QPoint next, check;
    {
        std::unique_ptr<engine::Engine> e = StartInItsFolder(program);
        ASSERT_TRUE(e) << s.messages.texts().join(u'\n').toStdString();
        const definition::AppDefinition &d = e->definition();
        ASSERT_EQ(d.CheckBoxes.size(), 1u) << "K0 alone, no hidden box before it";
        EXPECT_EQ(d.CheckBoxes[0].Page, 0);
        EXPECT_TRUE(d.Squares.empty());
        e->show();
        engine::Form2 &w = e->window();
        // A new data set starts with its first record.
        e->store().LockRecord();
        w.Nameing[1]->setText(QStringLiteral("first"));
        ASSERT_TRUE(e->store().SaveRecord());
        w.newbut_Click();
        e->store().LockRecord();
        w.Nameing[1]->setText(QStringLiteral("second"));
        ASSERT_TRUE(e->store().SaveRecord());
        ASSERT_EQ(e->store().state().RecordCount, 2);
        next = CentreIn(w.Command2[3], &w);
        check = CentreIn(w.CheckBox[0], &w);
    }

    {
        ProgramOnScreen screen;
        ASSERT_TRUE(screen.Start()) << screen.Failure().toStdString();
        screen.Run(program, work.file(QStringLiteral("messages.log")));
        const QString window = screen.ProgramWindow();
        ASSERT_FALSE(window.isEmpty()) << "the program's window did not show";
        screen.Click(window, next);
        screen.Click(window, check);
        ASSERT_TRUE(screen.EndProgram());
    }
    EXPECT_FALSE(QFileInfo::exists(work.file(QStringLiteral("messages.log"))))
        << testsupport::ReadAll(work.file(QStringLiteral("messages.log"))).constData();

    // The box was ticked on the record Next showed: record 2.
    std::unique_ptr<engine::Engine> e = StartInItsFolder(program);
    ASSERT_TRUE(e);
    engine::Form2 &w = e->window();
    ASSERT_EQ(e->store().state().RecordCount, 2);
    EXPECT_EQ(w.Nameing[1]->text(), QStringLiteral("first"));
    EXPECT_EQ(w.CheckBox[0]->Value(), 0);
    w.Command2_Click(3);
    EXPECT_EQ(w.Nameing[1]->text(), QStringLiteral("second"));
    EXPECT_EQ(w.CheckBox[0]->Value(), 1);
}
