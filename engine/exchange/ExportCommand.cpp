/*
 * Runs the export command. Run commits the current entry, shows the file dialog, has every other
 * file the chosen name would write confirmed, and hands an ExportJob to Export. Export settles the
 * range, asks once before any standing target is replaced, starts the progress bar and calls the
 * writer for the format. It turns a thrown run-time error or out-of-memory into an error number
 * and a message. Each writer walks positions from rangeStart to rangeEnd, maps them to records
 * through RecordAt and calls Step, which uses the m_scale that Export sets, to move the bar and
 * check for a stop.
 */
#include "engine/exchange/ExportCommand.h"

#include "engine/exchange/DataSetImport.h"
#include "engine/exchange/ExcelFile.h"
#include "engine/exchange/ExportFile.h"
#include "engine/exchange/ExportRecords.h"
#include "engine/exchange/ExportText.h"
#include "formula/FormulaState.h"
#include "platform/Codec.h"
#include "platform/FieldTypes.h"
#include "platform/Files.h"
#include "platform/MsgBox.h"
#include "platform/NumberReading.h"
#include "platform/Rounding.h"
#include "platform/RuntimeError.h"
#include "platform/Units.h"
#include "platform/WinInput.h"
#include "recordstore/AppTables.h"
#include "recordstore/DataSet.h"
#include "recordstore/DataSetFiles.h"
#include "recordstore/RecordStore.h"
#include "recordstore/StoreState.h"
#include "recordstore/ViewState.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

#include <new>
#include <optional>

namespace engine {

using namespace recordstore;

namespace {

// Width of the progress bar in twips; m_scale spreads it over rangeEnd positions.
constexpr double BarTwips = 3015;
// The same row bound ExcelFile::WriteValue accepts.
constexpr int MaxWorksheetRows = 65536;
// Record bytes gathered before a data-set copy writes them, 1 MiB.
constexpr qsizetype CopyBlockBytes = 1 << 20;
// Delimited lines buffered before each write, 64 KiB.
constexpr qsizetype LineBlockBytes = 1 << 16;

const char *const StoppingErrorText = "Stopping Error Occured. ";

// Shows the record loaded last in the main window when a writer ends,
// however it ends.
struct ShowLastRecord {
    ExportRecords &records;
    ~ShowLastRecord() { records.showLast(); }
};

// Clamps to ±2147483647 before the cast, so a range box holding 1e12 gives 2147483647; the cast
// truncates toward zero, so 3.9 gives 3.
int WholeValue(const QString &text)
{
    const double v = platform::Val(text);
    return v > 2147483647.0 ? 2147483647 : v < -2147483647.0 ? -2147483647 : int(v);
}

} // namespace

// Only the last dot counts: "a.b.txt" gives "a.b", and a name without a dot comes back whole.
QString WithoutExtension(const QString &name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.left(dot);
}

// Turns a dialog pattern into an extension: "*.doc" loses its star and gives ".doc"; a double dot
// left after slashes are removed becomes one.
QString TemplateDocumentExtension(const QString &pattern)
{
    QString extension = pattern;
    extension.remove(QLatin1Char('*'));
    extension.remove(QLatin1Char('/'));
    extension.replace(QLatin1String(".."), QStringLiteral("."));
    return extension;
}

// Every file a chosen name leads to for a format: the PHP form writes three. A template format
// with singleFile -1 writes one document named by the base, the shown record number and the
// template's extension, and any other format gives none.
QStringList NamedExportFiles(const ExportNaming &n)
{
    const QString base = n.folder + n.name;
    switch (n.format) {
    case FormatPlainDocument:
        return {base + QStringLiteral(".rtf")};
    case FormatDelimitedText:
    case FormatXml:
        return {base + QLatin1Char('.') + n.TextExtension};
    case FormatWorksheet:
        return {base + QStringLiteral(".xls")};
    case FormatDataSet:
        return {base + QLatin1Char('.') + n.DataExtension};
    case FormatPdf:
        return {base + QStringLiteral(".pdf")};
    case FormatPhpForm:
        return {base + QStringLiteral(".htm"), base + QStringLiteral(".php"), base + QLatin1Char('.') + n.TextExtension};
    default:
        if (n.format >= FormatTemplateFirst && n.format < FormatTemplateFirst + 10 && n.singleFile == -1)
            return {base + QString::number(n.shownRecord) + TemplateDocumentExtension(n.templatePattern)};
        return {};
    }
}

QString ReplaceOtherFileText(const QString &fileName)
{
    return QStringLiteral("The export writes its file as %1, by the type chosen. The file %1 exists already. "
                          "Replace it?")
        .arg(fileName);
}

// True when the folder has any entry at all, going by the cached listing.
bool ExportTargets::holdsAny(const QString &folder)
{
    return !entries(folder).isEmpty();
}

// Only names that stands accepts are noted; m_noted keeps a path from entering m_standing twice,
// and m_standing keeps the order in which paths were first met.
void ExportTargets::add(const QString &folder, const QString &name)
{
    if (!stands(folder, name))
        return;
    const QString path = folder + name;
    if (!m_noted.contains(path)) {
        m_noted.insert(path);
        m_standing << path;
    }
}

const QSet<QString> &ExportTargets::entries(const QString &folder)
{
    // Each folder is listed once and cached. A path that is no directory, or is a link, caches an
    // empty set, so nothing in it counts as standing.
    const auto known = m_entries.constFind(folder);
    if (known != m_entries.cend())
        return *known;
    QSet<QString> &names = m_entries[folder];
    const QFileInfo info(folder.endsWith(QLatin1Char('/')) ? folder.chopped(1) : folder);
    if (info.isDir() && !info.isSymLink()) {
        // A dangling link or a folder in a file's place stands there too.
        const QStringList list = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                                        QDir::NoDotAndDotDot, QDir::Unsorted);
        names = QSet<QString>(list.cbegin(), list.cend());
    }
    return names;
}

