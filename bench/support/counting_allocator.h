// A global allocator for the benchmark and check binaries that counts every
// allocation made in the process (operator new and the C allocation
// functions alike) and keeps the live and peak heap bytes. Linking
// counting_allocator.cpp into a binary replaces the allocator for the whole
// process, shared libraries included.
#ifndef BENCH_COUNTING_ALLOCATOR_H
#define BENCH_COUNTING_ALLOCATOR_H

#include <cstddef>
#include <cstdint>

namespace alloc_count {

// Allocations (new, new[], malloc, calloc, realloc, aligned forms) since start.
uint64_t Allocations();
// Heap bytes currently held, and the most held since the last ResetPeak().
size_t LiveBytes();
size_t PeakBytes();
// Starts a new peak measurement from the bytes held now.
void ResetPeak();

// Counts the allocations made while it is alive.
class Window {
public:
    Window() : start_(Allocations()) {}
    uint64_t Count() const { return Allocations() - start_; }

private:
    uint64_t start_;
};

}  // namespace alloc_count

#endif
