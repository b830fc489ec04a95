// Fuzz target: the plugin in the simulated host, given any keyboard events
// at any timing (the clock jumping across its wrap included) and any answers
// from the host, the game's shop data among them (counts, answers, every
// byte of a record) and its label texts. Every frame is checked, not only
// for crashes.
//
// The first byte picks the settings: bit 0 Discover, bit 1 OnePerKind, bit 2
// NoFit, bit 3 two extra hashes, bit 4 Cycle, bit 5 Names, bit 6 the log,
// bit 7 the finish's rows; 0 is no file at all. After a first byte that is
// not 0 a second one picks more: bit 0 a Mk II weapon's upgrades' rows, bit
// 1 the dim rows (the other bits are free for settings to come). With Names the input gives
// the game's label texts too; with the log, maybe a disk that fills up;
// with the finish, the weapon's tint count and tint, and weapons with
// liveries; with the upgrades, a Mk II weapon held with some of its parts
// on, a host that gives its own barrel back or not, any colour the host
// holds for its camo (-1, 32, 1000 among them; the high half of every answer
// is junk, as the world always makes it), and shop records named as muzzle
// parts, barrels and camos are. With the dim rows every drawn row marked
// [-] must be grey unless highlighted, and no other row grey, row 0 never
// dim, and a move must end on the next row that the frame before drew not
// dim, up or down. The log, read as it grows,
// must never pass its bound, and every line of it must be the plugin's own:
// begun by the plugin's words, the host's bytes only inside its quotes, no
// byte below 0x20 or 0x7F but the CR LF that ends a line.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "sim/game_data.h"
#include "sim/lexer.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/fuzz/shop_model.h"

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

// Hashes of the fuzzer's own, for components the plugin knows from nowhere else; the first two the extras.
const uint32_t OwnHashes[] = {0xC0000001u, 0xC0000002u, 0xC0000003u, 0xC0000004u, 0u};
const char* const ExtrasFile = "Scope1=0xC0000001\r\nGrip1=0xC0000002\r\n";
// Name label keys: every kind's, keys that only look like them, and a key of 64 bytes with no NUL.
const char* const LabelKeys[] = {"WCT_SUPP",
                                 "WCT_CLIP2",
                                 "WCT_CLIP_DRM",
                                 "WCT_CLIP_BOX",
                                 "WCT_GRIP",
                                 "WCT_FLASH",
                                 "WCT_HOLO",
                                 "WCT_SCOPE_MAC",
                                 "WCT_SCOPE_",
                                 "WCT_SCOPE",
                                 "WCT_MUZZ",
                                 "WCT_CLIP_TR",
                                 "WCT_SHELL_SLUG",
                                 "WCT_CLIP1",
                                 "wct_supp",
                                 "WCT_SUPP2",
                                 "",
                                 "WCT_SCOPE_XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX"};
// With the upgrades, a record's key may be one of a muzzle part, a barrel or a camo instead, or
// only look like one.
const char* const UpgradeLabelKeys[] = {"WCT_MUZZ3", "WCT_COMP", "WCT_COMP2", "WCT_BARR2", "WCT_BARR", "WCT_CAMO_4"};
const uint32_t Answers[] = {1, 0, 0xFFFFFFFFu, 0x80000000u};
// Weapons with 8 and 33 tints and liveries of one and two parts, the unarmed hand, a weapon the game's data lacks.
const uint32_t FinishWeapons[] = {0xBFE256D4u, 0xFAD1F1C9u, vocab::DefaultWeapon, vocab::UnarmedHand, 0xC0000005u};
const uint32_t TintCounts[] = {8, 33, 7, 1, 0, 0xFFFFFFFFu, 64, 65, 0x7FFFFFFFu, 0x80000000u};
const uint32_t TintIndexes[] = {0, 5, 32, 0xFFFFFFFFu, 7, 64, 0x7FFFFFFFu, 0x80000000u};
const uint32_t Counts[] = {0xFFFFFFFFu, 0, 100000, 1024, 1025, 64, 65, 0x80000000u};
// Mk II weapons: a rifle with brakes and a heavy barrel, a pistol with a
// compensator and slides, the sniper's two muzzle parts, the shotgun's one brake; a
// weapon with none of them.
const uint32_t UpgradeWeapons[] = {0xFAD1F1C9u, 0xBFE256D4u, 0x0A914799u, 0x555AF99Au, vocab::DefaultWeapon};
// What the host holds for a camo's colour: inside the 32, at their edges, and far outside them.
const uint32_t Colours[] = {0, 5, 30, 31, 32, 0xFFFFFFFFu, 1000, 0x80000000u, 0x7FFFFFFFu};