// One file with its one name shown gets the short text; otherwise up to the shown names plus a
// count of the rest, so seven files with five shown read "a, b, c, d, e and 2 more".
QString ReplaceStandingFilesText(const QStringList &shownNames, qsizetype count)
{
    if (count == 1 && shownNames.size() == 1)
        return QStringLiteral("The export writes %1, which exists already. Replace it?").arg(shownNames[0]);
    QString list = shownNames.join(QStringLiteral(", "));
    if (count > shownNames.size())
        list += QStringLiteral(" and %1 more").arg(count - shownNames.size());
    return QStringLiteral("The export writes %1 files that exist already: %2. Replace them?").arg(count).arg(list);
}

// Computed in 64 bits so that position × 100 cannot overflow, and an end of 0 or less divides by
// 1: position 37 of 200 gives "18%".
QString ProgressPercent(int position, int end)
{
    const qint64 percent = qint64(position) * 100 / qMax(end, 1);
    return QString::number(percent).left(5) + QLatin1Char('%');
}

void ExportCommand::ShowMessage(const QString &text) const
{
    platform::MsgBox(text);
}

// Re-entry is refused while an export runs, and Done clears the flag on every return path.
void ExportCommand::Run(const std::vector<int> *hits)
{
    if (m_running || !E.store || !E.dialog)
        return;
    m_running = true;
    struct Done {
        bool &flag;
        ~Done() { flag = false; }
    } done{m_running};

    // A pending edit is finished and a dirty record saved before the records are recounted; if the
    // save is refused, the command ends.
    if (E.FinishEntry)
        E.FinishEntry();
    StoreState &S = E.store->state();
    if (S.RecordDirty != 0 && !E.store->SaveRecord())
        return;
    E.store->RecountRecords();

    mailopen &d = *E.dialog();
    FileDialogResults &results = *E.results;
    d.setFileName(QString());
    results.ExportFormat = FormatDelimitedText;
    if (E.dialogContext) {
        E.dialogContext->RecordCount = S.RecordCount;
        E.dialogContext->CurrentRecord = S.CurrentRecord;
    }
    // The range boxes are shown only when no hit list is given.
    d.setRangeShown(hits == nullptr);

    const QString textPattern = QStringLiteral("*.") + E.TextExtension;
    const QStringList fixed = {QStringLiteral("*.htm"), QStringLiteral("*.htm's"), textPattern,
                               QStringLiteral("*.") + E.tables->DataExtension, QStringLiteral("*.php"),
                               QStringLiteral("*.xls"), QStringLiteral("*.rtf"), QStringLiteral("*.pdf"),
                               QStringLiteral("*.pdf's")};
    QStringList patterns;
    // A template whose pattern equals a fixed pattern, or that pattern's 's form, has its row
    // marked; the row is its index in the combined list, since template rows come first.
    std::vector<std::pair<int, int>> shared; // template, its first row
    if (E.dialogContext)
        for (int i = 0; i < 10; ++i)
            if (const QString &p = E.dialogContext->TemplatePatterns[size_t(i)]; !p.isEmpty()) {
                if (fixed.contains(p) || fixed.contains(p + QStringLiteral("'s")))
                    shared.emplace_back(i, int(patterns.size()));
                // Each template takes two rows, its pattern and the 's form.
                patterns << p << p + QStringLiteral("'s");
            }
    d.setTypes(patterns + fixed, textPattern);
    for (const auto &[index, row] : shared)
        d.markTemplateRows(index, row);
    d.setConfirmCaption(E.AppCaptions[38]);
    d.setDialogCaption(E.AppCaptions[37]);
    // The dialog checks each chosen name through ReplacesOnlyWhatIsAllowed; the callback captures
    // this and d, so it is cleared once exec returns.
    d.ConfirmName = [this, &d](const QString &chosen) { return ReplacesOnlyWhatIsAllowed(d, chosen); };
    d.exec();
    d.ConfirmName = nullptr;
    for (QWidget *w : std::initializer_list<QWidget *>{d.Text1[0], d.Text1[1], d.Line1, d.Command2})
        w->hide();
    // No chosen path ends the command without exporting.
    if (results.DataFilePath.isEmpty())
        return;

    ExportJob job;
    job.format = results.ExportFormat;
    job.folder = d.ChosenFolder();
    job.name = WithoutExtension(QFileInfo(results.DataFilePath).fileName());
    job.pages = results.PageSelection;
    if (hits) {
        job.hits = hits;
        job.rangeStart = 0;
        // With hits, positions are indexes into the list; an empty list gives a rangeEnd of -1, so
        // no position is visited.
        job.rangeEnd = int(hits->size()) - 1;
    } else {
        // Otherwise the range boxes give record positions, clamped later in Export.
        job.rangeStart = WholeValue(d.rangeFrom());
        job.rangeEnd = WholeValue(d.rangeTo());
    }
    Export(job);
}

