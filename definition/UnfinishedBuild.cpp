/*
 * Builds the hidden marker path beside a program, so "/apps/Shop" becomes
 * "/apps/.Shop.unfinished-build", and reports whether that marker exists.
 */
#include "definition/UnfinishedBuild.h"

#include <QFileInfo>

namespace definition {

QString UnfinishedBuildPath(const QString &program)
{
    const QFileInfo info(program);
    return info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".unfinished-build");
}

bool BuildUnfinished(const QString &program)
{
    return !program.isEmpty() && QFileInfo::exists(UnfinishedBuildPath(program));
}

} // namespace definition
