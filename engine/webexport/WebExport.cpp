/*
 * Runs the Export command's web formats: web pages of the shown record or of every record in the
 * scope, a PHP submission form with its data file, and documents made from up to ten templates.
 * Run dispatches on the job's format, and the writers load each record of the scope into the
 * window's store and take a WebForm snapshot of it for the page writer. FolderFiles predicts,
 * without writing anything, the names these writers would put into folders that already hold
 * files, following the same order and picture numbering. The form page's picture counter carries
 * over between runs in m_pictureCounter.
 */
#include "engine/webexport/WebExport.h"

#include "engine/exchange/ExportCommand.h"
#include "engine/exchange/ExportRecords.h"
#include "engine/pdfmail/JpegPicture.h"
#include "engine/recordpage/Form2.h"
#include "engine/webexport/HtmlTemplate.h"
#include "engine/webexport/PageBackground.h"
#include "engine/webexport/TabImages.h"
#include "engine/webexport/TemplatePage.h"
#include "engine/webexport/WebPages.h"
#include "engine/webexport/WebScripts.h"
#include "engine/webexport/WebSnapshot.h"
#include "platform/Codec.h"
#include "platform/ExchangeText.h"
#include "platform/FieldTypes.h"
#include "platform/Files.h"
#include "platform/MsgBox.h"
#include "platform/RuntimeError.h"
#include "platform/TableAccess.h"
#include "recordstore/AppTables.h"
#include "recordstore/PageState.h"
#include "recordstore/RecordStore.h"
#include "recordstore/StoreState.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace webexport {

using engine::ExportJob;
using platform::At;

namespace {

const QString PicturesFolderName = QStringLiteral("Pictures");
const QString ImagesFolderName = QStringLiteral("Images");
const QString PageIndexName = QStringLiteral("index.php");

QString BackgroundName(int page)
{
    // Page 0 gives "Background0.jpg".
    return QStringLiteral("Background%1.jpg").arg(page);
}

// Whether the design shows pictures, so that the export makes the folder
// "Pictures" beside the pages.
bool ShowsPictures(const recordstore::AppTables &T)
{
    // Pictures are indexed from 0 to PictureCount inclusive; any page below 5 counts, including -1
    // for every page.
    for (int i = 0; i <= T.PictureCount; ++i)
        if (At(T.PicturePage, i) < 5)
            return true;
    return false;
}

// The folder "Pictures" beside the pages, where the design shows
// pictures, made before anything is written: a link standing in its place
// stops the export with nothing written through it.
void MakePictureCopies(WebRun &run, const recordstore::AppTables &T)
{
    // Without shown pictures the run's PictureCopies is left as a new WebRun has it.
    if (ShowsPictures(T))
        run.PictureCopies = platform::MakeFolderIn(run.ExportFolder, PicturesFolderName);
}

// The picture fields whose files the page writer copies, in its order:
// page by page, and on a page by index.
std::vector<int> CopiedPictureFields(engine::Form2 &w)
{
    const recordstore::AppTables &T = w.tables();
    std::vector<int> fields;
    if (!ShowsPictures(T))
        return fields;
    // A picture on every page (-1) is listed once for each page up to the clamped last page, and
    // only stretched pictures that have a control are listed; the list's order decides how the
    // picture copies are numbered.
    for (int p = 0; p <= qBound(0, w.state().LastPage, 4); ++p)
        for (int i = 0; i <= T.PictureCount; ++i)
            if (const engine::ImageControl *picture = w.Pixbox.at(i); picture && picture->Stretch)
                if (const int page = At(T.PicturePage, i); page == p || page == -1)
                    fields.push_back(i);
    return fields;
}

// The files of the flow page's picture library.
QStringList FlowImages(const QString &from)
{
    const QDir source(from);
    // Only file names are returned, not paths; a missing folder gives an empty list.
    return source.exists() ? source.entryList(QDir::Files) : QStringList();
}

// The flow page's picture library into the folder "Images" in folder.
void CopyFlowImages(const QString &from, const QString &folder)
{
    if (!QDir(from).exists())
        return;
    const QString to = platform::MakeFolderIn(folder, ImagesFolderName);
    for (const QString &name : FlowImages(from)) {
        // QFile::copy does not overwrite an existing file, so the old copy is removed first.
        QFile::remove(to + name);
        QFile::copy(from + name, to + name);
    }
}

// The form's placed inputs in the submission's order.
std::vector<PostedObject> PostedObjects(engine::Form2 &w)
{
    const recordstore::AppTables &T = w.tables();
    std::vector<PostedObject> objects;
    // Fields, combos and memos count from 1 and check boxes from 0; only placed objects with a
    // control are listed, in the order fields, combos, memos, check boxes. The third value is true
    // for a field whose type is not a number type, for a combo of type 0 and for every memo, and
    // false for check boxes, which carry no maximum length.
    for (int i = 1; i <= T.FieldCount; ++i)
        if (recordstore::IsPlaced(At(T.FieldPage, i)) && w.Nameing.at(i))
            objects.push_back({w.Nameing[i]->Tag, PostedObject::Text, !platform::IsNumberType(At(T.FieldType, i)),
                               w.Nameing[i]->MaxLength()});
    for (int i = 1; i <= T.ComboCount; ++i)
        if (recordstore::IsPlaced(At(T.ComboPage, i)) && w.Cb.at(i))
            objects.push_back({engine::ObjectTag(w.Cb[i]), PostedObject::Text, At(T.ComboType, i) == 0, w.Cb[i]->MaxLength()});
    for (int i = 1; i <= T.MemoCount; ++i)
        if (recordstore::IsPlaced(At(T.MemoPage, i)) && w.Notes.at(i))
            objects.push_back({w.Notes[i]->Tag, PostedObject::Memo, true, w.Notes[i]->MaxLength});
    for (int i = 0; i <= T.CheckCount; ++i)
        if (recordstore::IsPlaced(At(T.CheckPage, i)) && w.CheckBox.at(i))
            objects.push_back({w.CheckBox[i]->Tag(), PostedObject::Check, false});
    return objects;
}

} // namespace

