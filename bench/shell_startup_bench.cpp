// Start-up of the desktop program, offscreen, with a full-size model (1000 entities, 2000
// relationships, 10000 attributes, 3000 indexes) given on the command line: from the start-up
// entry to the first complete paint of the main window and all its boxes.
//
// Counters: "objects" is what the canvas holds after start-up (it takes at most 1000).
// A second case times "New model..." on the same model.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "bench/full_size_model.h"
#include "diagram/diagram_panel.h"
#include "modelfile/model_file.h"
#include "platform/testing.h"
#include "shell/shell.h"

namespace {

void BM_StartupWithFullModel(benchmark::State& state) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  const std::string path = BenchPath("startup.ker");
  BuildFullSizeModel();
  if (!WriteModelFile(path)) {
    state.SkipWithError("cannot write the model file");
    return;
  }
  ResetModel();
  TestAnswerMessageBoxes([](const cTestMessageBox&) { return IDNO; });
  int objects = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    HWND main = StartMainWindow(path);
    PumpMessages();
    const auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    if (!main || gModel.entities.Count() != 1000) {
      state.SkipWithError("the model was not opened");
      break;
    }
    objects = DiagramPanel(gShell.canvas)->count;
    gShell.modified = 0;
    DestroyWindow(main);
    PumpMessages();
  }
  state.counters["objects"] = objects;
  TestAnswerMessageBoxes(nullptr);
  std::filesystem::remove(path);
  std::filesystem::remove(BackupName(path));
}
BENCHMARK(BM_StartupWithFullModel)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// "New model..." on the full-size model, the changes dropped: the model and the diagram emptied,
// the stamp box added again.
void BM_NewModelOnFullModel(benchmark::State& state) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  const std::string path = BenchPath("newmodel.ker");
  BuildFullSizeModel();
  if (!WriteModelFile(path)) {
    state.SkipWithError("cannot write the model file");
    return;
  }
  ResetModel();
  TestAnswerMessageBoxes([](const cTestMessageBox&) { return IDNO; });
  for (auto _ : state) {
    HWND main = StartMainWindow(path);
    PumpMessages();
    SetModified(main, 1, 0);
    const auto start = std::chrono::steady_clock::now();
    TestChooseMenuItem(main, CMD_NEW_MODEL);
    PumpMessages();
    const auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    if (gModel.entities.Count() != 0) {
      state.SkipWithError("the model was not emptied");
      break;
    }
    DestroyWindow(main);
    PumpMessages();
  }
  TestAnswerMessageBoxes(nullptr);
  std::filesystem::remove(path);
  std::filesystem::remove(BackupName(path));
}
BENCHMARK(BM_NewModelOnFullModel)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
