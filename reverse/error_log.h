// The reverse-engineering error log "kdmreeng.err": one file per run, beside
// the script, holding every syntax, unrecognized-statement and semantic entry.
// Each entry is flushed at once. Without an open log the entries go nowhere.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

// The script's folder (up to and including its last "/") + "kdmreeng.err";
// "kdmreeng.err" for a path without a folder.
std::string ErrorLogPath(std::string_view scriptPath);

// Creates or empties the log beside the script and keeps it as the log stream.
// False, with the reason in *error when given, when it cannot be created.
bool OpenErrorLog(std::string_view scriptPath, std::string* error = nullptr);
// Closes a log opened by OpenErrorLog; forgets a stream given to UseErrorLog.
void CloseErrorLog();
// Writes the entries to a stream the caller owns (tests, fuzzing); nullptr for none.
void UseErrorLog(std::FILE* stream);
std::FILE* ErrorLogStream();

// "\n\nSYNTAX CHECK ERROR AT COMMAND:\n", then "%s %s ## " with the label and the
// text from start up to cursor, then "%s\n" with the rest from cursor.
void LogParseError(const char* label, const char* start, const char* cursor);
// "\n\nUNRECOGNIZED KEYWORD: %s\n" with the whole statement.
void LogUnrecognized(const char* statement);

// The semantic entries. A key without a name (nullptr) is written as "(null)".
void LogReferenceNotFound(const char* keyName, const char* parentTable);
void LogParentKeyNotFound(const char* keyName, const char* parentTable);
void LogParentKeyColumnNotFound(const char* keyName, int position, const char* parentTable);
void LogTargetColumnNotFound(const char* keyName, const char* column, const char* table);
void LogPrimaryKeyColumnNotFound(const char* column, const char* table);
void LogIndexColumnNotFound(const char* keyName, const char* column, const char* table);
