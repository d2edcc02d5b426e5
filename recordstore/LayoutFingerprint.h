#pragma once

#include <QtGlobal>

namespace recordstore {

struct AppTables;
struct NamedLayout;
struct RecordLayout;

// A short digest of a record layout, which a data file's header carries
// (DataSetFiles.h): the record length and, for each item that takes bytes,
// its kind (a field's by the form its value is stored in), its place and
// its width. Names and object numbers are not in it: records whose bytes
// mean the same under two designs have the same fingerprint. FNV-1a over
// fixed codes, so every build of either program gives the same value.
quint32 LayoutFingerprint(const NamedLayout &layout);
// The same for the layout the engine computed from these tables.
quint32 LayoutFingerprint(const RecordLayout &layout, const AppTables &tables);

} // namespace recordstore
