// The KER model file: a 1000-byte header block, fixed-width sections of lines
// ended by CR LF, counted texts ("%3d" length + bytes) and the two add-in texts
// as counted raw bytes. The same reader imports only the repository of another
// model file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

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

// Writes the current model to `path` through a temporary file renamed over it
// (WriteFileSafely), keeping the previous file under its backup name first.
// Returns false when the file cannot be created, written or flushed; the
// previous file and the backup then stand as they were. ModelFileError() says why.
bool WriteModelFile(const std::string& path);

// A count per 16-bit id for one pass of the reader, kept from read to read of
// one reader record. Starting a pass clears nothing: an entry counts only while
// it carries the pass's stamp, and is zero the first time the pass asks for it.
class cIdCounts {
 public:
  void StartPass() {
    if (entries_.empty()) entries_.resize(65536);
    if (++stamp_ == 0) {  // the stamps went round: old ones could match again
      for (cEntry& entry : entries_) entry.stamp = 0;
      stamp_ = 1;
    }
  }
  int& operator[](int16_t id) {
    cEntry& entry = entries_[static_cast<uint16_t>(id)];
    if (entry.stamp != stamp_) {
      entry.stamp = stamp_;
      entry.count = 0;
    }
    return entry.count;
  }

 private:
  struct cEntry {
    uint32_t stamp = 0;
    int count = 0;
  };
  std::vector<cEntry> entries_;
  uint32_t stamp_ = 0;
};

// The reader's buffer. One of a usual file's size is kept for the next read
// with the same reader record: a fresh large block would make the heap gather
// up the small blocks that emptying the model has just freed, and each text of
// the records read next would then cost a slow allocation.
class cReadBuffer {
 public:
  // Room for `size` bytes, not cleared.
  char* Get(std::size_t size) {
    if (size > capacity_) {
      data_.reset();
      data_ = std::make_unique_for_overwrite<char[]>(size);
      capacity_ = size;
    }
    return data_.get();
  }
  void Release() {
    if (capacity_ > KEEP_LIMIT) {
      data_.reset();
      capacity_ = 0;
    }
  }

 private:
  static constexpr std::size_t KEEP_LIMIT = 4 << 20;
  std::unique_ptr<char[]> data_;
  std::size_t capacity_ = 0;
};

// The state of reading model files, passed to every step of a read. A caller
// that reads many files keeps one record and passes it to each read, so that
// the buffer and the id counts are made once.
struct cModelFileReader {
  std::string error;   // why the last read failed, e.g. "the file ends early"; empty after success
  cIdCounts idCounts;  // the reader's per-id counts (stored index ids)
  cIdCounts attributeIds;  // how many attributes of the file carry each id
  cReadBuffer buffer;      // the bytes of the last regular file read
};

// Reads a model file into the model store. With importRepositoryOnly false the
// caller has emptied the model; on failure it is left empty again. With
// importRepositoryOnly true only the header and the repository are read into
// the current model, whose repository is empty; on failure the repository is
// left empty. Returns true only for a complete, well-formed file, which a save
// writes back to the same bytes (a final CR LF aside); reader.error says why
// not: "the file ends early", or "cannot read the file: it is not a model
// file (at byte N)" for the first byte of what the writer could not have made. When the file comes
// from a model of another server, `message` (if given) receives MSG_IMPORT_OTHER_SERVER for the
// caller to show; nothing is read then.
bool ReadModelFile(cModelFileReader& reader, const std::string& path, bool importRepositoryOnly,
                   std::string* message = nullptr);
// The same with a reader record made for this one read (its buffer is not kept
// for the next); ModelFileError() says why it failed.
bool ReadModelFile(const std::string& path, bool importRepositoryOnly,
                   std::string* message = nullptr);

// The same reader over bytes in memory (the fuzz harness and tests use it).
bool ReadModelBytes(cModelFileReader& reader, const char* data, std::size_t size,
                    bool importRepositoryOnly, std::string* message = nullptr);

// The reason of the last failure of WriteModelFile or of ReadModelFile without
// a reader record, e.g. "cannot write the file: No space left on device"; empty
// after their success (gModel.fileError).
const std::string& ModelFileError();
