// The stand-in ScriptHookV.dll: the eight functions the plugin imports, each
// handing its call to the host program that loaded the plugin. Exported under
// ScriptHookV's decorated names by scripthookv.def, and nothing else.
#include <cstdint>

#include "sim/standin/standin_abi.h"
#include "sim/standin/win32.h"

namespace {

const StandinCallbacks* hostTable() {
    static const StandinCallbacks* table = nullptr;
    if (table == nullptr) {
        auto find =
            reinterpret_cast<StandinCallbacksFn>(GetProcAddress(GetModuleHandleA(nullptr), BRASSFIT_STANDIN_CALLBACKS));
        // Loaded by anything but the stand-in host, there is nobody to answer.
        if (find == nullptr) __builtin_trap();
        table = find();
    }
    return table;
}

}  // namespace

extern "C" {

void standinScriptRegister(void* module, void (*script)()) { hostTable()->scriptRegister(module, script); }
void standinScriptUnregister(void (*script)()) { hostTable()->scriptUnregister(script); }
void standinKeyboardHandlerRegister(void* handler) { hostTable()->keyboardHandlerRegister(handler); }
void standinKeyboardHandlerUnregister(void* handler) { hostTable()->keyboardHandlerUnregister(handler); }
void standinScriptWait(uint32_t milliseconds) { hostTable()->scriptWait(milliseconds); }
void standinNativeInit(uint64_t hash) { hostTable()->nativeInit(hash); }
void standinNativePush64(uint64_t slot) { hostTable()->nativePush64(slot); }
uint64_t* standinNativeCall() { return hostTable()->nativeCall(); }

// Started by the loader before the plugin's entry, so the host patches the
// plugin's imports in time to see its very first call.
int32_t __stdcall DllMain(void*, uint32_t reason, void*) {
    if (reason == 1) hostTable()->importsBound();
    return 1;
}

}  // extern "C"
