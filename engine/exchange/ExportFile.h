#pragma once

#include "platform/Files.h"

namespace engine {

// An export's output file. The bytes go to a temporary file beside the
// target, in large blocks, and commit() renames it over the target, so an
// export that fails leaves no partial file and an older file of the same
// name whole. Failures throw RuntimeError: a file that cannot be made or
// renamed gives 75 (76 when its folder is missing, 61 when the disk is
// full), a failed write the number of its cause (61 for a full disk); once
// a write has failed, every later write and the commit fail the same way.
using ExportFile = platform::ReplacingFile;

// For tests: every export file's writes fail with errno err once more than
// bytes bytes have been written to it; err 0 ends the fault.
inline void FailExportWritesAfter(qint64 bytes, int err)
{
    platform::FailReplacingWritesAfter(bytes, err);
}

} // namespace engine
