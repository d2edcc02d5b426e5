#pragma once

#include <vector>

namespace recordstore {

// Reads and writes of the per-object tables that tolerate a table sized
// short: a missing entry reads as the type's zero, and a write grows the
// table to reach its index.
template <typename T> const T &At(const std::vector<T> &table, int i)
{
    static const T none{};
    return i >= 0 && size_t(i) < table.size() ? table[size_t(i)] : none;
}

template <typename T> void Put(std::vector<T> &table, int i, const T &value)
{
    if (size_t(i) >= table.size())
        table.resize(size_t(i) + 1);
    table[size_t(i)] = value;
}

} // namespace recordstore
