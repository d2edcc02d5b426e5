/*
 * Decides what happens to the records an earlier build left beside the program when the design is
 * rebuilt, and carries them over. The constructor does all the deciding: it first finishes or puts
 * back a conversion a cut-short build left half in place, then reads the data file's header, finds
 * the earlier design whose layout the records follow, and either leaves the records as they are
 * with a note, refuses because a running copy has them open, or keeps a DataSetConversion ready.
 * Write, then Commit (or Undo) act only on that conversion. Note then builds the message for the
 * author from what was found. m_guard is the handle the running-copy check opens on the data file.
 */
#include "designer/builder/DataCarry.h"

#include "designer/builder/CompileApp.h"
#include "designer/builder/EarlierBuild.h"
#include "platform/Files.h"
#include "platform/RuntimeError.h"
#include "recordstore/AppTables.h"
#include "recordstore/LayoutFingerprint.h"
#include "recordstore/RecordPage.h"
#include "recordstore/ShortLock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace designer {

namespace {

using recordstore::ItemForm;
using recordstore::LayoutItem;
using recordstore::NamedItem;

// Pages of 5 and above put an object on no page; the engine makes no
// picture box for a picture there.
constexpr int NoPage = 5;
// Names listed in a line of the note before "and n more".
constexpr int ListedNames = 12;

// The Date Stamp and the flow-page area are named by what they are, not by their own name.
QString ShownName(const NamedItem &n)
{
    if (n.form == ItemForm::Stamp)
        return QStringLiteral("the Date Stamp");
    if (n.form == ItemForm::FlowArea)
        return QStringLiteral("the flow page's labels and pictures");
    return n.name;
}

// With 15 names the first 12 are joined by commas and " and 3 more" follows; with 12 or fewer all
// are listed.
QString NameList(const QStringList &names)
{
    if (names.size() <= ListedNames)
        return names.join(QStringLiteral(", "));
    return QStringLiteral("%1 and %2 more").arg(names.first(ListedNames).join(QStringLiteral(", "))).arg(names.size() - ListedNames);
}

// Only a count of exactly 1 takes the singular; 0 gives "0 records".
QString Records(int n) { return n == 1 ? QStringLiteral("1 record") : QStringLiteral("%1 records").arg(n); }

// The names of items with a count, each with it: "Customer (2 records)".
QStringList Counted(const std::vector<std::pair<QString, int>> &items)
{
    QStringList out;
    for (const auto &[name, count] : items)
        out << QStringLiteral("%1 (%2)").arg(name, Records(count));
    return out;
}

// The names of items with the records they name: "Weight (records 3, 9)",
// "Weight (records 1, 2, 4, 7, 8 and 95 more)".
QStringList WithRecords(const std::vector<std::pair<QString, recordstore::RecordList>> &items)
{
    QStringList out;
    for (const auto &[name, records] : items) {
        QStringList numbers;
        for (int r : records.First)
            numbers << QString::number(r);
        QString listed = numbers.join(QStringLiteral(", "));
        // First holds only the leading record numbers, while Count is the total. With five listed
        // and a Count of 100, " and 95 more" is added.
        if (records.Count > int(records.First.size()))
            listed += QStringLiteral(" and %1 more").arg(records.Count - int(records.First.size()));
        // The word is singular only when the total is 1, whatever First holds.
        const QString word = records.Count == 1 ? QStringLiteral("record") : QStringLiteral("records");
        out << QStringLiteral("%1 (%2 %3)").arg(name, word, listed);
    }
    return out;
}

} // namespace

