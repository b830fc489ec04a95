// brassfit-preview: runs one scenario on the simulated host and shows what
// the plugin drew, as PNG pictures and as a frame-by-frame account.
#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "sim/render/fonts.h"
#include "sim/render/frame_render.h"
#include "tools/preview/session.h"

namespace {

// The help text, printed for --help and after a usage error.
const char* const Usage =
    "usage: brassfit-preview SCENARIO_FILE [options]\n"
    "  --scenario NAME   the scenario of the file to run (default: its first)\n"
    "  --size WxH        screen size the plugin sees and pictures are drawn at (default 1280x720)\n"
    "  --frame N|MARK --out FILE\n"
    "                    write frame N (or the frame of \"mark MARK\") as a PNG; repeatable\n"
    "  --sequence DIR    one PNG per frame where the picture or the weapon changed\n"
    "  --sheet FILE      a contact sheet of those frames with what led to each\n"
    "  --columns N       pictures per row of the sheet (default 3)\n"
    "  --story           print what happened, one line per such frame\n"
    "Exit status: 0 the scenario passed, 1 it failed (pictures are still written), 2 bad usage.\n";

// One --frame request: which is a frame number or a mark name, resolved only after the scenario
// has run, and out stays empty until a --out attaches to it.
struct FrameRequest {
    std::string which;
    std::string out;
};

// The parsed command line; any option not given keeps the default written here.
struct Arguments {
    std::string file;
    std::string scenario;
    int32_t width = 1280, height = 720;
    std::vector<FrameRequest> frames;
    std::string sequence;
    std::string sheet;
    int columns = 3;
    bool story = false;
};

// Prints the problem and then the help text to standard error, and exits with 2, so no caller ever
// gets control back.
[[noreturn]] void usage(const std::string& problem) {
    std::cerr << "brassfit-preview: " << problem << "\n" << Usage;
    std::exit(2);
}

Arguments parseArguments(int argc, char** argv) {
    Arguments args;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Steps i past the value, so the loop does not read the value again as an argument; an
        // option with nothing after it ends the run with the usage error.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) usage(arg + " needs a value");
            return argv[++i];
        };
        if (arg == "--help" || arg == "-h") {
            std::cout << Usage;
            std::exit(0);
        } else if (arg == "--scenario") {
            args.scenario = value();
        } else if (arg == "--size") {
            const std::string size = value();
            // Holds the separator: "1280x720" reads 1280, 'x', 720. The eof test refuses trailing
            // text such as "1280x720p".
            char x = 0;
            std::istringstream in(size);
            if (!(in >> args.width >> x >> args.height) || x != 'x' || !in.eof() || args.width < 16 ||
                args.height < 16 || args.width > 8192 || args.height > 8192)
                usage("--size takes WxH between 16 and 8192, not " + size);
        } else if (arg == "--frame") {
            args.frames.push_back({value(), ""});
        } else if (arg == "--out") {
            // Attaches to the latest --frame only, and is refused when no --frame has come yet or
            // that one already has its --out, so requests and files pair one to one.
            if (args.frames.empty() || !args.frames.back().out.empty()) usage("--out follows a --frame");
            args.frames.back().out = value();
        } else if (arg == "--sequence") {
            args.sequence = value();
        } else if (arg == "--sheet") {
            args.sheet = value();
        } else if (arg == "--columns") {
            // atoi gives 0 for text that is not a number, and the range test below refuses that.
            args.columns = std::atoi(value().c_str());
            if (args.columns < 1 || args.columns > 16) usage("--columns takes 1 to 16");
        } else if (arg == "--story") {
            args.story = true;
        } else if (!arg.empty() && arg[0] == '-') {
            usage("unknown option " + arg);
        } else if (args.file.empty()) {
            args.file = arg;
        } else {
            usage("one scenario file only");
        }
    }
    if (args.file.empty()) usage("no scenario file");
    // Checked after the loop because a --frame's --out may come after other options; a --frame
    // that never got one is refused here.
    for (const FrameRequest& request : args.frames)
        if (request.out.empty()) usage("--frame " + request.which + " has no --out");
    // When no pictures are asked for, the account is printed so that the run still shows
    // something.
    if (args.frames.empty() && args.sequence.empty() && args.sheet.empty()) args.story = true;
    return args;
}

std::string readFile(const std::string& path) {
    // Binary mode keeps the file's bytes unchanged for the scenario parser.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void makeParentFolder(const std::string& path) {
    // A bare file name has an empty parent, and then no folder is made.
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent);
}

