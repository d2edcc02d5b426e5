#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace controls {

// The stored settings of a control placed on a window: named values kept
// with the window's design. A value equal to its default is not written, and
// a key that is missing, or holds something that is not of the setting's
// type, reads as its default.
using SettingsBag = QVariantMap;

template <typename T>
void WriteSetting(SettingsBag &bag, const QString &key, const T &value, const T &defaultValue)
{
    if (value == defaultValue)
        bag.remove(key);
    else
        bag.insert(key, QVariant::fromValue(value));
}

template <typename T> T ReadSetting(const SettingsBag &bag, const QString &key, const T &defaultValue)
{
    const auto it = bag.constFind(key);
    if (it == bag.constEnd())
        return defaultValue;
    QVariant value = *it;
    if (!value.convert(QMetaType::fromType<T>()))
        return defaultValue;
    return value.value<T>();
}

} // namespace controls