// Fills the engine's tables from a definition and lets DescribeLayout name the layout, so the
// record length and fingerprint match those the built program computes. Fields, combos and memos
// sit at slots 1..n (definition entry i-1 at slot i), while check boxes and pictures start at slot
// 0.
recordstore::NamedLayout LayoutOfDefinition(const definition::AppDefinition &d)
{
    // The tables and box lengths as the engine's start-up sets them.
    recordstore::AppTables t;
    recordstore::MemoryRecordPage page;
    t.FieldCount = int(d.FieldBoxes.size());
    t.ComboCount = int(d.ComboBoxes.size());
    t.MemoCount = int(d.MemoBoxes.size());
    // CheckCount and PictureCount are last indexes, not counts: an empty list gives -1 and the
    // loops below run over nothing.
    t.CheckCount = int(d.CheckBoxes.size()) - 1;
    t.PictureCount = int(d.Pictures.size()) - 1;
    // LabelCount is raised to RecordNumberLabel so that slot exists however few labels the design
    // has.
    t.LabelCount = std::max(int(d.Labels.size()), recordstore::RecordLayout::RecordNumberLabel);
    t.sizeTables();
    page.resize(t.FieldCount, t.ComboCount, t.MemoCount, t.CheckCount, t.PictureCount, t.LabelCount);
    for (int i = 1; i <= t.FieldCount; ++i) {
        const definition::FieldBox &f = d.FieldBoxes[size_t(i - 1)];
        // The table keeps "not applicable" as -1 and applicable as 0.
        t.FieldNA[size_t(i)] = f.FieldNA ? -1 : 0;
        t.FieldPage[size_t(i)] = f.Page;
        t.FieldType[size_t(i)] = f.FieldType;
        // A negative maximum length becomes 0.
        page.fields[size_t(i)].maxLength = std::max(0, int(f.MaxLength));
    }
    for (int i = 1; i <= t.ComboCount; ++i) {
        t.ComboPage[size_t(i)] = d.ComboBoxes[size_t(i - 1)].Page;
        page.combos[size_t(i)].maxLength = d.ComboBoxes[size_t(i - 1)].MaxLength;
    }
    for (int i = 1; i <= t.MemoCount; ++i) {
        t.MemoPage[size_t(i)] = d.MemoBoxes[size_t(i - 1)].Page;
        page.memos[size_t(i)].maxLength = d.MemoBoxes[size_t(i - 1)].MaxLength;
    }
    for (int i = 0; i <= t.CheckCount; ++i)
        t.CheckPage[size_t(i)] = d.CheckBoxes[size_t(i)].Page;
    for (int i = 0; i <= t.PictureCount; ++i) {
        const definition::Picture &p = d.Pictures[size_t(i)];
        t.PicturePage[size_t(i)] = p.Page;
        // Only pictures on a page below NoPage count as stretched; one on no page is never
        // stretched.
        t.PictureStretched[size_t(i)] = p.Stretch && p.Page < NoPage ? 1 : 0;
    }
    // Slot 0 of the labels goes on no page. The definition's labels fill slots 1..n.
    t.LabelPage[0] = NoPage;
    for (size_t i = 1; i <= d.Labels.size(); ++i)
        t.LabelPage[i] = d.Labels[i - 1].Page;
    t.FlowPageEnabled = d.Header.FlowPageEnabled;
    t.ScrambleOn = d.Header.ScrambleOn;
    // Names come from the definition: the tag for each box, the picture field name for pictures,
    // and nothing for other kinds. item.index is the table slot, hence i-1 for the 1-based kinds.
    return recordstore::DescribeLayout(t, page, [&d](const LayoutItem &item) {
        const size_t i = size_t(item.index);
        switch (item.kind) {
        case LayoutItem::Field: return d.FieldBoxes[i - 1].Tag;
        case LayoutItem::Combo: return d.ComboBoxes[i - 1].Tag;
        case LayoutItem::Memo: return d.MemoBoxes[i - 1].Tag;
        case LayoutItem::Check: return d.CheckBoxes[i].Tag;
        case LayoutItem::Picture: return d.Pictures[i].PictureFieldName;
        default: return QString();
        }
    });
}

// The data file is made absolute, and the data set's paths are resolved with the new design's
// extension in that file's folder.
DataCarry::DataCarry(const QString &dataFile, const EarlierBuild &earlier, const definition::AppDefinition &next,
                     qint64 fileLimit)
    : m_dataFile(QFileInfo(dataFile).absoluteFilePath()),
      m_paths(recordstore::ResolveDataSetPaths(m_dataFile, next.Tail.DataExtension,
                                               QFileInfo(m_dataFile).absolutePath()))
{
    // A cut conversion is settled first, because Look reads the files it leaves. A refusal there
    // ends the construction with nothing looked at.
    if (earlier.Cut) {
        FinishCutConversion(earlier);
        if (!m_refusal.isEmpty())
            return;
    }
    Look(earlier, next, fileLimit);
    // Second names the cut conversion gave the files in place, with no
    // conversion now to keep them: they would change with the records.
    if (m_cutLeftEarlier && !m_conversion && m_refusal.isEmpty())
        recordstore::DropSecondNames(m_paths, m_cutSuffix);
}

