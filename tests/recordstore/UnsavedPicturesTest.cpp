// Picture files a copy made for records it never wrote (it was killed
// before the save, or in the middle of an import) are cleared by the next
// copy that stores pictures, and no file a record, a page or a running
// copy may name goes with them.

#include "StoreFixture.h"

#include "platform/HeldList.h"
#include "recordstore/UnsavedPictures.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace storetest;

namespace {

QStringList PictureFiles(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

QStringList Sorted(QStringList names)
{
    names.sort();
    return names;
}

QStringList Lists(const QString &folder)
{
    return platform::EntriesStartingWith(folder, recordstore::UnsavedPictures::ListPrefix);
}

QString StorePicture(StoreInstance &copy, const QByteArray &bytes)
{
    const QString name = copy.store->ClaimPictureFile();
    testsupport::WriteAll(copy.S().Paths.PicturesFolder + name, bytes);
    return name;
}

// Another running copy that puts two new pictures on record 1's page, one
// after the other, and makes a third for an import's row whose block is
// never written; it holds no record meanwhile, as an import does not. At
// release() it ends without saving or closing anything, as a kill ends it.
std::unique_ptr<InAnotherProcess> UnsavedInAnotherCopy(const QString &file)
{
    return std::make_unique<InAnotherProcess>(
        [&file] {
            auto *other = new StoreInstance(file); // left to the process's end
            other->design.tables.PicturesInFolder = 1;
            other->open();
            other->show(1);
            other->pageState.PictureFile[0] = StorePicture(*other, "replaced before the save");
            other->store->ReplacePictureFile(0, StorePicture(*other, "on the page"));
            StorePicture(*other, "an import's row");
            return true;
        },
        [] { return 0; });
}

class UnsavedPictures : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = std::make_unique<StoreInstance>(file);
        db->design.tables.PicturesInFolder = 1;
        db->open(1);
        pics = db->S().Paths.PicturesFolder;
        // Record 1 with a picture of its own, saved.
        db->store->LockRecord();
        db->store->ReplacePictureFile(0, StorePicture(*db, "record 1"));
        ASSERT_TRUE(db->store->SaveRecord());
        // The user's own files beside the pictures, listed by no copy.
        testsupport::WriteAll(pics + "holiday.jpg", "the user's");
        testsupport::WriteAll(pics + "00000050", "the user's");
        messages.shown.clear();
    }

    testsupport::TempDir dir;
    const QString file = dir.file("Set.dat");
    platform::ScriptedMessages messages;
    std::unique_ptr<StoreInstance> db;
    QString pics;
    const QStringList kept{"00000001", "00000050", "holiday.jpg"};
    // What the other copy made: the picture replaced before the save, the
    // page's, the import row's.
    const QStringList made{"00000002", "00000003", "00000004"};
};

} // namespace

TEST_F(UnsavedPictures, WhatACopyLeftUnnamedIsClearedByTheNextAndNothingElse)
{
    ASSERT_TRUE(platform::HeldList::Read(Lists(pics).value(0)).isEmpty()) << "a saved picture waits no more";
    {
        const std::unique_ptr<InAnotherProcess> other = UnsavedInAnotherCopy(file);
        ASSERT_TRUE(other->ready());
        db->store->ClearUnsavedPictures();
        EXPECT_EQ(PictureFiles(pics), Sorted(kept + made)) << "a running copy's pictures may be named at its save";
        ASSERT_EQ(other->release(), 0);
    }
    ASSERT_EQ(Lists(pics).size(), 2) << "the ended copy's list stays behind";
    db->store->ClearUnsavedPictures();
    EXPECT_EQ(PictureFiles(pics), kept);
    EXPECT_EQ(Lists(pics).size(), 1) << "this copy's own";
    db->show(1);
    EXPECT_EQ(db->pageState.PictureFile[0], "00000001");

    // A copy that saved what it made leaves nothing to clear.
    db->store->LockRecord();
    db->store->ReplacePictureFile(0, StorePicture(*db, "new"));
    ASSERT_TRUE(db->store->SaveRecord());
    db.reset();
    EXPECT_TRUE(Lists(pics).isEmpty());
    EXPECT_EQ(PictureFiles(pics), (QStringList{"00000005", "00000050", "holiday.jpg"}));
}

// A file stays while a record may name it: one whose save landed before the
// copy could strike it from its list, one the page shows, and all of them
// while another copy holds a record whose unsaved page may name any.
TEST_F(UnsavedPictures, AFileARecordMayNameStays)
{
    {
        const std::unique_ptr<InAnotherProcess> other = UnsavedInAnotherCopy(file);
        ASSERT_TRUE(other->ready());
        ASSERT_EQ(other->release(), 0);
    }
    // The other copy's new record reached the file naming the import row's
    // picture; its list did not hear of it.
    ASSERT_TRUE(db->store->NewRecord());
    db->pageState.PictureFile[0] = made[2];
    ASSERT_TRUE(db->store->SaveRecord());
    {
        HeldInAnotherProcess held(file, 2, "editing");
        ASSERT_TRUE(held.held());
        db->store->ClearUnsavedPictures();
        EXPECT_EQ(PictureFiles(pics), Sorted(kept + made));
    }
    // This page shows the page picture, linked from the folder, unsaved.
    db->show(1);
    db->store->LockRecord();
    db->store->ReplacePictureFile(0, made[1]);
    db->store->ClearUnsavedPictures();
    EXPECT_EQ(PictureFiles(pics), (QStringList{"00000001", made[1], made[2], "00000050", "holiday.jpg"}));
    EXPECT_EQ(Lists(pics).size(), 1) << "the other copy's list was cleared";
    EXPECT_TRUE(platform::HeldList::Read(Lists(pics).value(0)).contains(made[1]))
        << "this copy lists what its page shows, for the next to clear should it end before the save";
    ASSERT_TRUE(db->store->SaveRecord());
    EXPECT_TRUE(platform::HeldList::Read(Lists(pics).value(0)).isEmpty()) << "named by the saved record";
    EXPECT_EQ(PictureFiles(pics), (QStringList{made[1], made[2], "00000050", "holiday.jpg"}))
        << "record 1's earlier picture went with its save";
}
