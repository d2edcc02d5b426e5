#include "designer/builder/EarlierBuild.h"

#include "definition/DefinitionCodec.h"
#include "definition/DefinitionError.h"
#include "designer/builder/ProgramFile.h"
#include "platform/Files.h"
#include "platform/RuntimeError.h"

#include <QDir>
#include <QFileInfo>

namespace designer {

QString FileIgnoringCase(const QString &folder, const QString &name)
{
    const QDir dir(folder);
    if (dir.exists(name))
        return dir.filePath(name);
    for (const QString &entry : dir.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot))
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    return {};
}

std::optional<definition::AppDefinition> EarlierDefinition(const QString &folder, const QString &name)
{
    try {
        const platform::MappedFile program(QDir(folder).filePath(name + QStringLiteral(".exe")));
        return definition::ReadDefinition(program.bytes(), DefinitionScramble());
    } catch (const platform::RuntimeError &) {
    } catch (const definition::DefinitionError &) {
    }
    return std::nullopt;
}

QString EarlierBuild::Note(SettingsCarry::Outcome settings) const
{
    QStringList kept;
    if (!DataFile.isEmpty())
        kept << QStringLiteral("the records in %1").arg(QFileInfo(DataFile).fileName());
    if (!SettingsFile.isEmpty())
        kept << (settings == SettingsCarry::Outcome::CarriedFromDamaged
                     ? QStringLiteral("the user accounts that could be read")
                     : QStringLiteral("the user accounts"));
    QString note = QStringLiteral("Kept from the earlier build: %1").arg(kept.join(QStringLiteral(" and ")));
    if (settings != SettingsCarry::Outcome::LeftAsItWas)
        note += QStringLiteral("; captions and settings changed in the design replace the earlier ones");
    return note + u'.';
}

EarlierBuild FindEarlierBuild(const QString &folder, const QString &name, const QString &dataExtension,
                              const definition::AppDefinition &)
{
    EarlierBuild found;
    if (!dataExtension.isEmpty())
        found.DataFile = FileIgnoringCase(folder, name + u'.' + dataExtension);
    const QString settingsPath = QDir(folder).filePath(name + QStringLiteral(".cfg"));
    if (QFileInfo(settingsPath).isFile())
        found.SettingsFile = settingsPath;
    if (found.KeptAnything())
        found.Definition = EarlierDefinition(folder, name);
    return found;
}

} // namespace designer
