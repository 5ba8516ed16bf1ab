// The two fonts of the diagram with their font dialog, and the two colour sets.
#include <cstring>

#include "diagram/diagram_panel.h"
#include "model/model.h"
#include "shell/shell.h"

namespace {

// Sets up the diagram's two fonts, lets the user change one, and switches between two colour sets.
// InitFonts fills the shell's fonts, and ApplyColours copies the set chosen by gColourMode into
// gColours before it recolours boxes already drawn.
LOGFONT DefaultFont(LONG weight) {
  LOGFONT f{};
  // A negative height asks for the character height, not the cell height.
  f.lfHeight = -11;
  f.lfWeight = weight;
  f.lfCharSet = 1;
  f.lfOutPrecision = 1;
  f.lfClipPrecision = 2;
  f.lfQuality = 1;
  f.lfPitchAndFamily = 0x22;
  std::strcpy(f.lfFaceName, "MS Sans Serif");
  return f;
}

// Hex values read as 0xBBGGRR: 0xC8E0F0 equals RGB(240, 224, 200).
const cColourSet kTrueColours = {0xC8E0F0, 0xFFE4E0, 0xB0C4DE, RGB(96, 208, 176),
                                 RGB(255, 255, 128)};
const cColourSet kBasicColours = {0xFFFFFF, 0xC0C0C0, 0xC0C0C0, RGB(192, 192, 192),
                                  RGB(255, 255, 128)};

}  // namespace

void InitFonts() {
  gShell.attributesFont = DefaultFont(FW_NORMAL);
  gShell.titlesFont = DefaultFont(FW_BOLD);
}

int ChooseFontFor(HWND owner, LOGFONT* font, COLORREF* titlesColour) {
  if (!font) return 0;
  // The dialog edits a copy, so cancelling leaves the caller's font and colour alone.
  LOGFONT chosen = *font;
  CHOOSEFONT cf{};
  cf.hwndOwner = owner;
  cf.lpLogFont = &chosen;
  cf.Flags = CF_SCREENFONTS | CF_EFFECTS | CF_INITTOLOGFONTSTRUCT;
  // Without `titlesColour` the dialog starts at black and the colour picked is dropped.
  cf.rgbColors = titlesColour ? *titlesColour : RGB(0, 0, 0);
  if (!ChooseFont(&cf)) return 0;
  *font = chosen;
  if (titlesColour) *titlesColour = cf.rgbColors;
  return 1;
}

void ApplyColours(HMENU mainMenu, HWND canvas, int refresh) {
  gColours = gColourMode == COLOURS_TRUE ? kTrueColours : kBasicColours;
  const bool trueColours = gColourMode == COLOURS_TRUE;
  CheckMenuItem(mainMenu, CMD_TRUE_COLOURS, MF_BYCOMMAND | (trueColours ? MF_CHECKED : 0));
  CheckMenuItem(mainMenu, CMD_BASIC_COLOURS, MF_BYCOMMAND | (trueColours ? 0 : MF_CHECKED));
  cDiagramPanel* panel = DiagramPanel(canvas);
  // Colours and menu marks are already set here; only the repainting of existing objects is
  // skipped.
  if (!refresh || !panel) return;
  for (const cEntity* e : gModel.entities) {
    if (cDiagramObject* box = DiagramFindObject(panel, e->id))
      SetFillColour(box, gColours.entityBox);
  }
  if (cDiagramObject* stamp = DiagramFindObject(panel, STAMP_BOX_ID))
    SetFillColour(stamp, gColours.stampBox);
  SetBackground(canvas, gColours.canvas);
}