// A record from the input: raw bytes (as many as it gives, junk after them),
// or one of the builders' with a few bytes patched anywhere in it.
std::string recordFrom(fuzz::ByteReader& in, size_t size, std::string built) {
    const uint8_t mode = in.u8();
    if ((mode & 3) == 0) return in.bytes(in.u16() % (size + 1));
    for (int patch = 0; patch < (mode >> 2 & 3); ++patch) {
        const size_t at = in.u16() % size;
        const std::string bytes = in.bytes(in.u8() % 16);
        built.replace(at, std::min(bytes.size(), size - at), bytes.substr(0, size - at));
    }
    return built;
}

uint32_t componentHash(fuzz::ByteReader& in, const std::vector<uint32_t>& hashes) {
    const uint8_t choice = in.u8();
    if (choice < 64 && !hashes.empty()) return hashes[choice % hashes.size()];
    if (choice < 192) return OwnHashes[choice % std::size(OwnHashes)];
    return in.u32();
}

ShopRecord componentFrom(fuzz::ByteReader& in, const std::vector<uint32_t>& hashes, bool upgrades) {
    const int32_t answer = static_cast<int32_t>(in.pick(Answers));
    const uint32_t hash = componentHash(in, hashes);
    const uint8_t flags = in.u8();
    const std::string key = flags & 0x80                 ? in.bytes(in.u8() % 72)
                            : upgrades && (flags & 0x20) ? UpgradeLabelKeys[flags % std::size(UpgradeLabelKeys)]
                                                         : LabelKeys[flags % std::size(LabelKeys)];
    return {answer, recordFrom(in, vocab::ComponentRecordBytes, componentRecord(hash, key, flags & 0x40, flags))};
}

// A shop table: a few weapons, some of them the one in hand, each with up
// to 40 components (so 33 of a kind fit), counts as listed or any other.
ShopData shopFrom(fuzz::ByteReader& in, const World& world, const std::vector<uint32_t>& hashes, bool upgrades) {
    ShopData shop;
    const size_t weapons = in.u8() % 6;
    for (size_t i = 0; i < weapons; ++i) {
        const uint8_t which = in.u8();
        const uint32_t hash = which < 128 ? world.weapon : which < 192 ? vocab::DefaultWeapon : in.u32();
        ShopWeapon weapon;
        weapon.record = {static_cast<int32_t>(in.pick(Answers)),
                         recordFrom(in, vocab::WeaponRecordBytes, weaponRecord(hash, which))};
        const size_t components = in.u8() % 41;
        for (size_t j = 0; j < components; ++j) weapon.components.push_back(componentFrom(in, hashes, upgrades));
        if (in.u8() < 32) weapon.componentCount = static_cast<int32_t>(in.pick(Counts));
        shop.weapons.push_back(weapon);
    }
    if (in.u8() < 64) shop.weaponCount = static_cast<int32_t>(in.pick(Counts));
    return shop;
}

// Label texts: for a few keys, a text of any bytes and length, given
// without its NUL or as no text at all, or no such label.
void labelsFrom(fuzz::ByteReader& in, World& world) {
    const size_t count = in.u8() % 8;
    for (size_t i = 0; i < count; ++i) {
        const uint8_t which = in.u8();
        const std::string key = LabelKeys[which % std::size(LabelKeys)];
        if (which & 0x80) {
            world.labels.erase(key);
            continue;
        }
        const uint8_t form = in.u8();
        GameText text{in.bytes(in.u8() % 96), (form & 1) != 0, (form & 2) != 0};
        // The game's texts end in a NUL; one without it stands for a text longer
        // than the 47 bytes the plugin reads of a name, so it has them all.
        if (text.unterminated && text.text.size() < 47) text.text.resize(47, 'x');
        world.labels[key] = text;
    }
}

