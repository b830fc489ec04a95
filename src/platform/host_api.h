// The one seam between the plugin and everything outside it: the eight
// ScriptHookV functions and the three Windows calls. The plugin's sources
// include nothing from the platform but this file. On Windows these are real
// imports (ScriptHookV.dll through our own import library, KERNEL32 for the
// rest); in the simulated host the same names are defined by the host
// program and bound when the plugin is loaded as a shared object.
#pragma once

#include <stdint.h>

#if defined(_WIN32)
#define BRASSFIT_IMPORT __declspec(dllimport)
#define BRASSFIT_WINAPI __stdcall
#else
#define BRASSFIT_IMPORT
#define BRASSFIT_WINAPI
#endif

// A module handle as the loader hands it to DllMain.
using ModuleHandle = void*;
// The script the host resumes once per frame.
using ScriptFunction = void (*)();
// Key code, repeat count, scan code, extended, alt held, was down, released.
using KeyboardHandler = void (*)(uint32_t, uint16_t, uint8_t, int32_t, int32_t, int32_t, int32_t);

extern "C" {

// ScriptHookV. The DLL imports these under their decorated names; the
// import library maps the plain names onto them.
BRASSFIT_IMPORT void scriptRegister(ModuleHandle module, ScriptFunction script);
BRASSFIT_IMPORT void scriptUnregister(ScriptFunction script);
BRASSFIT_IMPORT void keyboardHandlerRegister(KeyboardHandler handler);
BRASSFIT_IMPORT void keyboardHandlerUnregister(KeyboardHandler handler);
BRASSFIT_IMPORT void scriptWait(uint32_t milliseconds);
BRASSFIT_IMPORT void nativeInit(uint64_t hash);
BRASSFIT_IMPORT void nativePush64(uint64_t slot);
BRASSFIT_IMPORT uint64_t* nativeCall();

// KERNEL32. GetTickCount is the plugin's only clock.
BRASSFIT_IMPORT uint32_t BRASSFIT_WINAPI GetTickCount();
BRASSFIT_IMPORT uint32_t BRASSFIT_WINAPI GetPrivateProfileIntA(const char* section, const char* key,
                                                               int32_t defaultValue, const char* fileName);
BRASSFIT_IMPORT int32_t BRASSFIT_WINAPI WritePrivateProfileStringA(const char* section, const char* key,
                                                                   const char* value, const char* fileName);

}  // extern "C"

// The DLL's entry point, which the loader calls; the simulated host looks it up by name.
#if defined(_WIN32)
extern "C" int32_t BRASSFIT_WINAPI DllMain(ModuleHandle module, uint32_t reason, void* reserved);
#else
extern "C" __attribute__((visibility("default"))) int32_t DllMain(ModuleHandle module, uint32_t reason, void* reserved);
#endif
