// The KER model file: a 1000-byte header block, fixed-width sections of lines
// ended by CR LF, counted texts ("%3d" length + bytes) and the two add-in texts
// as counted raw bytes. The same reader imports only the repository of another
// model file.
#pragma once

#include <cstddef>
#include <string>

// The format version written into the header block.
inline constexpr const char* MODEL_FILE_VERSION = "2.1";

// Shown when a repository import meets a model of another server.
inline constexpr const char* MSG_IMPORT_OTHER_SERVER =
    "This version limit -\nYou cannot import attribute repository\nfrom model designed for "
    "different DB server.";

// The whole current model in the file layout. Values outside their fixed
// widths are clamped, so the layout always holds.
std::string BuildModelFile();

// The backup name of `path` ("MODEL.KER" gives "MODEL.bak"), or an empty text
// when the fourth character from the end is not a dot.
std::string BackupName(const std::string& path);

// Writes the current model to `path`, first renaming an existing file to its
// backup name. Returns false when the file cannot be created, written or
// closed; the previous file then survives as the backup. ModelFileError() says why.
bool WriteModelFile(const std::string& path);

// Reads a model file into the model store. With importRepositoryOnly false the
// caller has emptied the model; on failure it is left empty again. With
// importRepositoryOnly true only the header and the repository are read into
// the current model, whose repository is empty; on failure the repository is
// left empty. Returns true only for a complete file. When the file comes from a
// model of another server, `message` (if given) receives MSG_IMPORT_OTHER_SERVER
// for the caller to show; nothing is read then.
bool ReadModelFile(const std::string& path, bool importRepositoryOnly,
                   std::string* message = nullptr);

// The same reader over bytes in memory (the fuzz harness and benchmarks use it).
bool ReadModelBytes(const char* data, std::size_t size, bool importRepositoryOnly,
                    std::string* message = nullptr);

// The reason of the last failure of the functions above, e.g. "the file ends
// early" or "cannot create the file: Permission denied"; empty after success.
const std::string& ModelFileError();
