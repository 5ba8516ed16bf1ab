// Offscreen drawing of the diagram for the command-line tool.
#include "shell/render.h"

#include <algorithm>

#include "diagram/diagram_object.h"
#include "diagram/diagram_panel.h"
#include "model/model.h"
#include "platform/platform.h"
#include "resources/resources.h"
#include "shell/shell.h"

namespace {

constexpr const char* RENDER_CLASS_NAME = "KordmRender";
constexpr int RENDER_MARGIN = 20;

// Node positions the diagram chooses are kept in the model, as in the main window, so that the
// picture and a later save agree.
LRESULT RenderHostProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == DGM_OBJECTMOVED) {
    if (cRelationship* r = FindRelationship(static_cast<int>(wParam)))
      r->SetPosition(static_cast<int16_t>(GET_X_LPARAM(lParam)),
                     static_cast<int16_t>(GET_Y_LPARAM(lParam)));
    return 0;
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

}  // namespace

cOffscreenDiagram::cOffscreenDiagram(UINT view, UINT level)
    : savedCanvas_(gShell.canvas),
      savedView_(gShell.view),
      savedLevel_(gShell.level),
      savedMode_(gColourMode),
      savedColours_(gColours),
      savedAttributes_(gShell.attributesFont),
      savedTitles_(gShell.titlesFont) {
  static bool registered = false;
  if (!registered) {
    WNDCLASS wc{};
    wc.lpfnWndProc = RenderHostProc;
    wc.cbWndExtra = 4;
    wc.hInstance = ProgramInstance();
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
    wc.lpszClassName = RENDER_CLASS_NAME;
    registered = RegisterClass(&wc) != 0;
  }
  host_ = CreateWindowEx(0, RENDER_CLASS_NAME, PRODUCT_NAME, WS_OVERLAPPEDWINDOW, 0, 0, 800, 600,
                         nullptr, nullptr, ProgramInstance(), nullptr);
  if (!host_) return;
  gShell.view = view;
  gShell.level = level;
  gColourMode = COLOURS_TRUE;
  ApplyColours(nullptr, nullptr, 0);
  InitFonts();
  canvas_ = DiagramCreate(host_, 0, 0, 800, 600, 4800, 3600, gColours.canvas);
  gShell.canvas = canvas_;
  RefreshDiagram(canvas_, FILL_BUILD);
}

cOffscreenDiagram::~cOffscreenDiagram() {
  if (host_) DestroyWindow(host_);
  gShell.canvas = savedCanvas_;
  gShell.view = savedView_;
  gShell.level = savedLevel_;
  gColourMode = savedMode_;
  gColours = savedColours_;
  gShell.attributesFont = savedAttributes_;
  gShell.titlesFont = savedTitles_;
  // Canvases share their class background brush, which was the picture's: the window's canvas
  // takes its own back.
  if (IsWindow(savedCanvas_)) SetBackground(savedCanvas_, gColours.canvas);
  PumpMessages();
}

bool RenderDiagram(const std::string& path, UINT view, UINT level, std::string* reason) {
  cWindowImage used;
  {
    cOffscreenDiagram diagram(view, level);
    HWND canvas = diagram.Canvas();
    if (!canvas) {
      if (reason) *reason = "cannot create the drawing window";
      return false;
    }
    // The used area: every box and node, with a margin, within the drawing area.
    const cDiagramPanel* panel = DiagramPanel(canvas);
    int width = 0, height = 0;
    for (int i = 0; panel && i < panel->count; ++i) {
      width = std::max(width, panel->objects[i]->x + panel->objects[i]->width);
      height = std::max(height, panel->objects[i]->y + panel->objects[i]->height);
    }
    width = std::min(width + RENDER_MARGIN, 3600);
    height = std::min(height + RENDER_MARGIN, 4800);
    MoveWindow(canvas, 0, 0, width + SCROLLBAR_SIZE, height + SCROLLBAR_SIZE, TRUE);
    PumpMessages();
    UpdateWindow(canvas);
    SendMessage(canvas, DGM_REDRAWLINES, 1, 0);
    const cWindowImage whole = GrabWindow(canvas);

    used.width = std::min(width, whole.width);
    used.height = std::min(height, whole.height);
    used.pixels.reserve(static_cast<size_t>(used.width) * used.height);
    for (int y = 0; y < used.height; ++y)
      for (int x = 0; x < used.width; ++x) used.pixels.push_back(whole.At(x, y));
  }
  if (!used.SavePng(path)) {
    if (reason) *reason = "cannot write the picture";
    return false;
  }
  return true;
}
