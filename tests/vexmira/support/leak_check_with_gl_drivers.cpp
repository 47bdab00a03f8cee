// Linked into the window tests of sanitizer builds only: what the leak
// checker needs in a process that has loaded Mesa's OpenGL driver.
#include <dlfcn.h>
#include <link.h>

#include <cstring>

// The driver's LLVM has thread-local data, so each thread that uses it gets a
// dynamic TLS block, allocated by malloc. The sanitizer runtime records these
// blocks by intercepting __tls_get_addr, to scan them at exit. This
// toolchain's runtime takes any block that starts 16 bytes into a page for
// one laid out by an old glibc, and reads its bounds from the 16 bytes before
// it: from the allocator's chunk header. Whether a block lands there depends
// on the whole heap layout, down to the size of the environment. When one
// does, the exit-time check scans from a garbage address, its tracer crashes
// ("Tracer caught signal 11") and the test fails having checked nothing.
// Left unrecorded, each block is still scanned as the heap block it is,
// reached from its thread's block list, so nothing it refers to is missed.
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}

// Mesa unloads its OpenGL driver (a *_dri.so) when the last window system
// connection that used it closes. A few blocks that the driver allocates
// while setting up its screen (240 bytes in all) are never freed; once the
// driver is gone nothing refers to them any more, and the leak checker
// reports them from an "unknown module" that no suppression can name. Kept
// loaded until exit, as in any host that keeps running, the driver still
// refers to them and nothing is reported. Only the drivers stay; every other
// library unloads as usual.
namespace {

bool IsGlDriver(void* handle) {
    link_map* map = nullptr;
    if (dlinfo(handle, RTLD_DI_LINKMAP, &map) != 0 || map == nullptr || map->l_name == nullptr) {
        return false;
    }
    constexpr char kSuffix[] = "_dri.so";
    const std::size_t length = std::strlen(map->l_name);
    return length >= sizeof(kSuffix) - 1 &&
           std::strcmp(map->l_name + length - (sizeof(kSuffix) - 1), kSuffix) == 0;
}

}  // namespace

extern "C" int dlclose(void* handle) {
    if (IsGlDriver(handle)) return 0;
    using CloseFunction = int (*)(void*);
    static const auto next = reinterpret_cast<CloseFunction>(dlsym(RTLD_NEXT, "dlclose"));
    return next(handle);
}
