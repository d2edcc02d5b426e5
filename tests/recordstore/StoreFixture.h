#pragma once

#include "DesignFixture.h"

#include "recordstore/PageState.h"
#include "recordstore/RecordStore.h"
#include "recordstore/ValuePacking.h"
#include "recordstore/ViewState.h"

#include "platform/MsgBox.h"
#include "tests/support/TestSupport.h"

#include <functional>
#include <memory>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace storetest {

// Field numbers of the standard design, and its record: RecordLength 102.
//   F1 text 10 @1, F2 number @11, F3 currency 2 @19, F4 whole @27,
//   F5 short date @31, F6 currency 3 @39, C1 combo 8 @47, K0 check @55,
//   P0 picture field @56, M1 memo 30 @64, Date Stamp @94, spare byte 102.
enum StandardItem { FText = 1, FNumber, FCurrency, FWhole, FDate, FCurrency3 };
constexpr int StandardLength = 102;

inline void StandardDesign(DesignFixture &d)
{
    d.addField(recordstore::TypeText, 10);
    d.addField(recordstore::TypeNumber);
    d.addField(recordstore::TypeCurrency2);
    d.addField(recordstore::TypeWholeNumber);
    d.addField(7);
    d.addField(recordstore::TypeCurrency3);
    d.addCombo(8);
    d.addCheck();
    d.addPicture(true);
    d.addMemo(30);
    d.placeDateStamp();
    d.tables.DateStampStyle = 4;
}

// Records of the standard design's length laid out otherwise: the whole
// number is a text of four characters, and the text field stands behind
// the number fields.
inline void SameLengthOtherDesign(DesignFixture &d)
{
    d.addField(recordstore::TypeNumber);
    d.addField(recordstore::TypeCurrency2);
    d.addField(recordstore::TypeText, 4);
    d.addField(recordstore::TypeText, 10);
    d.addField(7);
    d.addField(recordstore::TypeCurrency3);
    d.addCombo(8);
    d.addCheck();
    d.addPicture(true);
    d.addMemo(30);
    d.placeDateStamp();
    d.tables.DateStampStyle = 4;
}

inline QDateTime FixedNow() { return QDateTime(QDate(2024, 3, 15), QTime(10, 30, 0)); }

// One running copy of the engine's store over a data file.
struct StoreInstance {
    DesignFixture design;
    recordstore::PageState pageState;
    recordstore::ViewState view;
    std::unique_ptr<recordstore::RecordStore> store;
    int formulaRuns = 0;

    explicit StoreInstance(const QString &dataFile, const std::function<void(DesignFixture &)> &build = StandardDesign,
                           qint64 fileLimit = 0)
    {
        build(design);
        auto &t = design.tables;
        t.DataExtension = QStringLiteral("dat");
        t.AppTitle = QStringLiteral("Test App");
        t.CreationDate = 45000;
        t.DecimalSeparator = QLocale().decimalPoint().at(0);
        for (int k = 0; k < recordstore::MessageCount; ++k)
            t.AppMessages[size_t(k)] = QStringLiteral("entry %1 *").arg(k);
        design.page.caption = QStringLiteral("Test App - Records");
        store = std::make_unique<recordstore::RecordStore>(t, design.page, pageState, view);
        store->hooks().Now = FixedNow;
        store->hooks().RunFieldFormulas = [this] { ++formulaRuns; };
        store->state().DataFilePath = dataFile;
        if (fileLimit > 0)
            store->state().FileLimit = fileLimit;
    }

    recordstore::StoreState &S() { return store->state(); }
    recordstore::MemoryRecordPage &page() { return design.page; }

    void open(int create = 0) { store->OpenDatabase(create); }
    void show(int record)
    {
        S().CurrentRecord = record;
        store->LoadRecord();
    }
};

inline QByteArray ReadSlot(const QString &file, int slot, int recordLength)
{
    return testsupport::ReadAll(file).mid(qsizetype(slot) * recordLength - 1, recordLength);
}

inline void WriteSlot(const QString &file, int slot, const QByteArray &record)
{
    QByteArray all = testsupport::ReadAll(file);
    const qsizetype at = qsizetype(slot) * record.size() - 1;
    if (all.size() < at + record.size())
        all.resize(at + record.size(), '\0');
    all.replace(at, record.size(), record);
    testsupport::WriteAll(file, all);
}

inline std::string HexOf(const QByteArray &b) { return testsupport::Hex(b).toStdString(); }

// Another running copy: body runs in a child process, whose exit status is
// body's result (99 when something escaped it).
inline pid_t RunInChild(const std::function<int()> &body)
{
    const pid_t pid = fork();
    if (pid == 0) {
        int status = 99;
        try {
            status = body();
        } catch (...) {
        }
        _exit(status);
    }
    return pid;
}

// The child's exit status, or 128 + the signal that ended it.
inline int ExitStatusOf(pid_t pid)
{
    int status = -1;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Another running copy in a process of its own: prepare runs there first
// and says whether it got ready; the process then waits until release(),
// runs finish and ends with finish's result as its exit status.
class InAnotherProcess {
public:
    InAnotherProcess(const std::function<bool()> &prepare, const std::function<int()> &finish)
    {
        if (pipe(m_ready) != 0 || pipe(m_release) != 0)
            return;
        m_pid = RunInChild([&] {
            const char ready = prepare() ? 'y' : 'n';
            (void)!write(m_ready[1], &ready, 1);
            char go;
            (void)!read(m_release[0], &go, 1);
            return ready == 'y' ? finish() : 2;
        });
        char ready = 'n';
        m_isReady = read(m_ready[0], &ready, 1) == 1 && ready == 'y';
    }
    ~InAnotherProcess() { release(); }

    bool ready() const { return m_isReady; }
    // Lets the other process finish and end; its exit status.
    int release()
    {
        if (m_pid <= 0)
            return m_status;
        const char go = 'x';
        (void)!write(m_release[1], &go, 1);
        m_status = ExitStatusOf(m_pid);
        m_pid = 0;
        for (int fd : {m_ready[0], m_ready[1], m_release[0], m_release[1]})
            close(fd);
        return m_status;
    }

private:
    int m_ready[2] = {-1, -1};
    int m_release[2] = {-1, -1};
    pid_t m_pid = 0;
    bool m_isReady = false;
    int m_status = -1;
};

// A record held by another process: it is shown and changed there until
// release(), which writes text into its text field and saves it.
class HeldInAnotherProcess {
public:
    HeldInAnotherProcess(const QString &file, int record, const QString &text,
                         const std::function<void(DesignFixture &)> &build = StandardDesign)
        : m_process(
              [&] {
                  m_other = std::make_unique<StoreInstance>(file, build);
                  m_other->open();
                  m_other->show(record);
                  m_other->store->LockRecord();
                  return m_other->S().RecordLocked == 1 && m_other->S().CurrentRecord == record;
              },
              [&] {
                  m_other->page().setFieldText(FText, text);
                  return m_other->store->SaveRecord() ? 0 : 2;
              })
    {
    }

    bool held() const { return m_process.ready(); }
    // Lets the other process save and end; its exit status.
    int release() { return m_process.release(); }

private:
    std::unique_ptr<StoreInstance> m_other; // in the other process only
    InAnotherProcess m_process;
};

} // namespace storetest