void answersFrom(fuzz::ByteReader& in, World& world, const std::vector<uint32_t>& hashes) {
    const uint8_t which = in.u8();
    if (which & 1) world.player = static_cast<int32_t>(in.u8() < 128 ? 0x2A01 : in.u32());
    if (which & 2) world.weapon = in.u8() < 128 ? vocab::DefaultWeapon : in.u32();
    if (which & 4) {
        const uint64_t mask = in.u64();
        const uint32_t extra = in.u32();
        world.accepted = subset(hashes, mask, extra);
    }
    if (which & 8) {
        const uint64_t mask = in.u64();
        const uint32_t extra = in.u32();
        world.attached = subset(hashes, mask, extra);
    }
    if (which & 16) {
        world.screenWidth = static_cast<int32_t>(in.pick(ScreenSides));
        world.screenHeight = static_cast<int32_t>(in.pick(ScreenSides));
    }
    if (which & 32) world.textLines = static_cast<int32_t>(in.pick(LineCounts));
    if (which & 64) world.lineHeight = floatFromBits(in.u8() < 64 ? 0x3CEB1C43u : in.u32());
    if (which & 128) world.resultHighBits = in.u32();
}

// The finish's world: maybe another weapon, as the game's data has it
// (taking its liveries, some on), and what the host answers for its tints.
void tintsFrom(fuzz::ByteReader& in, World& world) {
    const uint8_t which = in.u8();
    if (which & 1) world.hold(in.pick(FinishWeapons));
    if (which & 2)
        world.attached = subset(std::vector<uint32_t>(world.accepted.begin(), world.accepted.end()), in.u64(), 0);
    world.tintCounts[world.weapon] = static_cast<int32_t>(in.pick(TintCounts));
    world.tints[world.weapon] = static_cast<int32_t>(in.pick(TintIndexes));
}

// The upgrades' world: maybe another weapon, as the game's data has it (its
// muzzle parts and barrels, its camos), some of them on, a host that gives
// the own barrel back itself or leaves the gun bare, and the colour the host
// answers for each camo on.
void upgradesFrom(fuzz::ByteReader& in, World& world) {
    const uint8_t which = in.u8();
    if (which & 1) world.hold(in.pick(UpgradeWeapons));
    if (which & 2)
        world.attached = subset(std::vector<uint32_t>(world.accepted.begin(), world.accepted.end()), in.u64(), 0);
    world.ownBarrelComesBack = (which & 4) == 0;
    for (uint32_t component : world.attached)
        if (world.colourCounts.count(component) != 0)
            world.componentColours[component] = static_cast<int32_t>(in.pick(Colours));
}

// How the plugin begins each line of the log.
const char* const LineStarts[] = {
    "Brassfit ",
    "setting [",
    "extra hashes ",
    "toggle ",
    "  ask 0x",
    "  give 0x",
    "  remove 0x",
    "  language ",
    "  message \"",
    "lookup weapon 0x",
    "  at index ",
    "  not in the shop data",
    "  component ",
    "write [",
    "tint on weapon 0x",
    "colour on weapon 0x",
    "  label \"",
    "  no label for this tint",
    "unload",
    "log full: ",
};

std::string quoted(const std::string& bytes) { return "\"" + lexer::escaped(bytes) + "\""; }

