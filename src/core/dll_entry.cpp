// The DLL's entry point, the loader's first call into the plugin: the DLL
// links no C runtime, so nothing runs before it.
#include "src/attachments/extra_components.h"
#include "src/core/log_events.h"
#include "src/core/log_file.h"
#include "src/core/script_loop.h"
#include "src/input/key_table.h"
#include "src/input/settings.h"
#include "src/platform/host_api.h"

namespace {
constexpr uint32_t ProcessDetach = 0;
constexpr uint32_t ProcessAttach = 1;
}  // namespace

extern "C" int32_t BRASSFIT_WINAPI DllMain(ModuleHandle module, uint32_t reason, void*) {
    if (reason == ProcessAttach) {
        // Read before anything is registered, so before the first key event and the first frame.
        loadSettings();
        loadExtraComponents();
        if (settings.logFile) {
            openLog();
            logSessionStart();
        }
        scriptRegister(module, scriptEntry);
        keyboardHandlerRegister(onKeyboardEvent);
    } else if (reason == ProcessDetach) {
        scriptUnregister(scriptEntry);
        keyboardHandlerUnregister(onKeyboardEvent);
        logSessionEnd();
        closeLog();
    }
    // Thread attach and detach need nothing.
    return 1;
}