// Every other file the name and type would write that exists, or is a dangling link, needs a Yes,
// with No as the default button; the chosen file itself has already been confirmed by the dialog.
// The first No refuses the name.
bool ExportCommand::ReplacesOnlyWhatIsAllowed(const mailopen &dialog, const QString &chosen) const
{
    const FileDialogResults &results = *E.results;
    ExportNaming naming;
    naming.format = results.ExportFormat;
    naming.singleFile = results.ExportSingleFile;
    naming.folder = dialog.ChosenFolder();
    naming.name = WithoutExtension(QFileInfo(chosen).fileName());
    naming.TextExtension = E.TextExtension;
    naming.DataExtension = E.tables->DataExtension;
    const int templateIndex = naming.format - FormatTemplateFirst;
    if (E.dialogContext && templateIndex >= 0 && templateIndex < 10)
        naming.templatePattern = E.dialogContext->TemplatePatterns[size_t(templateIndex)];
    // Template documents are named by the current record.
    naming.shownRecord = E.store->state().CurrentRecord;
    for (const QString &file : NamedExportFiles(naming)) {
        const QFileInfo info(file);
        if (file == chosen || (!info.exists() && !info.isSymLink()))
            continue;
        const int answer = platform::MsgBox(ReplaceOtherFileText(info.fileName()),
                                            platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2,
                                            dialog.windowTitle());
        if (answer != platform::vbYes)
            return false;
    }
    return true;
}

// FolderFiles fills targets with the job's files that already stand; with no such callback nothing
// is asked. At most five names are shown, relative to the job folder when they lie inside it, and
// the rest are counted.
bool ExportCommand::ReplacesStandingFiles(const ExportJob &job) const
{
    if (!E.FolderFiles)
        return true;
    ExportTargets targets;
    E.FolderFiles(job, targets);
    const QStringList &standing = targets.standing();
    if (standing.isEmpty())
        return true;
    constexpr qsizetype Shown = 5;
    QStringList shown;
    for (qsizetype i = 0; i < standing.size() && i < Shown; ++i)
        shown << QDir::toNativeSeparators(standing[i].startsWith(job.folder) ? standing[i].mid(job.folder.size())
                                                                             : standing[i]);
    const int answer = platform::MsgBox(ReplaceStandingFilesText(shown, standing.size()),
                                        platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2,
                                        platform::WithoutAmpersands(E.AppCaptions[37]));
    return answer == platform::vbYes;
}

