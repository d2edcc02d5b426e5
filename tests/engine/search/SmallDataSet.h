#pragma once

#include "recordstore/DataSet.h"
#include "recordstore/DataSetFiles.h"
#include "recordstore/Scramble.h"
#include "recordstore/StoreState.h"
#include "tests/support/TestSupport.h"

namespace searchtest {

// A data set of records of one length in a folder of its own, each written
// as given (scrambled first when asked), in one part file.
struct SmallDataSet {
    testsupport::TempDir dir;
    recordstore::StoreState state;
    bool scrambled = false;

    SmallDataSet(const QString &dataFile, int recordLength)
    {
        state.Paths = recordstore::ResolveDataSetPaths(dataFile, "dat", dir.path());
        state.Layout.RecordLength = recordLength;
        state.PartRecords = 1000000;
        state.DataReadOnly = 0;
    }
    void write(QByteArray record)
    {
        if (scrambled)
            recordstore::ScrambleText(record);
        recordstore::DataSet(state).WriteRecord(++state.RecordCount, record);
    }
};

} // namespace searchtest
