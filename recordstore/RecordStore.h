#pragma once

#include "recordstore/DataSet.h"
#include "recordstore/FieldText.h"
#include "recordstore/FlowPageArea.h"
#include "recordstore/StoreState.h"
#include "recordstore/UnsavedPictures.h"

#include "platform/Files.h"

#include <QDateTime>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

namespace platform {
class RuntimeError;
}

namespace recordstore {

struct AppTables;
struct PageState;
struct ViewState;
class RecordPage;

// What the record store calls outside itself. The formula engine fills
// RunFieldFormulas; until it does, loading and new records run none.
struct StoreHooks {
    std::function<void()> RunFieldFormulas;
    // The current date and time; tests pin it.
    std::function<QDateTime()> Now = [] { return QDateTime::currentDateTime(); };
};

// The message for a record whose picture file has been replaced by a
// symbolic link, or by a hard link (kind): the picture is neither shown nor
// exported, so that a link planted in a shared pictures folder reaches no
// other file.
QString PictureLinkText(int record, const QString &name,
                        platform::FolderFile kind = platform::FolderFile::Link);

// The engine's record store: opens and creates data sets, and loads, locks,
// saves and appends the record shown on the record page. It reads the
// definition tables, writes the page's boxes and the tables beside them,
// and keeps its own state in StoreState. Several running copies may work on
// one data set: a record (record 1 too) is locked by its first byte from the
// first change until it is saved, and a record another copy holds is
// skipped. No file or lock failure leaves these operations: each is reported
// with its message, and the record and the data set stay as they were.
class RecordStore {
public:
    RecordStore(const AppTables &tables, RecordPage &page, PageState &pageState, ViewState &view);

    StoreState &state() { return S; }
    const StoreState &state() const { return S; }
    StoreHooks &hooks() { return m_hooks; }
    // The page the store loads, clears and packs.
    RecordPage &page() { return m_page; }
    DataSet &files() { return m_files; }

    // Makes the data set named by state().DataFilePath the open one and
    // shows its first (or last, or a new) record. create is 1 when the
    // caller has chosen a new name; it becomes 1 when a missing data file
    // is created on the user's word. An empty name leaves no data set open.
    void OpenDatabase(int &create);

    // Shows record CurrentRecord; a record another copy holds is reported
    // and passed for its neighbour in MoveDirection, and CurrentRecord then
    // names the record shown.
    void LoadRecord();

    // ViewPosition becomes the place of record CurrentRecord in the
    // navigation order, so that the arrows go on from the record shown.
    void FollowShownRecord();

    // Writes the shown record into its slot and releases its lock. Returns
    // false when the record could not be written: the failure has been
    // reported, and the caller stays on the record.
    bool SaveRecord();

    // Marks the shown record changed and, on the first change, locks it.
    // When another copy holds the record, the user is told once, the
    // record stays shown and takes no change (HeldElsewhere, RecordDirty
    // 0) until the other copy lets it go; every later change tries again.
    // When another copy saved it since it was shown, its stored values are
    // shown (and said to be new) before the change goes on. A record that
    // could not be shown completely takes no change: that is reported.
    void LockRecord();

    // Shows the record again, with a word to the user, when another copy
    // has saved it since this page was loaded; for work that reads the page
    // before its first change (a button script). Nothing happens to a
    // changed page, or when the record cannot be read now.
    void RefreshIfSavedElsewhere();

    // Appends a record with every box at its default, locked before it is
    // written and written whole at once, and leaves it locked and changed.
    // Returns false when none was added (the data set is read-only or full,
    // or a file failed: reported, and the record shown before stays shown).
    bool NewRecord();

    // Appends records copied whole from another data set of this layout
    // (count records of RecordLength bytes, back to back) under the append
    // lock, in one write per part file; records other copies have appended
    // are kept. written counts the records stored so far, also when a write
    // fails (RuntimeError); fewer than count without a failure means the
    // data set is full. RecordCount is then the last one written. The shown
    // record and its lock are not touched.
    void AppendStoredRecords(const QByteArray &records, int count, int &written);

    // Whether a record as a data set of this application stores it
    // (scrambled when the application scrambles) reads as a record of this
    // layout: it ends with the blank spare byte every record is written
    // with, every number field holds a finite number, every date field a
    // date of the calendar, and the flow-page area reads whole.
    bool StoredRecordReadable(QByteArrayView stored) const;

