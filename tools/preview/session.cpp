#include "session.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <sstream>

#include "frame_render.h"
#include "sim_scenario_host.h"

namespace preview {

namespace {

// The native scenario host, noting every key event and when it came.
class RecordingHost : public scenario::SimScenarioHost {
public:
    explicit RecordingHost(Session& session) : session_(session) {}

    void keyEvent(uint32_t key, uint16_t repeats, uint8_t scanCode, int32_t extended, int32_t altHeld,
                  int32_t wasDown, int32_t released) override {
        session_.keys.push_back({framesSeen_, now(), key, released != 0});
        SimScenarioHost::keyEvent(key, repeats, scanCode, extended, altHeld, wasDown, released);
    }

    size_t framesSeen_ = 0;  // frames the scenario has run so far (its outcome is handed over at the end)

private:
    Session& session_;
};

// The menu's row captions top to bottom, for the account.
const char* const RowCaptions[6] = {
    "Silencer EZ Toggle (Default: 'O')", "Silencer Attachment",   "Magazine Attachment",
    "Grip Attachment",                   "Flashlight Attachment", "Scope Attachment",
};

struct ComponentName {
    uint32_t hash;
    const char* name;
};
// The weapon components the account names; others show as their hash.
const ComponentName Components[] = {{0x65EA7EBBu, "silencer"},
                                    {0x249A17D5u, "magazine"},
                                    {0x0C164F53u, "grip"},
                                    {0x359B7AAEu, "flashlight"},
                                    {0x9D2FBF29u, "scope"}};

std::string componentName(uint32_t hash) {
    for (const ComponentName& component : Components)
        if (component.hash == hash) return component.name;
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "0x%08X", hash);
    return buffer;
}

std::string rowName(int row) { return "row " + std::to_string(row) + " '" + RowCaptions[row] + "'"; }

// Everything that decides a frame's picture, as text, to tell frames apart.
std::string pictureKey(const Frame& frame, const FrameWorld& world) {
    const render::Scene scene = render::sceneOf(frame);
    std::ostringstream key;
    key << world.screenWidth << 'x' << world.screenHeight << '\n';
    auto colour = [&key](const int32_t (&c)[4]) { key << c[0] << ',' << c[1] << ',' << c[2] << ',' << c[3] << ' '; };
    for (const render::Box& box : scene.boxes) {
        key << "box " << box.centreX << ' ' << box.centreY << ' ' << box.width << ' ' << box.height << ' ';
        colour(box.colour);
        key << '\n';
    }
    for (const render::Text& text : scene.texts) {
        const render::TextStyle& s = text.style;
        key << "text " << text.x << ' ' << text.y << ' ' << s.font << ' ' << s.scale << ' ' << s.centred << ' '
            << s.wrapStart << ' ' << s.wrapEnd << ' ' << s.shadowDistance << ' ' << s.outline << ' ';
        colour(s.colour);
        colour(s.shadowColour);
        colour(s.outlineColour);
        key << text.text.size() << ':' << text.text << '\n';
    }
    return key.str();
}

std::vector<std::string> changes(const Frame* before, const FrameWorld* beforeWorld, const Frame& frame,
                                 const FrameWorld& world) {
    std::vector<std::string> out;
    const scenario::MenuView was = before != nullptr ? scenario::menuView(*before) : scenario::MenuView();
    const scenario::MenuView now = scenario::menuView(frame);
    if (now.open && !was.open) {
        out.push_back("menu opens, " + rowName(now.activeRow) + " highlighted");
    } else if (!now.open && was.open) {
        out.push_back("menu closes");
    } else if (now.open && now.activeRow != was.activeRow && now.activeRow >= 0) {
        out.push_back("highlight " + rowName(now.activeRow));
    }
    if (now.open && was.open)
        for (int row = 0; row < 6; ++row)
            if (now.rowMark[row] != was.rowMark[row] && now.rowMark[row] >= 0)
                out.push_back(rowName(row) + (now.rowMark[row] == 1 ? " now [ON]" : " now [OFF]"));

    const std::optional<std::string> statusWas = before != nullptr ? scenario::statusDrawn(*before) : std::nullopt;
    const std::optional<std::string> status = scenario::statusDrawn(frame);
    if (status && status != statusWas) out.push_back("status \"" + *status + "\" in the middle of the screen");
    if (!status && statusWas) out.push_back("status message gone");

    const std::set<uint32_t> none;
    const std::set<uint32_t>& had = beforeWorld != nullptr ? beforeWorld->attached : none;
    for (uint32_t hash : world.attached)
        if (had.count(hash) == 0) out.push_back(componentName(hash) + " put on the weapon");
    for (uint32_t hash : had)
        if (world.attached.count(hash) == 0) out.push_back(componentName(hash) + " taken off the weapon");
    return out;
}

}  // namespace