int ExportCommand::Export(ExportJob &job)
{
    StoreState &S = E.store->state();
    S.MoveDirection = 0;
    // The clock is held until Export returns.
    std::optional<formula::HeldClock> clock; // every record's formulas see one moment
    if (E.formulas)
        clock.emplace(*E.formulas);
    if (job.format == FormatXml)
        job.format = FormatDelimitedText; // no writer of its own: the text extension's type
    // Without hits the range is clamped to 1..RecordCount; a start above the end leaves the
    // writers' loops with no pass.
    if (!job.hits) {
        job.rangeStart = qMax(job.rangeStart, 1);
        job.rangeEnd = qMin(job.rangeEnd, S.RecordCount);
    }
    // Nothing is written, no folder made, before the user has said so.
    if (!ReplacesStandingFiles(job))
        return -1;
    if (E.progress)
        E.progress->start(E.caption);
    // With a rangeEnd of 201, m_scale is 3015/201 = 15, so position 100 fills 1500 twips of the
    // bar.
    m_scale = BarTwips / qMax(job.rangeEnd, 1);

    int result = 0;
    QString detail; // the file that failed, with why
    // Writers report failure by throwing. -1 stands for a refused or stopped export and gets no
    // message, 0 gets the done message, and positive numbers get an error message.
    try {
        switch (job.format) {
        case FormatDelimitedText:
            WriteDelimited(job);
            break;
        case FormatPlainDocument:
            if (!WritePlain(job))
                result = -1;
            break;
        case FormatWorksheet:
            WriteWorksheet(job);
            break;
        case FormatDataSet:
            CopyIntoDataSet(job);
            break;
        default:
            if (!E.OtherFormats || !E.OtherFormats(job))
                result = -1;
            break;
        }
    } catch (const platform::RuntimeError &e) {
        result = e.number();
        if (!e.detail().isEmpty())
            detail = QLatin1Char('\n') + e.detail();
    } catch (const std::bad_alloc &) {
        result = platform::ErrOutOfMemory;
    }
    if (E.progress)
        E.progress->finish();

    const auto &messages = E.tables->AppMessages;
    // Disk-full and access errors have texts of their own; any other positive number shows the
    // stopping text with the number and the failing file.
    if (result == 0)
        ShowMessage(messages[15]);
    else if (result == platform::ErrDiskFull)
        ShowMessage(messages[14] + detail);
    else if (result == platform::ErrPathFileAccess)
        ShowMessage(messages[16] + detail);
    else if (result > 0)
        ShowMessage(QString::fromLatin1(StoppingErrorText) + QString::number(result) + detail);
    return result;
}

// With hits, the position indexes the list and gives 0 outside it. ViewOrder 1 reads OrderList
// forwards and 2 backwards, so with 100 records, position 1 under order 2 takes list entry 100. An
// out-of-range position, or an entry outside 1..RecordCount, falls back to the position itself.
int ExportCommand::RecordAt(const ExportJob &job, int position) const
{
    if (job.hits)
        return position >= 0 && size_t(position) < job.hits->size() ? (*job.hits)[size_t(position)] : 0;
    const int order = E.view ? E.view->ViewOrder : 0;
    if (order != 1 && order != 2)
        return position;
    const int count = E.store->state().RecordCount;
    const int listPosition = order == 1 ? position : count - position + 1;
    const std::vector<int> &list = E.view->OrderList;
    if (listPosition < 1 || size_t(listPosition) > list.size())
        return position;
    const int record = list[size_t(listPosition - 1)];
    return record >= 1 && record <= count ? record : position;
}

// At every position that is a multiple of every: the bar and the
// percentage, pending events, and false when the user asked to stop.
bool ExportCommand::Step(const ExportJob &job, int position, int every)
{
    // A position that is not a multiple of every returns true without checking for a stop.
    if (position % every != 0 || !E.progress)
        return true;
    E.progress->step(int(position * m_scale), ProgressPercent(position, job.rangeEnd));
    return !E.progress->stopped();
}

