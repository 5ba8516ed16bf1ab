// The program's module record.
#include "resources/resources.h"

#include "resources/dialog_templates.h"
#include "resources/menu_kordm.h"

HINSTANCE ProgramInstance() {
  static const cModule module{kProgramIcons,     kProgramIconCount, kProgramMenus,
                              kProgramMenuCount, kProgramDialogs,   kProgramDialogCount};
  return &module;
}
