// Fuzz target: any settings file, loaded by the plugin, then the switch
// written back through the menu a few times. What the plugin read must be
// what the INI layer answers, and a write of the switch must change that
// value alone.
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

#include "fuzz_support.h"
#include "profile_ini.h"

namespace {

constexpr uint32_t Select = 0x65;
constexpr uint32_t Back = 0x60;

struct Keys {
    uint32_t menu, silencer;
};

Keys keysIn(const std::string& path) {
    return {profileReadInt(path.c_str(), "Hotkeys", "MenuHotkey", 116),
            profileReadInt(path.c_str(), "Hotkeys", "SilencerHotkey", 79)};
}

class SettingsRun {
public:
    // The file is written before the plugin loads: its static initialisation reads it.
    SettingsRun(const std::string& file) : host_(fuzz::freshHost(&file)), checker_(host_) {}

    void run(int writes) {
        const std::string path = host_.settingsPath();
        const Keys keys = keysIn(path);
        const bool switchOn = profileReadInt(path.c_str(), "Toggles", "SilencerToggle", 1) != 0;
        fuzz::require(host_.probe<uint32_t()>("probeMenuHotkey")() == keys.menu, "menu hotkey as read");
        fuzz::require(host_.probe<uint32_t()>("probeSilencerHotkey")() == keys.silencer, "silencer hotkey as read");
        fuzz::require(switchOn == toggleEnabled(), "switch as read");
        frames(1);
        // The switch is written through the menu, so the menu hotkey must be
        // one that opens it and none of the menu's own buttons.
        const uint32_t menu = keys.menu;
        if (menu >= 255 || menu == Select || menu == Back || menu == 0x08 || menu == 0x68 || menu == 0x62) return;
        for (int i = 0; i < writes; ++i) writeSwitch(menu, keys, i >= 2);
    }

private:
    SimHost& host_;
    fuzz::FrameChecker checker_;

    bool toggleEnabled() { return host_.probe<bool()>("probeSilencerToggleEnabled")(); }

    void key(uint32_t code, bool released) {
        host_.keyEvent(code, 1, 0, 0, 0, released, released);
        checker_.keyDelivered(code, 0, released, released);
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            checker_.check(host_.runFrame());
            host_.clearFrames();
        }
    }

    // Runs frames until done() holds, at most limit of them.
    template <typename Done>
    bool framesUntil(Done done, int limit = 40) {
        for (int i = 0; i < limit && !done(); ++i) frames(1);
        return done();
    }

    void writeSwitch(uint32_t menu, const Keys& keys, bool settled) {
        const std::string before = host_.readSettings();
        const bool wasOn = toggleEnabled();
        key(menu, false);
        host_.advance(30);
        key(menu, true);
        frames(1);
        fuzz::require(checker_.menuOpen(), "menu hotkey did not open the menu");
        host_.probe<void(int32_t)>("probeSetActiveLine")(0);
        key(Select, false);
        fuzz::require(framesUntil([&] { return toggleEnabled() != wasOn; }), "select did not flip the switch");
        key(Select, true);
        key(Back, false);
        fuzz::require(framesUntil([&] { return !checker_.menuOpen(); }), "back did not close the menu");
        key(Back, true);

        const std::string path = host_.settingsPath();
        const std::string after = host_.readSettings();
        fuzz::require(profileReadInt(path.c_str(), "Toggles", "SilencerToggle", 7) == (wasOn ? 0u : 1u),
                      "the file does not hold the switch's new state");
        const Keys keysAfter = keysIn(path);
        fuzz::require(keysAfter.menu == keys.menu && keysAfter.silencer == keys.silencer,
                      "a write of the switch changed a hotkey");

        // The same write made straight through the INI layer gives the same bytes.
        const std::string direct = host_.workDir() + "/direct.ini";
        std::ofstream(direct, std::ios::binary | std::ios::trunc) << before;
        profileWriteString(direct.c_str(), "Toggles", "SilencerToggle", wasOn ? " 0" : " 1");
        std::ifstream in(direct, std::ios::binary);
        const std::string expected((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        fuzz::require(after == expected, "the plugin's write differs from the INI layer's");

        // Once the layer's rewrites have settled the file, a write of the
        // switch changes one byte: its value, 0 to 1 or back. The first
        // rewrite tidies the file; it can leave a blank line where a key was
        // cut to nothing at a NUL, and the second drops that line.
        if (settled) {
            fuzz::require(after.size() == before.size(), "a rewrite of our own file changed its size");
            size_t differing = 0;
            for (size_t i = 0; i < after.size(); ++i) {
                if (after[i] == before[i]) continue;
                ++differing;
                fuzz::require((after[i] == '0' && before[i] == '1') || (after[i] == '1' && before[i] == '0'),
                              "a rewrite of our own file changed a byte other than the switch");
            }
            if (differing != 1) fuzz::fail("a rewrite of our own file changed " + std::to_string(differing) + " bytes");
        }
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::ByteReader in(data, size);
    const int writes = in.u8() % 5;
    SettingsRun(in.rest()).run(writes);
    return 0;
}