// Writes the header line, then one line per loaded record. Lines gather in a buffer that is
// written whenever it reaches 64 KiB, and the rest is written after the loop, before the commit.
void ExportCommand::WriteDelimited(ExportJob &job)
{
    const AppTables &T = *E.tables;
    job.writtenPath = job.folder + job.name + QLatin1Char('.') + E.TextExtension;
    const ExportDesign design = E.Design ? E.Design() : ExportDesign{};
    const DelimitedColumns columns = MakeDelimitedColumns(design, job.pages, T.FieldSeparator);

    ExportFile out;
    out.open(job.writtenPath, ExportFile::Content::Text);
    out.write(DelimitedHeader(columns));
    ExportRecords records(*E.store, T, *E.page, *E.pageState, E.formulas);
    ShowLastRecord show{records};
    records.keepStoredTexts(true);
    records.storedZeros(true);
    const StoredText keptText = [&records](int kind, int index, QByteArrayView &bytes) {
        return records.storedText(kind, index, bytes);
    };
    const QString pictures = E.store->state().Paths.PicturesFolder;
    // Copies a record's picture into the export folder and returns the name its line shows. A
    // stored name without a dot gets ".jpg" only for the copy; the read uses the stored name. A
    // picture that cannot be read throws ErrFileNotFound with its path.
    const auto pictureName = [&](const ExportObject &o) {
        const QString stored = records.pictureFile(o.index);
        if (stored.isEmpty())
            return QString();
        const QString name = stored.contains(QLatin1Char('.')) ? stored : stored + QStringLiteral(".jpg");
        // Read without following a link put in the picture's place since
        // the record was loaded.
        const std::optional<QByteArray> bytes = platform::ReadFileInFolder(pictures, stored);
        if (!bytes)
            throw platform::RuntimeError(platform::ErrFileNotFound, pictures + stored);
        platform::WriteFileWhole(job.folder + name, *bytes);
        return name;
    };
    QByteArray lines;
    for (int position = job.rangeStart; position <= job.rangeEnd; ++position) {
        if (!Step(job, position, 10))
            break;
        // load returns 0 for a record it did not load, and such a position adds no line.
        if (const int record = records.load(RecordAt(job, position)))
            AppendDelimitedLine(lines, columns, record, records.values(), pictureName, keptText);
        if (lines.size() >= LineBlockBytes) {
            out.write(lines);
            lines.resize(0);
        }
    }
    out.write(lines);
    out.commit();
}

// Objects come in plain order with no page filter. A stop seen after a record commits what was
// written and returns false, which Export turns into -1.
bool ExportCommand::WritePlain(ExportJob &job)
{
    job.writtenPath = job.folder + job.name + QStringLiteral(".rtf");
    const ExportDesign design = E.Design ? E.Design() : ExportDesign{};
    const std::vector<const ExportObject *> objects = ExportOrder(design, nullptr, true);

    ExportFile out;
    out.open(job.writtenPath, ExportFile::Content::Text);
    ExportRecords records(*E.store, *E.tables, *E.page, *E.pageState, E.formulas);
    ShowLastRecord show{records};
    for (int position = job.rangeStart; position <= job.rangeEnd; ++position) {
        if (!Step(job, position, 10))
            break;
        if (const int record = records.load(RecordAt(job, position)))
            out.write(PlainRecordText(objects, record, records.values()));
        if (E.progress && E.progress->stopped()) {
            out.commit();
            return false;
        }
    }
    out.commit();
    return true;
}

