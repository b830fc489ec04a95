/*
 * Runs a scenario on a recording host and turns its frames into a readable account of moments.
 * runSession hooks RecordingHost so each key event lands in Session::keys, tagged with
 * framesSeen_, which the onFrame callback advances as it pushes one FrameWorld per frame. moments
 * walks frames and worlds in step. For each frame it reads the frame, diffs menu, status and
 * attached components against the frame before, and compares a pictureKey string to catch any
 * other visible change. Key events up to each moment's frame become that moment's cause, and
 * describe formats one moment as a line.
 */
#include "tools/preview/session.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <sstream>
#include <utility>

#include "sim/frame_reader.h"
#include "sim/render/frame_render.h"
#include "sim/scenario/sim_scenario_host.h"
#include "sim/vocabulary.h"

namespace preview {

namespace {

// The native scenario host, noting every key event and when it came.
class RecordingHost : public scenario::SimScenarioHost {
public:
    // Holds a reference, so the session must outlive the host.
    explicit RecordingHost(Session& session) : session_(session) {}

    void keyEvent(uint32_t key, uint16_t repeats, uint8_t scanCode, int32_t extended, int32_t altHeld, int32_t wasDown,
                  int32_t released) override {
        // framesSeen_ counts the frames finished so far, so the event is tagged with the index of
        // the first frame not yet run.
        session_.keys.push_back({framesSeen_, now(), key, released != 0});
        // Forwards to the base host so the simulated key still takes effect.
        SimScenarioHost::keyEvent(key, repeats, scanCode, extended, altHeld, wasDown, released);
    }

    size_t framesSeen_ = 0;  // frames the scenario has run so far (its outcome is handed over at the end)

private:
    Session& session_;
};

// The account's name for a component: its kind's, or else its hash.
std::string componentName(uint32_t hash) {
    // Scans every kind in order and returns the first whose component hash matches.
    for (int kind = 0; kind < vocab::KindCount; ++kind)
        if (vocab::KindComponents[kind] == hash) return vocab::KindNames[kind];
    char buffer[16];
    // The buffer fits "0x", eight hex digits and the terminator.
    std::snprintf(buffer, sizeof buffer, "0x%08X", hash);
    return buffer;
}

// A row read from its English caption; a row in another language is not read, and has no name here.
std::string rowName(int row) {
    // A negative row stands for no highlighted row.
    if (row < 0) return "a row";
    return "row " + std::to_string(row) + " '" + vocab::RowCaptions[row] + "'";
}

// A drawn row's mark as the account tells it: "[ON]", "[OFF]", or a counted row's own ("[3/8]").
std::string markText(const MenuView& menu, int row) {
    if (row == vocab::TintRow) return menu.tintMark;
    if (row == vocab::LiveryColorRow) return menu.colourMark;
    // Tint and livery colour rows carry their own mark strings. Other rows map 1 to "[ON]", 0 to
    // "[OFF]", 3 to "[-]", and anything else to "".
    return menu.rowMark[row] == 1 ? "[ON]" : menu.rowMark[row] == 0 ? "[OFF]" : menu.rowMark[row] == 3 ? "[-]" : "";
}

// Everything that decides a frame's picture, as text, to tell frames apart.
std::string pictureKey(const FrameReading& scene, const FrameWorld& world) {
    std::ostringstream key;
    key << world.screenWidth << 'x' << world.screenHeight << '\n';
    // Writes the four channels, each followed by a space.
    auto colour = [&key](const int32_t(&c)[4]) { key << c[0] << ',' << c[1] << ',' << c[2] << ',' << c[3] << ' '; };
    for (const Box& box : scene.boxes) {
        key << "box " << box.centreX << ' ' << box.centreY << ' ' << box.width << ' ' << box.height << ' ';
        colour(box.colour);
        key << '\n';
    }
    for (const DrawnText& text : scene.texts) {
        const TextStyle& s = text.style;
        key << "text " << text.x << ' ' << text.y << ' ' << s.font << ' ' << s.scale << ' ' << s.centred << ' '
            << s.rightJustified << ' ' << s.wrapStart << ' ' << s.wrapEnd << ' ' << s.shadowDistance << ' ' << s.outline
            << ' ';
        colour(s.colour);
        colour(s.shadowColour);
        colour(s.outlineColour);
        // The length prefix keeps a text holding newlines or spaces from reading like another
        // entry.
        key << text.text.size() << ':' << text.text << '\n';
    }
    return key.str();
}

std::vector<std::string> changes(const FrameReading* before, const FrameWorld* beforeWorld, const FrameReading& frame,
                                 const FrameWorld& world) {
    std::vector<std::string> out;
    // With no earlier frame, a default MenuView is compared against.
    const MenuView was = before != nullptr ? before->menu : MenuView();
    const MenuView& now = frame.menu;
    // Opening, closing and a highlight move are exclusive, so at most one of them is told per
    // frame.
    if (now.open && !was.open) {
        out.push_back("menu opens, " + rowName(now.activeRow) + " highlighted");
    } else if (!now.open && was.open) {
        out.push_back("menu closes");
    } else if (now.open && now.activeRow != was.activeRow && now.activeRow >= 0) {
        out.push_back("highlight " + rowName(now.activeRow));
    }
    // Marks are compared only while the menu is open in both frames. Rows with a negative mark are
    // skipped.
    if (now.open && was.open)
        for (int row = 0; row < vocab::MostMenuRows; ++row)
            if (now.rowMark[row] >= 0 && markText(now, row) != markText(was, row))
                out.push_back(rowName(row) + " now " + markText(now, row));

    const std::optional<std::string> statusWas = before != nullptr ? before->status : std::nullopt;
    const std::optional<std::string>& status = frame.status;
    // The optional comparison also catches a status whose text changed, not only one that
    // appeared.
    if (status && status != statusWas) out.push_back("status \"" + *status + "\" in the middle of the screen");
    if (!status && statusWas) out.push_back("status message gone");

    const std::set<uint32_t> none;
    // With no earlier world, an empty set is used, so every hash attached on the first frame reads
    // as put on.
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
    // Size and metrics are set before the run so the first frame is laid out with them.
    World& world = host.world();
    world.screenWidth = width;
    world.screenHeight = height;
    render::installMetrics(world);
    scenario::RunOptions options;
    // Keeps running past failures so every frame, and its world, is recorded.
    options.stopOnFailure = false;
    options.onFrame = [&](size_t index, const Frame&, const World& after) {
        // Later key events are tagged with the next frame. worlds[index] lines up with
        // outcome.frames[index].
        host.framesSeen_ = index + 1;
        session.worlds.push_back({after.screenWidth, after.screenHeight, after.attached});
    };
    session.outcome = scenario::run(scenario, host, options);
    return session;
}

std::string keyName(uint32_t key) {
    // Numpad0 through Numpad0+9 become "keypad 0" to "keypad 9". F1 through F1+11 become F1 to
    // F12, so F1+2 gives "F3".
    if (key >= vocab::key::Numpad0 && key <= vocab::key::Numpad0 + 9)
        return "keypad " + std::to_string(key - vocab::key::Numpad0);
    if (key >= vocab::key::F1 && key <= vocab::key::F1 + 11) return "F" + std::to_string(key - vocab::key::F1 + 1);
    if (key == vocab::key::Backspace) return "Backspace";
    // Letters and digits print as their character. Anything else prints as hex, like "key 0x1B".
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) return std::string(1, static_cast<char>(key));
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "key 0x%02X", key);
    return buffer;
}

