// Loads libPelmora.so at run time and resolves the five host functions, as a
// host application does.
#ifndef HOST_PELMORA_LIBRARY_H
#define HOST_PELMORA_LIBRARY_H

#include <string>

#include "pelmora.h"

struct PelmoraLibrary {
    decltype(&PLMInit) init = nullptr;
    decltype(&PLMTask) task = nullptr;
    decltype(&PLMLogicStaCol) staCol = nullptr;
    decltype(&PLMLogicParamSet) paramSet = nullptr;
    decltype(&PLMLogicParamRe) paramRe = nullptr;
};

// Fills `library` and returns true, or returns false with the reason in `error`.
// The library stays loaded until the process ends.
bool LoadPelmora(const std::string& path, PelmoraLibrary& library, std::string& error);

#endif
