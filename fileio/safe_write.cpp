// Writing through a temporary file in the target's folder. The temporary file
// is made with O_EXCL under a name of this process, so two writers never share
// one; it is removed on every failure before the rename.
#include "fileio/safe_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

cWriteFault gWriteFault = nullptr;

namespace {

// The errno the seam injects at `step`, or 0.
int Fault(int step, const std::string& target) {
  return gWriteFault ? gWriteFault(step, target) : 0;
}

std::string FolderOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string BaseOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string Reason(const char* what, int error) {
  return std::string(what) + ": " + std::strerror(error);
}

// A new file beside `near` (same folder), created exclusively. -1 with errno set.
int CreateTemporary(const std::string& near, std::string* name) {
  static std::atomic<unsigned> counter{0};
  const std::string stem =
      FolderOf(near) + "/." + BaseOf(near) + ".tmp" + std::to_string(::getpid()) + "_";
  for (int attempt = 0; attempt < 100; ++attempt) {
    *name = stem + std::to_string(counter++);
    int fd = ::open(name->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

// Writes all of `bytes` to `fd`, asking the seam before each write.
bool WriteAll(int fd, std::string_view bytes, const std::string& target) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    if (int injected = Fault(FW_WRITE, target)) {
      errno = injected;
      return false;
    }
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Flushes a folder's entries to disk. Best effort: some file systems refuse
// to flush a folder, and the renames it would make durable have been made.
void FlushFolder(const std::string& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// A written and flushed temporary file waiting to be renamed over `target`.
struct cPending {
  std::string target;  // the resolved target
  std::string temp;
  std::string backup;
};

// Writes `bytes` into a new temporary file beside the resolved target, with
// the target's permissions. False with `reason` set and nothing left behind.
bool Prepare(const std::string& path, std::string_view bytes, cPending* pending,
             std::string* reason) {
  pending->target = ResolveLinks(path);
  const std::string& target = pending->target;
  int fd = -1;
  if (int injected = Fault(FW_CREATE, target)) {
    errno = injected;
  } else {
    fd = CreateTemporary(target, &pending->temp);
  }
  if (fd < 0) {
    // What failed is making a new file beside the target, which may well exist
    // and be writable itself: the message names the folder.
    *reason = Reason(("cannot create a file in the folder " + FolderOf(target)).c_str(), errno);
    return false;
  }
  struct stat old;
  if (::stat(target.c_str(), &old) == 0) {
    // The owner can only be kept by a privileged writer; the mode always.
    if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
    }
    ::fchmod(fd, old.st_mode & 07777);
  }
  bool ok = WriteAll(fd, bytes, target);
  const char* failed = "cannot write the file";
  if (ok) {
    if (int injected = Fault(FW_FLUSH, target)) {
      errno = injected;
      ok = false;
    } else {
      ok = ::fsync(fd) == 0;
    }
    failed = "cannot flush the file to disk";
  }
  const int error = errno;
  const bool closed = ::close(fd) == 0;
  if (!ok || !closed) {
    *reason = Reason(ok ? "cannot close the file" : failed, ok ? errno : error);
    ::unlink(pending->temp.c_str());
    return false;
  }
  return true;
}

// Copies the file `from` into a new temporary file beside `near`, flushed.
bool CopyToTemporary(const std::string& from, const std::string& near, std::string* temp) {
  int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return false;
  int out = CreateTemporary(near, temp);
  if (out < 0) {
    ::close(in);
    return false;
  }
  struct stat info;
  if (::fstat(in, &info) == 0) ::fchmod(out, info.st_mode & 07777);
  char chunk[65536];
  bool ok = true;
  for (;;) {
    ssize_t n = ::read(in, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = n == 0;
      break;
    }
    if (!WriteAll(out, std::string_view(chunk, static_cast<std::size_t>(n)), near)) {
      ok = false;
      break;
    }
  }
  const int error = errno;
  ::close(in);
  ok = ok && ::fsync(out) == 0;
  ok = ::close(out) == 0 && ok;
  if (!ok) {
    ::unlink(temp->c_str());
    errno = error;
  }
  return ok;
}

// What a backup replaced, so that a failed rename can give it back.
struct cBackupUndo {
  std::string backup;
  std::string previous;  // a link to the backup as it was; empty when none
  bool made = false;     // the backup name was set
};

// Keeps the current target under the backup name: a hard link to it, or a
// copy where links cannot be made. A target that does not exist needs none.
bool MakeBackup(const cPending& p, cBackupUndo* undo, std::string* reason) {
  undo->backup = p.backup;
  struct stat info;
  if (::stat(p.target.c_str(), &info) != 0) return true;
  if (int injected = Fault(FW_BACKUP, p.target)) {
    *reason = Reason(("cannot keep the previous file as " + p.backup).c_str(), injected);
    return false;
  }
  std::string temp;
  bool linked = false;
  for (int attempt = 0; attempt < 100 && !linked; ++attempt) {
    static std::atomic<unsigned> counter{0};
    temp = FolderOf(p.backup) + "/." + BaseOf(p.backup) + ".tmp" + std::to_string(::getpid()) +
           "_b" + std::to_string(counter++);
    const int injected = Fault(FW_LINK, p.target);
    linked = !injected && ::link(p.target.c_str(), temp.c_str()) == 0;
    if (injected) errno = injected;
    if (!linked && errno != EEXIST) break;
  }
  if (!linked && !CopyToTemporary(p.target, p.backup, &temp)) {
    *reason = Reason(("cannot keep the previous file as " + p.backup).c_str(), errno);
    return false;
  }
  std::string previous = temp + "_old";
  if (::link(p.backup.c_str(), previous.c_str()) == 0) undo->previous = previous;
  if (::rename(temp.c_str(), p.backup.c_str()) != 0) {
    *reason = Reason(("cannot keep the previous file as " + p.backup).c_str(), errno);
    ::unlink(temp.c_str());
    if (!undo->previous.empty()) ::unlink(undo->previous.c_str());
    undo->previous.clear();
    return false;
  }
  undo->made = true;
  return true;
}

void UndoBackup(const cBackupUndo& undo) {
  if (!undo.made) return;
  if (!undo.previous.empty()) {
    ::rename(undo.previous.c_str(), undo.backup.c_str());
  } else {
    ::unlink(undo.backup.c_str());
  }
}

void ForgetBackup(const cBackupUndo& undo) {
  if (!undo.previous.empty()) ::unlink(undo.previous.c_str());
}

bool Rename(const cPending& p, std::string* reason) {
  int error = Fault(FW_RENAME, p.target);
  if (!error && ::rename(p.temp.c_str(), p.target.c_str()) != 0) error = errno;
  if (error) {
    *reason = Reason("cannot replace the file", error);
    return false;
  }
  return true;
}

// True when `path` exists and is no regular file. A folder sets `reason`; a
// device or pipe leaves it empty: it cannot be replaced, only written into.
bool IsDeviceTarget(const std::string& path, std::string* reason) {
  struct stat info;
  if (::stat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode)) return false;
  if (S_ISDIR(info.st_mode)) *reason = Reason("cannot create the file", EISDIR);
  return true;
}

bool WriteIntoDevice(const std::string& path, std::string_view bytes, std::string* reason) {
  int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (fd < 0) {
    *reason = Reason("cannot create the file", errno);
    return false;
  }
  const bool written = WriteAll(fd, bytes, path);
  const int error = errno;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed) {
    *reason = Reason(written ? "cannot close the file" : "cannot write the file",
                     written ? errno : error);
    return false;
  }
  return true;
}

}  // namespace

std::string ResolveLinks(const std::string& path) {
  std::string current = path;
  for (int depth = 0; depth < 40; ++depth) {
    struct stat info;
    if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return current;
    std::string text(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 4096) + 1, '\0');
    ssize_t n = ::readlink(current.c_str(), text.data(), text.size());
    if (n < 0 || static_cast<std::size_t>(n) >= text.size()) return current;
    text.resize(static_cast<std::size_t>(n));
    current = text.front() == '/' ? text : FolderOf(current) + "/" + text;
  }
  return current;
}

