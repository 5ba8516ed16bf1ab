// Any bytes as a text a driver gives (a name, a diagnostic) and as a script to
// deploy: the code-page conversion reads inside the text and turns valid UTF-8
// of Windows-1250 letters back exactly; the splitter's statements are pieces of
// the script, never empty.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "live/live.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::string model = ModelTextOfUtf8(text);
  if (model.size() > text.size()) std::abort();
  // A model text survives the way to the driver and back.
  if (ModelTextOfUtf8(Utf8OfModelText(model)) != model) {
    // The five bytes Windows-1250 leaves undefined come back as "?".
    for (char c : model) {
      const auto b = static_cast<unsigned char>(c);
      if (b == 0x81 || b == 0x83 || b == 0x88 || b == 0x90 || b == 0x98) return 0;
    }
    std::abort();
  }
  for (const std::string& statement : SplitSqlStatements(text))
    if (statement.empty()) std::abort();
  return 0;
}
