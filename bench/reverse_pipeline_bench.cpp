// Reverse engineering end to end on synthetic scripts in the generated
// Microsoft SQL Server dialect: N tables of 10 columns, a primary key with its
// "IPK_" index, one or two foreign keys to earlier tables and a second index
// each (the shape of ../shared/bench/gen_ddl.py -d kdm-mssql). Stages: reading
// and parsing; parsing, sorting and resolution; the whole run with the import
// (the model stops at its 1000 entities).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "model/model.h"
#include "reverse/reverse.h"

namespace {

std::string Table(int i) {
  char name[16];
  std::snprintf(name, sizeof name, "T%04d", i);
  return name;
}

// Collects three texts in one pass: the tables with their primary keys, the foreign keys, and the
// second indexes. Joining them in that order puts every table ahead of the statements that refer
// to it.
std::string GenerateScript(int n) {
  static const char* const kColumns[] = {
      "NAME CHAR (30) NOT NULL",      "PRICE DECIMAL (15,2) NULL", "AMOUNT DECIMAL (12,0) NOT NULL",
      "LABEL VARCHAR (254) NOT NULL", "QTY INTEGER NULL",          "RATE DECIMAL (10,2) NULL",
      "REMARK VARCHAR (80) NULL",     "ZIP CHAR (10) NULL",        "CODE CHAR (10) NOT NULL",
      "CITY VARCHAR (40) NULL"};
  uint32_t seed = 12345;
  // A linear congruential generator in wrapping 32-bit arithmetic. The comma first advances the
  // seed, then yields 15 of its upper bits, 0 to 32767, so a given size always produces the same
  // script.
  auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7fff; };
  std::string script = "\r\n\r\n", keys, indexes;
  int relationship = 1;
  for (int t = 1; t <= n; ++t) {
    std::string table = Table(t);
    script += "CREATE TABLE " + table + " (\r\n   ID INTEGER NOT NULL";
    int columns = 1;
    int parents = t == 1 ? 0 : 1 + static_cast<int>(next() % 2);
    int lastParent = 0;
    for (int p = 0; p < parents && t > 1; ++p) {
      // Only tables 1 to t - 1 can be drawn, so no table refers to itself and no cycle arises. The
      // first table has no parents, which keeps the modulus above zero.
      int parent = 1 + static_cast<int>(next() % static_cast<uint32_t>(t - 1));
      // A second draw of the same parent would repeat the column name, so it is dropped. Table 2
      // can only draw table 1 and therefore always ends with one foreign key.
      if (parent == lastParent) continue;
      lastParent = parent;
      std::string column = Table(parent) + "_ID";
      // The second parent's column accepts NULL because its key is declared with ON DELETE SET
      // NULL; the first is mandatory and uses RESTRICT.
      script += ",\r\n   " + column + (p == 0 ? " INTEGER NOT NULL" : " INTEGER NULL");
      keys += "ALTER TABLE " + table + " ADD FOREIGN KEY REL_" + std::to_string(relationship++) +
              " (" + column + ")\r\n   REFERENCES " + Table(parent) +
              (p == 0 ? " ON DELETE RESTRICT\r\ngo\r\n" : " ON DELETE SET NULL\r\ngo\r\n");
      ++columns;
    }
    // Fills up to 10 columns, counting ID and the foreign keys: 9 are taken for the first table, 8
    // with one parent, 7 with two. NAME and QTY are among the first five, so the index below finds
    // them in every table.
    for (int c = 0; columns < 10; ++c, ++columns) script += std::string(",\r\n   ") + kColumns[c];
    script += "\r\n)\r\ngo\r\n\r\nCREATE UNIQUE INDEX IPK_" + table + " ON " + table +
              " (ID ASC)\r\ngo\r\nALTER TABLE " + table + " ADD PRIMARY KEY (ID)\r\ngo\r\n\r\n";
    indexes += "CREATE INDEX IX_" + table + " ON " + table + " (NAME ASC" +
               (next() % 2 ? ", QTY DESC" : "") + ")\r\ngo\r\n";
  }
  return script + "\r\n" + keys + "\r\n\r\n" + indexes;
}

