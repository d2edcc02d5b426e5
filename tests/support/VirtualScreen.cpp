/*
 * Runs an X server and, when asked, a window manager as child processes, reads the display number
 * the server reports, and checks through /proc that the display's listening socket belongs to that
 * server. Programs and xdotool calls reach the screen through an environment whose DISPLAY names
 * it. Window positions and pixels are read over a new xcb connection opened for each call. Start
 * must succeed first, since every later call uses the display it sets, and the destructor stops
 * the window manager before the server.
 */
#include "tests/support/VirtualScreen.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QThread>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include <unistd.h>
#include <xcb/xcb.h>

namespace testsupport {

namespace {

// Does nothing for a process that never started or has ended; otherwise it asks the process to
// end, allows five seconds, then kills it and waits again.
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
    // Returns false when the socket table cannot be read.
    QFile table(QStringLiteral("/proc/net/unix"));
    if (!table.open(QIODevice::ReadOnly))
        return false;
    const QByteArray name = "/tmp/.X11-unix/X" + QByteArray::number(display);
    QSet<QByteArray> inodes;
    for (const QByteArray &line : table.readAll().split('\n')) {
        const QList<QByteArray> cells = line.simplified().split(' ');
        // Column 6 is the inode and column 7 the path; an '@' marks an abstract socket. For
        // display 3 both "/tmp/.X11-unix/X3" and "@/tmp/.X11-unix/X3" match, and inode 12345 is
        // stored as "socket:[12345]", the form readlink gives for a socket descriptor.
        if (cells.size() >= 8 && (cells[7] == name || cells[7] == '@' + name))
            inodes.insert("socket:[" + cells[6] + ']');
    }
    const QString fds = QStringLiteral("/proc/%1/fd").arg(pid);
    const QStringList entries = QDir(fds).entryList(QDir::Files | QDir::System);
    return std::any_of(entries.begin(), entries.end(), [&](const QString &fd) {
        char target[64];
        const ssize_t n = ::readlink(QFile::encodeName(fds + QLatin1Char('/') + fd).constData(), target,
                                     sizeof target);
        // readlink adds no terminating zero, so only the n bytes it returned are compared.
        return n > 0 && inodes.contains(QByteArray(target, int(n)));
    });
}

// A connection of the test's own to the screen's server, for reading where
// windows stand and what the screen shows there.
class ServerConnection {
public:
    // m_screenNumber is declared before m_connection, so its default 0 is set first and
    // xcb_connect then overwrites it with the screen named in the display string.
    explicit ServerConnection(const QString &display)
        : m_connection(xcb_connect(display.toLocal8Bit().constData(), &m_screenNumber))
    {
    }
    ~ServerConnection() { xcb_disconnect(m_connection); }
    ServerConnection(const ServerConnection &) = delete;
    ServerConnection &operator=(const ServerConnection &) = delete;

    // Null on a failed connection or when the screen number lies past the server's list of roots.
    const xcb_screen_t *Screen() const
    {
        if (xcb_connection_has_error(m_connection))
            return nullptr;
        xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
        for (int i = 0; it.rem > 0; ++i, xcb_screen_next(&it))
            if (i == m_screenNumber)
                return it.data;
        return nullptr;
    }

    QRect Place(const QString &window) const
    {
        const xcb_screen_t *screen = Screen();
        bool ok = false;
        // xdotool prints window ids in decimal with a trailing newline, hence the trim.
        const xcb_window_t id = window.trimmed().toUInt(&ok);
        if (!screen || !ok)
            return {};
        // The geometry gives only the size, because its position is relative to the parent, which
        // is the frame under a window manager; translating the window's origin into root
        // coordinates gives its place on the screen.
        const auto geometry = Reply(xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, id), nullptr));
        const auto corner = Reply(xcb_translate_coordinates_reply(
            m_connection, xcb_translate_coordinates(m_connection, id, screen->root, 0, 0), nullptr));
        // A gone window makes either request fail, which gives the empty rectangle.
        if (!geometry || !corner)
            return {};
        return QRect(corner->dst_x, corner->dst_y, geometry->width, geometry->height);
    }

    // The screen's pixels in an area inside it.
    QImage Read(const QRect &area) const
    {
        const xcb_screen_t *screen = Screen();
        if (!screen || area.isEmpty())
            return {};
        // An area reaching outside the screen makes the request fail and yields a null image.
        const auto image = Reply(xcb_get_image_reply(
            m_connection,
            xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, screen->root, qint16(area.x()), qint16(area.y()),
                          quint16(area.width()), quint16(area.height()), ~0u),
            nullptr));
        const xcb_visualtype_t *visual = Visual(*screen);
        if (!image || !visual)
            return {};
        int bitsPerPixel = 0, pad = 0;
        const xcb_setup_t *setup = xcb_get_setup(m_connection);
        // The pixmap format with the image's depth gives the bits per pixel and the row padding.
        for (xcb_format_iterator_t f = xcb_setup_pixmap_formats_iterator(setup); f.rem > 0; xcb_format_next(&f))
            if (f.data->depth == image->depth) {
                bitsPerPixel = f.data->bits_per_pixel;
                pad = f.data->scanline_pad;
            }
        if ((bitsPerPixel != 24 && bitsPerPixel != 32) || pad % 8 != 0 || pad == 0)
            return {};
        const int bytesPerPixel = bitsPerPixel / 8;
        // Rows are padded to whole pad units: a width of 5 at 24 bits with a pad of 32 gives (120
        // + 31) / 32 = 4 units of 4 bytes, so 16 bytes a row for 15 bytes of pixels.
        const qint64 bytesPerLine = (qint64(area.width()) * bitsPerPixel + pad - 1) / pad * (pad / 8);
        const uchar *data = xcb_get_image_data(image.get());
        // Data shorter than the expected rows gives a null image rather than reading past its end.
        if (xcb_get_image_data_length(image.get()) < bytesPerLine * area.height())
            return {};
        const bool leastFirst = setup->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST;
        QImage out(area.size(), QImage::Format_RGB32);
        for (int y = 0; y < area.height(); ++y) {
            const uchar *row = data + y * bytesPerLine;
            auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
            for (int x = 0; x < area.width(); ++x) {
                const uchar *at = row + x * bytesPerPixel;
                quint32 p = 0;
                for (int k = 0; k < bytesPerPixel; ++k)
                    p |= quint32(at[k]) << (8 * (leastFirst ? k : bytesPerPixel - 1 - k));
                line[x] = qRgb(Channel(p, visual->red_mask), Channel(p, visual->green_mask),
                               Channel(p, visual->blue_mask));
            }
        }
        return out;
    }

