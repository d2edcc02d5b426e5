// Several running copies on one data set at once, as real processes: copies
// appending while another edits, and a copy killed while it appends.

#include "StoreFixture.h"

#include <QDeadlineTimer>

#include <poll.h>
#include <unistd.h>
#include <QTextStream>

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>

using namespace recordstore;
using namespace storetest;

namespace {

class ManyCopies : public ::testing::Test {
protected:
    testsupport::TempDir dir;
    QString file = dir.file("set.dat");
    platform::ScriptedMessages messages;

    // Every record of the data set loads whole and without a message; the
    // texts of their text fields and memos, by record.
    void readEveryRecord(const std::function<void(DesignFixture &)> &build, std::vector<QString> &texts,
                         std::vector<QString> &memos)
    {
        StoreInstance reader(file, build);
        reader.open();
        messages.shown.clear();
        texts.assign(size_t(reader.S().RecordCount) + 1, QString());
        memos = texts;
        for (int r = 1; r <= reader.S().RecordCount; ++r) {
            reader.show(r);
            ASSERT_EQ(reader.S().CurrentRecord, r);
            ASSERT_EQ(reader.S().LoadComplete, 1) << "record " << r;
            ASSERT_TRUE(messages.shown.isEmpty()) << "record " << r << ": " << messages.texts().join('|').toStdString();
            texts[size_t(r)] = reader.page().fieldText(FText);
            memos[size_t(r)] = reader.page().memoText(1);
        }
    }
};

// Four copies append while a fifth edits records old and new: no record is
// taken twice, none is left half written, and every edit is kept.
TEST_F(ManyCopies, AppendingCopiesAndAnEditingCopyLoseNothing)
{
    constexpr int initial = 20, appenders = 4, each = 2000;
    {
        StoreInstance maker(file);
        maker.open(1);
        for (int r = 2; r <= initial; ++r)
            ASSERT_TRUE(maker.store->NewRecord() && maker.store->SaveRecord());
    }
    const QString editLog = dir.file("edits.txt");
    const QString stop = dir.file("stop");

    std::vector<pid_t> appending;
    for (int c = 0; c < appenders; ++c) {
        appending.push_back(RunInChild([&, c] {
            StoreInstance copy(file);
            copy.open();
            for (int n = 0; n < each; ++n) {
                if (!copy.store->NewRecord())
                    return 2;
                copy.page().setFieldText(FText, QStringLiteral("%1-%2").arg(c).arg(n));
                if (!copy.store->SaveRecord())
                    return 3;
            }
            return messages.shown.isEmpty() ? 0 : 4;
        }));
    }
    const pid_t editing = RunInChild([&] {
        StoreInstance editor(file);
        editor.open();
        QFile log(editLog);
        if (!log.open(QIODevice::WriteOnly | QIODevice::Text))
            return 2;
        QTextStream out(&log);
        std::mt19937 random(7);
        for (int k = 0; !QFile::exists(stop); ++k) {
            editor.store->RecountRecords();
            const int count = editor.S().RecordCount;
            // Half of the edits go to the newest records, which the
            // appending copies are writing at this moment.
            editor.S().CurrentRecord = k % 2 ? 1 + int(random() % unsigned(count)) : qMax(1, count - int(random() % 3));
            editor.store->LoadRecord();
            if (editor.S().LoadComplete != 1)
                return 5;
            editor.store->LockRecord();
            if (editor.S().RecordLocked != 1)
                continue; // taken by another copy meanwhile: the page moved on
            const QString edit = QStringLiteral("edit %1").arg(k);
            editor.page().setMemoText(1, edit);
            if (!editor.store->SaveRecord())
                return 3;
            out << editor.S().CurrentRecord << ' ' << edit << '\n';
        }
        return 0;
    });
    for (pid_t pid : appending)
        EXPECT_EQ(ExitStatusOf(pid), 0);
    testsupport::WriteAll(stop, "");
    ASSERT_EQ(ExitStatusOf(editing), 0);

    std::vector<QString> texts, memos;
    readEveryRecord(StandardDesign, texts, memos);
    ASSERT_EQ(int(texts.size()) - 1, initial + appenders * each);
    std::set<QString> appended(texts.begin() + initial + 1, texts.end());
    EXPECT_EQ(appended.size(), size_t(appenders * each)) << "a record was taken twice";

    std::map<int, QString> lastEdit;
    QFile log(editLog);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly | QIODevice::Text));
    while (!log.atEnd()) {
        const QList<QByteArray> parts = log.readLine().trimmed().split(' ');
        lastEdit[parts[0].toInt()] = QString::fromLatin1(parts[1] + ' ' + parts[2]);
    }
    EXPECT_GT(lastEdit.size(), 10u);
    for (int r = 1; r < int(memos.size()); ++r) {
        const auto edited = lastEdit.find(r);
        EXPECT_EQ(memos[size_t(r)], edited == lastEdit.end() ? QString() : edited->second) << "record " << r;
    }
}

// A copy killed at any moment of appending leaves whole records only: every
// counted record loads, and the next append makes the file whole again.
// Records of the flow page are several pages of memory long, so a kill can
// cut their first write short.
TEST_F(ManyCopies, AnAppendKilledAtAnyMomentLeavesWholeRecordsOnly)
{
    auto flow = [](DesignFixture &d) {
        StandardDesign(d);
        d.tables.FlowPageEnabled = 1;
    };
    {
        StoreInstance maker(file, flow);
        maker.open(1);
    }
    std::mt19937 random(11);
    // Each copy tells through a pipe when its first record is saved, so the
    // kill always falls into appending, however slowly the machine starts
    // the copy.
    const QDeadlineTimer deadline(30000);
    int kills = 0;
    for (; kills < 300 && !deadline.hasExpired(); ++kills) {
        int started[2];
        ASSERT_EQ(pipe(started), 0);
        const pid_t pid = RunInChild([&] {
            close(started[0]);
            StoreInstance copy(file, flow);
            copy.open();
            for (int n = 0;; ++n) {
                if (!copy.store->NewRecord())
                    return 2;
                copy.page().setFieldText(FText, QStringLiteral("%1-%2").arg(kills).arg(n));
                if (!copy.store->SaveRecord())
                    return 3;
                if (n == 0 && write(started[1], "+", 1) != 1)
                    return 4;
            }
        });
        close(started[1]);
        char seen = 0;
        pollfd wait{started[0], POLLIN, 0};
        const bool appended = poll(&wait, 1, 20000) == 1 && read(started[0], &seen, 1) == 1;
        close(started[0]);
        if (appended)
            usleep(useconds_t(random() % 5000));
        kill(pid, SIGKILL);
        ASSERT_EQ(ExitStatusOf(pid), 128 + SIGKILL) << "the appending copy failed by itself";
        ASSERT_TRUE(appended) << "the appending copy saved no record";
    }
    EXPECT_GE(kills, 50);

    std::vector<QString> texts, memos;
    readEveryRecord(flow, texts, memos);
    const int count = int(texts.size()) - 1;
    EXPECT_GT(count, kills) << "the copies appended between the kills";

    StoreInstance last(file, flow);
    last.open();
    ASSERT_TRUE(last.store->NewRecord());
    EXPECT_EQ(last.S().CurrentRecord, count + 1);
    ASSERT_TRUE(last.store->SaveRecord());
    EXPECT_EQ(testsupport::ReadAll(file).size(), qsizetype(count + 2) * last.S().RecordLength() - 1);
}

} // namespace
