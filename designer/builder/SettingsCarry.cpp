/*
 * Moves the settings file across a rebuild. CarrySettings decodes the earlier file using the
 * earlier design's label count and code page, then re-encodes it for the new design. It keeps the
 * user accounts, and keeps edited captions and N/A field values only where the design left them
 * unchanged. SettingsCarryStep takes the folder lock, then reads and converts the file in its
 * constructor. Digest then reports what will be written, and Write keeps a copy of a damaged file,
 * writes the new bytes and drops the lock. Failures become a LeftAsItWas result, not an exception.
 */
#include "designer/builder/SettingsCarry.h"

#include "designer/builder/BuildJournal.h"
#include "platform/Codec.h"
#include "platform/Files.h"
#include "platform/FolderLock.h"
#include "platform/RuntimeError.h"

#include <algorithm>

namespace designer {

namespace {

// Labels 1 to 5 are the main window's own; the settings file keeps 6 and up.
constexpr int FirstKeptLabel = 6;

// Fewer than five labels still count as five, so the kept range 6..HighestLabel is empty. For
// example, 3 labels give 5, so none are kept; 8 labels keep three (6, 7 and 8).
int HighestLabel(const definition::AppDefinition &d) { return std::max(int(d.Labels.size()), FirstKeptLabel - 1); }

// The 1-based numbers of the boxes with FieldNA set, in order. Their values follow the label
// captions among the tagged texts.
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

SettingsCarry LeftAsItWas(const QString &why)
{
    SettingsCarry carry;
    carry.Result = SettingsCarry::Outcome::LeftAsItWas;
    carry.Message = QStringLiteral("The settings beside the program were not brought up to date: %1. The program "
                                   "shows the captions it showed before.")
                        .arg(why);
    return carry;
}

} // namespace

CarriedSettings CarrySettings(const QByteArray &settings, const std::optional<definition::AppDefinition> &earlier,
                              const definition::AppDefinition &next)
{
    const platform::CodePage page = platform::CodePageForCharset(next.Header.UiCharset);
    // Without an earlier definition no tagged text is taken for a label, and the earlier code page
    // defaults to the new one.
    const int earlierLabels = earlier ? HighestLabel(*earlier) - FirstKeptLabel + 1 : 0;
    const platform::CodePage earlierPage =
        earlier ? platform::CodePageForCharset(earlier->Header.UiCharset) : page;
    CarriedSettings carried;
    carried.Read = recordstore::ReadSettingsBytes(settings, earlierLabels, earlierPage);
    const recordstore::SettingsFileRead &read = carried.Read;

    recordstore::SettingsFileData data;
    // Every kept label of the new design gets a caption, by default its design caption, or empty
    // where the design has no label at that number.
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
        // The field's place in the earlier file comes after the earlier labels, at its rank among
        // the earlier N/A fields. For example, 3 earlier labels and earlier N/A fields {2, 5} give
        // field 5 the text at TaggedTexts[4].
        const size_t k = size_t(earlierLabels) + size_t(at - earlierFields.begin());
        // The value carries only for a field that was N/A before with an unchanged tag. earlier is
        // set here, because earlierFields is empty otherwise.
        if (at != earlierFields.end() && k < read.TaggedTexts.size() &&
            earlier->FieldBoxes[size_t(i - 1)].Tag == next.FieldBoxes[size_t(i - 1)].Tag)
            value = read.TaggedTexts[k];
        data.KeptValues.push_back(value);
    }
    data.Users = read.Users;
    // Written in the new design's code page, whatever page the earlier file was read with.
    carried.Bytes = recordstore::WriteSettingsBytes(data, page);
    return carried;
}

SettingsCarryStep::SettingsCarryStep(const QString &path, const std::optional<definition::AppDefinition> &earlier,
                                     const definition::AppDefinition &next, int waitMs)
    : m_path(path), m_lock(std::make_unique<platform::FolderLock>(path, waitMs))
{
    // Without the lock nothing is read, and Write will only report why.
    if (!m_lock->held()) {
        m_left = LeftAsItWas(QStringLiteral("a running copy of the application kept %1 busy; build again once it is "
                                            "closed")
                                 .arg(path));
        return;
    }
    try {
        m_bytes = platform::ReadFileWhole(path);
    } catch (const platform::RuntimeError &e) {
        m_left = LeftAsItWas(e.detail());
        return;
    }
    // Converting now, under the lock, lets Digest give the bytes' digest before Write runs.
    m_carried = CarrySettings(m_bytes, earlier, next);
    m_mainPassword = next.Menus.MainPassword;
}

SettingsCarryStep::~SettingsCarryStep() = default;

QByteArray SettingsCarryStep::Digest() const
{
    // An empty digest means Write will put no file in place.
    return m_left ? QByteArray() : SettingsItemsDigest(m_carried.Bytes);
}

SettingsCarry SettingsCarryStep::Write()
{
    // Moving the lock into a local releases it on every return from Write.
    const std::unique_ptr<platform::FolderLock> lock = std::move(m_lock);
    if (m_left)
        return *m_left;
    const QString &path = m_path;
    const CarriedSettings &carried = m_carried;

    SettingsCarry carry;
    carry.Result = SettingsCarry::Outcome::Carried;
    QString damage;
    // Unread parts make the file damaged, and the carried bytes would lose them, so a
    // byte-for-byte copy must exist first.
    if (!carried.Read.Whole) {
        // What could not be read stays in the copy, for whoever can mend it.
        const QString copy = recordstore::KeepDamagedSettingsCopy(path, m_bytes);
        if (copy.isEmpty()) {
            carry.Result = SettingsCarry::Outcome::LeftAsItWas;
            carry.Message = QStringLiteral("The settings file %1 of the earlier build is damaged, and no copy of it "
                                           "could be kept beside it, so it was left as it is: the new program reads "
                                           "what it can of it and says so.")
                                .arg(path);
            return carry;
        }
        damage = QStringLiteral("The settings file %1 of the earlier build is damaged; it is kept as it was in %2.")
                     .arg(path, copy);
        QString unread = recordstore::DescribeDamagedAccounts(carried.Read);
        if (!unread.isEmpty())
            unread.prepend(u' ');
        // Counts the readable accounts able to log in once the new program's main password
        // applies.
        const int accounts = carried.Read.Users.withMainPassword(m_mainPassword).LoginAccounts();
        carry.Result = SettingsCarry::Outcome::CarriedFromDamaged;
        carry.Message = damage + QStringLiteral(" The user accounts that could be read are carried into the new "
                                                "build: %1 can log in.%2")
                                     .arg(accounts)
                                     .arg(unread);
    }
    try {
        // The replacement happens only after the damaged copy is kept.
        platform::WriteGroupFileWhole(path, carried.Bytes);
    } catch (const platform::RuntimeError &e) {
        SettingsCarry left = LeftAsItWas(e.detail());
        // When writing fails, the note about the kept copy stays in front of the reason.
        if (!damage.isEmpty())
            left.Message = damage + u' ' + left.Message;
        return left;
    }
    return carry;
}

} // namespace designer
