// Checks on a file before it is read as input: what a reader would otherwise
// take for an empty file (a folder, a device that never ends, a read error).
#pragma once

#include <cstdint>
#include <string>

// False with `reason` set when `path` opens but cannot be read as one input
// of at most `limit` bytes: a folder ("Is a directory"), a device ("it is a
// device, not a file"), a larger file ("it is larger than 512 MB"), a file
// whose first bytes do not read. True for a regular file or a pipe, and for a
// file that does not open, which its reader reports as it always has.
// `head` (if given) receives up to the first four bytes of a regular file.
bool CheckInputFile(const std::string& path, std::uintmax_t limit, std::string* head,
                    std::string* reason);
