// Starting generated programs end to end: in this process through the
// start-up entry point, and once as a real process.

#include "tests/engine/startup/StartupFixture.h"

#include "definition/DefinitionCodec.h"
#include "definition/ItemStream.h"
#include "definition/ValueBounds.h"
#include "engine/exchange/mailopen.h"
#include "engine/recordpage/Form2Page.h"
#include "engine/reports/ReportCommands.h"
#include "engine/reports/ReportWindow.h"
#include "engine/startup/StartupErrors.h"
#include "platform/Files.h"
#include "platform/ImageResources.h"
#include "recordstore/AppTables.h"
#include "platform/SharedFile.h"
#include "platform/WindowFit.h"
#include "recordstore/RecordStore.h"
#include "recordstore/ShortLock.h"
#include "tests/support/VirtualScreen.h"
#include "controls/RealhScroll.h"
#include "controls/RealvScroll.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <QtEndian>
#include <QTest>

#include <sys/resource.h>

#include <functional>
#include <limits>

using namespace startuptest;
using definition::AppDefinition;

namespace {

// Prepares a real process of a generated program: offscreen, in the test's
// folder, its messages written to log; quitAfterStart closes its window
// as soon as it has started.
void PrepareProcess(QProcess &process, const QString &folder, const QString &log, bool quitAfterStart)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    if (quitAfterStart)
        env.insert(QStringLiteral("FORMACET_QUIT_AFTER_START"), QStringLiteral("1"));
    env.insert(QStringLiteral("FORMACET_MESSAGE_LOG"), log);
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(folder);
}

// Starts program on screen, its messages written to log, and waits until
// its window shows and the window manager has framed it; the window, empty
// when none showed.
QString ShowOnScreen(QProcess &process, const QString &program, const testsupport::VirtualScreen &screen,
                     const QString &log)
{
    QProcessEnvironment env = screen.Environment();
    env.insert(QStringLiteral("FORMACET_MESSAGE_LOG"), log);
    process.setProcessEnvironment(env);
    process.start(program, {});
    if (!process.waitForStarted())
        return {};
    QString window;
    for (int tries = 0; tries < 60 && window.isEmpty(); ++tries) {
        QThread::msleep(500);
        window = screen.Tool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                              QString::number(process.processId())})
                     .trimmed()
                     .section(QLatin1Char('\n'), 0, 0);
    }
    if (!window.isEmpty())
        QThread::msleep(1000); // the window manager frames and places it
    return window;
}

class EngineStart : public StartupTest {
protected:
    // The sample program copied into this folder, and process set to run it
    // from here offscreen, its messages written to messages.log; with
    // quitAfterStart its window closes once it is up.
    QString prepareSample(QProcess &process, bool quitAfterStart)
    {
        const QString program = path(QStringLiteral("Sample.exe"));
        if (!QFileInfo::exists(program)) {
            EXPECT_TRUE(QFile::copy(QStringLiteral(SAMPLE_PROGRAM), program));
            QFile::setPermissions(program, QFile::permissions(program) | QFile::ExeOwner);
        }
        PrepareProcess(process, dir.path(), path(QStringLiteral("messages.log")), quitAfterStart);
        return program;
    }
};

QByteArray WithLength(QByteArray program, qint32 length)
{
    char bytes[4];
    qToLittleEndian(length, bytes);
    program.chop(4);
    return program + QByteArray(bytes, 4);
}

// program with count bytes of its definition taken out at offset from the
// definition's start (from its end when offset is negative), the closing
// length kept right.
QByteArray WithBytesMissing(const QByteArray &image, QByteArray program, qsizetype offset, qsizetype count)
{
    const qsizetype at = offset >= 0 ? image.size() + offset : program.size() - 4 + offset;
    program.remove(at, count);
    return WithLength(program, qint32(program.size() - 4 - image.size()));
}

const QString FixedFailure = QStringLiteral("This application cannot start. Error ");

} // namespace

