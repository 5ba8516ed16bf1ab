// Helpers shared by the commands of kdm: argument parsing, messages, loading a
// model, text conversion.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "cli/cli.h"
#include "model/model.h"
#include "modelfile/model_file.h"

namespace {

// Unicode of the Windows-1250 bytes 0x80 to 0xFF; the five unassigned bytes
// give U+FFFD.
const uint16_t CP1250_HIGH[128] = {
    0x20AC, 0xFFFD, 0x201A, 0xFFFD, 0x201E, 0x2026, 0x2020, 0x2021, 0xFFFD, 0x2030, 0x0160, 0x2039,
    0x015A, 0x0164, 0x017D, 0x0179, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0xFFFD, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, 0x00A0, 0x02C7, 0x02D8, 0x0141,
    0x00A4, 0x0104, 0x00A6, 0x00A7, 0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x0105, 0x015F, 0x00BB,
    0x013D, 0x02DD, 0x013E, 0x017C, 0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E, 0x0110, 0x0143, 0x0147, 0x00D3,
    0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7, 0x010D, 0x00E9, 0x0119, 0x00EB,
    0x011B, 0x00ED, 0x00EE, 0x010F, 0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

void PrintCommandUsage(std::FILE* out, const cCommand& command) {
  std::fprintf(out, "usage: kdm %s\n  %s\n", command.synopsis, command.summary);
  if (command.details && *command.details) std::fprintf(out, "\n%s", command.details);
  std::fprintf(out, "  --help   this text\n");
}

bool Contains(const std::vector<std::string>& list, const std::string& word) {
  return std::find(list.begin(), list.end(), word) != list.end();
}

}  // namespace

std::string cArguments::Value(const std::string& option) const {
  auto it = values.find(option);
  return it == values.end() || it->second.empty() ? std::string() : it->second.back();
}

bool ParseArguments(const cCommand& command, const std::vector<std::string>& args,
                    const std::vector<std::string>& valueOptions,
                    const std::vector<std::string>& flagOptions, std::size_t positionalCount,
                    cArguments* parsed, int* status) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& word = args[i];
    if (word == "--help" || word == "-h") {
      parsed->help = true;
      *status = PrintCommandHelp(command);
      return false;
    }
    if (Contains(valueOptions, word)) {
      if (i + 1 >= args.size()) {
        *status = UsageError(command, "option " + word + " needs a value");
        return false;
      }
      parsed->values[word].push_back(args[++i]);
    } else if (Contains(flagOptions, word)) {
      parsed->flags[word] = true;
    } else if (word.size() > 1 && word[0] == '-') {
      *status = UsageError(command, "unknown option " + word);
      return false;
    } else {
      parsed->positional.push_back(word);
    }
  }
  if (parsed->positional.size() != positionalCount) {
    *status = UsageError(command, parsed->positional.size() < positionalCount
                                      ? "missing argument"
                                      : "unexpected argument " + parsed->positional.back());
    return false;
  }
  return true;
}

int UsageError(const cCommand& command, const std::string& problem) {
  std::fprintf(stderr, "kdm %s: %s\n", command.name, problem.c_str());
  PrintCommandUsage(stderr, command);
  return EXIT_USAGE;
}

int PrintCommandHelp(const cCommand& command) {
  PrintCommandUsage(stdout, command);
  return EXIT_OK;
}

int IoError(const std::string& file, const std::string& reason) {
  std::fprintf(stderr, "kdm: %s: %s\n", file.c_str(), reason.c_str());
  return EXIT_IO;
}

bool LoadModel(const std::string& path) {
  ClearModel();
  if (ReadModelFile(path, false)) return true;
  IoError(path, ModelFileError());
  return false;
}

int32_t ParseServerCode(const std::string& text) {
  if (text.empty() || text.size() > 6) return 0;
  int32_t code = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return 0;
    code = code * 10 + (c - '0');
  }
  return code;
}

std::string ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    unsigned char b = static_cast<unsigned char>(ch);
    uint32_t cp = b < 0x80 ? b : CP1250_HIGH[b - 0x80];
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  return out;
}

bool WriteStdout(std::string_view bytes) {
  return std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size() &&
         std::fflush(stdout) == 0;
}

std::string CurrentDirectory() {
  std::error_code ec;
  std::string dir = std::filesystem::current_path(ec).string();
  if (ec) return "./";
  if (dir.empty() || dir.back() != '/') dir += '/';
  return dir;
}
