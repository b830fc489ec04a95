// liar-plugin.dll: a plugin that breaks the host's rules on purpose, one
// rule per mode, so the stand-in host can be shown to catch each. The mode is
// read at attach from ./Brassfit.ini, [Liar] Mode=N:
//   0 well-behaved: every frame textFont(GetTickCount()) and scriptWait(0)
//   1 calls a native of unknown hash      2 calls playerPed with an argument
//   3 calls scriptWait(5)                 4 does not unregister its script
//   5 does not unregister its handler     6 calls a native from DllMain
//   7 allocates and frees in a frame      8 allocates and frees in its handler
#include <cstdlib>

#include "core/natives.h"
#include "platform/host_api.h"

namespace {

int mode = 0;
// Where a block the liar allocates is kept until it frees it; volatile, so the pair is not optimised away.
void* volatile heapBlock = nullptr;

void useTheHeap() {
    heapBlock = std::malloc(16);
    std::free(heapBlock);
}

void liarScript() {
    for (;;) {
        switch (mode) {
            case 1: invokeNative(0x1122334455667788ull, {}); break;
            case 2: invokeNative(NativeHashes::PlayerPed, {7}); break;
            default: invokeNative(NativeHashes::TextFont, {intSlot(static_cast<int32_t>(GetTickCount()))}); break;
        }
        if (mode == 7) useTheHeap();
        scriptWait(mode == 3 ? 5 : 0);
    }
}

void liarHandler(uint32_t, uint16_t, uint8_t, int32_t, int32_t, int32_t, int32_t) {
    if (mode == 8) useTheHeap();
}

}  // namespace

extern "C" int32_t BRASSFIT_WINAPI DllMain(ModuleHandle module, uint32_t reason, void*) {
    if (reason == 1) {
        mode = static_cast<int>(GetPrivateProfileIntA("Liar", "Mode", 0, "./Brassfit.ini"));
        scriptRegister(module, liarScript);
        keyboardHandlerRegister(liarHandler);
        if (mode == 6) invokeNative(NativeHashes::PlayerPed, {});
    } else if (reason == 0) {
        if (mode != 4) scriptUnregister(liarScript);
        if (mode != 5) keyboardHandlerUnregister(liarHandler);
    }
    return 1;
}
