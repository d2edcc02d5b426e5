// make_sample <engine> <program>: writes the sample application, a copy of
// the engine with the sample's definition appended.

#include "platform/Files.h"
#include "platform/RuntimeError.h"
#include "tests/samples/SampleApplication.h"

#include <QGuiApplication>

#include <cstdio>

// Exits with 2 on a wrong argument count, 1 when the engine cannot be read or the program cannot
// be written, and 0 after writing the engine followed by the sample definition.
int main(int argc, char *argv[])
{
    // A platform the caller already chose is kept; otherwise offscreen lets the gui application
    // start without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: make_sample <engine> <program>\n");
        return 2;
    }
    try {
        const QByteArray engine = platform::ReadFileWhole(args[1]);
        // Writing reports failure by returning false while reading the engine throws, so the two
        // failures are caught and worded apart.
        if (!samples::WriteGeneratedProgram(args[2], engine, samples::SampleDefinition())) {
            std::fprintf(stderr, "make_sample: cannot write %s\n", qPrintable(args[2]));
            return 1;
        }
    } catch (const platform::RuntimeError &e) {
        std::fprintf(stderr, "make_sample: cannot read %s: %s\n", qPrintable(args[1]), qPrintable(e.detail()));
        return 1;
    }
    return 0;
}
