// Fuzz target: the plugin in the simulated host, given any keyboard events
// at any timing (the clock jumping across its wrap included) and any answers
// from the host. Every frame is checked, not only for crashes.
#include <cstdint>
#include <memory>
#include <vector>

#include "tests/fuzz/fuzz_support.h"

namespace {

namespace key = vocab::key;

const uint32_t Keys[] = {key::F5,        key::O, key::Numpad8, key::Numpad2, key::Numpad5, key::Numpad0,
                         key::Backspace, 0,      254,          255};
const uint32_t Flags[] = {0, 1, 0xFFFFFFFFu, 0x80000000u};
const uint32_t ScreenSides[] = {1920, 1080, 0, 0xFFFFFFFFu, 1, 0x80000000u, 0x7FFFFFFFu, static_cast<uint32_t>(-1920)};
const uint32_t LineCounts[] = {1, 0, 2, 0xFFFFFFFFu, 0x7FFFFFFFu, 0x80000000u};
const uint32_t Ticks[] = {100000, 0, 0xFFFFFFFFu, 0xFFFFFF00u, 0xFFFFFFF0u, 1};
const uint32_t Steps[] = {16, 17, 0, 1, 100, 5000, 0x80000000u};

float floatFromBits(uint32_t bits) {
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

std::set<uint32_t> subset(const std::vector<uint32_t>& hashes, uint64_t mask, uint32_t extra) {
    std::set<uint32_t> out{extra};
    for (size_t i = 0; i < hashes.size() && i < 64; ++i)
        if ((mask >> i & 1) != 0) out.insert(hashes[i]);
    return out;
}

void answersFrom(fuzz::ByteReader& in, World& world, const std::vector<uint32_t>& hashes) {
    const uint8_t which = in.u8();
    if (which & 1) world.player = static_cast<int32_t>(in.u8() < 128 ? 0x2A01 : in.u32());
    if (which & 2) world.weapon = in.u8() < 128 ? vocab::DefaultWeapon : in.u32();
    if (which & 4) world.accepted = subset(hashes, in.u64(), in.u32());
    if (which & 8) world.attached = subset(hashes, in.u64(), in.u32());
    if (which & 16) {
        world.screenWidth = static_cast<int32_t>(in.pick(ScreenSides));
        world.screenHeight = static_cast<int32_t>(in.pick(ScreenSides));
    }
    if (which & 32) world.textLines = static_cast<int32_t>(in.pick(LineCounts));
    if (which & 64) world.lineHeight = floatFromBits(in.u8() < 64 ? 0x3CEB1C43u : in.u32());
    if (which & 128) world.resultHighBits = in.u32();
}

class Driver {
public:
    explicit Driver(SimHost& host) : host_(host), checker_(host) {}

    void key(uint32_t code, uint16_t repeats, uint8_t scan, int32_t extended, int32_t alt, int32_t wasDown,
             int32_t released) {
        host_.keyEvent(code, repeats, scan, extended, alt, wasDown, released);
        checker_.keyDelivered(code, alt, wasDown, released);
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            checker_.check(host_.runFrame());
            host_.clearFrames();
        }
    }

private:
    SimHost& host_;
    fuzz::FrameChecker checker_;
};

void run(const uint8_t* data, size_t size) {
    fuzz::ByteReader in(data, size);
    SimHost& host = fuzz::freshHost();
    const std::vector<uint32_t> hashes = host.catalogueHashes();
    answersFrom(in, host.world, hashes);
    host.setClock(in.pick(Ticks));
    Driver driver(host);
    driver.frames(1);
    while (!in.empty()) {
        switch (in.u8() % 9) {
            case 0: {
                const uint32_t code = in.pick(Keys);
                const uint16_t repeats = in.u16();
                const uint8_t scan = in.u8();
                const int32_t extended = static_cast<int32_t>(in.pick(Flags));
                const int32_t alt = static_cast<int32_t>(in.pick(Flags));
                const int32_t wasDown = static_cast<int32_t>(in.pick(Flags));
                driver.key(code, repeats, scan, extended, alt, wasDown, static_cast<int32_t>(in.pick(Flags)));
                break;
            }
            case 1: driver.key(in.pick(Keys), 1, 0, 0, 0, 0, 0); break;
            case 2: driver.key(in.pick(Keys), 1, 0, 0, 0, 1, 1); break;
            case 3: {
                // A tap between frames.
                const uint32_t code = in.pick(Keys);
                driver.key(code, 1, 0, 0, 0, 0, 0);
                host.advance(30);
                driver.key(code, 1, 0, 0, 0, 1, 1);
                break;
            }
            case 4:
            case 5: driver.frames(1 + in.u8() % 32); break;
            case 6: host.advance(in.u8() < 200 ? in.u16() : in.u32()); break;
            case 7: host.setClock(in.pick(Ticks) - in.u8()); break;
            case 8:
                if (in.u8() & 1) host.frameStepMs = in.pick(Steps);
                else answersFrom(in, host.world, hashes);
                break;
        }
    }
    driver.frames(1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    run(data, size);
    return 0;
}
