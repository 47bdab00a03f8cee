#include "pelmora_dll.h"

std::wstring ProgramPath() {
    wchar_t program[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, program, MAX_PATH);
    return std::wstring(program, length);
}

std::wstring PathBesideProgram(const wchar_t* fileName) {
    std::wstring path = ProgramPath();
    path.erase(path.find_last_of(L"\\/") + 1);
    return path + fileName;
}

PelmoraDll::PelmoraDll() : module_(LoadLibraryW(PathBesideProgram(L"Pelmora.dll").c_str())) {
    if (module_ == nullptr) return;
    init = Get<PlmInitFn>("PLMInit");
    task = Get<PlmTaskFn>("PLMTask");
    staCol = Get<PlmStaColFn>("PLMLogicStaCol");
    paramSet = Get<PlmParamSetFn>("PLMLogicParamSet");
}

PelmoraDll::~PelmoraDll() {
    if (module_ != nullptr) FreeLibrary(module_);
}

AnyFn PelmoraDll::Export(const char* name) const {
    // Through the generic function pointer type, which converts to and from
    // any other function pointer type without a cast warning.
    return reinterpret_cast<AnyFn>(GetProcAddress(module_, name));
}
