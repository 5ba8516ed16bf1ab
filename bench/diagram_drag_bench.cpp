// One drag step of a box linked to 20 nodes (erase all lines, move, re-route, draw all lines),
// of 20 selected boxes, and one scroll step, on canvases with 100, 300 and 1000 objects (half
// boxes, half nodes); a repaint of a full model's canvas at 25 %; offscreen. Each step includes
// the paints it causes.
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

// A screen-sized canvas with 1000 entity boxes as a model shows them at attribute level (a
// title, a line and eight attribute rows with key icons) and 1000 relationships, 40 boxes to a
// row.
cScene BuildFullModel(int width, int height) {
  WNDCLASS wc{};
  wc.lpfnWndProc = MainProc;
  wc.lpszClassName = "BenchMain";
  RegisterClass(&wc);
  cScene s;
  s.main = CreateWindowEx(0, "BenchMain", "bench", WS_OVERLAPPEDWINDOW, 0, 0, width, height,
                          nullptr, nullptr, nullptr, nullptr);
  s.canvas = DiagramCreate(s.main, 0, 0, width, height, 4800, 3600, 0xFFFFFF);
  LOGFONT title{}, rows{};
  title.lfHeight = -12;
  title.lfWeight = FW_BOLD;
  rows.lfHeight = -11;
  char text[48];
  for (int i = 0; i < 1000; ++i) {
    const int id = 10001 + i;
    DiagramAddBox(s.canvas, id, 20 + (i % 40) * 190, 20 + (i / 40) * 170, 0xFFFFE0);
    const int t = DiagramAddBlock(s.canvas, id, BLOCK_LINES, 1, DT_CENTER, &title, 0);
    std::snprintf(text, sizeof text, "TABLE_%d", i);
    DiagramAddTextLine(s.canvas, id, t, text);
    const int r = DiagramAddBlock(s.canvas, id, BLOCK_ROWS, 8, 0, &rows, 0);
    for (int k = 0; k < 8; ++k) {
      std::snprintf(text, sizeof text, "COLUMN_%d: VARCHAR (40)", k);
      DiagramAddIconRow(s.canvas, id, r, text, 0, k == 0 ? ICON_KEY : ICON_NOT_NULL);
    }
    DiagramFitBox(s.canvas, id);
  }
  for (int i = 0; i < 1000; ++i)
    DiagramAddRelationship(s.canvas, i + 1, -1, -1, 10001 + i, 10001 + (i + 1) % 1000);
  // Built hidden, as the program builds a model's diagram; shown for the measured repaints.
  ShowWindow(s.main, SW_SHOW);
  PumpMessages();
  return s;
}

// One drag step of 20 selected boxes (each with its lines) on a canvas of 1000 objects.
void BM_DragSelectionStep(benchmark::State& state) {
  cScene s = Build(static_cast<int>(state.range(0)));
  cDiagramPanel* panel = DiagramPanel(s.canvas);
  // Twenty boxes of the first rows, the hub among them.
  for (int i = 0; i < 20; ++i) DiagramSetSelected(s.canvas, 10001 + i * 3, true);
  PumpMessages();
  HWND hub = HubWindow(s);
  SendMessage(hub, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
  int step = 0;
  for (auto _ : state) {
    const int dx = (step++ & 1) ? 4 : 16;
    SendMessage(hub, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(dx, 10));
    PumpMessages();
  }
  SendMessage(hub, WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
  state.counters["selected"] = DiagramSelectionCount(s.canvas);
  state.counters["objects"] = panel->count;
  DestroyWindow(s.main);
  PumpMessages();
}

// As after a scroll or a change of zoom: every box and node paints itself, and the canvas is
// cleared and its lines drawn. Apart, so that a profiler can count this step alone.
[[gnu::noinline]] void RepaintWholeCanvas(const cScene& s, const cDiagramPanel* panel) {
  for (const cDiagramObject* o : panel->objects) InvalidateRect(o->window, nullptr, FALSE);
  SendMessage(s.canvas, DGM_REDRAWLINES, 1, 0);
  PumpMessages();
}

// Repainting the whole visible canvas of a 1920 x 1080 window at 25 % (and 100 %) with 1000
// entities: every box, node and line.
void BM_RepaintAtQuarterZoom(benchmark::State& state) {
  cScene s = BuildFullModel(1920, 1080);
  DiagramSetZoom(s.canvas, static_cast<int>(state.range(0)), 0, 0);
  PumpMessages();
  cDiagramPanel* panel = DiagramPanel(s.canvas);
  RECT client;
  GetClientRect(s.canvas, &client);
  int visible = 0;
  for (const cDiagramObject* o : panel->objects)
    if (PanelToScreen(panel, o->x + o->width) <= client.right &&
        PanelToScreen(panel, o->y + o->height) <= client.bottom)
      ++visible;
  for (auto _ : state) RepaintWholeCanvas(s, panel);
  state.counters["objects"] = panel->count;
  state.counters["wholly_visible"] = visible;
  DestroyWindow(s.main);
  PumpMessages();
}

}  // namespace

BENCHMARK(BM_DragSelectionStep)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepaintAtQuarterZoom)->Arg(25)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClearAndDrawLines)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MoveAllObjects)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DragStep)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollStep)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
