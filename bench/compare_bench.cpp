// Comparing two full-size models (bench/full_size_model.h): the model against
// itself, and against a copy with a tenth of its tables changed (a column
// wider, one NULL rule, one index made unique); each with describing both
// models, and the script between them.
#include <benchmark/benchmark.h>

#include "compare/migration.h"
#include "full_size_model.h"

namespace {

// Every tenth table: its fifth column's attribute one longer (or its NULL
// rule turned), and one index of it unique.
void ChangeTenthOfTables() {
  int n = 0;
  for (cEntity* e : gModel.entities) {
    if (n++ % 10 != 0 || e->ColumnCount() < 5) continue;
    cColumn& c = e->columns[4];
    if (c.attribute && c.attribute->length > 0)
      c.attribute->SetAttributeType(c.attribute->dataTypeId,
                                    static_cast<int16_t>(c.attribute->length + 1),
                                    c.attribute->decimals);
    else
      c.flags ^= COL_NOT_NULL;
  }
  for (cAttribute* a : gModel.attributes) a->BuildTypeText();
  n = 0;
  for (cIndex* x : gModel.indexes)
    if (!(x->flags & IDX_PRIMARY) && n++ % 10 == 0) x->SetIndexFlags(x->flags ^ IDX_UNIQUE);
}

struct cPair {
  cSchema oldSchema, newSchema;
};

void MakePair(cPair& pair, bool changed) {
  BuildFullSizeModel();
  DescribeSchema(gModel, pair.oldSchema);
  if (changed) ChangeTenthOfTables();
  DescribeSchema(gModel, pair.newSchema);
}

void BM_CompareFullSizeModels(benchmark::State& state) {
  cPair pair;
  MakePair(pair, state.range(0) != 0);
  std::size_t differences = 0;
  for (auto _ : state) {
    cSchemaDiff diff;
    CompareSchemas(pair.oldSchema, pair.newSchema, {}, diff);
    differences = static_cast<std::size_t>(diff.Count());
    benchmark::DoNotOptimize(diff);
  }
  state.counters["differences"] = static_cast<double>(differences);
}
BENCHMARK(BM_CompareFullSizeModels)
    ->ArgName("changed")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

// Two models described from the model store (both times the one loaded: the
// cost is the same for any two of this size), then compared: the whole work
// once two models have been read.
void BM_DescribeAndCompareFullSizeModels(benchmark::State& state) {
  cPair pair;
  MakePair(pair, state.range(0) != 0);
  for (auto _ : state) {
    cSchema a, b;
    DescribeSchema(gModel, a);
    DescribeSchema(gModel, b);
    cSchemaDiff diff;
    CompareSchemas(pair.oldSchema, b, {}, diff);
    benchmark::DoNotOptimize(a);
    benchmark::DoNotOptimize(diff);
  }
}
BENCHMARK(BM_DescribeAndCompareFullSizeModels)
    ->ArgName("changed")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

void BM_MigrationScriptFullSizeModels(benchmark::State& state) {
  cPair pair;
  MakePair(pair, true);
  gModel.stamp.server = static_cast<int32_t>(state.range(0));
  pair.newSchema.server = pair.oldSchema.server = gModel.stamp.server;
  std::size_t bytes = 0;
  for (auto _ : state) {
    cSchemaDiff diff;
    CompareSchemas(pair.oldSchema, pair.newSchema, {}, diff);
    const std::string script = BuildMigrationScript(pair.oldSchema, pair.newSchema, diff, true);
    bytes = script.size();
    benchmark::DoNotOptimize(script);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_MigrationScriptFullSizeModels)
    ->ArgName("server")
    ->Arg(2)
    ->Arg(16)
    ->Arg(64)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
