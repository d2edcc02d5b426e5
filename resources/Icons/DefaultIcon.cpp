// Writes the default application icon, Default.ico, into the folder given
// as the only argument: the engine's own icon as an icon file. Run at build
// time; the designer ships the folder and offers the file in its icon list.

#include "platform/ImageResources.h"

#include <QDir>
#include <QFile>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: default_icon FOLDER\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QFile file(QDir(folder).filePath(QStringLiteral("Default.ico")));
    const QByteArray bytes = platform::DefaultIconFile();
    if (!QDir().mkpath(folder) || !file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "default_icon: %s cannot be written\n", qPrintable(file.fileName()));
        return 1;
    }
    return 0;
}
