// The main window's own commands: Common Labels, the template test, the
// report commands, minimising and restoring, and the examples window with
// the example designs the build ships.

#include "StartedDesigner.h"

#include "controls/UserSel.h"
#include "designer/canvas/Form2.h"
#include "designer/canvas/ObjectViews.h"
#include "designer/dialogs/Form4.h"
#include "designer/dialogs/PropertyDialogs.h"
#include "designer/canvas/PageSurface.h"
#include "designer/reportdesigner/ReportWindow.h"
#include "designer/reportlayouts/ReportPage.h"
#include "designer/shell/CommonLabels.h"
#include "designer/shell/Form18.h"
#include "designer/shell/Form20.h"
#include "designer/shell/MainCommands.h"
#include "designer/shell/ReportCommands.h"
#include "designer/shell/Startup.h"
#include "designer/shell/TemplateTest.h"
#include "designer/shell/TemplateWin.h"
#include "platform/Files.h"
#include "platform/MsgBox.h"
#include "platform/Settings.h"
#include "platform/Shell.h"

#include "tests/support/TestSupport.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QAbstractButton>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

using namespace designer;
using namespace designer::shell;

namespace {

using Started = shelltest::StartedDesigner;

// Mouse events sent to a page (the canvas's or a report window's) as the
// window system delivers them.
struct PageMouse {
    // The widget the events are delivered to, the canvas's or a report window's page.
    QWidget *page;
    // Builds the event with both the local point and its global position and sends it
    // synchronously. The page's handler has therefore run before Send returns.
    void Send(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        QMouseEvent e(type, QPointF(at), page->mapToGlobal(QPointF(at)), button, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(page, &e);
    }
    // Press then release; the release event carries no buttons held, as the window system reports
    // after letting go.
    void Click(QPoint at)
    {
        Send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        Send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    }
    // Follows Qt's double-click sequence. A full click comes first, then the double-click event
    // takes the place of the second press, followed by its release.
    void DoubleClick(QPoint at)
    {
        Click(at);
        Send(QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton);
        Send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    }
};

} // namespace

// Form20 shows entry n as number n + 100. Its columns are the number (NoText), the English text
// (FTextE) and the current language's text (TextE).
TEST(CommonLabels, RowsShowEntriesBesideEnglishAndEditTheEntryTheyShow)
{
    testsupport::TempDir dir;
    const QString english = dir.file(QStringLiteral("English.txt"));
    testsupport::WriteAll(english, shelltest::LanguageBytes(QStringLiteral("E")));
    LanguageState language = shelltest::LanguageOf(QStringLiteral("T"));
    Form20 window(language, english, QStringLiteral("Arial"));
    EXPECT_EQ(window.NoText(0)->text(), QStringLiteral("101"));
    EXPECT_EQ(window.FTextE(0)->text(), QStringLiteral("E1"));
    EXPECT_EQ(window.TextE(0)->text(), QStringLiteral("T1"));
    // Eight rows are shown, 0 to 7. A top of 393 shows numbers 393–400, which are entries 293–300.
    EXPECT_EQ(window.VScroll1()->minimum(), 101);
    EXPECT_EQ(window.VScroll1()->maximum(), 393);
    window.VScroll1()->setValue(393);
    EXPECT_EQ(window.NoText(0)->text(), QStringLiteral("393"));
    EXPECT_EQ(window.NoText(7)->text(), QStringLiteral("400"));
    EXPECT_EQ(window.TextE(7)->text(), QStringLiteral("T300"));

    // Sorted by the edited column, "T10" comes right after "T1".
    window.VScroll1()->setValue(101);
    // Clicking Label2 sorts by the edited column. As strings "T10" follows "T1", so row 1 shows
    // number 110.
    window.Label2()->click();
    EXPECT_EQ(window.NoText(1)->text(), QStringLiteral("110"));
    // An edit in a row writes straight into the language entry that row shows, here entry 10, and
    // no other entry.
    window.TextE(1)->setText(QStringLiteral("ten"));
    EXPECT_EQ(language.Text(10), QStringLiteral("ten"));
    EXPECT_EQ(language.Text(2), QStringLiteral("T2"));
    // A second click on Label2 toggles back to natural order, so row 1 shows 102 again.
    window.Label2()->click();
    EXPECT_EQ(window.NoText(1)->text(), QStringLiteral("102"));

    // Without English.txt the English column is empty.
    Form20 bare(language, QString(), QStringLiteral("Arial"));
    EXPECT_EQ(bare.FTextE(0)->text(), QString());
    EXPECT_EQ(bare.TextE(0)->text(), QStringLiteral("T1"));
}

// Entries divisible by 3 are empty, the other odd ones are "b" and the even ones "a". Entry 5
// becomes "B", breaking the odd pattern.
TEST(CommonLabels, ASortKeepsEqualTextsInOrderAndEmptyOnesDoNotDisturbTheOthers)
{
    LanguageState language = shelltest::LanguageOf(QStringLiteral("T"));
    for (int n = 1; n <= 300; ++n)
        language.LangText[size_t(n)] = n % 3 == 0 ? QString() : n % 2 ? QStringLiteral("b") : QStringLiteral("a");
    language.LangText[5] = QStringLiteral("B");
    CommonLabels labels;
    // SortToggle on column 1 reorders the positions. EntryAt maps each shown position 101–400 to
    // the entry placed there.
    labels.SortToggle(1, language);
    QStringList shown;
    std::vector<int> entries;
    for (int p = 101; p <= 400; ++p) {
        shown << language.Text(labels.EntryAt(p));
        entries.push_back(labels.EntryAt(p));
    }
    // Sorting a copy of what is shown and comparing it proves the order is ascending. QString
    // compares by code point, so the order is empty, then "B", then "a", then "b".
    QStringList expected = shown;
    std::stable_sort(expected.begin(), expected.end());
    EXPECT_EQ(shown, expected);
    // Equal texts keep the natural order.
    for (size_t k = 1; k < entries.size(); ++k) {
        if (shown[qsizetype(k)] == shown[qsizetype(k - 1)]) {
            EXPECT_LT(entries[k - 1], entries[k]);
        }
    }
    // By code point "B" comes before every "a", so the one "B" stands right before the first "a".
    EXPECT_EQ(shown.indexOf(QStringLiteral("B")), shown.indexOf(QStringLiteral("a")) - 1);
}

// Command1 saves the labels into the user's copy of the English language file and then closes the
// window.
TEST(CommonLabels, SaveWritesTheLanguageFileAndAFailureKeepsTheWindow)
{
    Started s;
    s.Trigger("comlabs");
    Form20 *window = s.designer->Commands().CommonLabelsWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    window->TextE(0)->setText(QStringLiteral("Änderung"));
    window->Command1()->click();
    const QString saved = s.context().folders.Languages().UserFilePath(QStringLiteral("English"));
    const QByteArray bytes = testsupport::ReadAll(saved);
    const QList<QByteArray> lines = bytes.split('\n');
    // 302 lines each ended by CR LF; splitting on LF leaves an empty piece after the last one, so
    // 303.
    ASSERT_EQ(lines.size(), 303); // 302 lines, each ended by CR LF
    // "Ä" is written as the single byte 0xC4, not as UTF-8, and the line keeps its CR.
    EXPECT_EQ(lines[0], QByteArray("\xC4nderung\r"));
    EXPECT_EQ(lines[300], QByteArray(" 0 \r"));
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    // The window is deleted later rather than at once, so posted deletions must run before the
    // pointer reads null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(s.designer->Commands().CommonLabelsWindow(), nullptr); // closed

    // A language file that cannot be written is kept, and so is the window.
    s.Trigger("comlabs");
    window = s.designer->Commands().CommonLabelsWindow();
    ASSERT_NE(window, nullptr);
    QFile(saved).remove();
    // A folder put in place of the language file makes the write fail. The expected results are
    // one message, the window still open and the folder untouched.
    QDir().mkpath(saved); // a folder where the file would go
    window->TextE(0)->setText(QStringLiteral("again"));
    window->Command1()->click();
    EXPECT_EQ(s.messages.shown.size(), 1);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(QFileInfo(saved).isDir());
}

TEST(LanguageReset, TheDesignsOwnCaptionsGoOnlyWhenTheAuthorAgrees)
{
    Started s;
    // Action 0 of the language menu is English.
    QAction *english = s.form1().LanGU(0);
    ASSERT_NE(english, nullptr);
    MenuItem &statistics = s.design().Form.Menus.Statistics;
    // The language in use again over a design with none of its own: no
    // question, and once its menus and fonts are the language's, no change.
    english->trigger();
    s.state().DesignModified = false;
    s.messages.shown.clear();
    english->trigger();
    EXPECT_TRUE(s.messages.shown.isEmpty()) << s.messages.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(s.state().DesignModified);
    ASSERT_EQ(statistics.Caption, QStringLiteral("E235"));

    // A caption of the design's own: No keeps the design as it is, while
    // the designer's own menus take the language.
    statistics.Caption = QStringLiteral("Meine Statistik");
    s.form1().SetText(QStringLiteral("fileopenit"), false, QStringLiteral("old"));
    s.messages.answers << platform::vbNo;
    english->trigger();
    ASSERT_EQ(s.messages.shown.size(), 1);
    EXPECT_TRUE(s.messages.shown[0].text.contains(QStringLiteral("\"Meine Statistik\" becomes \"E235\"")))
        << s.messages.shown[0].text.toStdString();
    // The question offers Yes and No, with No as the default button.
    EXPECT_EQ(s.messages.shown[0].style, platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2);
    EXPECT_EQ(statistics.Caption, QStringLiteral("Meine Statistik"));
    EXPECT_FALSE(s.state().DesignModified);
    EXPECT_EQ(s.form1().Text(QStringLiteral("fileopenit")), QStringLiteral("E37"));

    // Yes resets it, and the design has changed.
    s.messages.answers << platform::vbYes;
    english->trigger();
    EXPECT_EQ(s.messages.shown.size(), 2);
    EXPECT_EQ(statistics.Caption, QStringLiteral("E235"));
    EXPECT_TRUE(s.state().DesignModified);

    // Saving the common labels asks alike.
    s.state().DesignModified = false;
    statistics.Caption = QStringLiteral("Meine Statistik");
    for (const int answer : {platform::vbNo, platform::vbYes}) {
        s.Trigger("comlabs");
        Form20 *window = s.designer->Commands().CommonLabelsWindow();
        ASSERT_NE(window, nullptr);
        s.messages.answers << answer;
        window->Command1()->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(statistics.Caption, answer == platform::vbYes ? QStringLiteral("E235") : QStringLiteral("Meine Statistik"));
        EXPECT_EQ(s.state().DesignModified, answer == platform::vbYes);
    }
    EXPECT_EQ(s.messages.shown.size(), 4);
}

TEST(LanguageReset, CaptionsTheLanguageInForceGaveAreNotTheAuthorsOwn)
{
    Started s;
    // A second language file is written to the program folder and the language menu is rebuilt
    // from the folders' list.
    shelltest::WriteLanguage(s.program.path(), QStringLiteral("Deutsch.txt"), shelltest::LanguageBytes(QStringLiteral("D")));
    s.form1().BuildLanguageMenu(s.context().folders.Languages().List());
    // Finds the language menu action whose text is the given name, or null if there is none.
    const auto language = [&](const QString &name) {
        for (int i = 0; i < s.form1().LanGUCount(); ++i)
            if (s.form1().LanGU(i)->text() == name)
                return s.form1().LanGU(i);
        return static_cast<QAction *>(nullptr);
    };
    ASSERT_NE(language(QStringLiteral("Deutsch")), nullptr);
    MenuItem &statistics = s.design().Form.Menus.Statistics;
    // English is applied first so the design's captions are the English entries, such as E235.
    language(QStringLiteral("English"))->trigger();
    ASSERT_EQ(statistics.Caption, QStringLiteral("E235"));

    // Another language over a design with no captions of its own: no
    // question, the captions follow and the design has changed.
    s.state().DesignModified = false;
    s.messages.shown.clear();
    // Captions that English gave are not the author's own. Switching to Deutsch asks nothing,
    // turns them into D entries and marks the design changed.
    language(QStringLiteral("Deutsch"))->trigger();
    EXPECT_TRUE(s.messages.shown.isEmpty()) << s.messages.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(statistics.Caption, QStringLiteral("D235"));
    EXPECT_TRUE(s.state().DesignModified);

    // A label edited in Common Labels replaces the caption it gave before,
    // unasked.
    s.Trigger("comlabs");
    Form20 *window = s.designer->Commands().CommonLabelsWindow();
    ASSERT_NE(window, nullptr);
    // Entry 235 is changed in the language state before the save. The caption that entry gave must
    // follow without a question.
    s.context().language.LangText[235] = QStringLiteral("Statistik");
    window->Command1()->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(s.messages.shown.isEmpty()) << s.messages.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(statistics.Caption, QStringLiteral("Statistik"));
}

// Placeholders such as F1:, C1:, M2: and K0: are filled with a field's text, a combo's text, a
// memo through the callback and a check box's value.
TEST(TemplateTest, FillsTheFourFormsKindByKindOverTheWholeText)
{
    Design d;
    d.nameing.ObjectCount = 10;
    for (int n = 1; n <= 10; ++n)
        d.nameing[n].Text = QStringLiteral("v%1").arg(n);
    d.nameing[1].Text = QStringLiteral("Blue");
    // Field 2's text is itself the placeholder C1:. The combo step runs after the field step over
    // the whole text, so "F2:" ends up "Red".
    d.nameing[2].Text = QStringLiteral("C1:"); // filled again by the combo step
    d.cbedit.ObjectCount = 1;
    d.cbedit[1].Text = QStringLiteral("Red");
    d.notes.ObjectCount = 2;
    // A count of 0 here still makes check box K0 exist, so the count is the last index in use, not
    // how many boxes there are.
    d.Checkbox.ObjectCount = 0;
    d.Checkbox[0].Value = 1;
    // Stands in for memo contents: memo n reads "memon".
    const auto memo = [](int n) { return QStringLiteral("memo%1").arg(n); };
    struct Case {
        const char *text, *filled;
    } cases[] = {
        {"F1: / f1:", "Blue / f1:"},
        {"F1:F10:", "Bluev10"},
        {"F2:", "Red"},
        {"K0: M2: C1:", "1 memo2 Red"},
        {"N1: P1: ID: F11:", "N1: P1: ID: F11:"},
    };
    // Each case is checked in turn. The lower-case "f1:" is left alone. "F10:" is not taken for F1
    // followed by "0:". N1:, P1: and ID: are not filled, and neither is F11:, beyond the ten
    // fields.
    for (const Case &c : cases)
        EXPECT_EQ(FillTemplate(d, QString::fromLatin1(c.text), memo), QString::fromLatin1(c.filled)) << c.text;
}

TEST(TemplateTest, WritesTheTestFileInThePrivateFolderAndOpensIt)
{
    Started s;
    // ShellRecorder keeps the paths that would be opened, so the test can read the file without
    // opening it.
    platform::ShellRecorder shell;
    Design &d = s.design();
    d.nameing.ObjectCount = 1;
    d.nameing[1].Text = QStringLiteral("Blue");
    d.Form8.PlateExt[2] = QStringLiteral("txt");
    d.Settings.FilePlateText[2] = QStringLiteral("Colour: F1:");
    s.form1().TestTemplate(2)->trigger();
    ASSERT_EQ(shell.opened.size(), 1);
    const QString path = shell.opened[0];
    EXPECT_EQ(QFileInfo(path).fileName(), QStringLiteral("Temp.txt"));
    EXPECT_EQ(QFileInfo(path).path(), platform::PrivateTempFolder());
    // The template text is written with field 1 filled and a CR LF appended, to Temp.<extension>
    // in the private temp folder.
    EXPECT_EQ(testsupport::ReadAll(path), QByteArray("Colour: Blue\r\n"));

    // Each extension here is refused: a path part, "desktop", empty, one with a space and one of
    // 17 characters. Nothing is opened and each refusal shows one message, five in all.
    for (const char *extension : {"../x", "desktop", "", "a b", "abcdefghijklmnopq"}) {
        d.Form8.PlateExt[2] = QString::fromLatin1(extension);
        s.form1().TestTemplate(2)->trigger();
        EXPECT_EQ(shell.opened.size(), 1) << extension;
    }
    EXPECT_EQ(s.messages.shown.size(), 5);
    EXPECT_TRUE(SafeTemplateExtension(QStringLiteral("xml")));
}

TEST(ReportCommands, NewReportsOpenWindowsStepByStepAndShowAllMovesThem)
{
    Started s;
    ReportCommands &reports = s.designer->Reports();
    DesignReportWindows &windows = s.designer->ReportWindows();
    for (int n = 0; n < 3; ++n)
        s.Trigger("NewReport");
    const Design &d = s.design();
    ASSERT_EQ(d.ReportCount(), 3);
    EXPECT_EQ(d.ReportDesigners[2].Tag, QStringLiteral("2"));
    // Each new report gets a menu entry "E225 i" and a print menu caption "E156 i". The Image10
    // button shows and the design counts as changed.
    EXPECT_EQ(reports.ReportDesigner(0)->text(), QStringLiteral("E225 0"));
    EXPECT_TRUE(reports.ReportDesigner(0)->isVisible());
    EXPECT_EQ(reports.ReportDesigner(2)->text(), QStringLiteral("E225 2"));
    EXPECT_EQ(d.Form.Menus.PrintReport[1].Caption, QStringLiteral("E156 1"));
    EXPECT_FALSE(s.form1().Control(QStringLiteral("Image10"))->isHidden());
    EXPECT_TRUE(s.context().state.DesignModified);
    const QPoint second = windows.Existing(1)->pos();
    EXPECT_EQ(windows.Existing(2)->pos(), second + QPoint(16, 16)); // 240 twips

    // Report 1 removed: "Show and Edit reports..." shows 0 and 2 and moves
    // window i by 600 twips times i.
    s.design().ReportDesigners[1].Tag = QStringLiteral("21");
    windows.Existing(1)->hide();
    const QPoint third = windows.Existing(2)->pos();
    // Image10's release shows every report not removed, 0 and 2. Window i moves by 40 px × i, so
    // window 1 moves by 40 and window 2 by 80. The hidden window 1 still moves.
    reports.Image10_MouseUp();
    EXPECT_TRUE(windows.Existing(0)->isVisible());
    EXPECT_FALSE(windows.Existing(1)->isVisible());
    EXPECT_EQ(windows.Existing(1)->pos(), second + QPoint(40, 40));
    EXPECT_EQ(windows.Existing(2)->pos(), third + QPoint(80, 80));
    // A second press moves window 2 another 80 px, so the moves add up with each press.
    reports.Image10_MouseUp();
    EXPECT_EQ(windows.Existing(2)->pos(), third + QPoint(160, 160));

    // The table holds 21 reports.
    while (s.design().ReportCount() < MaxReports)
        s.Trigger("NewReport");
    // Once the table is full, one more NewReport adds nothing and shows one message.
    s.Trigger("NewReport");
    EXPECT_EQ(s.design().ReportCount(), MaxReports);
    EXPECT_EQ(s.messages.shown.size(), 1);
}

TEST(ReportCommands, AddNewReportFirstReleasesAToolStillArmed)
{
    Started s;
    // Clicking Image2 arms the field tool. Its preview shows field box 1 on the canvas, and
    // ToolPreviewShown reads 1.
    QTest::mouseClick(s.form1().Control(QStringLiteral("Image2")), Qt::LeftButton); // the field box tool
    ASSERT_EQ(s.state().CurrentTool, ToolField);
    ASSERT_EQ(s.state().ToolPreviewShown, 1);
    const ObjectViews &views = s.canvas().Views();
    ASSERT_FALSE(views.Widget(KindField, 1)->isHidden());
    const Rect place = s.design().nameing[1].Place;

    // Adding a report releases the armed tool. The field box never dropped is hidden and marked
    // not visible, the shade hides and no tool is current. ToolPreviewShown stays 1.
    s.Trigger("NewReport");
    EXPECT_EQ(s.design().ReportCount(), 1);
    EXPECT_TRUE(views.Widget(KindField, 1)->isHidden()) << "the box never dropped is hidden again";
    EXPECT_FALSE(s.design().nameing[1].Visible);
    EXPECT_TRUE(s.form1().Control(QStringLiteral("BuShade"))->isHidden());
    EXPECT_EQ(s.state().CurrentTool, ToolNone);
    EXPECT_EQ(s.state().ToolPreviewShown, 1);

    // The tool is released: the pointer over the page and a click there
    // place nothing unseen.
    PageMouse page{s.canvas().Picture1()};
    // A move and a click over the page after the release must leave field 1's place and visibility
    // unchanged.
    page.Send(QEvent::MouseMove, QPoint(200, 150), Qt::NoButton, Qt::NoButton);
    page.Click(QPoint(200, 150));
    EXPECT_EQ(s.design().nameing[1].Place, place);
    EXPECT_FALSE(s.design().nameing[1].Visible);

    // With no tool armed the next report hides nothing.
    s.design().nameing[1].Visible = true;
    s.canvas().RefreshObject(KindField, 1);
    // With field 1 visible and the preview flag cleared, a new report must leave the field
    // visible. The flag reads 1 again afterwards.
    s.state().ToolPreviewShown = 0;
    s.Trigger("NewReport");
    EXPECT_TRUE(s.design().nameing[1].Visible);
    EXPECT_EQ(s.state().ToolPreviewShown, 1);
}

TEST(ReportCommands, AShapePressPointsTheShapeDialogAndADoubleClickShowsItOverTheReport)
{
    Started s;
    s.Trigger("NewReport");
    DesignReportWindows &windows = s.designer->ReportWindows();
    auto *window = qobject_cast<reportdesigner::ReportWindow *>(windows.Existing(0));
    ASSERT_NE(window, nullptr);
    Report &r = s.design().ReportDesigners[0];
    r.PageWidth = 800;
    r.PageHeight = 1000;
    // Appends a shape through AddReportShape, sets its visibility, place, shape and styles, and
    // returns its index in FieldShape.
    const auto add = [&](Rect place, int shape, int fill, int border, int width) {
        const int i = AddReportShape(r);
        ReportShape &shown = r.FieldShape[std::size_t(i)];
        shown.Visible = true;
        shown.Place = place;
        shown.Shape = shape;
        shown.FillStyle = fill;
        shown.BorderStyle = border;
        shown.BorderWidth = width;
        return i;
    };
    const int a = add(Rect{100, 100, 60, 30}, 0, 6, 3, 9);
    const int b = add(Rect{300, 100, 40, 40}, 4, 2, 1, 1);
    window->resize(1000, 1200);
    window->show();
    window->NewZ();
    s.state().DesignModified = false;
    PageMouse mouse{window->Picture1()};

    // A press fills the dialog from the shape and shows nothing.
    mouse.Click(QPoint(110, 110));
    auto *dialog = qobject_cast<dialogs::Form4 *>(s.context().Window(QStringLiteral("Form4")));
    ASSERT_NE(dialog, nullptr) << "a press loads the shape dialog";
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(dialog->TableShape(0)->isChecked());
    EXPECT_EQ(dialog->HScroll3->value(), 6);
    EXPECT_EQ(dialog->HScroll4->value(), 3);
    EXPECT_EQ(dialog->HScroll1->value(), 9);
    // Filling the scroll bars writes the same values back into the shape, so the design must not
    // count as changed.
    EXPECT_FALSE(s.state().DesignModified) << "the fill writes the same values back";
    mouse.Click(QPoint(310, 110));
    EXPECT_TRUE(dialog->TableShape(4)->isChecked());
    EXPECT_EQ(dialog->HScroll3->value(), 2);
    EXPECT_EQ(dialog->HScroll1->value(), 1);

    // A double click shows it, owned by the report window, on that shape.
    mouse.DoubleClick(QPoint(110, 110));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->parentWidget(), window);
    // Shape 3 on a 60 × 30 shape sets the height to 60, the width.
    dialog->TableShape(3)->click();
    EXPECT_EQ(r.FieldShape[std::size_t(a)].Shape, 3);
    EXPECT_EQ(r.FieldShape[std::size_t(a)].Place.Height, 60) << "the circle squares the shape";
    dialog->HScroll3->setValue(5);
    EXPECT_EQ(r.FieldShape[std::size_t(a)].FillStyle, 5);
    // The fill change lands on a only; b keeps fill 2.
    EXPECT_EQ(r.FieldShape[std::size_t(b)].FillStyle, 2);
    EXPECT_TRUE(s.state().DesignModified);