Session runSession(const scenario::Scenario& scenario, int32_t width, int32_t height) {
    Session session;
    RecordingHost host(session);
    World& world = host.world();
    world.screenWidth = width;
    world.screenHeight = height;
    render::installMetrics(world);
    scenario::RunOptions options;
    options.stopOnFailure = false;
    options.onFrame = [&](size_t index, const Frame&, const World& after) {
        host.framesSeen_ = index + 1;
        session.worlds.push_back({after.screenWidth, after.screenHeight, after.attached});
    };
    session.outcome = scenario::run(scenario, host, options);
    return session;
}

std::string keyName(uint32_t key) {
    if (key >= 0x60 && key <= 0x69) return "keypad " + std::to_string(key - 0x60);
    if (key >= 112 && key <= 123) return "F" + std::to_string(key - 111);
    if (key == 0x08) return "Backspace";
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) return std::string(1, static_cast<char>(key));
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "key 0x%02X", key);
    return buffer;
}

std::vector<Moment> moments(const Session& session) {
    const std::vector<Frame>& frames = session.outcome.frames;
    std::vector<Moment> out;
    if (frames.empty()) return out;
    const uint32_t start = frames.front().startTick;
    // Keys pressed and not yet told of, so a release that follows an
    // already told press is not told again (only a press and release both
    // since the last moment make a tap).
    std::map<uint32_t, bool> toldDown;
    size_t nextKey = 0;
    std::string lastPicture;
    for (size_t i = 0; i < frames.size(); ++i) {
        const FrameWorld& world = session.worlds.at(i);
        std::vector<std::string> effects = changes(i > 0 ? &frames[i - 1] : nullptr,
                                                   i > 0 ? &session.worlds[i - 1] : nullptr, frames[i], world);
        const std::string picture = pictureKey(frames[i], world);
        const bool pictureChanged = i == 0 || picture != lastPicture;
        lastPicture = picture;
        if (effects.empty() && !pictureChanged) continue;
        if (effects.empty()) effects.push_back(i == 0 ? (frames[i].natives.empty() ? "script running, nothing drawn"
                                                                                   : "first picture")
                                                      : "picture changes");

        std::string cause;
        std::map<uint32_t, bool> downNow;  // presses since the last moment, by key
        std::vector<std::string> words;
        for (; nextKey < session.keys.size() && session.keys[nextKey].beforeFrame <= i; ++nextKey) {
            const KeyEvent& event = session.keys[nextKey];
            if (!event.released) {
                downNow[event.key] = true;
                words.push_back(keyName(event.key));
            } else if (downNow.count(event.key) != 0) {
                // Press and release since the last moment: one tap, told once.
                downNow.erase(event.key);
            } else if (!toldDown[event.key]) {
                words.push_back(keyName(event.key) + " up");
            }
            toldDown[event.key] = !event.released;
        }
        for (const std::string& word : words) cause += (cause.empty() ? "" : ", ") + word;

        Moment moment;
        moment.frame = i;
        moment.sinceStartMs = frames[i].startTick - start;
        moment.natives = frames[i].natives.size();
        moment.cause = cause;
        moment.effects = effects;
        out.push_back(moment);
    }
    return out;
}

std::string describe(const Moment& moment) {
    char head[80];
    std::snprintf(head, sizeof head, "frame %-4zu t=+%-6s [%3zu natives]  ", moment.frame,
                  (std::to_string(moment.sinceStartMs) + "ms").c_str(), moment.natives);
    std::string line = head;
    if (!moment.cause.empty()) line += moment.cause + " \u2192 ";
    for (size_t i = 0; i < moment.effects.size(); ++i) line += (i > 0 ? "; " : "") + moment.effects[i];
    return line;
}

}  // namespace preview
