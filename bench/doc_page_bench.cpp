// The documentation page of the full-size model (1000 entities, 2000 relationships, 10000
// attributes, 3000 indexes): the page's bytes, the diagram as SVG, and `kdm doc` and `kdm html`
// as whole processes, as a user runs them.
//
//   doc_page_bench --write-model FILE.ker   writes the full-size model and ends (for timing
//                                           other programs on the same model by hand)
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/full_size_model.h"
#include "generators/doc_page.h"
#include "modelfile/model_file.h"
#include "shell/render.h"
#include "shell/shell.h"
#include "tests/support/devtools.h"

namespace {

// The folder of this program, where kdm and kdm-render are built too.
std::filesystem::path ProgramFolder() {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

// Runs the program with `args`, its output thrown away; true when it ends with status 0.
bool RunQuietly(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid < 0) return false;
  if (pid == 0) {
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_BuildDocPage(benchmark::State& state) {
  BuildFullSizeModel();
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string page = BuildDocPage(std::string_view(), "full.ker");
    bytes = page.size();
    benchmark::DoNotOptimize(page.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_BuildDocPage)->Unit(benchmark::kMillisecond);

// The diagram drawn offscreen into SVG by the window's own code, in the same process each time.
void BM_DiagramSvg(benchmark::State& state) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  BuildFullSizeModel();
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string svg, reason;
    if (!RenderDiagramSvg(CMD_PHYSICAL_VIEW, CMD_ATTRIBUTE_LEVEL, DOC_TABLE_ANCHOR, &svg,
                          &reason)) {
      state.SkipWithError(reason.c_str());
      break;
    }
    bytes = svg.size();
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_DiagramSvg)->Unit(benchmark::kMillisecond);

// `kdm doc` or `kdm html` of the full-size model file, from start to exit.
void RunKdm(benchmark::State& state, const char* command, const char* output) {
  const std::string model = BenchPath("full.ker");
  const std::string out = BenchPath(output);
  BuildFullSizeModel();
  if (!WriteModelFile(model)) {
    state.SkipWithError("cannot write the model file");
    return;
  }
  const std::string kdm = (ProgramFolder() / "kdm").string();
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const bool ok = RunQuietly({kdm, command, model, "-o", out});
    const auto end = std::chrono::steady_clock::now();
    if (!ok) {
      state.SkipWithError("kdm failed");
      break;
    }
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
  }
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(out));
  std::filesystem::remove(model);
  std::filesystem::remove(out);
}
void BM_KdmDoc(benchmark::State& state) {
  RunKdm(state, "doc", "full.html");
}
BENCHMARK(BM_KdmDoc)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
void BM_KdmHtml(benchmark::State& state) {
  RunKdm(state, "html", "full.htm");
}
BENCHMARK(BM_KdmHtml)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The page of the full-size model loaded in headless Chromium, from the start of navigation to
// the end of its load event, as the browser's own timing gives it; the frameset report beside it.
void LoadInChromium(benchmark::State& state, const char* command, const char* output) {
  const std::string model = BenchPath("load.ker");
  const std::filesystem::path folder = BenchPath(std::string(command) + "-pages");
  const std::filesystem::path page = folder / output;
  std::filesystem::create_directories(folder);
  BuildFullSizeModel();
  const std::string kdm = (ProgramFolder() / "kdm").string();
  if (!WriteModelFile(model) || !RunQuietly({kdm, command, model, "-o", page.string()})) {
    state.SkipWithError("cannot write the page");
    return;
  }
  cDevTools browser;
  if (!browser.Start(folder / "profile")) {
    state.SkipWithError(browser.error().c_str());
    return;
  }
  browser.Call("Network.setCacheDisabled", {{"cacheDisabled", true}});
  for (auto _ : state) {
    if (!browser.Navigate(FileUrl(page))) {
      state.SkipWithError(browser.error().c_str());
      break;
    }
    // The end of the load event is known once its handlers ran.
    const QJsonValue ms = browser.Evaluate(
        "new Promise(function (done) { (function wait() {"
        " var t = performance.getEntriesByType('navigation')[0];"
        " if (t && t.loadEventEnd > 0) done(t.loadEventEnd); else setTimeout(wait, 5); })(); })");
    if (!ms.isDouble()) {
      state.SkipWithError("no timing from the page");
      break;
    }
    state.SetIterationTime(ms.toDouble() / 1000);
  }
  browser.Stop();
  std::filesystem::remove(model);
  std::filesystem::remove_all(folder);
}
void BM_DocPageLoad(benchmark::State& state) {
  LoadInChromium(state, "doc", "full.html");
}
BENCHMARK(BM_DocPageLoad)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
void BM_HtmlReportLoad(benchmark::State& state) {
  LoadInChromium(state, "html", "full.htm");
}
BENCHMARK(BM_HtmlReportLoad)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--write-model") == 0) {
    BuildFullSizeModel();
    if (!WriteModelFile(argv[2])) {
      std::fprintf(stderr, "%s: %s\n", argv[2], ModelFileError().c_str());
      return 1;
    }
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
