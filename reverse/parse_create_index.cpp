// CREATE [UNIQUE] [CLUSTERED|NONCLUSTERED] [BITMAP] INDEX name ON table
// ( column [order], ... ) with whatever follows the list (INCLUDE, WHERE,
// WITH, ON, TABLESPACE, COMPUTE STATISTICS) passed over. An index with an
// expression for a column has no place in the model: it is passed over with
// a note.
#include "reverse/error_log.h"
#include "reverse/lexer.h"
#include "reverse/parsers.h"

bool ParseCreateIndex(cScriptContext& context, cScriptNode* root, int flags, const char* text) {
  const char* cur = text;
  // Names are read in place; a name with a doubled delimiter is undone in its own bytes.
  std::string indexBytes, tableBytes, bytes;
  std::string_view indexName, table, name;
  if (!ReadNameView(cur, indexName, indexBytes) || !MatchKeyword(cur, "ON ") ||
      !ReadNameView(cur, table, tableBytes)) {
    LogParseError(context.log, "CREATE ... INDEX", text, cur);
    return false;
  }
  cScriptNode* tableNode = FindOrAppendTable(context, root, table);
  if (!tableNode) return false;  // past the model's last table
  cScriptNode* index = AppendNode(tableNode, NODE_INDEX, indexName);
  AppendNode(index, NODE_OPTION, (flags & INDEX_FLAG_UNIQUE) ? "UNIQUE" : "NON UNIQUE");
  AppendNode(index, NODE_STORAGE, (flags & INDEX_FLAG_CLUSTERED) ? "CLUSTERED" : "BTREE");
  if (MatchWord(cur, "USING")) ReadNameView(cur, name, bytes);  // PostgreSQL's index method
  if (ExpectChar(cur, '(')) {
    for (;;) {
      const char* columnStart = cur;
      const bool plain = ReadNameView(cur, name, bytes);
      const char next = *SkipBlanks(cur);
      const bool word = (next >= 'A' && next <= 'Z') || (next >= 'a' && next <= 'z') ||
                        next == '_' || next == '"' || next == '[';
      if (!plain || (next != ',' && next != ')' && !word)) {
        // An expression (a function call, an operator) in place of a column.
        RemoveLastNode(tableNode);
        LogNote(context.log, "INDEX " + std::string(indexName) + " ON " + std::string(table) +
                                 ": a column is an expression; the index is passed over: " +
                                 std::string(columnStart));
        return false;
      }
      cScriptNode* column = AppendNode(index, NODE_COLUMN, name);
      // Any word after the column is its sort order.
      AppendNode(column, NODE_OPTION,
                 ReadNameView(cur, name, bytes) ? name : std::string_view("ASC"));
      if (ExpectChar(cur, ',')) continue;
      if (ExpectChar(cur, ')')) return true;
      break;
    }
  }
  RemoveLastNode(tableNode);
  LogParseError(context.log, "CREATE ... INDEX", text, cur);
  return false;
}
