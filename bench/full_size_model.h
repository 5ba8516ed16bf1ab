// A model at the fixed limits, built through the model's operations: 10000
// repository attributes, 1000 entities of about 20 columns (a key, 17 own
// columns and the foreign keys of two relationships), 2000 relationships and
// 3000 indexes (1000 primary-key indexes and 2000 others with DESC columns).
#pragma once

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "model/model.h"

inline void BuildFullSizeModel() {
  SetFixedNow(0);
  ResetModel();
  ClearModel();
  gModel.stamp.server = 2;
  const int16_t types[] = {22, 7, 49, 15, 11, 40};
  for (int i = 1; i <= MAX_ATTRIBUTES; ++i) {
    int16_t type = i <= 1000 ? 22 : types[i % 6];
    int16_t length = type == 7 || type == 49 ? static_cast<int16_t>(10 + i % 200)
                     : type == 15            ? 12
                                             : 0;
    int16_t decimals = type == 15 ? 2 : 0;
    std::string n = std::to_string(i);
    CreateAttribute(i, 0, "Attribute number " + n, "ATTRIBUTE_" + n, type, length, decimals,
                    i % 3 == 0 ? "Description of attribute " + n + " in the repository" : "");
  }
  for (int i = 0; i < 1000; ++i) {
    std::string n = std::to_string(i);
    cEntity* e = CreateEntity(
        10001 + i, "Entity number " + n, "TABLE_" + n, static_cast<int16_t>(20 + (i % 20) * 170),
        static_cast<int16_t>(20 + (i / 20) * 90), "Table " + n + " of the full-size model");
    e->AddColumn(static_cast<int16_t>(i + 1), COL_PRIMARY_KEY | COL_NOT_NULL);
    for (int k = 0; k < 17; ++k)
      e->AddColumn(static_cast<int16_t>(1001 + (i * 17 + k) % 9000), k % 3 == 0 ? COL_NOT_NULL : 0);
  }
  // Two parents for every entity from the third on, all earlier: no cycle.
  int relationships = 0;
  for (int i = 2; i < 1000; ++i)
    for (int p : {i - 1, i / 2 == i - 1 ? i - 2 : i / 2}) {
      CreateRelationship(gModel.nextRelationshipId, static_cast<int16_t>(10001 + p),
                         static_cast<int16_t>(10001 + i), -1, -1, 0, relationships % 2,
                         static_cast<int16_t>(relationships % 3), "", "", false);
      ++relationships;
    }
  for (int i = 1; relationships < MAX_RELATIONSHIPS; ++i, ++relationships)
    CreateRelationship(gModel.nextRelationshipId, 10001, static_cast<int16_t>(10001 + i), 100, 100,
                       0, 0, 0, "", "", false);
  for (int i = 0; gModel.indexes.Count() < MAX_INDEXES; ++i) {
    const cEntity* e = gModel.entities.At(i % 1000);
    cIndex* x = CreateIndex(gModel.nextIndexId, "IX_" + std::to_string(i), e->id,
                            i % 4 == 0 ? IDX_UNIQUE : 0);
    for (int c = 1; c <= 1 + i % 3; ++c)
      x->AddIndexColumn(e->columns[static_cast<std::size_t>(c)].attributeId, c % 2);
  }
  gModel.addIn.beginText = "-- full-size model\r\n";
  gModel.addIn.endText = "-- end\r\n";
}

// A scratch path of this process under the temporary folder.
inline std::string BenchPath(const std::string& name) {
  const std::string folder = std::filesystem::temp_directory_path().string();
  return folder + "/kdm_bench_" + std::to_string(::getpid()) + "_" + name;
}

// The floor: `bytes` written with plain buffered stdio in 4 KB pieces.
inline bool WritePlain(const std::string& path, const std::string& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = true;
  for (std::size_t at = 0; at < bytes.size() && ok; at += 4096) {
    std::size_t n = std::min<std::size_t>(4096, bytes.size() - at);
    ok = std::fwrite(bytes.data() + at, 1, n, f) == n;
  }
  return std::fclose(f) == 0 && ok;
}

// The floor: a whole file read with plain buffered stdio in 4 KB pieces.
inline std::size_t ReadPlain(const std::string& path, std::string* into) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return 0;
  into->clear();
  char chunk[4096];
  std::size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) into->append(chunk, n);
  std::fclose(f);
  return into->size();
}
