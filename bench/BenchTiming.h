#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>
#include <vector>

#include <fcntl.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace bench {

// The best of three rounds of run, in milliseconds.
inline double Best(const std::function<void()> &run)
{
    double best = 1e30;
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer t;
        t.start();
        run();
        best = std::min(best, t.nsecsElapsed() / 1e6);
    }
    return best;
}

// Runs a program to its end, its output thrown away.
inline void RunTool(const QString &program, const QStringList &args)
{
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    p.start(program, args);
    p.waitForFinished(-1);
}

// Makes the sqlite3 database db holding one table r with one text column,
// a row for each line of the file lines: the peer's copy of the benches'
// data, made outside the timing.
inline void ImportLinesIntoSqlite(const QString &sqlite, const QString &db, const QString &lines, const char *column)
{
    QFile script(QFileInfo(db).dir().filePath(QStringLiteral("import.sql")));
    script.open(QIODevice::WriteOnly);
    script.write("CREATE TABLE r(" + QByteArray(column) + " TEXT);\n.mode line\n.separator \"\\t\" \"\\n\"\n.import " +
                 lines.toUtf8() + " r\n");
    script.close();
    QProcess p;
    p.setStandardInputFile(script.fileName());
    p.start(sqlite, {db});
    p.waitForFinished(-1);
}

// One timed run: its wall time and the peak resident memory of whoever
// ran it: the peer program's own, or, for a run in a process of ours, what
// that process held at its peak beyond what it had at the start (its own)
// and in all (processKiB: what it held before too, such as the engine and
// its records).
struct Run {
    double ms = 0;
    long peakKiB = 0;
    long processKiB = 0; // 0: a peer program's peak is all its own
    long check = 0;      // what the run made, to check against the other side
    const char *where = "its program, by GNU time";
};

// A line of this process's status ("VmHWM", "VmRSS"), in KiB.
inline long StatusKiB(const char *key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray prefix = QByteArray(key) + ':';
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toLong();
    return 0;
}

// The peak resident memory of this process so far, in KiB.
inline long PeakKiB() { return StatusKiB("VmHWM"); }

// The resident memory of this process now, in KiB.
inline long ResidentKiB() { return StatusKiB("VmRSS"); }

// What this process holds now, in KiB, once the heap freed by the
// benchmark's own earlier work (an earlier size's copy of the records, the
// rows it wrote) is handed back: the allocator keeps freed pages resident,
// and counting them would charge the program with what it no longer holds.
inline long HeldKiB()
{
    malloc_trim(0);
    return ResidentKiB();
}

// Times run in this process from a reset high-water mark: its wall time,
// the most it held above what it held at the start, the whole peak, and
// run's answer.
inline Run Measured(const std::function<long()> &run)
{
    // What the process holds at the start, without the heap that earlier
    // work freed, so that its whole peak is what a program doing only this
    // would reach.
    const long start = HeldKiB();
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
    clear.close();
    QElapsedTimer t;
    t.start();
    Run r;
    r.check = run();
    r.ms = t.nsecsElapsed() / 1e6;
    r.processKiB = std::max(PeakKiB(), start);
    r.peakKiB = r.processKiB - start;
    return r;
}

// A measurement in a process of its own: the benchmark's program started
// again with MeasureArgument first, which builds its own Qt, prepares what
// it measures outside the timing and prints its Run (PrintMeasurement). Its
// peak is the child's own. Not a fork of this process: a copy of a process
// running Qt lacks the helper threads Qt's drawing hands work to, and its
// first such drawing (the progress window's) waits for them for ever.
constexpr const char *MeasureArgument = "--measure";
constexpr int MeasureTimeoutMs = 60 * 60 * 1000; // a measurement that runs longer has hung

// The arguments after MeasureArgument when this process was started to
// measure; nullopt when it runs the benchmark.
inline std::optional<QStringList> MeasureArguments(int argc, char **argv)
{
    if (argc < 2 || std::strcmp(argv[1], MeasureArgument) != 0)
        return std::nullopt;
    QStringList args;
    for (int i = 2; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    return args;
}

// In the measuring process: r on standard output, for OwnProcess. Returns
// the process's exit status.
inline int PrintMeasurement(const Run &r)
{
    std::printf("\nmeasured %.3f %ld %ld %ld\n", r.ms, r.peakKiB, r.processKiB, r.check);
    std::fflush(stdout);
    return 0;
}

// Starts this benchmark's program to measure, with args, and waits for its
// Run. A child that fails, or does not end within MeasureTimeoutMs (it is
// killed then), ends the benchmark.
inline Run OwnProcess(const QStringList &args)
{
    std::fflush(stdout);
    std::fflush(stderr);
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), QStringList{QString::fromLatin1(MeasureArgument)} + args);
    if (!child.waitForFinished(MeasureTimeoutMs)) {
        child.kill();
        child.waitForFinished();
        std::fprintf(stderr, "a benchmark's measuring process did not end within %d minutes\n",
                     MeasureTimeoutMs / 60000);
        std::exit(1);
    }
    Run r;
    r.where = "in a process of its own";
    const QList<QByteArray> lines = child.readAllStandardOutput().split('\n');
    for (const QByteArray &line : lines) {
        if (!line.startsWith("measured "))
            continue;
        const QList<QByteArray> v = line.split(' ');
        if (v.size() == 5 && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0) {
            r.ms = v[1].toDouble();
            r.peakKiB = v[2].toLong();
            r.processKiB = v[3].toLong();
            r.check = v[4].toLong();
            return r;
        }
    }
    std::fprintf(stderr, "a benchmark's measuring process ended without its measurement\n");
    std::exit(1);
}

