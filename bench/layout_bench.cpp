// Arranging a model shaped as reverse-engineered schemas are: every table after the first the
// child of one to three earlier tables, boxes of the sizes the diagram gives at attribute level.
// The full-size model's relationships form a chain of 1000 tables, which the layout refuses at
// once (too deep for layers), so it is not the shape measured here.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "layout/arrange.h"
#include "model/model.h"

namespace {

void BuildSchemaShapedModel(int tables) {
  ResetModel();
  ClearModel();
  std::mt19937 random(5);
  std::vector<int16_t> ids;
  for (int i = 0; i < tables && gModel.relationships.Count() < MAX_RELATIONSHIPS; ++i) {
    const std::string n = std::to_string(i);
    cEntity* e = CreateEntity(gModel.nextEntityId, "T" + n, "T" + n, 0, 0, "");
    for (int c = 0, count = 2 + static_cast<int>(random() % 10); c < count; ++c) {
      cAttribute* a = CreateAttribute(gModel.nextAttributeId, 0, "A" + n + "_" + std::to_string(c),
                                      "A" + n + "_" + std::to_string(c), 22, 0, 0, "");
      if (a) e->AddColumn(a->id, c == 0 ? COL_PRIMARY_KEY : 0);
    }
    for (int k = 0, links = i ? 1 + static_cast<int>(random() % 3) : 0; k < links; ++k)
      CreateRelationship(gModel.nextRelationshipId, ids[random() % ids.size()], e->id, -1, -1, 0, 0,
                         0, "", "", false);
    ids.push_back(e->id);
  }
}

void BM_Arrange(benchmark::State& state) {
  BuildSchemaShapedModel(static_cast<int>(state.range(0)));
  const cLayoutSizes sizes{[](const cEntity& e) {
                             return cLayoutSize{220, 24 + 14 * e.ColumnCount()};
                           },
                           {180, 120},
                           10};
  cLayoutExtent extent;
  bool arranged = false;
  for (auto _ : state) arranged = ArrangeModel(sizes, &extent);
  // A layout wider than the positions reach is refused after it was computed.
  state.counters["arranged"] = arranged;
  state.counters["width"] = extent.width;
  state.counters["height"] = extent.height;
  state.counters["relationships"] = gModel.relationships.Count();
}
BENCHMARK(BM_Arrange)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