bool WebExport::Run(ExportJob &job)
{
    // A format it does not handle gives false; the ten formats from FormatTemplateFirst on are
    // template formats and always report true.
    switch (job.format) {
    case engine::FormatWebPages:
    case engine::FormatWebPagesEach:
        return WebPages(job);
    case engine::FormatPhpForm:
        return FormPage(job);
    default:
        if (job.format >= engine::FormatTemplateFirst && job.format < engine::FormatTemplateFirst + 10) {
            Templates(job);
            return true;
        }
        return false;
    }
}

void WebExport::FolderFiles(const ExportJob &job, engine::ExportTargets &targets)
{
    const recordstore::AppTables &T = m_window.tables();
    const engine::FormState &F = m_window.state();
    const int lastPage = qBound(0, F.LastPage, 4);
    // positions calls note for each record of the scope that lies between 1 and the record count,
    // and skips positions that map outside.
    const auto positions = [&](const auto &note) {
        const int count = m_window.recordStore()->state().RecordCount;
        for (int position = job.rangeStart; position <= job.rangeEnd; ++position)
            if (const int record = m_command.RecordAt(job, position); record >= 1 && record <= count)
                note(record);
    };
    if (job.format == engine::FormatWebPages || job.format == engine::FormatWebPagesEach) {
        const QString folder = job.folder + job.name + QLatin1Char('/');
        if (!targets.holdsAny(folder))
            return; // made anew: nothing stands in it
        // Backgrounds are noted for each page, and the button pictures only when there is more
        // than one page, as WebPages writes them.
        for (int p = 0; p <= lastPage; ++p)
            targets.add(folder, BackgroundName(p));
        if (F.LastPage > 0)
            for (const QString &name : ButtonImageNames())
                targets.add(folder, name);
        WebRun run;
        run.DataFilePath = job.name + QStringLiteral(".htm");
        run.namedPages = job.format == engine::FormatWebPages;
        const QString pictures = folder + PicturesFolderName + QLatin1Char('/');
        const std::vector<int> pictureFields = CopiedPictureFields(m_window);
        // The shown-record format notes one set of page files and the shown record's picture
        // copies, numbered from the counter a new WebRun starts with.
        if (run.namedPages) {
            for (int p = 0; p <= lastPage; ++p)
                targets.add(folder, PageFileName(run, 0, p));
            NoteShownPictureCopies(pictureFields, run.ExportPictureCounter, pictures, targets);
            return;
        }
        // The per-record format notes the flow pictures under "Images", index.php, every page of
        // each record in the scope, and the picture copies read from the stored records.
        if (T.FlowPageEnabled == 1)
            for (const QString &name : FlowImages(T.AppFolder + ImagesFolderName + QLatin1Char('/')))
                targets.add(folder + ImagesFolderName + QLatin1Char('/'), name);
        targets.add(folder, PageIndexName);
        positions([&](int record) {
            for (int p = 0; p <= lastPage; ++p)
                targets.add(folder, PageFileName(run, record, p));
        });
        NoteStoredPictureCopies(job, pictureFields, pictures, targets);
        return;
    }
    if (job.format == engine::FormatPhpForm) {
        // A form the export refuses writes nothing.
        if (!ServedAsData(m_command.environment().TextExtension) || PostedObjects(m_window).empty())
            return;
        for (int p = 0; p <= lastPage; ++p)
            targets.add(job.folder, BackgroundName(p));
        // Numbering goes on from m_pictureCounter, as the next FormPage run would number the
        // copies.
        NoteShownPictureCopies(CopiedPictureFields(m_window), m_pictureCounter,
                               job.folder + PicturesFolderName + QLatin1Char('/'), targets);
        return;
    }
    const int index = job.format - engine::FormatTemplateFirst;
    const engine::FileDialogResults *results = m_command.environment().results;
    // A single document is the file named in the dialog.
    if (index < 0 || index >= 10 || (results && results->ExportSingleFile == -1) ||
        F.FilePlateText[size_t(index)].isEmpty())
        return;
    const QString folder = job.folder + job.name + QLatin1Char('/');
    if (!targets.holdsAny(folder))
        return;
    const QString extension = engine::TemplateDocumentExtension(F.TemplatePatterns[size_t(index)]);
    // One file per record of the scope: the record number plus the template's extension, as
    // WriteTemplatePage names it.
    positions([&](int record) { targets.add(folder, QString::number(record) + extension); });
}

