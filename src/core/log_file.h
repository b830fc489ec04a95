// Brassfit.log, with [Log] File: one file a session, made anew at load and
// open until unload with reading shared, so a player can read it while the
// game runs. It lies beside Brassfit.ini, or, where the game's folder
// refuses it, in <LOCALAPPDATA>\Brassfit, its first line saying why. The whole session's text is kept in one fixed
// buffer of the bound's size; an event's lines are made there as it happens and go to the file with one write when it
// is over, inside the frame it happened in.
#pragma once

#include <stddef.h>
#include <stdint.h>

// The most one session writes, the line saying the log is full included.
constexpr size_t LogBound = 65536;

extern const char16_t* const LogFileName;

// Makes the file, once a load: beside Brassfit.ini, else in the local
// application data; if neither can be made, the session goes without.
void openLog();
// Closes the file, if it was made.
void closeLog();
// Whether lines are taken now: the file is open, not full, no write failed,
// and an event is being made.
bool logTaking();

// An event's bracket. The lines made inside the outermost one are written
// with one call when it closes; lines made outside any are dropped. Nothing
// is written for an event that made no line. The first event of a log in
// the local application data starts with the line saying why it is there.
void beginLogEvent();
void endLogEvent();
struct LogEvent {
    LogEvent() { beginLogEvent(); }
    ~LogEvent() { endLogEvent(); }
    LogEvent(const LogEvent&) = delete;
    LogEvent& operator=(const LogEvent&) = delete;
};

// Parts of the current line. A line that does not fit in what is left of
// the bound is dropped whole, and the line saying the log is full ends it.
void logText(const char* text);
// A byte the game gave (a label key, a label text) up to its NUL or at most
// count bytes, within double quotes; a byte below 0x20, 0x7F, a double quote
// and a backslash as \xNN, so no game text can end the quotes or the line.
void logGameText(const char* bytes, size_t count);
// 0x and eight upper-case hexadecimal digits.
void logHash(uint32_t hash);
// In decimal, a minus sign before a negative one.
void logNumber(int64_t number);
// Ends the line with CR LF.
void logLineEnd();