private:
    // xcb replies are allocated with malloc and so are released with free; a null reply from a
    // failed request is held as null.
    template <typename T> static std::unique_ptr<T, decltype(&std::free)> Reply(T *reply)
    {
        return {reply, &std::free};
    }

    // Finds the root visual, whose masks say where each colour lies in a pixel.
    static const xcb_visualtype_t *Visual(const xcb_screen_t &screen)
    {
        for (xcb_depth_iterator_t d = xcb_screen_allowed_depths_iterator(&screen); d.rem > 0; xcb_depth_next(&d))
            for (xcb_visualtype_iterator_t v = xcb_depth_visuals_iterator(d.data); v.rem > 0;
                 xcb_visualtype_next(&v))
                if (v.data->visual_id == screen.root_visual)
                    return v.data;
        return nullptr;
    }

    // A colour channel of a pixel, by its mask, as 0 to 255.
    static int Channel(quint32 pixel, quint32 mask)
    {
        if (mask == 0)
            return 0;
        // The shift moves the channel down to bit 0: mask 0xff00 gives shift 8 and mask 0xff, so
        // pixel 0x123456 gives 0x34. A 5-bit channel scales up, so 16 under mask 0x1f gives 16 *
        // 255 / 31 = 131.
        int shift = 0;
        while (!(mask & 1u)) {
            mask >>= 1;
            ++shift;
        }
        return int(((pixel >> shift) & mask) * 255u / mask);
    }

    int m_screenNumber = 0;
    xcb_connection_t *m_connection;
};

} // namespace

VirtualScreen::~VirtualScreen()
{
    // The manager ends first, while the server it talks to still runs.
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
    // Reads in 200 ms waits until a full line arrives, the server ends, or 60 seconds pass.
    while (!answer.contains('\n') && !deadline.hasExpired() && m_server.state() != QProcess::NotRunning) {
        m_server.waitForReadyRead(200);
        answer += m_server.readAllStandardOutput();
    }
    bool ok = false;
    // An empty or partial answer does not parse, so every failure to name a display ends here.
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
    // Needs Start to have set the display first.
    m_manager.setProcessEnvironment(Environment());
    m_manager.start(manager, {});
    if (!m_manager.waitForStarted(10000)) {
        m_failure = QStringLiteral("%1 could not be started: %2").arg(manager, m_manager.errorString());
        return false;
    }
    QDeadlineTimer deadline(30000);
    // Polls xdotool about every 100 ms, with up to five seconds per attempt, until a manager
    // answers for the desktop, the manager ends, or 30 seconds pass.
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
    // Removing the platform variable keeps a platform chosen for the tests themselves from
    // reaching programs shown here, so they use DISPLAY.
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.insert(QStringLiteral("DISPLAY"), m_display);
    return env;
}

QString VirtualScreen::Tool(const QStringList &args) const
{
    QProcess tool;
    tool.setProcessEnvironment(Environment());
    tool.start(QStringLiteral("xdotool"), args);
    // The output is returned even when the tool failed or timed out, so failure reads as empty or
    // partial output.
    tool.waitForFinished(10000);
    // The pause after every call gives the server and the programs time to act on the tool's
    // events before the caller goes on.
    QThread::msleep(150);
    return QString::fromLocal8Bit(tool.readAllStandardOutput());
}

void VirtualScreen::Click(QPoint at, int button, const QString &window) const
{
    // With --window, xdotool takes the point in the window's own coordinates.
    QStringList move{QStringLiteral("mousemove")};
    if (!window.isEmpty())
        move << QStringLiteral("--window") << window;
    Tool(move << QString::number(at.x()) << QString::number(at.y()));
    Tool({QStringLiteral("click"), QString::number(button)});
}

QRect VirtualScreen::Place(const QString &window) const
{
    // Each call opens and closes its own connection, so nothing is kept between calls.
    const ServerConnection server(m_display);
    return server.Place(window);
}

QImage VirtualScreen::Grab(const QString &window) const
{
    const ServerConnection server(m_display);
    const xcb_screen_t *screen = server.Screen();
    if (!screen)
        return {};
    const QRect whole(0, 0, screen->width_in_pixels, screen->height_in_pixels);
    // The window's place is clipped to the screen before reading; a gone window gives an empty
    // area and so a null image.
    return server.Read(window.isEmpty() ? whole : server.Place(window) & whole);
}

} // namespace testsupport
