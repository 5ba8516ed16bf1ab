// "Find entity...", "Export diagram..." and "Print...": finding a box among many, and the
// diagram as a picture file or on paper, drawn as "kdm render" draws it.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "diagram/diagram_object.h"
#include "diagram/diagram_panel.h"
#include "dialogs/model_dialogs.h"
#include "fileio/safe_write.h"
#include "model/model.h"
#include "shell/render.h"
#include "shell/shell.h"

namespace {

constexpr const char* MSG_EXPORT_WHOLE =
    "Export the whole diagram?\n\nYes: the whole diagram.\nNo: only the part in view.";
constexpr const char* MSG_PRINT_FIT =
    "Fit the diagram to one page?\n\nYes: one page.\nNo: at 100 %, on as many pages as needed.";
constexpr int SHOW_MARGIN = 20;  // pixels left above and beside a box brought into view

bool IsSvgName(const std::string& path) {
  const std::string end = path.size() >= 4 ? path.substr(path.size() - 4) : std::string();
  return end == ".svg" || end == ".SVG";
}

// The vector picture of the part of the diagram in view: the whole picture with its root's
// size and view box set to the canvas's client area at its scroll offsets.
bool WriteVisibleSvg(const std::string& path, std::string* reason) {
  std::string svg;
  if (!RenderDiagramSvg(gShell.view, gShell.level, std::string(), &svg, reason)) return false;
  const cDiagramPanel* panel = DiagramPanel(gShell.canvas);
  RECT client;
  GetClientRect(gShell.canvas, &client);
  const std::string w = std::to_string(client.right), h = std::to_string(client.bottom);
  // The view box is in the picture's (logical) units: at a zoom the view shows more or less.
  const std::string box = std::to_string(panel ? PanelToLogical(panel, panel->offsetX) : 0) + " " +
                          std::to_string(panel ? PanelToLogical(panel, panel->offsetY) : 0) + " " +
                          std::to_string(PanelToLogical(panel, client.right)) + " " +
                          std::to_string(PanelToLogical(panel, client.bottom));
  const std::size_t from = svg.find(" width=\""), to = svg.find("\" font-family=");
  if (from == std::string::npos || to == std::string::npos || to < from) {
    if (reason) *reason = "cannot draw the picture";
    return false;
  }
  svg.replace(from, to - from, " width=\"" + w + "\" height=\"" + h + "\" viewBox=\"" + box);
  return WriteFileSafely(path, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + svg + "\n", reason);
}

}  // namespace

void ShowEntity(int entityId) {
  cDiagramPanel* panel = DiagramPanel(gShell.canvas);
  cDiagramObject* box = panel ? DiagramFindObject(panel, entityId) : nullptr;
  if (!box) return;
  RECT client;
  GetClientRect(gShell.canvas, &client);
  // Scrolled only when the box is not wholly in view already (screen pixels at the zoom).
  const int left = PanelToScreen(panel, box->x), top = PanelToScreen(panel, box->y);
  const int right = PanelToScreen(panel, box->x + box->width);
  const int bottom = PanelToScreen(panel, box->y + box->height);
  const bool inView = left >= panel->offsetX && top >= panel->offsetY &&
                      right <= panel->offsetX + client.right &&
                      bottom <= panel->offsetY + client.bottom;
  if (!inView) {
    const int x = std::max(0, left - SHOW_MARGIN) / DIAGRAM_SCROLL_STEP;
    const int y = std::max(0, top - SHOW_MARGIN) / DIAGRAM_SCROLL_STEP;
    SendMessage(gShell.canvas, WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, x), 0);
    SendMessage(gShell.canvas, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, y), 0);
  }
  // Selected as a press selects it: on top of the others, the one the keys act on.
  SetWindowPos(box->window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  gShell.selectedEntity = entityId;
  SetFocus(box->window);
}

int RunFindEntity(HWND owner) {
  const LRESULT id = RunFindEntityDialog(owner);
  if (id <= 0 || !FindEntity(static_cast<int>(id))) return 0;
  ShowEntity(static_cast<int>(id));
  return 1;
}

void ExportDiagram(HWND owner) {
  char chosen[SHELL_PATH_LIMIT];
  if (!ChooseFile(owner, FILE_EXPORT_PICTURE, chosen)) return;
  const int whole =
      MessageBox(owner, MSG_EXPORT_WHOLE, PRODUCT_NAME, MB_YESNOCANCEL | MB_ICONQUESTION);
  if (whole == IDCANCEL) return;
  std::string reason;
  bool written;
  if (whole == IDYES) {
    // A name ending in ".svg" makes the vector picture, as with kdm render.
    written = RenderDiagram(chosen, gShell.view, gShell.level, &reason);
  } else if (IsSvgName(chosen)) {
    written = WriteVisibleSvg(chosen, &reason);
  } else {
    written = GrabWindow(gShell.canvas).SavePng(chosen);
    if (!written) reason = "cannot write the picture";
  }
  if (!written) {
    const std::string text = std::string("Error exporting the diagram:\n") + chosen + "\n" + reason;
    MessageBox(owner, text.c_str(), PRODUCT_NAME, MB_OK | MB_ICONERROR);
    ShowStatusMessage(std::string("Diagram not exported: ") + chosen);
    return;
  }
  ShowStatusMessage(std::string("Diagram exported: ") + chosen);
}

void PrintDiagram(HWND owner) {
  const int fit = MessageBox(owner, MSG_PRINT_FIT, PRODUCT_NAME, MB_YESNOCANCEL | MB_ICONQUESTION);
  if (fit == IDCANCEL) return;
  // The picture goes through a file of its own in the temporary folder, removed afterwards.
  const std::filesystem::path picture =
      std::filesystem::temp_directory_path() / ("kordm-print-" + std::to_string(getpid()) + ".png");
  std::string reason;
  if (!RenderDiagram(picture.string(), gShell.view, gShell.level, &reason)) {
    MessageBox(owner, ("Error printing the diagram:\n" + reason).c_str(), PRODUCT_NAME,
               MB_OK | MB_ICONERROR);
    return;
  }
  // The document is named by the file's name alone: the print dialog proposes "NAME.pdf" from it.
  const std::string name = gShell.currentFile.empty()
                               ? "Untitled"
                               : std::filesystem::path(gShell.currentFile).stem().string();
  const BOOL printed = PrintPicture(owner, name.c_str(), picture.string(), fit == IDYES);
  std::error_code ignored;
  std::filesystem::remove(picture, ignored);
  if (printed) ShowStatusMessage("Diagram printed: " + name);
}
