// Case runner shared by the native and the Windows profile probes. Both
// probes feed it the same case text on stdin and must print the same bytes,
// so everything here is plain C stdio that behaves alike on both targets.
//
// Case text, one directive a line ('#' starts a comment line):
//   path WORD          INI file to use (default ./probe.ini)
//   crlf "TEXT"...     append TEXT and CR LF to the starting file
//   lf "TEXT"...       append TEXT and LF
//   raw "TEXT"...      append TEXT only
//   repeat N "TEXT"... append TEXT N times
//   dir                make the INI path a directory instead of a file
//   readonly           mark the starting file read-only
//   read SEC KEY DEF   print what reading KEY in SEC with default DEF gives
//   write SEC KEY VAL  write VAL and print whether it succeeded
//   dump               print the file's bytes (also done after the last write)
// Several strings on a line are joined. WORD, SEC, KEY and VAL are a word or
// a "string"; the word \N passes no string at all (a null pointer). Strings
// are written as in scenario files (tests/scenarios/README.md, "Strings"),
// and read by the same lexer.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "sim/lexer.h"

namespace probe {

struct Ops {
    unsigned int (*readInt)(const char* path, const char* section, const char* key, int def);
    bool (*writeString)(const char* path, const char* section, const char* key, const char* value);
    bool (*makeDir)(const char* path);
    bool (*makeReadOnly)(const char* path);
};

inline bool readWholeFile(const char* path, std::string& out) {
    std::FILE* f = std::fopen(path, "rb");
    if (!f) return false;
    out.clear();
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
    // A directory opens fine on Linux and only fails on reading.
    bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

// Big files are summarised so a failing diff stays readable: size, a hash of
// every byte, and the two ends where a write would land.
inline void dumpFile(std::FILE* out, const char* path) {
    std::string bytes;
    if (!readWholeFile(path, bytes)) {
        std::fprintf(out, "file: missing or unreadable\n");
        return;
    }
    // Files up to this size are shown whole.
    const size_t kFull = 16384;
    std::string shown = bytes;
    if (bytes.size() > kFull) {
        unsigned long long h = 1469598103934665603ULL;
        for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ULL;
        std::fprintf(out, "file: %zu bytes, fnv1a %016llx, head and tail:\n", bytes.size(), h);
        shown = bytes.substr(0, 512) + bytes.substr(bytes.size() - 512);
    } else {
        std::fprintf(out, "file: %zu bytes\n", bytes.size());
    }
    // One output line per file line, so a diff points at the line that changed.
    size_t start = 0;
    while (start < shown.size()) {
        size_t nl = shown.find('\n', start);
        size_t end = nl == std::string::npos ? shown.size() : nl + 1;
        std::fprintf(out, "  |%s\n", lexer::escaped(shown.substr(start, end - start)).c_str());
        start = end;
    }
}

// A field's string, or nullptr for the word \N.
inline const char* fieldPtr(const lexer::Token& field) {
    return !field.quoted && field.text == "\\N" ? nullptr : field.text.c_str();
}

// The quoted strings from words[from] on, joined; false when one is not quoted.
inline bool joinedStrings(const std::vector<lexer::Token>& words, size_t from, std::string& out) {
    out.clear();
    if (from >= words.size()) return false;
    for (size_t i = from; i < words.size(); ++i) {
        if (!words[i].quoted) return false;
        out += words[i].text;
    }
    return true;
}

inline int run(std::FILE* in, std::FILE* out, const Ops& ops) {
    std::string text;
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, in)) > 0) text.append(buf, n);

    std::string path = "./probe.ini";
    std::string content;
    bool haveContent = false, wantDir = false, wantReadOnly = false, prepared = false;
    bool dirtySinceDump = false;

    auto prepare = [&]() {
        if (prepared) return;
        prepared = true;
        if (wantDir) {
            if (!ops.makeDir(path.c_str())) std::fprintf(out, "setup: mkdir failed\n");
        } else if (haveContent) {
            std::FILE* f = std::fopen(path.c_str(), "wb");
            if (!f || std::fwrite(content.data(), 1, content.size(), f) != content.size()) {
                std::fprintf(out, "setup: could not write file\n");
            }
            if (f) std::fclose(f);
            if (wantReadOnly && !ops.makeReadOnly(path.c_str())) std::fprintf(out, "setup: chmod failed\n");
        }
    };

    size_t pos = 0;
    int lineNo = 0;
    while (pos < text.size()) {
        size_t nl = text.find('\n', pos);
        std::string line = text.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos);
        pos = nl == std::string::npos ? text.size() : nl + 1;
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;

        std::vector<lexer::Token> words;
        try {
            words = lexer::tokens(line);
        } catch (const lexer::Error& bad) {
            std::fprintf(out, "bad case line %d: %s\n", lineNo, bad.what());
            return 2;
        }
        const std::string cmd = words.empty() || words[0].quoted ? std::string() : words[0].text;
        const size_t args = words.empty() ? 0 : words.size() - 1;
        std::string bytes;

        if (cmd == "path" && args == 1) {
            path = words[1].text;
        } else if ((cmd == "crlf" || cmd == "lf" || cmd == "raw") && joinedStrings(words, 1, bytes)) {
            content += bytes;
            if (cmd == "crlf") content += "\r\n";
            if (cmd == "lf") content += "\n";
            haveContent = true;
        } else if (cmd == "repeat" && args >= 2 && !words[1].quoted && joinedStrings(words, 2, bytes)) {
            long count = std::strtol(words[1].text.c_str(), nullptr, 10);
            for (long i = 0; i < count; ++i) content += bytes;
            haveContent = true;
        } else if (cmd == "dir") {
            wantDir = true;
        } else if (cmd == "readonly") {
            wantReadOnly = true;
        } else if (cmd == "read" && args == 3) {
            prepare();
            const std::string& sec = words[1].text;
            const std::string& key = words[2].text;
            int def = static_cast<int>(std::strtoll(words[3].text.c_str(), nullptr, 10));
            unsigned int got = ops.readInt(path.c_str(), fieldPtr(words[1]), fieldPtr(words[2]), def);
            std::fprintf(out, "read [%s] [%s] %d -> %u\n", lexer::escaped(sec).c_str(), lexer::escaped(key).c_str(),
                         def, got);
        } else if (cmd == "write" && args == 3) {
            prepare();
            const std::string& sec = words[1].text;
            const std::string& key = words[2].text;
            const std::string& val = words[3].text;
            bool ok = ops.writeString(path.c_str(), fieldPtr(words[1]), fieldPtr(words[2]), fieldPtr(words[3]));
            std::fprintf(out, "write [%s] [%s] [%s] -> %s\n", lexer::escaped(sec).c_str(), lexer::escaped(key).c_str(),
                         lexer::escaped(val).c_str(), ok ? "ok" : "failed");
            dirtySinceDump = true;
        } else if (cmd == "dump") {
            prepare();
            dumpFile(out, path.c_str());
            dirtySinceDump = false;
        } else {
            std::fprintf(out, "bad case line %d: %s\n", lineNo, lexer::escaped(line).c_str());
            return 2;
        }
    }
    prepare();
    if (dirtySinceDump) dumpFile(out, path.c_str());
    return 0;
}

}  // namespace probe
