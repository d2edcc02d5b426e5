#pragma once

#include "recordstore/DataSet.h"
#include "recordstore/DataSetFiles.h"
#include "recordstore/StoreState.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <functional>

namespace bench {

// Writes the data set "Customers.dat" of count records of length bytes in
// folder, record r being row(r), and the peer's copy: line(r) and a line
// feed for each record in the text file lines. Returns the data set's state,
// ready to be read.
inline recordstore::StoreState WriteDataSet(const QString &folder, int length, int count,
                                            const std::function<QByteArray(int)> &row,
                                            const std::function<QByteArray(int)> &line, const QString &lines)
{
    recordstore::StoreState state;
    state.Paths = recordstore::ResolveDataSetPaths("Customers.dat", "dat", folder);
    state.Layout.RecordLength = length;
    state.PartRecords = recordstore::PartRecordsFor(length);
    state.DataReadOnly = 0;
    {
        recordstore::DataSet writer(state);
        QFile f(lines);
        f.open(QIODevice::WriteOnly);
        QByteArray block;
        for (int r = 1; r <= count; ++r) {
            writer.WriteRecord(r, row(r));
            block += line(r) + '\n';
            if (block.size() > (1 << 22)) {
                f.write(block);
                block.clear();
            }
        }
        f.write(block);
    }
    state.RecordCount = count;
    return state;
}

} // namespace bench
