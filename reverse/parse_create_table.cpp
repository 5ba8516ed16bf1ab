// CREATE TABLE: columns with their types and options, then at most one
// PRIMARY KEY clause and any number of named FOREIGN KEY clauses.
#include <array>
#include <string_view>

#include "model/text.h"
#include "reverse/error_log.h"
#include "reverse/lexer.h"
#include "reverse/parsers.h"

namespace {

bool IsSizedType(const std::string& word) {
  static constexpr std::array<std::string_view, 11> sized = {
      "CHAR",   "VARCHAR",   "VARCHAR2", "CHARACTER", "NCHAR", "NVARCHAR",
      "BINARY", "VARBINARY", "DECIMAL",  "NUMERIC",   "DEC"};
  for (std::string_view s : sized)
    if (EqualsIgnoreCase(word, s)) return true;
  return false;
}

// The column list of a key: names separated by ",", each appended under `key`.
bool ReadColumnList(const char*& cur, cScriptNode* key) {
  std::string name;
  do {
    if (!ReadName(cur, name)) return false;
    AppendNode(key, NODE_COLUMN, name);
  } while (ExpectChar(cur, ','));
  return true;
}

// The type text of a column from its type word and what follows it.
bool ReadColumnType(const char*& cur, const std::string& word, std::string& type) {
  type = word;
  std::string number;
  if (IsSizedType(word)) {
    if (!ExpectChar(cur, '(')) return true;
    if (!ReadNumber(cur, number)) return false;
    type += '(' + number;
    if ((StartsWithIgnoreCase(word, "DEC") || StartsWithIgnoreCase(word, "NUMERIC")) &&
        ExpectChar(cur, ',')) {
      if (!ReadNumber(cur, number)) return false;
      type += ',' + number;
    }
    if (!ExpectChar(cur, ')')) return false;
    type += ')';
  } else if (StartsWithIgnoreCase(word, "LONG")) {
    std::string second;
    if (!ReadName(cur, second)) return false;
    type += ' ' + second;
  } else if (StartsWithIgnoreCase(word, "DOUBLE")) {
    MatchKeyword(cur, "PRECISION");
  }
  return true;
}

bool ParseTableBody(const char*& cur, cScriptNode* table) {
  if (!ExpectChar(cur, '(')) return false;
  if (ExpectChar(cur, ')')) return true;
  int columns = 0;
  bool primaryKeySeen = false, foreignKeySeen = false;
  std::string first, second, name;
  for (;;) {
    if (!ReadName(cur, first) || !ReadName(cur, second)) return false;
    if (EqualsIgnoreCase(first, "PRIMARY") && EqualsIgnoreCase(second, "KEY")) {
      if (columns == 0 || primaryKeySeen) return false;
      primaryKeySeen = true;
      if (!ExpectChar(cur, '(')) return false;
      cScriptNode* key = AppendNode(table, NODE_PRIMARY_KEY, "");
      if (!ReadColumnList(cur, key) || !ExpectChar(cur, ')')) return false;
    } else if (EqualsIgnoreCase(first, "FOREIGN") && EqualsIgnoreCase(second, "KEY")) {
      if (columns == 0) return false;
      foreignKeySeen = true;
      if (!ReadName(cur, name)) return false;  // the clause must name its key
      cScriptNode* key = AppendNode(table, NODE_FOREIGN_KEY, name);
      if (!ExpectChar(cur, '(') || !ReadColumnList(cur, key) || !ExpectChar(cur, ')')) return false;
      if (!MatchKeyword(cur, "REFERENCES ") || !ReadName(cur, name)) return false;
      AppendNode(key, NODE_REFERENCES, name);
      if (ExpectChar(cur, ',')) {
        AppendNode(key, NODE_DELETE_RULE, "RESTRICT");
        continue;
      }
      if (ExpectChar(cur, ')')) {
        AppendNode(key, NODE_DELETE_RULE, "RESTRICT");
        return true;
      }
      std::string rule;
      if (!MatchKeyword(cur, "ON ") || !MatchKeyword(cur, "DELETE ") || !ReadName(cur, rule))
        return false;
      if (EqualsIgnoreCase(rule, "SET")) {
        if (!ReadName(cur, name)) return false;
        rule = "SET NULL";
      }
      AppendNode(key, NODE_DELETE_RULE, rule);
    } else {
      if (primaryKeySeen || foreignKeySeen) return false;  // columns come before the keys
      ++columns;
      std::string type;
      if (!ReadColumnType(cur, second, type)) return false;
      cScriptNode* column = AppendNode(table, NODE_COLUMN, first);
      AppendNode(column, NODE_TYPE, type);
      if (ExpectChar(cur, ',')) {
        AppendNode(column, NODE_OPTION, "NULL");
        continue;
      }
      if (ExpectChar(cur, ')')) {
        AppendNode(column, NODE_OPTION, "NULL");
        return true;
      }
      std::string option;
      if (!ReadColumnOption(cur, option)) return false;
      AppendNode(column, NODE_OPTION, option);
    }
    if (ExpectChar(cur, ',')) continue;
    return ExpectChar(cur, ')');
  }
}

}  // namespace

bool ReadColumnOption(const char*& cur, std::string& out) {
  std::string word;
  if (MatchKeyword(cur, "NULL")) {
    out = "NULL";
    return true;
  }
  // The SQLBase dialect writes a nullable column with a default as just WITH
  // DEFAULT; the table would otherwise be lost.
  const char* beforeWith = cur;
  if (MatchKeyword(cur, "WITH ") && MatchKeyword(cur, "DEFAULT")) {
    out = "WITH DEFAULT";
    return true;
  }
  cur = beforeWith;
  if (MatchKeyword(cur, "NOT ")) {
    if (!MatchKeyword(cur, "NULL")) return false;
    out = "NOT NULL";
    if (MatchKeyword(cur, "WITH ") && MatchKeyword(cur, "DEFAULT")) {
      out += " WITH DEFAULT";
    } else if (MatchKeyword(cur, "DEFAULT ")) {
      if (!ReadNumber(cur, word) && !ReadName(cur, word)) return false;
      out += " DEFAULT " + word;
    }
  }
  if (!ReadName(cur, word)) return true;
  if (!EqualsIgnoreCase(word, "identity")) return false;
  std::string seed, increment;
  if (!ExpectChar(cur, '(') || !ReadNumber(cur, seed) || !ExpectChar(cur, ',') ||
      !ReadNumber(cur, increment) || !ExpectChar(cur, ')'))
    return false;
  out = "IDENTITY (" + seed + "," + increment + ")";
  if (MatchKeyword(cur, "NOT ") && !MatchKeyword(cur, "NULL")) return false;
  return true;
}

bool ParseCreateTable(cScriptContext& context, cScriptNode* root, const char* text) {
  const char* cur = text;
  std::string name;
  if (!ReadName(cur, name)) {
    LogParseError(context.log, "CREATE TABLE", text, cur);
    return false;
  }
  // Always a new table, even when the tree holds one of that name.
  cScriptNode* table = AppendNode(root, NODE_TABLE, name);
  if (ParseTableBody(cur, table)) return true;
  RemoveLastNode(root);
  LogParseError(context.log, "CREATE TABLE", text, cur);
  return false;
}
