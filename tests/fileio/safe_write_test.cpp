// Writing files safely: every failure leaves the target and its backup as they
// were, links and permissions are kept, a killed writer leaves the old file.
#include "fileio/safe_write.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/files.h"

namespace fs = std::filesystem;

namespace {

int gFaultStep = -1;
int gFaultErrno = 0;
int gFaultsSeen = 0;

int InjectAtStep(int step, const std::string&) {
  if (step != gFaultStep) return 0;
  ++gFaultsSeen;
  return gFaultErrno;
}

// Kills the process at the chosen step: a writer that dies right there.
int KillAtStep(int step, const std::string&) {
  if (step == gFaultStep) ::kill(::getpid(), SIGKILL);
  return 0;
}

class SafeWriteTest : public ::testing::Test {
 protected:
  void TearDown() override { gWriteFault = nullptr; }
  // The names in the folder, sorted: a leftover temporary file shows here.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(scratch_.Dir()))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  cScratchFolder scratch_{"fileio"};
};

mode_t ModeOf(const fs::path& path) {
  struct stat info {};
  ::stat(path.c_str(), &info);
  return info.st_mode & 07777;
}

}  // namespace

TEST_F(SafeWriteTest, WritesNewFileWithTheUsualPermissions) {
  const mode_t mask = ::umask(022);
  std::string reason = "stale";
  EXPECT_TRUE(WriteFileSafely(scratch_.Path("a.txt").string(), "new", &reason));
  ::umask(mask);
  EXPECT_EQ(reason, "");
  EXPECT_EQ(scratch_.Read("a.txt"), "new");
  EXPECT_EQ(ModeOf(scratch_.Path("a.txt")), 0644u);
  EXPECT_EQ(Names(), std::vector<std::string>{"a.txt"});
}

TEST_F(SafeWriteTest, BackupHoldsThePreviousFileAndSharesNothingWithTheNewOne) {
  const std::string target = scratch_.Write("m.ker", "old");
  scratch_.Write("m.bak", "older");
  ASSERT_TRUE(WriteFileSafely(target, "new", nullptr, scratch_.Path("m.bak").string()));
  EXPECT_EQ(scratch_.Read("m.ker"), "new");
  EXPECT_EQ(scratch_.Read("m.bak"), "old");
  EXPECT_EQ(Names(), (std::vector<std::string>{"m.bak", "m.ker"}));
  // A second save moves the backup on by one.
  ASSERT_TRUE(WriteFileSafely(target, "newer", nullptr, scratch_.Path("m.bak").string()));
  EXPECT_EQ(scratch_.Read("m.bak"), "new");
  EXPECT_FALSE(IsSameFile(target, scratch_.Path("m.bak").string()));
}

// A failure injected at each step of a save: the target and the backup stay
// byte for byte, no temporary file is left, and the reason names the step.
TEST_F(SafeWriteTest, FailureAtEachStepLeavesTargetAndBackupAsTheyWere) {
  struct {
    int step;
    int error;
    const char* reason;
  } cases[] = {
      {FW_CREATE, EACCES, "cannot create a file in the folder DIR: Permission denied"},
      {FW_WRITE, ENOSPC, "cannot write the file: No space left on device"},
      {FW_FLUSH, EIO, "cannot flush the file to disk: Input/output error"},
      {FW_BACKUP, EMLINK, "cannot keep the previous file as BAK: Too many links"},
      {FW_RENAME, EROFS, "cannot replace the file: Read-only file system"},
  };
  const std::string target = scratch_.Path("m.ker").string();
  const std::string backup = scratch_.Path("m.bak").string();
  for (const auto& c : cases) {
    scratch_.Write("m.ker", "old model");
    scratch_.Write("m.bak", "older model");
    gFaultStep = c.step;
    gFaultErrno = c.error;
    gFaultsSeen = 0;
    gWriteFault = InjectAtStep;
    std::string reason;
    EXPECT_FALSE(WriteFileSafely(target, "new model", &reason, backup)) << c.step;
    gWriteFault = nullptr;
    std::string expected = c.reason;
    if (auto at = expected.find("BAK"); at != std::string::npos) expected.replace(at, 3, backup);
    if (auto at = expected.find("DIR"); at != std::string::npos)
      expected.replace(at, 3, scratch_.Dir().string());
    EXPECT_EQ(reason, expected);
    EXPECT_EQ(gFaultsSeen, 1) << c.step;
    EXPECT_EQ(scratch_.Read("m.ker"), "old model") << c.step;
    EXPECT_EQ(scratch_.Read("m.bak"), "older model") << c.step;
    EXPECT_EQ(Names(), (std::vector<std::string>{"m.bak", "m.ker"})) << c.step;
  }
}

