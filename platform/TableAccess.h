#pragma once

#include <cstddef>
#include <type_traits>
#include <vector>

namespace platform {

// Reads and writes of the per-object tables, indexed by an object's number.
// An index can come from a file or a record, so none of these ever touches
// memory outside the table: a missing entry reads as the value the caller
// names (the type's zero by default), and a write outside the tables' range
// is refused.

// The largest index any per-object table has (labels, lines and squares
// count up to 5000); a write beyond it is refused.
constexpr int MaxTableIndex = 5000;

template <typename T> bool InTable(const std::vector<T> &table, int i)
{
    return i >= 0 && size_t(i) < table.size();
}

// Entry i, or none when the table has no entry i.
template <typename T> T At(const std::vector<T> &table, int i, const std::type_identity_t<T> &none = T())
{
    return InTable(table, i) ? table[size_t(i)] : none;
}

// Gives the table at least highest + 1 entries, the added ones fill; never
// shrinks it.
template <typename T> void GrowTo(std::vector<T> &table, int highest, const std::type_identity_t<T> &fill = T())
{
    if (highest >= 0 && table.size() < size_t(highest) + 1)
        table.resize(size_t(highest) + 1, fill);
}

// Makes the table exactly highest + 1 entries of fill (none at all when
// highest is below 0).
template <typename T> void SizeTable(std::vector<T> &table, int highest, const std::type_identity_t<T> &fill = T())
{
    table.assign(highest < 0 ? 0 : size_t(highest) + 1, fill);
}

// Writes entry i, growing the table to reach it. An index below 0 or above
// MaxTableIndex writes nothing and answers false.
template <typename T> bool Put(std::vector<T> &table, int i, const std::type_identity_t<T> &value)
{
    if (i < 0 || i > MaxTableIndex)
        return false;
    GrowTo(table, i);
    table[size_t(i)] = value;
    return true;
}

} // namespace platform