TEST_F(EngineStart, SampleOpensItsDataSetAndShowsTheFirstRecord)
{
    auto e = start(samples::SampleDefinition());
    ASSERT_TRUE(e);
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_EQ(messages.texts()[0], "The data file App.dat does not exist. Create it?");
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("App.dat"))));
    EXPECT_EQ(e->store().state().RecordCount, 1);
    EXPECT_EQ(e->store().state().CurrentRecord, 1);
    engine::Form2 &w = e->window();
    EXPECT_EQ(w.Text1->text(), "1");
    EXPECT_EQ(w.Title[5]->text(), "00000001");
    EXPECT_EQ(e->formState().LastPage, 2);
    EXPECT_EQ(e->formState().FocusIndex, 1);
    EXPECT_EQ(w.windowTitle(), "Formacet Sample");
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("sample-logo.png"))));
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("AppPics"))).isDir()) << "the sample has a picture field";

    auto again = engine::Engine::Start(path(QStringLiteral("App.exe")), {});
    ASSERT_TRUE(again) << "a second copy runs beside the first";
    EXPECT_EQ(messages.texts().size(), 1) << "the data set exists now";
}

// The window opens showing its page whole between the toolbar and the
// status strip where the screen has room: a window the design made too
// small grows, and one for a page larger than the screen takes the
// screen's free part, frame included.
TEST_F(EngineStart, TheWindowOpensShowingItsPageWithinTheScreen)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const struct {
        const char *what;
        float pageWidth, pageHeight;
        bool fits;
    } cases[] = {
        {"a page the screen holds", 7500, 4500, true},
        {"a page larger than the screen", 30000, 30000, false},
    };
    for (const auto &c : cases) {
        AppDefinition d = samples::SampleDefinition();
        d.Header.PageWidth = c.pageWidth;
        d.Header.PageHeight = c.pageHeight;
        d.Menus.WindowWidth = 4000;
        d.Menus.WindowHeight = 3000;
        auto e = start(d, {}, QStringLiteral("Fit.exe"));
        ASSERT_TRUE(e) << c.what;
        e->show();
        QCoreApplication::processEvents();
        engine::Form2 &w = e->window();
        const QMargins frame = platform::FrameMargins(w);
        EXPECT_TRUE(area.contains(QRect(w.pos(), w.size().grownBy(frame)))) << c.what;
        if (c.fits) {
            const QRect page = w.Picture1->geometry();
            EXPECT_GE(page.left(), 0) << c.what;
            EXPECT_LE(page.right(), w.Client->width()) << c.what;
            EXPECT_GE(page.top(), w.Frame1->height()) << c.what;
            EXPECT_LE(page.bottom(), w.Frame2->y()) << c.what;
            EXPECT_FALSE(w.HScroll1->isVisible()) << c.what;
            EXPECT_FALSE(w.HScroll2->isVisible()) << c.what;
        } else {
            // As large as the screen's free part allows, the page scrolling.
            EXPECT_GT(w.width(), area.width() * 9 / 10) << c.what;
            EXPECT_GT(w.height(), area.height() * 9 / 10) << c.what;
            EXPECT_TRUE(w.HScroll1->isVisible() && w.HScroll2->isVisible()) << c.what;
        }
        w.close();
    }
}

// The file dialog and the report windows are not made at start; the first
// command that needs one makes it, the dialog preset with the data file.
TEST_F(EngineStart, DialogsAndReportWindowsAreMadeAtTheirFirstUse)
{
    auto e = start(samples::SampleDefinition());
    ASSERT_TRUE(e);
    engine::Form2 &w = e->window();
    EXPECT_FALSE(w.findChild<engine::mailopen *>());
    EXPECT_FALSE(w.findChild<reports::Report *>());

    engine::mailopen *dialog = w.fileDialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->txtSearchSpec->text(), "App.dat");
    EXPECT_EQ(w.fileDialog(), dialog) << "one dialog, kept between uses";
    EXPECT_EQ(w.findChildren<engine::mailopen *>().size(), 1);

    reports::Report *report = e->reports().window(0);
    ASSERT_TRUE(report);
    EXPECT_EQ(report->windowTitle(), "Customer List");
    EXPECT_EQ(e->formState().ReportForms[0], report);
    EXPECT_EQ(e->reports().window(0), report);
    EXPECT_TRUE(e->reports().pdf(0));
    EXPECT_FALSE(e->reports().window(1)) << "the sample has one report";
}

