// Helpers of the reverse-engineering tests: scripts written to a scratch
// folder, trees written as compact text, the log read back.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "reverse/reverse.h"

inline const char* KindName(int16_t kind) {
  switch (kind) {
    case NODE_SCRIPT:
      return "SCRIPT";
    case NODE_TABLE:
      return "TABLE";
    case NODE_COLUMN:
      return "COL";
    case NODE_PRIMARY_KEY:
      return "PK";
    case NODE_INDEX:
      return "INDEX";
    case NODE_FOREIGN_KEY:
      return "FK";
    case NODE_TYPE:
      return "TYPE";
    case NODE_STORAGE:
      return "STORAGE";
    case NODE_OPTION:
      return "OPT";
    case NODE_REFERENCES:
      return "REF";
    case NODE_DELETE_RULE:
      return "RULE";
    case NODE_ATTRIBUTE:
      return "ATTR";
    case NODE_DERIVED:
      return "DERIVED";
    case NODE_USER_TYPE:
      return "UTYPE";
    case NODE_INVALID:
      return "INVALID";
    default:
      return "?";
  }
}

// KIND:text#number{children}, siblings separated by " ".
inline std::string Dump(const cScriptNode* node) {
  std::string out = KindName(node->kind);
  if (node->HasText()) out += ":" + std::string(node->text);
  if (node->number) out += "#" + std::to_string(node->number);
  if (node->Count()) {
    out += "{";
    for (int32_t i = 0; i < node->Count(); ++i) {
      if (i) out += " ";
      out += Dump(node->Child(i));
    }
    out += "}";
  }
  return out;
}

// The children of the root only, as Dump writes them.
inline std::string DumpChildren(const cScriptNode* root) {
  std::string out;
  for (int32_t i = 0; i < root->Count(); ++i) {
    if (i) out += " ";
    out += Dump(root->Child(i));
  }
  return out;
}

inline std::string ReadFileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A scratch folder per test, removed afterwards.
class cScratch {
 public:
  cScratch() {
    dir_ = std::filesystem::temp_directory_path() /
           ("kdm_reverse_" + std::to_string(::getpid()) + "_" + std::to_string(counter_++));
    std::filesystem::create_directories(dir_);
  }
  ~cScratch() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  std::string Write(const std::string& name, const std::string& content) const {
    std::ofstream out(dir_ / name, std::ios::binary);
    out << content;
    return (dir_ / name).string();
  }
  std::string Log() const { return ReadFileText(dir_ / "kdmreeng.err"); }
  const std::filesystem::path& Dir() const { return dir_; }

 private:
  static inline int counter_ = 0;
  std::filesystem::path dir_;
};

// Parses the script (nothing sorted or resolved) and returns the tree; *log
// receives the log text.
inline cScriptTree ParseText(const std::string& script, std::string* log = nullptr) {
  cScratch scratch;
  std::string path = scratch.Write("script.sql", script);
  cScriptTree root(NewScriptNode());
  cScriptContext context;
  ParseScript(context, root.get(), path);
  CloseErrorLog(context.log);
  if (log) *log = scratch.Log();
  return root;
}

// Parses, sorts and resolves.
inline cScriptTree ResolveText(const std::string& script, std::string* log = nullptr) {
  cScriptTree root = ParseText("", nullptr);
  cScratch scratch;
  std::string path = scratch.Write("script.sql", script);
  cScriptContext context;
  ParseScript(context, root.get(), path);
  SortScriptTree(root.get());
  ResolveScript(context, root.get());
  CloseErrorLog(context.log);
  if (log) *log = scratch.Log();
  return root;
}
