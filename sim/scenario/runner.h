// Runs scenario files on a host and reports them one line each; shared by the
// simulated host's runner (brassfit-scenarios) and the Windows stand-in host.
#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "sim/scenario/scenario.h"

namespace scenario {

struct Source {
    std::string name;  // the path as given
    std::string text;
};

// Reads each path: a file as it is, a directory as its *.scn files in name
// order. Throws std::runtime_error for a path that cannot be read.
std::vector<Source> readSources(const std::vector<std::string>& paths);

// Parses every source and runs each scenario (whose name contains filter) on
// a fresh host from makeHost. Prints "ok NAME" or "FAIL NAME: reason" per
// scenario, a parse error as a failure of its file, and last exactly
// "N passed, N failed". With trace, every frame's natives go there too.
// Answers the number of failures.
int runAll(const std::vector<Source>& sources, const std::function<std::unique_ptr<Host>()>& makeHost,
           std::ostream& out, const std::string& filter = "", std::ostream* trace = nullptr);

// The command line both runners take: [--filter TEXT] [--trace] PATH...; answers the
// process exit code (0 all passed, 1 a failure, 2 bad usage).
int runnerMain(int argc, char** argv, const std::function<std::unique_ptr<Host>()>& makeHost, std::ostream& out,
               std::ostream& err);

}  // namespace scenario