void ExportCommand::WriteWorksheet(ExportJob &job)
{
    // Rows follow positions, so more than 65536 positions throw before any file is made.
    if (qint64(job.rangeEnd) - job.rangeStart + 1 > MaxWorksheetRows)
        throw platform::RuntimeError(platform::ErrOverflow, QStringLiteral("more rows than a worksheet holds"));
    job.writtenPath = job.folder + job.name + QStringLiteral(".xls");
    const ExportDesign design = E.Design ? E.Design() : ExportDesign{};
    const std::vector<const ExportObject *> columns = ExportOrder(design, &job.pages);

    ExcelFile sheet;
    if (const int code = sheet.CreateFile(job.writtenPath))
        throw platform::RuntimeError(code, job.writtenPath);
    // Any exception after the file exists discards it, so a failed worksheet leaves the target as
    // it was, and then rethrows.
    try {
        // The results of the set-up records go unchecked; only CloseFile's result is.
        sheet.PrintGridLines(false);
        for (int margin : {ExcelFile::TopMargin, ExcelFile::LeftMargin, ExcelFile::RightMargin,
                           ExcelFile::BottomMargin})
            sheet.SetMargin(margin, 0.5);
        sheet.SetFont(QStringLiteral("Arial"), 10, 0);
        sheet.SetFont(QStringLiteral("Arial"), 10, 1);
        sheet.SetFont(QStringLiteral("Arial"), 10, 5);
        sheet.SetFont(QStringLiteral("Courier"), 12, 2);
        // Column 1 holds the record number, and objects start at column 2; only the first 254
        // objects get a width, because column numbers stop at 255.
        sheet.SetColumnWidth(1, 1, 29);
        for (size_t k = 0; k < columns.size() && k + 2 <= 255; ++k) {
            const ExportObject &o = *columns[k];
            // A check box gets width 1. Any other object gets its pixel width over 7, rounded half
            // to even and bounded to -1..1000; SetColumnWidth then refuses anything outside
            // 0..127. For example, 200 pixels gives 28.57, which rounds to 29.
            const int width = o.kind == KindCheck
                                  ? 1
                                  : int(qBound(-1.0, platform::RoundHalfEven(platform::TwipsToPixels(o.widthTwips) / 7), 1000.0));
            sheet.SetColumnWidth(int(k + 2), int(k + 2), width);
        }
        const QString caption = E.page->windowCaption();
        sheet.SetHeader(caption);
        sheet.SetFooter(caption);

        ExportRecords records(*E.store, *E.tables, *E.page, *E.pageState, E.formulas);
        records.storedZeros(true);
        ShowLastRecord show{records};
        for (int position = job.rangeStart; position <= job.rangeEnd; ++position) {
            if (!Step(job, position, 100))
                break;
            const int record = records.load(RecordAt(job, position));
            if (record == 0)
                continue;
            // Row 1 is rangeStart's position whatever the record number is; the record number
            // itself goes into column 1 as a float.
            const qint64 row = qint64(position) - job.rangeStart + 1;
            sheet.WriteValue(ExcelFile::FloatNumber, 0, 1, 0, row, 1, record);
            const recordstore::RecordPage &values = records.values();
            for (size_t k = 0; k < columns.size(); ++k) {
                const ExportObject &o = *columns[k];
                const qint64 column = qint64(k) + 2;
                const QString text = ObjectText(o, values);
                // Object alignments 0 (left), 1 (right) and 2 (centred) map to cell alignment
                // bytes 1, 3 and 2.
                const int alignment = o.alignment == 1 ? 3 : o.alignment == 2 ? 2 : 1;
                // Number fields go out as float cells read from their text, and a blank one leaves
                // the cell empty; a left-aligned number gets font byte 0, and any other alignment
                // gets 64.
                if (o.kind == KindField && platform::IsNumberType(o.type)) {
                    if (!text.trimmed().isEmpty())
                        sheet.WriteValue(ExcelFile::FloatNumber, alignment == 1 ? 0 : 64, alignment, 0, row, column,
                                         text);
                } else if (o.kind == KindField) {
                    sheet.WriteValue(ExcelFile::Text, 0, alignment, 0, row, column, text);
                } else if (o.kind == KindMemo) {
                    // CRLF pairs in a memo become single spaces; a memo still over 255 characters
                    // is refused by WriteValue and its cell stays empty.
                    sheet.WriteValue(ExcelFile::Text, 0, 1, 0, row, column,
                                     QString(text).replace(QStringLiteral("\r\n"), QStringLiteral(" ")));
                } else {
                    sheet.WriteValue(ExcelFile::Text, 0, 1, 0, row, column, text);
                }
            }
        }
        // CloseFile writes the end record and commits; if it fails, the throw reaches the catch,
        // which discards the file.
        if (const int code = sheet.CloseFile())
            throw platform::RuntimeError(code, job.writtenPath);
    } catch (...) {
        sheet.Discard();
        throw;
    }
}

