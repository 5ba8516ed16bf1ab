// Resolution in three phases: foreign keys are matched to their parents'
// primary keys; the key columns are numbered as attribute families (a column
// named like the parent column it points to shares its attribute, one named
// otherwise gets an attribute derived from it); then every other column gets a
// number of its own and each table's keys and indexes are checked.
#include "reverse/resolve.h"

#include <algorithm>
#include <functional>
#include <queue>
#include <string>
#include <unordered_map>

#include "model/text.h"

namespace {

// True when no column of the index is marked DESC.
bool AllAscending(const cScriptNode* index) {
  for (const cScriptNode* column : index->Children()) {
    if (column->kind != NODE_COLUMN) continue;
    const cScriptNode* order = FirstChildOfKind(column, NODE_OPTION);
    if (order && order->text == "DESC") return false;
  }
  return true;
}

// Names are matched exactly first; a script whose dialect ignores letter
// case (SQL Server's usual collation, Oracle's plain names) may then spell a
// name otherwise, and the first name equal but for case is taken. The
// referring text is set to the name as defined, so that later stages match
// it exactly.
cScriptNode* FindTableAnyCase(const cScriptNode* root, std::string_view& name) {
  if (cScriptNode* table = FindTable(root, name)) return table;
  for (cScriptNode* child : root->Children())
    if (child->kind == NODE_TABLE && EqualsIgnoreCase(child->text, name)) {
      name = child->text;
      return child;
    }
  return nullptr;
}

cScriptNode* FindColumnAnyCase(const cScriptNode* table, std::string_view& name) {
  if (cScriptNode* column = FindNamedChild(table, name)) return column;
  for (cScriptNode* child : table->Children())
    if (child->kind == NODE_COLUMN && EqualsIgnoreCase(child->text, name)) {
      name = child->text;
      return child;
    }
  return nullptr;
}

constexpr uint8_t ROLE_REFERENCED = 1;
constexpr uint8_t ROLE_REFERENCING = 2;

// A column that takes part in a foreign-key pairing.
struct cKeyGraphEntry {
  cScriptNode* column;
  uint8_t role;                       // ROLE_* bits; 0 when done
  std::vector<cScriptNode*> targets;  // columns that point to this one, in pairing order
};

// Slot i belongs to attribute number i + 1.
struct cAttributeSlot {
  cScriptNode* column = nullptr;  // the column that first carried the number; nullptr while empty
  int32_t parent = -1;            // -1 for a root; else the root's slot
  std::vector<int32_t> derived;   // slots derived from this root, in creation order
};

class cKeyNumbering {
 public:
  int32_t n = 0;  // the last number handed out
  std::vector<cAttributeSlot> slots;

  cAttributeSlot& Slot(int32_t i) {
    if (static_cast<std::size_t>(i) >= slots.size()) slots.resize(static_cast<std::size_t>(i) + 1);
    return slots[static_cast<std::size_t>(i)];
  }

  // The number dst takes from src: src's own attribute when the names agree,
  // else the attribute derived from src's root under dst's name (made on first use).
  int32_t AssignKeyNumber(cScriptNode* src, cScriptNode* dst) {
    if (src->number <= 0) return 0;
    const int32_t own = src->number - 1;
    int32_t i = own;
    if (!Slot(i).column) Slot(i).column = src;
    if (Slot(i).parent >= 0) i = Slot(i).parent;
    // A column named like a derived key column shares that derived attribute.
    if (dst->text == src->text) return own + 1;
    std::string key = FamilyKey(i, dst->text);
    auto found = derivedByName_.find(key);
    if (found != derivedByName_.end()) return found->second + 1;
    ++n;
    cAttributeSlot& derived = Slot(n - 1);
    derived.column = dst;
    derived.parent = i;
    Slot(i).derived.push_back(n - 1);
    derivedByName_.emplace(std::move(key), n - 1);
    return n;
  }

