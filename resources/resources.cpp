// The program's module record.
#include "resources/resources.h"

HINSTANCE ProgramInstance() {
  static const cModule module{kProgramIcons, kProgramIconCount};
  return &module;
}
