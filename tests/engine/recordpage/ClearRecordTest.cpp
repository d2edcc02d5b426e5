// Edit > Clear Record on a running engine.

#include "tests/engine/recordpage/RunningEngine.h"

#include "platform/DateSerial.h"
#include "recordstore/FieldText.h"
#include "recordstore/PageState.h"
#include "recordstore/RecordStore.h"
#include "tests/samples/SampleApplication.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>

using namespace recordpagetest;

namespace {

// Each value is the 1-based box number used with Nameing and FieldDateValue. fillSecondRecord
// writes "v" plus that number into most boxes, so KeptNA holds "v5" and Unplaced holds "v6".
enum Fields { Name = 1, Amount, Due, Reminder, KeptNA, Unplaced, AllPages };

// Each test starts an engine from ClearDefinition, saves a filled second record with
// fillSecondRecord, and keeps the engine in e for the helpers.
class ClearRecord : public RunningEngine {
protected:
    // Adds one box for each case that Clear Record treats differently from a plain box. These are
    // a date box with a default and one without (the last TextField argument 7 is the type later
    // passed to FieldDefaultFor), a FieldNA box, a box on page 5, a locked box on page -1, a
    // locked combo, a memo, a locked check box and a picture.
    static definition::AppDefinition ClearDefinition()
    {
        definition::AppDefinition d = Definition();
        d.Labels[3].Page = 0; // the date stamp is placed
        // The stamp style under which the test expects Title[4] to read 2024-06-01 for the clock
        // it hooks.
        d.Menus.DateStampStyle = 4;
        d.FieldBoxes.push_back(TextField(700, QStringLiteral("Amount"), 12, 1));
        d.FieldBoxes.push_back(TextField(1100, QStringLiteral("Due"), 13, 7));
        definition::FieldBox reminder = TextField(1500, QStringLiteral("Reminder"), 14, 7);
        // With NoDefaultDate set, clearing leaves this date box empty and resets its
        // FieldDateValue to 0, while Due gets its default.
        reminder.NoDefaultDate = 1;
        d.FieldBoxes.push_back(reminder);
        definition::FieldBox kept = TextField(1900, QStringLiteral("Operator"), 15);
        // A FieldNA box keeps its value when the record is cleared; the test expects "v5" to
        // remain.
        kept.FieldNA = true;
        d.FieldBoxes.push_back(kept);
        definition::FieldBox unplaced = TextField(2300, QStringLiteral("Unplaced"), 16);
        // A box on page 5 is left as it was by the clear; the test expects "v6" to remain.
        unplaced.Page = 5;
        d.FieldBoxes.push_back(unplaced);
        definition::FieldBox everywhere = TextField(2700, QStringLiteral("Everywhere"), 17);
        // The fill makes this box read-only, so the test can check that clearing empties it and
        // makes it editable again.
        everywhere.Page = -1;
        everywhere.Lock = 1;
        d.FieldBoxes.push_back(everywhere);
        definition::ComboBox combo = TextCombo(3100, QStringLiteral("Kind"), 18);
        combo.Lock = 1;
        d.ComboBoxes.push_back(combo);
        d.MemoBoxes.push_back(Memo(300, QStringLiteral("Notes"), 19));
        definition::CheckBox paid = Check(700, QStringLiteral("Paid"), 20, 1);
        // The fill locks the combo and disables this check box; the clear is expected to unlock
        // both and set the check box value to 1.
        paid.Lock = 1;
        d.CheckBoxes.push_back(paid);
        // The picture slot whose file name the test puts in PictureFile[0].
        definition::Picture photo;
        photo.Stretch = true;
        photo.Left = 6000;
        photo.Width = 900;
        photo.Height = 900;
        d.Pictures.push_back(photo);
        return d;
    }

    // Record 1 and record 2, with record 2 shown and filled in.
    void fillSecondRecord(engine::Engine &app)
    {
        recordstore::RecordStore &store = app.store();
        // NewRecord makes record 2 current, so the tests expect CurrentRecord and RecordCount both
        // to be 2.
        ASSERT_TRUE(store.NewRecord());
        engine::Form2 &w = app.window();
        for (int i : {Name, Due, Reminder, KeptNA, Unplaced, AllPages})
            w.Nameing[i]->setText(QStringLiteral("v%1").arg(i));
        w.Nameing[Amount]->setText(QStringLiteral("12.5"));
        // Any nonzero date value works here, so the test can see the clear reset it to 0.
        app.pageState().FieldDateValue[Reminder] = 45000;
        w.Nameing[AllPages]->setReadOnly(true);
        w.Cb[1]->setText(QStringLiteral("one"));
        w.Cb[1]->setLocked(true);
        w.Notes[1]->setPlainText(QStringLiteral("memo"));
        w.CheckBox[0]->setValue(0);
        w.CheckBox[0]->setEnabled(false);
        // Saving makes the filled values the stored record and leaves the page unchanged, so a
        // later reload shows what the clear wrote over them.
        ASSERT_TRUE(store.SaveRecord());
    }

    engine::Form2 &w() { return e->window(); }
    QString field(int i) { return w().Nameing[i]->text(); }

    // Set by each test from start(); the w() and field() helpers read through it.
    std::unique_ptr<engine::Engine> e;
};

} // namespace