// The shown record's pictures, numbered after counter as the page writer
// numbers them.
void WebExport::NoteShownPictureCopies(const std::vector<int> &fields, int counter, const QString &folder,
                                       engine::ExportTargets &targets)
{
    // counter is a copy, so m_pictureCounter is not advanced here.
    if (fields.empty() || !targets.holdsAny(folder))
        return;
    const QString &pictures = m_window.recordStore()->state().Paths.PicturesFolder;
    for (const int i : fields) {
        const QString file = At(m_window.pageState().PictureFile, i);
        if (file.isEmpty())
            continue;
        // The copy is noted only when targets reports that it stands in the folder and its source
        // is a plain file of the pictures folder.
        const QString copy = PictureCopyName(++counter, file);
        // Numbered also when its file is gone, but then not copied.
        if (targets.stands(folder, copy) &&
            platform::FileInFolder(pictures, QFileInfo(file).fileName()) == platform::FolderFile::Plain)
            targets.add(folder, copy);
    }
}

// The pictures of the scope's records, read from the stored records as
// their load would show them: a file that is not a plain file of the
// pictures folder is neither numbered nor copied.
void WebExport::NoteStoredPictureCopies(const ExportJob &job, const std::vector<int> &fields, const QString &folder,
                                        engine::ExportTargets &targets)
{
    const recordstore::AppTables &T = m_window.tables();
    const recordstore::StoreState &S = m_window.recordStore()->state();
    const QString &pictures = S.Paths.PicturesFolder;
    if (fields.empty() || !QFileInfo(pictures).isDir() || !targets.holdsAny(folder))
        return;
    // One slot per picture index, with offset -1 marking a picture that has no layout item; layout
    // offsets count from 1 and become 0-based here.
    std::vector<std::pair<int, int>> items(size_t(T.PictureCount) + 1, {-1, 0}); // offset, width
    for (const recordstore::LayoutItem &item : S.Layout.Items)
        if (item.kind == recordstore::LayoutItem::Picture && item.index >= 0 && item.index <= T.PictureCount)
            items[size_t(item.index)] = {item.offset - 1, item.width};
    engine::StoredRecordReader reader(S, T.ScrambleOn == 1);
    // Numbering starts where a new WebRun starts, as in WebPages, and runs on across all records
    // of the scope.
    int counter = WebRun().ExportPictureCounter;
    try {
        for (int position = job.rangeStart; position <= job.rangeEnd; ++position) {
            const int record = m_command.RecordAt(job, position);
            if (record < 1 || record > S.RecordCount)
                continue;
            bool locked = false;
            const QByteArrayView bytes = reader.fetch(record, locked);
            // A record whose length differs from the store's record length is skipped, as is a
            // picture whose slice would run past the record's end.
            if (bytes.size() != S.RecordLength())
                continue;
            for (const int i : fields) {
                const auto [offset, width] = items[size_t(i)];
                if (offset < 0 || offset + width > bytes.size())
                    continue;
                const engine::StoredPicture picture = engine::ReadStoredPicture(bytes.sliced(offset, width), pictures);
                if (picture.file == platform::FolderFile::Plain)
                    targets.add(folder, PictureCopyName(++counter, picture.name));
            }
        }
    } catch (const platform::RuntimeError &) {
        // The export itself meets the same failure and says so.
    }
}

