#include "tests/support/VirtualScreen.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QThread>
#include <QtEndian>

#include <algorithm>

#include <unistd.h>

namespace testsupport {

namespace {

void Stop(QProcess &p)
{
    if (p.state() == QProcess::NotRunning)
        return;
    p.terminate();
    if (!p.waitForFinished(5000)) {
        p.kill();
        p.waitForFinished();
    }
}

// Whether the process holds a listening socket of the display: the
// system's table of local sockets names each socket's inode, and the
// process's descriptors name the inodes it holds.
bool HoldsDisplaySocket(qint64 pid, int display)
{
    QFile table(QStringLiteral("/proc/net/unix"));
    if (!table.open(QIODevice::ReadOnly))
        return false;
    const QByteArray name = "/tmp/.X11-unix/X" + QByteArray::number(display);
    QSet<QByteArray> inodes;
    for (const QByteArray &line : table.readAll().split('\n')) {
        const QList<QByteArray> cells = line.simplified().split(' ');
        if (cells.size() >= 8 && (cells[7] == name || cells[7] == '@' + name))
            inodes.insert("socket:[" + cells[6] + ']');
    }
    const QString fds = QStringLiteral("/proc/%1/fd").arg(pid);
    const QStringList entries = QDir(fds).entryList(QDir::Files | QDir::System);
    return std::any_of(entries.begin(), entries.end(), [&](const QString &fd) {
        char target[64];
        const ssize_t n = ::readlink(QFile::encodeName(fds + QLatin1Char('/') + fd).constData(), target,
                                     sizeof target);
        return n > 0 && inodes.contains(QByteArray(target, int(n)));
    });
}

} // namespace

VirtualScreen::~VirtualScreen()
{
    Stop(m_manager);
    Stop(m_server);
}

bool VirtualScreen::Start(const QString &server)
{
    // The server picks a free display itself and writes its number on its
    // standard output once it answers, so screens started side by side by
    // other tests never share a display.
    m_server.setProcessChannelMode(QProcess::SeparateChannels);
    m_server.start(server, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                            QStringLiteral("0"), QStringLiteral("1280x1024x24"), QStringLiteral("-dpi"),
                            QStringLiteral("96"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    if (!m_server.waitForStarted(10000)) {
        m_failure = QStringLiteral("%1 could not be started: %2").arg(server, m_server.errorString());
        return false;
    }
    QByteArray answer;
    QDeadlineTimer deadline(60000);
    while (!answer.contains('\n') && !deadline.hasExpired() && m_server.state() != QProcess::NotRunning) {
        m_server.waitForReadyRead(200);
        answer += m_server.readAllStandardOutput();
    }
    bool ok = false;
    const int number = answer.trimmed().toInt(&ok);
    if (!ok) {
        m_failure = QStringLiteral("%1 named no display (%2): %3")
                        .arg(server, m_server.state() == QProcess::NotRunning ? QStringLiteral("it ended")
                                                                              : QStringLiteral("no answer in 60 s"),
                             QString::fromLocal8Bit(m_server.readAllStandardError()).right(2000));
        Stop(m_server);
        return false;
    }
    m_display = QStringLiteral(":%1").arg(number);
    // The display is ours only while our server holds its listening socket.
    if (!HoldsDisplaySocket(m_server.processId(), number)) {
        m_failure = QStringLiteral("display %1 is not held by the server this test started").arg(m_display);
        Stop(m_server);
        return false;
    }
    return true;
}

bool VirtualScreen::StartWindowManager(const QString &manager)
{
    m_manager.setProcessEnvironment(Environment());
    m_manager.start(manager, {});
    if (!m_manager.waitForStarted(10000)) {
        m_failure = QStringLiteral("%1 could not be started: %2").arg(manager, m_manager.errorString());
        return false;
    }
    QDeadlineTimer deadline(30000);
    while (!deadline.hasExpired() && m_manager.state() != QProcess::NotRunning) {
        QProcess ask;
        ask.setProcessEnvironment(Environment());
        ask.start(QStringLiteral("xdotool"), {QStringLiteral("get_desktop")});
        if (ask.waitForFinished(5000) && ask.exitStatus() == QProcess::NormalExit && ask.exitCode() == 0)
            return true;
        QThread::msleep(100);
    }
    m_failure = QStringLiteral("%1 on %2 %3: %4")
                    .arg(manager, m_display,
                         m_manager.state() == QProcess::NotRunning
                             ? QStringLiteral("ended with code %1").arg(m_manager.exitCode())
                             : QStringLiteral("did not answer for the desktop in 30 s"),
                         QString::fromLocal8Bit(m_manager.readAllStandardError()).right(2000));
    return false;
}

QProcessEnvironment VirtualScreen::Environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.insert(QStringLiteral("DISPLAY"), m_display);
    return env;
}

QString VirtualScreen::Tool(const QStringList &args) const
{
    QProcess tool;
    tool.setProcessEnvironment(Environment());
    tool.start(QStringLiteral("xdotool"), args);
    tool.waitForFinished(10000);
    QThread::msleep(150);
    return QString::fromLocal8Bit(tool.readAllStandardOutput());
}

void VirtualScreen::Click(QPoint at, int button, const QString &window) const
{
    QStringList move{QStringLiteral("mousemove")};
    if (!window.isEmpty())
        move << QStringLiteral("--window") << window;
    Tool(move << QString::number(at.x()) << QString::number(at.y()));
    Tool({QStringLiteral("click"), QString::number(button)});
}

QByteArray VirtualScreen::Dump(const QString &window) const
{
    QProcess dump;
    dump.setProcessEnvironment(Environment());
    QStringList args{QStringLiteral("-silent")};
    if (window.isEmpty())
        args << QStringLiteral("-root");
    else
        args << QStringLiteral("-id") << window;
    dump.start(QStringLiteral("xwd"), args);
    dump.waitForFinished(20000);
    return dump.readAllStandardOutput();
}

QImage VirtualScreen::Grab(const QString &window) const
{
    return ReadWindowDump(Dump(window));
}

// A screenshot in the X window dump format: a big-endian header of 25
// numbers, the window name, the colour table, then the rows.
QImage ReadWindowDump(const QByteArray &bytes)
{
    if (bytes.size() < 100)
        return {};
    auto field = [&](int k) { return qFromBigEndian<quint32>(bytes.constData() + 4 * k); };
    const quint32 headerSize = field(0), width = field(4), height = field(5), byteOrder = field(7);
    const quint32 bitsPerPixel = field(11), bytesPerLine = field(12);
    const quint32 red = field(14), green = field(15), blue = field(16), colours = field(19);
    const qint64 start = qint64(headerSize) + qint64(colours) * 12;
    // Pixels of 24 bits are packed in 3 bytes, their rows padded.
    const quint32 bytesPerPixel = bitsPerPixel / 8;
    if ((bitsPerPixel != 24 && bitsPerPixel != 32) || width == 0 || width > 10000 || height > 10000 ||
        bytesPerLine < width * bytesPerPixel || start + qint64(bytesPerLine) * height > bytes.size())
        return {};
    auto channel = [](quint32 pixel, quint32 mask) {
        if (mask == 0)
            return 0u;
        int shift = 0;
        while (!(mask & 1u)) {
            mask >>= 1;
            ++shift;
        }
        return ((pixel >> shift) & mask) * 255u / mask;
    };
    QImage image(int(width), int(height), QImage::Format_RGB32);
    for (quint32 y = 0; y < height; ++y) {
        const char *row = bytes.constData() + start + qint64(y) * bytesPerLine;
        auto *out = reinterpret_cast<QRgb *>(image.scanLine(int(y)));
        for (quint32 x = 0; x < width; ++x) {
            const uchar *at = reinterpret_cast<const uchar *>(row) + bytesPerPixel * x;
            quint32 p = 0;
            for (quint32 k = 0; k < bytesPerPixel; ++k)
                p |= quint32(at[k]) << (8 * (byteOrder == 0 ? k : bytesPerPixel - 1 - k));
            out[x] = qRgb(int(channel(p, red)), int(channel(p, green)), int(channel(p, blue)));
        }
    }
    return image;
}

} // namespace testsupport