// Draws at the screen size recorded for that frame, so frames of one run may differ in size; at()
// throws for an index that was never run.
render::Image pictureOf(const preview::Session& session, size_t index) {
    const preview::FrameWorld& world = session.worlds.at(index);
    return render::renderFrame(session.outcome.frames.at(index), world.screenWidth, world.screenHeight);
}

// Mark names are tried first, so a mark named "12" wins over frame 12. strtoul with the end test
// refuses "" and "12a"; the index must be below the number of frames run.
size_t frameIndex(const preview::Session& session, const std::string& which) {
    const auto mark = session.outcome.marks.find(which);
    if (mark != session.outcome.marks.end()) return mark->second;
    char* end = nullptr;
    const unsigned long index = std::strtoul(which.c_str(), &end, 10);
    if (which.empty() || *end != '\0') throw std::runtime_error("no frame or mark " + which);
    if (index >= session.outcome.frames.size())
        throw std::runtime_error("frame " + which + " not run (the scenario ran " +
                                 std::to_string(session.outcome.frames.size()) + " frames)");
    return index;
}

// Text wider than room is clipped to a box room wide, reaching 40 above and 40 below the baseline,
// so it is cut at its cell's edge rather than running into the next cell.
void fitText(cairo_t* cr, const std::string& text, double left, double baseline, double room) {
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    cairo_save(cr);
    cairo_move_to(cr, left, baseline);
    if (extents.x_advance > room) {
        cairo_rectangle(cr, left, baseline - 40, room, 80);
        // cairo_clip consumes the path and with it the current point, hence the second move_to;
        // save and restore keep the clip from outliving this text.
        cairo_clip(cr);
        cairo_move_to(cr, left, baseline);
    }
    cairo_show_text(cr, text.c_str());
    cairo_restore(cr);
}

// Pictures at half size in a grid, each captioned with its frame, time, cause and effect.
void writeSheet(const preview::Session& session, const std::vector<preview::Moment>& moments, int columns,
                const std::string& path) {
    // Refused on empty, because the thumbnail size comes from the first moment.
    if (moments.empty()) throw std::runtime_error("no frames to put on a sheet");
    const preview::FrameWorld& first = session.worlds.at(moments.front().frame);
    const double thumbWidth = first.screenWidth / 2.0, thumbHeight = first.screenHeight / 2.0;
    // A caption: the frame, its time and keys, then one line per effect.
    size_t mostEffects = 1;
    for (const preview::Moment& moment : moments) mostEffects = std::max(mostEffects, moment.effects.size());
    const double gap = 12, lineStep = 19, titleHeight = 44;
    // With at most 3 effects: 14 + 19 × 4 = 90 points of caption.
    const double captionHeight = 14 + lineStep * static_cast<double>(1 + mostEffects);
    const int count = static_cast<int>(moments.size());
    // Example: 5 moments in 3 columns at 1280x720 with one effect each: used 3, rows 2, thumbnails
    // 640x360, width 12 + 3 × 652 = 1968, height 44 + 2 × (360 + 52 + 12) + 12 = 904.
    const int used = count < columns ? count : columns;
    const int rows = (count + columns - 1) / columns;
    const int width = static_cast<int>(gap + used * (thumbWidth + gap));
    const int height = static_cast<int>(titleHeight + rows * (thumbHeight + captionHeight + gap) + gap);
    render::Image sheet(width, height);
    cairo_t* cr = cairo_create(sheet.surface());
    cairo_set_source_rgb(cr, 0.11, 0.11, 0.12);
    cairo_paint(cr);
    cairo_set_font_face(cr, render::fontFace(0));
    cairo_set_font_options(cr, render::fontOptions());
    cairo_set_source_rgb(cr, 0.93, 0.93, 0.93);
    cairo_set_font_size(cr, 20);
    fitText(cr,
            "Brassfit in the simulated host: " + session.outcome.name + " (" + std::to_string(first.screenWidth) + "x" +
                std::to_string(first.screenHeight) + ", pictures at half size)",
            gap, 30, width - 2 * gap);
    for (int i = 0; i < count; ++i) {
        const preview::Moment& moment = moments[i];
        // Moment i goes to column i % columns and row i / columns, in order.
        const double left = gap + (i % columns) * (thumbWidth + gap);
        const double top = titleHeight + (i / columns) * (thumbHeight + captionHeight + gap);
        const preview::FrameWorld& world = session.worlds.at(moment.frame);
        cairo_save(cr);
        cairo_translate(cr, left, top);
        // Maps the frame's whole screen onto the thumbnail; the clip is in screen units, so the
        // scene cannot draw outside its cell.
        cairo_scale(cr, thumbWidth / world.screenWidth, thumbHeight / world.screenHeight);
        cairo_rectangle(cr, 0, 0, world.screenWidth, world.screenHeight);
        cairo_clip(cr);
        render::paintScene(cr, render::sceneOf(session.outcome.frames[moment.frame]), world.screenWidth,
                           world.screenHeight);
        cairo_restore(cr);

        cairo_set_source_rgb(cr, 0.95, 0.80, 0.45);
        cairo_set_font_size(cr, 15);
        fitText(cr,
                "frame " + std::to_string(moment.frame) + "  +" + std::to_string(moment.sinceStartMs) + " ms" +
                    (moment.cause.empty() ? "" : "  \u2014  " + moment.cause),
                left, top + thumbHeight + 20, thumbWidth);
        cairo_set_source_rgb(cr, 0.90, 0.90, 0.90);
        cairo_set_font_size(cr, 14);
        for (size_t line = 0; line < moment.effects.size(); ++line)
            fitText(cr, moment.effects[line], left, top + thumbHeight + 20 + lineStep * static_cast<double>(line + 1),
                    thumbWidth);
    }
    // The drawing context is released before the picture is written.
    cairo_destroy(cr);
    sheet.writePng(path);
}

}  // namespace

