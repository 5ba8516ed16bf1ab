// Cost of key propagation and of emptying a full model.
//
// Counters: "per_column" is the time per propagated column (each column added
// into or withdrawn from a child counts once), "per_record" the time per record
// removed.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "model/model.h"

namespace {
// Returns the new attribute's id, the form in which AddColumn and RemoveColumn's position lookup
// take it. The created record is dereferenced at once, so callers leave room in the attribute
// table first.
int16_t NewAttribute(const std::string& name) {
  return CreateAttribute(gModel.nextAttributeId, 0, name, name, 22, 0, 0, "")->id;
}

int TotalColumns() {
  int n = 0;
  for (const cEntity* e : gModel.entities) n += e->ColumnCount();
  return n;
}

void FillRepository() {
  // Stops two short of the limit because the key benchmarks create two more attributes: the root's
  // first key and the "X" of AddRemoveKey. The table is then exactly full while the time is taken.
  while (gModel.attributes.Count() < MAX_ATTRIBUTES - 2)
    NewAttribute("F" + std::to_string(gModel.attributes.Count()));
}

// Adds and removes a key column at `root`; reports the time per propagated column.
void AddRemoveKey(benchmark::State& state, cEntity* root) {
  int16_t x = NewAttribute("X");
  int before = TotalColumns();
  root->AddColumn(x, COL_PRIMARY_KEY);
  // A trial run measures how far the key travels instead of deriving it from the shape of the
  // model. The 1 taken off is the root's own column: in a chain of 10 where every entity receives
  // X, the total grows by 10 and 9 are propagated.
  int propagated = TotalColumns() - before - 1;
  // Undoes the trial, so the timed loop starts without the column. The attribute itself stays in
  // the repository and is used again in each pass.
  root->RemoveColumn(root->ColumnPosition(x));
  for (auto _ : state) {
    root->AddColumn(x, COL_PRIMARY_KEY);
    root->RemoveColumn(root->ColumnPosition(x));
  }
  state.counters["propagated"] = propagated;
  // One pass adds and withdraws every propagated column, hence the factor 2: 9 propagated columns
  // make 18 operations. The iteration-invariant flag multiplies this by the number of passes, and
  // the inversion turns columns per second into seconds per column.
  state.counters["per_column"] =
      benchmark::Counter(2.0 * propagated, benchmark::Counter::kIsIterationInvariantRate |
                                               benchmark::Counter::kInvert);
}

// The deepest identifying chain the entity table allows, with full repository
// and index tables.
void BM_ChainKeyAddRemove(benchmark::State& state) {
  ResetModel();
  FillRepository();
  const int length = static_cast<int>(state.range(0));
  cEntity* root = CreateEntity(gModel.nextEntityId, "E0", "E0", 0, 0, "");
  // The root has its key before the first relationship is created. Each later entity is then tied
  // to the one made just before it, so the links form a single line.
  root->AddColumn(NewAttribute("ID0"), COL_PRIMARY_KEY);
  cEntity* previous = root;
  for (int i = 1; i < length; ++i) {
    cEntity* e = CreateEntity(gModel.nextEntityId, "E", "E" + std::to_string(i), 0, 0, "");
    CreateRelationship(gModel.nextRelationshipId, previous->id, e->id, -1, -1, 1, 0, 0, "", "",
                       false);
    previous = e;
  }
  // Testing the table's count, not a number of calls, takes in any index that already exists. The
  // new ones all hang on the last entity of the chain, and one slot stays free.
  while (gModel.indexes.Count() < MAX_INDEXES - 1)
    CreateIndex(gModel.nextIndexId, "IX", previous->id, 0);
  AddRemoveKey(state, root);
  ResetModel();
}
BENCHMARK(BM_ChainKeyAddRemove)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_FanOutKeyAddRemove(benchmark::State& state) {
  ResetModel();
  FillRepository();
  cEntity* parent = CreateEntity(gModel.nextEntityId, "P", "P", 0, 0, "");
  parent->AddColumn(NewAttribute("ID"), COL_PRIMARY_KEY);
  for (int i = 0; i < state.range(0); ++i) {
    cEntity* c = CreateEntity(gModel.nextEntityId, "C", "C" + std::to_string(i), 0, 0, "");
    // The argument that the chain benchmark passes as a constant 1 alternates here between 0 and
    // 1, starting with 0: of 99 children, 50 get 0 and 49 get 1.
    CreateRelationship(gModel.nextRelationshipId, parent->id, c->id, -1, -1, i % 2, 0, 0, "", "",
                       false);
  }
  AddRemoveKey(state, parent);
  ResetModel();
}
// With the parent, the arguments make 100 and 1000 entities; the second fills the entity table.
BENCHMARK(BM_FanOutKeyAddRemove)->Arg(99)->Arg(999)->Unit(benchmark::kMicrosecond);

// 1000 entities, 10000 attributes, 2000 relationships (parent before child, so
// no cycle), 3000 indexes. Entity 0 is parent of many relationships.
void BuildFullModel() {
  ResetModel();
  // The fixed seed gives the same sequence at each call, so every pass that rebuilds the model
  // works on the same relationships and indexes.
  std::mt19937 rng(7);
  std::vector<cEntity*> entities;
  for (int i = 0; i < MAX_ENTITIES; ++i) {
    cEntity* e = CreateEntity(gModel.nextEntityId, "E", "T" + std::to_string(i), 0, 0, "");
    e->AddColumn(NewAttribute("K" + std::to_string(i)), COL_PRIMARY_KEY);
    entities.push_back(e);
  }
  // The 1000 keys already count here, so this adds 8998 attributes and the next loop the last two.
  FillRepository();
  while (gModel.attributes.Count() < MAX_ATTRIBUTES) NewAttribute("G");
  for (int i = 0; gModel.relationships.Count() < MAX_RELATIONSHIPS; ++i) {
    // Every fourth relationship starts at entity 0, which makes it the hub. The others draw a
    // parent from 0 to 998, never the last entity, so that at least one later entity is left to be
    // the child.
    int p = i % 4 == 0 ? 0 : static_cast<int>(rng() % (MAX_ENTITIES - 1));
    // The child lies between p + 1 and 999. For p = 998 the modulus is 1 and the child is 999;
    // with p = 999 it would be a division by zero.
    int c = p + 1 + static_cast<int>(rng() % static_cast<unsigned>(MAX_ENTITIES - 1 - p));
    CreateRelationship(gModel.nextRelationshipId, entities[p]->id, entities[c]->id, -1, -1, 0, 0, 0,
                       "", "", false);
  }
  while (gModel.indexes.Count() < MAX_INDEXES) {
    cEntity* e = entities[rng() % MAX_ENTITIES];
    // Taking the last column is valid because each entity was given its own key column above.
    CreateIndex(gModel.nextIndexId, "IX", e->id, 0)
        ->AddIndexColumn(e->columns.back().attributeId, 0);
  }
}

void BM_DeleteEntityFullModel(benchmark::State& state) {
  int64_t removed = 0;
  for (auto _ : state) {
    state.PauseTiming();
    BuildFullModel();
    int records = gModel.relationships.Count() + gModel.indexes.Count() + 1;
    // Looked up again in each pass, since rebuilding the model replaces the entities.
    cEntity* hub = gModel.entities.At(0);
    state.ResumeTiming();
    DeleteEntity(hub);
    state.PauseTiming();
    // What is left is taken from the count before, and the 1 in it stands for the entity itself.
    // If 1500 relationships and 2700 indexes remain, 5001 - 1500 - 2700 gives 801 records removed.
    removed += records - gModel.relationships.Count() - gModel.indexes.Count();
    state.ResumeTiming();
  }
  // The sum already covers all passes, so a plain rate is used here, not the iteration-invariant
  // one.
  state.counters["per_record"] = benchmark::Counter(
      static_cast<double>(removed), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  ResetModel();
}
// The number of passes is fixed because the untimed rebuild would otherwise be repeated as often
// as the short timed part asks for.
BENCHMARK(BM_DeleteEntityFullModel)->Unit(benchmark::kMicrosecond)->Iterations(20);

void BM_ClearFullModel(benchmark::State& state) {
  int64_t removed = 0;
  for (auto _ : state) {
    state.PauseTiming();
    BuildFullModel();
    // Counted before the call, as the tables are empty afterwards.
    removed += gModel.entities.Count() + gModel.attributes.Count() + gModel.relationships.Count() +
               gModel.indexes.Count();
    state.ResumeTiming();
    ClearModel();
  }
  state.counters["per_record"] = benchmark::Counter(
      static_cast<double>(removed), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  ResetModel();
}
BENCHMARK(BM_ClearFullModel)->Unit(benchmark::kMicrosecond)->Iterations(20);
}  // namespace

BENCHMARK_MAIN();
