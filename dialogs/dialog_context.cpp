// The one edit context and colour state of the run.
#include "dialogs/dialog_context.h"

cEditContext gEditContext;
cColourMode gColourMode = COLOURS_TRUE;
cColourSet gColours{};
