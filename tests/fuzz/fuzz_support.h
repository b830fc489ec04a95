// What the fuzz targets, their corpus replay and the soak share: a reader
// that turns any bytes into choices, and the checks every frame must pass.
#pragma once

#include <dlfcn.h>
#include <link.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "sim/frame_reader.h"
#include "sim/sim_host.h"
#include "sim/vocabulary.h"

namespace fuzz {

// Hands out values from the input; once it runs dry every value is zero, so
// any prefix of an input is itself a valid input. A wider value is its
// bytes in input order, the first the lowest (little-endian), each read in
// a statement of its own: the operands of | and the arguments of a call are
// read in whatever order the compiler likes, and GCC and clang differ, so a
// caller reads two values into named locals too before it passes them on.
class ByteReader {
public:
    ByteReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool empty() const { return at_ >= size_; }
    uint8_t u8() { return empty() ? 0 : data_[at_++]; }
    uint16_t u16() {
        const uint16_t low = u8();
        const uint16_t high = u8();
        return static_cast<uint16_t>(low | high << 8);
    }
    uint32_t u32() {
        const uint32_t low = u16();
        const uint32_t high = u16();
        return low | high << 16;
    }
    uint64_t u64() {
        const uint64_t low = u32();
        const uint64_t high = u32();
        return low | high << 32;
    }
    // One of the listed values, or (for the last choice) a raw 32-bit value.
    template <size_t N>
    uint32_t pick(const uint32_t (&values)[N]) {
        const uint8_t choice = u8();
        return choice < N ? values[choice] : u32();
    }
    std::string bytes(size_t count) {
        const size_t n = count < size_ - at_ ? count : size_ - at_;
        std::string out(reinterpret_cast<const char*>(data_ + at_), n);
        at_ += n;
        return out;
    }
    std::string rest() { return bytes(size_ - at_); }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

// Reports the broken invariant with the frame that broke it, then aborts, so
// the fuzzer keeps the input and the replay fails.
[[noreturn]] inline void fail(const std::string& what, const Frame* frame = nullptr) {
    std::fprintf(stderr, "invariant broken: %s\n", what.c_str());
    if (frame != nullptr)
        for (const NativeCall& call : frame->natives) std::fprintf(stderr, "  %s\n", call.describe().c_str());
    std::abort();
}

inline void require(bool holds, const char* what, const Frame* frame = nullptr) {
    if (!holds) fail(what, frame);
}

// The latest event of one key, as the plugin's table would hold it, to say
// whether the plugin must see the key as held at a given tick.
struct KeyModel {
    uint32_t stamp = 0;
    int32_t altHeld = 0, wasDown = 0, released = 0;

    void record(uint32_t now, int32_t alt, int32_t down, int32_t up) {
        stamp = now;
        altHeld = alt;
        wasDown = down;
        released = up;
    }
    bool heldAt(uint32_t now) const {
        const bool clear = stamp == 0 && altHeld == 0 && wasDown == 0 && released == 0;
        return !clear && released == 0 && now - stamp < 5000;
    }
};

// How many bytes from base the shared object mapped there spans.
inline size_t mappedSpan(const void* base) {
    struct Search {
        const void* base;
        size_t span;
    } search{base, 0};
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            auto* found = static_cast<Search*>(data);
            if (reinterpret_cast<const void*>(info->dlpi_addr) != found->base) return 0;
            for (int i = 0; i < info->dlpi_phnum; ++i)
                if (info->dlpi_phdr[i].p_type == PT_LOAD)
                    found->span =
                        std::max<size_t>(found->span, info->dlpi_phdr[i].p_vaddr + info->dlpi_phdr[i].p_memsz);
            return 1;
        },
        &search);
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    return (search.span + page - 1) / page * page;
}

// A fresh host with the plugin loaded (after the settings file, when given), for one input. The host of the
// previous input is unloaded only now: the fuzzer reads the plugin's
// coverage counters after each input, so the plugin must stay mapped
// between inputs, and a reload must land where the last one did. Between
// the unload and the reload the plugin's place is held, so that no mapping
// made meanwhile (the allocator's, the old host's clean-up) takes it.
inline SimHost& freshHost(const std::string* settings = nullptr) {
    // The host of the input being run, kept until the next input begins.
    static std::unique_ptr<SimHost> current;
    // Where the plugin was mapped the first time.
    static void* firstBase = nullptr;
    // How many bytes its mapping spans from there.
    static size_t span = 0;
    void* held = MAP_FAILED;
    if (current != nullptr) {
        current->unload();
        held = mmap(firstBase, span, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED_NOREPLACE, -1, 0);
    }
    current.reset();
    current = std::make_unique<SimHost>();
    if (settings != nullptr) current->writeSettings(*settings);
    if (held != MAP_FAILED) munmap(held, span);
    current->load();
    Dl_info info{};
    if (dladdr(current->symbol("probeHighlightedPlace"), &info) == 0) fail("cannot find where the plugin is mapped");
    if (firstBase == nullptr) {
        firstBase = info.dli_fbase;
        span = mappedSpan(firstBase);
    }
    require(info.dli_fbase == firstBase, "the plugin was mapped elsewhere on reload");
    return *current;
}

