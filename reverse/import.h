// The last stage of reverse engineering and the entry of the whole run: the
// resolved script tree becomes user data types, repository attributes,
// entities with their columns, keys and indexes, and relationships, made
// through the model's own operations. The model is expected to be empty.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "reverse/script_context.h"
#include "reverse/script_tree.h"

struct cEntityGrid {
  int step;      // distance between entity positions, across and down
  int rowWidth;  // a row wraps when x reaches this
};

cEntityGrid PlanEntityGrid(const cScriptNode* root);
// 1, or 0 when root is absent or has no children.
int ImportScriptTree(cScriptContext& context, cScriptNode* root);
// Enters the attribute `id` typed after node's NODE_TYPE; 1 when it exists
// afterwards or already existed, 0 when id is 0 or it could not be entered.
// Types are looked up through the context's type cache.
int ImportAttribute(cScriptContext& context, const cScriptNode* node, int32_t id, int32_t parentId,
                    std::string_view name);

// The largest script read; beyond it (or at a device such as /dev/zero) the
// run fails before anything is read.
constexpr std::uintmax_t MAX_SCRIPT_BYTES = std::uintmax_t{512} << 20;
// What a run brought into the model and what it could not use.
struct cReverseSummary {
  int tables = 0, columns = 0;
  int keys = 0;  // tables with a primary key
  int relationships = 0;
  int indexes = 0;                // besides primary-key indexes
  std::size_t passedOver = 0;     // statements without model content (unrecognized)
  std::size_t notUnderstood = 0;  // statements with a syntax error
};
// The counts of the model as it stands and of the context's log.
cReverseSummary SummarizeImport(const cScriptContext& context);
// "13 tables, 88 columns, 13 keys, 13 relationships, 26 indexes; 403
// statements passed over, 0 not understood".
std::string ReverseSummaryText(const cReverseSummary& summary);

// The whole run: rebuilds the data types, reads and parses the script with
// the error log "kdmreeng.err" beside it, sorts, resolves, closes the log and
// imports, all within a context of its own. False, with the reason in *error
// when given, when the script cannot be opened or read (a folder, a device,
// a read error, a script over MAX_SCRIPT_BYTES) or the log cannot be created;
// the model then stays empty. UTF-8 and UTF-16 scripts are read as text.
// A model with relationships is then arranged by the layout (layout/estimate.h),
// the tables staying on the import's grid only when it cannot be (noted in the log), or when
// `arrange` is false (a model read only to be compared or converted needs no drawing).
// The log ends with "SUMMARY: " and the summary text; *summary gets the counts.
bool ReverseEngineerScript(const std::string& scriptPath, std::string* error = nullptr,
                           cReverseSummary* summary = nullptr, bool arrange = true);
// The same on an open script, with the log the context holds; the log is left
// as it is.
void ReverseEngineerStream(cScriptContext& context, std::FILE* script);
