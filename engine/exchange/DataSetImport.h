#pragma once

// Import from another data set of the same application: every record of
// the chosen data file and its part files is appended as a copy, byte for
// byte, without unpacking it or running formulas; the pictures it names are
// copied under new names, which the copy names instead.

#include <QString>

namespace recordstore {
class RecordStore;
struct ViewState;
} // namespace recordstore

namespace engine {

struct DataSetImportOutcome {
    int copied = 0;
    int lastRecord = 0; // the number of the last copy, 0 when none
    int skipped = 0;    // source records that could not be read as this data set's
    int picturesMissing = 0; // picture names whose files were not in the source's pictures folder
    bool diskFull = false;   // the copy stopped on a full disk
    QString problem;    // why nothing or not everything was copied; "" when all was
};

// Why a data file whose header names another record length (itsLength,
// this application's being ourLength), or this length and another layout,
// is neither read nor written by a copy between data sets.
QString OtherLayoutText(const QString &fileName, int itsLength, int ourLength);

// The closing words on skipped records; "" when none was skipped.
QString SkippedRecordsText(int skipped);
// The closing words on pictures not found; "" when none was missing.
QString MissingPicturesText(int missing);

// The records of the data set whose data file is path are counted first
// (the parts <base>0001, <base>0002... beside it, while they exist), so
// choosing the open data set's own file copies each of its records once.
// A source whose header names another record length or layout is
// refused, and so is one whose header names none and whose files do not
// end on a whole record; with this record length in its header, a record
// its last file holds only in part is counted in skipped. A source
// record that this data set could not show (one missing from a part file
// cut short, a number or date slot that holds no value, a damaged
// flow-page area, a spare byte that is not the blank every record ends
// with) is passed over and counted in skipped. Every write is checked: a
// failure stops the copy, and only records written whole are counted.
// sourcePictures is the other data set's pictures folder, ending with "/".
DataSetImportOutcome ImportDataSet(recordstore::RecordStore &store, const QString &path,
                                   const QString &sourcePictures);

} // namespace engine
