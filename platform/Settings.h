#pragma once

#include <QString>
#include <QVariant>

namespace platform {

// The per-user settings store, addressed as the registry is: application,
// section, key. Each application name has one INI file in the user's
// configuration folder; a section is a group; keys compare ignoring case.
void SaveSetting(const QString &app, const QString &section, const QString &key, const QVariant &value);
QVariant GetSetting(const QString &app, const QString &section, const QString &key,
                    const QVariant &defaultValue = {});
void DeleteSetting(const QString &app, const QString &section, const QString &key);
void DeleteSection(const QString &app, const QString &section);

// The INI file that holds an application's settings.
QString SettingsFilePath(const QString &app);

// A name made safe as one file-name component: no "/", no NUL, never "."
// or "..", never empty.
QString SafeFileName(const QString &name);

} // namespace platform