 private:
  static std::string FamilyKey(int32_t root, std::string_view name) {
    std::string key(reinterpret_cast<const char*>(&root), sizeof root);
    return key.append(name);
  }
  std::unordered_map<std::string, int32_t> derivedByName_;  // (root slot, name) -> derived slot
};

// A foreign key that lists the columns it references pairs its columns with
// the parent's primary key by those names: its columns are put in the order
// of the primary key. False, with the key marked invalid, when the listed
// columns are not exactly the primary key's (a key referencing another
// unique key has no relationship in the model).
// The name lists PairByReferencedColumns works on, kept from one key to the next.
struct cPairLists {
  std::vector<std::string_view> referenced, columns, primary, ordered;
};

bool PairByReferencedColumns(cScriptContext& context, cScriptNode* key,
                             const cScriptNode* parentKey, const char* parentName,
                             cPairLists& lists) {
  cScriptNode* references = FirstChildOfKind(key, NODE_REFERENCES);
  auto& [referenced, columns, primary, ordered] = lists;
  referenced.clear();
  columns.clear();
  primary.clear();
  for (cScriptNode* c : references->Children())
    if (c->kind == NODE_COLUMN) referenced.push_back(c->text);
  if (referenced.empty()) return true;
  for (cScriptNode* c : key->Children())
    if (c->kind == NODE_COLUMN) columns.push_back(c->text);
  for (cScriptNode* c : parentKey->Children())
    if (c->kind == NODE_COLUMN) primary.push_back(c->text);
  bool matches = referenced.size() == columns.size() && referenced.size() == primary.size();
  ordered.assign(primary.size(), std::string_view());
  for (std::size_t i = 0; matches && i < referenced.size(); ++i) {
    std::size_t at = 0;
    while (at < primary.size() && primary[at] != referenced[i]) ++at;
    if (at == primary.size()) {
      at = 0;
      while (at < primary.size() && !EqualsIgnoreCase(primary[at], referenced[i])) ++at;
    }
    if (at == primary.size() || !ordered[at].empty())
      matches = false;
    else
      ordered[at] = columns[i];
  }
  if (!matches) {
    key->kind = NODE_INVALID;
    LogNotPrimaryKeyReference(context.log, key->Text(), parentName);
    return false;
  }
  std::size_t next = 0;
  for (cScriptNode* c : key->Children())
    if (c->kind == NODE_COLUMN) c->text = ordered[next++];
  return true;
}

// Phase 1 for one foreign key; records its pairs, or marks it invalid.
void MatchForeignKey(cScriptContext& context, cScriptNode* root, cScriptNode* table,
                     cScriptNode* key,
                     std::unordered_map<cScriptNode*, cScriptNode*>& firstPrimaryKey,
                     std::vector<cKeyPair>& pairs, cPairLists& lists) {
  cScriptNode* references = FirstChildOfKind(key, NODE_REFERENCES);
  cScriptNode* parent = references ? FindTableAnyCase(root, references->text) : nullptr;
  const char* parentName = ChildText(key, NODE_REFERENCES);
  if (!parent) {
    key->kind = NODE_INVALID;
    LogReferenceNotFound(context.log, key->Text(), parentName);
    return;
  }
  auto cached = firstPrimaryKey.find(parent);
  if (cached == firstPrimaryKey.end())
    cached = firstPrimaryKey.emplace(parent, FirstChildOfKind(parent, NODE_PRIMARY_KEY)).first;
  cScriptNode* parentKey = cached->second;
  if (!parentKey) {
    key->kind = NODE_INVALID;
    LogParentKeyNotFound(context.log, key->Text(), parentName);
    return;
  }
  if (!PairByReferencedColumns(context, key, parentKey, parentName, lists)) return;
  for (int32_t k = 0; k < key->Count(); ++k) {
    cScriptNode* column = key->Child(k);
    if (column->kind != NODE_COLUMN) continue;
    cScriptNode* parentRef = parentKey->Child(k);
    cScriptNode* referenced = parentRef && parentRef->kind == NODE_COLUMN
                                  ? FindColumnAnyCase(parent, parentRef->text)
                                  : nullptr;
    if (!referenced) {
      key->kind = NODE_INVALID;
      LogParentKeyColumnNotFound(context.log, key->Text(), k, parentName);
      return;
    }
    cScriptNode* referencing = FindColumnAnyCase(table, column->text);
    if (!referencing) {
      key->kind = NODE_INVALID;
      LogTargetColumnNotFound(context.log, key->Text(), column->Text(), table->Text());
      return;
    }
    pairs.emplace_back(referenced, referencing);
  }
}

// Phase 3 for one table: numbers its other columns and checks its keys and indexes.
void CheckTable(cScriptContext& context, cScriptNode* table, int32_t& a) {
  bool hasPrimaryKey = false, promoted = false;
  const cScriptNode* primaryKey = nullptr;
  std::vector<int32_t> primaryNumbers;  // a key has few columns: searched in place
  std::vector<int32_t> numbers;
  for (cScriptNode* x : table->Children()) {
    if (x->kind == NODE_COLUMN) {
      if (x->number == 0) x->number = ++a;
      continue;
    }
    if (x->kind != NODE_PRIMARY_KEY && x->kind != NODE_INDEX && x->kind != NODE_FOREIGN_KEY)
      continue;
    numbers.clear();
    bool valid = true;
    for (cScriptNode* ref : x->Children()) {
      if (ref->kind != NODE_COLUMN) continue;
      cScriptNode* column = FindColumnAnyCase(table, ref->text);
      if (!column) {
        valid = false;
        if (x->HasText())
          LogIndexColumnNotFound(context.log, x->Text(), ref->Text(), table->Text());
        else
          LogPrimaryKeyColumnNotFound(context.log, ref->Text(), table->Text());
        break;
      }
      ref->number = column->number;
      numbers.push_back(column->number);
    }
    if (!valid) {
      x->kind = NODE_INVALID;
      continue;
    }
    if (x->kind == NODE_PRIMARY_KEY) {
      // A second primary key node is checked but not tracked.
      if (!hasPrimaryKey) {
        hasPrimaryKey = true;
        primaryKey = x;
        primaryNumbers = numbers;
      }
    } else if (x->kind == NODE_INDEX) {
      cScriptNode* uniqueness = FirstChildOfKind(x, NODE_OPTION);
      // The unique index of the key's columns is the key's own index, as the
      // scripts that create it before an unnamed key write it. A named key
      // (ADD CONSTRAINT name PRIMARY KEY) makes its own index: then only an
      // index of the same name is it. The key's index is ascending.
      if (hasPrimaryKey && !promoted && numbers == primaryNumbers && uniqueness &&
          uniqueness->text == "UNIQUE" && AllAscending(x) &&
          (!primaryKey->HasText() || EqualsIgnoreCase(primaryKey->text, x->text))) {
        uniqueness->text = "PRIMARY";
        promoted = true;
      }
    } else {
      bool identifying = false;
      if (hasPrimaryKey)
        for (int32_t number : numbers)
          if (std::find(primaryNumbers.begin(), primaryNumbers.end(), number) !=
              primaryNumbers.end()) {
            identifying = true;
            break;
          }
      AppendNode(x, NODE_OPTION, identifying ? "PK" : "FK");
    }
  }
}

}  // namespace

