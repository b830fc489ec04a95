// The DLL's entry point, the loader's first call into the plugin: the DLL
// links no C runtime, so nothing runs before it.
#include "src/attachments/kinds.h"
#include "src/attachments/extra_components.h"
#include "src/core/log_file.h"
#include "src/input/key_table.h"
#include "src/input/settings.h"
#include "src/platform/host_api.h"
#include "src/plugin/script_loop.h"

namespace {
constexpr uint32_t ProcessDetach = 0;
constexpr uint32_t ProcessAttach = 1;

// At load, an event of its own: "Brassfit <version>", every key as the
// plugin holds it, and how many extra hashes each kind took.
void logSessionStart() {
    const LogEvent event;
    logText("Brassfit " BRASSFIT_VERSION);
    logLineEnd();
    for (size_t index = 0; index < SettingKeyCount; ++index) {
        const SettingValue setting = settingValue(index);
        logText("setting [");
        logText(setting.section);
        logText("] ");
        logText(setting.key);
        logText("=");
        logNumber(setting.value);
        logLineEnd();
    }
    logText("extra hashes");
    for (size_t kind = 0; kind < AttachmentKindCount; ++kind) {
        if (!kindWalked(kindAt(kind))) continue;
        logText(kind == 0 ? " " : ", ");
        logText(kindRow(kindAt(kind)).keyStem);
        logText(" ");
        logNumber(static_cast<int64_t>(extraComponents[kind].count));
    }
    logLineEnd();
}

// At unload, an event of its own: the session ended.
void logSessionEnd() {
    const LogEvent event;
    logText("unload");
    logLineEnd();
}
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