// Follows the menu from the frames it draws and checks what a player must be
// able to rely on at every frame.
class FrameChecker {
public:
    // rows: how many the menu has; selectKey and backKey: the menu's select and back keys as the settings give them.
    explicit FrameChecker(SimHost& host, int32_t rows = vocab::MenuRows, uint32_t selectKey = vocab::key::Numpad5,
                          uint32_t backKey = vocab::key::Numpad0)
        : host_(host),
          highlightedPlace_(host.probe<int32_t()>("probeHighlightedPlace")),
          rows_(rows),
          selectKey_(selectKey),
          backKey_(backKey) {}

    KeyModel select, back, backspace;

    // Every key event the host delivers goes through here too.
    void keyDelivered(uint32_t key, int32_t alt, int32_t wasDown, int32_t released) {
        const uint32_t now = host_.now();
        if (key == selectKey_) select.record(now, alt, wasDown, released);
        if (key == backKey_) back.record(now, alt, wasDown, released);
        if (key == vocab::key::Backspace) backspace.record(now, alt, wasDown, released);
    }

    void check(const Frame& frame) {
        if (!host_.problems().empty()) fail("host saw: " + host_.problems().front(), &frame);
        const int32_t line = highlightedPlace_();
        if (line < 0 || line >= rows_) fail("highlighted row " + std::to_string(line), &frame);
        for (const NativeCall& call : frame.natives) {
            if (call.info == nullptr) fail("unknown native " + call.name(), &frame);
            for (size_t i = 0; i < call.slots.size() && i < call.info->args.size(); ++i)
                if (call.info->args[i] == ArgKind::Float && !std::isfinite(call.floatArg(i)))
                    fail(call.describe() + ": float not finite", &frame);
        }
        // The menu is open when its title is drawn. On a screen of zero size
        // nothing is drawn, and the menu shows only in its lines asking the
        // size: the title line and six rows, seven questions a frame.
        const bool zeroScreen = host_.world.screenWidth == 0 || host_.world.screenHeight == 0;
        const bool drawsMenu = readFrame(frame).menu.open || (zeroScreen && sizeQuestions(frame) >= 7);
        // With the menu open, a frame that does not start with a line (whose
        // first call asks the screen size) is one that read the buttons: it
        // refreshes or beeps first. The controller's natives, when the
        // settings turn it on, come before either.
        const NativeCall* first = firstBesideControls(frame);
        const bool readButtons = menuOpen_ && first != nullptr && first->hash != vocab::native::ScreenSize;
        if (readButtons && (back.heldAt(frame.startTick) || backspace.heldAt(frame.startTick)) &&
            !select.heldAt(frame.startTick)) {
            require(!drawsMenu && first->hash == vocab::native::PlayFrontendSound,
                    "back held at a button reading without select did not close the menu", &frame);
        }
        if (readButtons) ++readings_;
        if (!menuOpen_ && drawsMenu) ++openings_;
        menuOpen_ = drawsMenu;
    }

    // Whether the last frame checked drew the menu (its title).
    bool menuOpen() const { return menuOpen_; }
    uint64_t openings() const { return openings_; }
    uint64_t readings() const { return readings_; }

private:
    static size_t sizeQuestions(const Frame& frame) {
        return static_cast<size_t>(
            std::count_if(frame.natives.begin(), frame.natives.end(),
                          [](const NativeCall& call) { return call.hash == vocab::native::ScreenSize; }));
    }

    static const NativeCall* firstBesideControls(const Frame& frame) {
        namespace native = vocab::native;
        for (const NativeCall& call : frame.natives)
            if (call.hash != native::LastInputWasKeyboard && call.hash != native::ControlHeld &&
                call.hash != native::DisableControlThisFrame)
                return &call;
        return nullptr;
    }

    SimHost& host_;
    int32_t (*highlightedPlace_)();
    int32_t rows_;
    uint32_t selectKey_, backKey_;
    bool menuOpen_ = false;
    uint64_t openings_ = 0;
    uint64_t readings_ = 0;
};

}  // namespace fuzz
