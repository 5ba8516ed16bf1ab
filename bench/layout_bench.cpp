// Arranging models of two shapes with boxes of the sizes the diagram gives at attribute level:
// - schema-shaped, as reverse-engineered schemas are: every table after the first the child of
//   one to three earlier tables, topped up with further links to MAX_RELATIONSHIPS for 1000
//   tables (1000 entities, 2000 relationships);
// - the full-size model (full_size_model.h): a chain of 1000 tables, each also the child of one
//   halfway up, 2000 relationships;
// - 1000 tables in 500 separate pairs.
// Counters: whether the layout succeeded, the drawing's extent and the relationships.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "full_size_model.h"
#include "layout/arrange.h"
#include "model/model.h"

namespace {

void BuildSchemaShapedModel(int tables) {
  ResetModel();
  ClearModel();
  std::mt19937 random(5);
  std::vector<int16_t> ids;
  auto link = [](int16_t parent, int16_t child) {
    CreateRelationship(gModel.nextRelationshipId, parent, child, -1, -1, 0, 0, 0, "", "", false);
  };
  for (int i = 0; i < tables && gModel.relationships.Count() < MAX_RELATIONSHIPS; ++i) {
    const std::string n = std::to_string(i);
    cEntity* e = CreateEntity(gModel.nextEntityId, "T" + n, "T" + n, 0, 0, "");
    for (int c = 0, count = 2 + static_cast<int>(random() % 10); c < count; ++c) {
      cAttribute* a = CreateAttribute(gModel.nextAttributeId, 0, "A" + n + "_" + std::to_string(c),
                                      "A" + n + "_" + std::to_string(c), 22, 0, 0, "");
      if (a) e->AddColumn(a->id, c == 0 ? COL_PRIMARY_KEY : 0);
    }
    for (int k = 0, links = i ? 1 + static_cast<int>(random() % 3) : 0; k < links; ++k)
      link(ids[random() % ids.size()], e->id);
    ids.push_back(e->id);
  }
  if (tables < 1000) return;
  while (gModel.relationships.Count() < MAX_RELATIONSHIPS) {
    const std::size_t child = 1 + random() % (ids.size() - 1);
    link(ids[random() % child], ids[child]);
  }
}

const cLayoutSizes kSizes{[](const cEntity& e) {
                            return cLayoutSize{220, 24 + 14 * e.ColumnCount()};
                          },
                          {180, 120},
                          10};

void Report(benchmark::State& state, bool arranged, const cLayoutExtent& extent) {
  state.counters["arranged"] = arranged;
  state.counters["width"] = extent.width;
  state.counters["height"] = extent.height;
  state.counters["entities"] = gModel.entities.Count();
  state.counters["relationships"] = gModel.relationships.Count();
}

void BM_ArrangeSchemaShaped(benchmark::State& state) {
  BuildSchemaShapedModel(static_cast<int>(state.range(0)));
  cLayoutExtent extent;
  bool arranged = false;
  std::string why;
  for (auto _ : state) arranged = ArrangeModel(kSizes, &extent, &why);
  state.SetLabel(why);
  Report(state, arranged, extent);
}
BENCHMARK(BM_ArrangeSchemaShaped)
    ->Arg(100)
    ->Arg(300)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

// 1000 tables in 500 separate pairs: one layout per pair, then the packing.
void BM_ArrangeManyParts(benchmark::State& state) {
  ResetModel();
  ClearModel();
  for (int i = 0; i < 1000; ++i) {
    const std::string n = std::to_string(i);
    CreateEntity(gModel.nextEntityId, "T" + n, "T" + n, 0, 0, "");
    if (i % 2)
      CreateRelationship(gModel.nextRelationshipId, static_cast<int16_t>(gModel.nextEntityId - 2),
                         static_cast<int16_t>(gModel.nextEntityId - 1), -1, -1, 0, 0, 0, "", "",
                         false);
  }
  cLayoutExtent extent;
  bool arranged = false;
  std::string why;
  for (auto _ : state) arranged = ArrangeModel(kSizes, &extent, &why);
  state.SetLabel(why);
  Report(state, arranged, extent);
}
BENCHMARK(BM_ArrangeManyParts)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_ArrangeFullSizeModel(benchmark::State& state) {
  BuildFullSizeModel();
  cLayoutExtent extent;
  bool arranged = false;
  std::string why;
  for (auto _ : state) arranged = ArrangeModel(kSizes, &extent, &why);
  state.SetLabel(why);
  Report(state, arranged, extent);
}
BENCHMARK(BM_ArrangeFullSizeModel)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
