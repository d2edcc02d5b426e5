// The print set-up dialog on a recording printer: the paper list, the
// stored settings it applies and stores, the range rules, Cancel.

#include "engine/reports/Printformer.h"
#include "platform/MsgBox.h"
#include "platform/Settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

using platform::RecordingSurface;
using reports::Printformer;

namespace {

class PrintSetup : public ::testing::Test {
protected:
    PrintSetup()
    {
        // Clearing the section first keeps values stored by an earlier test, such as PrinterO from
        // the Print test, from changing what Prepare applies here.
        platform::DeleteSection(app, QStringLiteral("Settings"));
        context.AppName = app;
        context.AppTitle = QStringLiteral("Shop");
        // Each application message reads "entry k *". The vanished-printer test expects "entry 18
        // Gone", which is entry 18 with its asterisk replaced by the stored printer name.
        for (size_t k = 0; k < context.AppMessages.size(); ++k)
            context.AppMessages[k] = QStringLiteral("entry %1 *").arg(k);
        // Check2 switches between these values. Ticked, the page range narrows to ShownPage 1 and
        // both range boxes take CurrentRecord 7. Unticked, the pages return to 0..LastPage 2 and
        // the upper box returns to RecordCount 9.
        context.LastPage = 2;
        context.CurrentRecord = [] { return 7; };
        context.RecordCount = [] { return 9; };
        context.ShownPage = [] { return 1; };
        // "Printer A" is listed first, and it stays the current printer when a stored name matches
        // neither entry.
        printer.printers = {QStringLiteral("Printer A"), QStringLiteral("Printer B")};
    }
    QString stored(const char *key) const
    {
        return platform::GetSetting(app, QStringLiteral("Settings"), QString::fromLatin1(key)).toString();
    }
    void store(const char *key, const QString &value)
    {
        platform::SaveSetting(app, QStringLiteral("Settings"), QString::fromLatin1(key), value);
    }

    const QString app = QStringLiteral("PrintSetupTest");
    RecordingSurface printer;
    reports::PrintState state;
    reports::PrintformerContext context;
    platform::ScriptedMessages messages;
};

// Runs what once the dialog is up and waiting for the user.
void WhenShown(QDialog &dialog, std::function<void()> what)
{
    // ShowModal blocks in its own event loop, so the callback polls every 10 ms until the dialog
    // is visible and then acts inside that loop. Passing the dialog as the timer's context drops
    // the call if the dialog is destroyed first.
    QTimer::singleShot(10, &dialog, [&dialog, what] {
        if (dialog.isVisible())
            what();
        else
            WhenShown(dialog, what);
    });
}

} // namespace

TEST_F(PrintSetup, ListsTheAcceptedPaperInCodeOrderAndStartsOnLetter)
{
    // The printer accepts codes 9, 5, 1 in that order and is set to 9. The combo lists them sorted
    // by code as 1, 5, 9, with the custom entry (code 0, titled with AppTitle) last. The printer
    // is moved to Letter (1) even though it was on 9.
    printer.acceptedPaper = {9, 5, 1};
    printer.SetPaperSize(9);
    Printformer dialog(printer, state, context);
    dialog.Prepare();
    QStringList names;
    QList<int> codes;
    for (int i = 0; i < dialog.Combo2->count(); ++i) {
        names << dialog.Combo2->itemText(i);
        codes << dialog.Combo2->itemData(i).toInt();
    }
    EXPECT_EQ(names, QStringList({QString::fromUtf8("Letter, 8\u00bd x 11 in."), QString::fromUtf8("Legal, 8\u00bd x 14 in."),
                                  QStringLiteral("A4, 210 x 297 mm"), QStringLiteral("Shop, Custom")}));
    EXPECT_EQ(codes, QList<int>({1, 5, 9, 0}));
    EXPECT_EQ(printer.PaperSize(), 1);
    EXPECT_EQ(dialog.Combo2->currentData().toInt(), 1);
}

TEST_F(PrintSetup, AStoredQualityMarksItsPicture)
{
    // A stored quality of -3 shows only picture frame 3 of frames 1..4. Duplex 2 ticks Check1, and
    // colour 1 shows colour frame 1 and hides frame 2.
    store("PrinterQty", QStringLiteral("-3"));
    store("PrinterDuplex", QStringLiteral("2"));
    store("PrinterColor", QStringLiteral("1"));
    Printformer dialog(printer, state, context);
    dialog.Prepare();
    EXPECT_EQ(printer.PrintQuality(), -3);
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(dialog.DPIFram[size_t(i)]->isHidden(), i != 3) << i;
    EXPECT_TRUE(dialog.Check1->isChecked());
    EXPECT_EQ(printer.Duplex(), 2);
    EXPECT_EQ(printer.ColorMode(), 1);
    EXPECT_FALSE(dialog.DPIcolorFram[1]->isHidden());
    EXPECT_TRUE(dialog.DPIcolorFram[2]->isHidden());

    // A printer that cannot print on both sides clears the tick.
    printer.duplexCapable = false;
    // Unticking and then ticking runs the tick handler again. With duplexCapable now false, the
    // handler clears the tick.
    dialog.Check1->setChecked(false);
    dialog.Check1->setChecked(true);
    EXPECT_FALSE(dialog.Check1->isChecked());
}

