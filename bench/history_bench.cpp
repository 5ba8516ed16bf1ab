// Undo and redo in the desktop program, offscreen, on the full-size model (1000 entities, 2000
// relationships, 10000 attributes, 3000 indexes) opened from the command line.
//
// - BM_UndoMove/0 and /1: undo, and redo, of a box's move made with the mouse, each with the
//   paints it causes;
// - BM_RecordMove: what the end of a drag costs for the history (the step recorded);
// - BM_UndoEdit/0 and /1: undo and redo of a step that is not a move (an entity's description),
//   which reads the state back and builds the diagram anew;
// - BM_HistoryMemory/0, /1, /2: the memory of 100 steps, each a move of one box, each an edit of
//   one description, each moving every box and node (as arranging does); counter "MB" is what
//   the history counts it holds, "heapMB" what the heap grew by over the 100 steps.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "bench/full_size_model.h"
#include "diagram/diagram_object.h"
#include "diagram/diagram_panel.h"
#include "modelfile/model_file.h"
#include "platform/testing.h"
#include "shell/history.h"
#include "shell/shell.h"

namespace {

using cClock = std::chrono::steady_clock;

double Seconds(cClock::time_point start) {
  return std::chrono::duration<double>(cClock::now() - start).count();
}

// The program with the full-size model, started once for all cases.
HWND Program() {
  static HWND main = [] {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const std::string path = BenchPath("history.ker");
    BuildFullSizeModel();
    if (!WriteModelFile(path)) return static_cast<HWND>(nullptr);
    ResetModel();
    TestAnswerMessageBoxes([](const cTestMessageBox&) { return IDNO; });
    HWND window = StartMainWindow(path);
    PumpMessages();
    std::filesystem::remove(path);
    std::filesystem::remove(BackupName(path));
    return window;
  }();
  return main;
}

// A drag of the box by (dx, 0) with the mouse, ended and recorded.
void DragBox(int id, int dx) {
  const cDiagramObject* o = DiagramFindObject(DiagramPanel(gShell.canvas), id);
  const int x = o->x - o->panel->offsetX + 4, y = o->y - o->panel->offsetY + 4;
  TestMouse(gShell.canvas, TEST_LEFT_DOWN, x, y);
  TestMouse(gShell.canvas, TEST_MOVE, x + dx, y);
  TestMouse(gShell.canvas, TEST_LEFT_UP, x + dx, y);
  PumpMessages();
}

void Command(HWND main, UINT command) {
  SendMessage(main, WM_COMMAND, command, 0);
  PumpMessages();
}

void BM_UndoMove(benchmark::State& state) {
  HWND main = Program();
  if (!main || gModel.entities.Count() != 1000) {
    state.SkipWithError("the model was not opened");
    return;
  }
  const bool redo = state.range(0) == 1;
  DragBox(10001, 40);
  if (UndoStepName() != "move of TABLE_0") state.SkipWithError("no move step");
  for (auto _ : state) {
    auto start = cClock::now();
    Command(main, CMD_UNDO);
    const double undo = Seconds(start);
    start = cClock::now();
    Command(main, CMD_REDO);
    state.SetIterationTime(redo ? Seconds(start) : undo);
  }
  Command(main, CMD_UNDO);
}
BENCHMARK(BM_UndoMove)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_RecordMove(benchmark::State& state) {
  HWND main = Program();
  if (!main) {
    state.SkipWithError("the model was not opened");
    return;
  }
  int step = 0;
  for (auto _ : state) {
    // The drag's own steps are the diagram's; the end is timed from the position report on.
    cDiagramObject* o = DiagramFindObject(DiagramPanel(gShell.canvas), 10002);
    o->x += (step++ & 1) ? -10 : 10;
    const auto start = cClock::now();
    SendMessage(main, DGM_OBJECTMOVED, 10002, MAKELPARAM(o->x, o->y));
    PumpMessages();
    state.SetIterationTime(Seconds(start));
  }
}
BENCHMARK(BM_RecordMove)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_UndoEdit(benchmark::State& state) {
  HWND main = Program();
  if (!main) {
    state.SkipWithError("the model was not opened");
    return;
  }
  const bool redo = state.range(0) == 1;
  {
    cHistoryCommand edit(nullptr);
    gModel.entities.At(0)->description = "Edited";
    SetModified(main, 1, 0);
  }
  for (auto _ : state) {
    auto start = cClock::now();
    Command(main, CMD_UNDO);
    const double undo = Seconds(start);
    start = cClock::now();
    Command(main, CMD_REDO);
    state.SetIterationTime(redo ? Seconds(start) : undo);
  }
  Command(main, CMD_UNDO);
}
BENCHMARK(BM_UndoEdit)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

void BM_HistoryMemory(benchmark::State& state) {
  HWND main = Program();
  if (!main) {
    state.SkipWithError("the model was not opened");
    return;
  }
  const int kind = static_cast<int>(state.range(0));
  double megabytes = 0, heap = 0;
  static int run = 0;  // each repetition changes the model anew, so that no state repeats one
  for (auto _ : state) {
    ++run;
    HistoryRestart();
    { cHistoryCommand start(nullptr); }
    const std::size_t heapBefore = mallinfo2().uordblks;
    const auto begin = cClock::now();
    for (int i = 0; i < HISTORY_STEPS; ++i) {
      cHistoryCommand step(nullptr);
      if (kind == 0) {
        cEntity* e = gModel.entities.At(i % 1000);
        e->SetPosition(static_cast<int16_t>(e->x + 1), e->y);
      } else if (kind == 1) {
        gModel.entities.At(i % 1000)->description =
            "Edit " + std::to_string(run) + "." + std::to_string(i);
      } else {
        for (cEntity* e : gModel.entities) e->SetPosition(static_cast<int16_t>(e->x + 1), e->y);
        for (cRelationship* r : gModel.relationships)
          r->SetPosition(static_cast<int16_t>(r->x + 1), r->y);
      }
      SetModified(main, 1, 0);
    }
    state.SetIterationTime(Seconds(begin));
    if (UndoStepCount() != HISTORY_STEPS) state.SkipWithError("steps were not recorded");
    megabytes = static_cast<double>(HistoryMemoryBytes()) / (1 << 20);
    heap =
        (static_cast<double>(mallinfo2().uordblks) - static_cast<double>(heapBefore)) / (1 << 20);
  }
  state.counters["MB"] = megabytes;
  // What the heap grew by over the 100 steps, the one state before them aside.
  state.counters["heapMB"] = heap;
}
BENCHMARK(BM_HistoryMemory)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