// The record store and the formulas work on the window's own boxes.
TEST_F(EngineStart, RecordsTravelBetweenTheWindowAndTheDataSet)
{
    auto e = start(samples::SampleDefinition());
    ASSERT_TRUE(e);
    engine::Form2Page &page = e->page();
    recordstore::RecordStore &store = e->store();
    store.LockRecord();
    page.setFieldText(1, QStringLiteral("Ada Lovelace"));
    page.setFieldText(5, QStringLiteral("12.50"));
    page.setComboText(1, QStringLiteral("France"));
    page.setMemoText(2, QStringLiteral("Two\nlines"));
    page.setCheckValue(0, 1);
    page.setCheckValue(1, 3);
    ASSERT_TRUE(store.SaveRecord());
    ASSERT_TRUE(store.NewRecord());
    EXPECT_EQ(page.fieldText(1), "");
    EXPECT_EQ(e->window().CheckBox[1]->Value(), 2) << "a new record takes the check box's default";

    store.state().CurrentRecord = 1;
    store.LoadRecord();
    EXPECT_EQ(e->window().Nameing[1]->text(), "Ada Lovelace");
    EXPECT_EQ(e->window().Nameing[6]->text(), "25.00") << "the formula ran on the loaded record";
    EXPECT_EQ(e->window().Cb[1]->Text(), "France");
    EXPECT_EQ(e->window().Notes[2]->toPlainText(), "Two\nlines");
    EXPECT_EQ(e->window().CheckBox[0]->Value(), 1);
    EXPECT_EQ(e->window().CheckBox[1]->Value(), 3);
    EXPECT_EQ(e->window().Text1->text(), "1");
}

// A definition that is missing, cut short or damaged ends the start with
// the application's own failure message and an error number; where the
// damage reaches the messages themselves, with a fixed text.
TEST_F(EngineStart, ProgramWithoutAReadableDefinitionEndsWithAMessage)
{
    const QByteArray image = EngineImage();
    AppDefinition minimal = samples::MinimalDefinition();
    const QString ownFailure = QStringLiteral("Minimal cannot start. Error ");
    minimal.AppMessages[21] = ownFailure;
    const QByteArray good = samples::GeneratedProgram(image, minimal);
    struct Case {
        const char *name;
        QByteArray program;
        QString says;
    };
    const Case cases[] = {
        {"Bare.exe", image, FixedFailure + "321"},
        {"Long.exe", WithLength(good, qint32(good.size())), FixedFailure + "321"},
        {"Negative.exe", WithLength(good, -5), FixedFailure + "321"},
        {"Header.exe", WithBytesMissing(image, good, 20, 40), FixedFailure + "321"},
        {"Tail.exe", WithBytesMissing(image, good, -60, 30), ownFailure + "321"},
    };
    for (const Case &c : cases) {
        messages.shown.clear();
        testsupport::WriteAll(path(QString::fromLatin1(c.name)), c.program);
        EXPECT_FALSE(engine::Engine::Start(path(QString::fromLatin1(c.name)), {})) << c.name;
        EXPECT_EQ(messages.texts(), QStringList{c.says}) << c.name;
    }

    messages.shown.clear();
    writeProgram(minimal);
    EXPECT_FALSE(engine::Engine::Start(path(QStringLiteral("App.exe")), QStringLiteral("Missing.exe")));
    EXPECT_EQ(messages.texts(), QStringList{FixedFailure + "53"}) << "the file is not found";
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("Missing.dat"))));
}

TEST_F(EngineStart, CommandLineNamesAnotherProgramOrADataFile)
{
    AppDefinition other = samples::MinimalDefinition();
    other.Header.AppTitle = QStringLiteral("Other");
    writeProgram(other, QStringLiteral("Other.exe"));
    writeProgram(samples::MinimalDefinition());

    auto e = engine::Engine::Start(path(QStringLiteral("App.exe")), QStringLiteral("Other.EXE"));
    ASSERT_TRUE(e);
    EXPECT_EQ(e->window().windowTitle(), "Other");
    EXPECT_EQ(e->login().SettingsPath, path(QStringLiteral("Other.cfg")));
    EXPECT_EQ(e->store().state().DataFilePath, "Other.dat");

    const QString data = path(QStringLiteral("Cust Files.DAT"));
    auto withData = engine::Engine::Start(path(QStringLiteral("App.exe")), u'"' + data + u'"');
    ASSERT_TRUE(withData);
    EXPECT_EQ(withData->store().state().DataFilePath, data);
    EXPECT_TRUE(QFileInfo::exists(data));
}

