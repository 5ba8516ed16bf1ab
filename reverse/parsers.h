// The five statement parsers. Each takes the text after the keywords the
// dispatcher consumed, appends what it recognises under the root, and on a
// fault takes back the object it was building and writes one syntax-error
// entry to the log. Nothing here checks that tables or columns exist.
#pragma once

#include <string>
#include <string_view>

#include "reverse/script_context.h"
#include "reverse/script_tree.h"

constexpr int INDEX_FLAG_UNIQUE = 1;
constexpr int INDEX_FLAG_CLUSTERED = 2;

bool ParseCreateTable(cScriptContext& context, cScriptNode* root, const char* text);
bool ParseCreateIndex(cScriptContext& context, cScriptNode* root, int flags, const char* text);
// An empty constraint name means none.
bool ParseAlterPrimaryKey(cScriptContext& context, cScriptNode* root, const std::string& table,
                          const std::string& constraintName, const char* text);
bool ParseAlterForeignKey(cScriptContext& context, cScriptNode* root, const std::string& table,
                          const std::string& constraintName, const char* text);
bool ParseAddType(cScriptContext& context, cScriptNode* root, const char* text);

// A column's NULL, WITH DEFAULT, NOT NULL [WITH DEFAULT | DEFAULT value] or
// IDENTITY option.
// Moves the cursor on as each step succeeds, so after a failure it stands
// after the last word accepted. `out` is left unchanged when no option word
// stands at the cursor.
bool ReadColumnOption(const char*& cursor, std::string& out);

// The table of that name, appended to the root when the tree has none.
cScriptNode* FindOrAppendTable(cScriptNode* root, const std::string& table);
