// CREATE [UNIQUE] [CLUSTERED] INDEX name ON table ( column [order], ... ).
#include "reverse/error_log.h"
#include "reverse/lexer.h"
#include "reverse/parsers.h"

bool ParseCreateIndex(cScriptContext& context, cScriptNode* root, int flags, const char* text) {
  const char* cur = text;
  std::string indexName, table, name;
  if (!ReadName(cur, indexName) || !MatchKeyword(cur, "ON ") || !ReadName(cur, table)) {
    LogParseError(context.log, "CREATE ... INDEX", text, cur);
    return false;
  }
  cScriptNode* tableNode = FindOrAppendTable(root, table);
  cScriptNode* index = AppendNode(tableNode, NODE_INDEX, indexName);
  AppendNode(index, NODE_OPTION, (flags & INDEX_FLAG_UNIQUE) ? "UNIQUE" : "NON UNIQUE");
  AppendNode(index, NODE_STORAGE, (flags & INDEX_FLAG_CLUSTERED) ? "CLUSTERED" : "BTREE");
  if (ExpectChar(cur, '(')) {
    for (;;) {
      if (!ReadName(cur, name)) break;
      cScriptNode* column = AppendNode(index, NODE_COLUMN, name);
      // Any word after the column is its sort order.
      AppendNode(column, NODE_OPTION, ReadName(cur, name) ? name : std::string("ASC"));
      if (ExpectChar(cur, ',')) continue;
      if (ExpectChar(cur, ')')) return true;
      break;
    }
  }
  RemoveLastNode(tableNode);
  LogParseError(context.log, "CREATE ... INDEX", text, cur);
  return false;
}
