#pragma once

#include "platform/Files.h"
#include "platform/LocaleDateForms.h"
#include "platform/SharedFile.h"
#include "recordstore/PageState.h"
#include "recordstore/RecordPage.h"

#include <QByteArray>
#include <QByteArrayView>

#include <array>
#include <vector>

namespace formula {
struct FormulaState;
}

namespace recordstore {
struct AppTables;
struct StoreState;
class RecordStore;
} // namespace recordstore

namespace engine {

// Reads stored records of the open data set by number through a handle of
// its own: a run of consecutive numbers in large blocks, other numbers one
// by one. A record another running copy holds locked is reported as such.
class StoredRecordReader {
public:
    StoredRecordReader(const recordstore::StoreState &state, bool unscramble);

    // Record r's bytes, valid until the next call; empty when the record
    // lies past the end of its file. Throws RuntimeError when a file cannot
    // be read.
    QByteArrayView fetch(int record, bool &locked);

private:
    const recordstore::StoreState &S;
    bool m_unscramble;
    platform::SharedFile m_file;
    int m_openPart = -1;
    QByteArray m_block;
    std::vector<bool> m_locked;
    int m_blockFirst = 0;
    int m_blockCount = 0;
    int m_lastFetched = -1;
};

// A picture field's stored file name, its trailing blanks cut, and what
// stands under that name in the pictures folder: the record page shows the
// picture, and an export copies it, only where that is a plain file.
struct StoredPicture {
    QString name;
    platform::FolderFile file = platform::FolderFile::Missing;
};
StoredPicture ReadStoredPicture(QByteArrayView bytes, const QString &picturesFolder);

// The records an export writes, loaded one after the other as the record
// page would show them: texts in the display form of their field types,
// zero numbers left empty unless shown, field formulas run, picture fields
// naming their files. The values come from the stored records without
// touching the main window; a record another running copy holds goes
// through the shown record's own load, which reports it and passes on to
// the next one. Afterwards showLast() shows the last record in the main
// window, as the record page's load would have left it.
class ExportRecords {
public:
    ExportRecords(recordstore::RecordStore &store, const recordstore::AppTables &tables,
                  recordstore::RecordPage &shownPage, recordstore::PageState &shownState,
                  formula::FormulaState *formulas);

    // Loads record; returns the number of the record loaded (another one
    // when it was held), 0 when none could be loaded.
    int load(int record);
    const recordstore::RecordPage &values() const { return m_values; }
    // The picture field's file name in the pictures folder, "" for none.
    QString pictureFile(int i) const;
    // Shows the record loaded last in the main window.
    void showLast();

    // With keep, the texts of field, combo and memo boxes that are shown
    // exactly as stored, and that no field formula reads or writes, are not
    // made into texts: storedText() gives their bytes instead (valid until
    // the next load).
    void keepStoredTexts(bool keep);
    // With on, a number field's stored 0 gives its number text ("0",
    // "0.00") where the record page leaves it blank: for files that other
    // programs compute with, an empty cell is no 0.
    void storedZeros(bool on) { m_storedZeros = on; }
    // The stored bytes, trailing blanks cut, of the text an object of the
    // kind shows; false when its text must be read from values().
    bool storedText(int kind, int index, QByteArrayView &bytes) const;

private:
    void decode(QByteArrayView bytes, int record);
    void takeShownValues();
    void fillStoredZeros();
    void saveShownEdit();

    // The records' dates are written in the locale the export began in,
    // which is asked once rather than for every date.
    const platform::DateFormsHeld m_dateForms;
    recordstore::RecordStore &m_store;
    const recordstore::AppTables &T;
    recordstore::RecordPage &m_shown;
    recordstore::PageState &m_shownState;
    formula::FormulaState *m_formulas;
    bool m_runFormulas = false;
    bool m_keepStored = false;
    bool m_storedZeros = false;
    // Per kind (field, combo, memo) and index: the bytes of the text kept
    // stored for the record loaded last, and whether they stand for it.
    std::array<std::vector<QByteArrayView>, 3> m_stored;
    std::array<std::vector<char>, 3> m_hasStored;
    // Per kind and index: whether the texts may be kept as stored.
    std::array<std::vector<char>, 3> m_keepable;
    StoredRecordReader m_reader;
    recordstore::MemoryRecordPage m_values;
    recordstore::PageState m_state;
    int m_last = 0;
};

} // namespace engine
