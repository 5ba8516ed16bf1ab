// One drag step of a box linked to 20 nodes (erase all lines, move, re-route, draw all lines)
// and one scroll step, on canvases with 100, 300 and 1000 objects (half boxes, half nodes),
// offscreen. Each step includes the paints it causes.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "diagram/diagram.h"
#include "diagram/diagram_object.h"
#include "diagram/diagram_panel.h"
#include "platform/platform.h"

namespace {

LRESULT MainProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

struct cScene {
  HWND main = nullptr;
  HWND canvas = nullptr;
};

cScene Build(int objects) {
  WNDCLASS wc{};
  wc.lpfnWndProc = MainProc;
  wc.lpszClassName = "BenchMain";
  RegisterClass(&wc);
  cScene s;
  s.main = CreateWindowEx(0, "BenchMain", "bench", WS_OVERLAPPEDWINDOW, 0, 0, 1024, 768, nullptr,
                          nullptr, nullptr, nullptr);
  s.canvas = DiagramCreate(s.main, 0, 0, 1024, 768, 4800, 3600, 0xFFFFFF);
  // Shown, so that Qt composes every step into the (offscreen) window surface too.
  ShowWindow(s.main, SW_SHOW);
  LOGFONT lf{};
  lf.lfHeight = -12;
  lf.lfWeight = FW_BOLD;
  const int boxes = objects / 2, nodes = objects - boxes;
  for (int i = 0; i < boxes; ++i) {
    const int id = 10001 + i;
    DiagramAddBox(s.canvas, id, 20 + (i % 25) * 140, 20 + (i / 25) * 110, 0xFFFFE0);
    const int b = DiagramAddBlock(s.canvas, id, BLOCK_LINES, 1, DT_CENTER, &lf, 0);
    char name[32];
    std::snprintf(name, sizeof name, "Entity %d", i);
    DiagramAddTextLine(s.canvas, id, b, name);
    DiagramFitBox(s.canvas, id);
  }
  for (int i = 0; i < nodes; ++i) {
    // The first 20 nodes hang on the hub; the rest join neighbouring boxes.
    const int parent = i < 20 ? 10001 : 10001 + 1 + (i % (boxes - 2));
    const int child = i < 20 ? 10001 + 1 + i % (boxes - 1) : parent + 1;
    DiagramAddRelationship(s.canvas, i + 1, -1, -1, parent, child);
  }
  PumpMessages();
  return s;
}

// The box linked to 20 nodes.
HWND HubWindow(const cScene& s) {
  return DiagramFindObject(DiagramPanel(s.canvas), 10001)->window;
}

void BM_DragStep(benchmark::State& state) {
  cScene s = Build(static_cast<int>(state.range(0)));
  HWND hub = HubWindow(s);
  SendMessage(hub, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
  int step = 0;
  for (auto _ : state) {
    // Back and forth by 6 pixels so the box stays put on average.
    const int dx = (step++ & 1) ? 4 : 16;
    SendMessage(hub, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(dx, 10));
    PumpMessages();
  }
  SendMessage(hub, WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
  DestroyWindow(s.main);
  PumpMessages();
}

void BM_ScrollStep(benchmark::State& state) {
  cScene s = Build(static_cast<int>(state.range(0)));
  int step = 0;
  for (auto _ : state) {
    SendMessage(s.canvas, WM_VSCROLL, (step++ & 1) ? SB_LINEUP : SB_LINEDOWN, 0);
    PumpMessages();
  }
  DestroyWindow(s.main);
  PumpMessages();
}

// The clearing redraw alone (mode 1), without the paints it causes.
void BM_ClearAndDrawLines(benchmark::State& state) {
  cScene s = Build(static_cast<int>(state.range(0)));
  for (auto _ : state) SendMessage(s.canvas, DGM_REDRAWLINES, 1, 0);
  PumpMessages();
  DestroyWindow(s.main);
  PumpMessages();
}

// Moving every object by one scroll step, without the redraw of the lines or the paints.
void BM_MoveAllObjects(benchmark::State& state) {
  cScene s = Build(static_cast<int>(state.range(0)));
  cDiagramPanel* panel = DiagramPanel(s.canvas);
  int step = 0;
  for (auto _ : state) {
    const int offset = (step++ & 1) ? 0 : 20;
    for (int i = 0; i < panel->count; ++i) MoveObjectWithOffsets(panel->objects[i], 0, offset);
  }
  PumpMessages();
  DestroyWindow(s.main);
  PumpMessages();
}

}  // namespace

BENCHMARK(BM_ClearAndDrawLines)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MoveAllObjects)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DragStep)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollStep)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
