#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QProcess>
#include <QString>

// PHP's own web server over a folder, for the tests that run the export's
// scripts as a web server would: requests are made by python3's urllib.
class PhpServer {
public:
    explicit PhpServer(const QString &folder);
    ~PhpServer();
    bool running() const { return m_port != 0; }
    // The address of path on the server, for a client of the test's own.
    QString url(const QString &path) const { return QString("http://127.0.0.1:%1/%2").arg(m_port).arg(path); }

    // The answer's body to a GET of path (with its query), or to a form
    // POST of the fields, url-encoded as a browser sends them.
    QByteArray get(const QString &pathAndQuery) const;
    QByteArray post(const QString &path, const QList<QPair<QString, QString>> &fields) const;
    // curl's GET of path: the answer's status (0 when none came within a
    // few seconds) and body.
    int status(const QString &pathAndQuery, QByteArray *body = nullptr) const;

private:
    QByteArray request(const QString &path, const QList<QPair<QString, QString>> *fields) const;

    QProcess m_php;
    int m_port = 0;
};
