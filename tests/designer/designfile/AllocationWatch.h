#pragma once

#include <cstddef>

// Watches the largest single block asked of the allocator while some
// code runs (every malloc, calloc and realloc of the process, so also
// the blocks of QByteArray and QString).
namespace allocationwatch {

void Start();
// The largest block since Start; stops watching.
std::size_t Stop();

} // namespace allocationwatch
