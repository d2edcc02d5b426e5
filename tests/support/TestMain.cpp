// Runs a test binary's tests inside one offscreen QApplication, with a
// private home and configuration folder, a pinned locale and UTF-8 for
// files exchanged with other programs.

#include "platform/ExchangeText.h"
#include "platform/MsgBox.h"
#include "platform/NumberFormat.h"
#include "platform/Units.h"

#include <QApplication>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/.config").toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home.path() + "/.local/share").toLocal8Bit());
    qputenv("XDG_CACHE_HOME", (home.path() + "/.cache").toLocal8Bit());
    qputenv("TZ", "UTC");
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    platform::DefaultLocaleChanged();

    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    platform::SetLogicalDpiForTesting(96);
    // Files exchanged with other programs are UTF-8, as on a desktop of
    // today whatever locale the test run inherits; tests of a single-byte
    // desktop say so.
    platform::SetExchangeEncoding(platform::TextEncoding::Utf8);
    // A message box that a test did not script must never wait for a click:
    // it is answered by its default button and reported.
    struct UnscriptedMessages : platform::MessageSink {
        int show(const QString &text, int style, const QString &) override
        {
            ADD_FAILURE() << "unscripted message box: " << text.toStdString();
            return platform::DefaultAnswer(style);
        }
    } unscripted;
    platform::InstallMessageSink(&unscripted);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
