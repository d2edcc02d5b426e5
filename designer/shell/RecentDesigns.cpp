/*
 * Keeps the five-entry recent designs list: WithRecentDesign puts a newly read path at the head,
 * and WriteRecentDesigns stores the list in records 1 to 5 of the settings file.
 */
#include "designer/shell/RecentDesigns.h"

#include "designer/shell/SettingsFile.h"
#include "platform/Files.h"
#include "platform/RuntimeError.h"

#include <QFileInfo>

#include <algorithm>

namespace designer::shell {

RecentDesigns WithRecentDesign(const RecentDesigns &list, const QString &fullPath)
{
    if (fullPath.isEmpty() || QFileInfo(fullPath).fileName() == DefaultDesignName ||
        std::find(list.begin(), list.end(), fullPath) != list.end())
        return list;
    RecentDesigns shifted;
    shifted[0] = fullPath;
    // With {A,B,C,D,E} and a new path P, the result is {P,A,B,C,D}; E falls off.
    std::copy(list.begin(), list.end() - 1, shifted.begin() + 1);
    return shifted;
}

bool WriteRecentDesigns(const QString &settingsPath, const RecentDesigns &list)
{
    try {
        QByteArray file;
        // A missing settings file starts from empty bytes, and the records are written into that.
        if (QFileInfo::exists(settingsPath))
            file = platform::ReadFileWhole(settingsPath);
        for (int r = 1; r <= settingsfile::RecentCount; ++r)
            if (!settingsfile::WriteRecord(file, r, list[size_t(r - 1)]))
                settingsfile::WriteRecord(file, r, QString());
        platform::WriteFileWhole(settingsPath, file, false, platform::Replaces::OwnFile);
        return true;
    } catch (const platform::RuntimeError &) {
        return false;
    }
}

} // namespace designer::shell
