#include "tests/support/VirtualScreen.h"

#include <QFileInfo>
#include <QThread>
#include <QtEndian>

namespace testsupport {

VirtualScreen::~VirtualScreen()
{
    for (QProcess *p : {&m_manager, &m_server}) {
        if (p->state() == QProcess::NotRunning)
            continue;
        p->terminate();
        if (!p->waitForFinished(5000)) {
            p->kill();
            p->waitForFinished();
        }
    }
}

bool VirtualScreen::Start(const QString &server)
{
    for (int n = 71; n < 200; ++n) {
        if (QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)))
            continue;
        m_display = QStringLiteral(":%1").arg(n);
        m_server.start(server, {m_display, QStringLiteral("-screen"), QStringLiteral("0"),
                                QStringLiteral("1280x1024x24"), QStringLiteral("-dpi"), QStringLiteral("96"),
                                QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        for (int wait = 0; wait < 100; ++wait) {
            if (QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)))
                return true;
            if (m_server.state() == QProcess::NotRunning)
                break;
            QThread::msleep(100);
        }
        m_server.kill();
        m_server.waitForFinished();
    }
    return false;
}

bool VirtualScreen::StartWindowManager(const QString &manager)
{
    m_manager.setProcessEnvironment(Environment());
    m_manager.start(manager, {});
    for (int wait = 0; wait < 100 && m_manager.state() != QProcess::NotRunning; ++wait) {
        QProcess ask;
        ask.setProcessEnvironment(Environment());
        ask.start(QStringLiteral("xdotool"), {QStringLiteral("get_desktop")});
        if (ask.waitForFinished(5000) && ask.exitStatus() == QProcess::NormalExit && ask.exitCode() == 0)
            return true;
        QThread::msleep(100);
    }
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
