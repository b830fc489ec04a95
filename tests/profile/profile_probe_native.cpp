// Runs a profile case against the native INI layer; its output must match
// profile_probe_win run under Wine on the same case, byte for byte.
#include <cstdio>

#include <sys/stat.h>

#include "sim/profile/profile_ini.h"
#include "tests/profile/probe_case.h"

namespace {

bool makeDir(const char* path) { return ::mkdir(path, 0777) == 0; }

bool makeReadOnly(const char* path) { return ::chmod(path, 0444) == 0; }

}  // namespace

int main() {
    probe::Ops ops{profileReadInt, profileWriteString, makeDir, makeReadOnly};
    int rc = probe::run(stdin, stdout, ops);
    std::fflush(stdout);
    return rc;
}