TEST_F(EngineStart, PasteStartMakesANewRecord)
{
    auto e = start(samples::MinimalDefinition(), QStringLiteral("-PASTE"));
    ASSERT_TRUE(e);
    EXPECT_EQ(e->store().state().RecordCount, 2);
    EXPECT_EQ(e->store().state().CurrentRecord, 2);
}

// While the user types a number into the navigation box, activating the
// window must not make that number the record the page is saved over.
TEST_F(EngineStart, ActivationLeavesAHalfTypedRecordNumberAlone)
{
    auto e = start(samples::SampleDefinition());
    ASSERT_TRUE(e);
    engine::Form2 &w = e->window();
    e->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.Text1->setFocus();
    w.Text1->setText(QStringLiteral("17"));
    w.Form_Activate();
    EXPECT_EQ(e->store().state().CurrentRecord, 1);

    w.Nameing[1]->setFocus();
    w.Text1->setText(QStringLiteral("1"));
    e->store().state().CurrentRecord = 5;
    w.Form_Activate();
    EXPECT_EQ(e->store().state().CurrentRecord, 1);
    EXPECT_EQ(e->view().ViewPosition, 1);

    w.Text1->setText(QStringLiteral("9999999999"));
    w.Form_Activate();
    EXPECT_EQ(e->store().state().CurrentRecord, 1) << "a number past any record changes nothing";
    EXPECT_EQ(w.Text1->text(), "1");
    w.close();
}

// The window icon is the resource block's, read from the program's own
// file, so a generated program shows the icon the builder put there.
TEST_F(EngineStart, WindowIconComesFromTheProgramsResourceBlock)
{
    QByteArray image = EngineImage();
    const qint64 block = platform::FindResourceBlock(image);
    ASSERT_GE(block, 0);
    EXPECT_EQ(platform::FindResourceBlock(QByteArrayView(image).sliced(block + 1)), -1) << "one block only";
    EXPECT_EQ(platform::ReadVersionText(QByteArrayView(image).sliced(block), platform::CompanyName),
              platform::VersionPlaceholder(platform::CompanyName));

    for (int i = 0; i < platform::IconBitsSize - 128; ++i)
        image[block + platform::IconBitsOffset + i] = char(0x99); // every pixel colour 9, red
    writeProgram(samples::MinimalDefinition());
    testsupport::WriteAll(path(QStringLiteral("Patched.exe")),
                          samples::GeneratedProgram(image, samples::MinimalDefinition()));
    auto e = engine::Engine::Start(path(QStringLiteral("Patched.exe")), {});
    ASSERT_TRUE(e);
    ASSERT_FALSE(e->formState().AppIcon.isNull());
    EXPECT_EQ(e->formState().AppIcon.pixel(16, 16), qRgb(255, 0, 0));
    EXPECT_EQ(qAlpha(e->formState().AppIcon.pixel(0, 0)), 0) << "the mask is the engine's";
}

// The sample program made by the build starts as a real process, opens its
// data set and ends when its window is closed.
TEST_F(EngineStart, SampleRunsAsARealProgram)
{
    QProcess process;
    const QString program = prepareSample(process, true);
    const QString log = path(QStringLiteral("messages.log"));
    for (int run = 0; run < 2; ++run) {
        process.start(program, {});
        ASSERT_TRUE(process.waitForFinished(30000)) << run;
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().constData();
    }
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("Sample.dat"))));
    const QString said = QString::fromUtf8(testsupport::ReadAll(log));
    EXPECT_EQ(said.count(QStringLiteral("Create it?")), 1) << qPrintable(said);
}

