// Reading and writing the model file of a full-size model, each beside its
// floor: the same bytes read or written with plain buffered stdio.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "full_size_model.h"
#include "modelfile/model_file.h"

namespace {

void BM_WriteModelFile(benchmark::State& state) {
  BuildFullSizeModel();
  std::string path = BenchPath("write.ker");
  std::size_t bytes = BuildModelFile().size();
  for (auto _ : state)
    if (!WriteModelFile(path)) state.SkipWithError("write failed");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
  std::remove(path.c_str());
  std::remove(BackupName(path).c_str());
}
BENCHMARK(BM_WriteModelFile)->Unit(benchmark::kMillisecond);

void BM_WriteModelFileFloor(benchmark::State& state) {
  BuildFullSizeModel();
  std::string path = BenchPath("floor.ker");
  std::string bytes = BuildModelFile();
  for (auto _ : state)
    if (!WritePlain(path, bytes)) state.SkipWithError("write failed");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
  std::remove(path.c_str());
}
BENCHMARK(BM_WriteModelFileFloor)->Unit(benchmark::kMillisecond);

// The floor of a save that cannot lose the file: the same plain write into a
// file beside the target, flushed to disk and renamed over it. The flush is
// the disk's cost, outside the plain floor; this shows it apart.
void BM_WriteModelFileFloorFlushed(benchmark::State& state) {
  BuildFullSizeModel();
  std::string path = BenchPath("flushed.ker");
  std::string temp = path + ".tmp";
  std::string bytes = BuildModelFile();
  for (auto _ : state) {
    bool ok = WritePlain(temp, bytes);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CLOEXEC);
    ok = ok && fd >= 0 && ::fsync(fd) == 0;
    if (fd >= 0) ::close(fd);
    if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) state.SkipWithError("write failed");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
  std::remove(path.c_str());
}
BENCHMARK(BM_WriteModelFileFloorFlushed)->Unit(benchmark::kMillisecond);

// Reading includes the records' creation; emptying the model before each
// read is not counted. The repository import reads the same file and makes
// only its 10000 attributes, the repository part of the read alone.
void ReadFullSizeFile(benchmark::State& state, bool repositoryOnly) {
  BuildFullSizeModel();
  const int32_t server = gModel.stamp.server;
  std::string path = BenchPath(repositoryOnly ? "import.ker" : "read.ker");
  std::size_t bytes = BuildModelFile().size();
  WriteModelFile(path);
  cModelFileReader reader;  // kept from read to read, as a caller that reads many files
  for (auto _ : state) {
    state.PauseTiming();
    ClearModel();
    gModel.stamp.server = server;  // the import takes only a model of its own server
    state.ResumeTiming();
    if (!ReadModelFile(reader, path, repositoryOnly)) state.SkipWithError("read failed");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
  state.counters["attributes"] = gModel.attributes.Count();
  state.counters["entities"] = gModel.entities.Count();
  state.counters["indexes"] = gModel.indexes.Count();
  std::remove(path.c_str());
}

void BM_ReadModelFile(benchmark::State& state) {
  ReadFullSizeFile(state, false);
}
BENCHMARK(BM_ReadModelFile)->Unit(benchmark::kMillisecond);

void BM_ImportRepository(benchmark::State& state) {
  ReadFullSizeFile(state, true);
}
BENCHMARK(BM_ImportRepository)->Unit(benchmark::kMillisecond);

void BM_ReadModelFileFloor(benchmark::State& state) {
  BuildFullSizeModel();
  std::string path = BenchPath("readfloor.ker");
  std::string bytes = BuildModelFile();
  WritePlain(path, bytes);
  std::string into;
  for (auto _ : state) benchmark::DoNotOptimize(ReadPlain(path, &into));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
  std::remove(path.c_str());
}
BENCHMARK(BM_ReadModelFileFloor)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