int32_t NumberKeyColumns(cScriptNode* root, const std::vector<cKeyPair>& pairs) {
  // The key graph: one entry per column, in order of first appearance.
  std::vector<cKeyGraphEntry> entries;
  std::unordered_map<cScriptNode*, std::size_t> entryOf;
  entries.reserve(pairs.size() * 2);  // at most two entries a pair
  entryOf.reserve(pairs.size() * 2);
  for (const auto& [referenced, referencing] : pairs) {
    auto r = entryOf.find(referenced);
    auto s = entryOf.find(referencing);
    bool hadR = r != entryOf.end(), hadS = s != entryOf.end();
    if (hadR) {
      entries[r->second].role |= ROLE_REFERENCED;
      entries[r->second].targets.push_back(referencing);
    }
    if (hadS && !(hadR && s->second == r->second)) entries[s->second].role |= ROLE_REFERENCING;
    if (!hadR) {
      entryOf.emplace(referenced, entries.size());
      entries.push_back({referenced, ROLE_REFERENCED, {referencing}});
    }
    // A column pointing at itself needs no second entry.
    if (!hadS && referencing != referenced) {
      entryOf.emplace(referencing, entries.size());
      entries.push_back({referencing, ROLE_REFERENCING, {}});
    }
  }

  // Entries are handled in passes over the list: roots in the first pass, and
  // every other entry in the first pass that reaches it after its column got a
  // number. The heap replays that order, ordered by (pass, position), without
  // walking the list again for each pass.
  cKeyNumbering numbering;
  using cTurn = std::pair<int64_t, std::size_t>;
  std::priority_queue<cTurn, std::vector<cTurn>, std::greater<cTurn>> turns;
  std::vector<bool> queued(entries.size(), false), cycleRoot(entries.size(), false);
  std::size_t pending = 0;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].role == ROLE_REFERENCED) {
      turns.emplace(0, i);
      queued[i] = true;
    }
    ++pending;
  }
  std::size_t nextCycleCandidate = 0, nextAny = 0;
  int64_t pass = 0;
  while (pending > 0) {
    std::size_t pos;
    if (!turns.empty()) {
      pass = turns.top().first;
      pos = turns.top().second;
      turns.pop();
    } else {
      // A pass changed nothing: the rest hang in cycles. The first of them
      // that is referenced becomes a root, in list order.
      while (nextCycleCandidate < entries.size() &&
             (entries[nextCycleCandidate].role & ROLE_REFERENCED) == 0)
        ++nextCycleCandidate;
      while (nextAny < entries.size() && entries[nextAny].role == 0) ++nextAny;
      pos = nextCycleCandidate < entries.size() ? nextCycleCandidate : nextAny;
      ++pass;
    }
    cKeyGraphEntry& entry = entries[pos];
    if (entry.role == 0) continue;
    if (entry.role == ROLE_REFERENCED || entry.column->number == 0) {
      entry.column->number = ++numbering.n;
      if (entry.role != ROLE_REFERENCED) cycleRoot[pos] = true;
    }
    entry.role = 0;
    --pending;
    for (cScriptNode* target : entry.targets) {
      auto t = entryOf.find(target);
      // A column made a root to break a cycle keeps its own number when the
      // cycle comes back to it.
      if (t != entryOf.end() && cycleRoot[t->second]) continue;
      target->number = numbering.AssignKeyNumber(entry.column, target);
      if (t == entryOf.end()) continue;
      std::size_t tp = t->second;
      if (entries[tp].role != 0 && !queued[tp]) {
        queued[tp] = true;
        turns.emplace(tp > pos ? pass : pass + 1, tp);
      }
    }
  }

  // Attribute nodes for the roots, each with its derived attributes.
  for (std::size_t i = 0; i < numbering.slots.size(); ++i) {
    const cAttributeSlot& slot = numbering.slots[i];
    if (!slot.column || slot.parent >= 0) continue;
    cScriptNode* attribute = AppendNode(root, NODE_ATTRIBUTE, slot.column->text);
    attribute->number = static_cast<int32_t>(i) + 1;
    const char* type = ChildText(slot.column, NODE_TYPE);
    AppendNode(attribute, NODE_TYPE, type ? type : "");
    for (int32_t d : slot.derived) {
      cScriptNode* derived = AppendNode(attribute, NODE_DERIVED,
                                        numbering.slots[static_cast<std::size_t>(d)].column->text);
      derived->number = d + 1;
    }
  }
  return numbering.n;
}

void ResolveScript(cScriptContext& context, cScriptNode* root) {
  if (!root || root->Count() == 0) return;
  std::vector<cKeyPair> pairs;
  std::unordered_map<cScriptNode*, cScriptNode*> firstPrimaryKey;
  // Tables are appended to the root by no phase, so the list stays valid.
  std::vector<cScriptNode*> tables;
  for (cScriptNode* child : root->Children())
    if (child->kind == NODE_TABLE) tables.push_back(child);
  cPairLists lists;
  for (cScriptNode* table : tables)
    for (cScriptNode* child : table->Children())
      if (child->kind == NODE_FOREIGN_KEY)
        MatchForeignKey(context, root, table, child, firstPrimaryKey, pairs, lists);
  int32_t a = NumberKeyColumns(root, pairs);
  for (cScriptNode* table : tables) CheckTable(context, table, a);
}
