// Any bytes as a rename map: the reader never fails to answer, an accepted map
// names no empty table or column and reads back the same when written out
// again, and a comparison through it stays within the schemas it compares.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "compare/compare.h"

namespace {

cSchema SmallSchema(const char* table, const char* column) {
  cSchema s;
  s.server = 16;
  cSchemaTable t;
  t.name = table;
  cSchemaColumn c;
  c.name = column;
  c.typeText = c.typeName = "INTEGER";
  t.columns.push_back(c);
  t.primaryKey.push_back(column);
  s.tables.push_back(t);
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  cRenameMap map;
  std::string error;
  if (!ParseRenameMap(text, map, error)) {
    if (error.rfind("line ", 0) != 0) std::abort();
    return 0;
  }
  std::string again;
  for (const auto& [from, to] : map.tables) {
    if (from.empty() || to.empty()) std::abort();
    again += from + " " + to + "\n";
  }
  for (const auto& c : map.columns) {
    if (c.table.empty() || c.from.empty() || c.to.empty()) std::abort();
    again += c.table + "." + c.from + " " + c.to + "\n";
  }
  cRenameMap back;
  if (!ParseRenameMap(again, back, error) || back.tables != map.tables ||
      back.columns.size() != map.columns.size())
    std::abort();
  const cSchema a = SmallSchema("T", "C"), b = SmallSchema("U", "D");
  cSchemaDiff diff;
  CompareSchemas(a, b, map, diff);
  for (const cTableDiff& t : diff.tables) {
    if (t.oldTable >= static_cast<int>(a.tables.size()) ||
        t.newTable >= static_cast<int>(b.tables.size()))
      std::abort();
    for (const cDifference& d : t.items)
      if (d.item == DIFF_COLUMN && (d.oldPos >= 1 || d.newPos >= 1)) std::abort();
  }
  return 0;
}
