#include "recordstore/LayoutConversion.h"

#include "recordstore/AppTables.h"
#include "recordstore/FieldText.h"
#include "recordstore/FlowPageArea.h"
#include "recordstore/LayoutFingerprint.h"
#include "recordstore/RecordWalker.h"
#include "recordstore/Scramble.h"
#include "recordstore/StoreState.h"
#include "recordstore/ValuePacking.h"

#include "platform/Codec.h"
#include "platform/DateReading.h"
#include "platform/FieldTypes.h"
#include "platform/Files.h"
#include "platform/NumberFormat.h"
#include "platform/NumberReading.h"
#include "platform/Rounding.h"
#include "platform/RuntimeError.h"
#include "platform/SharedFile.h"
#include "platform/TableAccess.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <cmath>
#include <cstring>
#include <limits>

namespace recordstore {

namespace {

bool IsNumberForm(ItemForm f) { return f == ItemForm::Double || f == ItemForm::Currency || f == ItemForm::Long; }

bool IsValueForm(ItemForm f) { return IsNumberForm(f) || f == ItemForm::Date; }

// Numbers and dates become texts, and texts numbers and dates where they
// read as one; a date is no number, nor a number a date.
bool Convertible(ItemForm from, ItemForm to)
{
    return from == to || (IsNumberForm(from) && IsNumberForm(to)) || (from == ItemForm::Text && IsValueForm(to)) ||
           (IsValueForm(from) && to == ItemForm::Text);
}

// The field type an item's value shows by: its own, or for an item described
// by its form alone the plainest type of that form.
int ShownType(const NamedItem &n)
{
    if (FieldItemForm(n.fieldType) == n.form)
        return n.fieldType;
    switch (n.form) {
    case ItemForm::Double: return TypeNumber;
    case ItemForm::Currency: return TypeCurrency4;
    case ItemForm::Long: return TypeWholeNumber;
    case ItemForm::Date: return TypeGeneralDate;
    default: return TypeText;
    }
}

QString NameKey(const QString &name) { return name.trimmed().toCaseFolded(); }

// Bytes from an item's position to the record's end: the flow-page area
// takes the spare byte with it, where the picture count of a full area
// may end.
int CarriedWidth(const NamedItem &n, int recordLength)
{
    return n.form == ItemForm::FlowArea ? recordLength - n.item.offset + 1 : n.item.width;
}

// An item's kind and name key as one text, for looking names up by kind.
QString KindAndKey(const NamedItem &n) { return QString::number(int(n.item.kind)) + u'/' + NameKey(n.name); }

// The items of a layout by kind and name key, each key's items in layout
// order.
QHash<QString, std::vector<int>> ByName(const std::vector<NamedItem> &items)
{
    QHash<QString, std::vector<int>> names;
    names.reserve(qsizetype(items.size()));
    for (size_t i = 0; i < items.size(); ++i)
        names[KindAndKey(items[i])].push_back(int(i));
    return names;
}

// Where a stored number goes in the new form; throws RuntimeError 6 for a
// value beyond its range.
struct NumberValue {
    double value = 0;
    qint64 units = 0; // the currency form's, exact
    bool isCurrency = false;
};

NumberValue ReadNumber(ItemForm form, const char *at)
{
    const QByteArrayView bytes(at, form == ItemForm::Long ? 4 : 8);
    NumberValue v;
    switch (form) {
    case ItemForm::Double:
        v.value = DoubleFromBytes(bytes);
        break;
    case ItemForm::Currency:
        v.units = CurrencyFromBytes(bytes).units;
        v.value = double(v.units) / 10000.0;
        v.isCurrency = true;
        break;
    default:
        v.value = LongFromBytes(bytes);
        v.units = qint64(LongFromBytes(bytes)) * 10000;
        v.isCurrency = true; // held exactly as units too
        break;
    }
    return v;
}

// Whether a file, or a link leading nowhere, has the name.
bool NameTaken(const QString &name)
{
    const QFileInfo info(name);
    return info.exists() || info.isSymLink();
}

// The earlier files of a commit back under their own names: the new part
// files the earlier data set did not have go, and each kept file takes its
// own name again, the data file's last, so that while its kept name stands
// a later build finds the commit cut short. Stops at the first failure.
void PutEarlierFilesBack(const DataSetPaths &paths, const QString &suffix, int earlierParts, int newParts)
{
    // New parts take their names in turn, so they end at the first missing;
    // each earlier part stands under its own name or its kept one.
    for (int p = earlierParts + 1; p <= newParts && QFileInfo::exists(paths.partFile(p)); ++p)
        if (!QFile::remove(paths.partFile(p)))
            throw platform::RuntimeError(platform::ErrPermissionDenied, paths.partFile(p));
    int last = 0;
    while (last < earlierParts &&
           (QFileInfo::exists(paths.partFile(last + 1)) || NameTaken(paths.partFile(last + 1) + suffix)))
        ++last;
    for (int p = last; p >= 0; --p)
        if (NameTaken(paths.partFile(p) + suffix))
            platform::RenameOver(paths.partFile(p) + suffix, paths.partFile(p));
}

} // namespace

ItemForm FieldItemForm(int fieldType)
{
    switch (fieldType) {
    case TypeNumber:
        return ItemForm::Double;
    case TypeCurrency2:
    case TypeCurrency3:
    case TypeCurrency4:
        return ItemForm::Currency;
    case TypeWholeNumber:
        return ItemForm::Long;
    default:
        return platform::IsDateType(fieldType) ? ItemForm::Date : ItemForm::Text;
    }
}

NamedLayout DescribeLayout(const AppTables &tables, const RecordPage &page,
                           const std::function<QString(const LayoutItem &)> &name)
{
    RecordLayout layout;
    ComputeRecordLayout(layout, tables, page);
    NamedLayout named;
    named.RecordLength = layout.RecordLength;
    named.Scrambled = tables.ScrambleOn == 1;
    for (const LayoutItem &item : layout.Items) {
        NamedItem n{item, ItemForm::Text, name(item)};
        switch (item.kind) {
        case LayoutItem::Field:
            n.fieldType = platform::At(tables.FieldType, item.index);
            n.form = FieldItemForm(n.fieldType);
            break;
        case LayoutItem::Check: n.form = ItemForm::Byte; break;
        case LayoutItem::Picture: n.form = ItemForm::FileName; break;
        case LayoutItem::DateStamp: n.form = ItemForm::Stamp; break;
        case LayoutItem::FlowArea: n.form = ItemForm::FlowArea; break;
        default: break;
        }
        named.Items.push_back(n);
    }
    return named;
}

CarryPlan PlanCarry(const NamedLayout &earlier, const NamedLayout &next)
{
    const std::vector<NamedItem> &before = earlier.Items;
    const std::vector<NamedItem> &after = next.Items;
    CarryPlan plan;
    plan.From.assign(after.size(), -1);
    std::vector<bool> taken(before.size(), false);
    std::vector<bool> matched(after.size(), false);
    // Each name looked up once, whatever the number of objects.
    const QHash<QString, std::vector<int>> beforeNames = ByName(before);
    const QHash<QString, std::vector<int>> afterNames = ByName(after);
    std::vector<QString> afterKeys(after.size());
    for (size_t j = 0; j < after.size(); ++j)
        afterKeys[j] = KindAndKey(after[j]);

    // By name: several of one name pair off in order.
    QHash<QString, size_t> nextOfName;
    for (size_t j = 0; j < after.size(); ++j) {
        const auto found = beforeNames.constFind(afterKeys[j]);
        if (found == beforeNames.cend())
            continue;
        size_t &at = nextOfName[afterKeys[j]];
        if (at >= found->size())
            continue;
        const int i = (*found)[at++];
        taken[size_t(i)] = true;
        matched[j] = true;
        if (Convertible(before[size_t(i)].form, after[j].form))
            plan.From[j] = i;
        else
            plan.TypeChanged.push_back(i);
    }
    // A renamed object: the same kind and number, neither name found on the
    // other side.
    QHash<QString, int> beforeByNumber;
    for (size_t i = 0; i < before.size(); ++i)
        beforeByNumber.insert(QString::number(int(before[i].item.kind)) + u'/' + QString::number(before[i].item.index),
                              int(i));
    for (size_t j = 0; j < after.size(); ++j) {
        if (matched[j] || beforeNames.contains(afterKeys[j]))
            continue;
        const int i = beforeByNumber.value(
            QString::number(int(after[j].item.kind)) + u'/' + QString::number(after[j].item.index), -1);
        if (i < 0 || taken[size_t(i)] || afterNames.contains(KindAndKey(before[size_t(i)])) ||
            !Convertible(before[size_t(i)].form, after[j].form))
            continue;
        taken[size_t(i)] = true;
        plan.From[j] = i;
    }
    for (size_t i = 0; i < before.size(); ++i)
        if (!taken[i])
            plan.Removed.push_back(int(i));

    plan.Unchanged = earlier.RecordLength == next.RecordLength && earlier.Scrambled == next.Scrambled &&
                     plan.Removed.empty() && plan.TypeChanged.empty();
    for (size_t j = 0; j < after.size() && plan.Unchanged; ++j) {
        const int i = plan.From[j];
        plan.Unchanged = i >= 0 && before[size_t(i)].item.offset == after[j].item.offset &&
                         before[size_t(i)].item.width == after[j].item.width && before[size_t(i)].form == after[j].form;
    }
    return plan;
}

// One item's carry, worked out once for all records.
struct DataSetConversion::Step {
    enum Kind { Copy, Text, Number, ToText, FromText } kind = Copy;
    int item = 0; // the new item
    int from = 0; // 0-based positions and widths
    int fromWidth = 0;
    int to = 0;
    int toWidth = 0;
    ItemForm fromForm = ItemForm::Text;
    ItemForm toForm = ItemForm::Text;
    int fromType = 0; // the field type the earlier value showed by
};

DataSetConversion::DataSetConversion(DataSetPaths paths, NamedLayout earlier, NamedLayout next, qint64 fileLimit)
    : m_paths(std::move(paths)), m_earlier(std::move(earlier)), m_next(std::move(next)),
      m_plan(PlanCarry(m_earlier, m_next)), m_fileLimit(fileLimit)
{
    m_outcomes.assign(m_next.Items.size(), {});
    PrepareSteps();
}

DataSetConversion::~DataSetConversion() = default;

void DataSetConversion::PrepareSteps()
{
    // The record a new record of the new layout starts as: blank texts,
    // zero numbers, dates and check boxes, an empty flow page.
    m_blank = QByteArray(m_next.RecordLength, ' ');
    for (size_t j = 0; j < m_next.Items.size(); ++j) {
        const NamedItem &n = m_next.Items[j];
        switch (n.form) {
        case ItemForm::Text:
        case ItemForm::FileName:
            break;
        case ItemForm::FlowArea:
            WriteFlowPageArea(m_blank, n.item.offset, {});
            break;
        default:
            std::memset(m_blank.data() + n.item.offset - 1, 0, size_t(n.item.width));
            break;
        }
        const int i = m_plan.From[j];
        if (i < 0)
            continue;
        const NamedItem &e = m_earlier.Items[size_t(i)];
        Step step;
        step.item = int(j);
        step.from = e.item.offset - 1;
        step.fromWidth = CarriedWidth(e, m_earlier.RecordLength);
        step.to = n.item.offset - 1;
        step.toWidth = CarriedWidth(n, m_next.RecordLength);
        step.fromForm = e.form;
        step.toForm = n.form;
        step.fromType = ShownType(e);
        if (e.form == n.form) {
            if (n.form == ItemForm::Text && step.fromWidth > step.toWidth)
                step.kind = Step::Text;
        } else if (n.form == ItemForm::Text) {
            step.kind = Step::ToText;
        } else if (e.form == ItemForm::Text) {
            step.kind = Step::FromText;
        } else {
            step.kind = Step::Number;
        }
        m_steps.push_back(step);
    }
}

void DataSetConversion::PutNumber(const Step &s, double value, bool exact, qint64 units, char *to, int record)
{
    ItemOutcome &outcome = m_outcomes[size_t(s.item)];
    QByteArray bytes;
    try {
        if (s.toForm == ItemForm::Double) {
            bytes = BytesFromDouble(value);
        } else if (s.toForm == ItemForm::Currency || s.toForm == ItemForm::Date) {
            const Currency c = exact ? Currency{units} : Currency::FromDouble(value);
            // A date keeps its time of day to 1/10,000 of a day, as a typed one.
            if (!exact && s.toForm != ItemForm::Date && double(c.units) / 10000.0 != value)
                ++outcome.Rounded;
            bytes = BytesFromCurrency(c);
        } else {
            const double whole = platform::RoundHalfEven(value);
            bytes = BytesFromLong(platform::ToInt32(whole));
            if (exact ? units % 10000 != 0 : whole != value)
                ++outcome.Rounded;
        }
    } catch (const platform::RuntimeError &) {
        outcome.NotConverted.add(record); // the item keeps its empty value
        return;
    }
    std::memcpy(to + s.to, bytes.constData(), size_t(std::min<qsizetype>(bytes.size(), s.toWidth)));
}

// A date as its field showed it; a number as an import writes one into a
// field (the general form: the locale's decimal sign, no grouping, zero as
// "0"), which reads back as the same number. One the new width cannot hold
// whole is left out rather than cut into another value.
void DataSetConversion::TextOfValue(const Step &s, const char *from, char *to, int record)
{
    QString text;
    if (s.fromForm == ItemForm::Date) {
        double date = 0;
        text = ShownFieldText(s.fromType, QByteArrayView(from + s.from, s.fromWidth), &date, false,
                              platform::DecimalSeparator());
    } else {
        text = platform::GeneralNumber(ReadNumber(s.fromForm, from + s.from).value);
    }
    if (text.size() > s.toWidth) {
        m_outcomes[size_t(s.item)].TooLong.add(record);
        return;
    }
    platform::ToCodePageInto(text, to + s.to); // the blanks after it come with the new record
}

// A text read as a number or date; a blank text stays empty.
void DataSetConversion::ValueOfText(const Step &s, const char *from, char *to, int record)
{
    const QByteArrayView stored = TrimmedItem(QByteArrayView(from + s.from, s.fromWidth));
    if (stored.isEmpty())
        return;
    const QString text = platform::FromCodePage(stored).trimmed();
    if (text.isEmpty())
        return;
    if (s.toForm == ItemForm::Date) {
        double serial = 0;
        if (!platform::ReadDate(text, &serial)) {
            m_outcomes[size_t(s.item)].NotRead.add(record);
            return;
        }
        PutNumber(s, serial, false, 0, to, record);
        return;
    }
    const std::optional<double> number = platform::ReadNumberEitherWay(text);
    if (!number) {
        m_outcomes[size_t(s.item)].NotRead.add(record);
        return;
    }
    PutNumber(s, *number, false, 0, to, record);
}

void DataSetConversion::ConvertRecord(const char *from, char *to, int record)
{
    std::memcpy(to, m_blank.constData(), size_t(m_next.RecordLength));
    for (const Step &s : m_steps) {
        switch (s.kind) {
        case Step::Copy:
            std::memcpy(to + s.to, from + s.from, size_t(std::min(s.fromWidth, s.toWidth)));
            break;
        case Step::Text:
            std::memcpy(to + s.to, from + s.from, size_t(s.toWidth));
            if (TrimmedItem(QByteArrayView(from + s.from, s.fromWidth)).size() > s.toWidth)
                ++m_outcomes[size_t(s.item)].Cut;
            break;
        case Step::Number: {
            const NumberValue v = ReadNumber(s.fromForm, from + s.from);
            PutNumber(s, v.value, v.isCurrency, v.units, to, record);
            break;
        }
        case Step::ToText:
            TextOfValue(s, from, to, record);
            break;
        case Step::FromText:
            ValueOfText(s, from, to, record);
            break;
        }
    }
    if (m_next.Scrambled)
        ScrambleBytes(to, m_next.RecordLength);
}

QByteArray DataSetConversion::NewHeader() const
{
    const int room = m_next.RecordLength - 1;
    platform::SharedFile data;
    data.open(m_paths.DataFile, platform::SharedFile::Access::ReadOnly);
    QByteArray header = data.readAt(0, qMin(m_earlier.RecordLength - 1, room));
    header.resize(room, '\0');
    header::PutLayout(header, m_next.RecordLength, LayoutFingerprint(m_next));
    return header;
}

void DataSetConversion::Write(const std::function<void()> &progress)
{
    m_written.clear();
    m_outcomes.assign(m_next.Items.size(), {});
    m_earlierParts = 0;
    while (QFileInfo::exists(m_paths.partFile(m_earlierParts + 1)))
        ++m_earlierParts;
    const int earlierLength = m_earlier.RecordLength;
    const int nextLength = m_next.RecordLength;
    const qint64 lastLength = QFileInfo(m_paths.partFile(m_earlierParts)).size();

    StoreState earlier;
    earlier.Paths = m_paths;
    earlier.Layout.RecordLength = earlierLength;
    earlier.FileLimit = m_fileLimit;
    earlier.PartRecords = PartRecordsFor(earlierLength, m_fileLimit);
    earlier.PartCount = m_earlierParts;
    earlier.RecordCount = CountRecords(lastLength, earlierLength, m_earlierParts, earlier.PartRecords);
    m_records = earlier.RecordCount;
    const qint64 wholeEnd = SlotOffset(int((lastLength + 1) / earlierLength), earlierLength);
    m_incompleteBytes = wholeEnd > 0 ? lastLength - wholeEnd : 0;

    const int partRecords = PartRecordsFor(nextLength, m_fileLimit);
    if (m_records > MaxRecordNumber(partRecords, m_fileLimit))
        throw platform::RuntimeError(platform::ErrOverflow,
                                     QStringLiteral("%1 records do not fit a data set of the new layout").arg(m_records));

    // A part file names its layout as the data file does, so a commit cut
    // short tells a new part from an earlier one by its bytes.
    QByteArray partSlot0(nextLength - 1, '\0');
    header::PutLayout(partSlot0, nextLength, LayoutFingerprint(m_next));
    const auto openPart = [&](int part) {
        auto file = std::make_unique<platform::ReplacingFile>();
        file->open(m_paths.partFile(part), platform::ErrPermissionDenied, -1, platform::Replaces::OwnFile);
        file->write(part == 0 ? NewHeader() : partSlot0);
        m_written.push_back(std::move(file));
    };
    openPart(0);
    RecordWalker walker(earlier, 1, m_records, m_earlier.Scrambled);
    RecordWalker::Record record;
    QByteArray converted(nextLength, Qt::Uninitialized);
    // Progress about every megabyte read.
    const int recordsPerProgress = int(qMax<qint64>(1, (qint64(1) << 20) / earlierLength));
    while (walker.next(record)) {
        if (record.locked)
            throw platform::RuntimeError(platform::ErrPermissionDenied,
                                         QStringLiteral("record %1 is being changed in a running copy of the application")
                                             .arg(record.number));
        const int part = PositionOfRecord(record.number, partRecords).part;
        while (int(m_written.size()) <= part)
            openPart(int(m_written.size()));
        ConvertRecord(record.bytes.data(), converted.data(), record.number);
        m_written.back()->write(converted);
        if (progress && record.number % recordsPerProgress == 0)
            progress();
    }
    for (const auto &file : m_written)
        file->finish();
}

void DataSetConversion::ChooseKeptNames(const QString &suffix)
{
    m_kept.clear();
    for (int k = 1;; ++k) {
        m_keptSuffix = k == 1 ? suffix : suffix + QStringLiteral("-%1").arg(k);
        bool free = true;
        for (int p = 0; p <= m_earlierParts && free; ++p) {
            const QString kept = m_paths.partFile(p) + m_keptSuffix;
            free = !NameTaken(kept) || platform::SameFile(m_paths.partFile(p), kept);
        }
        if (free)
            break;
    }
    for (int p = 0; p <= m_earlierParts; ++p)
        m_kept << m_paths.partFile(p) + m_keptSuffix;
}

void DataSetConversion::FileStepDone() const
{
    if (m_fileStepDone)
        m_fileStepDone();
}

QString DataSetConversion::Commit(const QString &suffix)
{
    if (m_kept.isEmpty())
        ChooseKeptNames(suffix);
    const int newParts = NewParts();
    try {
        for (int p = qMin(m_earlierParts, newParts); p >= 0; --p) {
            const QString live = m_paths.partFile(p);
            if (!platform::SameFile(live, m_kept[p]) && !platform::KeepAlsoAs(live, m_kept[p]))
                throw platform::RuntimeError(platform::ErrPermissionDenied,
                                             m_kept[p] + QStringLiteral(" exists already"));
            FileStepDone();
        }
        for (int p = 0; p <= newParts; ++p) {
            m_written[size_t(p)]->commit();
            FileStepDone();
        }
        for (int p = newParts + 1; p <= m_earlierParts; ++p) {
            platform::RenameOver(m_paths.partFile(p), m_kept[p]);
            FileStepDone();
        }
    } catch (const platform::RuntimeError &) {
        Undo();
        throw;
    }
    return m_kept.value(0);
}

void DataSetConversion::Undo()
{
    if (m_kept.isEmpty())
        return;
    try {
        PutEarlierFilesBack(m_paths, m_keptSuffix, m_earlierParts, NewParts());
    } catch (const platform::RuntimeError &) {
        // What was not put back stays under its kept name, the data file's
        // too: a later build finds the commit cut short and goes on.
    }
    m_kept.clear();
}

QStringList DataSetConversion::StaleIndexNames() const
{
    QStringList names;
    const auto indexed = [](const NamedItem &n) {
        return n.item.kind == LayoutItem::Field || n.item.kind == LayoutItem::Combo || n.item.kind == LayoutItem::Check;
    };
    std::vector<bool> kept(m_earlier.Items.size(), false);
    for (size_t j = 0; j < m_next.Items.size(); ++j) {
        const NamedItem &n = m_next.Items[j];
        const int i = m_plan.From[j];
        const ItemOutcome &o = m_outcomes[j];
        const bool same = i >= 0 && m_earlier.Items[size_t(i)].name == n.name &&
                          m_earlier.Items[size_t(i)].form == n.form && o.Cut == 0 && o.Rounded == 0 &&
                          o.NotConverted.Count == 0;
        if (same)
            kept[size_t(i)] = true;
        else if (indexed(n))
            names << n.name;
    }
    for (size_t i = 0; i < m_earlier.Items.size(); ++i)
        if (!kept[i] && indexed(m_earlier.Items[i]))
            names << m_earlier.Items[i].name;
    names.removeDuplicates();
    return names;
}

namespace {

// Whether the part file at live is one the cut conversion put in place:
// not the file its kept name names, and naming the new layout.
bool PutInPlace(const QString &live, const QString &kept, const CutCommit &cut)
{
    if (!QFileInfo::exists(live) || platform::SameFile(live, kept))
        return false;
    try {
        platform::SharedFile file;
        file.open(live, platform::SharedFile::Access::ReadOnly);
        return header::NamesLayout(header::Read(file), cut.RecordLength, cut.LayoutFingerprint);
    } catch (const platform::RuntimeError &) {
        return false;
    }
}

} // namespace

CutCommitState FinishCutCommit(const DataSetPaths &paths, const CutCommit &cut)
{
    const QString data = paths.partFile(0);
    if (cut.KeptSuffix.isEmpty() || !NameTaken(data + cut.KeptSuffix) || !PutInPlace(data, data + cut.KeptSuffix, cut))
        return CutCommitState::Earlier;
    for (int p = 1; p <= cut.NewParts; ++p)
        if (!PutInPlace(paths.partFile(p), paths.partFile(p) + cut.KeptSuffix, cut)) {
            PutEarlierFilesBack(paths, cut.KeptSuffix, cut.EarlierParts, cut.NewParts);
            return CutCommitState::PutBack;
        }
    // An earlier part not moved yet; one standing beside its kept name was
    // added by the new program since.
    for (int p = cut.NewParts + 1; p <= cut.EarlierParts; ++p) {
        const QString live = paths.partFile(p);
        const bool kept = NameTaken(live + cut.KeptSuffix);
        if (!kept && !QFileInfo::exists(live))
            break; // the earlier data set ended here
        if (!kept)
            platform::RenameOver(live, live + cut.KeptSuffix);
    }
    return CutCommitState::Finished;
}

void DropSecondNames(const DataSetPaths &paths, const QString &suffix)
{
    if (suffix.isEmpty())
        return;
    for (int p = 0; p == 0 || QFileInfo::exists(paths.partFile(p)); ++p)
        if (platform::SameFile(paths.partFile(p), paths.partFile(p) + suffix))
            QFile::remove(paths.partFile(p) + suffix);
}

} // namespace recordstore
