/*
 * Tests SharedFile, a file read and written in blocks at given offsets and guarded by byte-range
 * locks. Exclusive and shared locks belong to one opening. Another opening, in this process or in
 * a forked one, is refused both the lock and a checked read of the locked bytes, and
 * firstForeignLock reports where another opening's locks begin. Failures throw RuntimeError
 * carrying a number. Each test starts from a 100-byte file of 'x' in its own temporary folder.
 */
#include "platform/RuntimeError.h"
#include "platform/SharedFile.h"
#include "tests/support/TestSupport.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cstdio>

#include <sys/wait.h>
#include <unistd.h>

using platform::RuntimeError;
using platform::SharedFile;

namespace {

class SharedFileTest : public ::testing::Test {
protected:
    testsupport::TempDir dir;
    // dir is declared first, so it already exists when path is built from it.
    QString path = dir.file("data.dat");

    void SetUp() override { testsupport::WriteAll(path, QByteArray(100, 'x')); }
};

TEST_F(SharedFileTest, BlocksReadAndWriteAtOffsets)
{
    SharedFile f;
    f.open(path, SharedFile::Access::ReadWrite);
    f.writeAt(10, QByteArray("hello"));
    f.writeAt(120, QByteArray("tail")); // past the end: the gap is zeros
    EXPECT_EQ(f.length(), 124);
    EXPECT_EQ(f.readAt(10, 5), "hello");
    // Bytes 100 to 103 are the zero-filled gap before "tail".
    EXPECT_EQ(f.readAt(100, 4), QByteArray(4, '\0'));
    EXPECT_EQ(f.readAt(122, 10), "il"); // short at the end of the file
    f.truncate(50);
    EXPECT_EQ(f.length(), 50);
}

TEST_F(SharedFileTest, OpenFailuresCarryTheirNumbers)
{
    SharedFile f;
    try {
        f.open(dir.file("missing.dat"), SharedFile::Access::ReadWrite);
        FAIL() << "opened a missing file";
    } catch (const RuntimeError &e) {
        EXPECT_EQ(e.number(), platform::ErrFileNotFound);
    }
    try {
        // Even when the open may create the file, a missing folder gives ErrFileNotFound.
        f.open(dir.file("nofolder/x.dat"), SharedFile::Access::ReadWrite, true);
        FAIL() << "created a file in a missing folder";
    } catch (const RuntimeError &e) {
        EXPECT_EQ(e.number(), platform::ErrFileNotFound);
    }
    try {
        // A folder is refused with ErrPathFileAccess, not ErrFileNotFound.
        f.open(dir.path(), SharedFile::Access::ReadOnly);
        FAIL() << "opened a folder";
    } catch (const RuntimeError &e) {
        EXPECT_EQ(e.number(), platform::ErrPathFileAccess);
    }
}

TEST_F(SharedFileTest, ReadOnlyFileRefusesWrites)
{
    SharedFile f;
    f.open(path, SharedFile::Access::ReadOnly);
    EXPECT_TRUE(f.isReadOnly());
    try {
        f.writeAt(0, QByteArray("x"));
        FAIL();
    } catch (const RuntimeError &e) {
        EXPECT_NE(e.number(), 0);
    }
}

TEST_F(SharedFileTest, TwoOpeningsRefuseEachOthersLocks)
{
    SharedFile a, b;
    a.open(path, SharedFile::Access::ReadWrite);
    b.open(path, SharedFile::Access::ReadWrite);

    ASSERT_TRUE(a.tryLock(20, 10));
    EXPECT_TRUE(a.tryLock(20, 10)) << "a description may lock its own bytes again";
    EXPECT_FALSE(b.tryLock(25, 1));
    // a holds bytes 20 to 29, so the range 29 to 33 touches byte 29, while 30 to 34 lies wholly
    // past it.
    EXPECT_TRUE(b.lockedByOther(29, 5));
    EXPECT_FALSE(b.lockedByOther(30, 5));
    EXPECT_FALSE(a.lockedByOther(20, 10)) << "own locks never refuse own reads";
    EXPECT_EQ(b.readChecked(0, 20).size(), 20);
    try {
        // Bytes 15 to 24 overlap a's lock, so the whole read is refused, not just its locked part.
        b.readChecked(15, 10);
        FAIL() << "read a locked byte";
    } catch (const RuntimeError &e) {
        EXPECT_EQ(e.number(), platform::ErrPermissionDenied);
    }
    a.unlock(20, 10);
    EXPECT_TRUE(b.tryLock(25, 1));
}

// Shared locks: any number of readers, no one alone meanwhile; a read-only
// opening may hold one.
TEST_F(SharedFileTest, SharedLocksKeepOutOnlyAnExclusiveOne)
{
    SharedFile reader, another, writer;
    reader.open(path, SharedFile::Access::ReadOnly);
    another.open(path, SharedFile::Access::ReadWrite);
    writer.open(path, SharedFile::Access::ReadWrite);
    // The locked byte lies past the 100-byte file, so a lock needs no data under it.
    ASSERT_TRUE(reader.tryLockShared(1000, 1)) << "past the end of the file too";
    EXPECT_TRUE(another.tryLockShared(1000, 1));
    EXPECT_FALSE(writer.tryLock(1000, 1));
    // Closing both openings drops their shared locks, which lets the exclusive lock through.
    reader.close();
    another.close();
    ASSERT_TRUE(writer.tryLock(1000, 1));
    reader.open(path, SharedFile::Access::ReadOnly);
    EXPECT_FALSE(reader.tryLockShared(1000, 1));
    EXPECT_TRUE(reader.lockedByOther(1000, 1));

    EXPECT_TRUE(reader.sameFileAs(writer));
    testsupport::WriteAll(dir.file("other"), "y");
    // rename puts a new file under the path while writer keeps the old one open.
    ASSERT_EQ(::rename(QFile::encodeName(dir.file("other")).constData(), QFile::encodeName(path).constData()), 0);
    another.open(path, SharedFile::Access::ReadOnly);
    EXPECT_FALSE(another.sameFileAs(writer)) << "a file put in place under the name is another file";
}

TEST_F(SharedFileTest, FirstForeignLockFindsTheLowestOfSeveral)
{
    SharedFile a, b;
    a.open(path, SharedFile::Access::ReadWrite);
    b.open(path, SharedFile::Access::ReadWrite);
    // Taken high to low, so the system's own answer need not be the lowest.
    ASSERT_TRUE(a.tryLock(80, 5));
    ASSERT_TRUE(a.tryLock(50, 5));
    ASSERT_TRUE(a.tryLock(30, 5));
    // a holds 30 to 34, 50 to 54 and 80 to 84.
    EXPECT_EQ(b.firstForeignLock(0, 100), 30);
    // A start that lies inside a lock is itself the answer.
    EXPECT_EQ(b.firstForeignLock(32, 100), 32);
    EXPECT_EQ(b.firstForeignLock(35, 100), 50);
    // Bytes 55 to 79 end just before the lock at 80, so -1 means no foreign lock in the range.
    EXPECT_EQ(b.firstForeignLock(55, 25), -1);
    a.close(); // closing releases every lock of the description
    EXPECT_EQ(b.firstForeignLock(0, 100), -1);
}

// One process holds a lock; another's read and lock are refused until it
// lets go.
TEST_F(SharedFileTest, LocksHoldAcrossProcesses)
{
    // The pipes carry one-byte signals. The child sends L once it holds bytes 40 to 49 and U once
    // it has let them go, and each byte the parent sends moves the child on one step.
    int toChild[2], toParent[2];
    ASSERT_EQ(pipe(toChild), 0);
    ASSERT_EQ(pipe(toParent), 0);
    const QByteArray name = path.toLocal8Bit();
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        char c;
        // The child exits with 1 unless it took the lock and followed every step.
        int status = 1;
        try {
            SharedFile f;
            f.open(QString::fromLocal8Bit(name), SharedFile::Access::ReadWrite);
            if (f.tryLock(40, 10)) {
                (void)!write(toParent[1], "L", 1);
                (void)!read(toChild[0], &c, 1); // wait until told to let go
                f.unlock(40, 10);
                (void)!write(toParent[1], "U", 1);
                (void)!read(toChild[0], &c, 1);
                status = 0;
            }
        } catch (...) {
        }
        // _exit ends the child without running the atexit handlers and static destructors it
        // inherited from the parent.
        _exit(status);
    }
    char c = 0;
    ASSERT_EQ(read(toParent[0], &c, 1), 1);
    ASSERT_EQ(c, 'L');

    SharedFile f;
    f.open(path, SharedFile::Access::ReadWrite);
    EXPECT_FALSE(f.tryLock(45, 1));
    EXPECT_THROW(f.readChecked(44, 2), RuntimeError);
    EXPECT_EQ(f.firstForeignLock(0, 100), 40);

    ASSERT_EQ(write(toChild[1], "u", 1), 1);
    // Waiting for U makes sure the lock is gone before the read and lock are tried again.
    ASSERT_EQ(read(toParent[0], &c, 1), 1);
    EXPECT_EQ(f.readChecked(44, 2), "xx");
    EXPECT_TRUE(f.tryLock(45, 1));

    // This last byte ends the child's final read, so it can exit with 0.
    ASSERT_EQ(write(toChild[1], "q", 1), 1);
    int status = -1;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

} // namespace
