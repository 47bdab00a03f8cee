// The Pelmora DLL as a Windows host sees it: loaded at run time with
// LoadLibrary from the folder of the running program, its five facade
// functions found by their plain names with GetProcAddress. Nothing here links
// against the library or its import library.
#ifndef PELMORA_WIN_HOST_PELMORA_DLL_H
#define PELMORA_WIN_HOST_PELMORA_DLL_H

#include <windows.h>

#include <cstdint>
#include <string>

#include "pelmora.h"

// Host-side signatures of the facade, as a host declares them.
using PlmInitFn = int32_t (*)(CoordReFn, FedColFn, AdjEndFn, int32_t, int32_t);
using PlmTaskFn = int32_t (*)();
using PlmStaColFn = int32_t (*)(int32_t);
using PlmParamSetFn = int32_t (*)(int32_t, int32_t, int32_t, int32_t, int32_t);

// Any exported function, before the caller gives it its real type.
using AnyFn = void (*)();

// Full path of the running program, and of a file beside it.
std::wstring ProgramPath();
std::wstring PathBesideProgram(const wchar_t* fileName);

// Loads Pelmora.dll for the lifetime of the object and unloads it afterwards,
// so every test starts from the state of a freshly loaded library.
class PelmoraDll {
public:
    PelmoraDll();
    ~PelmoraDll();
    PelmoraDll(const PelmoraDll&) = delete;
    PelmoraDll& operator=(const PelmoraDll&) = delete;

    bool Loaded() const { return module_ != nullptr; }
    // Address of an export, or null when the DLL has no export of that name.
    AnyFn Export(const char* name) const;

    // An export, typed as the caller declares it.
    template <class Fn>
    Fn Get(const char* name) const {
        return reinterpret_cast<Fn>(Export(name));
    }

    PlmInitFn init = nullptr;
    PlmTaskFn task = nullptr;
    PlmStaColFn staCol = nullptr;
    PlmParamSetFn paramSet = nullptr;
    // PLMLogicParamRe's host signature depends on how the host declares the
    // record; the tests take it with Get<>() in the form they check.

private:
    HMODULE module_ = nullptr;
};

#endif