// A new target gets the header a data set made by the engine gets; an
// existing one keeps its own, unless it names another record length or
// layout: this layout's records written over its own would garble both.
void ExportCommand::StartTargetDataSet(platform::SharedFile &target, int length)
{
    const StoreState &S = E.store->state();
    // A target shorter than a header is taken as new and gets a fresh header with this record
    // length and layout fingerprint.
    if (target.length() < header::MinimumLength) {
        const QString caption = E.page ? E.page->windowCaption() : QString();
        header::WriteNewHeader(target, S.CreationDate, platform::ToCodePage(caption), length, S.LayoutFingerprint);
        return;
    }
    const header::Values values = header::Read(target);
    // A header naming another length or layout throws before any record is copied.
    if (header::NamesOtherLayout(values, length, S.LayoutFingerprint)) {
        const QString shownName = QDir::toNativeSeparators(target.path());
        throw platform::RuntimeError(platform::ErrPathFileAccess,
                                     OtherLayoutText(shownName, values.RecordLength, length) +
                                         QStringLiteral(" Choose another name for the copy."));
    }
}

// Refuses to copy into the open data set itself. Records are numbered from 1 in the target in copy
// order, skipping positions outside 1..RecordCount, and PositionOfRecord places each one in a part
// and a slot. Runs within one part gather in pending and go out together. Any exception closes the
// transfer before it propagates.
void ExportCommand::CopyIntoDataSet(ExportJob &job)
{
    const AppTables &T = *E.tables;
    StoreState &S = E.store->state();
    DataSet &files = E.store->files();
    job.writtenPath = job.folder + job.name + QLatin1Char('.') + T.DataExtension;
    if (platform::SameFile(job.writtenPath, S.Paths.DataFile))
        throw platform::RuntimeError(platform::ErrPathFileAccess, QStringLiteral("the open data set itself"));
    S.TransferPaths = ResolveDataSetPaths(job.writtenPath, T.DataExtension, job.folder);
    S.TransferPart[0] = 0;
    files.OpenTransferPart(); // the target's data file, made when missing

    const int length = S.RecordLength();
    try {
        StartTargetDataSet(files.transferHandle(), length);
    } catch (...) {
        files.CloseTransfer();
        throw;
    }
    StoredRecordReader reader(S, false);
    QByteArray pending;
    int pendingSlot = 0;
    // Consecutive target records go out in one write; a record another copy
    // holds in the target refuses it.
    const auto flush = [&] {
        if (pending.isEmpty())
            return;
        platform::SharedFile &target = files.transferHandle();
        // The whole run is checked for another's lock and written at the offset of its first slot.
        const qint64 offset = SlotOffset(pendingSlot, length);
        if (target.lockedByOther(offset, pending.size()))
            throw platform::RuntimeError(platform::ErrPermissionDenied, target.path());
        target.writeAt(offset, pending);
        pending.clear();
    };
    int copied = 0;
    try {
        for (int position = job.rangeStart; position <= job.rangeEnd; ++position) {
            if (!Step(job, position, 10))
                break;
            const int record = RecordAt(job, position);
            if (record < 1 || record > S.RecordCount)
                continue;
            bool locked = false;
            const QByteArrayView bytes = reader.fetch(record, locked);
            // A source record locked by another copy stops the export with a permission error that
            // names its part file.
            if (locked)
                throw platform::RuntimeError(platform::ErrPermissionDenied, S.Paths.partFile(S.PartNumber));
            // A record read short of the record length means the data file ends early.
            if (bytes.size() != length)
                throw platform::RuntimeError(ErrInputPastEnd, S.Paths.DataFile);
            ++copied;
            const RecordPosition at = PositionOfRecord(copied, S.PartRecords);
            // A change of part writes out the run for the old part first, since one write has to
            // stay within one part file.
            if (at.part != S.TransferPart[1]) {
                flush();
                S.TransferPart[0] = at.part;
                files.OpenTransferPart();
            }
            // The run starts at the slot of its first record.
            if (pending.isEmpty())
                pendingSlot = at.slot;
            pending.append(bytes);
            // Runs are cut at 1 MiB.
            if (pending.size() >= CopyBlockBytes)
                flush();
        }
        flush();
    } catch (...) {
        files.CloseTransfer();
        throw;
    }
    files.CloseTransfer();
    // When pictures are kept in a folder, the target's pictures folder is made, even if no picture
    // goes into it.
    if (T.PicturesInFolder == 1)
        QDir().mkpath(S.TransferPaths.PicturesFolder);
}

} // namespace engine