// The files of a conversion cut short while it put them in place: the new
// data set is finished, or the earlier files put back, by what the files
// are; never while a running copy has the records open.
void DataCarry::FinishCutConversion(const EarlierBuild &earlier)
{
    // The commit carries the cut build's kept suffix and part counts with the new layout's length
    // and fingerprint, by which FinishCutCommit judges which files stand.
    const CutConversion &cut = *earlier.Cut;
    const recordstore::NamedLayout layout = LayoutOfDefinition(cut.Next);
    const recordstore::CutCommit commit{cut.KeptSuffix, cut.EarlierParts, cut.NewParts, layout.RecordLength,
                                        recordstore::LayoutFingerprint(layout)};
    const QString shown = QFileInfo(m_dataFile).fileName();
    // The check comes before any rename, so a refusal leaves every file as it was.
    if (OpenInRunningCopy(m_paths)) {
        m_refusal = QStringLiteral("%1: the records in %2 are open in a running copy of the application. A build "
                                   "before this one was cut short while it put the converted records in place, and "
                                   "it is finished only while no copy has them open. Close every copy of the "
                                   "application and build again; nothing was changed.")
                        .arg(PreviousRunningText, shown);
        return;
    }
    // The handle the running-copy check left open is closed before FinishCutCommit renames the
    // files.
    m_guard.close();
    try {
        switch (recordstore::FinishCutCommit(m_paths, commit)) {
        // Finished: the cut build's note is shown with this one's.
        case recordstore::CutCommitState::Finished:
            m_cutNote = cut.Note;
            break;
        // Earlier: the earlier files stand, and the suffix is kept so the constructor can drop the
        // second names if nothing converts now.
        case recordstore::CutCommitState::Earlier:
            m_cutLeftEarlier = true;
            m_cutSuffix = cut.KeptSuffix;
            break;
        // PutBack: the suffix is kept so a conversion done again reuses the kept names it gave
        // (see Write).
        case recordstore::CutCommitState::PutBack:
            m_cutSuffix = cut.KeptSuffix;
            break;
        }
    } catch (const platform::RuntimeError &e) {
        // Marks a failure to finish the files, as apart from a running copy holding them.
        m_writeRefused = true;
        m_refusal = QStringLiteral("The application was not built: a build before this one was cut short while it "
                                   "put the converted records in %1 in place, and they could not be finished: %2. "
                                   "Build again once the files beside the program can be renamed.")
                        .arg(shown, e.detail());
    }
}

namespace {

// The record lengths of layouts, as a list for the author: "276" or "276, 250".
QString Lengths(const std::vector<recordstore::NamedLayout> &layouts)
{
    QStringList lengths;
    for (const recordstore::NamedLayout &l : layouts)
        lengths << QString::number(l.RecordLength);
    // Equal lengths are listed once: layouts of 276 and 276 show as "276".
    lengths.removeDuplicates();
    return lengths.join(QStringLiteral(", "));
}

} // namespace