void checkLog(const SimHost& host) {
    const std::optional<std::string> log = host.readLog();
    if (!log) return;
    if (log->size() > 65536) fuzz::fail("the log passed its bound: " + std::to_string(log->size()) + " bytes");
    for (size_t at = 0; at < log->size();) {
        const size_t end = log->find("\r\n", at);
        const std::string line = log->substr(at, end == std::string::npos ? std::string::npos : end - at);
        at = end == std::string::npos ? log->size() : end + 2;
        // A write the disk cut short leaves its last line without its end, cut anywhere.
        const bool whole = end != std::string::npos;
        const bool ownStart = std::any_of(std::begin(LineStarts), std::end(LineStarts), [&](const char* start) {
            const std::string words = start;
            return line.compare(0, words.size(), words) == 0 || (!whole && words.compare(0, line.size(), line) == 0);
        });
        if (!ownStart) fuzz::fail("a line of the log is not the plugin's: " + quoted(line));
        const auto hexDigitAt = [&](size_t i) {
            return i < line.size() && ((line[i] >= '0' && line[i] <= '9') || (line[i] >= 'A' && line[i] <= 'F'));
        };
        size_t quotes = 0;
        for (size_t i = 0; i < line.size(); ++i) {
            const unsigned char byte = static_cast<unsigned char>(line[i]);
            if (!whole && byte == '\r' && i + 1 == line.size()) break;  // cut between the CR and the LF
            if (byte < 0x20 || byte == 0x7F) fuzz::fail("a control byte in the log: " + quoted(line));
            if (byte == '"') ++quotes;
            if (byte != '\\') continue;
            // Every backslash begins an escape, x and two upper-case hexadecimal digits (a cut line may end in one).
            const bool asFarAsThere = (i + 1 >= line.size() || line[i + 1] == 'x') &&
                                      (i + 2 >= line.size() || hexDigitAt(i + 2)) &&
                                      (i + 3 >= line.size() || hexDigitAt(i + 3));
            if (!asFarAsThere || (whole && i + 3 >= line.size()))
                fuzz::fail("a backslash that begins no escape in the log: " + quoted(line));
        }
        if (whole && quotes != 0 && quotes != 2)
            fuzz::fail("a quote the game's bytes left open or closed early: " + quoted(line));
    }
}

// Follows the dim rows ([Menu] DimNoFit) from the frames the menu draws.
class DimChecker {
public:
    DimChecker(SimHost& host, bool upgrades, bool finish) : highlightedPlace_(host.probe<int32_t()>("probeHighlightedPlace")) {
        for (int row = 0; row < vocab::MostMenuRows; ++row) {
            const bool upgradesRow = row == vocab::MuzzleRow || row == vocab::BarrelRow;
            const bool finishRow = row >= vocab::TintRow;
            if ((!upgradesRow || upgrades) && (!finishRow || finish)) shown_.push_back(row);
        }
    }

    void check(const Frame& frame) {
        const MenuView menu = readFrame(frame).menu;
        const int32_t place = highlightedPlace_();
        bool whole = menu.open;
        for (int row : shown_) {
            if (menu.rowMark[row] == -1) whole = false;
            const bool dim = menu.rowMark[row] == 3;
            if (menu.rowGrey[row] != (dim && menu.activeRow != row))
                fuzz::fail("row " + std::to_string(row) + (dim ? " dim but not grey" : " grey but not dim"), &frame);
        }
        if (menu.rowMark[0] == 3) fuzz::fail("row 0 drawn dim", &frame);
        if (whole && was_ && place != wasPlace_ && place != moveFrom(wasPlace_, true) &&
            place != moveFrom(wasPlace_, false))
            fuzz::fail("the highlight moved from place " + std::to_string(wasPlace_) + " to " + std::to_string(place) +
                           ", not to the next row the frame before drew not dim",
                       &frame);
        was_ = whole;
        wasMenu_ = menu;
        wasPlace_ = place;
    }

private:
    // The place a move comes to from place in the last frame's rows.
    int32_t moveFrom(int32_t place, bool up) const {
        const int32_t places = static_cast<int32_t>(shown_.size());
        for (int32_t tries = 0; tries < places; ++tries) {
            place = up ? (place + places - 1) % places : (place + 1) % places;
            if (wasMenu_.rowMark[shown_[static_cast<size_t>(place)]] != 3) return place;
        }
        return -1;
    }

    int32_t (*highlightedPlace_)();
    std::vector<int> shown_;  // the rows the menu shows, by place
    bool was_ = false;        // the last frame drew every row shown
    MenuView wasMenu_;
    int32_t wasPlace_ = 0;
};

class Driver {
public:
    Driver(SimHost& host, fuzz::ShopModel shop, int32_t rows, std::optional<DimChecker> dim)
        : host_(host), checker_(host, rows), shop_(std::move(shop)), dim_(std::move(dim)) {}

