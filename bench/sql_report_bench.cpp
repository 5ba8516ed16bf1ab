// Writing the SQL script and the HTML report of a full-size model, each
// beside its floor: the same bytes (in the same files) written with plain
// buffered stdio. The script is written in the dialect of every server.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include "full_size_model.h"
#include "generators/html_report.h"
#include "generators/sql_script.h"

namespace {

// The seven server codes as benchmark arguments.
void EveryServer(benchmark::internal::Benchmark* b) {
  // The argument name appears in the result's label, as in "server:8", which tells the dialects
  // apart.
  b->ArgName("server");
  for (int64_t code : {1, 2, 4, 8, 16, 32, 64}) b->Arg(code);
}

void BM_WriteSqlScript(benchmark::State& state) {
  BuildFullSizeModel();
  // Set before the script is built, so that the byte count belongs to the dialect being timed.
  gModel.stamp.server = static_cast<int32_t>(state.range(0));
  std::string path = BenchPath("script.sql");
  // Built once outside the loop just for its size; the timed calls generate the text again as they
  // write it.
  std::size_t bytes = BuildSqlScript().size();
  for (auto _ : state)
    if (!WriteSqlScript(path)) state.SkipWithError("write failed");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
  std::remove(path.c_str());
}
BENCHMARK(BM_WriteSqlScript)->Apply(EveryServer)->Unit(benchmark::kMillisecond);

void BM_WriteSqlScriptFloor(benchmark::State& state) {
  BuildFullSizeModel();
  gModel.stamp.server = static_cast<int32_t>(state.range(0));
  std::string path = BenchPath("floor.sql");
  // Here the finished text is kept, so the loop times nothing but the writing.
  std::string bytes = BuildSqlScript();
  for (auto _ : state)
    if (!WritePlain(path, bytes)) state.SkipWithError("write failed");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
  std::remove(path.c_str());
}
BENCHMARK(BM_WriteSqlScriptFloor)->Apply(EveryServer)->Unit(benchmark::kMillisecond);

std::string ReportFolder(const char* name) {
  // Ends in a slash because the callers append file names to it directly.
  std::string folder = BenchPath(name) + "/";
  std::filesystem::create_directories(folder);
  return folder;
}

void BM_WriteHtmlReport(benchmark::State& state) {
  BuildFullSizeModel();
  std::string folder = ReportFolder("report");
  for (auto _ : state)
    if (WriteHtmlReport(folder + "report.htm", "/nonexistent/", "full.ker") != 1)
      state.SkipWithError("report failed");
  std::uintmax_t bytes = 0;
  // The size comes from the files the last pass left on disk, so this must run before the folder
  // is removed.
  for (const auto& f : std::filesystem::directory_iterator(folder)) bytes += f.file_size();
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
  // One page per entity plus three others, the frameset, the table list and the info page: 1003
  // files for 1000 entities.
  state.counters["files"] = static_cast<double>(gModel.entities.Count() + 3);
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_WriteHtmlReport)->Unit(benchmark::kMillisecond);

void BM_WriteHtmlReportFloor(benchmark::State& state) {
  BuildFullSizeModel();
  std::string folder = ReportFolder("reportfloor");
  // All pages are built before the timing starts, so the loop has only finished strings to write.
  std::vector<std::pair<std::string, std::string>> pages = {
      {folder + "report.htm", BuildFramesetPage()},
      {folder + "rep_left.htm", BuildTableListPage()},
      {folder + "rep_info.htm", BuildInfoPage("full.ker")}};
  for (int i = 0; i < gModel.entities.Count(); ++i) {
    char name[32];
    // The width of two is a minimum: entity 5 gives rep_05.htm and entity 123 gives rep_123.htm.
    std::snprintf(name, sizeof name, "rep_%02d.htm", i);
    pages.emplace_back(folder + name, BuildTablePage(i));
  }
  std::uintmax_t bytes = 0;
  // Adds up one full set of pages, which is what a single pass writes.
  for (const auto& p : pages) bytes += p.second.size();
  for (auto _ : state)
    for (const auto& [path, page] : pages)
      if (!WritePlain(path, page)) state.SkipWithError("write failed");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_WriteHtmlReportFloor)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
