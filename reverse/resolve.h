// Semantic resolution of a sorted script tree: checks that keys and indexes
// name tables and columns that exist (a failing one becomes NODE_INVALID and
// gets one log entry), numbers every column with its repository attribute,
// marks foreign keys "PK" (identifying) or "FK", and recognises the unique
// index that implements a table's primary key.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "reverse/script_context.h"
#include "reverse/script_tree.h"

// (referenced parent key column, referencing foreign key column), both column definitions.
using cKeyPair = std::pair<cScriptNode*, cScriptNode*>;

// Entries go to the context's log.
void ResolveScript(cScriptContext& context, cScriptNode* root);
// Numbers the key columns of the pairs and appends the NODE_ATTRIBUTE nodes;
// returns the last number handed out (0 if none).
int32_t NumberKeyColumns(cScriptNode* root, const std::vector<cKeyPair>& pairs);
