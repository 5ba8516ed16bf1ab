// The desktop program kordm: the command line, its words joined by one blank, is the start-up
// model file when it has 5 or more characters.
#include <string>

#include "shell/shell.h"

int main(int argc, char** argv) {
  std::string commandLine;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) commandLine += ' ';
    commandLine += argv[i];
  }
  return RunKordm(commandLine);
}
