/*
 * Stores per-application settings in one INI file each, under a Formacet folder in the user's
 * configuration location. Each call opens the file afresh through QSettings, looks up the section
 * and key as already stored ignoring case, and uses that spelling, so a key saved as "Width" is
 * read, overwritten or removed when asked for as "WIDTH". Names not yet stored keep the caller's
 * spelling.
 */
#include "platform/Settings.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace platform {

namespace {

constexpr auto kFolder = "Formacet";

QString configRoot()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + '/' + kFolder;
}

// The stored spelling of key in the open group, found ignoring case.
QString storedKey(QSettings &s, const QString &key)
{
    const QStringList keys = s.childKeys();
    for (const QString &k : keys)
        if (k.compare(key, Qt::CaseInsensitive) == 0)
            return k;
    // Empty means no such key; callers then use their own spelling.
    return {};
}

QString storedGroup(QSettings &s, const QString &section)
{
    const QStringList groups = s.childGroups();
    for (const QString &g : groups)
        if (g.compare(section, Qt::CaseInsensitive) == 0)
            return g;
    // With no match the caller's spelling is returned, so a new group is made under it.
    return section;
}

} // namespace

QString SafeFileName(const QString &name)
{
    QString out;
    out.reserve(name.size());
    for (QChar c : name) {
        if (c == '/' || c == '\\' || c.unicode() < 0x20)
            out += '_';
        else
            out += c;
    }
    // Trimming comes after control characters became "_", so only blanks are trimmed; " a/b "
    // gives "a_b".
    out = out.trimmed();
    // The prefix turns "", "." and ".." into "_", "_." and "_..".
    if (out.isEmpty() || out == "." || out == "..")
        out = "_" + out;
    return out;
}

QString SettingsFilePath(const QString &app)
{
    return configRoot() + '/' + SafeFileName(app) + ".ini";
}

void SaveSetting(const QString &app, const QString &section, const QString &key, const QVariant &value)
{
    // The folder must exist for QSettings to write the file.
    QDir().mkpath(configRoot());
    QSettings s(SettingsFilePath(app), QSettings::IniFormat);
    s.beginGroup(storedGroup(s, section));
    const QString existing = storedKey(s, key);
    s.setValue(existing.isEmpty() ? key : existing, value);
}

QVariant GetSetting(const QString &app, const QString &section, const QString &key, const QVariant &defaultValue)
{
    QSettings s(SettingsFilePath(app), QSettings::IniFormat);
    s.beginGroup(storedGroup(s, section));
    const QString existing = storedKey(s, key);
    if (existing.isEmpty())
        return defaultValue;
    return s.value(existing, defaultValue);
}

void DeleteSetting(const QString &app, const QString &section, const QString &key)
{
    QSettings s(SettingsFilePath(app), QSettings::IniFormat);
    s.beginGroup(storedGroup(s, section));
    const QString existing = storedKey(s, key);
    if (!existing.isEmpty())
        s.remove(existing);
}

void DeleteSection(const QString &app, const QString &section)
{
    QSettings s(SettingsFilePath(app), QSettings::IniFormat);
    s.remove(storedGroup(s, section));
}

} // namespace platform