    // The report's shapes move in memory as more are added; the dialog
    // still edits the shape pressed.
    for (int k = 0; k < 40; ++k)
        add(Rect{0, 0, 20, 20}, 0, 1, 1, 1);
    r.FieldShape.shrink_to_fit();
    dialog->HScroll4->setValue(0);
    EXPECT_EQ(r.FieldShape[std::size_t(a)].BorderStyle, 0);

    // Shown from the design surface, the canvas owns it again.
    windows.Dialogs->ShowShapeDialog();
    EXPECT_EQ(dialog->parentWidget(), s.designer->Canvas());

    // The report's windows close for good (a design is opened): the
    // dialog's target goes with them.
    mouse.Click(QPoint(310, 110));
    windows.CloseReportWindows();
    const int fill = r.FieldShape[std::size_t(b)].FillStyle;
    dialog->HScroll3->setValue(7);
    dialog->TableShape(2)->click();
    EXPECT_EQ(r.FieldShape[std::size_t(b)].FillStyle, fill);
    EXPECT_EQ(r.FieldShape[std::size_t(b)].Shape, 4);
}

TEST(MainWindowEvents, MinimisingHidesTheFloatingWindowsRestoringBringsBackCanvasAndPalette)
{
    Started s;
    // Plain local widgets are registered under ColorForm, Form5 and Form13, so the main window's
    // minimise handling finds them. They are cleared from the registry at the end, before they are
    // destroyed.
    QWidget palette, fieldDialog, keys;
    s.context().windows[QStringLiteral("ColorForm")] = &palette;
    s.context().windows[QStringLiteral("Form5")] = &fieldDialog;
    s.context().windows[QStringLiteral("Form13")] = &keys;
    keys.show();
    s.Trigger("NewReport");
    palette.show();
    fieldDialog.show();
    s.form1().show();

    // Minimising hides the canvas, every registered window and the report window.
    s.form1().setWindowState(Qt::WindowMinimized);
    EXPECT_FALSE(s.designer->Canvas()->isVisible());
    for (QWidget *w : {&palette, &fieldDialog, &keys, s.designer->ReportWindows().Existing(0)})
        EXPECT_FALSE(w->isVisible());
    // Restoring brings back only the canvas and the palette; the field dialog, the keys window and
    // the report window stay hidden.
    s.form1().setWindowState(Qt::WindowNoState);
    EXPECT_TRUE(s.designer->Canvas()->isVisible());
    EXPECT_TRUE(palette.isVisible());
    EXPECT_FALSE(fieldDialog.isVisible());
    EXPECT_FALSE(s.designer->ReportWindows().Existing(0)->isVisible());
    s.context().windows.clear();
}

