// Offscreen drawing of the diagram for the command-line tool and the documentation page.
#include "shell/render.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#include "diagram/diagram_object.h"
#include "diagram/diagram_panel.h"
#include "diagram/relationship_node.h"
#include "fileio/safe_write.h"
#include "generators/doc_page.h"
#include "model/model.h"
#include "platform/platform.h"
#include "resources/resources.h"
#include "shell/shell.h"

namespace {

constexpr const char* RENDER_CLASS_NAME = "KordmRender";
constexpr int RENDER_MARGIN = 20;
// The largest picture of pixels drawn: the canvas's window, its grabbed copy and the picture
// each hold 4 bytes a pixel, 160 MB at this size. A model's diagram may reach over 10000 pixels
// each way; larger pictures are refused and can be drawn as SVG, which holds no pixels.
constexpr long RENDER_MAX_PIXELS = 40'000'000;
// Objects per piece of the page's picture: a browser lays out only the pieces in view.
constexpr int DOC_PIECE_OBJECTS = 40;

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

// The markup around one object's shapes in the vector picture.
void ObjectMarkup(const cDiagramObject* object, const std::string& linkPrefix, std::string* open,
                  std::string* close) {
  const std::string id = std::to_string(object->id);
  if (object->kind == OBJECT_NODE) {
    *open = "<g class=\"relationship\" data-relationship=\"" + id + "\">";
    *close = "</g>";
  } else if (object->id == STAMP_BOX_ID) {
    *open = "<g class=\"stamp\">";
    *close = "</g>";
  } else if (!linkPrefix.empty()) {
    *open = "<a href=\"#" + linkPrefix + id + "\" class=\"entity\" data-entity=\"" + id + "\">";
    *close = "</a>";
  } else {
    *open = "<g class=\"entity\" data-entity=\"" + id + "\">";
    *close = "</g>";
  }
}

bool EndsWith(const std::string& text, const char* suffix) {
  const std::string s = suffix;
  if (text.size() < s.size()) return false;
  for (std::size_t i = 0; i < s.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[text.size() - s.size() + i])) != s[i])
      return false;
  return true;
}

}  // namespace

bool WithRenderCanvas(UINT view, UINT level, bool painted, std::string* reason,
                      const std::function<void(HWND canvas, int width, int height)>& draw) {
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
  HWND host = CreateWindowEx(0, RENDER_CLASS_NAME, PRODUCT_NAME, WS_OVERLAPPEDWINDOW, 0, 0, 800,
                             600, nullptr, nullptr, ProgramInstance(), nullptr);
  if (!host) {
    if (reason) *reason = "cannot create the drawing window";
    return false;
  }
  // A vector picture records each window's painting; pixels of a thousand boxes would only
  // cost memory.
  if (!painted) KeepWindowPicture(host, FALSE);
  const HWND savedCanvas = gShell.canvas;
  const UINT savedView = gShell.view, savedLevel = gShell.level;
  const cColourMode savedMode = gColourMode;
  const cColourSet savedColours = gColours;
  const LOGFONT savedAttributes = gShell.attributesFont, savedTitles = gShell.titlesFont;
  gShell.view = view;
  gShell.level = level;
  gColourMode = COLOURS_TRUE;
  ApplyColours(nullptr, nullptr, 0);
  InitFonts();
  HWND canvas = DiagramCreate(host, 0, 0, 800, 600, 4800, 3600, gColours.canvas);
  gShell.canvas = canvas;
  RefreshDiagram(canvas, FILL_BUILD);

  const cDiagramPanel* panel = DiagramPanel(canvas);
  int width = 0, height = 0;
  for (int i = 0; panel && i < panel->count; ++i) {
    width = std::max(width, panel->objects[i]->x + panel->objects[i]->width);
    height = std::max(height, panel->objects[i]->y + panel->objects[i]->height);
  }
  // The canvas holds no object past its extent.
  width = std::min(width + RENDER_MARGIN, DIAGRAM_MAX_EXTENT + RENDER_MARGIN);
  height = std::min(height + RENDER_MARGIN, DIAGRAM_MAX_EXTENT + RENDER_MARGIN);
  const bool tooLarge = painted && static_cast<long>(width) * height > RENDER_MAX_PIXELS;
  if (tooLarge && reason)
    *reason = "the picture would be " + std::to_string(width) + " x " + std::to_string(height) +
              " pixels, more than " + std::to_string(RENDER_MAX_PIXELS) +
              "; draw it as SVG (a file name ending in .svg)";
  if (painted && !tooLarge) {
    MoveWindow(canvas, 0, 0, width + SCROLLBAR_SIZE, height + SCROLLBAR_SIZE, TRUE);
    PumpMessages();
    UpdateWindow(canvas);
    SendMessage(canvas, DGM_REDRAWLINES, 1, 0);
  }
  if (!tooLarge) draw(canvas, width, height);

  DestroyWindow(host);
  gShell.canvas = savedCanvas;
  gShell.view = savedView;
  gShell.level = savedLevel;
  gColourMode = savedMode;
  gColours = savedColours;
  gShell.attributesFont = savedAttributes;
  gShell.titlesFont = savedTitles;
  // Canvases share their class background brush, which was the picture's: the window's canvas
  // takes its own back.
  if (IsWindow(savedCanvas)) SetBackground(savedCanvas, gColours.canvas);
  PumpMessages();
  return !tooLarge;
}

