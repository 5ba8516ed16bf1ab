// The command-line tool kdm: shared helpers of its commands.
//
// Every command is one function `int Run<Name>Command(args)` in its own file
// cli/cmd_<name>.cpp and one entry in the command table (commands.cpp). A
// command returns the exit status: 0 success, 1 when an input cannot be read
// or an output cannot be written, 2 for a usage error.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

constexpr int EXIT_OK = 0;
constexpr int EXIT_IO = 1;
constexpr int EXIT_USAGE = 2;

// The program beside kdm that draws for `kdm render` (cli/render/).
constexpr const char* RENDER_PROGRAM = "kdm-render";

struct cCommand {
  const char* name;
  const char* synopsis;  // the usage line after "kdm "
  const char* summary;   // one line for the general usage
  const char* details;   // the options, for --help
  int (*run)(const cCommand& self, const std::vector<std::string>& args);
};

// The command table, ended by an entry whose name is nullptr.
extern const cCommand gCommands[];

// Parsed arguments of one command: positional words, options with a value
// and flag options. An option may be given several times.
struct cArguments {
  std::vector<std::string> positional;
  std::map<std::string, std::vector<std::string>> values;
  std::map<std::string, bool> flags;
  bool help = false;

  bool Has(const std::string& option) const { return values.count(option) != 0; }
  // The last value given for the option, or "".
  std::string Value(const std::string& option) const;
};

// Parses `args` for a command that takes the options `valueOptions` (each
// followed by a value) and `flagOptions`. On a usage error prints it with the
// command's usage and returns false; `*status` is then the exit status.
bool ParseArguments(const cCommand& command, const std::vector<std::string>& args,
                    const std::vector<std::string>& valueOptions,
                    const std::vector<std::string>& flagOptions, std::size_t positionalCount,
                    cArguments* parsed, int* status);

// Prints "kdm: <problem>" and the command's usage on stderr; returns EXIT_USAGE.
int UsageError(const cCommand& command, const std::string& problem);
// Prints the command's usage on stdout (for --help); returns EXIT_OK, or
// EXIT_IO when standard output cannot be written.
int PrintCommandHelp(const cCommand& command);
// Prints "kdm: <file>: <reason>" on stderr; returns EXIT_IO.
int IoError(const std::string& file, const std::string& reason);

// Reads the model file into the emptied model; prints the error and returns
// false when it cannot be read.
bool LoadModel(const std::string& path);

// A server code given on the command line: the code of a server the program
// knows. 0 when it is none of them.
int32_t ParseServerCode(const std::string& text);
// The usage error for a --server value that ParseServerCode refused; it lists the known codes.
std::string ServerCodeProblem(const std::string& text);

// True (with "kdm: OUTPUT: is the same file as the input INPUT" on stderr)
// when `output` names the same file as `input`, through links or another
// spelling of the path; nothing has been written then.
bool IsOutputTheInput(const std::string& input, const std::string& output);

// Windows-1250 model text as UTF-8.
std::string ToUtf8(std::string_view text);

// Writes bytes to stdout; false on a write error.
bool WriteStdout(std::string_view bytes);

// Becomes kdm-render from kdm's own folder with `args` after the program's name
// (the commands that draw with the desktop program's code). Returns only when
// that fails, with the message for `output` and EXIT_IO.
int RunRenderProgram(const std::vector<std::string>& args, const std::string& output);

// The current directory ending in "/" (the application directory).
std::string CurrentDirectory();
