// libFuzzer harness for the model-file reader: any bytes, in both modes. A
// file the reader accepts writes back to the very bytes read (a final CR LF
// aside), which the reader accepts again with the same model; a file it
// refuses leaves the model empty.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "model/model.h"
#include "modelfile/model_file.h"

namespace {

bool ModelIsEmpty() {
  return gModel.entities.Count() == 0 && gModel.attributes.Count() == 0 &&
         gModel.relationships.Count() == 0 && gModel.indexes.Count() == 0 &&
         gModel.addIn.beginText.empty() && gModel.addIn.endText.empty();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static bool started = [] {
    SetFixedNow(0);
    return true;
  }();
  (void)started;
  const char* bytes = reinterpret_cast<const char*>(data);
  static cModelFileReader reader;  // kept from input to input, as a caller that reads many files

  ResetModel();
  if (ReadModelBytes(reader, bytes, size, false)) {
    const std::string written = BuildModelFile();
    const std::string_view input(bytes, size);
    if (input != written && input != written + "\r\n") std::abort();
    ClearModel();
    if (!ReadModelBytes(reader, written.data(), written.size(), false)) std::abort();
    if (BuildModelFile() != written) std::abort();
  } else if (!ModelIsEmpty()) {
    std::abort();
  }

  // The import of a repository, for the server the header names (first digit).
  ResetModel();
  gModel.stamp.server = size > 15 && data[15] >= '1' && data[15] <= '9' ? data[15] - '0' : 1;
  if (!ReadModelBytes(reader, bytes, size, true) && gModel.attributes.Count() != 0) std::abort();
  return 0;
}
