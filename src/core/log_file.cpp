#include "src/core/log_file.h"

#include "src/platform/host_api.h"

const char16_t* const LogFileName = u"./Brassfit.log";

namespace {

// The session's log: the bytes written to the file, then those of the event being made.
char sessionText[LogBound];
// How many bytes of sessionText hold lines.
size_t used = 0;
// How many of them went to the file.
size_t written = 0;
// Where the line being made starts.
size_t lineStart = 0;
// The line being made ran past the room it had; it is dropped at its end.
bool lineOverflowed = false;
// The file, while fileMade.
FileHandle file = nullptr;
// Whether this load made the file and has not closed it.
bool fileMade = false;
// Lines are taken: the file was made and neither filled nor refused a write.
bool taking = false;
// How many event brackets are open.
uint32_t eventDepth = 0;
// The log is in the local application data, and its first event has not yet said why.
bool fallbackLinePending = false;
// What the system answered when the log could not be made beside the settings file.
uint32_t besideError = 0;
// The log's path in the local application data, its folder's while that is made: no heap at load either.
char16_t fallbackPath[MaxPath];

constexpr char FullLine[] = "log full: nothing more until the next start\r\n";
constexpr size_t FullLineSize = sizeof FullLine - 1;
// Room for every other line: the full line always fits after them.
constexpr size_t LineRoom = LogBound - FullLineSize;

void put(char byte) {
    if (used < LineRoom) sessionText[used++] = byte;
    else lineOverflowed = true;
}

void putHexDigit(uint32_t digit) { put(static_cast<char>(digit < 10 ? '0' + digit : 'A' + digit - 10)); }

// What is made and not yet written goes to the file in one call. A write
// that fails or writes less than it was given ends the log for the session.
void flush() {
    if (used == written) return;
    const uint32_t count = static_cast<uint32_t>(used - written);
    uint32_t wrote = 0;
    const bool whole = WriteFile(file, sessionText + written, count, &wrote, nullptr) != 0 && wrote == count;
    written = used;
    if (!whole) taking = false;
}

FileHandle createLog(const char16_t* path) {
    return CreateFileW(path, GenericWrite, FileShareRead, nullptr, CreateAlways, FileAttributeNormal, nullptr);
}

bool madeFile(FileHandle handle) { return reinterpret_cast<uintptr_t>(handle) != InvalidHandleValue; }

// The plugin's folder in the local application data, and the log's name in it.
constexpr char16_t FallbackFolder[] = u"Brassfit";
constexpr char16_t FallbackFile[] = u"Brassfit.log";
// Their lengths without the NUL.
constexpr size_t FallbackFolderLength = sizeof FallbackFolder / sizeof FallbackFolder[0] - 1;
constexpr size_t FallbackFileLength = sizeof FallbackFile / sizeof FallbackFile[0] - 1;

// Copies text into fallbackPath from at on, with its NUL; answers where the NUL is. The caller made room.
size_t putPath(size_t at, const char16_t* text) {
    while (*text != u'\0') fallbackPath[at++] = *text++;
    fallbackPath[at] = u'\0';
    return at;
}

// <LOCALAPPDATA>\Brassfit\Brassfit.log, its folder made unless it is there;
// not made (INVALID_HANDLE_VALUE) where the variable is missing or empty, the
// path does not fit, the folder cannot be made, or the file cannot.
FileHandle createFallbackLog() {
    const FileHandle none = reinterpret_cast<FileHandle>(InvalidHandleValue);
    // Its length when it fits with its NUL; the size it needs when it does not.
    const uint32_t length = GetEnvironmentVariableW(u"LOCALAPPDATA", fallbackPath, MaxPath);
    if (length == 0 || length >= MaxPath) return none;
    // A value that ends in a separator takes no second one.
    const bool separated = fallbackPath[length - 1] == u'\\' || fallbackPath[length - 1] == u'/';
    const size_t folderEnd = length + (separated ? 0 : 1) + FallbackFolderLength;
    if (folderEnd + 1 + FallbackFileLength + 1 > MaxPath) return none;
    size_t at = length;
    if (!separated) fallbackPath[at++] = u'\\';
    at = putPath(at, FallbackFolder);
    if (CreateDirectoryW(fallbackPath, nullptr) == 0 && GetLastError() != ErrorAlreadyExists) return none;
    fallbackPath[at++] = u'\\';
    putPath(at, FallbackFile);
    return createLog(fallbackPath);
}

// The first line of a log in the local application data: why it is there.
void logFallbackLine() {
    logText("log: Brassfit.log could not be made beside Brassfit.ini (error ");
    logNumber(besideError);
    logText("); this one is in the local application data");
    logLineEnd();
}

}  // namespace

void openLog() {
    used = written = lineStart = 0;
    lineOverflowed = false;
    eventDepth = 0;
    fallbackLinePending = false;
    file = createLog(LogFileName);
    if (!madeFile(file)) {
        besideError = GetLastError();
        file = createFallbackLog();
        fallbackLinePending = madeFile(file);
    }
    fileMade = madeFile(file);
    taking = fileMade;
}

void closeLog() {
    taking = false;
    if (!fileMade) return;
    CloseHandle(file);
    fileMade = false;
}

bool logTaking() { return taking && eventDepth > 0; }

void beginLogEvent() {
    if (!taking || eventDepth++ > 0 || !fallbackLinePending) return;
    fallbackLinePending = false;
    logFallbackLine();
}

void endLogEvent() {
    if (eventDepth == 0) return;
    if (--eventDepth == 0 && taking) flush();
}

void logText(const char* text) {
    if (!logTaking()) return;
    while (*text != '\0') put(*text++);
}

void logGameText(const char* bytes, size_t count) {
    if (!logTaking()) return;
    put('"');
    for (size_t at = 0; at < count && bytes[at] != '\0'; ++at) {
        const unsigned char byte = static_cast<unsigned char>(bytes[at]);
        if (byte >= 0x20 && byte != 0x7F && byte != '"' && byte != '\\') {
            put(static_cast<char>(byte));
            continue;
        }
        put('\\');
        put('x');
        putHexDigit(byte >> 4);
        putHexDigit(byte & 0xF);
    }
    put('"');
}

void logHash(uint32_t hash) {
    if (!logTaking()) return;
    put('0');
    put('x');
    for (int shift = 28; shift >= 0; shift -= 4) putHexDigit(hash >> shift & 0xF);
}

void logNumber(int64_t number) {
    if (!logTaking()) return;
    if (number < 0) put('-');
    uint64_t magnitude = number < 0 ? 0 - static_cast<uint64_t>(number) : static_cast<uint64_t>(number);
    char digits[20];
    size_t count = 0;
    do {
        digits[count++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    while (count > 0) put(digits[--count]);
}

void logLineEnd() {
    if (!logTaking()) return;
    put('\r');
    put('\n');
    if (!lineOverflowed) {
        lineStart = used;
        return;
    }
    // The line that did not fit goes, the full line takes its place, and nothing follows it.
    used = lineStart;
    for (size_t at = 0; at < FullLineSize; ++at) sessionText[used++] = FullLine[at];
    lineOverflowed = false;
    lineStart = used;
    flush();
    taking = false;
}
