#include "designer/builder/EarlierBuild.h"

#include "definition/DefinitionCodec.h"
#include "definition/DefinitionError.h"
#include "designer/builder/ProgramFile.h"
#include "platform/Codec.h"
#include "platform/Files.h"
#include "platform/RuntimeError.h"
#include "recordstore/SettingsFile.h"

#include <QDir>
#include <QFileInfo>

namespace designer {

namespace {

// Labels 1 to 5 are the main window's own; the settings file keeps 6 and up.
constexpr int FirstKeptLabel = 6;

int HighestLabel(const definition::AppDefinition &d) { return std::max(int(d.Labels.size()), FirstKeptLabel - 1); }

std::vector<int> KeptFields(const definition::AppDefinition &d)
{
    std::vector<int> fields;
    for (size_t k = 0; k < d.FieldBoxes.size(); ++k)
        if (d.FieldBoxes[k].FieldNA)
            fields.push_back(int(k) + 1);
    return fields;
}

const definition::Label *LabelAt(const definition::AppDefinition &d, int i)
{
    return i >= 1 && size_t(i) <= d.Labels.size() ? &d.Labels[size_t(i - 1)] : nullptr;
}

} // namespace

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

QByteArray CarrySettings(const QByteArray &settings, const std::optional<definition::AppDefinition> &earlier,
                         const definition::AppDefinition &next)
{
    const platform::CodePage page = platform::CodePageForCharset(next.Header.UiCharset);
    const int earlierLabels = earlier ? HighestLabel(*earlier) - FirstKeptLabel + 1 : 0;
    const platform::CodePage earlierPage =
        earlier ? platform::CodePageForCharset(earlier->Header.UiCharset) : page;
    const recordstore::SettingsFileRead read = recordstore::ReadSettingsBytes(settings, earlierLabels, earlierPage);

    recordstore::SettingsFileData data;
    for (int i = FirstKeptLabel; i <= HighestLabel(next); ++i) {
        const definition::Label *now = LabelAt(next, i);
        QString caption = now ? now->Caption : QString();
        const size_t k = size_t(i - FirstKeptLabel);
        // The end user's caption stays over a label the design left as it was.
        if (earlier && k < read.TaggedTexts.size() && int(k) < earlierLabels) {
            const definition::Label *before = LabelAt(*earlier, i);
            if (before && now && before->Caption == now->Caption)
                caption = read.TaggedTexts[k];
        }
        data.LabelCaptions.push_back(caption);
    }
    std::vector<int> earlierFields;
    if (earlier)
        earlierFields = KeptFields(*earlier);
    for (int i : KeptFields(next)) {
        QString value;
        const auto at = std::find(earlierFields.begin(), earlierFields.end(), i);
        const size_t k = size_t(earlierLabels) + size_t(at - earlierFields.begin());
        if (at != earlierFields.end() && k < read.TaggedTexts.size() &&
            earlier->FieldBoxes[size_t(i - 1)].Tag == next.FieldBoxes[size_t(i - 1)].Tag)
            value = read.TaggedTexts[k];
        data.KeptValues.push_back(value);
    }
    data.Users = read.Users;
    return recordstore::WriteSettingsBytes(data, page);
}

QString EarlierBuild::Note() const
{
    QStringList kept;
    if (!DataFile.isEmpty())
        kept << QStringLiteral("the records in %1").arg(QFileInfo(DataFile).fileName());
    if (!SettingsFile.isEmpty())
        kept << QStringLiteral("the user accounts");
    return QStringLiteral("Kept from the earlier build: %1; captions and settings changed in the design replace "
                          "the earlier ones.")
        .arg(kept.join(QStringLiteral(" and ")));
}

EarlierBuild FindEarlierBuild(const QString &folder, const QString &name, const QString &dataExtension,
                              const definition::AppDefinition &next)
{
    EarlierBuild found;
    if (!dataExtension.isEmpty())
        found.DataFile = FileIgnoringCase(folder, name + u'.' + dataExtension);
    const QString settingsPath = QDir(folder).filePath(name + QStringLiteral(".cfg"));
    if (!QFileInfo(settingsPath).isFile())
        return found;
    QByteArray settings;
    try {
        settings = platform::ReadFileWhole(settingsPath);
    } catch (const platform::RuntimeError &) {
        return found; // left as it is: the program reads what it can
    }
    found.SettingsFile = settingsPath;
    found.Settings = CarrySettings(settings, EarlierDefinition(folder, name), next);
    return found;
}

} // namespace designer
