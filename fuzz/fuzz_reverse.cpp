// libFuzzer harness for reverse engineering: any bytes as an SQL script,
// through the whole run (read, parse, sort, resolve, import). The model that
// comes out must hold together.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "model/model.h"
#include "reverse/reverse.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static std::FILE* log = std::fopen("/dev/null", "w");
  if (size == 0) return 0;
  std::FILE* script = fmemopen(const_cast<uint8_t*>(data), size, "rb");
  if (!script) return 0;
  ResetModel();
  gModel.stamp.server = 1 << (size % 4);
  cScriptContext context(log);
  ReverseEngineerStream(context, script);
  std::fclose(script);

  if (gModel.entities.Count() > MAX_ENTITIES) std::abort();
  for (cEntity* e : gModel.entities) {
    if (e->ColumnCount() > MAX_ENTITY_COLUMNS) std::abort();
    for (const cColumn& c : e->columns)
      if (!FindAttribute(c.attributeId) || c.sourceCount > MAX_COLUMN_SOURCES) std::abort();
  }
  for (cRelationship* r : gModel.relationships)
    if (!FindEntity(r->parentEntityId) || !FindEntity(r->childEntityId)) std::abort();
  return 0;
}
