/* Export marking for the Pelmora library.
 *
 * Every function that a host may call carries PLM_API. On Linux the library
 * is compiled with hidden visibility, so only these functions are visible;
 * on Windows they are exported from the DLL (and imported by a host that
 * includes this header without PELMORA_BUILD). */
#ifndef PELMORA_EXPORT_H
#define PELMORA_EXPORT_H

#if defined(_WIN32)
#if defined(PELMORA_BUILD)
#define PLM_API __declspec(dllexport)
#else
#define PLM_API __declspec(dllimport)
#endif
#else
#define PLM_API __attribute__((visibility("default")))
#endif

#endif
