// Helpers of the reverse-engineering tests: scripts written to a scratch
// folder, trees written as compact text, the log read back.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>

#include "reverse/reverse.h"
#include "tests/support/files.h"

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

// A scratch folder per test, removed afterwards, that also reads the error
// log a run leaves beside a script written into it.
class cScratch : public cScratchFolder {
 public:
  cScratch() : cScratchFolder("kdm_reverse") {}
  std::string Log() const { return Read("kdmreeng.err"); }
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
