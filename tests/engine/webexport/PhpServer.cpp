/*
 * Starts PHP's built-in web server on a loopback port over a folder. It then drives that server
 * with a python3 process for each GET or POST and a curl process for status codes. The constructor
 * tries up to ten ports taken from the process id and probes each until it accepts a connection.
 * m_port stays 0 when no port worked, which running() reports. Every request starts its own
 * process and waits for it, so each call blocks until the answer or a timeout.
 */
#include "tests/engine/webexport/PhpServer.h"
#include "tests/support/TestSupport.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QThread>

namespace {

// Whether something answers on the port yet.
bool Answers(int port)
{
    QProcess probe;
    // The probe exits with code 0 only when the connection opened within its one-second timeout; a
    // refused connection raises in Python and gives a nonzero code.
    probe.start(testsupport::Python(), {"-c", QString("import socket; socket.create_connection(('127.0.0.1', %1), 1)").arg(port)});
    return probe.waitForFinished(5000) && probe.exitCode() == 0;
}

} // namespace

PhpServer::PhpServer(const QString &folder)
{
    for (int attempt = 0; attempt < 10 && m_port == 0; ++attempt) {
        // Example: pid 1000 and attempt 0 give 20000 + 7000 % 30000 = 27000; attempt 1 adds 131,
        // giving 27131. Ports stay within 20000 to 49999.
        const int port = 20000 + int((QCoreApplication::applicationPid() * 7 + attempt * 131) % 30000);
        m_php.setProcessChannelMode(QProcess::MergedChannels);
        m_php.start("php", {"-S", QString("127.0.0.1:%1").arg(port), "-t", folder});
        // When php cannot be started at all, another port would not help, so the constructor stops
        // with m_port 0.
        if (!m_php.waitForStarted(5000))
            return;
        // Up to 50 probes 100 ms apart. A server that has already exited, for instance because its
        // port was taken, breaks out at once so the next port is tried.
        for (int wait = 0; wait < 50; ++wait) {
            if (m_php.state() != QProcess::Running)
                break;
            if (Answers(port)) {
                m_port = port;
                return;
            }
            QThread::msleep(100);
        }
        // The failed server is ended before the next attempt reuses the same QProcess.
        m_php.kill();
        m_php.waitForFinished(5000);
    }
}

PhpServer::~PhpServer()
{
    if (m_php.state() != QProcess::NotRunning) {
        m_php.kill();
        m_php.waitForFinished(5000);
    }
}

QByteArray PhpServer::get(const QString &pathAndQuery) const
{
    return request(pathAndQuery, nullptr);
}

QByteArray PhpServer::post(const QString &path, const QList<QPair<QString, QString>> &fields) const
{
    return request(path, &fields);
}

QByteArray PhpServer::request(const QString &path, const QList<QPair<QString, QString>> *fields) const
{
    // Fields are sent as a JSON array of [name, value] pairs. A GET sends an empty array, and the
    // script builds a body only when its last argument is "post".
    QJsonArray pairs;
    if (fields)
        for (const auto &[name, value] : *fields)
            pairs.append(QJsonArray{name, value});
    const QString script = QStringLiteral(
        "import json, sys, urllib.parse, urllib.request\n"
        "url, fields = sys.argv[1], json.loads(sys.stdin.read())\n"
        "data = urllib.parse.urlencode([tuple(f) for f in fields]).encode('latin-1') if sys.argv[2] == 'post' else None\n"
        "sys.stdout.buffer.write(urllib.request.urlopen(url, data, 10).read())\n");
    QProcess python;
    // The fields go through standard input: a post may be larger than a
    // command line allows.
    python.start(testsupport::Python(),
                 {"-c", script, QString("http://127.0.0.1:%1/%2").arg(m_port).arg(path), fields ? "post" : "get"});
    python.write(QJsonDocument(pairs).toJson(QJsonDocument::Compact));
    python.closeWriteChannel();
    // After a timeout, whatever output came so far is returned, which may be empty.
    python.waitForFinished(20000);
    return python.readAllStandardOutput();
}

int PhpServer::status(const QString &pathAndQuery, QByteArray *body) const
{
    QProcess curl;
    // -w prints a newline and the status code after the body.
    curl.start("curl", {"-s", "--max-time", "10", "-w", "\n%{http_code}", QString("http://127.0.0.1:%1/%2").arg(m_port).arg(pathAndQuery)});
    if (!curl.waitForFinished(15000))
        curl.kill();
    QByteArray out = curl.readAllStandardOutput();
    // Example: output "hello\n200" gives end 5, body "hello" and status 200. With no newline at
    // all, the body is empty and the status is 0.
    const qsizetype end = out.lastIndexOf('\n');
    if (body)
        *body = out.left(qMax<qsizetype>(end, 0));
    return end < 0 ? 0 : out.mid(end + 1).toInt();
}
