#include "platform/FolderLock.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

using platform::FolderLock;

// Two writers of a file in one folder, in one process or two, take turns;
// a holder that ends without letting go (killed) leaves the lock free.
TEST(FolderLock, WritersTakeTurnsAndAnEndedHolderLetsGo)
{
    testsupport::TempDir dir;
    const QString file = dir.file("app.cfg");
    {
        const FolderLock first(file, 0);
        ASSERT_TRUE(first.held());
        EXPECT_FALSE(FolderLock(dir.file("other.cfg"), 20).held()) << "one folder, one writer at a time";
    }
    EXPECT_TRUE(FolderLock(file, 0).held()) << "let go when it ends";

    int toChild[2];
    int toParent[2];
    ASSERT_EQ(pipe(toChild), 0);
    ASSERT_EQ(pipe(toParent), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        const FolderLock held(file, 0);
        char c;
        (void)!write(toParent[1], held.held() ? "L" : "-", 1);
        (void)!read(toChild[0], &c, 1);
        _exit(0); // ends holding it
    }
    char c = 0;
    ASSERT_EQ(read(toParent[0], &c, 1), 1);
    ASSERT_EQ(c, 'L');
    EXPECT_FALSE(FolderLock(file, 20).held()) << "held by the other process";
    (void)!write(toChild[1], "x", 1);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(FolderLock(file, 10000).held());
    for (int fd : {toChild[0], toChild[1], toParent[0], toParent[1]})
        close(fd);

    // A folder that cannot be opened cannot be held by anyone.
    EXPECT_TRUE(FolderLock(dir.file("missing/app.cfg"), 0).held());
}
