// The diagram of the current model drawn offscreen into a picture of its used area, as the main
// window would show it in the given view and level with the true colours and default fonts.
#pragma once

#include <string>

#include "dialogs/dialog_context.h"
#include "platform/platform.h"

// The diagram of the current model on a canvas of its own, offscreen, in the given view and level
// with the true colours and default fonts. The shell's drawing state is borrowed while it lives
// and given back when it goes.
class cOffscreenDiagram {
 public:
  cOffscreenDiagram(UINT view, UINT level);
  ~cOffscreenDiagram();
  cOffscreenDiagram(const cOffscreenDiagram&) = delete;
  cOffscreenDiagram& operator=(const cOffscreenDiagram&) = delete;
  HWND Canvas() const { return canvas_; }  // nullptr when the window could not be made

 private:
  HWND host_ = nullptr, canvas_ = nullptr;
  HWND savedCanvas_;
  UINT savedView_, savedLevel_;
  cColourMode savedMode_;
  cColourSet savedColours_;
  LOGFONT savedAttributes_, savedTitles_;
};

// Writes a PNG. False (and `reason`) when the picture cannot be written.
bool RenderDiagram(const std::string& path, UINT view, UINT level, std::string* reason);
