// Writing a file so that it is never lost: the bytes go to a temporary file in
// the target's folder, are flushed to disk and renamed over the target, and the
// folder is flushed. At every moment the target's name holds either the old
// complete file or the new complete file. Every writer of the program (model,
// script, report pages, pictures, profile) writes through here.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The steps of a write, as the test seam sees them.
enum {
  FW_CREATE,  // creating the temporary file
  FW_WRITE,   // each write of bytes into it
  FW_FLUSH,   // flushing it to disk
  FW_BACKUP,  // keeping the previous file under the backup name
  FW_RENAME,  // renaming it over the target
  FW_LINK,    // linking the backup to the previous file; a failure makes a copy instead
};

// A test seam: when set, it is asked before each step with the target's path
// and returns 0 to go on or an errno value that the step then fails with.
using cWriteFault = int (*)(int step, const std::string& target);
extern cWriteFault gWriteFault;

// What to write and where. `backup`, when not empty, receives the previous
// target (a hard link to it, or a copy where links cannot be made) before the
// rename; a target that does not exist yet leaves the backup as it is.
struct cFileWrite {
  std::string path;    // the target; a symbolic link is written through
  std::string bytes;   // the whole new content
  std::string backup;  // the backup name, or empty for none
};

// Writes `bytes` as the whole file `path` (see cFileWrite). An existing
// target keeps its permissions (and owner where allowed); a symbolic link
// stays and its final target is replaced. Returns false with the reason in
// `reason` (e.g. "cannot write the file: No space left on device"); the
// target and the backup are then as they were and no temporary file is left.
bool WriteFileSafely(const std::string& path, std::string_view bytes, std::string* reason,
                     const std::string& backup = std::string());

// Writes several files so that none of them is renamed into place before all
// are written and flushed; then renames each. On a failure before the renames
// nothing is touched. A failure among the renames (which does not come from
// the disk being full) leaves the files renamed so far in place. `reason`
// names the file that failed.
bool WriteFilesSafely(const std::vector<cFileWrite>& files, std::string* reason);

// The final target of `path`: symbolic links followed (also a link whose
// target does not exist yet). `path` itself when it is no link.
std::string ResolveLinks(const std::string& path);

// True when both paths name the same existing file (same device and inode),
// also through links or other spellings of the path.
bool IsSameFile(const std::string& a, const std::string& b);
