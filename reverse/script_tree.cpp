// The script tree: building, trimming, sorting and searching it.
#include "reverse/script_tree.h"

#include <algorithm>

namespace {

bool UpperCasedKind(int16_t kind) {
  return kind == NODE_TYPE || kind == NODE_STORAGE || kind == NODE_OPTION ||
         kind == NODE_DELETE_RULE || kind == NODE_USER_TYPE;
}

// Below this many children a scan is cheaper than building an index.
constexpr int32_t INDEXED_CHILD_COUNT = 32;

cScriptNode* FindFirstByText(const cScriptNode* node, int16_t kind, std::string_view name) {
  if (name.empty()) return nullptr;
  if (node->Count() < INDEXED_CHILD_COUNT && !node->nameIndex) {
    for (const auto& child : node->children)
      if (child->kind == kind && child->text == name) return child.get();
    return nullptr;
  }
  auto* self = const_cast<cScriptNode*>(node);
  if (!self->nameIndex || self->nameIndexKind != kind) {
    self->nameIndex = std::make_unique<std::unordered_map<std::string, cScriptNode*>>();
    self->nameIndexKind = kind;
    for (const auto& child : self->children)
      if (child->kind == kind && child->HasText())
        self->nameIndex->try_emplace(child->text, child.get());
  }
  auto it = self->nameIndex->find(std::string(name));
  return it == self->nameIndex->end() ? nullptr : it->second;
}

}  // namespace

cScriptNode* NewScriptNode() {
  return new cScriptNode();
}

cScriptNode* AppendNode(cScriptNode* parent, int16_t kind, std::string_view text) {
  if (!parent) return nullptr;
  auto node = std::make_unique<cScriptNode>();
  node->kind = kind;
  node->text = std::string(text);
  if (UpperCasedKind(kind))
    for (char& c : node->text)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  cScriptNode* appended = node.get();
  // A column holds its type and option; a table its columns and keys.
  if (parent->children.empty()) parent->children.reserve(parent->kind == NODE_COLUMN ? 2 : 8);
  parent->children.push_back(std::move(node));
  if (parent->nameIndex && parent->nameIndexKind == kind && appended->HasText())
    parent->nameIndex->try_emplace(appended->text, appended);
  return appended;
}

void RemoveLastNode(cScriptNode* node) {
  if (!node || node->children.empty()) return;
  cScriptNode* last = node->children.back().get();
  if (node->nameIndex && node->nameIndexKind == last->kind && last->HasText()) {
    // The index holds the first child of each name; if that is the last
    // child, no earlier child has the name.
    auto it = node->nameIndex->find(last->text);
    if (it != node->nameIndex->end() && it->second == last) node->nameIndex->erase(it);
  }
  node->children.pop_back();
}

void FreeScriptTree(cScriptNode* node) {
  // Children are owned; a tree is a few levels deep, so recursion is bounded.
  delete node;
}

void SortScriptTree(cScriptNode* node) {
  if (!node) return;
  auto byKind = [](const auto& a, const auto& b) { return a->kind < b->kind; };
  if (!std::is_sorted(node->children.begin(), node->children.end(), byKind))
    std::stable_sort(node->children.begin(), node->children.end(), byKind);
  for (const auto& child : node->children) SortScriptTree(child.get());
}

cScriptNode* FindTable(const cScriptNode* root, std::string_view name) {
  if (!root || root->kind != NODE_SCRIPT) return nullptr;
  return FindFirstByText(root, NODE_TABLE, name);
}

cScriptNode* FindNamedChild(const cScriptNode* node, std::string_view name) {
  if (!node || (node->kind != NODE_TABLE && node->kind != NODE_INDEX)) return nullptr;
  return FindFirstByText(node, NODE_COLUMN, name);
}

cScriptNode* FirstChildOfKind(const cScriptNode* node, int16_t kind) {
  if (!node) return nullptr;
  for (const auto& child : node->children)
    if (child->kind == kind) return child.get();
  return nullptr;
}

const char* ChildText(const cScriptNode* node, int16_t kind) {
  cScriptNode* child = FirstChildOfKind(node, kind);
  return child ? child->Text() : nullptr;
}
