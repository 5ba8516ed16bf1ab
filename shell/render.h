// The diagram of the current model drawn offscreen into a picture of its used area, as the main
// window would show it in the given view and level with the true colours and default fonts.
#pragma once

#include <string>

#include "platform/platform.h"

// Writes a PNG. False (and `reason`) when the picture cannot be written.
bool RenderDiagram(const std::string& path, UINT view, UINT level, std::string* reason);
