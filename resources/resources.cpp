// The program's module record.
#include "resources/resources.h"

#include "resources/menu_kordm.h"

HINSTANCE ProgramInstance() {
  static const cModule module{kProgramIcons,     kProgramIconCount, kProgramMenus,
                              kProgramMenuCount, nullptr,           0};
  return &module;
}