void WebExport::SaveBackgrounds(const QString &folder)
{
    // One JPEG per page from 0 to the clamped last page, named by BackgroundName as FolderFiles
    // expects, with the window title passed along.
    const BackgroundSource source = BackgroundOf(m_window);
    for (int p = 0; p <= qBound(0, m_window.state().LastPage, 4); ++p)
        engine::SavePictureAsJpeg(CreateBackGround(source, p), folder + BackgroundName(p),
                                  m_window.windowTitle());
}

void WebExport::LoadRecord(int record)
{
    recordstore::RecordStore &store = *m_window.recordStore();
    // The record number goes into the store's state before LoadRecord reads it; WebPages and
    // Templates load every record this way.
    store.state().CurrentRecord = record;
    store.LoadRecord();
}

bool WebExport::WebPages(ExportJob &job)
{
    const recordstore::AppTables &T = m_window.tables();
    recordstore::RecordStore &store = *m_window.recordStore();
    WebRun run;
    // The folders the export names itself are made or taken without
    // following a link standing in their place, before anything is written.
    run.ExportFolder = platform::MakeFolderIn(job.folder, job.name);
    MakePictureCopies(run, T);
    SaveBackgrounds(run.ExportFolder);
    run.DataFilePath = job.name + QStringLiteral(".htm");
    if (m_window.state().LastPage > 0)
        WriteButtonImages(run.ExportFolder);
    job.writtenPath = run.ExportFolder;

    // The named-pages format writes only the shown record's pages and returns.
    if (job.format == engine::FormatWebPages) {
        run.namedPages = true;
        WebForm form = WebFormOf(m_window);
        int record = store.state().CurrentRecord;
        ExportWebPages(form, run, record);
        return true;
    }

    if (T.FlowPageEnabled == 1)
        CopyFlowImages(T.AppFolder + QStringLiteral("Images/"), run.ExportFolder);
    const auto &messages = T.AppMessages;
    // index.php is written in the code page of the interface charset, with two of the
    // application's messages passed to its script.
    platform::WriteFileWhole(run.ExportFolder + PageIndexName,
                             platform::ExchangeBytes(PageIndexScript(messages[51], messages[52]),
                                                     platform::CodePageForCharset(m_window.state().UiCharset)));
    for (int position = job.rangeStart; position <= job.rangeEnd; ++position) {
        // A false Step stops the walk with true and keeps the pages written so far; a stop on the
        // progress window after a record returns false.
        if (!m_command.Step(job, position, 10))
            break;
        LoadRecord(m_command.RecordAt(job, position));
        WebForm form = WebFormOf(m_window);
        // The number passed on is the store's current record after the load.
        int record = store.state().CurrentRecord;
        ExportWebPages(form, run, record);
        if (m_command.environment().progress && m_command.environment().progress->stopped())
            return false;
    }
    return true;
}

