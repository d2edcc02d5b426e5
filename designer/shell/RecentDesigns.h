#pragma once

#include <QString>

#include <array>

namespace designer::shell {

using RecentDesigns = std::array<QString, 5>;

// The name that never enters the recent list: the empty default design.
inline const QString DefaultDesignName = QStringLiteral("Default.vmf");

// The recent list once the design at fullPath has been read: it goes to
// the head and the fifth design falls off. A design already listed (the
// same text exactly) keeps its place, and a file named exactly
// "Default.vmf" is never entered; then the list comes back unchanged.
RecentDesigns WithRecentDesign(const RecentDesigns &list, const QString &fullPath);

// Writes the list into records 1 to 5 of the settings file at path,
// leaving its other records as they are. A path too long for a record
// leaves its record empty. False when the file could not be written.
bool WriteRecentDesigns(const QString &settingsPath, const RecentDesigns &list);

} // namespace designer::shell
