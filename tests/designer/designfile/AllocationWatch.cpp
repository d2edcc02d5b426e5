#include "AllocationWatch.h"

#include <atomic>


namespace {

std::atomic<bool> g_watching{false};
std::atomic<std::size_t> g_largest{0};

void Note(std::size_t size)
{
    if (!g_watching.load(std::memory_order_relaxed))
        return;
    std::size_t largest = g_largest.load(std::memory_order_relaxed);
    while (size > largest && !g_largest.compare_exchange_weak(largest, size, std::memory_order_relaxed)) {
    }
}

} // namespace

#if defined(__SANITIZE_ADDRESS__)

// Built with the address sanitizer, the allocator is the sanitizer's, which
// tells a hook of every block it hands out.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*mallocHook)(const volatile void *, std::size_t),
                                                         void (*freeHook)(const volatile void *));

namespace {

const int g_hooked = __sanitizer_install_malloc_and_free_hooks(
    [](const volatile void *, std::size_t size) { Note(size); }, [](const volatile void *) {});

} // namespace

#else

// The allocator's own entry points, which these wrappers hand every call to.
extern "C" {
void *__libc_malloc(std::size_t size);
void *__libc_calloc(std::size_t count, std::size_t size);
void *__libc_realloc(void *block, std::size_t size);
void __libc_free(void *block);
}

extern "C" void *malloc(std::size_t size)
{
    Note(size);
    return __libc_malloc(size);
}

extern "C" void *calloc(std::size_t count, std::size_t size)
{
    Note(count * size);
    return __libc_calloc(count, size);
}

extern "C" void *realloc(void *block, std::size_t size)
{
    Note(size);
    return __libc_realloc(block, size);
}

extern "C" void free(void *block)
{
    __libc_free(block);
}

#endif

namespace allocationwatch {

void Start()
{
    g_largest = 0;
    g_watching = true;
}

std::size_t Stop()
{
    g_watching = false;
    return g_largest;
}

} // namespace allocationwatch
