// The error log stream and the texts of its entries.
#include "reverse/error_log.h"

#include <cerrno>
#include <cstring>

namespace {

std::FILE* gErrorLog = nullptr;
bool gOwnsErrorLog = false;

const char* Named(const char* name) {
  return name ? name : "(null)";
}

}  // namespace

std::string ErrorLogPath(std::string_view scriptPath) {
  std::size_t slash = scriptPath.rfind('/');
  std::string path = slash == std::string_view::npos ? std::string()
                                                     : std::string(scriptPath.substr(0, slash + 1));
  return path + "kdmreeng.err";
}

bool OpenErrorLog(std::string_view scriptPath, std::string* error) {
  CloseErrorLog();
  std::string path = ErrorLogPath(scriptPath);
  std::FILE* log = std::fopen(path.c_str(), "w");
  if (!log) {
    if (error) *error = "cannot create the error log " + path + ": " + std::strerror(errno);
    return false;
  }
  gErrorLog = log;
  gOwnsErrorLog = true;
  return true;
}

void CloseErrorLog() {
  if (gErrorLog && gOwnsErrorLog) std::fclose(gErrorLog);
  gErrorLog = nullptr;
  gOwnsErrorLog = false;
}

void UseErrorLog(std::FILE* stream) {
  CloseErrorLog();
  gErrorLog = stream;
}

std::FILE* ErrorLogStream() {
  return gErrorLog;
}

void LogParseError(const char* label, const char* start, const char* cursor) {
  if (!gErrorLog) return;
  std::fputs("\n\nSYNTAX CHECK ERROR AT COMMAND:\n", gErrorLog);
  std::fprintf(gErrorLog, "%s %.*s ## ", label, static_cast<int>(cursor - start), start);
  std::fprintf(gErrorLog, "%s\n", cursor);
  std::fflush(gErrorLog);
}

void LogUnrecognized(const char* statement) {
  if (!gErrorLog) return;
  std::fprintf(gErrorLog, "\n\nUNRECOGNIZED KEYWORD: %s\n", statement);
  std::fflush(gErrorLog);
}

namespace {

template <class... Args>
void LogSemantic(const char* format, Args... args) {
  if (!gErrorLog) return;
  std::fprintf(gErrorLog, format, args...);
  std::fflush(gErrorLog);
}

}  // namespace

void LogReferenceNotFound(const char* keyName, const char* parentTable) {
  LogSemantic("\n\nSEMANTIC ERROR !!\nFK: %s cannot reference source table %s\n", Named(keyName),
              Named(parentTable));
}

void LogParentKeyNotFound(const char* keyName, const char* parentTable) {
  LogSemantic("\n\nSEMANTIC ERROR !!\nFK: %s cannot find primary key on source table %s\n",
              Named(keyName), Named(parentTable));
}

void LogParentKeyColumnNotFound(const char* keyName, int position, const char* parentTable) {
  LogSemantic(
      "\n\nSEMANTIC ERROR !!\nFK: %s cannot find primary key column number %d on source table %s\n",
      Named(keyName), position, Named(parentTable));
}

void LogTargetColumnNotFound(const char* keyName, const char* column, const char* table) {
  LogSemantic("\n\nSEMANTIC ERROR !!\nFK: %s cannot find target column %s on target table %s\n",
              Named(keyName), Named(column), Named(table));
}

void LogPrimaryKeyColumnNotFound(const char* column, const char* table) {
  LogSemantic("\n\nSEMANTIC ERROR !!\nPRIMARY KEY:  cannot find column %s on table %s\n",
              Named(column), Named(table));
}

void LogIndexColumnNotFound(const char* keyName, const char* column, const char* table) {
  LogSemantic("\n\nSEMANTIC ERROR !!\nINDEX: %s cannot find column %s on table %s\n",
              Named(keyName), Named(column), Named(table));
}