// Times run in this process. The peak is the process's own high-water mark
// reset just before, less what it held then, so each run reports its own
// peak; processKiB counts what was held before too.
inline Run InProcess(const std::function<void()> &run)
{
    Run r = Measured([&] {
        run();
        return 0L;
    });
    r.where = "in the benchmark's process";
    return r;
}

// Times a peer program to its end, its standard input and output taken
// from and sent to the files given (none: /dev/null). Its peak memory is
// read by GNU time, which forks it from a small process: the kernel's
// account of a child spawned straight from here would count this process's
// own memory in it.
inline Run Tool(const QString &program, const QStringList &args, const QString &input = {},
                const QString &output = {})
{
    static const QString time = QStringLiteral("/usr/bin/time");
    const bool timed = QFileInfo::exists(time);
    const QString peakFile = QDir::temp().filePath(QStringLiteral("bench-peak-%1").arg(getpid()));
    QStringList command;
    if (timed)
        command << time << QStringLiteral("-f") << QStringLiteral("%M") << QStringLiteral("-o") << peakFile;
    command << program << args;
    std::vector<QByteArray> bytes;
    for (const QString &a : command)
        bytes.push_back(a.toLocal8Bit());
    std::vector<char *> argv;
    for (QByteArray &b : bytes)
        argv.push_back(b.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const QByteArray in = input.isEmpty() ? QByteArray("/dev/null") : input.toLocal8Bit();
    const QByteArray out = output.isEmpty() ? QByteArray("/dev/null") : output.toLocal8Bit();
    posix_spawn_file_actions_addopen(&actions, 0, in.constData(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    Run r;
    QElapsedTimer t;
    t.start();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    r.ms = t.nsecsElapsed() / 1e6;
    posix_spawn_file_actions_destroy(&actions);
    QFile peak(peakFile);
    if (timed && peak.open(QIODevice::ReadOnly))
        r.peakKiB = peak.readAll().trimmed().split('\n').constLast().toLong();
    peak.remove();
    return r;
}

// The median of values (the mean of the middle two for an even count).
inline double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The project's runs and the peer's, taken in turn, and the ratio of each
// pair.
struct Pairs {
    std::vector<Run> ours, peer;
    std::vector<double> ratios;

    double medianRatio() const { return Median(ratios); }
    double lowRatio() const { return ratios.empty() ? 0 : *std::min_element(ratios.begin(), ratios.end()); }
    double highRatio() const { return ratios.empty() ? 0 : *std::max_element(ratios.begin(), ratios.end()); }
    static double MedianMs(const std::vector<Run> &runs)
    {
        std::vector<double> ms;
        for (const Run &r : runs)
            ms.push_back(r.ms);
        return Median(ms);
    }
    static long PeakKiB(const std::vector<Run> &runs)
    {
        long peak = 0;
        for (const Run &r : runs)
            peak = std::max(peak, r.peakKiB);
        return peak;
    }
    static long ProcessKiB(const std::vector<Run> &runs)
    {
        long peak = 0;
        for (const Run &r : runs)
            peak = std::max(peak, r.processKiB);
        return peak;
    }
};

// Runs ours and peer in turn, count pairs, the order swapped every other
// pair so neither side always runs on a warm (or cold) machine.
inline Pairs Alternate(int count, const std::function<Run()> &ours, const std::function<Run()> &peer)
{
    Pairs p;
    for (int i = 0; i < count; ++i) {
        Run a, b;
        if (i % 2 == 0) {
            a = ours();
            b = peer();
        } else {
            b = peer();
            a = ours();
        }
        p.ours.push_back(a);
        p.peer.push_back(b);
        p.ratios.push_back(b.ms > 0 ? a.ms / b.ms : 0);
    }
    return p;
}

// One side's median time and its whole process's peak: a peer program's
// own (GNU time); for a run in a process of ours, what the process held at
// the start and the most the command added to it.
inline void PrintSide(const char *name, const std::vector<Run> &runs)
{
    const long process = Pairs::ProcessKiB(runs);
    const long own = Pairs::PeakKiB(runs);
    const char *where = runs.empty() ? "" : runs.front().where;
    std::printf("  %-8s %10.1f ms median, peak %8.1f MiB whole process", name, Pairs::MedianMs(runs),
                (process > 0 ? process : own) / 1024.0);
    if (process > 0)
        std::printf(" (%s: the command's own %.1f MiB on what the process held)\n", where, own / 1024.0);
    else
        std::printf(" (%s)\n", where);
}

// Prints one measured size: both sides' median times and peak memory, the
// median ratio with its spread, the goal and whether it is met. Returns
// whether it is.
inline bool Report(const char *what, const char *peerName, const Pairs &p, double goal)
{
    const bool met = p.medianRatio() <= goal;
    std::printf("%s\n", what);
    PrintSide("ours", p.ours);
    PrintSide(peerName, p.peer);
    std::printf("  %-8s %.2fx median of %zu pairs (spread %.2f-%.2f); goal <= %.2fx: %s\n", "ratio", p.medianRatio(),
                p.ratios.size(), p.lowRatio(), p.highRatio(), goal, met ? "met" : "NOT met");
    std::fflush(stdout);
    return met;
}

} // namespace bench
