#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <QWidget>

namespace testsupport {

void Activate(QWidget *window)
{
    window->activateWindow();
    for (int i = 0; i < 100 && QApplication::activeWindow() != window; ++i)
        QTest::qWait(10);
}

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

QString Python()
{
    return QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                              : QStringLiteral("python3");
}

ParsedDraft ParseMailDraft(const QString &draftPath, const QString &attachmentPath)
{
    const QString script = QStringLiteral("import email, sys\n"
                                          "m = email.message_from_binary_file(open(sys.argv[1], 'rb'))\n"
                                          "print(repr(m['To']))\n"
                                          "print(repr(m['Date']))\n"
                                          "print(m.defects)\n"
                                          "for part in m.walk():\n"
                                          "    if part.get_filename():\n"
                                          "        open(sys.argv[2], 'wb').write(part.get_payload(decode=True))\n"
                                          "        print(part.get_filename())\n");
    const QStringList out =
        QString::fromUtf8(ProgramOutput(Python(), {QStringLiteral("-c"), script, draftPath, attachmentPath}))
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ParsedDraft draft;
    draft.to = out.value(0);
    draft.date = out.value(1);
    draft.defects = out.value(2);
    draft.attachments = out.mid(3);
    return draft;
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