    // Rows that become new records one after another (an import).
    class RowSource {
    public:
        virtual ~RowSource() = default;
        // Reads the next row; false when there is none or the work stops.
        virtual bool readRow() = 0;
        // Puts the row just read on the page, which shows a new record at
        // its defaults with its field formulas run.
        virtual void fillPage() = 0;
        // Told the field boxes whose values the record could not store
        // (a number beyond its type's range): they were emptied, and the
        // row's record is stored with the rest of its values.
        virtual void fieldsEmptied(const std::vector<int> &) {}
    };
    // Appends one record for every row the source gives, each built on the
    // page as NewRecord builds one and then filled. The records are packed
    // and written in blocks, each under one hold of the append lock (held
    // for a fraction of a second at most) in one write per part file, so
    // another copy's new record comes between blocks, never inside one. The
    // last record stored stays shown, saved and unlocked. Returns how many
    // were stored; a full data set or a failed write is said to the user
    // and ends the work.
    int AppendRows(RowSource &rows);

    // Gives field box index its first text (and date value) by its type.
    void SetFieldDefault(int index);

    // Whether stored record number holds nothing a user entered: every
    // value is blank, zero, a check box's default or the date of the moment
    // the record was made, as a new record has them (values that field
    // formulas compute aside). False when the record cannot be read or
    // another copy holds it.
    bool RecordHoldsNoEntry(int number);

    // Counts the records again from the files, for records other copies
    // have appended. A failure is reported and the count kept.
    void RecountRecords();

    // Claims the next picture number for a new picture file: the counter in
    // the data file's header is taken and raised under a short lock that
    // other copies respect, and the file is made, empty, in the pictures
    // folder so no other copy can take its name. Returns the file's 8-digit
    // name; the caller writes the picture into it. The file is listed as
    // unsaved until a record naming it is written.
    QString ClaimPictureFile();
    // Writes bytes as a new file of the pictures folder under a name of the
    // caller's own (an unchanged copy's), listed as a claimed one is; false,
    // with nothing written, when a file of that name is there. Throws
    // RuntimeError when it cannot be written.
    bool MakeUnsavedPicture(const QString &name, const QByteArray &bytes);
    // Deletes a file made for a picture that could not be written, or that
    // no record will name, when it is one this copy made and no written
    // record names yet; any other name is left alone.
    void DropUnsavedPicture(const QString &name);
    // Deletes the picture files that copies of the application made in the
    // pictures folder and that no record came to name, because the copy
    // ended (was killed) before the record was written. Only the files
    // those copies listed go, never while another running copy holds a
    // record that might name one (it is tried again at a later call), and
    // never one a record or the shown page names. Costs a look at the
    // folder's hidden lists; the records are read, in one pass of blocks,
    // only when a copy left such files.
    void ClearUnsavedPictures();

    // Gives the pictures that count stored records (back to back, as the
    // files keep them, from another data set) name copies of their own: each
    // named file of sourceFolder is copied under a newly claimed name,
    // which the record then names. A name whose file is not there (or that
    // is no bare file name) is blanked; returns how many were. Throws
    // RuntimeError when a copy cannot be written, the copies made before it
    // deleted. The copies are unsaved until AppendStoredRecords writes the
    // records that name them.
    int CopyRecordPictures(QByteArray &records, int count, const QString &sourceFolder);

    // Whether a record other than the shown one names picture file name in
    // any picture field (a record another copy holds counts as naming it),
    // so that the file must stay. One pass over the data set.
    bool PictureNamedElsewhere(const QString &name) const;

    // Gives picture field `field` of the shown record the file name (empty
    // for none). The file it named before is deleted once the record naming
    // the new one has been saved, never while the stored record may still
    // name it, and not at all while another record names it.
    void ReplacePictureFile(int field, const QString &name);

    // Texts of the fixed messages.
    static const char *const RecordLimitText;
    static const char *const RecordChangedText;
    static const char *const BrokenEntryText;
    // A data file whose header names another record length (%1 the file,
    // %2 its length, %3 this application's), or this length and another
    // layout (%1 the file, %2 the length), and one a build converts now.
    static const char *const OtherDesignText;
    static const char *const OtherDesignSameLengthText;
    static const char *const DataSetConvertingText;
    // The same refusal while a build cut short stands beside the program.
    static const char *const UnfinishedBuildText;

private:
    // Opening, step by step.
    void PrepareOpening();
    void AssignTabOrder();
    bool DecideAccess(int &create);
    void ApplyEditingState(bool writable);
    void EnterNoDataState();
    bool AskToCreate(int &create);
    bool OpenFiles(bool create);
    // ownLength: the header carries this application's record length.
    bool OpenDataFile(bool create, bool &ownLength);
    void CountPartsAndRecords();
    bool ShowOpenedDataSet();
    bool StartNewDataSet();