void DataCarry::Look(const EarlierBuild &earlier, const definition::AppDefinition &next, qint64 fileLimit)
{
    const QString shown = QFileInfo(m_dataFile).fileName();
    const recordstore::NamedLayout now = LayoutOfDefinition(next);
    recordstore::header::Values header;
    // When the data file cannot be opened or its header read, the first earlier design is taken as
    // the records' design and nothing converts.
    try {
        platform::SharedFile data;
        data.open(m_dataFile, platform::SharedFile::Access::ReadOnly);
        header = recordstore::header::Read(data);
    } catch (const platform::RuntimeError &) {
        // The program will say what it finds.
        if (!earlier.RecordsDesigns.empty())
            m_recordsDesign = earlier.RecordsDesigns.front();
        return;
    }
    // True when the header names a layout other than the new one.
    const bool carriesOther =
        recordstore::header::NamesOtherLayout(header, now.RecordLength, recordstore::LayoutFingerprint(now));
    // Only a design whose data files take the new extension had this file.
    // Of designs with one layout, the likeliest is tried.
    std::vector<const definition::AppDefinition *> designs;
    std::vector<recordstore::NamedLayout> layouts;
    std::vector<std::pair<int, quint32>> marks;
    // Designs with another data extension (compared without case) are passed over. Of designs with
    // equal record length and fingerprint only the first is kept, so designs, layouts and marks
    // stay index-aligned.
    for (const definition::AppDefinition &d : earlier.RecordsDesigns) {
        if (d.Tail.DataExtension.compare(next.Tail.DataExtension, Qt::CaseInsensitive) != 0)
            continue;
        recordstore::NamedLayout layout = LayoutOfDefinition(d);
        const std::pair<int, quint32> mark{layout.RecordLength, recordstore::LayoutFingerprint(layout)};
        if (std::find(marks.cbegin(), marks.cend(), mark) != marks.cend())
            continue;
        marks.push_back(mark);
        designs.push_back(&d);
        layouts.push_back(std::move(layout));
    }
    // No earlier design to judge by: a note is left only when the header names another layout than
    // the new one.
    if (designs.empty()) {
        if (carriesOther) {
            m_leftInAnotherLayout = true;
            m_leftNote = QStringLiteral("The records in %1 were left as they are: they are laid out for another design "
                                        "than the new one, and the earlier program, whose design would tell how, "
                                        "could not be read. The new program will not open them.")
                             .arg(shown);
        }
        return;
    }
    // Stops at the first earlier layout the header does not name as other, that is, the one the
    // records follow.
    size_t found = 0;
    while (found < designs.size() &&
           recordstore::header::NamesOtherLayout(header, layouts[found].RecordLength,
                                                 recordstore::LayoutFingerprint(layouts[found])))
        ++found;
    if (found == designs.size()) {
        // Converted already (by a build cut short before its program was in
        // place), or of none of the designs.
        if (!carriesOther) {
            // The header fits the new layout, so the records need no conversion.
            m_recordsDesign = next;
            return;
        }
        m_leftInAnotherLayout = true;
        for (const definition::AppDefinition *d : designs)
            m_designsTried.push_back(*d);
        // The earlier designs, the new one's layout apart.
        const std::pair<int, quint32> nowMark{now.RecordLength, recordstore::LayoutFingerprint(now)};
        // Earlier layouts equal to the new one are set apart, so the note names only the designs
        // that differ.
        std::vector<recordstore::NamedLayout> others;
        for (size_t i = 0; i < layouts.size(); ++i)
            if (marks[i] != nowMark)
                others.push_back(layouts[i]);
        // Example: header 300, new 276, other earlier 250 gives "300 bytes long, which neither the
        // earlier design (250) nor the new one (276) gives". When no other layout remains, the
        // lengths of every earlier layout are listed.
        const bool lengthKnown = header.RecordLength != now.RecordLength &&
                                 std::none_of(others.cbegin(), others.cend(), [&](const recordstore::NamedLayout &l) {
                                     return l.RecordLength == header.RecordLength;
                                 });
        const bool one = others.size() <= 1;
        if (lengthKnown)
            m_leftNote = QStringLiteral("The records in %1 were left as they are: their records are %2 bytes long, "
                                        "which neither %3 (%4) nor the new one (%5) gives. The new program will not "
                                        "open them.")
                             .arg(shown)
                             .arg(header.RecordLength)
                             .arg(one ? QStringLiteral("the earlier design") : QStringLiteral("the earlier designs"),
                                  Lengths(others.empty() ? layouts : others))
                             .arg(now.RecordLength);
        else
            m_leftNote = QStringLiteral("The records in %1 were left as they are: they are laid out for neither %2 "
                                        "nor the new one. The new program will not open them.")
                             .arg(shown, one ? QStringLiteral("the earlier design")
                                             : QStringLiteral("any of the earlier designs"));
        return;
    }
    // The records follow this earlier design; the conversion plans the move from its layout to the
    // new one.
    m_recordsDesign = *designs[found];
    auto conversion = std::make_unique<recordstore::DataSetConversion>(m_paths, layouts[found], now, fileLimit);
    // A plan that changes nothing needs no conversion and no running-copy check.
    if (conversion->Plan().Unchanged)
        return;
    if (OpenInRunningCopy(m_paths)) {
        m_refusal = QStringLiteral("%1: the records in %2 are open in a running copy of the application. The new "
                                   "design lays records out differently, so the build converts them, and it does so "
                                   "only while no copy has them open. Close every copy of the application and build "
                                   "again; nothing was changed.")
                        .arg(PreviousRunningText, shown);
        return;
    }
    // The conversion is kept only once no running copy has the records open. Write, Commit and
    // Undo do nothing without it.
    m_conversion = std::move(conversion);
}