TEST_F(ClearRecord, EmptiesTheRecordInPlace)
{
    e = start(ClearDefinition());
    ASSERT_TRUE(e);
    fillSecondRecord(*e);
    recordstore::RecordStore &store = e->store();
    // The hooked clock makes the date default and the stamp predictable.
    const QDateTime now(QDate(2024, 6, 1), QTime(9, 30));
    store.hooks().Now = [now] { return now; };
    const QString picturesFolder = store.state().Paths.PicturesFolder;
    ASSERT_TRUE(QDir().mkpath(picturesFolder));
    // The file is written and named on the page, so the test can show that clearing drops the name
    // but keeps the file until the save.
    testsupport::WriteAll(picturesFolder + QStringLiteral("00000007"), samples::PictureFile(4, 4, 0xFF0000));
    e->pageState().PictureFile[0] = QStringLiteral("00000007");

    w().Erasefile->trigger();
    EXPECT_EQ(field(Name), "");
    EXPECT_EQ(field(Amount), "");
    // The expected text comes from FieldDefaultFor with the same type and clock, not from a
    // literal.
    EXPECT_EQ(field(Due), recordstore::FieldDefaultFor(7, false, 0, now).text) << "a date field shows its default";
    EXPECT_EQ(field(Reminder), "") << "unless it has no default date";
    EXPECT_EQ(e->pageState().FieldDateValue[Reminder], 0);
    EXPECT_EQ(field(KeptNA), "v5") << "kept in the settings file, not in the record";
    EXPECT_EQ(field(Unplaced), "v6") << "on no page";
    EXPECT_EQ(field(AllPages), "");
    EXPECT_FALSE(w().Nameing[AllPages]->isReadOnly()) << "a lock-once box is editable again";
    EXPECT_EQ(w().Cb[1]->Text(), "");
    EXPECT_EQ(w().Notes[1]->toPlainText(), "");
    EXPECT_EQ(w().CheckBox[0]->Value(), 1);
    EXPECT_TRUE(w().CheckBox[0]->isEnabled());
    EXPECT_TRUE(QFileInfo::exists(picturesFolder + QStringLiteral("00000007"))) << "kept until the record is saved";
    EXPECT_EQ(e->pageState().PictureFile[0], "");
    EXPECT_EQ(w().Title[4]->text(), "2024-06-01");
    // The record number, 2, shown as eight digits.
    EXPECT_EQ(w().Title[5]->text(), "00000002");
    // -1 is the changed-record state; the flow page tests expect the same value after adding a
    // label.
    EXPECT_EQ(store.state().RecordDirty, -1);
    EXPECT_EQ(store.state().CurrentRecord, 2);
    EXPECT_EQ(store.state().RecordCount, 2) << "nothing is deleted";

    // The save is what deletes the picture file the record no longer names.
    ASSERT_TRUE(store.SaveRecord());
    EXPECT_FALSE(QFileInfo::exists(picturesFolder + QStringLiteral("00000007")));
    // Reloads record 2 from the store, so the empty values come from disk and not from the page.
    store.LoadRecord();
    EXPECT_EQ(field(Name), "");
    EXPECT_EQ(w().Notes[1]->toPlainText(), "") << "the emptied record was written over the old one";
}

TEST_F(ClearRecord, ChangesNothingForAReadOnlyUser)
{
    e = start(ClearDefinition());
    ASSERT_TRUE(e);
    fillSecondRecord(*e);
    // Set after the fill, so only the clear is refused.
    e->tables().UserReadOnly = 1;
    w().Erasefile->trigger();
    EXPECT_EQ(field(Name), "v1");
    EXPECT_EQ(w().Notes[1]->toPlainText(), "memo");
    EXPECT_EQ(e->pageState().ClearingRecord, 0);
}

// Another running copy holds the record: the page stays on it, unchanged,
// and no other record is cleared in its place.
TEST_F(ClearRecord, StopsWhenAnotherCopyHoldsTheRecord)
{
    e = start(ClearDefinition());
    ASSERT_TRUE(e);
    fillSecondRecord(*e);
    // A second engine on the same application loads record 2 and locks it, standing in for another
    // running copy.
    auto other = engine::Engine::Start(path(QStringLiteral("App.exe")), {});
    ASSERT_TRUE(other);
    other->store().state().CurrentRecord = 2;
    other->store().LoadRecord();
    other->store().LockRecord();
    const QString picture = e->store().state().Paths.PicturesFolder + QStringLiteral("00000007");
    ASSERT_TRUE(QDir().mkpath(e->store().state().Paths.PicturesFolder));
    testsupport::WriteAll(picture, samples::PictureFile(4, 4, 0xFF0000));
    e->pageState().PictureFile[0] = QStringLiteral("00000007");

    w().Erasefile->trigger();
    // The refusal names the record that is held.
    EXPECT_EQ(messages.texts(), QStringList{"Record 2 is being edited by another user."});
    EXPECT_EQ(e->store().state().CurrentRecord, 2);
    // 0 means the page was not marked changed, so nothing would be saved over the other copy's
    // record.
    EXPECT_EQ(e->store().state().RecordDirty, 0);
    EXPECT_EQ(e->pageState().ClearingRecord, 0);
    EXPECT_EQ(field(Name), "v1");
    EXPECT_EQ(field(KeptNA), "v5");
    EXPECT_TRUE(QFileInfo::exists(picture)) << "the other copy's picture stays";
}
