// Linked into the window tests of sanitizer builds only.
//
// Mesa unloads its OpenGL driver (a *_dri.so) when the last window system
// connection that used it closes. A few blocks that the driver allocates
// while setting up its screen (240 bytes in all) are never freed; once the
// driver is gone nothing refers to them any more, and the leak checker
// reports them from an "unknown module" that no suppression can name. Kept
// loaded until exit, as in any host that keeps running, the driver still
// refers to them and nothing is reported. Only the drivers stay; every other
// library unloads as usual.
#include <dlfcn.h>
#include <link.h>

#include <cstring>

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