DataCarry::~DataCarry() = default;

// A copy of a program built from now on holds the data file's open byte
// shared while it has the records open; one built earlier is found among
// this user's processes by the files it holds open.
bool DataCarry::OpenInRunningCopy(const recordstore::DataSetPaths &paths)
{
    // Read-write is tried first; when both opens fail, no copy is reported and the conversion
    // later says why the file cannot be read.
    try {
        m_guard.open(paths.DataFile, platform::SharedFile::Access::ReadWrite);
    } catch (const platform::RuntimeError &) {
        try {
            // A data file the author may not write: its copies are asked.
            m_guard.open(paths.DataFile, platform::SharedFile::Access::ReadOnly);
        } catch (const platform::RuntimeError &) {
            return false; // the conversion says why it cannot read it
        }
    }
    try {
        // A read-only handle cannot take the lock, so it asks whether another holds it. A
        // read-write handle tries the lock, and failing means a copy holds it.
        if (m_guard.isReadOnly() ? m_guard.lockedByOther(recordstore::OpenLockByte, 1)
                                 : !m_guard.tryLock(recordstore::OpenLockByte, 1))
            return true;
    } catch (const platform::RuntimeError &) {
        // A file system without locks: running copies are found as processes only.
    }
    // Part 0 is always asked about. Further parts are asked about while their files exist, and the
    // first one held open by another process ends the search.
    for (int p = 0; p == 0 || QFileInfo::exists(paths.partFile(p)); ++p)
        if (platform::OpenInAnotherProcess(paths.partFile(p)))
            return true;
    return false;
}

// Records are written first, then the kept names are chosen. A suffix left by a cut conversion is
// reused; otherwise it is ".before-rebuild-" and the time as yyyy-MM-dd-HHmmss.
void DataCarry::Write(const std::function<void()> &progress, const QDateTime &now)
{
    if (!m_conversion)
        return;
    m_conversion->Write(progress);
    // The kept names of a conversion done again are those it gave already.
    m_conversion->ChooseKeptNames(!m_cutSuffix.isEmpty()
                                      ? m_cutSuffix
                                      : QStringLiteral(".before-rebuild-") +
                                            now.toString(QStringLiteral("yyyy-MM-dd-HHmmss")));
}

// Commits under the suffix Write chose, then removes both direction files of every index the
// conversion made stale.
void DataCarry::Commit()
{
    if (!m_conversion)
        return;
    m_conversion->Commit(m_conversion->KeptSuffix());
    for (const QString &name : m_conversion->StaleIndexNames())
        for (int direction = 0; direction <= 1; ++direction)
            QFile::remove(m_paths.IndexPrefix + recordstore::IndexFileName(name, direction));
}

void DataCarry::Undo()
{
    if (m_conversion)
        m_conversion->Undo();
}

void DataCarry::SetFileStepDone(std::function<void()> done)
{
    if (m_conversion)
        m_conversion->SetFileStepDone(std::move(done));
}

// Without a conversion these give an empty suffix and zero parts.
QString DataCarry::KeptSuffix() const { return m_conversion ? m_conversion->KeptSuffix() : QString(); }
int DataCarry::EarlierParts() const { return m_conversion ? m_conversion->EarlierParts() : 0; }
int DataCarry::NewParts() const { return m_conversion ? m_conversion->NewParts() : 0; }

// The cut build's note comes first. Then comes the conversion's note when it kept earlier files,
// or else the note on records left as they are. Notes are parted by a blank line.
QString DataCarry::Note() const
{
    QStringList notes;
    if (!m_cutNote.isEmpty())
        notes << m_cutNote;
    if (m_conversion && !m_conversion->KeptNames().isEmpty())
        notes << ConversionNote();
    else if (!m_leftNote.isEmpty())
        notes << m_leftNote;
    return notes.join(QStringLiteral("\n\n"));
}

