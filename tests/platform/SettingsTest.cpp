/*
 * Tests the per-application settings store. Values saved under an application, section and key
 * read back whatever the case of the section or key. A missing key, or another application, gives
 * the caller's default, and deleting removes a key. Application names are turned into safe file
 * names.
 */
#include "platform/Settings.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace platform;

TEST(Settings, SaveGetDeleteIgnoringKeyCase)
{
    SaveSetting("My App", "Settings", "Form2Left", 120);
    EXPECT_EQ(GetSetting("My App", "Settings", "form2left").toInt(), 120);
    SaveSetting("My App", "settings", "FORM2LEFT", 240); // the same key
    // "settings" and "Settings" also match as sections, so this save replaced the 120.
    EXPECT_EQ(GetSetting("My App", "Settings", "Form2Left").toInt(), 240);
    EXPECT_EQ(GetSetting("My App", "Settings", "Missing", "dflt").toString(), "dflt");
    EXPECT_EQ(GetSetting("Other", "Settings", "Form2Left", 7).toInt(), 7) << "applications are apart";

    DeleteSetting("My App", "Settings", "form2LEFT");
    EXPECT_EQ(GetSetting("My App", "Settings", "Form2Left", -1).toInt(), -1);

    EXPECT_TRUE(SettingsFilePath("My App").startsWith(
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)));
    EXPECT_TRUE(QFileInfo::exists(SettingsFilePath("My App")));
}

TEST(Settings, ApplicationNamesAreMadeSafeAsFileNames)
{
    EXPECT_EQ(SafeFileName("a/b"), "a_b");
    EXPECT_EQ(SafeFileName(".."), "_..");
    EXPECT_EQ(SafeFileName(""), "_");
    SaveSetting("../evil", "S", "K", 1);
    // "../evil" ends in the same folder as "x", so its dots and slash cannot climb out of the
    // settings folder.
    EXPECT_EQ(QFileInfo(SettingsFilePath("../evil")).dir(), QFileInfo(SettingsFilePath("x")).dir());
    EXPECT_EQ(GetSetting("../evil", "S", "K").toInt(), 1);
}
