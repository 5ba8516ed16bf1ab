// cScriptNode: the script tree that reverse engineering builds from an SQL
// script, and the operations on it.
//
// The parsers append a NODE_TABLE or NODE_USER_TYPE per statement under a
// NODE_SCRIPT root; resolution numbers the columns and adds NODE_ATTRIBUTE
// nodes; the import turns the tree into model records. Sorting children by
// kind puts columns before primary keys, primary keys before indexes and
// indexes before foreign keys, which resolution and import rely on.
//
// Texts are 8-bit bytes as read from the script; an empty text means "none".
// Name comparisons are exact and case-sensitive.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

constexpr int16_t NODE_SCRIPT = 1;
constexpr int16_t NODE_TABLE = 2;
constexpr int16_t NODE_COLUMN = 6;
constexpr int16_t NODE_PRIMARY_KEY = 8;
constexpr int16_t NODE_INDEX = 9;
constexpr int16_t NODE_FOREIGN_KEY = 10;
constexpr int16_t NODE_TYPE = 12;
constexpr int16_t NODE_STORAGE = 13;
constexpr int16_t NODE_OPTION = 14;
constexpr int16_t NODE_REFERENCES = 17;
constexpr int16_t NODE_DELETE_RULE = 18;
constexpr int16_t NODE_ATTRIBUTE = 19;
constexpr int16_t NODE_DERIVED = 20;
constexpr int16_t NODE_USER_TYPE = 21;
constexpr int16_t NODE_INVALID = 50;

struct cScriptNode {
  std::vector<std::unique_ptr<cScriptNode>> children;  // in append order until sorted
  int16_t kind = NODE_SCRIPT;
  std::string text;    // name or value; empty for none
  int32_t number = 0;  // attribute number given by resolution; 0 for none

  int32_t Count() const { return static_cast<int32_t>(children.size()); }
  cScriptNode* Child(int32_t i) const {
    return i >= 0 && i < Count() ? children[static_cast<std::size_t>(i)].get() : nullptr;
  }
  bool HasText() const { return !text.empty(); }
  // The text as a C string, or nullptr for none.
  const char* Text() const { return text.empty() ? nullptr : text.c_str(); }

  // Lookup of the first child of one kind by its text, built on first use and
  // kept up to date by AppendNode and RemoveLastNode. Sorting is stable, so it
  // keeps the first child of each name. Tables and columns never change kind.
  std::unique_ptr<std::unordered_map<std::string, cScriptNode*>> nameIndex;
  int16_t nameIndexKind = 0;
};

// A new root: NODE_SCRIPT, no text, no children. Owned by the caller, freed by FreeScriptTree.
cScriptNode* NewScriptNode();
// Appends a child and returns it; nullptr when parent is nullptr. The text is
// copied; kinds NODE_TYPE, NODE_STORAGE, NODE_OPTION, NODE_DELETE_RULE and
// NODE_USER_TYPE get it upper-cased (a-z only).
cScriptNode* AppendNode(cScriptNode* parent, int16_t kind, std::string_view text);
// Removes the last child with its whole subtree, if there is one.
void RemoveLastNode(cScriptNode* node);
void FreeScriptTree(cScriptNode* node);
// Sorts the children of the node and of every node below it by kind,
// ascending and stable. O(n log n).
void SortScriptTree(cScriptNode* node);

// The first NODE_TABLE child of a NODE_SCRIPT root with exactly this name.
cScriptNode* FindTable(const cScriptNode* root, std::string_view name);
// The first NODE_COLUMN child of a NODE_TABLE or NODE_INDEX node with exactly this name.
cScriptNode* FindNamedChild(const cScriptNode* node, std::string_view name);
cScriptNode* FirstChildOfKind(const cScriptNode* node, int16_t kind);
// The text of the first child of that kind, or nullptr (also when it has no text).
const char* ChildText(const cScriptNode* node, int16_t kind);

struct cScriptTreeDeleter {
  void operator()(cScriptNode* node) const { FreeScriptTree(node); }
};
using cScriptTree = std::unique_ptr<cScriptNode, cScriptTreeDeleter>;
