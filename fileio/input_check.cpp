// The input checks: one open, one status and one short read.
#include "fileio/input_check.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

bool CheckInputFile(const std::string& path, std::uintmax_t limit, std::string* head,
                    std::string* reason) {
  if (head) head->clear();
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return true;
  struct stat info;
  bool ok = ::fstat(fd, &info) == 0;
  if (!ok) {
    *reason = std::strerror(errno);
  } else if (S_ISDIR(info.st_mode)) {
    *reason = std::strerror(EISDIR);
    ok = false;
  } else if (S_ISFIFO(info.st_mode)) {
    // A pipe is read as it comes; nothing may be taken from it here.
  } else if (!S_ISREG(info.st_mode)) {
    *reason = "it is a device, not a file";
    ok = false;
  } else if (static_cast<std::uintmax_t>(info.st_size) > limit) {
    *reason = "it is larger than " + std::to_string(limit >> 20) + " MB";
    ok = false;
  } else {
    char first[4];
    ssize_t n;
    do {
      n = ::pread(fd, first, sizeof first, 0);
    } while (n < 0 && errno == EINTR);
    if (n < 0) {
      *reason = std::strerror(errno);
      ok = false;
    } else if (head) {
      head->assign(first, static_cast<std::size_t>(n));
    }
  }
  ::close(fd);
  return ok;
}
