/*
 * Collects scenario texts from files and directories, runs every scenario of every text on its own
 * fresh host, and prints one result line for each followed by a total. runnerMain parses the
 * command line, then calls readSources and then runAll. runAll parses each source with parse and
 * runs each scenario with run, optionally streaming every frame's calls to a trace stream through
 * RunOptions::onFrame. The exit code is derived from runAll's failure count.
 */
#include "sim/scenario/runner.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace scenario {

namespace {

std::string readWhole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // An unreadable path throws, and runnerMain turns that into a single failure.
    if (!in) throw std::runtime_error("cannot read " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

std::vector<Source> readSources(const std::vector<std::string>& paths) {
    std::vector<Source> sources;
    for (const std::string& given : paths) {
        const std::filesystem::path path(given);
        std::error_code error;
        // A path that does not exist is not a directory, since the error code absorbs the failure,
        // so it falls through to readWhole and fails there.
        if (std::filesystem::is_directory(path, error)) {
            std::vector<std::filesystem::path> files;
            for (const auto& entry : std::filesystem::directory_iterator(path))
                if (entry.is_regular_file() && entry.path().extension() == ".scn") files.push_back(entry.path());
            // Only regular *.scn files lying directly in the directory are read, sorted by path so
            // that the order does not depend on the file system.
            std::sort(files.begin(), files.end());
            if (files.empty()) throw std::runtime_error("no *.scn files in " + given);
            for (const auto& file : files) sources.push_back({file.string(), readWhole(file)});
        } else {
            sources.push_back({given, readWhole(path)});
        }
    }
    return sources;
}

int runAll(const std::vector<Source>& sources, const std::function<std::unique_ptr<Host>()>& makeHost,
           std::ostream& out, const std::string& filter, std::ostream* trace) {
    RunOptions options;
    if (trace != nullptr) {
        // The trace prints each frame with its start tick, then its natives, with the settings and
        // file calls placed where they happened among them.
        options.onFrame = [trace](size_t index, const Frame& frame, const World&) {
            *trace << "frame " << index << " at " << frame.startTick << ":";
            // Each settings and file call in its place among the natives.
            size_t settings = 0;
            size_t files = 0;
            // i runs up to natives.size() inclusive so that calls made after the last native still
            // print. Each list is walked in order and stops at the first entry whose nativesBefore
            // is not i, so both lists are expected in nativesBefore order.
            for (size_t i = 0; i <= frame.natives.size(); ++i) {
                for (; settings < frame.settingsCalls.size() && frame.settingsCalls[settings].nativesBefore == i;
                     ++settings)
                    *trace << "\n    " << frame.settingsCalls[settings].describe();
                for (; files < frame.fileCalls.size() && frame.fileCalls[files].nativesBefore == i; ++files)
                    *trace << "\n    " << frame.fileCalls[files].describe();
                if (i < frame.natives.size()) *trace << "\n    " << frame.natives[i].describe();
            }
            *trace << std::endl;
        };
    }
    int passed = 0;
    int failed = 0;
    for (const Source& source : sources) {
        std::vector<Scenario> scenarios;
        try {
            scenarios = parse(source.text, source.name);
        } catch (const ParseError& error) {
            // A file that does not parse counts as one failure, and none of its scenarios run.
            out << "FAIL " << source.name << ": " << error.what() << std::endl;
            ++failed;
            continue;
        }
        for (const Scenario& scenario : scenarios) {
            // filter is a plain substring of the scenario name; an empty filter runs every
            // scenario.
            if (!filter.empty() && scenario.name.find(filter) == std::string::npos) continue;
            Outcome outcome;
            try {
                // Each scenario gets its own host, so nothing carries over from one scenario to
                // the next.
                std::unique_ptr<Host> host = makeHost();
                outcome = run(scenario, *host, options);
            } catch (const std::exception& error) {
                // A host that cannot be made, or an error that run lets escape, fails just this
                // scenario.
                outcome.name = scenario.name;
                outcome.reason = std::string("host: ") + error.what();
            }
            if (outcome.passed) {
                out << "ok " << scenario.name << std::endl;
                ++passed;
            } else {
                out << "FAIL " << scenario.name << ": " << outcome.reason << std::endl;
                ++failed;
            }
        }
    }
    out << passed << " passed, " << failed << " failed" << std::endl;
    return failed;
}

int runnerMain(int argc, char** argv, const std::function<std::unique_ptr<Host>()>& makeHost, std::ostream& out,
               std::ostream& err) {
    std::vector<std::string> paths;
    std::string filter;
    bool trace = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--trace") {
            trace = true;
        } else if (arg == "--filter" && i + 1 < argc) {
            filter = argv[++i];
        } else if (!arg.empty() && arg[0] == '-') {
            err << "usage: " << argv[0] << " [--filter TEXT] [--trace] SCENARIO_FILE_OR_DIR..." << std::endl;
            return 2;
        } else {
            paths.push_back(arg);
        }
    }
    if (paths.empty()) {
        err << "usage: " << argv[0] << " [--filter TEXT] [--trace] SCENARIO_FILE_OR_DIR..." << std::endl;
        return 2;
    }
    std::vector<Source> sources;
    try {
        sources = readSources(paths);
    } catch (const std::exception& error) {
        err << error.what() << std::endl;
        // The summary line is still printed, counting the unreadable input as one failure.
        out << "0 passed, 1 failed" << std::endl;
        return 1;
    }
    // Any number of failures maps to exit code 1, and trace output goes to err.
    return runAll(sources, makeHost, out, filter, trace ? &err : nullptr) == 0 ? 0 : 1;
}

}  // namespace scenario