TEST_F(PrintSetup, RangeBoxesKeepARangeWithinTheLimit)
{
    struct Case {
        const char *from, *to, *wantFrom, *wantTo;
    };
    // With RangeLimit 5, "0"-"9" becomes 1-5: the lower box is raised to 1 and the upper is capped
    // at the limit. "7"-"3" becomes 3-3, because a lower value above the upper one is brought down
    // to it. "2"-"4" already fits and stays as typed.
    const Case cases[] = {{"0", "9", "1", "5"}, {"7", "3", "3", "3"}, {"2", "4", "2", "4"}};
    Printformer dialog(printer, state, context);
    dialog.RangeLimit = 5;
    for (const Case &c : cases) {
        dialog.Text1[0]->setText(QString::fromLatin1(c.from));
        dialog.Text1[1]->setText(QString::fromLatin1(c.to));
        dialog.RangeLostFocus();
        EXPECT_EQ(dialog.Text1[0]->text(), QString::fromLatin1(c.wantFrom)) << c.from << "-" << c.to;
        EXPECT_EQ(dialog.Text1[1]->text(), QString::fromLatin1(c.wantTo)) << c.from << "-" << c.to;
    }
    // The shown record and page alone, and back.
    dialog.Check2->setChecked(true);
    // Check2_Click reads the box's state, so the state is set first and the click handler is
    // called directly.
    dialog.Check2_Click();
    EXPECT_EQ(dialog.Text1[0]->text(), "7");
    EXPECT_EQ(dialog.Text1[1]->text(), "7");
    EXPECT_EQ(state.PrintPageFrom, 1);
    EXPECT_EQ(state.PrintPageTo, 1);
    dialog.Check2->setChecked(false);
    dialog.Check2_Click();
    EXPECT_EQ(dialog.Text1[1]->text(), "9");
    EXPECT_EQ(state.PrintPageFrom, 0);
    EXPECT_EQ(state.PrintPageTo, 2);
}

TEST_F(PrintSetup, CancelKeepsThePrintersChoicesButStoresNothing)
{
    store("PrinterO", QStringLiteral("1"));
    Printformer dialog(printer, state, context);
    WhenShown(dialog, [&] {
        // PorL_Click(2) switches the printer to landscape at once. Closing by the close box counts
        // as a cancel, so PrintCancelled becomes 1 while the stored PrinterO keeps its "1".
        dialog.PorL_Click(2);
        dialog.close(); // the window's close box
    });
    dialog.ShowModal();
    EXPECT_EQ(dialog.PrintCancelled, 1);
    EXPECT_EQ(printer.Orientation(), 2);
    EXPECT_FALSE(dialog.ShapL[2]->isHidden());
    EXPECT_EQ(stored("PrinterO"), "1");
}

TEST_F(PrintSetup, PrintStoresEverySettingUnderTheApplicationsName)
{
    Printformer dialog(printer, state, context);
    WhenShown(dialog, [&] {
        // Each setter is followed by its click handler because the handlers write the choice to
        // the printer. Command1 then stores everything. DPIBox 2 is stored as quality -2, a ticked
        // Check1 as duplex 2, and the A4 entry (code 9) as Papersize 9.
        dialog.Combo1->setCurrentIndex(1);
        dialog.Combo1_Click();
        dialog.PorL_Click(2);
        dialog.DPIBox_Click(2);
        dialog.DPIColorIt_Click(1);
        dialog.Check1->setChecked(true);
        dialog.Combo2->setCurrentIndex(dialog.Combo2->findData(9));
        dialog.Combo2_Click();
        dialog.Command1->click();
    });
    dialog.ShowModal();
    EXPECT_EQ(dialog.PrintCancelled, 0);
    EXPECT_EQ(printer.DeviceName(), "Printer B");
    EXPECT_EQ(stored("PrinterSet"), "Printer B");
    EXPECT_EQ(stored("PrinterO"), "2");
    EXPECT_EQ(stored("PrinterQty"), "-2");
    EXPECT_EQ(stored("PrinterColor"), "1");
    EXPECT_EQ(stored("PrinterDuplex"), "2");
    EXPECT_EQ(stored("Papersize"), "9"); // names compare ignoring case
    EXPECT_TRUE(messages.shown.isEmpty());

    // The next showing brings them back.
    Printformer again(printer, state, context);
    // The printer is reset to portrait and Letter before Prepare, so the 2 and 9 asserted below
    // can only come from the stored settings.
    printer.SetOrientation(1);
    printer.SetPaperSize(1);
    again.Prepare();
    EXPECT_EQ(printer.Orientation(), 2);
    EXPECT_EQ(printer.PaperSize(), 9);
    EXPECT_EQ(again.Combo1->currentText(), "Printer B");
}

TEST_F(PrintSetup, AVanishedPrinterIsReportedOnceAndThePrinterStays)
{
    // "Gone" is not in the printer list. Prepare shows one message, entry 18 with the name filled
    // in and titled AppTitle, and keeps the first printer.
    store("PrinterSet", QStringLiteral("Gone"));
    Printformer dialog(printer, state, context);
    dialog.Prepare();
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].text, "entry 18 Gone");
    EXPECT_EQ(messages.shown[0].title, "Shop");
    EXPECT_EQ(printer.DeviceName(), "Printer A");
    EXPECT_EQ(dialog.Combo1->currentText(), "Printer A");
}
