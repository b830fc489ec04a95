// brassfit-standin.exe: runs scenario files against the real Brassfit.asi,
// loaded beside the stand-in ScriptHookV.dll. Under Wine on the build machine.
//   brassfit-standin.exe [--plugin PATH] [--filter TEXT] [--trace] SCENARIO_FILE_OR_DIR...
// The plugin defaults to Brassfit.asi beside this program.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "sim/scenario/runner.h"
#include "sim/standin/standin_host.h"
#include "sim/standin/win32.h"

namespace {

std::string fullPath(const std::string& path) {
    char buffer[1024];
    const uint32_t length = GetFullPathNameA(path.c_str(), sizeof buffer, buffer, nullptr);
    return length == 0 || length >= sizeof buffer ? path : std::string(buffer, length);
}

std::string besideProgram(const std::string& name) {
    char buffer[1024];
    const uint32_t length = GetModuleFileNameA(nullptr, buffer, sizeof buffer);
    std::string path(buffer, length < sizeof buffer ? length : 0);
    const size_t slash = path.find_last_of("\\/");
    return (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + name;
}

// A fault nothing caught (in the plugin, or in the host reading what it was
// handed) ends the run; say what it was, so the failure is not a bare exit code.
int32_t __stdcall reportCrash(win32::ExceptionPointers* exception) {
    const win32::ExceptionRecord& record = *exception->record;
    std::fprintf(stderr, "stand-in: exception 0x%08X at code address %p", static_cast<unsigned>(record.code),
                 record.address);
    if (record.code == win32::AccessViolation && record.parameterCount >= 2)
        std::fprintf(stderr, ", %s address 0x%llx", record.information[0] == 0 ? "reading" : "writing",
                     static_cast<unsigned long long>(record.information[1]));
    std::fprintf(stderr, ", in the scenario after the last reported\n");
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(3);
}

}  // namespace

int main(int argc, char** argv) {
    // Text mode would end every output line in CR LF.
    _setmode(1, 0x8000);
    _setmode(2, 0x8000);
    SetUnhandledExceptionFilter(&reportCrash);
    std::string plugin = besideProgram("Brassfit.asi");
    // Paths are made absolute now: each host works in a directory of its own.
    std::vector<std::string> args = {argv[0]};
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--plugin" && i + 1 < argc) {
            plugin = fullPath(argv[++i]);
        } else if (arg == "--filter" && i + 1 < argc) {
            args.push_back(arg);
            args.push_back(argv[++i]);
        } else {
            args.push_back(arg.empty() || arg[0] == '-' ? arg : fullPath(arg));
        }
    }
    std::vector<char*> pointers;
    for (std::string& arg : args) pointers.push_back(arg.data());

    char temp[1024];
    const uint32_t length = GetTempPathA(sizeof temp, temp);
    const std::string scratch = std::string(temp, length < sizeof temp ? length : 0) + "brassfit-standin-" +
                                std::to_string(GetCurrentProcessId());
    if (CreateDirectoryA(scratch.c_str(), nullptr) == 0) {
        std::cerr << "cannot make " << scratch << std::endl;
        std::cout << "0 passed, 1 failed" << std::endl;
        return 1;
    }
    int rc = 1;
    try {
        StandinHost::prepareThread();
        rc = scenario::runnerMain(
            static_cast<int>(pointers.size()), pointers.data(),
            [&] { return std::unique_ptr<scenario::Host>(new StandinHost(plugin, scratch)); }, std::cout, std::cerr);
    } catch (const std::exception& error) {
        std::cerr << error.what() << std::endl;
        std::cout << "0 passed, 1 failed" << std::endl;
    }
    SetCurrentDirectoryA(temp);
    RemoveDirectoryA(scratch.c_str());
    return rc;
}
