#include "tests/support/TestSupport.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>

namespace testsupport {

QByteArray ReadAll(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

void WriteAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

QByteArray ProgramOutput(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(30000);
    return p.readAllStandardOutput();
}

QString Hex(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex(' '));
}

ChildReport RunInCommaLocale(const char *reportVariable, const QString &childTest)
{
    TempDir dir;
    const QString report = dir.file(QStringLiteral("report.txt"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LOCPATH"), QStringLiteral(COMMA_LOCALE_PATH));
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("de_DE.UTF-8"));
    env.insert(QStringLiteral("LANG"), QStringLiteral("de_DE.UTF-8"));
    env.insert(QString::fromLatin1(reportVariable), report);
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + childTest});
    ChildReport result;
    result.finished = child.waitForFinished(120000 * SlowdownFactor());
    result.exitCode = child.exitCode();
    result.output = child.readAll();
    QFile file(report);
    if (file.open(QIODevice::ReadOnly))
        result.report = file.readAll();
    return result;
}

} // namespace testsupport
