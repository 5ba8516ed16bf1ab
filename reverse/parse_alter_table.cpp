// ALTER TABLE ... PRIMARY KEY and ALTER TABLE ... FOREIGN KEY: keys added to a
// table that may not have been created yet.
#include "reverse/error_log.h"
#include "reverse/lexer.h"
#include "reverse/parsers.h"

namespace {

bool ReadKeyColumns(const char*& cur, cScriptNode* key) {
  std::string name;
  do {
    if (!ReadName(cur, name)) return false;
    AppendNode(key, NODE_COLUMN, name);
  } while (ExpectChar(cur, ','));
  return ExpectChar(cur, ')');
}

// One foreign key after its column list's "(": columns, REFERENCES, an
// optional list of referenced columns and an optional ON DELETE rule.
bool ReadForeignKey(const char*& cur, cScriptNode* key) {
  std::string name;
  if (!ReadKeyColumns(cur, key)) return false;
  if (!MatchKeyword(cur, "REFERENCES") || !ReadName(cur, name)) return false;
  cScriptNode* references = AppendNode(key, NODE_REFERENCES, name);
  if (ExpectChar(cur, '(') && !ReadKeyColumns(cur, references)) return false;
  std::string rule = "RESTRICT";
  if (MatchKeyword(cur, "ON ")) {
    if (!MatchKeyword(cur, "DELETE ") || !ReadName(cur, rule)) return false;
    if (rule == "SET") {  // only the upper-case word, as the generator writes it
      if (!ReadName(cur, name)) return false;
      rule = "SET NULL";
    }
  }
  AppendNode(key, NODE_DELETE_RULE, rule);
  return true;
}

}  // namespace

cScriptNode* FindOrAppendTable(cScriptNode* root, const std::string& table) {
  cScriptNode* node = FindTable(root, table);
  return node ? node : AppendNode(root, NODE_TABLE, table);
}

bool ParseAlterPrimaryKey(cScriptContext& context, cScriptNode* root, const std::string& table,
                          const std::string& constraintName, const char* text) {
  const char* cur = text;
  cScriptNode* tableNode = FindOrAppendTable(root, table);
  cScriptNode* key = AppendNode(tableNode, NODE_PRIMARY_KEY, constraintName);
  if (MatchKeyword(cur, "clustered")) {
    AppendNode(key, NODE_STORAGE, "CLUSTERED");
  } else {
    AppendNode(key, NODE_STORAGE, "BTREE");
    MatchKeyword(cur, "nonclustered");
  }
  if (ExpectChar(cur, '(') && ReadKeyColumns(cur, key)) return true;
  RemoveLastNode(tableNode);
  LogParseError(context.log, ("ALTER TABLE " + table + " (ADD) PRIMARY KEY").c_str(), text, cur);
  return false;
}

bool ParseAlterForeignKey(cScriptContext& context, cScriptNode* root, const std::string& table,
                          const std::string& constraintName, const char* text) {
  const char* cur = text;
  cScriptNode* tableNode = FindOrAppendTable(root, table);
  cScriptNode* key = AppendNode(tableNode, NODE_FOREIGN_KEY, constraintName);
  for (;;) {
    if (!ExpectChar(cur, '(') || !ReadForeignKey(cur, key)) break;
    if (!ExpectChar(cur, ',')) return true;  // the rest is ignored
    // After ",", a fault takes back the last complete key.
    std::string name;
    if (!MatchKeyword(cur, "constraint") || !ReadName(cur, name)) break;
    key = AppendNode(tableNode, NODE_FOREIGN_KEY, name);
    if (!MatchKeyword(cur, "foreign ") || !MatchKeyword(cur, "key")) break;
  }
  RemoveLastNode(tableNode);
  LogParseError(context.log, ("ALTER TABLE " + table + " (ADD) FOREIGN KEY").c_str(), text, cur);
  return false;
}
