// Replaces the process's allocator with one that counts. The C allocation
// functions forward to the C library's own implementation (glibc exports it
// under __libc_* names and supports replacing malloc this way); operator new
// and delete go through them, so every allocation is counted exactly once.
#include "counting_allocator.h"

#include <malloc.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <new>

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* ptr, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* ptr);
}

namespace {

std::atomic<uint64_t> allocations{0};
std::atomic<size_t> liveBytes{0};
std::atomic<size_t> peakBytes{0};

void NoteAcquired(void* ptr) {
    if (ptr == nullptr) return;
    allocations.fetch_add(1, std::memory_order_relaxed);
    size_t bytes = malloc_usable_size(ptr);
    size_t live = liveBytes.fetch_add(bytes, std::memory_order_relaxed) + bytes;
    size_t peak = peakBytes.load(std::memory_order_relaxed);
    while (live > peak && !peakBytes.compare_exchange_weak(peak, live)) {
    }
}

void NoteReleased(void* ptr) {
    if (ptr != nullptr) liveBytes.fetch_sub(malloc_usable_size(ptr), std::memory_order_relaxed);
}

void* AlignedAcquire(size_t alignment, size_t size) {
    void* ptr = __libc_memalign(alignment, size);
    NoteAcquired(ptr);
    return ptr;
}

void* NewOrThrow(size_t size) {
    void* ptr = malloc(size == 0 ? 1 : size);
    if (ptr == nullptr) throw std::bad_alloc();
    return ptr;
}

void* AlignedNewOrThrow(size_t size, std::align_val_t alignment) {
    void* ptr = AlignedAcquire(static_cast<size_t>(alignment), size == 0 ? 1 : size);
    if (ptr == nullptr) throw std::bad_alloc();
    return ptr;
}

}  // namespace

namespace alloc_count {
uint64_t Allocations() { return allocations.load(std::memory_order_relaxed); }
size_t LiveBytes() { return liveBytes.load(std::memory_order_relaxed); }
size_t PeakBytes() { return peakBytes.load(std::memory_order_relaxed); }
void ResetPeak() { peakBytes.store(LiveBytes(), std::memory_order_relaxed); }
}  // namespace alloc_count

extern "C" {

void* malloc(size_t size) {
    void* ptr = __libc_malloc(size);
    NoteAcquired(ptr);
    return ptr;
}

void* calloc(size_t count, size_t size) {
    void* ptr = __libc_calloc(count, size);
    NoteAcquired(ptr);
    return ptr;
}

void* realloc(void* ptr, size_t size) {
    size_t before = ptr != nullptr ? malloc_usable_size(ptr) : 0;
    void* moved = __libc_realloc(ptr, size);
    if (moved == nullptr) return nullptr;  // failed (ptr kept) or freed by size 0
    liveBytes.fetch_sub(before, std::memory_order_relaxed);
    NoteAcquired(moved);
    return moved;
}

void free(void* ptr) {
    NoteReleased(ptr);
    __libc_free(ptr);
}

void* memalign(size_t alignment, size_t size) { return AlignedAcquire(alignment, size); }

void* aligned_alloc(size_t alignment, size_t size) { return AlignedAcquire(alignment, size); }

int posix_memalign(void** out, size_t alignment, size_t size) {
    void* ptr = AlignedAcquire(alignment, size);
    if (ptr == nullptr) return ENOMEM;
    *out = ptr;
    return 0;
}

}  // extern "C"

void* operator new(size_t size) { return NewOrThrow(size); }
void* operator new[](size_t size) { return NewOrThrow(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept { return malloc(size ? size : 1); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
    return malloc(size ? size : 1);
}
void* operator new(size_t size, std::align_val_t al) { return AlignedNewOrThrow(size, al); }
void* operator new[](size_t size, std::align_val_t al) { return AlignedNewOrThrow(size, al); }

void operator delete(void* ptr) noexcept { free(ptr); }
void operator delete[](void* ptr) noexcept { free(ptr); }
void operator delete(void* ptr, size_t) noexcept { free(ptr); }
void operator delete[](void* ptr, size_t) noexcept { free(ptr); }
void operator delete(void* ptr, std::align_val_t) noexcept { free(ptr); }
void operator delete[](void* ptr, std::align_val_t) noexcept { free(ptr); }
void operator delete(void* ptr, size_t, std::align_val_t) noexcept { free(ptr); }
void operator delete[](void* ptr, size_t, std::align_val_t) noexcept { free(ptr); }
