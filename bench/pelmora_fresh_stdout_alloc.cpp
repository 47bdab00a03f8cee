// A host process whose standard output nothing has written to yet. It counts
// the allocations of its first PLMInit, whose "Logic Init" line is the
// process's first output, and then of a tour through every host call. Only
// the C library allocates there: the stream buffer of standard output, once,
// at that first line. The counts go to standard error as
// "first <allocations> <bytes held> after <allocations>" for
// pelmora_alloc_tests to judge; standard output carries the library's log.
#include <cstdio>

#include "counting_allocator.h"
#include "pelmora.h"
#include "pelmora_script.h"

int main() {
    const uint64_t allocationsBefore = alloc_count::Allocations();
    const size_t bytesBefore = alloc_count::LiveBytes();
    PLMInit(pelmora_script::Coord, pelmora_script::FedCol, pelmora_script::Status, enFedMod240,
            enFedAct0);
    const uint64_t first = alloc_count::Allocations() - allocationsBefore;
    const size_t held = alloc_count::LiveBytes() - bytesBefore;

    const alloc_count::Window window;
    pelmora_script::RunHostTour();
    const uint64_t after = window.Count();

    std::fflush(stdout);
    std::fprintf(stderr, "first %llu %zu after %llu\n", static_cast<unsigned long long>(first),
                 held, static_cast<unsigned long long>(after));
    return 0;
}