int main(int argc, char** argv) {
    // Parsed outside the try, so a usage error exits with 2 instead of being caught and turned
    // into 1.
    const Arguments args = parseArguments(argc, argv);
    try {
        const std::vector<scenario::Scenario> scenarios = scenario::parse(readFile(args.file), args.file);
        const scenario::Scenario* chosen = nullptr;
        // With no --scenario the file's first scenario is taken; otherwise the first one of that
        // name.
        for (const scenario::Scenario& candidate : scenarios)
            if (args.scenario.empty() || candidate.name == args.scenario) {
                chosen = &candidate;
                break;
            }
        if (chosen == nullptr)
            throw std::runtime_error(args.scenario.empty() ? "no scenario in " + args.file
                                                           : "no scenario " + args.scenario + " in " + args.file);

        const preview::Session session = preview::runSession(*chosen, args.width, args.height);
        // The frames where the picture or the weapon changed; the account, the sequence and the
        // sheet all use these.
        const std::vector<preview::Moment> moments = preview::moments(session);
        if (args.story) {
            std::cout << "scenario " << chosen->name << ": " << session.outcome.frames.size() << " frames at "
                      << args.width << "x" << args.height << ", " << moments.size()
                      << " where the picture or the weapon changed\n";
            for (const preview::Moment& moment : moments) std::cout << "  " << preview::describe(moment) << "\n";
        }
        // Pictures are written before the pass test below, so a failed scenario still leaves them
        // behind.
        for (const FrameRequest& request : args.frames) {
            makeParentFolder(request.out);
            pictureOf(session, frameIndex(session, request.which)).writePng(request.out);
            std::cout << "frame " << request.which << ": " << request.out << "\n";
        }
        if (!args.sequence.empty()) {
            std::filesystem::create_directories(args.sequence);
            for (const preview::Moment& moment : moments) {
                char name[32];
                // Zero-padded to four digits, e.g. frame-0007.png, so names sort in frame order up
                // to frame 9999.
                std::snprintf(name, sizeof name, "frame-%04zu.png", moment.frame);
                pictureOf(session, moment.frame).writePng((std::filesystem::path(args.sequence) / name).string());
            }
            std::cout << moments.size() << " pictures in " << args.sequence << "\n";
        }
        if (!args.sheet.empty()) {
            makeParentFolder(args.sheet);
            writeSheet(session, moments, args.columns, args.sheet);
            std::cout << "contact sheet: " << args.sheet << "\n";
        }
        // A failed expectation exits with 1, after all the requested files are written.
        if (!session.outcome.passed) {
            std::cerr << "FAIL " << session.outcome.name << ": " << session.outcome.reason << "\n";
            return 1;
        }
        if (args.story) std::cout << "ok " << session.outcome.name << ": every expectation held\n";
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "brassfit-preview: " << error.what() << "\n";
        return 1;
    }
}
