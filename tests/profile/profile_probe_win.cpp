// Runs a profile case against the real Windows profile calls (under Wine on
// the build machine) so the native layer can be checked against them.
#include <cstdio>

#include "tests/profile/probe_case.h"

extern "C" __declspec(dllimport) unsigned int __stdcall GetPrivateProfileIntA(const char*, const char*, int,
                                                                              const char*);
extern "C" __declspec(dllimport) int __stdcall WritePrivateProfileStringA(const char*, const char*, const char*,
                                                                          const char*);
// C runtime calls, declared here rather than pulling in the platform headers.
extern "C" int _setmode(int fd, int mode);
extern "C" int _mkdir(const char* path);
extern "C" int _chmod(const char* path, int mode);

namespace {

const int kBinaryMode = 0x8000;    // _O_BINARY
const int kReadOnlyMode = 0x0100;  // _S_IREAD without _S_IWRITE

unsigned int readInt(const char* path, const char* section, const char* key, int def) {
    return GetPrivateProfileIntA(section, key, def, path);
}

bool writeString(const char* path, const char* section, const char* key, const char* value) {
    return WritePrivateProfileStringA(section, key, value, path) != 0;
}

bool makeDir(const char* path) { return _mkdir(path) == 0; }

bool makeReadOnly(const char* path) { return _chmod(path, kReadOnlyMode) == 0; }

}  // namespace

int main() {
    // Text mode would turn the LF of every output line into CR LF.
    _setmode(0, kBinaryMode);
    _setmode(1, kBinaryMode);
    probe::Ops ops{readInt, writeString, makeDir, makeReadOnly};
    int rc = probe::run(stdin, stdout, ops);
    std::fflush(stdout);
    return rc;
}
