// The diagram of the current model drawn offscreen into a picture of its used area, as the main
// window would show it in the given view and level with the true colours and default fonts, and
// the documentation page that shows it.
#pragma once

#include <functional>
#include <string>

#include "platform/platform.h"

// Builds the diagram into an offscreen canvas sized to its used area (every box and node, with a
// margin) and calls `draw` with it, painted first when `painted` (a vector picture paints each
// window itself); the shell's drawing state is borrowed meanwhile and given back. False (and
// `reason`) when the drawing window cannot be made, or when a painted picture would hold more
// pixels than the program draws (`draw` is not called then).
bool WithRenderCanvas(UINT view, UINT level, bool painted, std::string* reason,
                      const std::function<void(HWND canvas, int width, int height)>& draw);

// Writes a PNG, or an SVG of the same picture when the path ends in ".svg". False (and `reason`)
// when the picture cannot be written.
bool RenderDiagram(const std::string& path, UINT view, UINT level, std::string* reason);
// The picture as SVG text: the canvas (lines) first, then one group per box and node in the
// canvas's order, each box of an entity marked class="entity" data-entity="ID", each node
// class="relationship" data-relationship="ID", the stamp box class="stamp". With a `linkPrefix`,
// an entity's box is a link to "#" + linkPrefix + ID. False (and `reason`) when it cannot be drawn.
bool RenderDiagramSvg(UINT view, UINT level, const std::string& linkPrefix, std::string* svg,
                      std::string* reason);
// The same picture for a page: HTML blocks at their places in one plane, each holding the SVG of
// a band of consecutive objects (the canvas's lines first), so that a browser lays out only the
// bands in view; the shapes and their order are those of RenderDiagramSvg. `style` gets the CSS
// rules that place the plane's pieces, for the page's style.
bool RenderDiagramPieces(UINT view, UINT level, const std::string& linkPrefix, std::string* html,
                         std::string* style, std::string* reason);
// Writes the documentation page of the current model with its diagram in the given view and
// level. `modelFileName` is shown on the page ("" for an untitled model). False (and `reason`)
// when the page cannot be written.
bool SaveDocumentation(const std::string& path, UINT view, UINT level,
                       const std::string& modelFileName, std::string* reason);