// Without a previous backup, a failed rename takes away the one just made.
TEST_F(SafeWriteTest, FailedRenameTakesBackANewBackup) {
  const std::string target = scratch_.Write("m.ker", "old");
  gFaultStep = FW_RENAME;
  gFaultErrno = EIO;
  gWriteFault = InjectAtStep;
  EXPECT_FALSE(WriteFileSafely(target, "new", nullptr, scratch_.Path("m.bak").string()));
  EXPECT_EQ(Names(), std::vector<std::string>{"m.ker"});
  EXPECT_EQ(scratch_.Read("m.ker"), "old");
}

// Writes 1000 bytes under a file-size limit of 100; exits 0 when the write
// was reported as failed for that reason.
[[noreturn]] void WriteUnderSizeLimit(const std::string& target, const std::string& backup) {
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit limit{100, 100};
  setrlimit(RLIMIT_FSIZE, &limit);
  std::string reason;
  bool written = WriteFileSafely(target, std::string(1000, 'x'), &reason, backup);
  std::_Exit(!written && reason == "cannot write the file: File too large" ? 0 : 1);
}

// A full file system, here a file-size limit below the new content: the write
// fails and the old file stands whole.
TEST_F(SafeWriteTest, FullFileSystemLeavesTheOldFile) {
  const std::string target = scratch_.Write("m.ker", "old");
  const std::string backup = scratch_.Path("m.bak").string();
  EXPECT_EXIT(WriteUnderSizeLimit(target, backup), ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(Names(), std::vector<std::string>{"m.ker"});
  EXPECT_EQ(scratch_.Read("m.ker"), "old");
}

// A writer killed at each step leaves the target either old or new, whole,
// and the backup either as it was or holding the old file.
TEST_F(SafeWriteTest, KilledWriterLeavesACompleteFile) {
  const std::string target = scratch_.Path("m.ker").string();
  const std::string backup = scratch_.Path("m.bak").string();
  const std::string oldModel(5000, 'o');
  for (int step : {FW_CREATE, FW_WRITE, FW_FLUSH, FW_BACKUP, FW_RENAME}) {
    scratch_.Write("m.ker", oldModel);
    fs::remove(backup);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      gFaultStep = step;
      gWriteFault = KillAtStep;
      WriteFileSafely(target, std::string(5000, 'n'), nullptr, backup);
      std::_Exit(3);  // not reached: the step kills the writer
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << step;
    EXPECT_EQ(scratch_.Read("m.ker"), oldModel) << step;
    if (fs::exists(backup)) {
      EXPECT_EQ(scratch_.Read("m.bak"), oldModel) << step;
    }
  }
}

// Where the backup cannot be a hard link (another file system, a file system
// without links) it is a copy, with the previous file's permissions.
TEST_F(SafeWriteTest, BackupIsACopyWhereNoLinkCanBeMade) {
  const std::string target = scratch_.Write("m.ker", std::string(100000, 'o'));
  ::chmod(target.c_str(), 0640);
  gWriteFault = [](int step, const std::string&) { return step == FW_LINK ? EXDEV : 0; };
  ASSERT_TRUE(WriteFileSafely(target, "new", nullptr, scratch_.Path("m.bak").string()));
  gWriteFault = nullptr;
  EXPECT_EQ(scratch_.Read("m.bak"), std::string(100000, 'o'));
  EXPECT_EQ(ModeOf(scratch_.Path("m.bak")), 0640u);
  EXPECT_EQ(scratch_.Read("m.ker"), "new");
  EXPECT_EQ(Names(), (std::vector<std::string>{"m.bak", "m.ker"}));
}

TEST_F(SafeWriteTest, ExistingPermissionsAreKept) {
  const std::string target = scratch_.Write("secret.ker", "old");
  ::chmod(target.c_str(), 0600);
  ASSERT_TRUE(WriteFileSafely(target, "new", nullptr, scratch_.Path("secret.bak").string()));
  EXPECT_EQ(ModeOf(target), 0600u);
  EXPECT_EQ(ModeOf(scratch_.Path("secret.bak")), 0600u);
  ::chmod(target.c_str(), 0640);
  ASSERT_TRUE(WriteFileSafely(target, "newer", nullptr));
  EXPECT_EQ(ModeOf(target), 0640u);
}

// A link, relative or absolute, to a file elsewhere stays a link; the file it
// names is replaced. A link to a file not yet there creates that file.
TEST_F(SafeWriteTest, SymbolicLinksAreWrittenThrough) {
  fs::create_directories(scratch_.Path("real"));
  scratch_.Write("real/m.ker", "old");
  fs::create_symlink("real/m.ker", scratch_.Path("relative.ker"));
  fs::create_symlink(scratch_.Path("relative.ker"), scratch_.Path("chain.ker"));
  fs::create_symlink("real/later.ker", scratch_.Path("dangling.ker"));

  ASSERT_TRUE(WriteFileSafely(scratch_.Path("chain.ker").string(), "new", nullptr,
                              scratch_.Path("chain.bak").string()));
  EXPECT_TRUE(fs::is_symlink(scratch_.Path("chain.ker")));
  EXPECT_TRUE(fs::is_symlink(scratch_.Path("relative.ker")));
  EXPECT_EQ(scratch_.Read("real/m.ker"), "new");
  EXPECT_EQ(scratch_.Read("chain.bak"), "old");
  EXPECT_FALSE(fs::is_symlink(scratch_.Path("chain.bak")));

  ASSERT_TRUE(WriteFileSafely(scratch_.Path("dangling.ker").string(), "made", nullptr));
  EXPECT_TRUE(fs::is_symlink(scratch_.Path("dangling.ker")));
  EXPECT_EQ(scratch_.Read("real/later.ker"), "made");
}

TEST_F(SafeWriteTest, DevicesAreWrittenIntoAndFoldersRefused) {
  std::string reason;
  if (fs::exists("/dev/full")) {
    EXPECT_FALSE(WriteFileSafely("/dev/full", "x", &reason));
    EXPECT_EQ(reason, "cannot write the file: No space left on device");
    EXPECT_FALSE(WriteFilesSafely({{scratch_.Path("a").string(), "a", ""}, {"/dev/full", "b", ""}},
                                  &reason));
    EXPECT_EQ(Names(), std::vector<std::string>{});
  }
  EXPECT_TRUE(WriteFileSafely("/dev/null", "x", &reason));
  EXPECT_FALSE(WriteFileSafely(scratch_.Dir().string(), "x", &reason));
  EXPECT_EQ(reason, "cannot create the file: Is a directory");
}

// Several files: none is named before all are written.
TEST_F(SafeWriteTest, SeveralFilesAreNamedOnlyWhenAllAreWritten) {
  scratch_.Write("a.htm", "old a");
  scratch_.Write("b.htm", "old b");
  std::vector<cFileWrite> files = {{scratch_.Path("a.htm").string(), "new a", ""},
                                   {scratch_.Path("b.htm").string(), "new b", ""},
                                   {scratch_.Path("c.htm").string(), "new c", ""}};
  for (int step : {FW_CREATE, FW_WRITE, FW_FLUSH, FW_RENAME}) {
    // Fails the third file's step only: the first two are written by then.
    gWriteFault = [](int at, const std::string& target) {
      return target.ends_with("c.htm") && at == gFaultStep ? ENOSPC : 0;
    };
    gFaultStep = step;
    std::string reason;
    EXPECT_FALSE(WriteFilesSafely(files, &reason));
    gWriteFault = nullptr;
    EXPECT_TRUE(reason.starts_with("c.htm: ")) << reason;
    // Renames come only when every file is flushed; one failing among them
    // leaves those before it renamed.
    EXPECT_EQ(scratch_.Read("a.htm"), step == FW_RENAME ? "new a" : "old a");
    EXPECT_EQ(scratch_.Read("b.htm"), step == FW_RENAME ? "new b" : "old b");
    EXPECT_EQ(Names(), (std::vector<std::string>{"a.htm", "b.htm"}));
  }
  ASSERT_TRUE(WriteFilesSafely(files, nullptr));
  EXPECT_EQ(scratch_.Read("a.htm"), "new a");
  EXPECT_EQ(scratch_.Read("c.htm"), "new c");
  EXPECT_EQ(Names(), (std::vector<std::string>{"a.htm", "b.htm", "c.htm"}));
}

TEST_F(SafeWriteTest, SameFileIsFoundThroughLinksAndSpellings) {
  const std::string file = scratch_.Write("m.ker", "x");
  scratch_.Write("other.ker", "x");
  fs::create_directories(scratch_.Path("sub"));
  fs::create_symlink("m.ker", scratch_.Path("link.ker"));
  fs::create_hard_link(file, scratch_.Path("hard.ker"));
  const std::string dir = scratch_.Dir().string();
  struct {
    std::string other;
    bool same;
  } cases[] = {
      {file, true},
      {dir + "/./m.ker", true},
      {dir + "/sub/../m.ker", true},
      {dir + "//m.ker", true},
      {dir + "/link.ker", true},
      {dir + "/hard.ker", true},
      {dir + "/other.ker", false},
      {dir + "/missing.ker", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsSameFile(file, c.other), c.same) << c.other;
}