const std::string& Script(int n) {
  // Both scripts are generated on the first call, which the benchmarks make before their timed
  // loops. Any size other than 1000 gets the script of 5000 tables, so the registered arguments
  // must stay with these two.
  static std::string s1000 = GenerateScript(1000), s5000 = GenerateScript(5000);
  return n == 1000 ? s1000 : s5000;
}

std::FILE* Open(const std::string& script) {
  // The stream reads straight from the string's memory, so the string must outlive it; the static
  // scripts do. The read-only mode is what makes casting away const acceptable. The caller closes
  // the stream.
  return fmemopen(const_cast<char*>(script.data()), script.size(), "rb");
}

void BM_ReadAndParse(benchmark::State& state) {
  const std::string& script = Script(static_cast<int>(state.range(0)));
  cScriptContext context;  // no log
  for (auto _ : state) {
    std::FILE* f = Open(script);
    // Each pass parses into a fresh root, and the tree is released at the end of the loop body, so
    // its release is part of the time.
    cScriptTree root(NewScriptNode());
    ParseScriptFile(context, root.get(), f);
    std::fclose(f);
    benchmark::DoNotOptimize(root->Count());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * script.size()));
  state.counters["tables"] = static_cast<double>(state.range(0));
}

// Repeats the work of BM_ReadAndParse and adds two steps, so the difference between both results
// is roughly the cost of sorting and resolution.
void BM_ParseSortResolve(benchmark::State& state) {
  const std::string& script = Script(static_cast<int>(state.range(0)));
  cScriptContext context;  // no log
  for (auto _ : state) {
    std::FILE* f = Open(script);
    cScriptTree root(NewScriptNode());
    ParseScriptFile(context, root.get(), f);
    std::fclose(f);
    SortScriptTree(root.get());
    ResolveScript(context, root.get());
    benchmark::DoNotOptimize(root->Count());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * script.size()));
  state.counters["tables"] = static_cast<double>(state.range(0));
}

// Sorting and resolution alone, on a tree parsed outside the timing.
void BM_SortResolve(benchmark::State& state) {
  const std::string& script = Script(static_cast<int>(state.range(0)));
  cScriptContext context;  // no log
  for (auto _ : state) {
    state.PauseTiming();
    std::FILE* f = Open(script);
    cScriptTree root(NewScriptNode());
    ParseScriptFile(context, root.get(), f);
    std::fclose(f);
    state.ResumeTiming();
    SortScriptTree(root.get());
    ResolveScript(context, root.get());
    benchmark::DoNotOptimize(root->Count());
    state.PauseTiming();
    // Frees the tree while the clock is stopped. Left to the end of the loop body, this would
    // happen after timing resumes and be counted.
    root.reset();
    state.ResumeTiming();
  }
  state.counters["tables"] = static_cast<double>(state.range(0));
}

void BM_WholeRun(benchmark::State& state) {
  const std::string& script = Script(static_cast<int>(state.range(0)));
  cScriptContext context;  // no log
  for (auto _ : state) {
    state.PauseTiming();
    // Every run has to import into an empty model, or the records of the previous one would take
    // up its room.
    ResetModel();
    state.ResumeTiming();
    std::FILE* f = Open(script);
    ReverseEngineerStream(context, f);
    std::fclose(f);
    benchmark::DoNotOptimize(gModel.entities.Count());
  }
  // Read after the loop, so the counters describe the model left by the last run. For 5000 tables
  // the entities stay at the model's limit of 1000.
  state.counters["entities"] = gModel.entities.Count();
  state.counters["relationships"] = gModel.relationships.Count();
  state.counters["indexes"] = gModel.indexes.Count();
}

}  // namespace

BENCHMARK(BM_ReadAndParse)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseSortResolve)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortResolve)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeRun)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
