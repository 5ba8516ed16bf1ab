// What a dialog opens with besides its template: which object to edit and the colours in force.
// The shell fills both before it runs a dialog; the dialogs own them so that they need nothing
// of the shell.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/platform.h"

// The longest path the shell and the dialogs pass each other, with room for the terminating NUL.
constexpr std::size_t SHELL_PATH_LIMIT = 300;

enum cColourMode { COLOURS_BASIC, COLOURS_TRUE };

// The five colours of the current colour mode.
struct cColourSet {
  uint32_t canvas;          // 0xRRGGBB
  uint32_t entityBox;       // 0xRRGGBB
  uint32_t stampBox;        // 0xRRGGBB
  COLORREF dialog;          // platform colour value
  COLORREF entryHighlight;  // platform colour value
};

// Through it the shell tells a dialog which object to edit; a dialog reads what it needs when it
// opens and then zeroes the record.
struct cEditContext {
  int16_t entityId;
  int16_t relationshipId;
  int16_t attributeId;
  int16_t indexId;
  int16_t attributeEditorMode;
};

extern cEditContext gEditContext;
// The colour mode in force and its colours; the shell sets both at start and on every change of
// mode (ApplyColours), the dialogs only read them.
extern cColourMode gColourMode;
extern cColourSet gColours;
