#pragma once

#include "definition/AppDefinition.h"
#include "platform/SharedFile.h"
#include "recordstore/LayoutConversion.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>

namespace designer {

// The record layout the engine gives a definition's data set, its items
// named by their objects' names.
recordstore::NamedLayout LayoutOfDefinition(const definition::AppDefinition &d);

// The data file an earlier build's program used, brought to the record
// layout of the program built now. Its layout is the earlier program's
// (read from its definition), unless its header names another record
// length or layout: one the new design gives (converted already) or
// neither (left as it is). A file whose layout stays is not touched. While it converts, the
// carry holds the data file's open byte alone, so no copy of the
// application opens the records meanwhile.
class DataCarry {
public:
    // Looks at dataFile, left by the earlier program of definition earlier
    // (nothing when it could not be read), for a program of definition
    // next. Never throws.
    DataCarry(const QString &dataFile, const std::optional<definition::AppDefinition> &earlier,
              const definition::AppDefinition &next);
    ~DataCarry();
    DataCarry(const DataCarry &) = delete;
    DataCarry &operator=(const DataCarry &) = delete;

    bool Converts() const { return m_conversion != nullptr; }
    // Why the build must stop before it changes anything (a running copy
    // has the records open); "" when it may go on.
    QString Refusal() const { return m_refusal; }

    // Writes the converted data set beside the earlier one; progress runs
    // now and then. Throws RuntimeError; nothing is in place yet.
    void Write(const std::function<void()> &progress);
    // Puts the converted data set in place, the earlier files kept under
    // names that say so (with the time given), and drops the index files
    // that no longer pair with the records. Throws RuntimeError, the
    // earlier files back in place.
    void Commit(const QDateTime &now);
    // After Commit: the earlier files back in place.
    void Undo();

    // For the author: what the conversion carried, cut and dropped, or why
    // the file was left as it is though the new program will not open it;
    // "" when there is nothing to say.
    QString Note() const;

private:
    bool OpenInRunningCopy(const recordstore::DataSetPaths &paths);

    QString m_dataFile;
    QString m_refusal;
    QString m_leftNote;
    QString m_keptAs;
    std::unique_ptr<recordstore::DataSetConversion> m_conversion;
    recordstore::DataSetPaths m_paths;
    platform::SharedFile m_guard; // the data file, holding its open byte alone
};

} // namespace designer