bool IsSameFile(const std::string& a, const std::string& b) {
  struct stat first, second;
  return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 &&
         first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

bool WriteFileSafely(const std::string& path, std::string_view bytes, std::string* reason,
                     const std::string& backup) {
  std::string ignored;
  std::string& why = reason ? *reason : ignored;
  why.clear();
  if (IsDeviceTarget(path, &why)) return why.empty() && WriteIntoDevice(path, bytes, &why);
  cPending pending;
  pending.backup = backup;
  if (!Prepare(path, bytes, &pending, &why)) return false;
  cBackupUndo undo;
  if (!backup.empty() && !MakeBackup(pending, &undo, &why)) {
    ::unlink(pending.temp.c_str());
    return false;
  }
  if (!Rename(pending, &why)) {
    ::unlink(pending.temp.c_str());
    UndoBackup(undo);
    return false;
  }
  ForgetBackup(undo);
  const std::string folder = FolderOf(pending.target);
  FlushFolder(folder);
  if (!backup.empty() && FolderOf(backup) != folder) FlushFolder(FolderOf(backup));
  return true;
}

bool WriteFilesSafely(const std::vector<cFileWrite>& files, std::string* reason) {
  std::string ignored;
  std::string& why = reason ? *reason : ignored;
  why.clear();
  std::vector<cPending> pending(files.size());
  for (std::size_t i = 0; i < files.size(); ++i) {
    pending[i].backup = files[i].backup;
    if (IsDeviceTarget(files[i].path, &why)) {
      // A device or pipe cannot be replaced; it is written when all else is.
      if (why.empty()) why = "cannot write the file: it is a device or pipe, not a file";
      why = BaseOf(files[i].path) + ": " + why;
      for (std::size_t k = 0; k < i; ++k) ::unlink(pending[k].temp.c_str());
      return false;
    }
    if (!Prepare(files[i].path, files[i].bytes, &pending[i], &why)) {
      why = BaseOf(files[i].path) + ": " + why;
      for (std::size_t k = 0; k < i; ++k) ::unlink(pending[k].temp.c_str());
      return false;
    }
  }
  for (std::size_t i = 0; i < files.size(); ++i) {
    cBackupUndo undo;
    bool ok = pending[i].backup.empty() || MakeBackup(pending[i], &undo, &why);
    if (ok && !Rename(pending[i], &why)) {
      UndoBackup(undo);
      ok = false;
    }
    if (!ok) {
      why = BaseOf(files[i].path) + ": " + why;
      for (std::size_t k = i; k < files.size(); ++k) ::unlink(pending[k].temp.c_str());
      return false;
    }
    ForgetBackup(undo);
  }
  std::string lastFolder;
  for (const cPending& p : pending) {
    const std::string folder = FolderOf(p.target);
    if (folder != lastFolder) FlushFolder(folder);
    lastFolder = folder;
  }
  return true;
}
