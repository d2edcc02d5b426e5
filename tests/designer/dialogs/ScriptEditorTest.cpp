/*
 * Tests for the script editor Dialog, which edits either one document template in FilePlateText or
 * the Tag of a DivBox entry. Template mode goes through Dialogs().EditTemplate, which calls the
 * RunModal hook. EditorWorld replaces that hook, so a test's drive function acts on the open
 * editor instead of a blocking loop. Script mode is opened with ShowScriptEditor, stays modeless
 * and is reused for each target. Settle runs pending deferred deletions so that ScriptEditorLoaded
 * can be checked after the editor closes.
 */
#include "DialogFixtures.h"

#include "designer/dialogs/ScriptEditor.h"
#include "platform/MsgBox.h"

#include "tests/support/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace designer;
using namespace designer::dialogs;
using dialogtest::DialogWorld;

namespace {

void Settle()
{
    // Runs only DeferredDelete events, which carries out deletions queued with deleteLater without
    // running other posted work.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

struct EditorWorld : DialogWorld {
    EditorWorld()
    {
        // DivBox entries 1 and 2 get distinct tags so a test can see which one the editor loaded
        // or wrote.
        design.DivBox.ObjectCount = 2;
        design.DivBox[1].Tag = QStringLiteral("<p>one</p>");
        design.DivBox[2].Tag = QStringLiteral("<p>two</p>");
        for (int k = 0; k < FilePlateCount; ++k)
            design.Settings.FilePlateText[std::size_t(k)] = QStringLiteral("plate %1").arg(k);
        // Only plates 3 and 4 get extensions, and the caption test depends on their differing.
        design.Form8.PlateExt[3] = QStringLiteral("xml");
        design.Form8.PlateExt[4] = QStringLiteral("htm");
    }

    // The editor on a template, with drive run while it is open.
    void EditTemplate(int plate, const std::function<void(Dialog &)> &drive)
    {
        // The hook checks that the editor is application modal and then runs drive on it, so
        // everything drive does happens while the editor counts as open.
        Dialogs().RunModal = [&](Dialog &editor) {
            EXPECT_EQ(editor.windowModality(), Qt::ApplicationModal);
            drive(editor);
        };
        Dialogs().EditTemplate(plate);
        // Without Settle, the closed editor could still be alive when ScriptEditorLoaded is
        // checked.
        Settle();
    }
};

TEST(ScriptEditor, TemplateModeWritesOnlyThatTemplateOnOk)
{
    EditorWorld w;
    QString caption;
    // Plate 4, with extension htm, is opened and closed first, so the next caption shows whether
    // an earlier extension is carried over.
    w.EditTemplate(4, [](Dialog &) {});
    w.EditTemplate(3, [&](Dialog &e) {
        caption = e.windowTitle();
        EXPECT_TRUE(e.TemplateMode());
        EXPECT_EQ(e.Text1->toPlainText(), QStringLiteral("plate 3"));
        e.Text1->setPlainText(QStringLiteral("<xml/>"));
        e.OKButton->click();
    });
    // Only the new extension leads the caption.
    EXPECT_EQ(caption, QStringLiteral("xml Script Code..."));
    EXPECT_EQ(w.design.Settings.FilePlateText[3], QStringLiteral("<xml/>"));
    EXPECT_EQ(w.design.Settings.FilePlateText[4], QStringLiteral("plate 4"));
    // Closing the editor resets the script selection to 0.
    EXPECT_EQ(w.state.SelectedIndex(KindScript), 0);
    EXPECT_TRUE(w.state.DesignModified);
    EXPECT_FALSE(w.Dialogs().ScriptEditorLoaded());

    // Both Cancel and the window's close box must drop the edit.
    for (const bool closeBox : {false, true}) {
        w.EditTemplate(3, [&](Dialog &e) {
            e.Text1->setPlainText(QStringLiteral("dropped"));
            if (closeBox)
                e.close();
            else
                e.CancelButton->click();
        });
        EXPECT_EQ(w.design.Settings.FilePlateText[3], QStringLiteral("<xml/>"));
        EXPECT_EQ(w.state.SelectedIndex(KindScript), 0);
        EXPECT_FALSE(w.Dialogs().ScriptEditorLoaded());
    }
}

TEST(ScriptEditor, ScriptModeIsModelessAndADoubleClickRetargetsIt)
{
    EditorWorld w;
    PropertyDialogs &d = w.Dialogs();
    d.ShowScriptEditor(1);
    Dialog &e = d.ScriptEditor();
    EXPECT_EQ(e.windowModality(), Qt::NonModal);
    EXPECT_EQ(e.windowTitle(), QStringLiteral("Script Code..."));
    // Unsaved text in the editor is dropped when another target is shown.
    e.Text1->setPlainText(QStringLiteral("lost"));
    d.ShowScriptEditor(2);
    // The same object, so showing another target retargets the open editor instead of opening a
    // second one.
    EXPECT_EQ(&d.ScriptEditor(), &e);
    EXPECT_EQ(e.Text1->toPlainText(), QStringLiteral("<p>two</p>"));
    e.Text1->setPlainText(QStringLiteral("<p>2</p>"));
    e.OKButton->click();
    Settle();
    EXPECT_EQ(w.design.DivBox[2].Tag, QStringLiteral("<p>2</p>"));
    EXPECT_EQ(w.design.DivBox[1].Tag, QStringLiteral("<p>one</p>"));
    // OK writes only entry 2, resets the script selection and adds "9:2" as the last refresh.
    EXPECT_EQ(w.state.SelectedIndex(KindScript), 0);
    EXPECT_EQ(w.refreshed.last(), QStringLiteral("9:2"));
}

TEST(ScriptEditor, OpenScriptReplacesTheTextWithATextFileOnly)
{
    testsupport::TempDir dir;
    const QString text = dir.file(QStringLiteral("page.txt"));
    // The text file holds a Latin-1 byte, a CRLF and a trailing 0x1A. The expected text shows them
    // read as é, as one newline and as nothing.
    testsupport::WriteAll(text, QByteArray("caf\xe9\r\nline 2\x1a"));
    const QString binary = dir.file(QStringLiteral("image.bin"));
    // The length 6 is needed because the data holds a NUL, where the char-pointer constructor
    // would stop.
    testsupport::WriteAll(binary, QByteArray("GIF\x1a\x00\x01", 6));

    EditorWorld w;
    QStringList asked;
    QString answer;
    auto context = w.Context();
    // The hook records its three arguments joined by '|' and returns whatever answer holds, so the
    // test sets the chosen file before each trigger.
    context.ChooseFile = [&](const QString &patterns, const QString &title, const QString &ok) {
        asked << patterns + u'|' + title + u'|' + ok;
        return answer;
    };
    // The dialogs are rebuilt from this context so that the editor uses the hook.
    w.dialogs = std::make_unique<PropertyDialogs>(context, nullptr);
    w.Dialogs().ShowScriptEditor(1);
    Dialog &e = w.Dialogs().ScriptEditor();
    platform::ScriptedMessages messages;

    answer = text;
    e.OpenScriptItem->trigger();
    EXPECT_EQ(asked, QStringList{QStringLiteral("*.*|T181|T6")});
    EXPECT_EQ(e.Text1->toPlainText(), QStringLiteral("caf\u00e9\nline 2"));

    // An empty answer, a missing file and a binary file all leave the text as it was; only the
    // binary one brings a message, as the count below shows.
    for (const QString &path : {QString(), dir.file(QStringLiteral("missing.txt")), binary}) {
        e.Text1->setPlainText(QStringLiteral("kept"));
        answer = path;
        e.OpenScriptItem->trigger();
        EXPECT_EQ(e.Text1->toPlainText(), QStringLiteral("kept")) << path.toStdString();
    }
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Cannot Open Binary files"));
    // Nothing reaches the design before OK.
    EXPECT_EQ(w.design.DivBox[1].Tag, QStringLiteral("<p>one</p>"));
}

TEST(ScriptEditor, PasteReplacesTheSelectionAndTheLayoutFollowsTheSize)
{
    EditorWorld w;
    w.Dialogs().ShowScriptEditor(1);
    Dialog &e = w.Dialogs().ScriptEditor();
    QClipboard *clipboard = QApplication::clipboard();
    clipboard->setText(QStringLiteral("<b>x</b>"));
    e.Text1->setPlainText(QStringLiteral("a SEL b"));
    QTextCursor cursor = e.Text1->textCursor();
    // Positions 2 to 5 select "SEL" in "a SEL b".
    cursor.setPosition(2);
    cursor.setPosition(5, QTextCursor::KeepAnchor);
    e.Text1->setTextCursor(cursor);
    e.PasteScriptItem->trigger();
    EXPECT_EQ(e.Text1->toPlainText(), QStringLiteral("a <b>x</b> b"));
    // With an empty clipboard, Paste leaves the text as it was.
    clipboard->clear();
    e.PasteScriptItem->trigger();
    EXPECT_EQ(e.Text1->toPlainText(), QStringLiteral("a <b>x</b> b"));

    // An 800x500 area gives a text box of 785x460, 15 narrower and 40 shorter, and both buttons
    // sit at y 472.
    e.centralWidget()->resize(800, 500);
    e.Form_Resize();
    EXPECT_EQ(e.Text1->size(), QSize(785, 460));
    EXPECT_EQ(e.CancelButton->pos(), QPoint(620, 472));
    EXPECT_EQ(e.OKButton->pos(), QPoint(712, 472));
    EXPECT_EQ(e.CancelButton->text(), QStringLiteral("T4"));
    // The extra button icons are pictures of their own.
    EXPECT_FALSE(Dialog::Image1(0).isNull());
    EXPECT_FALSE(Dialog::Image1(67).isNull());
    EXPECT_NE(Dialog::Image1(0), Dialog::Image1(1));
    // Index 68 gives a null image, so the valid indexes run from 0 to 67.
    EXPECT_TRUE(Dialog::Image1(68).isNull());
}

} // namespace
