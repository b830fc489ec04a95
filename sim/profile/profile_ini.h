// Native stand-in for the two Windows profile calls the plugin makes, so the
// simulated host reads and writes Brassfit.ini exactly as the real calls do:
// same parsing, same integer rules, and the same rewrite of the whole file
// on a write (CRLF lines, blank lines dropped, names and values trimmed).
#pragma once

// Reads key in section of the INI file at path as GetPrivateProfileIntA does.
unsigned int profileReadInt(const char* path, const char* section, const char* key, int defaultValue);

// Writes key = value in section as WritePrivateProfileStringA does (creating file/section when missing);
// returns false when the file could not be written.
bool profileWriteString(const char* path, const char* section, const char* key, const char* value);