// "-paste" while another process holds the append lock: the program says
// that no record could be added and goes on, instead of ending on the
// error.
TEST_F(EngineStart, PasteWhileAnotherCopyAppendsIsAMessageNotAnAbort)
{
    QProcess process;
    const QString program = prepareSample(process, true);
    const QString log = path(QStringLiteral("messages.log"));
    process.start(program, {});
    ASSERT_TRUE(process.waitForFinished(30000));
    ASSERT_EQ(process.exitCode(), 0);
    const QByteArray before = testsupport::ReadAll(path(QStringLiteral("Sample.dat")));

    platform::SharedFile holder;
    holder.open(path(QStringLiteral("Sample.dat")), platform::SharedFile::Access::ReadWrite);
    ASSERT_TRUE(holder.tryLock(recordstore::AppendLockByte, 1));
    process.start(program, {QStringLiteral("-paste")});
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().constData();
    const QString said = QString::fromUtf8(testsupport::ReadAll(log));
    EXPECT_TRUE(said.contains(QStringLiteral("No record could be added: ")) && said.contains(QStringLiteral("(error 70).")))
        << qPrintable(said);
    EXPECT_EQ(testsupport::ReadAll(path(QStringLiteral("Sample.dat"))), before) << "no record, no half record";
}

// A damaged copy of the sample, run as a user runs it, says so in its own
// words with the error number, tells standard error where the damage lies
// and ends.
TEST_F(EngineStart, DamagedProgramReportsToTheUserAndToStandardError)
{
    const QByteArray image = EngineImage();
    const QByteArray sample = testsupport::ReadAll(QStringLiteral(SAMPLE_PROGRAM));
    const QString program = path(QStringLiteral("Sample.exe"));
    testsupport::WriteAll(program, WithBytesMissing(image, sample, -60, 30));
    QFile::setPermissions(program, QFile::permissions(program) | QFile::ExeOwner);
    const QString log = path(QStringLiteral("messages.log"));
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("FORMACET_MESSAGE_LOG"), log);
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(dir.path());
    process.start(program, {});
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 1);
    const QString said = QString::fromUtf8(testsupport::ReadAll(log));
    EXPECT_TRUE(said.contains(samples::SampleDefinition().AppMessages[21] + "321")) << qPrintable(said);
    const QString stderrText = QString::fromUtf8(process.readAllStandardError());
    EXPECT_TRUE(stderrText.contains(QLatin1String("321"))) << qPrintable(stderrText);
    EXPECT_TRUE(stderrText.contains(QLatin1String("at byte"))) << qPrintable(stderrText);
    EXPECT_FALSE(said.contains(QLatin1String("at byte"))) << "the user reads no byte offsets";
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("Sample.dat"))));
}

// Logout and shutdown end the program the normal way.
TEST_F(EngineStart, TerminationSignalClosesTheWindow)
{
    QProcess process;
    const QString program = prepareSample(process, false);
    process.start(program, {});
    ASSERT_TRUE(process.waitForStarted());
    for (int wait = 0; wait < 300 && !QFileInfo::exists(path(QStringLiteral("Sample.dat"))); ++wait)
        QTest::qWait(50);
    QTest::qWait(200);
    process.terminate();
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0);
}

// Closing the window, by its close box or File > Exit, keeps edited label
// captions and the "N/A" fields' texts in the settings file for the next
// start.
TEST_F(EngineStart, SettingsFileCarriesLabelsAndKeptValuesToTheNextStart)
{
    {
        auto e = start(samples::SampleDefinition());
        ASSERT_TRUE(e);
        e->page().setLabelCaption(7, QStringLiteral("Full name"));
        e->page().setFieldText(9, QStringLiteral("Kim"));
        e->window().close();
    }
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("App.cfg"))));
    {
        auto e = engine::Engine::Start(path(QStringLiteral("App.exe")), {});
        ASSERT_TRUE(e);
        EXPECT_EQ(e->window().Title[7]->text(), "Full name");
        EXPECT_EQ(e->window().Nameing[9]->text(), "Kim");
        e->page().setLabelCaption(7, QStringLiteral("Name"));
        e->page().setFieldText(9, QStringLiteral("Lee"));
        e->window().Exitit_Click();
    }
    auto e = engine::Engine::Start(path(QStringLiteral("App.exe")), {});
    ASSERT_TRUE(e);
    EXPECT_EQ(e->window().Title[7]->text(), "Name");
    EXPECT_EQ(e->window().Nameing[9]->text(), "Lee");
}

