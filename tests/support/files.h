// Files for the tests: whole files read and written as bytes, the golden data
// folder, and a scratch folder per test. A test writes only into its scratch
// folder, never into the working directory or the source tree.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

// The whole file as bytes; "" when it cannot be read.
inline std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Writes `bytes` as the whole file, replacing it; false when it cannot be written.
inline bool WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  out.close();
  return static_cast<bool>(out);
}

#ifdef KDM_TEST_DATA
// A path under tests/data of the source tree (read only: golden cases and inputs).
inline std::filesystem::path TestData(const std::string& relative) {
  return std::filesystem::path(KDM_TEST_DATA) / relative;
}
#endif

// An empty folder of the running test under GoogleTest's temporary folder
// (TEST_TMPDIR when set), named after the prefix, the process, the test and a
// counter, so that parallel runs and several folders in one test never meet.
// It is removed with everything in it when the object goes.
class cScratchFolder {
 public:
  explicit cScratchFolder(const std::string& prefix = "kdm") {
    std::string name = prefix + "_" + std::to_string(::getpid()) + "_";
    if (const auto* info = ::testing::UnitTest::GetInstance()->current_test_info())
      name += std::string(info->test_suite_name()) + "." + info->name() + "_";
    name += std::to_string(counter_++);
    for (char& c : name)
      if (c == '/' || c == '\\' || c == ' ') c = '_';  // parameterised tests name "Suite/Case/0"
    dir_ = std::filesystem::path(::testing::TempDir()) / name;
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
    std::filesystem::create_directories(dir_);
  }
  ~cScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  cScratchFolder(const cScratchFolder&) = delete;
  cScratchFolder& operator=(const cScratchFolder&) = delete;

  const std::filesystem::path& Dir() const { return dir_; }
  // The path of `name` in the folder; `name` may hold subfolders.
  std::filesystem::path Path(const std::string& name) const { return dir_ / name; }
  // Writes the file `name` in the folder and returns its path.
  std::string Write(const std::string& name, const std::string& bytes) const {
    WriteBytes(dir_ / name, bytes);
    return (dir_ / name).string();
  }
  std::string Read(const std::string& name) const { return ReadBytes(dir_ / name); }

 private:
  static inline int counter_ = 0;
  std::filesystem::path dir_;
};
