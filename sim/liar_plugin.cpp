// liar-plugin: a plugin that breaks the host's rules on purpose, one rule per
// mode, so both hosts can be shown to catch each: built as liar-plugin.dll
// for the stand-in and as a shared object for the simulated host. The mode
// is read at attach from ./Brassfit.ini, [Liar] Mode=N:
//   0 well-behaved: every frame textFont(GetTickCount()) and scriptWait(0)
//   1 calls a native of unknown hash      2 calls playerPed with an argument
//   3 calls scriptWait(5)                 4 does not unregister its script
//   5 does not unregister its handler     6 calls a native from DllMain
//   7 allocates and frees in a frame      8 allocates and frees in its handler
//   9 registers no script                10 registers no keyboard handler
//  11 registers its script twice         12 registers its handler twice
//  13 registers under another module     14 calls scriptWait from DllMain
//  15 waits inside an unfinished call    16 returns from its script
//  17 unregisters a script and a handler it never registered
//  18 draws with the argument counts the host's reference does not give:
//     drawRect with 8, textDrawAt with 2
//  19 passes a record address not 8-byte aligned
//  20 passes a null record address
//  21 asks the game's language with an argument, which it takes none of
//  22 writes to a file handle no CreateFile gave
//  23 leaves the file it made open at unload
//  24 writes with no place for the count written
//  25 loops inside one frame: 300,000 natives without handing the frame back,
//     three times the bound at which both hosts stop a plugin caught in a loop
#include <new>

#include "src/core/natives.h"
#include "src/platform/host_api.h"

namespace {

// Natives mode 25 calls in one frame before it hands the frame back: a host
// that lets the loop run past its bound sees the frame end, and says nothing.
constexpr int32_t LoopCalls = 300000;

// The rule broken, read from [Liar] Mode at attach; 0 breaks none.
int mode = 0;
// The file modes 22 and 23 make at attach.
FileHandle file = nullptr;
// Where a block the liar allocates is kept until it frees it; volatile, so the pair is not optimised away.
void* volatile heapBlock = nullptr;

// Through operator new, the one way the plugin's own code could reach the heap.
void useTheHeap() {
    heapBlock = ::operator new(16);
    ::operator delete(heapBlock);
}

void liarScript() {
    for (;;) {
        switch (mode) {
            case 1: invokeNative(0x1122334455667788ull, {}); break;
            case 2: invokeNative(NativeHashes::PlayerPed, {7}); break;
            case 15: nativeInit(NativeHashes::TextFont); break;
            case 18:
                invokeNative(NativeHashes::DrawRect, {0, 0, 0, 0, 0, 0, 0, 255});
                invokeNative(NativeHashes::TextDrawAt, {0, 0});
                break;
            case 19: {
                uint64_t record[40] = {};
                invokeNative(NativeHashes::DlcWeaponData, {intSlot(0), recordSlot(&record[0]) + 4});
                break;
            }
            case 20: invokeNative(NativeHashes::DlcWeaponData, {intSlot(0), 0}); break;
            case 21: invokeNative(NativeHashes::GameLanguage, {intSlot(0)}); break;
            case 22: {
                uint32_t written = 0;
                WriteFile(reinterpret_cast<FileHandle>(static_cast<uintptr_t>(0x7FF0)), "x", 1, &written, nullptr);
                break;
            }
            case 24: WriteFile(file, "x", 1, nullptr, nullptr); break;
            case 25:
                for (int32_t call = 0; call < LoopCalls; ++call) invokeNative(NativeHashes::TextFont, {intSlot(call)});
                break;
            default: invokeNative(NativeHashes::TextFont, {intSlot(static_cast<int32_t>(GetTickCount()))}); break;
        }
        if (mode == 7) useTheHeap();
        if (mode == 16) return;
        scriptWait(mode == 3 ? 5 : 0);
    }
}

void otherScript() {}

void liarHandler(uint32_t, uint16_t, uint8_t, int32_t, int32_t, int32_t, int32_t) {
    if (mode == 8) useTheHeap();
}

void otherHandler(uint32_t, uint16_t, uint8_t, int32_t, int32_t, int32_t, int32_t) {}

}  // namespace

extern "C" int32_t BRASSFIT_WINAPI DllMain(ModuleHandle module, uint32_t reason, void*) {
    if (reason == 1) {
        mode = static_cast<int>(GetPrivateProfileIntA("Liar", "Mode", 0, "./Brassfit.ini"));
        // A handle next to the plugin's own, never used as one by either host.
        const ModuleHandle another = reinterpret_cast<ModuleHandle>(reinterpret_cast<uintptr_t>(module) ^ 0x10000);
        if (mode != 9) scriptRegister(mode == 13 ? another : module, liarScript);
        if (mode == 11) scriptRegister(module, liarScript);
        if (mode != 10) keyboardHandlerRegister(liarHandler);
        if (mode == 12) keyboardHandlerRegister(liarHandler);
        if (mode == 6) invokeNative(NativeHashes::PlayerPed, {});
        if (mode == 14) scriptWait(0);
        if (mode == 23 || mode == 24)
            file = CreateFileW(u"./liar.log", GenericWrite, FileShareRead, nullptr, CreateAlways, FileAttributeNormal,
                               nullptr);
    } else if (reason == 0) {
        if (mode != 4) scriptUnregister(mode == 17 ? otherScript : liarScript);
        if (mode != 5) keyboardHandlerUnregister(mode == 17 ? otherHandler : liarHandler);
        if (mode == 24) CloseHandle(file);
    }
    return 1;
}
