#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace controls {

// The stored settings of a control placed on a window: one value per key.
// A missing key reads as its default, and a value equal to its default is
// not written, so a store holds only what differs.
template <typename T> T ReadSetting(const QVariantMap &store, const QString &key, const T &defaultValue)
{
    const auto it = store.constFind(key);
    if (it == store.constEnd() || !it->canConvert<T>())
        return defaultValue;
    return it->value<T>();
}

template <typename T> void WriteSetting(QVariantMap &store, const QString &key, const T &value, const T &defaultValue)
{
    if (!(value == defaultValue))
        store.insert(key, QVariant::fromValue(value));
}

} // namespace controls