namespace {

constexpr float MarkerSingle = 4321.25f;
constexpr qint32 MarkerLong = 77777;

// The program with every value slot that holds marker holding value
// instead: values the builder never writes.
QByteArray WithSlotsReplaced(QByteArray program, definition::SlotType type, double marker, double value)
{
    definition::StreamWriter from, to;
    from.valueSlot(type, marker, "");
    to.valueSlot(type, value, "");
    EXPECT_GE(program.count(from.bytes()), 1) << "the marker is in the program";
    return program.replace(from.bytes(), to.bytes());
}

long PeakMemoryKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

// A damaged or hostile program may hold any value its slots can. A place,
// size or font size that is no number is refused with the start-up's
// message; one far out of range, and box lengths up to the largest Long,
// start the program with the value brought inside its bounds, without
// overflow and without giant pictures or record buffers.
TEST_F(EngineStart, OutlandishDefinitionValuesAreBoundedOrRefused)
{
    using definition::SlotType;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const int farthest = platform::TwipsToPixelsRounded(definition::MaxGeometryTwips);
    struct Case {
        const char *name;
        std::function<void(AppDefinition &)> set;
        SlotType markerType;
        double patched;     // what the marker's slots then hold
        const char *refused; // nullptr: the program starts
        std::function<void(engine::Engine &)> check;
    };
    const auto none = [](engine::Engine &) {};
    const Case cases[] = {
        {"square size that is no number", [](auto &d) { d.Squares[0].Width = MarkerSingle; }, SlotType::Single, nan,
         "squares, square 0, width", none},
        {"infinite label font size", [](auto &d) { d.Labels[6].FontSize = MarkerSingle; }, SlotType::Single, inf,
         "labels, label 7, font size", none},
        {"line end at minus infinity", [](auto &d) { d.Lines[1].X2 = MarkerSingle; }, SlotType::Single, -inf,
         "lines, line 1, x2", none},
        {"records longer than a record may be",
         [](auto &d) {
             d.FieldBoxes.resize(d.FieldBoxes.size() + 170, definition::FieldBox{.Page = 5, .MaxLength = MarkerLong});
         },
         SlotType::Long, definition::MaxTextLength, "record length", none},
        {"page a billion twips wide", [](auto &d) { d.Header.PageWidth = 1e9f; }, SlotType::Single, 0, nullptr,
         [&](engine::Engine &e) { EXPECT_EQ(e.window().Picture1->width(), farthest); }},
        {"field box and its frame a billion twips wide",
         [](auto &d) {
             d.FieldBoxes[0].Width = 1e9f;
             d.FieldBoxes[0].Left = -1e9f;
         },
         SlotType::Single, 0, nullptr,
         [&](engine::Engine &e) {
             EXPECT_EQ(e.window().Nameing[1]->width(), farthest);
             EXPECT_EQ(e.window().Nameing[1]->x(), -farthest);
             EXPECT_LE(e.window().FieldShape[1]->width(), farthest + 6);
         }},
        {"button a billion twips both ways",
         [](auto &d) {
             d.Buttons[0].Width = 1e9f;
             d.Buttons[0].Height = 1e9f;
         },
         SlotType::Single, 0, nullptr, none},
        {"window a billion twips both ways",
         [](auto &d) {
             d.Menus.WindowWidth = 1e9f;
             d.Menus.WindowHeight = 1e9f;
         },
         SlotType::Single, 0, nullptr, none},
        {"line ends a billion twips apart",
         [](auto &d) {
             d.Lines[1].X1 = -1e9f;
             d.Lines[1].X2 = 1e9f;
         },
         SlotType::Single, 0, nullptr, none},
        {"negative sizes", [](auto &d) { d.Squares[0].Width = d.Pictures[1].Height = d.MemoBoxes[1].Width = -1e9f; },
         SlotType::Single, 0, nullptr, none},
        {"fonts of a billion points",
         [](auto &d) { d.FieldBoxes[0].FontSize = d.Labels[6].FontSize = d.Buttons[0].FontSize = 1e9f; },
         SlotType::Single, 0, nullptr,
         [](engine::Engine &e) { EXPECT_EQ(e.window().Nameing[1]->font().pointSizeF(), definition::MaxFontPoints); }},
        {"box lengths of the largest Long and 1,328,050,000",
         [](auto &d) {
             d.FieldBoxes[0].MaxLength = 2147483647;
             d.MemoBoxes[1].MaxLength = 1328050000;
         },
         SlotType::Single, 0, nullptr,
         [](engine::Engine &e) {
             EXPECT_EQ(e.window().Nameing[1]->MaxLength(), definition::MaxTextLength);
             EXPECT_LE(e.store().state().RecordLength(), 2 * definition::MaxTextLength + 1000);
         }},
    };
    const long peakBefore = PeakMemoryKilobytes();
    QStringList details;
    const engine::StartupDetailSink before =
        engine::InstallStartupDetailSink([&](const QString &line) { details.append(line); });
    int n = 0;
    for (const Case &c : cases) {
        messages.shown.clear();
        details.clear();
        AppDefinition d = samples::SampleDefinition();
        c.set(d);
        QByteArray program = samples::GeneratedProgram(EngineImage(), d);
        if (c.refused)
            program = WithSlotsReplaced(program, c.markerType,
                                        c.markerType == SlotType::Long ? MarkerLong : MarkerSingle, c.patched);
        const QString name = QStringLiteral("Hostile%1.exe").arg(++n);
        testsupport::WriteAll(path(name), program);
        auto e = engine::Engine::Start(path(name), {});
        if (c.refused) {
            EXPECT_FALSE(e) << c.name;
            EXPECT_EQ(messages.texts(), QStringList{d.AppMessages[21] + "321"}) << c.name;
            ASSERT_EQ(details.size(), 1) << c.name;
            EXPECT_TRUE(details[0].contains(QLatin1String("is damaged"))) << qPrintable(details[0]);
            EXPECT_TRUE(details[0].contains(QLatin1String(c.refused))) << qPrintable(details[0]);
            continue;
        }
        ASSERT_TRUE(e) << c.name << ": " << qPrintable(messages.texts().join(u'\n'));
        e->show();
        QCoreApplication::processEvents();
        c.check(*e);
        e->window().close();
    }
    engine::InstallStartupDetailSink(before);
    EXPECT_LT(PeakMemoryKilobytes() - peakBefore, 1024 * 1024) << "no start took a gigabyte";
}

// The same as a user meets it: a real process of a program holding every
// out-of-range value at once runs and ends normally; one holding a size
// that is no number ends at start with its message.
TEST_F(EngineStart, OutlandishProgramsAsRealProcesses)
{
    AppDefinition wild = samples::SampleDefinition();
    wild.Header.PageWidth = wild.Header.PageHeight = 1e9f;
    wild.Menus.WindowWidth = wild.Menus.WindowHeight = 1e9f;
    wild.FieldBoxes[0].Width = wild.FieldBoxes[0].FontSize = wild.Buttons[0].Width = 1e9f;
    wild.Lines[1].X1 = wild.Squares[0].Top = -1e9f;
    wild.FieldBoxes[0].MaxLength = wild.MemoBoxes[1].MaxLength = 2147483647;
    AppDefinition damaged = samples::SampleDefinition();
    damaged.Buttons[0].Height = MarkerSingle;
    testsupport::WriteAll(path(QStringLiteral("Wild.exe")), samples::GeneratedProgram(EngineImage(), wild));
    testsupport::WriteAll(path(QStringLiteral("Damaged.exe")),
                          WithSlotsReplaced(samples::GeneratedProgram(EngineImage(), damaged),
                                            definition::SlotType::Single, MarkerSingle,
                                            std::numeric_limits<float>::quiet_NaN()));
    const struct {
        const char *program;
        int exitCode;
        const char *says;
        const char *tellsStandardError;
    } runs[] = {{"Wild.exe", 0, "Create it?", ""},
                {"Damaged.exe", 1, "cannot start. Error 321", "buttons, button 0, height"}};
    for (const auto &run : runs) {
        const QString program = path(QString::fromLatin1(run.program));
        QFile::setPermissions(program, QFile::permissions(program) | QFile::ExeOwner);
        const QString log = path(QString::fromLatin1(run.program) + QStringLiteral(".log"));
        QProcess process;
        PrepareProcess(process, dir.path(), log, true);
        process.start(program, {});
        ASSERT_TRUE(process.waitForFinished(60000)) << run.program;
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << run.program;
        const QString standardError = QString::fromUtf8(process.readAllStandardError());
        EXPECT_EQ(process.exitCode(), run.exitCode) << run.program << qPrintable(standardError);
        EXPECT_TRUE(QString::fromUtf8(testsupport::ReadAll(log)).contains(QLatin1String(run.says))) << run.program;
        EXPECT_TRUE(standardError.contains(QLatin1String(run.tellsStandardError))) << run.program;
    }
}

// On a desktop: the calculator opened from the toolbar takes the keys typed
// next, whatever the window manager does with a new tool window; none of
// them reach the record that had the focus.
TEST_F(EngineStart, TheCalculatorTakesTheKeysTypedAfterItOpens)
{
    for (const char *tool : {"Xvfb", "openbox", "xdotool"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            GTEST_SKIP() << tool << " is not installed";
    QPoint name, calculator;
    {
        auto e = start(samples::SampleDefinition());
        ASSERT_TRUE(e);
        e->show();
        engine::Form2 &w = e->window();
        name = w.Nameing[1]->mapTo(&w, w.Nameing[1]->rect().center());
        calculator = w.Image[4]->mapTo(&w, w.Image[4]->rect().center());
    }

    testsupport::VirtualScreen screen;
    ASSERT_TRUE(screen.Start() && screen.StartWindowManager()) << screen.Failure().toStdString();
    QProcess process;
    const QString program = prepareSample(process, false);
    const QString window = ShowOnScreen(process, program, screen, path(QStringLiteral("messages.log")));
    ASSERT_FALSE(window.isEmpty()) << "the program's window did not show";
    screen.Click(name, 1, window);
    screen.Click(calculator, 1, window);
    QThread::msleep(1000);
    screen.Tool({QStringLiteral("type"), QStringLiteral("4242")});
    QThread::msleep(500);
    process.terminate(); // the window closes and stores the record shown
    ASSERT_TRUE(process.waitForFinished(30000));

    const QByteArray data = testsupport::ReadAll(path(QStringLiteral("Sample.dat")));
    ASSERT_FALSE(data.isEmpty());
    EXPECT_FALSE(data.contains("4242")) << "the digits went into the record";
}

// On a desktop: a label whose action is the record's text opens nothing
// that could run a script or reach a file, and the user is told why.
TEST_F(EngineStart, AHostileLinkLabelIsNotOpened)
{
    for (const char *tool : {"Xvfb", "openbox", "xdotool"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            GTEST_SKIP() << tool << " is not installed";
    AppDefinition d = samples::SampleDefinition();
    d.Labels[6].Tag = QStringLiteral("F2:"); // the street's text is the link
    QPoint street, label;
    {
        auto e = start(d);
        ASSERT_TRUE(e);
        e->show();
        engine::Form2 &w = e->window();
        street = w.Nameing[2]->mapTo(&w, w.Nameing[2]->rect().center());
        for (int i = 0; i <= w.Title.UBound(); ++i)
            if (const engine::LabelControl *l = w.Title.at(i); l && l->Tag == "F2:" && l->isVisible())
                label = l->mapTo(&w, l->rect().center());
    }
    ASSERT_FALSE(label.isNull()) << "the label is on the first page";
    const QString program = path(QStringLiteral("Links.exe"));
    testsupport::WriteAll(program, samples::GeneratedProgram(EngineImage(), d));
    QFile::setPermissions(program, QFile::permissions(program) | QFile::ExeOwner);

    testsupport::VirtualScreen screen;
    ASSERT_TRUE(screen.Start() && screen.StartWindowManager()) << screen.Failure().toStdString();
    const QString log = path(QStringLiteral("links.log"));
    QProcess process;
    PrepareProcess(process, dir.path(), log, false);
    const QString window = ShowOnScreen(process, program, screen, log);
    ASSERT_FALSE(window.isEmpty()) << "the program's window did not show";
    screen.Click(street, 1, window);
    QThread::msleep(500); // the box takes the focus
    screen.Tool({QStringLiteral("type"), QStringLiteral("javascript:alert(1)")});
    screen.Click(label, 1, window);
    const QString expected = QStringLiteral("script:alert(1)\" was not opened");
    QString said;
    for (int tries = 0; tries < 100 && !said.contains(expected); ++tries) {
        QThread::msleep(100);
        said = QString::fromUtf8(testsupport::ReadAll(log));
    }
    process.terminate();
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_TRUE(said.contains(expected)) << qPrintable(said);
    EXPECT_TRUE(said.contains(QStringLiteral("http, https or mailto"))) << qPrintable(said);
}