    // Loading.
    bool ReadShownRecord();
    bool SkipLockedRecord(int &turns);
    void ShowRecordItems();
    void ShowField(int i, QByteArrayView item);
    void ShowPictureField(int i, QByteArrayView item);
    void ShowFlowPage(QByteArrayView record);
    void ShowFlowLabels(const std::vector<FlowLabelEntry> &labels);
    void ShowFlowPictures(const std::vector<FlowPictureEntry> &pictures);
    void ReportBrokenLoad(int error);
    // The record-number box shows CurrentRecord: the main window takes its
    // record from the box when it is activated, which may happen whenever
    // events run or a message closes.
    void ShowRecordNumber();
    bool LockOnceApplies(int lockFlag) const;

    // Locking.
    bool TakeLockOfShownRecord();
    bool SavedElsewhere();
    bool ShowNewerSave();

    // Saving and appending.
    QByteArray PackShownRecord() const;
    // The same into record, whose room is kept from call to call.
    // unheld, when given, counts the characters the record cannot hold
    // (stored as "?").
    void PackShownRecord(QByteArray &record, int *unheld = nullptr) const;
    void WriteShownRecord();
    // Empties the number and date boxes whose values cannot be packed;
    // returns their indices.
    std::vector<int> EmptyUnstorableFields();
    // Packs the page of an appended row, storing what it can.
    void PackRow(RowSource &rows, QByteArray &record);
    void ReleaseLock();
    // At opening: says so when the data file ends inside a record, and
    // keeps that record's bytes aside.
    void KeepIncompleteRecord(bool ownLength);
    // As ReleaseLock, but never fails: when the lock cannot be let go, the
    // part file is closed, which lets all its locks go.
    void DropLock();
    int ReserveNewRecord();
    // Under the append lock: the number the next appended record gets.
    int NextAppendNumber();
    // Under the append lock: writes count records from first on.
    void WriteAppended(int first, const QByteArray &records, int count, int &written);
    void AbandonNewRecord(bool pageCleared);
    void ClearPageForNewRecord(const QDateTime &now);
    void SetFieldDefault(int index, const QDateTime &now);
    // The new record's field defaults and date stamp for the moment now,
    // made again when the moment changes and for every command: the
    // records of one block of an append share theirs.
    struct NewRecordDefaults {
        bool made = false;
        QDateTime now;
        std::vector<FieldDefault> fields; // by field index
        double dateStamp = 0;
        QString dateStampText; // for the styles that make their own
    };
    const NewRecordDefaults &DefaultsFor(const QDateTime &now);

    bool ReadOnly() const;
    QString Message(int entry) const;
    void Show(const QString &text, int style = 0) const;
    // "what: the error's own message (error n)."
    void ShowFailure(const QString &what, const platform::RuntimeError &e) const;
    // The application's disk-full message, with the file that could not
    // be written.
    void ShowDiskFull(const platform::RuntimeError &e) const;
    QString WithRecordNumber(const char *text) const;

    const AppTables &T;
    RecordPage &m_page;
    PageState &P;
    ViewState &V;
    StoreState S;
    int m_unheldWritten = 0;   // characters of the record last written that became "?"
    bool m_toldUnheld = false; // the user has heard so
    DataSet m_files{S};
    StoreHooks m_hooks;
    // The shown record's bytes as stored when it was loaded or last written:
    // a lock taken later compares them with the file to find a newer save.
    QByteArray m_shownBytes;
    // The record whose lock this copy holds while RecordLocked is set.
    int m_lockedRecord = 0;
    // Set once a change to a page that could not be shown completely, or
    // a failed lock, has been reported for the shown record.
    bool m_entryRefusalReported = false;
    // Picture files to delete after the save of the record they belong to.
    std::vector<std::pair<int, QString>> m_replacedFiles;
    // Picture files made that no written record names yet.
    UnsavedPictures m_unsaved;
    // The files of m_unsaved that count records, as stored, name.
    QStringList UnsavedPicturesIn(QByteArrayView stored, int count) const;
    // Of records as stored, from the first to the count-th: those written
    // name their unsaved files now, those past written never will.
    void SettleUnsavedPictures(QByteArrayView stored, int written, int count);
    // The picture items of the layout.
    std::vector<const LayoutItem *> PictureItems() const;
    // Strikes from names those a record names, in one pass over the data
    // set (the shown record's stored bytes only with shownToo); false when
    // it could not be told: a record could not be read, or another copy
    // holds one, whose unsaved page may name any of them.
    bool StrikeNamedPictures(QSet<QString> &names, bool shownToo) const;
    NewRecordDefaults m_newRecordDefaults;
    void DeleteReplacedFiles();
};

} // namespace recordstore