std::vector<Moment> moments(const Session& session) {
    const std::vector<Frame>& frames = session.outcome.frames;
    std::vector<Moment> out;
    if (frames.empty()) return out;
    // Times are told relative to the first frame's start tick.
    const uint32_t start = frames.front().startTick;
    // Keys pressed and not yet told of, so a release that follows an
    // already told press is not told again (only a press and release both
    // since the last moment make a tap).
    std::map<uint32_t, bool> toldDown;
    // Persists across moments, so each key event is consumed exactly once.
    size_t nextKey = 0;
    std::string lastPicture;
    FrameReading previous;
    for (size_t i = 0; i < frames.size(); ++i) {
        const FrameWorld& world = session.worlds.at(i);
        FrameReading reading = readFrame(frames[i]);
        std::vector<std::string> effects =
            changes(i > 0 ? &previous : nullptr, i > 0 ? &session.worlds[i - 1] : nullptr, reading, world);
        const std::string picture = pictureKey(reading, world);
        previous = std::move(reading);
        // The first frame always counts as a changed picture.
        const bool pictureChanged = i == 0 || picture != lastPicture;
        lastPicture = picture;
        // A frame with nothing to tell is skipped. Its key events stay unconsumed and join the
        // next moment's cause.
        if (effects.empty() && !pictureChanged) continue;
        if (effects.empty())
            effects.push_back(i == 0 ? (frames[i].natives.empty() ? "script running, nothing drawn" : "first picture")
                                     : "picture changes");

        std::string cause;
        std::map<uint32_t, bool> downNow;  // presses since the last moment, by key
        std::vector<std::string> words;
        // Takes every event tagged with this frame or an earlier one.
        for (; nextKey < session.keys.size() && session.keys[nextKey].beforeFrame <= i; ++nextKey) {
            const KeyEvent& event = session.keys[nextKey];
            if (!event.released) {
                downNow[event.key] = true;
                words.push_back(keyName(event.key));
            } else if (downNow.count(event.key) != 0) {
                // Press and release since the last moment: one tap, told once.
                downNow.erase(event.key);
            } else if (!toldDown[event.key]) {
                // Example: a key pressed in one moment and released before the next has toldDown
                // true, so its release is not told again.
                words.push_back(keyName(event.key) + " up");
            }
            // Recorded after every event, so the state reflects the key's latest press or release.
            toldDown[event.key] = !event.released;
        }
        for (const std::string& word : words) cause += (cause.empty() ? "" : ", ") + word;

        Moment moment;
        moment.frame = i;
        // Tick difference from the first frame, in unsigned arithmetic.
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
    // Left-aligns the frame number in four columns and the time, with its "ms", in six, so lines
    // line up.
    std::snprintf(head, sizeof head, "frame %-4zu t=+%-6s [%3zu natives]  ", moment.frame,
                  (std::to_string(moment.sinceStartMs) + "ms").c_str(), moment.natives);
    std::string line = head;
    // The arrow only appears when keys led to the moment.
    if (!moment.cause.empty()) line += moment.cause + " \u2192 ";
    for (size_t i = 0; i < moment.effects.size(); ++i) line += (i > 0 ? "; " : "") + moment.effects[i];
    return line;
}

}  // namespace preview
