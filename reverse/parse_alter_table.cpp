// ALTER TABLE ... ADD: primary keys, foreign keys and unique constraints added
// to a table that may not have been created yet; several in one statement,
// with or without CONSTRAINT names, WITH CHECK / NOCHECK, or in Oracle's
// ADD ( ... ). Other forms (ALTER COLUMN, MODIFY, DROP, CHECK CONSTRAINT,
// DEFAULT ... FOR) have no model content and are logged as unrecognized.
#include "model/entity.h"
#include "model/text.h"
#include "reverse/error_log.h"
#include "reverse/lexer.h"
#include "reverse/parsers.h"

cScriptNode* FindOrAppendTable(cScriptContext& context, cScriptNode* root, std::string_view table) {
  cScriptNode* node = FindTable(root, table);
  if (node) return node;
  // Past the model's last table no new one can be created, so a table that
  // is only named is not kept either.
  if (context.createdTables >= MAX_ENTITIES) return nullptr;
  node = AppendNode(root, NODE_TABLE, table);
  context.namedOnly.insert(node);
  return node;
}

namespace {

constexpr int ITEM_NONE = 0;    // no constraint word at the cursor
constexpr int ITEM_KEY = 1;     // a key or index was added
constexpr int ITEM_PASSED = 2;  // CHECK, DEFAULT: read, nothing for the model
constexpr int ITEM_FAULT = 3;
constexpr int ITEM_BEYOND = 4;  // a key of a table past the model's limit (logged once before)

int ReadAlterItem(cScriptContext& context, cScriptNode* root, std::string_view table,
                  const char*& cur) {
  std::string bytes;
  std::string_view name;
  const char* start = cur;
  if (MatchWord(cur, "CONSTRAINT")) ReadNameView(cur, name, bytes);  // the name is optional
  const char* afterName = cur;
  if (MatchWord(cur, "PRIMARY") && MatchKeyword(cur, "KEY")) {
    const char* text = cur;
    cScriptNode* tableNode = FindOrAppendTable(context, root, table);
    if (!tableNode) return ITEM_BEYOND;
    cScriptNode* key = AppendNode(tableNode, NODE_PRIMARY_KEY, name);
    if (MatchWord(cur, "CLUSTERED")) {
      AppendNode(key, NODE_STORAGE, "CLUSTERED");
    } else {
      AppendNode(key, NODE_STORAGE, "BTREE");
      MatchWord(cur, "NONCLUSTERED");
    }
    if (ReadKeyColumnList(cur, key)) return ITEM_KEY;
    RemoveLastNode(tableNode);
    LogParseError(context.log, ("ALTER TABLE " + std::string(table) + " (ADD) PRIMARY KEY").c_str(),
                  text, cur);
    return ITEM_FAULT;
  }
  cur = afterName;
  if (MatchWord(cur, "FOREIGN") && MatchKeyword(cur, "KEY")) {
    const char* text = cur;
    const char* p = cur;
    if (!ExpectChar(p, '('))
      ReadNameView(cur, name, bytes);  // the generator's FOREIGN KEY name (...)
    cScriptNode* tableNode = FindOrAppendTable(context, root, table);
    if (!tableNode) return ITEM_BEYOND;
    cScriptNode* key = AppendNode(tableNode, NODE_FOREIGN_KEY, name);
    if (ReadKeyColumnList(cur, key) && ReadReferences(cur, key)) return ITEM_KEY;
    RemoveLastNode(tableNode);
    LogParseError(context.log, ("ALTER TABLE " + std::string(table) + " (ADD) FOREIGN KEY").c_str(),
                  text, cur);
    return ITEM_FAULT;
  }
  cur = afterName;
  if (MatchWord(cur, "UNIQUE")) {
    const char* text = cur;
    bool clustered = MatchWord(cur, "CLUSTERED");
    if (!clustered) MatchWord(cur, "NONCLUSTERED");
    cScriptNode* tableNode = FindOrAppendTable(context, root, table);
    if (!tableNode) return ITEM_BEYOND;
    if (ReadIndexColumnList(cur, AppendUniqueIndex(tableNode, name, clustered))) return ITEM_KEY;
    RemoveLastNode(tableNode);
    LogParseError(context.log, ("ALTER TABLE " + std::string(table) + " (ADD) UNIQUE").c_str(),
                  text, cur);
    return ITEM_FAULT;
  }
  cur = afterName;
  if (MatchWord(cur, "CHECK") || MatchWord(cur, "DEFAULT")) {
    SkipItemRest(cur);
    return ITEM_PASSED;
  }
  cur = start;
  return ITEM_NONE;
}

}  // namespace

bool ParseAlterTable(cScriptContext& context, cScriptNode* root, const char* statement,
                     const char* text) {
  const char* cur = text;
  std::string table;
  const char* p = cur;
  if (MatchWord(p, "if") && MatchWord(p, "exists")) cur = p;
  p = cur;
  if (MatchWord(p, "only")) {
    // PostgreSQL's ALTER TABLE ONLY t ...; ALTER TABLE only ADD ... names a table "only".
    const char* q = p;
    std::string name;
    if (ReadName(q, name) && !EqualsIgnoreCase(name, "ADD") && !EqualsIgnoreCase(name, "WITH"))
      cur = p;
  }
  if (!ReadName(cur, table)) {
    LogUnrecognized(context.log, statement);
    return false;
  }
  if (MatchWord(cur, "WITH") && !MatchWord(cur, "CHECK")) MatchWord(cur, "NOCHECK");
  MatchWord(cur, "ADD");
  p = cur;
  const bool inParentheses = ExpectChar(p, '(');
  if (inParentheses) cur = p;
  bool added = false;
  for (;;) {
    const int item = ReadAlterItem(context, root, table, cur);
    if (item == ITEM_FAULT || item == ITEM_BEYOND) return false;
    if (item == ITEM_NONE) {
      if (!added) {
        LogUnrecognized(context.log, statement);
        return false;
      }
      return true;  // the rest is ignored
    }
    if (item == ITEM_KEY) added = true;
    SkipItemRest(cur);  // ON [PRIMARY], WITH (...), USING INDEX, ENABLE, ...
    if (!ExpectChar(cur, ',')) break;
  }
  if (!added) LogUnrecognized(context.log, statement);
  return added;
}