namespace {

// Records the canvas (its background and lines) and then every object over it, as the window
// composes them; `drawn` is told after the canvas (-1) and after each object (its index).
void RecordDiagram(HWND canvas, int width, int height, const std::string& linkPrefix,
                   const std::function<void(int)>& drawn) {
  // The hidden canvas leaves its lines to the nodes' painting; here they are drawn while the
  // canvas is recorded, over its background.
  const cDiagramPanel* panel = DiagramPanel(canvas);
  BeginSvgWindow(canvas, "<g class=\"canvas\">");
  HDC dc = GetDC(canvas);
  HBRUSH background = CreateSolidBrush(DiagramBackgroundColour());
  const RECT whole{0, 0, width, height};
  FillRect(dc, &whole, background);
  ReleaseDC(canvas, dc);
  DeleteObject(background);
  for (int i = 0; panel && i < panel->count; ++i)
    if (panel->objects[i]->kind == OBJECT_NODE) DrawLines(panel->objects[i], false);
  EndSvgWindow("</g>");
  if (drawn) drawn(-1);
  for (int i = 0; panel && i < panel->count; ++i) {
    const cDiagramObject* object = panel->objects[i];
    std::string open, close;
    ObjectMarkup(object, linkPrefix, &open, &close);
    BeginSvgWindow(object->window, open);
    InvalidateRect(object->window, nullptr, TRUE);
    UpdateWindow(object->window);
    EndSvgWindow(close);
    if (drawn) drawn(i);
  }
}

// One piece of the page's picture: the band of rows [top, bottom) of the whole, as an HTML
// block at its place holding an <svg> of that band.
// Its place is a rule of the page's style, by the piece's number.
void PutPiece(std::string& out, std::string& style, const std::string& shapes, int width, int top,
              int bottom) {
  const std::string w = std::to_string(width), t = std::to_string(top),
                    h = std::to_string(bottom - top);
  const std::string id =
      "diagram-piece-" + std::to_string(std::count(style.begin(), style.end(), '\n'));
  style += "#" + id + "{top:" + t + "px;height:" + h + "px}\n";
  out += "<div class=\"diagram-piece\" id=\"" + id + "\"><svg width=\"" + w + "\" height=\"" + h +
         "\" viewBox=\"0 " + t + " " + w + " " + h + "\"" + SvgPictureAttributes() + ">" + shapes +
         "</svg></div>\n";
}

}  // namespace

bool RenderDiagramSvg(UINT view, UINT level, const std::string& linkPrefix, std::string* svg,
                      std::string* reason) {
  return WithRenderCanvas(view, level, false, reason, [&](HWND canvas, int width, int height) {
    BeginSvgPicture(canvas, width, height);
    RecordDiagram(canvas, width, height, linkPrefix, nullptr);
    *svg = EndSvgPicture();
  });
}

bool RenderDiagramPieces(UINT view, UINT level, const std::string& linkPrefix, std::string* html,
                         std::string* style, std::string* reason) {
  return WithRenderCanvas(view, level, false, reason, [&](HWND canvas, int width, int height) {
    BeginSvgPicture(canvas, width, height);
    const cDiagramPanel* panel = DiagramPanel(canvas);
    std::string pieces;
    // The plane's size first, then one line per piece.
    *style = ".diagram-plane{width:" + std::to_string(width) +
             "px;height:" + std::to_string(height) + "px}\n";
    int first = 0, top = height, bottom = 0;
    RecordDiagram(canvas, width, height, linkPrefix, [&](int index) {
      if (index < 0) {
        PutPiece(pieces, *style, TakeSvgShapes(), width, 0, height);
        first = 0;
        return;
      }
      RECT r{};
      GetWindowRect(panel->objects[index]->window, &r);
      top = std::min(top, std::max(0, static_cast<int>(r.top)));
      bottom = std::max(bottom, std::min(height, static_cast<int>(r.bottom)));
      if (index - first + 1 < DOC_PIECE_OBJECTS && index + 1 < panel->count) return;
      if (bottom > top)
        PutPiece(pieces, *style, TakeSvgShapes(), width, top, bottom);
      else
        TakeSvgShapes();  // wholly outside the picture, as the whole picture's viewport clips it
      first = index + 1;
      top = height;
      bottom = 0;
    });
    *html = "<div class=\"diagram-plane\">\n";
    const std::string defs = SvgPictureDefs();
    if (!defs.empty())
      *html += "<svg class=\"diagram-defs\" width=\"0\" height=\"0\">" + defs + "</svg>\n";
    *html += pieces + "</div>";
    EndSvgPicture();
  });
}

bool RenderDiagram(const std::string& path, UINT view, UINT level, std::string* reason) {
  if (EndsWith(path, ".svg")) {
    std::string svg;
    if (!RenderDiagramSvg(view, level, std::string(), &svg, reason)) return false;
    return WriteFileSafely(path, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + svg + "\n",
                           reason);
  }
  cWindowImage used;
  const bool drawn =
      WithRenderCanvas(view, level, true, reason, [&](HWND canvas, int width, int height) {
        const cWindowImage whole = GrabWindow(canvas);
        used.width = std::min(width, whole.width);
        used.height = std::min(height, whole.height);
        used.pixels.reserve(static_cast<size_t>(used.width) * used.height);
        for (int y = 0; y < used.height; ++y)
          for (int x = 0; x < used.width; ++x) used.pixels.push_back(whole.At(x, y));
      });
  if (!drawn) return false;
  if (!used.SavePng(path)) {
    if (reason) *reason = "cannot write the picture";
    return false;
  }
  return true;
}

bool SaveDocumentation(const std::string& path, UINT view, UINT level,
                       const std::string& modelFileName, std::string* reason) {
  std::string diagram, style;
  if (!RenderDiagramPieces(view, level, DOC_TABLE_ANCHOR, &diagram, &style, reason)) return false;
  return WriteDocPage(path, diagram, modelFileName, reason, style);
}
