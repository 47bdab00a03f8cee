// Anonymous memory for buffers that a correct scan reads only in part: huge
// sparse ones (untouched pages cost nothing) and ones with pages that fault
// when read, to prove that skipped elements are never touched.
#ifndef VEXMIRA_TEST_MAPPED_BUFFER_H
#define VEXMIRA_TEST_MAPPED_BUFFER_H

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>

namespace vexmira_test {

template <typename T>
class MappedBuffer {
public:
    explicit MappedBuffer(std::size_t count) : bytes_(count * sizeof(T)) {
        void* memory = mmap(nullptr, bytes_, PROT_READ | PROT_WRITE,
                            MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        data_ = memory == MAP_FAILED ? nullptr : static_cast<T*>(memory);
    }
    ~MappedBuffer() {
        if (data_ != nullptr) munmap(data_, bytes_);
    }
    MappedBuffer(const MappedBuffer&) = delete;
    MappedBuffer& operator=(const MappedBuffer&) = delete;

    T* data() const { return data_; }  // null when the mapping failed
    T& operator[](std::int64_t index) const { return data_[index]; }

    // Any read of page `page` from now on faults.
    bool Forbid(std::size_t page) {
        char* start = reinterpret_cast<char*>(data_) + page * PageSize();
        return mprotect(start, PageSize(), PROT_NONE) == 0;
    }

    static std::size_t PageSize() { return static_cast<std::size_t>(sysconf(_SC_PAGESIZE)); }

private:
    std::size_t bytes_;
    T* data_;
};

}  // namespace vexmira_test

#endif
