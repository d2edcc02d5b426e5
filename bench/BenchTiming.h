#pragma once

#include <QDir>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QString>

#include <algorithm>
#include <functional>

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

} // namespace bench
