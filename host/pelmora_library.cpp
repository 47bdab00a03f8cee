/*
 * Opens the Pelmora shared library with dlopen and fills a PelmoraLibrary with its five exported
 * entry points, stopping at the first failure and reporting it as text in error.
 */
#include "pelmora_library.h"

#include <dlfcn.h>

namespace {

template <typename Function>
bool Resolve(void* handle, const char* name, Function& function, std::string& error) {
    function = reinterpret_cast<Function>(dlsym(handle, name));
    if (function == nullptr) error = std::string("missing export ") + name;
    return function != nullptr;
}

}  // namespace

bool LoadPelmora(const std::string& path, PelmoraLibrary& library, std::string& error) {
    // RTLD_NOW makes dlopen resolve every symbol of the library at once, so a missing dependency
    // fails here rather than at a later call; the handle is never closed.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* reason = dlerror();
        error = reason != nullptr ? reason : "cannot load " + path;
        return false;
    }
    // The && chain stops at the first missing export, whose name ends up in error; the fields
    // resolved before it stay filled.
    return Resolve(handle, "PLMInit", library.init, error) &&
           Resolve(handle, "PLMTask", library.task, error) &&
           Resolve(handle, "PLMLogicStaCol", library.staCol, error) &&
           Resolve(handle, "PLMLogicParamSet", library.paramSet, error) &&
           Resolve(handle, "PLMLogicParamRe", library.paramRe, error);
}
