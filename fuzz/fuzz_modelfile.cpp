// libFuzzer harness for the model-file reader: any bytes, in both modes. A
// file the reader accepts must be written back in a form it accepts again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "model/model.h"
#include "modelfile/model_file.h"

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
    std::string written = BuildModelFile();
    ClearModel();
    if (!ReadModelBytes(reader, written.data(), written.size(), false)) std::abort();
  }

  // The import of a repository, for the server the header names (first digit).
  ResetModel();
  gModel.stamp.server = size > 15 && data[15] >= '1' && data[15] <= '9' ? data[15] - '0' : 1;
  ReadModelBytes(reader, bytes, size, true);
  return 0;
}