// Walks the new layout's items: Plan().From[j] is the earlier item that new item j comes from, or
// below 0 for an item new to the design. Outcomes() is indexed like the new items.
QString DataCarry::ConversionNote() const
{
    const recordstore::DataSetConversion &c = *m_conversion;
    const std::vector<NamedItem> &before = c.Earlier().Items;
    const std::vector<NamedItem> &after = c.Next().Items;
    QStringList carried, fresh;
    std::vector<std::pair<QString, int>> cut, rounded;
    std::vector<std::pair<QString, recordstore::RecordList>> beyond, unread, tooLong;
    for (size_t j = 0; j < after.size(); ++j) {
        const int i = c.Plan().From[j];
        const QString name = ShownName(after[j]);
        if (i < 0) {
            fresh << name;
            continue;
        }
        const QString was = ShownName(before[size_t(i)]);
        // "(was ...)" is added only when the earlier name differs beyond case.
        carried << (was.compare(name, Qt::CaseInsensitive) == 0 ? name : QStringLiteral("%1 (was %2)").arg(name, was));
        const recordstore::ItemOutcome &o = c.Outcomes()[j];
        if (o.Cut > 0)
            cut.emplace_back(name, o.Cut);
        if (o.Rounded > 0)
            rounded.emplace_back(name, o.Rounded);
        if (o.NotConverted.Count > 0)
            beyond.emplace_back(name, o.NotConverted);
        if (o.NotRead.Count > 0)
            unread.emplace_back(name, o.NotRead);
        if (o.TooLong.Count > 0)
            tooLong.emplace_back(name, o.TooLong);
    }
    QStringList removed, changed;
    for (int i : c.Plan().Removed)
        removed << ShownName(before[size_t(i)]);
    for (int i : c.Plan().TypeChanged)
        changed << ShownName(before[size_t(i)]);

    // Any value left empty or dropped makes the last line say so.
    const bool lost =
        !beyond.empty() || !unread.empty() || !tooLong.empty() || !removed.isEmpty() || !changed.isEmpty();

    QStringList lines;
    lines << QStringLiteral("The records in %1 were converted to the new design (%2).")
                 .arg(QFileInfo(m_dataFile).fileName(), Records(c.Records()));
    if (!carried.isEmpty())
        lines << QStringLiteral("Carried: %1.").arg(NameList(carried));
    if (!cut.empty())
        lines << QStringLiteral("Shortened to the new length: %1.").arg(NameList(Counted(cut)));
    if (!rounded.empty())
        lines << QStringLiteral("Rounded to the decimals the new type keeps: %1.").arg(NameList(Counted(rounded)));
    if (!beyond.empty())
        lines << QStringLiteral("Left empty, beyond the new type's range: %1.").arg(NameList(WithRecords(beyond)));
    if (!unread.empty())
        lines << QStringLiteral("Left empty, their texts do not read as the new type: %1.")
                     .arg(NameList(WithRecords(unread)));
    if (!tooLong.empty())
        lines << QStringLiteral("Left empty, too long as a text for the new length: %1.")
                     .arg(NameList(WithRecords(tooLong)));
    if (!fresh.isEmpty())
        lines << QStringLiteral("New, and empty in every record: %1.").arg(NameList(fresh));
    if (!removed.isEmpty())
        lines << QStringLiteral("Dropped, no longer in the design: %1.").arg(NameList(removed));
    if (!changed.isEmpty())
        lines << QStringLiteral("Dropped, a date does not become a number nor a number a date: %1.")
                     .arg(NameList(changed));
    if (c.IncompleteBytes() > 0)
        lines << QStringLiteral("The last %1 bytes of the data file were not a whole record and were not carried.")
                     .arg(c.IncompleteBytes());
    QStringList kept;
    // Only the file names of the kept files are shown, not their folders.
    for (const QString &name : c.KeptNames())
        kept << QFileInfo(name).fileName();
    const QString lostValues = lost ? QStringLiteral(", with every value left empty or dropped") : QString();
    // One kept file is named alone. Several are joined by commas, with "and" before the last.
    if (kept.size() == 1)
        lines << QStringLiteral("The earlier data file is kept, as it was, as %1%2.").arg(kept[0], lostValues);
    else
        lines << QStringLiteral("The earlier files of the data set are kept, as they were, as %1 and %2%3.")
                     .arg(kept.first(kept.size() - 1).join(QStringLiteral(", ")), kept.last(), lostValues);
    return lines.join(u'\n');
}

} // namespace designer
