// How the stand-in ScriptHookV.dll reaches the host program that loaded the
// plugin: the program exports standinCallbacks, and each of the DLL's eight
// functions hands its call to the matching entry of the table; the DLL's own
// start tells the host that the plugin's imports are bound.
#pragma once

#include <cstdint>

struct StandinCallbacks {
    void (*scriptRegister)(void* module, void (*script)());
    void (*scriptUnregister)(void (*script)());
    void (*keyboardHandlerRegister)(void* handler);
    void (*keyboardHandlerUnregister)(void* handler);
    void (*scriptWait)(uint32_t milliseconds);
    void (*nativeInit)(uint64_t hash);
    void (*nativePush64)(uint64_t slot);
    uint64_t* (*nativeCall)();
    // The loader starts the DLL before the plugin that imports it, once it
    // has bound the plugin's imports: the last moment before the plugin's entry.
    void (*importsBound)();
};

// The name the DLL looks the table up by in the program's exports.
#define BRASSFIT_STANDIN_CALLBACKS "standinCallbacks"
using StandinCallbacksFn = const StandinCallbacks* (*)();