TEST(MainWindowCommands, TheHoverFrameHidesOverTheStripAndTheBuildPressEndsTheArea)
{
    Started s;
    // A move over the strip itself hides the hover frame; one over a tool
    // image does not.
    QWidget *hover = s.form1().Control(QStringLiteral("BuDown"));
    QWidget *strip = s.form1().centralWidget();
    hover->show();
    QWidget *build = s.form1().Control(QStringLiteral("Image11"));
    // A move over the build tool image leaves the hover frame shown.
    QTest::mouseMove(build, QPoint(3, 3));
    EXPECT_FALSE(hover->isHidden());
    // The strip's bottom-right corner is a point of the strip itself, so this move is delivered to
    // the strip and hides the frame.
    QMouseEvent move(QEvent::MouseMove, QPointF(strip->width() - 2, strip->height() - 2),
                     strip->mapToGlobal(QPointF(strip->width() - 2, strip->height() - 2)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(strip, &move);
    EXPECT_TRUE(hover->isHidden());

    // Pressing "Compile and Run App..." ends a running area selection first.
    s.Trigger("SelAll");
    ASSERT_FALSE(s.designer->Canvas()->UserSelFrame()->isHidden());
    // A press on the build image ends that selection: the frame hides and nothing stays selected.
    QTest::mousePress(build, Qt::LeftButton);
    EXPECT_TRUE(s.designer->Canvas()->UserSelFrame()->isHidden());
    EXPECT_EQ(s.context().state.SelectedKind, KindNone);
}

TEST(ExamplesWindow, ListsTheShippedExamplesAndOpensEachOnTheCanvas)
{
    Started s;
    QDir().mkpath(s.program.file(QStringLiteral("Examples")));
    // FORMACET_EXAMPLES names the folder of shipped designs. The entries are sorted by name, so
    // the expected rows follow file-name order.
    const QDir shipped(QStringLiteral(FORMACET_EXAMPLES));
    const QStringList files = shipped.entryList({QStringLiteral("*.vmf")}, QDir::Files, QDir::Name);
    ASSERT_EQ(files.size(), 3);
    for (const QString &file : files)
        QFile::copy(shipped.filePath(file), s.program.file(QStringLiteral("Examples/") + file));
    // A design file path is set so the test can check that opening an example clears it.
    s.context().DesignFilePath = s.data.file(QStringLiteral("Mine.vmf"));

    s.Trigger("Tutorials");
    TemplateWin *window = s.designer->Commands().ExamplesWindow();
    ASSERT_NE(window, nullptr);
    // 240 and 2300 twips at 15 twips a pixel give (16, 153).
    EXPECT_EQ(window->pos(), QPoint(16, 153)); // 240 and 2300 twips
    QListWidget *list = window->TemplateFile();
    ASSERT_EQ(list->count(), 3);
    struct Expected {
        int fields, combos, checks, memoLast;
    } expected[] = {{5, 0, -1, 2}, {6, 1, -1, 0}, {4, 0, 2, 0}}; // -1: no check box
    for (int row = 0; row < 3; ++row) {
        // Each click opens that example on the canvas. The project path becomes its file name, the
        // design file path is cleared and the list stays enabled.
        window->TemplateFile_Click(list->item(row));
        const Design &d = s.design();
        EXPECT_EQ(d.nameing.ObjectCount, expected[row].fields) << row;
        EXPECT_EQ(d.cbedit.ObjectCount, expected[row].combos) << row;
        EXPECT_EQ(d.Checkbox.ObjectCount, expected[row].checks) << row;
        EXPECT_EQ(d.notes.ObjectCount, expected[row].memoLast) << row;
        // The navigation strip shows in the toolbar row, where the programs
        // draw it over their toolbar.
        EXPECT_TRUE(d.Form.Strip.Visible) << row;
        EXPECT_EQ(QPointF(d.Form.Strip.Left, d.Form.Strip.Top), QPointF(294, 3)) << row;
        QWidget *first = s.designer->Canvas()->Views().Widget(KindField, 1);
        ASSERT_NE(first, nullptr);
        EXPECT_TRUE(first->isVisibleTo(s.designer->Canvas())) << row;
        EXPECT_EQ(s.context().ProjectPath, files[row]);
        EXPECT_TRUE(s.context().DesignFilePath.isEmpty());
        EXPECT_TRUE(list->isEnabled());
    }
    // After the loop the third file is open; its caption and field 3's tag identify it.
    EXPECT_EQ(s.design().Form.Caption, QStringLiteral("Lending List"));
    EXPECT_EQ(s.design().nameing[3].Tag, QStringLiteral("LentOn"));

    // A changed design is not dropped unasked: Cancel keeps it.
    s.state().DesignModified = true;
    s.design().nameing[3].Tag = QStringLiteral("Changed");
    {
        platform::ScriptedMessages messages;
        // Cancel on the question for a changed design keeps the edit and the modified flag, and
        // leaves the list enabled.
        messages.answers.enqueue(platform::vbCancel);
        window->TemplateFile_Click(list->item(0));
        EXPECT_EQ(messages.shown.size(), 1);
    }
    EXPECT_EQ(s.design().nameing[3].Tag, QStringLiteral("Changed"));
    EXPECT_TRUE(s.state().DesignModified);
    EXPECT_TRUE(list->isEnabled());
    s.state().DesignModified = false;

    // Closing stores the window's place in the settings: x = 30 px × 15 twips = 450.
    window->move(30, 45);
    window->close();
    EXPECT_EQ(platform::GetSetting(QStringLiteral("VK"), QStringLiteral("Settings"), QStringLiteral("XTempWindow"))
                  .toString(),
              QStringLiteral("450"));
    // The window is deleted later, so posted deletions must run before the pointer reads null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(s.designer->Commands().ExamplesWindow(), nullptr);
}