bool WebExport::FormPage(ExportJob &job)
{
    const recordstore::AppTables &T = m_window.tables();
    const QString &extension = m_command.environment().TextExtension;
    // The check comes before any folder or file is touched, so a refused form writes nothing.
    if (!ServedAsData(extension)) {
        platform::MsgBox(QStringLiteral("The PHP form was not written: a web server could run or show its data "
                                        "file, with the extension \"%1\", as a page. The application's text "
                                        "extension must be one that servers hand out as plain data: %2.")
                             .arg(extension, DataExtensions().join(QStringLiteral(", "))),
                         platform::vbExclamation, T.AppTitle);
        return false;
    }
    const std::vector<PostedObject> objects = PostedObjects(m_window);
    const QString dataFile = job.name + QLatin1Char('.') + extension;
    const QChar separator = T.FieldSeparator;
    // The script is built before SaveBackgrounds or any file write.
    const QString script = SubmissionScript(objects, dataFile, separator); // refuses a form without inputs first
    WebRun run;
    run.ExportFolder = job.folder;
    MakePictureCopies(run, T);
    SaveBackgrounds(job.folder);
    // Picture copies are numbered on from this object's previous form export, and the counter is
    // stored back once the pages are written.
    run.ExportPictureCounter = m_pictureCounter;
    run.DataFilePath = job.name;
    WebForm form = WebFormOf(m_window);
    // The form page's inputs are empty; only the check boxes keep the record's ticks.
    for (auto *kind : {&form.fields, &form.combos, &form.memos})
        for (WebInput &input : *kind)
            input.text.clear();
    int record = -1;
    ExportWebPages(form, run, record);
    m_pictureCounter = run.ExportPictureCounter;
    const platform::CodePage page = platform::CodePageForCharset(m_window.state().UiCharset);
    // The script goes into the job's name plus ".php"; the data file gets DataFileHeader built
    // from the same objects and separator as the script, and writtenPath names the data file.
    platform::WriteFileWhole(job.folder + job.name + QStringLiteral(".php"), platform::ExchangeBytes(script, page));
    job.writtenPath = job.folder + dataFile;
    platform::WriteFileWhole(job.writtenPath, platform::ExchangeBytes(DataFileHeader(objects, separator), page));
    return true;
}

void WebExport::Templates(ExportJob &job)
{
    const engine::FormState &F = m_window.state();
    recordstore::RecordStore &store = *m_window.recordStore();
    const int index = job.format - engine::FormatTemplateFirst;
    // With a single file the prefix is the folder plus the chosen name, and only the shown record
    // is written, once; otherwise a folder named after the job is made and each record of the
    // scope gets its own file.
    const bool single = m_command.environment().results && m_command.environment().results->ExportSingleFile == -1;
    const QString prefix = single ? job.folder + job.name : platform::MakeFolderIn(job.folder, job.name);
    job.writtenPath = prefix;
    const int shown = store.state().CurrentRecord;
    engine::Form2 *window = &m_window;
    const QString pattern = F.TemplatePatterns[size_t(index)];
    // The lambda copies the window pointer and the pattern, so it does not refer to this call's
    // locals.
    const auto expand = [window, pattern](const QString &text) { return ExpandRecordTemplate(*window, text, pattern); };
    for (int position = job.rangeStart; position <= job.rangeEnd; ++position) {
        // A false Step stops the walk; the files already written stay.
        if (!m_command.Step(job, position, 10))
            break;
        LoadRecord(single ? shown : m_command.RecordAt(job, position));
        WriteTemplatePage(prefix, store.state().CurrentRecord, F.TemplatePatterns[size_t(index)],
                          F.FilePlateText[size_t(index)], expand, F.UiCharset);
        if (single)
            break;
    }
}

QString ExpandRecordTemplate(engine::Form2 &window, const QString &text, const QString &pattern)
{
    // The window's ExpandPlaceholders does the replacing, with whatever filter ExpandTemplate
    // passes for each piece of text.
    return engine::ExpandTemplate(text, pattern, [&window](const QString &t, const engine::PlaceholderFilter &filter) {
        return window.ExpandPlaceholders(t, filter);
    });
}

} // namespace webexport
