// Case runner shared by the native and the Windows profile probes. Both
// probes feed it the same case text on stdin and must print the same bytes,
// so everything here is plain C stdio that behaves alike on both targets.
//
// Case text, one directive a line ('#' starts a comment line):
//   path NAME          INI file to use (default ./probe.ini)
//   crlf TEXT          append TEXT and CR LF to the starting file
//   lf TEXT            append TEXT and LF
//   raw TEXT           append TEXT only
//   repeat N TEXT      append TEXT N times
//   dir                make the INI path a directory instead of a file
//   readonly           mark the starting file read-only
//   read SEC KEY DEF   print what reading KEY in SEC with default DEF gives
//   write SEC KEY VAL  write VAL and print whether it succeeded
//   dump               print the file's bytes (also done after the last write)
// TEXT keeps its blanks; SEC, KEY, DEF and VAL are blank-separated fields.
// Escapes in both: \\ \s (blank) \t \r \n \0 \xHH; a field "" is empty.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace probe {

struct Ops {
    unsigned int (*readInt)(const char* path, const char* section, const char* key, int def);
    bool (*writeString)(const char* path, const char* section, const char* key, const char* value);
    bool (*makeDir)(const char* path);
    bool (*makeReadOnly)(const char* path);
};

inline int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

inline std::string unescape(const std::string& in) {
    if (in == "\"\"") return std::string();
    std::string out;
    for (size_t i = 0; i < in.size(); ++i) {
        char c = in[i];
        if (c != '\\' || i + 1 >= in.size()) {
            out += c;
            continue;
        }
        char e = in[++i];
        switch (e) {
        case 's': out += ' '; break;
        case 't': out += '\t'; break;
        case 'r': out += '\r'; break;
        case 'n': out += '\n'; break;
        case '0': out += '\0'; break;
        case 'x':
            if (i + 2 < in.size() && hexDigit(in[i + 1]) >= 0 && hexDigit(in[i + 2]) >= 0) {
                out += static_cast<char>(hexDigit(in[i + 1]) * 16 + hexDigit(in[i + 2]));
                i += 2;
            } else {
                out += "\\x";
            }
            break;
        default: out += e; break;
        }
    }
    return out;
}

inline std::string escape(const std::string& in) {
    std::string out;
    char buf[8];
    for (unsigned char c : in) {
        if (c == '\\') out += "\\\\";
        else if (c == '\r') out += "\\r";
        else if (c == '\n') out += "\\n";
        else if (c == '\t') out += "\\t";
        else if (c < 0x20 || c > 0x7e) {
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
        } else out += static_cast<char>(c);
    }
    return out;
}

inline std::vector<std::string> splitFields(const std::string& s) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
        if (i >= s.size()) break;
        size_t j = i;
        while (j < s.size() && s[j] != ' ' && s[j] != '\t') ++j;
        out.push_back(s.substr(i, j - i));
        i = j;
    }
    return out;
}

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
        std::fprintf(out, "  |%s\n", escape(shown.substr(start, end - start)).c_str());
        start = end;
    }
}

inline const char* fieldPtr(const std::string& raw, const std::string& value) {
    return raw == "\\N" ? nullptr : value.c_str();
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

        size_t sp = line.find(' ');
        std::string cmd = line.substr(0, sp);
        std::string rest = sp == std::string::npos ? std::string() : line.substr(sp + 1);
        std::vector<std::string> f = splitFields(rest);

        if (cmd == "path" && f.size() == 1) {
            path = unescape(f[0]);
        } else if (cmd == "crlf" || cmd == "lf" || cmd == "raw") {
            content += unescape(rest);
            if (cmd == "crlf") content += "\r\n";
            if (cmd == "lf") content += "\n";
            haveContent = true;
        } else if (cmd == "repeat" && f.size() >= 2) {
            size_t sp2 = rest.find(' ');
            std::string piece = unescape(rest.substr(sp2 + 1));
            long count = std::strtol(f[0].c_str(), nullptr, 10);
            for (long i = 0; i < count; ++i) content += piece;
            haveContent = true;
        } else if (cmd == "dir") {
            wantDir = true;
        } else if (cmd == "readonly") {
            wantReadOnly = true;
        } else if (cmd == "read" && f.size() == 3) {
            prepare();
            std::string sec = unescape(f[0]), key = unescape(f[1]);
            int def = static_cast<int>(std::strtoll(f[2].c_str(), nullptr, 10));
            unsigned int got = ops.readInt(path.c_str(), fieldPtr(f[0], sec), fieldPtr(f[1], key), def);
            std::fprintf(out, "read [%s] [%s] %d -> %u\n", escape(sec).c_str(), escape(key).c_str(), def, got);
        } else if (cmd == "write" && f.size() == 3) {
            prepare();
            std::string sec = unescape(f[0]), key = unescape(f[1]), val = unescape(f[2]);
            bool ok = ops.writeString(path.c_str(), fieldPtr(f[0], sec), fieldPtr(f[1], key), fieldPtr(f[2], val));
            std::fprintf(out, "write [%s] [%s] [%s] -> %s\n", escape(sec).c_str(), escape(key).c_str(),
                         escape(val).c_str(), ok ? "ok" : "failed");
            dirtySinceDump = true;
        } else if (cmd == "dump") {
            prepare();
            dumpFile(out, path.c_str());
            dirtySinceDump = false;
        } else {
            std::fprintf(out, "bad case line %d: %s\n", lineNo, escape(line).c_str());
            return 2;
        }
    }
    prepare();
    if (dirtySinceDump) dumpFile(out, path.c_str());
    return 0;
}

}  // namespace probe