    void key(uint32_t code, uint16_t repeats, uint8_t scan, int32_t extended, int32_t alt, int32_t wasDown,
             int32_t released) {
        host_.keyEvent(code, repeats, scan, extended, alt, wasDown, released);
        checker_.keyDelivered(code, alt, wasDown, released);
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            const Frame& frame = host_.runFrame();
            checker_.check(frame);
            shop_.check(frame, host_.world);
            if (dim_) dim_->check(frame);
            host_.clearFrames();
        }
        checkLog(host_);
    }

private:
    SimHost& host_;
    fuzz::FrameChecker checker_;
    fuzz::ShopModel shop_;
    std::optional<DimChecker> dim_;
};

void run(const uint8_t* data, size_t size) {
    fuzz::ByteReader in(data, size);
    const uint8_t options = in.u8();
    const uint8_t more = options != 0 ? in.u8() : 0;
    const bool discover = options & 1;
    const bool names = options & 32;
    const bool finish = options & 128;
    const bool upgrades = more & 1;
    const bool dim = more & 2;
    std::string file = std::string("[Toggles]\r\nOnePerKind=") + (options & 2 ? "1" : "0") +
                       "\r\nCycle=" + (options & 16 ? "1" : "0") +
                       "\r\n[Messages]\r\nNoFit=" + (options & 4 ? "1" : "0") + "\r\nNames=" + (names ? "1" : "0") +
                       "\r\n[Components]\r\nDiscover=" + (discover ? "1" : "0") + "\r\n" +
                       (options & 8 ? ExtrasFile : "") + "[Log]\r\nFile=" + (options & 64 ? "1" : "0") + "\r\n" +
                       "[Menu]\r\nFinish=" + (finish ? "1" : "0") + "\r\nUpgrades=" + (upgrades ? "1" : "0") +
                       "\r\nDimNoFit=" + (dim ? "1" : "0") + "\r\n";
    SimHost& host = fuzz::freshHost(options != 0 ? &file : nullptr);
    const std::vector<uint32_t> hashes = host.catalogueHashes();
    std::set<uint32_t> known(hashes.begin(), hashes.end());
    if (options & 8) known.insert({OwnHashes[0], OwnHashes[1]});
    // With the finish the held weapon's liveries are walked too, each of the game's data.
    if (finish)
        for (const LiveryPart& part : liveryParts()) known.insert(part.hash);
    // With the upgrades a Mk II weapon's muzzle parts and heavy barrel, and its
    // own barrel, which is asked and given back but walked by no kind.
    std::set<uint32_t> ownBarrels;
    if (upgrades)
        for (const UpgradePart& part : upgradeParts()) {
            known.insert(part.hash);
            if (part.defaultBarrel != 0) ownBarrels.insert(part.defaultBarrel);
        }
    answersFrom(in, host.world, hashes);
    if (finish) tintsFrom(in, host.world);
    if (upgrades) upgradesFrom(in, host.world);
    if (discover) host.world.shop = shopFrom(in, host.world, hashes, upgrades);
    if (names) labelsFrom(in, host.world);
    if ((options & 64) != 0 && in.u8() < 32) host.diskFree = in.u16();
    host.setClock(in.pick(Ticks));
    Driver driver(host, fuzz::ShopModel(discover, known, ownBarrels, finish, upgrades),
                  vocab::shownMenuRows(upgrades, finish),
                  dim ? std::optional<DimChecker>(DimChecker(host, upgrades, finish)) : std::nullopt);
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
            case 7: {
                const uint32_t tick = in.pick(Ticks);
                host.setClock(tick - in.u8());
                break;
            }
            case 8: {
                const uint8_t which = in.u8();
                if (which & 1) host.frameStepMs = in.pick(Steps);
                else if (discover && (which & 2)) host.world.shop = shopFrom(in, host.world, hashes, upgrades);
                else if (names && (which & 4)) labelsFrom(in, host.world);
                else if (finish && (which & 8)) tintsFrom(in, host.world);
                else if (upgrades && (which & 16)) upgradesFrom(in, host.world);
                else answersFrom(in, host.world, hashes);
                break;
            }
        }
    }
    driver.frames(1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    run(data, size);
    return 0;
}
