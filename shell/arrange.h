// Arranging the diagram of the current model: the layout takes the size of
// every box as the diagram draws it, so that boxes never overlap.
#pragma once

#include <string>

#include "platform/platform.h"

// Gives every entity and relationship node of the model a new place from the
// boxes on `canvas`, then builds the canvas anew at those places. False (and
// `reason`) when the layout cannot be computed; nothing moves then.
bool ArrangeDiagram(HWND canvas, std::string* reason);

// A new model (imported or generated) is placed from box sizes estimated at the default fonts;
// drawn with larger fonts its boxes may overlap, and it is then arranged as drawn. True when the
// canvas's objects lie apart afterwards.
bool ArrangeWhereBoxesOverlap(HWND canvas);

// "Arrange diagram": arranges the window's canvas and marks the model modified, or says why it
// cannot (a relationship being drawn, a model too large for the layout).
void RunArrangeCommand(HWND owner);

// The same on an offscreen canvas in the physical view at attribute level (as
// the program opens a model), for `kdm arrange`.
bool ArrangeModelOffscreen(std::string* reason);
