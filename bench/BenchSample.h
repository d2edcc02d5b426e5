#pragma once

// The sample application holding many records, and the peers' copy of the
// same rows as text lines.

#include "bench/BenchEngine.h"
#include "recordstore/DataSet.h"
#include "recordstore/RecordStore.h"

#include <QByteArray>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace bench {

// Makes this process run as a user's program would, before its
// QApplication is made: on the offscreen platform unless another is named,
// with a home and settings folders of its own for the process's life.
inline void UsePrivateHome()
{
    static QTemporaryDir home;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/.config").toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", home.path().toLocal8Bit());
}

// The peer's program found on the path; empty (and said on standard
// output) when it is missing.
inline QString PeerProgram(const char *benchmark, const char *name)
{
    const QString path = QStandardPaths::findExecutable(QString::fromLatin1(name));
    if (path.isEmpty())
        std::printf("%s: %s not found, no peer to compare with\n", benchmark, name);
    return path;
}

// A box of the record page focused, as a click on the page would, once
// the windows shown or hidden before have settled.
inline void FocusBox(engine::Form2 &w, QWidget *box)
{
    w.activateWindow();
    for (int i = 0; i < 100 && QApplication::activeWindow() != &w; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    box->setFocus();
    QCoreApplication::processEvents();
}

// Rows imported through the user's Import; more records repeat them.
constexpr int ImportedRows = 10000;

// The record counts a benchmark that scales with records runs at: 10,000
// and 100,000, and 1,000,000 with "--1m" among the arguments.
inline std::vector<int> RecordCounts(int argc, char **argv)
{
    std::vector<int> counts = {10000, 100000};
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--1m") == 0)
            counts.push_back(1000000);
    return counts;
}

// The number of pairs: the first plain number among the arguments, else
// fallback.
inline int PairCount(int argc, char **argv, int fallback)
{
    for (int i = 1; i < argc; ++i)
        if (std::atoi(argv[i]) > 0)
            return std::atoi(argv[i]);
    return fallback;
}

// The sample application started in folder with count records: the first
// rows (up to ImportedRows) imported through the user's Import, the rest
// copies of them in turn, written straight into the data set.
inline std::unique_ptr<engine::Engine> StartSampleWithRecords(const QString &folder, int count)
{
    std::unique_ptr<engine::Engine> e = StartSample(folder);
    const int imported = std::min(count, ImportedRows);
    WriteSampleRows(QDir(folder).filePath(QStringLiteral("rows.csv")), imported);
    if (!ImportDelimited(*e, folder, QStringLiteral("rows.csv")) || e->store().state().RecordCount != imported) {
        std::fprintf(stderr, "the sample's rows were not imported\n");
        std::exit(1);
    }
    QFile::remove(QDir(folder).filePath(QStringLiteral("rows.csv")));
    if (count > imported) {
        recordstore::StoreState &s = e->store().state();
        recordstore::DataSet data(s);
        std::vector<QByteArray> rows;
        for (int r = 1; r <= imported; ++r)
            rows.push_back(data.ReadRecord(r));
        for (int r = imported + 1; r <= count; ++r)
            data.WriteRecord(r, rows[size_t((r - 1) % imported)]);
        data.CloseAll();
        e->store().RecountRecords();
    }
    return e;
}

// The same rows as the data set StartSampleWithRecords makes, as the
// sample's delimited text with one line a row (the memo's line break a
// space), for grep and sort.
inline void WriteSampleLines(const QString &path, int count, const QString &scratch)
{
    const int imported = std::min(count, ImportedRows);
    WriteSampleRows(scratch, imported);
    QFile in(scratch);
    in.open(QIODevice::ReadOnly);
    QByteArray text = in.readAll();
    in.close();
    QFile::remove(scratch);
    text = text.mid(text.indexOf('\n') + 1); // no header
    text.replace("\r\non day", " on day");
    text.replace("\r\n", "\n");
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
    for (int done = 0; done < count; done += imported) {
        if (count - done >= imported) {
            out.write(text);
            continue;
        }
        qsizetype end = 0;
        for (int line = 0; line < count - done; ++line)
            end = text.indexOf('\n', end) + 1;
        out.write(text.left(end));
    }
}

// One size of a benchmark over records: the sample application started
// with count records in a folder of its own in dir, and the same rows as
// text lines beside it for the peer; both go with the object.
struct SampleRecords {
    SampleRecords(const QTemporaryDir &dir, int count)
        : folder(dir.filePath(QStringLiteral("app%1").arg(count))), lines(dir.filePath(QStringLiteral("rows.txt"))),
          engine(StartSampleWithRecords(folder, count))
    {
        WriteSampleLines(lines, count, dir.filePath(QStringLiteral("scratch.csv")));
    }
    ~SampleRecords()
    {
        engine.reset();
        QDir(folder).removeRecursively();
        QFile::remove(lines);
    }
    SampleRecords(const SampleRecords &) = delete;
    SampleRecords &operator=(const SampleRecords &) = delete;

    const QString folder, lines;
    std::unique_ptr<engine::Engine> engine;
};

} // namespace bench
